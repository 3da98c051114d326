// Sprites: single camera-facing textured quads in the scene, animated through
// up to five frames of one texture (the weapons' muzzle flashes). The sprite
// manager reads the sprite file's descriptions; a weapon embeds one cSprite a
// barrel, creates it from a description, moves, updates and renders it.
#pragma once

#include "m_vector.h"
#include "r_shader.h"
#include "rndr_base.h"
#include "vorlane.h"

#include <d3d8.h>

#include <deque>
#include <string>

class cRenderer;

#define SPRITE_MAX_FRAMES   5
#define SPRITE_MAX_UV_PAIRS (2 * SPRITE_MAX_FRAMES)

// One "sprite" struct of the sprite file, zeroed where the file says nothing.
// Frame f shows the texture rectangle from uv pair 2f - 2 (top left) to pair
// 2f - 1 (bottom right).
struct cSpriteDesc {
    std::string name;
    std::string texture;                           // file name, or "none"
    int         texId     = 0;                     // set when a sprite is created from it
    int         numFrames = 0;                     // 1 to 5, at most half the pairs
    float       animRate  = 0.0f;                  // seconds a frame; 0 or less: no animation
    cVector3    size      = cVector3(0.0f);        // x half-width, y half-height; z unused
    float       uv[SPRITE_MAX_UV_PAIRS][2] = {};
};

class cSprite : public cBaseObject {
public:
    cSprite() : m_position(0.0f) {}
    ~cSprite() override;
    cSprite(const cSprite&)            = delete;
    cSprite& operator=(const cSprite&) = delete;

    // A copy of the description at a position, its texture loaded and its
    // shader "sprite"; false (drawing nothing) without a description or when
    // the vertex buffer cannot be made.
    bool Create(const cSpriteDesc* desc, const cVector3& position);
    void SetPosition(const cVector3& position) { m_position = position; }
    // A hidden sprite draws nothing.
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsVisible() const { return m_visible; }
    // One game step of the animation, which loops while the sprite lives.
    void Update();
    // Draws the current frame facing the camera, then goes back to the game's
    // default shader; the identity world transform stays set.
    bool Render(cRenderer* renderer);
    void Reset();

    int GetFrame() const { return m_frame; }

private:
    void ReleaseBuffer();

    IDirect3DVertexBuffer8* m_pVertices = nullptr;   // four vertices, a strip
    cSpriteDesc             m_desc;
    bool                    m_visible   = true;
    cVector3                m_position;              // world
    int                     m_frame     = 0;         // 1-based
    float                   m_timer     = 0.0f;      // seconds into the frame
    cShader                 m_shader;
    bool                    m_made      = false;
};

class cSpriteManager : public cSingleton<cSpriteManager> {
public:
    virtual ~cSpriteManager();

    bool InitSystem();
    void Shutdown();
    void DeleteAllSprites();
    // Appends the file's descriptions.
    bool LoadSprites(const char* fileName);
    // The first description of that exact name; null with a log line when
    // there is none. Descriptions stay where they are while more are loaded.
    cSpriteDesc* GetSpriteDesc(const std::string& name);

private:
    bool                    m_initialised = false;
    std::deque<cSpriteDesc> m_descs;
};

inline cSpriteManager* SpriteManager() { return cSpriteManager::m_singleton; }
