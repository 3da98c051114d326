/*
 * Builds test images and draws single frames whose pixels can be checked against a known clear
 * colour. A test writes its textures, sets the camera, and passes its draw calls to Draw, which
 * wraps them in a scene, reads the back buffer and measures what changed. The camera is kept in
 * the renderer, so Project answers for whichever view and projection were set last. The frame code
 * counts on a back buffer of 800 x 600.
 */
#include "effects_fixture.h"

#include "file_bytes.h"
#include "image_files.h"

#include "m_matrix.h"

#include <algorithm>

TestImage ImageOf(int width, int height, const std::function<DWORD(int x, int y)>& colour)
{
    TestImage image;
    image.width  = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            DWORD argb = colour(x, y);
            // The alpha byte moves from first to last: 0x80FF4020 is stored as FF 40 20 80.
            image.rgba.insert(image.rgba.end(), {(uint8_t)(argb >> 16), (uint8_t)(argb >> 8), (uint8_t)argb,
                                                 (uint8_t)(argb >> 24)});
        }
    }
    return image;
}

void EffectsTest::WriteTga(const std::string& name, int width, int height,
                           const std::function<DWORD(int x, int y)>& colour)
{
    ASSERT_TRUE(WriteBytes(name, EncodeTga(ImageOf(width, height, colour)))) << name;
}

EffectFrame EffectsTest::Draw(DWORD clear, const std::function<void()>& draws)
{
    EffectFrame frame;
    frame.clear = clear;
    EXPECT_TRUE(m_renderer->ClearScene(Channel(clear, 16), Channel(clear, 8), Channel(clear, 0)));
    EXPECT_TRUE(m_renderer->StartScene());
    draws();
    EXPECT_TRUE(m_renderer->EndScene());
    // Read before ShowScene, because a back buffer need not keep its contents once presented.
    frame.pixels = ReadBackBuffer();
    EXPECT_TRUE(m_renderer->ShowScene());
    if (frame.pixels.size() != 800u * 600u) {
        ADD_FAILURE() << "no back buffer read";
        // Filled with the clear colour so that later pixel lookups stay in range; the frame then
        // counts as uncovered.
        frame.pixels.assign(800u * 600u, clear);
        return frame;
    }
    // The box starts inside out so the first differing pixel sets all four sides: one pixel at
    // (10, 20) gives 10, 20, 11, 21. If nothing was drawn it stays at 800, 600, 0, 0, so check
    // covered first.
    frame.left = 800, frame.top = 600;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (frame.IsClear(x, y)) continue;
            ++frame.covered;
            frame.left   = std::min(frame.left, x);
            frame.top    = std::min(frame.top, y);
            frame.right  = std::max(frame.right, x + 1);
            frame.bottom = std::max(frame.bottom, y + 1);
        }
    }
    return frame;
}

void EffectsTest::LookFrom(const cVector3& eye, const cVector3& at)
{
    cMatrix view, projection;
    view.LookAt(eye, at, cVector3(0, 1, 0));
    projection.Perspective(0.9f, 0.75f, 1.0f, 1000.0f);
    m_renderer->SetViewXForm(view);
    m_renderer->SetProjectionXForm(projection);
}

cVector3 EffectsTest::Project(const cVector3& point)
{
    // The renderer's world transform is not fetched, since the point is already in world space.
    cMatrix view, projection, world;
    m_renderer->GetViewXForm(view);
    m_renderer->GetProjectionXForm(projection);
    D3DXVECTOR3 in(point.x, point.y, point.z), out;
    D3DXVec3Project(&out, &in, m_renderer->GetViewport(), projection, view, world);
    return cVector3(out.x, out.y, out.z);
}

void EffectsTest::LoadDemoShaders()
{
    // Must come first: it provides the content from which the shader file is loaded.
    UseDemoContent();
    m_shaders->LoadShaders("data\\shader.dat");
}
