#include "KDCDX8StringShow.h"

#include "kd_path.h"
#include "kd_texts.h"

#include <string.h>

namespace {

const char k_source[] = "KDCDX8StringShow";

const int      k_gridCells      = 94;       // the GB2312 grid: 94 x 94 characters
const uint8_t  k_firstCellByte  = 0xA1;
const uint8_t  k_lastCellByte   = 0xFE;
const uint8_t  k_asciiRow       = 0xAA;     // a row GB2312 leaves empty holds ASCII
const uint16_t k_blank          = 0xABA1;
const UINT     k_vertexBytes    = 458752;
const UINT     k_indexBytes     = 49152;
const UINT     k_vertexSize     = 28;
const DWORD    k_screenFvf      = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
const DWORD    k_worldFvf       = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;

struct ScreenVertex {
    float    x, y, z, rhw;
    D3DCOLOR colour;
    float    u, v;
};
struct WorldVertex {
    float    x, y, z;
    D3DCOLOR diffuse, specular;
    float    u, v;
};
static_assert(sizeof(ScreenVertex) == k_vertexSize && sizeof(WorldVertex) == k_vertexSize, "28-byte vertices");

// The six corners of a glyph quad in draw order: two triangles (left top,
// right top, left bottom) and (right top, right bottom, left bottom).
const int k_cornerRight[6]  = {0, 1, 0, 1, 1, 0};
const int k_cornerBottom[6] = {0, 0, 1, 0, 1, 1};

// The device's stream 0 and vertex shader, put back when the overlay has drawn.
class SavedStream {
public:
    explicit SavedStream(IDirect3DDevice8* device) : m_device(device)
    {
        if (FAILED(device->GetStreamSource(0, &m_buffer, &m_stride))) m_buffer = nullptr;
        if (FAILED(device->GetVertexShader(&m_shader))) m_shader = 0;
    }
    ~SavedStream()
    {
        m_device->SetStreamSource(0, m_buffer, m_stride);
        if (m_shader) m_device->SetVertexShader(m_shader);
        if (m_buffer) m_buffer->Release();
    }

private:
    IDirect3DDevice8*       m_device;
    IDirect3DVertexBuffer8* m_buffer = nullptr;
    UINT                    m_stride = 0;
    DWORD                   m_shader = 0;
};

} // namespace

KDCDX8StringShow::KDCDX8StringShow() = default;
KDCDX8StringShow::~KDCDX8StringShow() = default;

int KDCDX8StringShow::Initialize(const char* fontPath, uint32_t textureSize)
{
    try {
        if (!fontPath) return 0;
        KD_LogBesideFile(*this, fontPath);
        m_cache.clear();
        if (!m_font.Initialize(fontPath)) return 0;
        m_textureWidth = m_textureHeight = textureSize;
        m_cellWidth   = m_font.GetWidth() / k_gridCells;
        m_cellHeight  = m_font.GetHeight() / k_gridCells;
        if (m_cellWidth == 0 || m_cellWidth > textureSize) return 0;
        m_cellsPerRow = textureSize / m_cellWidth;
        m_cache.resize((size_t)m_cellsPerRow * m_cellsPerRow);
        ResetCache();
        MeasureInk();
        return 1;
    } catch (...) {
        Report("KDCDX8StringShow::Initialize", k_source, __LINE__);
        return 0;
    }
}

int KDCDX8StringShow::InitializeAll(IDirect3DDevice8* device)
{
    try {
        if (!device || m_cache.empty()) return 0;
        ResetCache();
        if (!m_texture &&
            FAILED(device->CreateTexture(m_textureWidth, m_textureHeight, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                         &m_texture)))
            m_texture = nullptr;
        if (!m_vertices && FAILED(device->CreateVertexBuffer(k_vertexBytes, D3DUSAGE_WRITEONLY, k_worldFvf,
                                                             D3DPOOL_MANAGED, &m_vertices)))
            m_vertices = nullptr;
        if (!m_indices && FAILED(device->CreateIndexBuffer(k_indexBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                                                           D3DPOOL_MANAGED, &m_indices)))
            m_indices = nullptr;
        return m_texture && m_vertices && m_indices;
    } catch (...) {
        Report("KDCDX8StringShow::InitializeAll", k_source, __LINE__);
        return 0;
    }
}

