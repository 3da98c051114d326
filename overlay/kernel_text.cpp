// The text road: a draw on a known glyph page is read back quad by quad, each
// quad's texture box names a character, the characters make the string, and
// the string (or its translation) is drawn by the overlay in the game's place.
#include "KDKernel.h"
#include "kernel_real.h"

#include <string.h>

#include <algorithm>

namespace {

const UINT k_vertexSize = 28;

// Where a glyph vertex keeps its colour, by the game's two text formats: x, y
// are floats 0 and 1 and u, v floats 5 and 6 in both.
struct GlyphLayout {
    DWORD fvf;
    int   colourWord;
};
const GlyphLayout k_screenText = {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, 4};
const GlyphLayout k_worldText  = {D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1, 3};

struct Quad {
    float    x0, y0, x1, y1;
    float    uv0[2], uv1[2];
    D3DCOLOR colour;
};

char       g_collected[KD_COLLECTOR_MAX + 1];
int        g_collectedLength;
KDTextRect g_rect;
D3DCOLOR   g_colour;

// The quad of six vertices of a buffer of size bytes; false when one lies
// outside it.
bool ReadQuad(const uint8_t* vertices, size_t size, const size_t (&index)[6], const GlyphLayout& layout, Quad& quad)
{
    quad = Quad{1e30f, 1e30f, -1e30f, -1e30f, {1e30f, 1e30f}, {-1e30f, -1e30f}, 0};
    for (size_t i : index) {
        if ((i + 1) * k_vertexSize > size) return false;
        float  f[7];
        memcpy(f, vertices + i * k_vertexSize, sizeof f);
        quad.x0 = std::min(quad.x0, f[0]);
        quad.y0 = std::min(quad.y0, f[1]);
        quad.x1 = std::max(quad.x1, f[0]);
        quad.y1 = std::max(quad.y1, f[1]);
        for (int a = 0; a < 2; ++a) {
            quad.uv0[a] = std::min(quad.uv0[a], f[5 + a]);
            quad.uv1[a] = std::max(quad.uv1[a], f[5 + a]);
        }
        memcpy(&quad.colour, vertices + i * k_vertexSize + layout.colourWord * 4, 4);
    }
    return true;
}

// The glyph table and page that know the texture at stage 0; false for none.
bool FindGlyphPage(IDirect3DDevice8* device, int& table, int& page)
{
    IDirect3DBaseTexture8* texture = nullptr;
    if (FAILED(device->GetTexture(0, &texture)) || !texture) return false;
    texture->Release();
    for (table = 0; table < g_vertexTableCount; ++table) {
        page = g_KDCDXVertexIdentify[table].GetPages().FindByTexture(texture);
        if (page >= 0) return true;
    }
    return false;
}

// Adds a recognised glyph; false when the collector is full.
bool Collect(char character, const Quad& quad)
{
    if (g_collectedLength >= KD_COLLECTOR_MAX) return false;
    if (g_collectedLength == 0) {
        g_rect = KDTextRect{quad.x0, quad.y0, quad.x1 - quad.x0, quad.y1 - quad.y0};
    } else {
        const float right = std::max(g_rect.x + g_rect.width, quad.x1);
        const float bottom = std::max(g_rect.y + g_rect.height, quad.y1);
        g_rect.x      = std::min(g_rect.x, quad.x0);
        g_rect.y      = std::min(g_rect.y, quad.y0);
        g_rect.width  = right - g_rect.x;
        g_rect.height = bottom - g_rect.y;
    }
    g_collected[g_collectedLength++] = character;
    return true;
}

// An indexed quad that does not continue the collected string starts another.
bool LeavesString(const Quad& quad)
{
    if (g_collectedLength == 0) return false;
    const float right = g_rect.x + g_rect.width, bottom = g_rect.y + g_rect.height;
    return quad.x0 - right > 0 || right - quad.x0 > 2 || quad.y0 - bottom >= 1 || g_rect.y - quad.y1 >= 1;
}

// Stream 0's vertex buffer when it holds the layout's 28-byte vertices: its
// bytes, locked read-only, and their size. The caller unlocks and releases.
IDirect3DVertexBuffer8* LockGlyphVertices(IDirect3DDevice8* device, const GlyphLayout& layout, DWORD fvf,
                                          const uint8_t*& bytes, size_t& size)
{
    IDirect3DVertexBuffer8* buffer = nullptr;
    UINT                    stride = 0;
    if (FAILED(device->GetStreamSource(0, &buffer, &stride)) || !buffer) return nullptr;
    D3DVERTEXBUFFER_DESC desc;
    BYTE*                data = nullptr;
    if (stride == k_vertexSize && fvf == layout.fvf && SUCCEEDED(buffer->GetDesc(&desc)) &&
        SUCCEEDED(buffer->Lock(0, 0, &data, D3DLOCK_READONLY))) {
        if (data) {
            bytes = data;
            size  = desc.Size;
            return buffer;
        }
        buffer->Unlock();
    }
    buffer->Release();
    return nullptr;
}

void ReleaseGlyphVertices(IDirect3DVertexBuffer8* buffer)
{
    buffer->Unlock();
    buffer->Release();
}

// The device's index buffer when it holds 16-bit indices: locked read-only,
// its indices, their count and the base vertex. The caller unlocks and
// releases.
IDirect3DIndexBuffer8* LockIndices16(IDirect3DDevice8* device, const uint16_t*& indices, size_t& count, UINT& base)
{
    IDirect3DIndexBuffer8* buffer = nullptr;
    if (FAILED(device->GetIndices(&buffer, &base)) || !buffer) return nullptr;
    D3DINDEXBUFFER_DESC desc;
    BYTE*               data = nullptr;
    if (SUCCEEDED(buffer->GetDesc(&desc)) && desc.Format == D3DFMT_INDEX16 &&
        SUCCEEDED(buffer->Lock(0, 0, &data, D3DLOCK_READONLY))) {
        if (data) {
            indices = (const uint16_t*)data;
            count   = desc.Size / 2;
            return buffer;
        }
        buffer->Unlock();
    }
    buffer->Release();
    return nullptr;
}

// The vertex format of stream 0's buffer, 0 for none.
DWORD StreamFvf(IDirect3DDevice8* device)
{
    IDirect3DVertexBuffer8* buffer = nullptr;
    UINT                    stride = 0;
    D3DVERTEXBUFFER_DESC    desc;
    DWORD                   fvf = 0;
    if (SUCCEEDED(device->GetStreamSource(0, &buffer, &stride)) && buffer) {
        if (SUCCEEDED(buffer->GetDesc(&desc))) fvf = desc.FVF;
        buffer->Release();
    }
    return fvf;
}

// Collects the glyphs of up to `groups` quads, the six vertices of quad g
// named by vertexOf(g, index); stops at the first quad that is no glyph (or
// lies outside the buffer). With splitOnGaps a quad that does not continue
// the string flushes it first. Returns the quads recognised.
template <class VertexOf>
size_t RecogniseGlyphs(IDirect3DDevice8* device, int table, int page, const uint8_t* bytes, size_t size,
                       const GlyphLayout& layout, DWORD fvf, size_t groups, bool splitOnGaps, VertexOf vertexOf)
{
    size_t recognised = 0;
    for (; recognised < groups; ++recognised) {
        size_t index[6];
        Quad   quad;
        if (!vertexOf(recognised, index) || !ReadQuad(bytes, size, index, layout, quad)) break;
        g_colour = quad.colour;
        const int character = g_KDCDXVertexIdentify[table].FindGlyph(quad.uv0, quad.uv1, page);
        if (character == 0) break;
        if (splitOnGaps && LeavesString(quad)) Kernel_FlushText(device, g_colour, fvf);
        if (!Collect((char)character, quad)) break;
    }
    return recognised;
}

} // namespace

