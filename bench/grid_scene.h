// The benchmark's heavy scene: lit, textured 512-triangle indexed grids, each
// in its own vertex and index buffer, drawn one DrawIndexedPrimitive each
// straight through the Direct3D device (the raw GL side draws the same
// meshes through RawGlScene).
#pragma once

#include "raw_gl_scene.h"

#include <d3d8.h>

#include <vector>

// Grid number index of count, placed in rows in front of the benchmark's camera.
RawMesh GridMesh(int index);
void    GridPlace(int index, int count, float world[16]);

class GridScene {
public:
    // Uploads the meshes and one 64 x 64 texture of colour; false with a
    // message on stderr when the device refuses something.
    bool Init(IDirect3DDevice8* device, const std::vector<RawMesh>& meshes, uint32_t colour,
              const D3DVECTOR& lightDirection);
    void Release();

    // Draws each mesh at its place, inside the caller's scene.
    void Draw(const std::vector<RawDraw>& draws);

private:
    struct Buffers {
        IDirect3DVertexBuffer8* vertices = nullptr;
        IDirect3DIndexBuffer8*  indices  = nullptr;
        UINT vertexCount = 0, triangleCount = 0;
    };
    IDirect3DDevice8*    m_device  = nullptr;
    IDirect3DTexture8*   m_texture = nullptr;
    std::vector<Buffers> m_meshes;
    D3DLIGHT8            m_light = {};
};