int KDCDX8StringShow::ReleaseAll(IDirect3DDevice8* device)
{
    try {
        if (!device || m_cache.empty()) return 0;
        ResetCache();
        device->SetTexture(0, nullptr);
        if (m_texture) m_texture->Release();
        if (m_vertices) m_vertices->Release();
        if (m_indices) m_indices->Release();
        m_texture  = nullptr;
        m_vertices = nullptr;
        m_indices  = nullptr;
        DeleteStateBlocks(device);
        return 1;
    } catch (...) {
        Report("KDCDX8StringShow::ReleaseAll", k_source, __LINE__);
        return 0;
    }
}

int KDCDX8StringShow::ResourceCount() const
{
    return (m_texture ? 1 : 0) + (m_vertices ? 1 : 0) + (m_indices ? 1 : 0);
}

void KDCDX8StringShow::ResetCache()
{
    for (size_t i = 0; i < m_cache.size(); ++i)
        m_cache[i] = CacheEntry{0, 0, (int32_t)(i % m_cellsPerRow), (int32_t)(i / m_cellsPerRow)};
}

void KDCDX8StringShow::DeleteStateBlocks(IDirect3DDevice8* device)
{
    if (m_drawStates) device->DeleteStateBlock(m_drawStates);
    if (m_savedStates) device->DeleteStateBlock(m_savedStates);
    m_drawStates = m_savedStates = 0;
}

DWORD KDCDX8StringShow::RecordStateBlock(IDirect3DDevice8* device)
{
    DWORD block = 0;
    if (FAILED(device->BeginStateBlock())) return 0;
    device->SetTexture(0, m_texture);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    if (FAILED(device->EndStateBlock(&block))) return 0;
    return block;
}

int KDCDX8StringShow::BeginScene(IDirect3DDevice8* device)
{
    try {
        if (!device || m_cache.empty()) return 0;
        DeleteStateBlocks(device);
        m_drawStates  = RecordStateBlock(device);
        m_savedStates = RecordStateBlock(device);
        return m_drawStates && m_savedStates;
    } catch (...) {
        Report("KDCDX8StringShow::BeginScene", k_source, __LINE__);
        return 0;
    }
}

void KDCDX8StringShow::CopyCell(const CacheEntry& entry, uint16_t code, const D3DLOCKED_RECT& locked) const
{
    const uint32_t k = m_cellWidth;
    const int      gridColumn = (code & 0xFF) - k_firstCellByte, gridRow = (code >> 8) - k_firstCellByte;
    for (uint32_t r = 0; r < k; ++r) {
        const uint8_t* from = m_font.Row((int)(k * gridRow + r)) + (size_t)k * gridColumn * 4;
        uint8_t*       to   = (uint8_t*)locked.pBits + (size_t)(k * entry.row + r) * locked.Pitch +
                      (size_t)k * entry.column * 4;
        memcpy(to, from, (size_t)k * 4);
    }
}

void KDCDX8StringShow::MeasureInk()
{
    const uint32_t k = m_cellWidth, half = (k + 1) / 2;
    m_inkWidth.assign((size_t)k_gridCells * k_gridCells, 0.0f);
    for (int cell = 0; cell < k_gridCells * k_gridCells; ++cell) {
        const int row = cell / k_gridCells, column = cell % k_gridCells;
        uint32_t  inked = 0;   // columns up to the rightmost with ink
        for (uint32_t r = 0; r < k; ++r) {
            const uint8_t* pixels = m_font.Row((int)(k * row + r)) + (size_t)k * column * 4;
            for (uint32_t c = inked; c < k; ++c)
                if (pixels[c * 4 + 3]) inked = c + 1;
        }
        m_inkWidth[cell] = inked == 0 ? 0.0f : inked <= half ? (float)half / k : 1.0f;
    }
}

float KDCDX8StringShow::InkWidth(uint16_t code) const
{
    const int row = (code >> 8) - k_firstCellByte, column = (code & 0xFF) - k_firstCellByte;
    return m_inkWidth[(size_t)row * k_gridCells + column];
}

