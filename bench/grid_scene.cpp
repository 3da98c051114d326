/*
 * Builds rippled grid meshes on the CPU, uploads them to Direct3D 8 buffers and draws them through
 * the fixed-function pipeline with one directional light. GridMesh's vertices are copied byte for
 * byte, so its eight floats, the vertex format and the stride in Draw must change together. A draw
 * names its mesh by its position in the list given to Init, which has to succeed before Draw runs.
 */
#include "grid_scene.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

namespace {

// The grid has 17 x 17 = 289 vertices, well inside the 16-bit indices Init writes; more than 255
// cells a side would overflow them.
constexpr int   k_cells = 16;   // a side: 16 x 16 quads, 512 triangles
constexpr float k_size  = 40.0f;
constexpr DWORD k_fvf   = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;   // the RawMesh layout

// The texels RawGlScene makes for a colour, in a level of size a side.
void FillTexels(uint32_t colour, UINT size, BYTE* bits, INT pitch)
{
    for (UINT y = 0; y < size; ++y)
        for (UINT x = 0; x < size; ++x) {
            size_t   i = (size_t)y * size + x;
            // Texel 0 is the colour itself and texel 1 is the colour XOR 9. The formula has to
            // stay equal to the one in RawGlScene::Init, or the two sides sample different
            // textures.
            uint32_t texel = colour ^ (uint32_t)((i * 2654435761u) >> 28);
            // Rows are found by the pitch, which may be wider than size * 4 bytes.
            memcpy(bits + y * pitch + x * 4, &texel, 4);
        }
}

} // namespace

RawMesh GridMesh(int index)
{
    RawMesh mesh;
    const int side = k_cells + 1;
    float phase = (float)index * 0.7f;
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x) {
            float u = (float)x / k_cells, v = (float)z / k_cells;
            // A gentle swell, so the light varies across the grid.
            float a = u * 6.0f + phase, b = v * 5.0f + phase;
            float height = 1.5f * sinf(a) * cosf(b);
            // The slopes of the height along x and z: a grows by 6 over k_size units, b by 5. For
            // index 0 at u = v = 0, dx is 0.225 and dz is 0, so length is 1.025 and the normal is
            // about (-0.22, 0.98, 0).
            float dx = 1.5f * 6.0f / k_size * cosf(a) * cosf(b), dz = -1.5f * 5.0f / k_size * sinf(a) * sinf(b);
            float length = sqrtf(dx * dx + 1.0f + dz * dz);
            float vertex[8] = {(u - 0.5f) * k_size, height, (v - 0.5f) * k_size, -dx / length, 1.0f / length,
                               -dz / length, u, v};
            mesh.vertices.insert(mesh.vertices.end(), vertex, vertex + 8);
        }
    // Clockwise seen from above, as Direct3D's default culling keeps them.
    for (int z = 0; z < k_cells; ++z)
        for (int x = 0; x < k_cells; ++x) {
            // The first quad has a = 0, b = 1, c = 17, d = 18, giving triangles 0, 17, 1 and 1,
            // 17, 18.
            uint32_t a = z * side + x, b = a + 1, c = a + side, d = c + 1;
            uint32_t quad[6] = {a, c, b, b, c, d};
            mesh.indices.insert(mesh.indices.end(), quad, quad + 6);
        }
    // One pair of first index and index count, here 0 and 1536, as RawGlScene::DrawFrame reads it.
    mesh.subsets = {0, (uint32_t)mesh.indices.size()};
    return mesh;
}

// Writes a pure translation, held in elements 12 to 14 as for row vectors. Columns run from x =
// -450 to 405 in steps of 45. The rows share a depth of 900: with count 100 they stand 150 apart,
// so index 99 is at z = 600.
void GridPlace(int index, int count, float world[16])
{
    const int row = 20;
    memset(world, 0, 16 * sizeof(float));
    world[0] = world[5] = world[10] = world[15] = 1.0f;
    world[12] = (float)(index % row - row / 2) * (k_size + 5.0f);
    world[14] = (float)(index / row) * (k_size + 5.0f) * 20.0f / (float)(count / row + 1);
}