void Kernel_ResetText()
{
    g_collectedLength = 0;
    g_collected[0]    = 0;
    g_rect            = KDTextRect{10000, 10000, 0, 0};
}

const char* Kernel_CollectedText()
{
    g_collected[g_collectedLength] = 0;
    return g_collected;
}

void Kernel_FlushText(IDirect3DDevice8* device, D3DCOLOR colour, DWORD fvf)
{
    if (g_collectedLength > 0) {
        g_collected[g_collectedLength] = 0;
        static const uint8_t k_noFlags[KD_DT_COUNT] = {};
        char                 translation[2048];
        const uint8_t*       flags = nullptr;
        const char*          text   = g_collected;
        int                  length = g_collectedLength;
        if (g_KDCStringDict.Search_subsection_immediately(g_collected, translation, sizeof translation, &flags) ||
            g_KDCStringDict_bfh_ss.Search_bfh_ss(g_collected, translation, sizeof translation, &flags) ||
            g_KDCStringDict_bfh.Search_percent(g_collected, translation, sizeof translation, &flags)) {
            text   = translation;
            length = (int)strlen(translation);
        }
        if (!flags) flags = k_noFlags;
        KDCDX8StringShow& renderer = g_KDCDX8StringShow_HeiTi_b20;
        if ((fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZ)
            renderer.DrawTextA_By_DrawIndexedPrimitive(
                device, text, length, &g_rect, colour, flags,
                RealMethod<decltype(&IDirect3DDevice8::DrawPrimitive)>(g_kernelReal.drawPrimitive));
        else if ((fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW)
            renderer.DrawTextA(device, text, length, &g_rect, colour, flags);
    }
    Kernel_ResetText();
}

HRESULT Kernel_IDirect3DDevice8_DrawPrimitive(void*, IDirect3DDevice8* device, D3DPRIMITIVETYPE type, UINT start,
                                              UINT count)
{
    UINT  passed = count;
    int   table, page;
    DWORD fvf = 0;
    device->GetVertexShader(&fvf);
    const uint8_t* bytes = nullptr;
    size_t         size  = 0;
    IDirect3DVertexBuffer8* buffer = nullptr;
    if (type == D3DPT_TRIANGLELIST && FindGlyphPage(device, table, page) &&
        (buffer = LockGlyphVertices(device, k_screenText, fvf, bytes, size))) {
        const size_t vertexCount = (size_t)count * 3, groups = vertexCount / 6;
        const size_t recognised =
            RecogniseGlyphs(device, table, page, bytes, size, k_screenText, fvf, groups, false,
                            [&](size_t g, size_t (&index)[6]) {
                                for (size_t i = 0; i < 6; ++i) index[i] = start + g * 6 + i;
                                return true;
                            });
        if (recognised > 0 && recognised == groups && vertexCount % 6 == 0) passed = 0;
        ReleaseGlyphVertices(buffer);
    }
    Kernel_FlushText(device, g_colour, fvf);
    return RealMethod<decltype(&IDirect3DDevice8::DrawPrimitive)>(g_kernelReal.drawPrimitive)(device, type, start,
                                                                                             passed);
}

HRESULT Kernel_IDirect3DDevice8_DrawIndexedPrimitive(void*, IDirect3DDevice8* device, D3DPRIMITIVETYPE type,
                                                     UINT minIndex, UINT vertexCount, UINT startIndex, UINT count)
{
    UINT  passed = count;
    int   table, page;
    DWORD fvf = 0;
    UINT  base = 0;
    size_t                 indexCount = 0;
    const uint16_t*        index16    = nullptr;
    IDirect3DIndexBuffer8* indices    = nullptr;
    if (type == D3DPT_TRIANGLELIST && FindGlyphPage(device, table, page) &&
        (indices = LockIndices16(device, index16, indexCount, base))) {
        fvf = StreamFvf(device);
        const uint8_t*          bytes  = nullptr;
        size_t                  size   = 0;
        IDirect3DVertexBuffer8* buffer = LockGlyphVertices(device, k_worldText, fvf, bytes, size);
        if (buffer) {
            const size_t groups = (size_t)count * 3 / 6;
            const size_t recognised =
                RecogniseGlyphs(device, table, page, bytes, size, k_worldText, fvf, groups, true,
                                [&](size_t g, size_t (&index)[6]) {
                                    const size_t first = startIndex + g * 6;
                                    if (first + 6 > indexCount) return false;
                                    for (size_t i = 0; i < 6; ++i) index[i] = (size_t)index16[first + i] + base;
                                    return true;
                                });
            if (recognised > 0 && recognised == groups && count * 3 % 6 == 0) passed = 0;
            ReleaseGlyphVertices(buffer);
        }
        indices->Unlock();
        indices->Release();
    }
    Kernel_FlushText(device, g_colour, fvf);
    return RealMethod<decltype(&IDirect3DDevice8::DrawIndexedPrimitive)>(g_kernelReal.drawIndexedPrimitive)(
        device, type, minIndex, vertexCount, startIndex, passed);
}