int KDCDX8StringShow::FindChar(IDirect3DDevice8* device, uint16_t code)
{
    try {
        if (!device || m_cache.empty()) return 0;
        const uint8_t second = code & 0xFF, first = code >> 8;
        if (first < k_firstCellByte || first > k_lastCellByte || second < k_firstCellByte || second > k_lastCellByte)
            return 0;
        const size_t n = m_cache.size();
        size_t       found = n, empty = n;
        for (size_t i = 0; i < n && found == n && empty == n; ++i) {
            if (m_cache[i].first == first && m_cache[i].second == second) found = i;
            else if (m_cache[i].first == 0 && m_cache[i].second == 0) empty = i;
        }
        // The entry taken moves to the front, the ones before it one back. An
        // empty or evicted entry brings its cell along.
        const size_t taken = found != n ? found : empty != n ? empty : n - 1;
        CacheEntry   entry = m_cache[taken];
        memmove(&m_cache[1], &m_cache[0], taken * sizeof(CacheEntry));
        m_cache[0] = entry;
        if (found != n) return 1;
        m_cache[0].first  = first;
        m_cache[0].second = second;

        D3DLOCKED_RECT locked;
        if (!m_texture || FAILED(m_texture->LockRect(0, &locked, nullptr, 0))) {
            // The cell holds no copy of the glyph: its entry goes empty, last.
            memmove(&m_cache[0], &m_cache[1], (n - 1) * sizeof(CacheEntry));
            m_cache[n - 1] = CacheEntry{0, 0, entry.column, entry.row};
            return 0;
        }
        CopyCell(entry, code, locked);
        m_texture->UnlockRect(0);
        return 1;
    } catch (...) {
        Report("KDCDX8StringShow::FindChar", k_source, __LINE__);
        return 0;
    }
}

void KDCDX8StringShow::CellUV(float& u0, float& v0, float& u1, float& v1) const
{
    const CacheEntry& front = m_cache[0];
    const float       k     = (float)m_cellWidth;
    u0 = front.column * k / m_textureWidth;
    v0 = front.row * k / m_textureHeight;
    u1 = (front.column + 1) * k / m_textureWidth;
    v1 = (front.row + 1) * k / m_textureHeight;
}

void KDCDX8StringShow::Layout(const char* text, int length, float x, float y, float width, float cell,
                              float halfAdvance, float breakSlack, bool autoNewLine, bool stopAtNul)
{
    m_glyphs.clear();
    float penX = x, penY = y;
    for (int i = 0; i < length;) {
        const uint8_t b = (uint8_t)text[i];
        if (b == 0 && stopAtNul) break;
        uint16_t code = 0;
        float    advance = halfAdvance;
        int      used = 1;
        if (b >= 0x21 && b <= 0x7E) {
            code = (uint16_t)(k_asciiRow << 8 | (0x80 + b));
        } else if (b == 0x20) {
            code = k_blank;
        } else if (i + 1 < length) {
            const uint8_t c = (uint8_t)text[i + 1];
            if (b == 0xA3 && c == 0xA0) code = k_blank;
            else if (b >= k_firstCellByte && b <= k_lastCellByte && c >= k_firstCellByte && c <= k_lastCellByte)
                code = (uint16_t)(b << 8 | c);
            if (code) {
                advance = cell;
                used    = 2;
            }
        }
        i += used;
        if (!code) continue;
        if (const float ink = InkWidth(code)) m_glyphs.push_back(Glyph{code, penX, penY, ink});
        if (autoNewLine && penX - x + breakSlack >= width) {
            penX = x;
            penY += cell;
        } else {
            penX += advance;
        }
    }
}