// On failure, what was already created stays in the members, so Release is still needed.
bool GridScene::Init(IDirect3DDevice8* device, const std::vector<RawMesh>& meshes, uint32_t colour,
                     const D3DVECTOR& lightDirection)
{
    m_device = device;
    // Zero levels asks for the full chain, seven from 64 down to 1, and each is filled by hand
    // below.
    if (FAILED(device->CreateTexture(64, 64, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &m_texture))) {
        fprintf(stderr, "grid scene: no texture\n");
        return false;
    }
    for (UINT level = 0; level < m_texture->GetLevelCount(); ++level) {
        D3DLOCKED_RECT locked;
        if (FAILED(m_texture->LockRect(level, &locked, nullptr, 0))) continue;
        FillTexels(colour, 64u >> level, (BYTE*)locked.pBits, locked.Pitch);
        m_texture->UnlockRect(level);
    }
    for (const RawMesh& mesh : meshes) {
        Buffers b;
        b.vertexCount   = (UINT)mesh.vertices.size() / 8;
        b.triangleCount = (UINT)mesh.indices.size() / 3;
        UINT vertexBytes = (UINT)(mesh.vertices.size() * sizeof(float));
        UINT indexBytes  = (UINT)(mesh.indices.size() * sizeof(uint16_t));
        BYTE* data = nullptr;
        if (FAILED(device->CreateVertexBuffer(vertexBytes, D3DUSAGE_WRITEONLY, k_fvf, D3DPOOL_MANAGED, &b.vertices)) ||
            FAILED(device->CreateIndexBuffer(indexBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                             &b.indices))) {
            fprintf(stderr, "grid scene: no buffers\n");
            // A half-made pair is kept too, so that Release can free the vertex buffer when only
            // the index buffer failed.
            m_meshes.push_back(b);
            return false;
        }
        if (SUCCEEDED(b.vertices->Lock(0, 0, &data, 0))) {
            memcpy(data, mesh.vertices.data(), vertexBytes);
            b.vertices->Unlock();
        }
        if (SUCCEEDED(b.indices->Lock(0, 0, &data, 0))) {
            for (size_t i = 0; i < mesh.indices.size(); ++i) ((uint16_t*)data)[i] = (uint16_t)mesh.indices[i];
            b.indices->Unlock();
        }
        m_meshes.push_back(b);
    }
    m_light.Type      = D3DLIGHT_DIRECTIONAL;
    m_light.Diffuse   = {1, 1, 1, 1};
    m_light.Direction = lightDirection;
    return true;
}

void GridScene::Release()
{
    for (Buffers& b : m_meshes) {
        if (b.vertices) b.vertices->Release();
        if (b.indices) b.indices->Release();
    }
    m_meshes.clear();
    if (m_texture) m_texture->Release();
    m_texture = nullptr;
}

void GridScene::Draw(const std::vector<RawDraw>& draws)
{
    IDirect3DDevice8* d = m_device;
    D3DMATERIAL8 material = {};
    material.Diffuse = material.Ambient = {1, 1, 1, 1};
    d->SetMaterial(&material);
    d->SetLight(0, &m_light);
    d->LightEnable(0, TRUE);
    // The state the other scene's shaders leave, set back to what the raw side draws.
    d->SetRenderState(D3DRS_LIGHTING, TRUE);
    d->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
    d->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
    d->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    d->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    // 0x40 of 255 is about 0.25, the ambient term of the raw GL vertex shader.
    d->SetRenderState(D3DRS_AMBIENT, 0xFF404040);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    d->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    d->SetTexture(0, m_texture);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    d->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
    d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    // In Direct3D 8 a vertex format code given here selects the fixed-function pipeline.
    d->SetVertexShader(k_fvf);
    for (const RawDraw& draw : draws) {
        const Buffers& b = m_meshes[draw.mesh];
        d->SetTransform(D3DTS_WORLD, (const D3DMATRIX*)draw.world);
        d->SetStreamSource(0, b.vertices, 8 * sizeof(float));
        d->SetIndices(b.indices, 0);
        d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, b.vertexCount, 0, b.triangleCount);
    }
    d->LightEnable(0, FALSE);
}
