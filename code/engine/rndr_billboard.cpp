/*
 * Supplies the shared steps for drawing camera-facing quads: a vertex buffer to fill, the camera's
 * axes and the corners of a quad. CameraAxes reads the view held by the device at that moment and
 * QuadCorners builds on the axes it is given, so the view must be set before the axes are fetched.
 */
#include "rndr_billboard.h"

#include "dbg_win.h"
#include "m_matrix.h"
#include "r_maindx.h"

IDirect3DVertexBuffer8* CreateQuadBuffer(UINT bytes, const char* function, const char* sourceFile)
{
    IDirect3DDevice8*       device = Renderer() ? Renderer()->GetDevice() : nullptr;
    IDirect3DVertexBuffer8* buffer = nullptr;
    if (!device ||
        FAILED(device->CreateVertexBuffer(bytes, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &buffer))) {
        ErrorBanner(function, "Error creating vertex buffer.", sourceFile, __LINE__);
        return nullptr;
    }
    return buffer;
}

cQuadAxes CameraAxes(cRenderer* renderer, const char* function, const char* sourceFile)
{
    IDirect3DDevice8* device = renderer ? renderer->GetDevice() : nullptr;
    cMatrix           identity;
    if (!device || FAILED(device->SetTransform(D3DTS_WORLD, identity)))
        ErrorBanner(function, "Error setting world transform.", sourceFile, __LINE__);
    cMatrix view;
    if (!device || FAILED(device->GetTransform(D3DTS_VIEW, view))) {
        ErrorBanner("cDXRenderer::SetTransform()", "Error getting view transform.", sourceFile, __LINE__);
        view.Identity();
    }
    return {cVector3(view(0, 0), view(1, 0), view(2, 0)), cVector3(view(0, 1), view(1, 1), view(2, 1))};
}

void QuadCorners(const cVector3& p, const cQuadAxes& axes, float sx, float sy, cVector3 corners[4])
{
    // With p at the origin, right (1,0,0), up (0,1,0), sx 2 and sy 1 the corners are (-2,1,0),
    // (2,1,0), (-2,-1,0) and (2,-1,0), an order that suits a triangle strip.
    corners[0] = p - axes.right * sx + axes.up * sy;
    corners[1] = p + axes.right * sx + axes.up * sy;
    corners[2] = p - axes.right * sx - axes.up * sy;
    corners[3] = p + axes.right * sx - axes.up * sy;
}