int KDCDX8StringShow::DrawTextA(IDirect3DDevice8* device, const char* text, int length, const KDTextRect* rect,
                                D3DCOLOR colour, const uint8_t* flags)
{
    try {
        if (!device || !text || !rect || !flags || length <= 0 || m_cache.empty()) return 0;
        const int k = (int)m_cellWidth;
        float     x = rect->x, y = rect->y;
        const float span = (float)(length * k / 2);
        if (flags[1]) x = x + rect->width - span;
        if (flags[2]) x = x + (rect->width - span) / 2;
        if (flags[3]) y = y + (rect->height - k) / 2;
        if (x < 0) x = 0;
        if (y < 0) y = 0;
        Layout(text, length, x, y, rect->width, (float)k, (float)(k / 2), (float)k, flags[4] != 0, false);
        if (m_glyphs.empty()) return 1;

        m_screenVertices.resize(m_glyphs.size() * 6 * sizeof(ScreenVertex));
        ScreenVertex* out = (ScreenVertex*)m_screenVertices.data();
        for (const Glyph& glyph : m_glyphs) {
            FindChar(device, glyph.code);
            float u[2], v[2];
            CellUV(u[0], v[0], u[1], v[1]);
            u[1] = u[0] + (u[1] - u[0]) * glyph.width;
            const float w = k * glyph.width;
            for (int c = 0; c < 6; ++c)
                *out++ = ScreenVertex{glyph.x + w * k_cornerRight[c], glyph.y + k * k_cornerBottom[c], 0.0f, 1.0f,
                                      colour,        u[k_cornerRight[c]],                v[k_cornerBottom[c]]};
        }
        SavedStream saved(device);
        device->CaptureStateBlock(m_savedStates);
        device->ApplyStateBlock(m_drawStates);
        device->SetVertexShader(k_screenFvf);
        device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, (UINT)m_glyphs.size() * 2, m_screenVertices.data(),
                                sizeof(ScreenVertex));
        device->ApplyStateBlock(m_savedStates);
        return 1;
    } catch (...) {
        Report("KDCDX8StringShow::DrawTextA", k_source, __LINE__);
        return 0;
    }
}

int KDCDX8StringShow::DrawTextA_By_DrawIndexedPrimitive(IDirect3DDevice8* device, const char* text, int length,
                                                        const KDTextRect* rect, D3DCOLOR colour,
                                                        const uint8_t* flags, KDDrawPrimitiveFunction drawPrimitive)
{
    try {
        if (!device || !text || !rect || !flags || length <= 0 || !drawPrimitive || !m_vertices) return 0;
        float       x = rect->x, y = rect->y;
        const float span = (float)(length / 2);
        if (flags[1]) x = x + rect->width - span;
        if (flags[2]) x = x + (rect->width - span) / 2;
        if (flags[3]) y = y + rect->height / 2;
        Layout(text, length, x, y, rect->width, 1.0f, 0.5f, -1.0f, flags[4] != 0, true);
        const size_t capacity = k_vertexBytes / (6 * sizeof(WorldVertex));
        if (m_glyphs.size() > capacity) m_glyphs.resize(capacity);
        if (m_glyphs.empty()) return 1;

        BYTE* bytes = nullptr;
        if (FAILED(m_vertices->Lock(0, 0, &bytes, D3DLOCK_DISCARD)) || !bytes) return 0;
        WorldVertex* out = (WorldVertex*)bytes;
        for (const Glyph& glyph : m_glyphs) {
            FindChar(device, glyph.code);
            float u[2], v[2];
            CellUV(u[0], v[0], u[1], v[1]);
            u[1] = u[0] + (u[1] - u[0]) * glyph.width;
            for (int c = 0; c < 6; ++c)
                *out++ = WorldVertex{glyph.x + glyph.width * k_cornerRight[c], glyph.y + k_cornerBottom[c], 0.0f,
                                     colour,                                   colour,
                                     u[k_cornerRight[c]],                      v[k_cornerBottom[c]]};
        }
        m_vertices->Unlock();
        SavedStream saved(device);
        device->CaptureStateBlock(m_savedStates);
        device->ApplyStateBlock(m_drawStates);
        device->SetStreamSource(0, m_vertices, sizeof(WorldVertex));
        device->SetVertexShader(k_worldFvf);
        drawPrimitive(device, D3DPT_TRIANGLELIST, 0, (UINT)m_glyphs.size() * 2);
        device->ApplyStateBlock(m_savedStates);
        return 1;
    } catch (...) {
        Report("KDCDX8StringShow::DrawTextA_By_DrawIndexedPrimitive", k_source, __LINE__);
        return 0;
    }
}
