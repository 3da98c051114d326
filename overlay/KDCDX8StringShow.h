// The overlay's text renderer: strings in GBK drawn on the game's device from
// the 94 x 94 cell GB2312 font image. Glyphs are copied on first use into a
// 256 x 256 cache texture whose least recently used cell is reused when full.
#pragma once

#include "common/KD_Picture_tga.h"
#include "kd_try.h"

#include <d3d8.h>

#include <cstdint>
#include <vector>

// The device's real DrawPrimitive, which the world-space path draws with.
typedef HRESULT(STDMETHODCALLTYPE* KDDrawPrimitiveFunction)(IDirect3DDevice8*, D3DPRIMITIVETYPE, UINT, UINT);

// A text's placement, as floats of the game's own coordinates.
struct KDTextRect {
    float x, y, width, height;
};

class KDCDX8StringShow : public KD_Try {
public:
    KDCDX8StringShow();
    ~KDCDX8StringShow();
    KDCDX8StringShow(const KDCDX8StringShow&)            = delete;
    KDCDX8StringShow& operator=(const KDCDX8StringShow&) = delete;

    // Loads the font image and sizes the glyph cache for a square texture of
    // textureSize pixels. 1 on success; an image narrower than 94 cells of one
    // pixel fails.
    int Initialize(const char* fontPath, uint32_t textureSize);

    // Each returns 1 on success, 0 for a null device or a renderer without a
    // font. InitializeAll creates the cache texture and the world-space
    // buffers, ReleaseAll releases them, BeginScene records the two state
    // blocks (the renderer's states, and the game's states it saves).
    int InitializeAll(IDirect3DDevice8* device);
    int ReleaseAll(IDirect3DDevice8* device);
    int BeginScene(IDirect3DDevice8* device);
    // Resources held on the device (the device's release leaves them last).
    int ResourceCount() const;

    // Brings the character (second byte low, first byte above it) to the
    // front of the cache, copying its cell from the font image on a miss.
    // 1 when its cell is at the front; a failed texture lock clears the entry.
    int FindChar(IDirect3DDevice8* device, uint16_t code);

    // Draws text of length bytes in the rectangle with the five layout flags
    // (left, right, centre, vertical centre, automatic new line): DrawTextA in
    // pixels for pre-transformed game text, the other in glyph units for
    // untransformed text through the given real DrawPrimitive. 1 when drawn;
    // 0 for a null device, text, rectangle or flags, or a zero length.
    int DrawTextA(IDirect3DDevice8* device, const char* text, int length, const KDTextRect* rect, D3DCOLOR colour,
                  const uint8_t* flags);
    int DrawTextA_By_DrawIndexedPrimitive(IDirect3DDevice8* device, const char* text, int length,
                                          const KDTextRect* rect, D3DCOLOR colour, const uint8_t* flags,
                                          KDDrawPrimitiveFunction drawPrimitive);

    uint32_t GetCellSize() const { return m_cellWidth; }
    uint32_t GetCellsPerRow() const { return m_cellsPerRow; }
    // The cache, most recently used first.
    struct CacheEntry {
        uint8_t second, first;   // 0, 0: empty
        int32_t column, row;     // the cell in the texture, kept by an empty entry too
    };
    const std::vector<CacheEntry>& GetCache() const { return m_cache; }
    IDirect3DTexture8* GetTexture() const { return m_texture; }

private:
    struct Glyph {
        uint16_t code;
        float    x, y;    // the pen, in the path's units
        float    width;   // the part of the cell drawn, from its left
    };
    // Lays the text out from the corner: cell is one glyph's size, the pen
    // moves by half a cell for ASCII and blanks; a line breaks when the pen
    // less the corner plus breakSlack reaches the width. NUL ends the text
    // when stopAtNul, else it is skipped. A glyph whose cell has no ink takes
    // its place but no quad, and one inked in its left half only a quad of
    // that half: what shows is the same at a fraction of the fill.
    void Layout(const char* text, int length, float x, float y, float width, float cell, float halfAdvance,
                float breakSlack, bool autoNewLine, bool stopAtNul);
    void CopyCell(const CacheEntry& entry, uint16_t code, const D3DLOCKED_RECT& locked) const;
    // Which part of every grid cell of the font image has ink.
    void MeasureInk();
    float InkWidth(uint16_t code) const;
    void CellUV(float& u0, float& v0, float& u1, float& v1) const;
    // Every entry empty, entry i holding cell i.
    void ResetCache();
    void DeleteStateBlocks(IDirect3DDevice8* device);
    DWORD RecordStateBlock(IDirect3DDevice8* device);

    KD_Picture_tga          m_font;
    uint32_t                m_textureWidth  = 0;
    uint32_t                m_textureHeight = 0;
    uint32_t                m_cellWidth     = 0;
    uint32_t                m_cellHeight    = 0;
    uint32_t                m_cellsPerRow   = 0;
    std::vector<CacheEntry> m_cache;           // empty until a font is loaded
    std::vector<float>      m_inkWidth;        // by grid cell: 0, the left half's share or 1
    DWORD                   m_drawStates    = 0;
    DWORD                   m_savedStates   = 0;
    IDirect3DTexture8*      m_texture       = nullptr;
    IDirect3DVertexBuffer8* m_vertices      = nullptr;
    IDirect3DIndexBuffer8*  m_indices       = nullptr;
    std::vector<Glyph>      m_glyphs;          // the last layout, reused
    std::vector<uint8_t>    m_screenVertices;  // DrawTextA's vertices, reused
};
