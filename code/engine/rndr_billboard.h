// World-space quads that face the camera (sprites and particles): their
// vertex layout and the camera axes their corners are built on.
#pragma once

#include "m_vector.h"

#include <d3d8.h>

class cRenderer;

#define WORLD_VERTEX_FVF (D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1)   // 0x142
struct cWorldVertex {
    float x, y, z;
    DWORD diffuse;   // ARGB
    float u, v;
};

struct cQuadAxes {
    cVector3 right;
    cVector3 up;
};

// A dynamic, write-only vertex buffer of the default pool for quads rewritten
// every frame; null, with the error banner naming the caller, when the device
// cannot make one.
IDirect3DVertexBuffer8* CreateQuadBuffer(UINT bytes, const char* function, const char* sourceFile);

// Sets the identity world transform and answers the camera's right and up
// axes, the first two columns of the view transform. A failure writes its
// banner (function and file name the caller for the world transform); a view
// that cannot be read gives the unrotated axes.
cQuadAxes CameraAxes(cRenderer* renderer, const char* function, const char* sourceFile);

// The corners top-left, top-right, bottom-left, bottom-right of the quad of
// half-width sx and half-height sy about p.
void QuadCorners(const cVector3& p, const cQuadAxes& axes, float sx, float sy, cVector3 corners[4]);

inline cWorldVertex WorldVertex(const cVector3& p, DWORD colour, float u, float v)
{
    return {p.x, p.y, p.z, colour, u, v};
}
