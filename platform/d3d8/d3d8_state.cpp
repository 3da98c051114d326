/*
 * Builds the state a new device starts with and holds the small conversions around it.
 * SetDefaultState overwrites a whole DeviceState in one pass: it zeroes each array, lays the
 * non-zero defaults over the zeros, then resets transforms, lights and bindings. StateBlock's
 * constructor runs it too, so a block begins from the same values as a device. TransformSlotOf
 * turns API transform numbers into indices of DeviceState::transform, and StateFloat reads back
 * the floats that the render table stores as bit patterns.
 */
#include "d3d8_state.h"

#include <string.h>

namespace {

D3DMATRIX Identity()
{
    D3DMATRIX m = {};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

struct RenderDefault {
    D3DRENDERSTATETYPE state;
    DWORD              value;
};

// Only defaults that differ from zero are listed; a render state missing here ends up as 0. Float
// states hold the IEEE bits of the value, not a converted integer.
const RenderDefault k_renderDefaults[] = {
    {D3DRS_FILLMODE, D3DFILL_SOLID},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
    {D3DRS_ZWRITEENABLE, TRUE},
    {D3DRS_LASTPIXEL, TRUE},
    {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},
    {D3DRS_CULLMODE, D3DCULL_CCW},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
    {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
    {D3DRS_FOGEND, 0x3F800000},        // 1.0f
    {D3DRS_FOGDENSITY, 0x3F800000},
    {D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_STENCILMASK, 0xFFFFFFFF},
    {D3DRS_STENCILWRITEMASK, 0xFFFFFFFF},
    {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF},
    {D3DRS_CLIPPING, TRUE},
    {D3DRS_LIGHTING, TRUE},
    {D3DRS_COLORVERTEX, TRUE},
    {D3DRS_LOCALVIEWER, TRUE},
    {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
    {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2},
    {D3DRS_POINTSIZE, 0x3F800000},
    {D3DRS_POINTSCALE_A, 0x3F800000},
    {D3DRS_MULTISAMPLEANTIALIAS, TRUE},
    {D3DRS_MULTISAMPLEMASK, 0xFFFFFFFF},
    {D3DRS_PATCHSEGMENTS, 0x3F800000},
    {D3DRS_POINTSIZE_MAX, 0x42800000},   // 64.0f
    {D3DRS_COLORWRITEENABLE, 0xF},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {D3DRS_POSITIONORDER, 3},            // D3DORDER_CUBIC
    {D3DRS_NORMALORDER, 1},              // D3DORDER_LINEAR
};

} // namespace

// Texture transforms map by offset: D3DTS_TEXTURE3 gives k_texture0 + 3 = 5, and D3DTS_WORLD gives
// 10, the last slot. On false, slot is left unwritten, so the caller must test the result before
// using it.
bool TransformSlotOf(D3DTRANSFORMSTATETYPE type, int& slot)
{
    if (type == D3DTS_VIEW) slot = k_view;
    else if (type == D3DTS_PROJECTION) slot = k_projection;
    else if (type >= D3DTS_TEXTURE0 && type <= D3DTS_TEXTURE7) slot = k_texture0 + (type - D3DTS_TEXTURE0);
    else if (type == D3DTS_WORLD) slot = k_world;
    else return false;
    return true;
}

void SetDefaultState(DeviceState& state, const D3DVIEWPORT8& viewport, bool depthBuffer, bool softwareVertices)
{
    // The clear has to come before the table, or it would wipe the defaults again.
    memset(state.render, 0, sizeof(state.render));
    for (const RenderDefault& d : k_renderDefaults) state.render[d.state] = d.value;
    // These two depend on how the device was created, so they are set from the arguments and not
    // from the table.
    state.render[D3DRS_ZENABLE] = depthBuffer ? D3DZB_TRUE : D3DZB_FALSE;
    state.render[D3DRS_SOFTWAREVERTEXPROCESSING] = softwareVertices ? TRUE : FALSE;

    for (DWORD s = 0; s < k_stageCount; ++s) {
        DWORD* st = state.stage[s];
        memset(st, 0, sizeof(state.stage[s]));
        // Only stage 0 is active at first. COLOROP disabled on stage 1 ends the texture cascade
        // there.
        st[D3DTSS_COLOROP]       = s == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        st[D3DTSS_COLORARG1]     = D3DTA_TEXTURE;
        st[D3DTSS_COLORARG2]     = D3DTA_CURRENT;
        st[D3DTSS_ALPHAOP]       = s == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        st[D3DTSS_ALPHAARG1]     = D3DTA_TEXTURE;
        st[D3DTSS_ALPHAARG2]     = D3DTA_CURRENT;
        // Each stage starts with the texture coordinate set of its own number.
        st[D3DTSS_TEXCOORDINDEX] = s;
        st[D3DTSS_ADDRESSU]      = D3DTADDRESS_WRAP;
        st[D3DTSS_ADDRESSV]      = D3DTADDRESS_WRAP;
        st[D3DTSS_ADDRESSW]      = D3DTADDRESS_WRAP;
        st[D3DTSS_MAGFILTER]     = D3DTEXF_POINT;
        st[D3DTSS_MINFILTER]     = D3DTEXF_POINT;
        st[D3DTSS_MIPFILTER]     = D3DTEXF_NONE;
        st[D3DTSS_MAXANISOTROPY] = 1;
        st[D3DTSS_COLORARG0]     = D3DTA_CURRENT;
        st[D3DTSS_ALPHAARG0]     = D3DTA_CURRENT;
        st[D3DTSS_RESULTARG]     = D3DTA_CURRENT;
        state.texture[s] = nullptr;
    }

    for (D3DMATRIX& m : state.transform) m = Identity();
    state.viewport = viewport;
    memset(&state.material, 0, sizeof(state.material));
    state.lights.clear();
    // The bindings are overwritten without any release, so a caller that counts references must
    // settle them before resetting a live state.
    state.stream     = nullptr;
    state.stride     = 0;
    state.indices    = nullptr;
    state.baseVertex = 0;
    state.fvf        = 0;
}

D3DLIGHT8 DefaultLight()
{
    D3DLIGHT8 light = {};
    light.Type      = D3DLIGHT_DIRECTIONAL;
    light.Diffuse   = {1.0f, 1.0f, 1.0f, 0.0f};
    light.Direction = {0.0f, 0.0f, 1.0f};
    return light;
}

float StateFloat(DWORD value)
{
    // The bits are copied, not converted: 0x42800000 comes back as 64.0f. memcpy avoids the
    // undefined behaviour of reading a DWORD through a float pointer.
    float f;
    memcpy(&f, &value, sizeof(f));
    return f;
}
