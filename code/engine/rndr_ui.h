// Interface images: textured rectangles drawn in screen space over the scene
// (console dials, lens-flare sprites, the cursor, front-end pictures). Each
// shows one texture at its own pixel size, scaled, faded and placed by a
// centre given as a fraction of the screen, and may hold several texture
// frames of which one is drawn. The manager keeps them in a fixed pool of 96
// slots handed out as ids 1 to 96 (0 is none).
#pragma once

#include "eng_pool.h"
#include "rndr_base.h"
#include "vorlane.h"

#include <d3d8.h>

#include <string>

class cRenderer;

#define UI_IMAGE_POOL_SIZE 96

// Pre-transformed screen vertices of interface images and screen text.
#define SCREEN_VERTEX_FVF (D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1)   // 0x144
struct cScreenVertex {
    float x, y;      // pixels
    float z;         // 0
    float rhw;       // 1
    DWORD diffuse;   // ARGB
    float u, v;
};

// One frame's texture rectangle.
struct cUIFrame {
    float ua, va;    // top left
    float ub, vb;    // bottom right
};

class cUIElement : public cBaseObject {
public:
    cUIElement();
    ~cUIElement() override;
    cUIElement(const cUIElement&)            = delete;
    cUIElement& operator=(const cUIElement&) = delete;

    // Marks the slot used under a name.
    virtual bool Activate(std::string name);

    const std::string& GetName() const { return m_name; }

protected:
    // A fresh frame table of count frames (at least one), each uv.
    void SetFrames(int count, const cUIFrame& uv);
    void FreeFrames();

    std::string m_name;
    int         m_textureId  = 0;
    int         m_materialId = 0;
    float       m_x = 0.0f, m_y = 0.0f;           // centre, fractions of the display
    float       m_left = 0.0f, m_top = 0.0f;      // fractions of the display
    float       m_right = 0.0f, m_bottom = 0.0f;
    float       m_scaleX = 1.0f, m_scaleY = 1.0f;
    float       m_anchorX = 0.5f, m_anchorY = 0.5f;
    float       m_alpha = 1.0f;                   // 0 to 1
    cUIFrame*   m_frames = nullptr;               // guarded heap block
    int         m_frame = 0;                      // 1-based
    int         m_frameCount = 0;
    float       m_frameTime = 0.0f, m_timeLeft = 0.0f;   // seconds
    bool        m_animated = false;               // more than one frame
};

class cUIImage : public cUIElement {
public:
    cUIImage();

    // count frames, each the whole texture; the slot used or free by active.
    virtual bool CreateRect(float left, float top, float right, float bottom, int count, bool active);
    // count frames, each the given texture rectangle; the screen rectangle is kept.
    virtual bool CreateUV(float, float, float ua, float va, float ub, float vb, int count, bool active);
    virtual void SetTexture(int textureId) { m_textureId = textureId; }
    // Frame n (1-based) of the table; any other n changes nothing.
    virtual void SetFrameUV(float ua, float va, float ub, float vb, int n);
    virtual bool Render(cRenderer* renderer) = 0;
    virtual void GetRect(float& left, float& right, float& top, float& bottom);

    void SetPos(float x, float y) { m_x = x, m_y = y; }
    void SetScale(float x, float y) { m_scaleX = x, m_scaleY = y; }
    void SetAlpha(float a) { m_alpha = a; }
    // Steps an animated image's frame by the seconds elapsed.
    void Update(float elapsed);
};

class cDXUIImage : public cUIImage {
public:
    cDXUIImage();
    ~cDXUIImage() override;

    // The slot made into an image of the texture centred on (x, y), with its
    // own white material and count frames of the texture rectangle. False,
    // with a log line and the slot free again, when the texture or a
    // material cannot be had or the vertex buffer cannot be made.
    bool CreateFromTexture(int textureId, float x, float y, float ua, float va, float ub, float vb, int count);
    // Draws the current frame with the caller's render states; false when
    // the slot is not an image or the buffer cannot be locked.
    bool Render(cRenderer* renderer) override;
    // The rectangle an unscaled draw would cover.
    void GetRect(float& left, float& right, float& top, float& bottom) override;

private:
    void Release();
    void Abandon(const char* why);
    // The rectangle, in fractions, of the texture drawn at that scale about
    // the centre and anchor.
    void RectAt(float scaleX, float scaleY, float& left, float& right, float& top, float& bottom);
    bool Fill(DWORD colour);

    IDirect3DVertexBuffer8* m_pVertices = nullptr;   // four vertices, a strip
};

class cUIManager : public cSingleton<cUIManager> {
public:
    cUIManager();
    virtual ~cUIManager();

    bool InitSystem();
    void Shutdown();

    // An image of the texture in the first free slot: its id, or 0 with a
    // log line when the pool is full, not initialised or the image could
    // not be made.
    int         AddUIImage(int textureId, float x, float y, float ua, float va, float ub, float vb, int count);
    // The image of id 1 to 96; null with a log line for any other id.
    cDXUIImage* GetUIImage(int id);
    // The first used slot of that name (names come from Activate only).
    int         GetUIImageId(const std::string& name);
    cDXUIImage* GetUIImage(const std::string& name);
    // 1 when a slot is free (nothing is made), else 0 with a log line.
    int         CreateUIImage(const std::string& name);
    void        ReleaseUIImage(int id);
    void        ReleaseUIImage(const std::string& name);
    void        ReleaseAllUIImages();

private:
    cIdPool<cDXUIImage, &cDXUIImage::IsActive> m_pool;
};

inline cUIManager* UIManager() { return cUIManager::m_singleton; }
