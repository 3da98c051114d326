/*
 * Draws images and strings with the engine's own managers and copies the finished picture into
 * memory. Start builds one Engine and brings its parts up in order; AddImage and Frame use that
 * engine without testing for it, so they need a successful Start first. AddImage collects image
 * ids in m_images, and Frame draws those, then the strings it is given, then reads the render
 * target back before presenting it. Stop takes everything down and may be called twice.
 */
#include "text_scene.h"

#include "arc_main.h"
#include "bench_util.h"
#include "dbg_win.h"
#include "fs_main.h"
#include "r_maindx.h"
#include "rndr_material.h"
#include "rndr_texture.h"
#include "rndr_ui.h"
#include "ui_font.h"
#include "ui_text.h"

#include <stdio.h>
#include <string.h>

namespace {

const char* const k_fontFiles[] = {
    "data\\font01.dat", "data\\font02.dat", "data\\font03.dat", "data\\font04.dat",
    "data\\font06.dat", "data\\font07.dat", "data\\font08.dat", "data\\font09.dat",
};

} // namespace

// Defined here, so the header needs none of the engine's headers.
struct TextScene::Engine {
    cWinDebug       debug;
    cArchiveManager archives;
    cFileSystem     files;
    HWND            window = nullptr;
    cDXRenderer     renderer;
    cTextureManager  textures;
    cMaterialManager materials;
    cUIManager      images;
    cFontManager    fonts;
    cTextManager    text;
};

// Both are defined where Engine is complete, because the unique_ptr needs the full type to delete
// it.
TextScene::TextScene() = default;
TextScene::~TextScene() { Stop(); }

bool TextScene::Start()
{
    // Owned by m_engine before anything can fail, so that after a false return Stop, or the
    // destructor, still finds what was started.
    m_engine = std::make_unique<Engine>();
    Engine& e = *m_engine;
    e.debug.Init(DEBUG_OUTPUT_FILE);
    e.archives.Init();
    e.window = MakeBenchWindow("overlay_text", WS_OVERLAPPEDWINDOW);
    if (!e.window) {
        fprintf(stderr, "text scene: no window\n");
        return false;
    }
    if (!e.renderer.InitSystem(e.window) || !e.renderer.Init(true, 800, 600, true, false)) {
        fprintf(stderr, "text scene: no renderer (see debug.txt)\n");
        return false;
    }
    e.textures.InitSystem();
    e.materials.InitSystem();
    e.images.InitSystem();
    e.fonts.Startup();
    if (!e.text.Startup()) return false;
    for (const char* file : k_fontFiles) e.fonts.LoadFont(file);
    // DrawString is given no font, so one is selected here, once the files are loaded.
    return e.fonts.SetFont("game_text", 0.025f, 0.033f, 1.0f, 1.0f, 1.0f, 0.6f);
}

// In the engine's shut-down order.
void TextScene::Stop()
{
    if (!m_engine) return;
    Engine& e = *m_engine;
    e.text.Shutdown();
    e.fonts.Shutdown();
    e.images.Shutdown();
    e.textures.Shutdown();
    e.materials.Shutdown();
    e.renderer.Shutdown();
    if (e.window) DestroyWindow(e.window);
    e.archives.Shutdown();
    e.debug.Shutdown();
    m_engine.reset();
}

bool TextScene::AddImage(const std::string& texture, float x, float y)
{
    const int textureId = m_engine->textures.LoadTexture(texture, 1);
    if (!textureId) return false;
    const int id = m_engine->images.AddUIImage(textureId, x, y, 0, 0, 1, 1, 1);
    // Frame calls Render on each kept id without a test, so zero must not get in.
    if (id) m_images.push_back(id);
    return id != 0;
}

void TextScene::Frame(const std::vector<SceneText>& texts)
{
    Engine& e = *m_engine;
    e.renderer.ClearScene(0, 0, 0);
    e.renderer.StartScene();
    // Without a depth test the later draw lies on top: images in the order added, then text. The
    // blend weighs by source alpha: 0.6 gives 60% of the new colour and 40% of what was there.
    e.renderer.SetRenderState(D3DRS_ZENABLE, FALSE);
    e.renderer.SetRenderState(D3DRS_LIGHTING, FALSE);
    e.renderer.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    e.renderer.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    e.renderer.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    for (int id : m_images) e.images.GetUIImage(id)->Render(&e.renderer);
    for (const SceneText& t : texts) e.text.DrawString(t.text.c_str(), t.x, t.y, &e.renderer, 0);
    e.renderer.EndScene();
    if (m_keepFrames) {
        IDirect3DSurface8* target = nullptr;
        D3DLOCKED_RECT     locked = {};
        if (SUCCEEDED(e.renderer.GetDevice()->GetRenderTarget(&target)) && target) {
            // If the surface cannot be locked, m_lastFrame keeps the picture of an earlier call.
            if (SUCCEEDED(target->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
                m_lastFrame.width  = 800;
                m_lastFrame.height = 600;
                m_lastFrame.rgba.resize(800 * 600 * 4);
                for (int y = 0; y < 600; ++y)
                    for (int x = 0; x < 800; ++x) {
                        // Rows are Pitch bytes apart, which may be more than 800 * 4 = 3200. Pixel
                        // (2, 1) is read at Pitch + 8 and written at (800 + 2) * 4 = 3208.
                        const BYTE* p = (const BYTE*)locked.pBits + (size_t)y * locked.Pitch + x * 4;
                        uint8_t*    q = &m_lastFrame.rgba[((size_t)y * 800 + x) * 4];
                        // The surface holds blue, green, red and a fourth byte; the copy is red,
                        // green, blue and opaque.
                        q[0] = p[2], q[1] = p[1], q[2] = p[0], q[3] = 0xFF;
                    }
                target->UnlockRect();
            }
            // GetRenderTarget added a reference, which is given back whether or not the lock
            // worked.
            target->Release();
        }
    }
    e.renderer.ShowScene();
}
