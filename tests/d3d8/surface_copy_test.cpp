// CopyRects onto the back buffer: exact pixels up to its edges, in order with
// the draws, from sources that change, and no trace in the draws' state.
#include "pipeline_fixture.h"
#include "surface_fixture.h"

#include <vector>

namespace {

// What a copy of rect of a Fill(base) source to point gives in a frame of
// 800 x 600 pixels held by expected.
void CopyInto(std::vector<DWORD>& expected, DWORD base, RECT rect, POINT point)
{
    for (LONG y = rect.top; y < rect.bottom; ++y)
        for (LONG x = rect.left; x < rect.right; ++x)
            expected[(size_t)(point.y + y - rect.top) * 800 + (size_t)(point.x + x - rect.left)] = base + x + 256 * y;
}

// How many pixels differ, and where the first one is.
::testing::AssertionResult SamePixels(const std::vector<DWORD>& actual, const std::vector<DWORD>& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " pixels, not " << expected.size();
    size_t wrong = 0, first = 0;
    for (size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i] && wrong++ == 0) first = i;
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ; the first at (" << first % 800 << ", "
                                         << first / 800 << ") is " << std::hex << actual[first] << ", not "
                                         << expected[first];
}

} // namespace

class BackBufferCopies : public PipelineTest {
protected:
    void SetUp() override
    {
        PipelineTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(m_device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &m_back), D3D_OK);
    }
    void TearDown() override
    {
        if (m_back) m_back->Release();
        PipelineTest::TearDown();
    }

    HRESULT Copy(IDirect3DSurface8* source, const std::vector<RECT>& rects, const std::vector<POINT>& points)
    {
        return m_device->CopyRects(source, rects.data(), (UINT)rects.size(), m_back, points.data());
    }

    IDirect3DSurface8* m_back = nullptr;
};

// A full-screen image arrives pixel for pixel, and a capture of the back
// buffer gives it back.
TEST_F(BackBufferCopies, AWholeFrameArrivesPixelForPixel)
{
    IDirect3DSurface8* image = Image(m_device, k_width, k_height);
    Fill(image, 0xFF000000);
    std::vector<DWORD> expected = AllPixels(image);
    ASSERT_EQ(m_device->CopyRects(image, nullptr, 0, m_back, nullptr), D3D_OK);
    EXPECT_TRUE(SamePixels(AllPixels(m_back), expected));

    IDirect3DSurface8* capture = Image(m_device, k_width, k_height);
    ASSERT_EQ(m_device->CopyRects(m_back, nullptr, 0, capture, nullptr), D3D_OK);
    EXPECT_TRUE(SamePixels(AllPixels(capture), expected));
    capture->Release();
    image->Release();
}

// Several rectangles in one call, from anywhere in the source, to the four
// corners of the back buffer.
TEST_F(BackBufferCopies, RectanglesLandOnTheirPointsUpToTheEdges)
{
    IDirect3DSurface8* button = Image(m_device, 200, 50);
    Fill(button, 0xFF400000);
    std::vector<RECT>  rects  = {{0, 0, 200, 50}, {0, 0, 200, 50}, {10, 5, 11, 6}, {190, 40, 200, 50}, {3, 7, 150, 8}};
    std::vector<POINT> points = {{0, 0}, {600, 550}, {799, 0}, {0, 590}, {300, 299}};
    ASSERT_EQ(Copy(button, rects, points), D3D_OK);
    std::vector<DWORD> expected(k_width * k_height, 0xFF000000);
    for (size_t i = 0; i < rects.size(); ++i) CopyInto(expected, 0xFF400000, rects[i], points[i]);
    EXPECT_TRUE(SamePixels(AllPixels(m_back), expected));
    button->Release();
}

// A copy lands over what was drawn before it and under what is drawn after.
TEST_F(BackBufferCopies, KeepTheirOrderWithTheDraws)
{
    IDirect3DSurface8* button = Image(m_device, 200, 50);
    Fill(button, 0xFF400000);
    DrawScreenQuad(0, 0, 400, 300, 0xFFFF0000);
    ASSERT_EQ(Copy(button, {{0, 0, 200, 50}}, {{100, 100}}), D3D_OK);
    DrawScreenQuad(150, 120, 250, 400, 0xFF00FF00);
    ASSERT_EQ(Copy(button, {{0, 0, 10, 10}}, {{200, 300}}), D3D_OK);
    EXPECT_EQ(Pixel(50, 50), 0xFFFF0000u);
    EXPECT_EQ(Pixel(120, 110), 0xFF400000u + 20 + 256 * 10);
    EXPECT_EQ(Pixel(290, 140), 0xFF400000u + 190 + 256 * 40);
    EXPECT_EQ(Pixel(200, 130), 0xFF00FF00u);
    EXPECT_EQ(Pixel(200, 350), 0xFF00FF00u);
    EXPECT_EQ(Pixel(205, 305), 0xFF400000u + 5 + 256 * 5);
    EXPECT_EQ(Pixel(350, 200), 0xFFFF0000u);
    button->Release();
}

// A source's pixels changed after a copy, by a lock or by a copy into it,
// show in its next copy; so do a texture level's.
TEST_F(BackBufferCopies, SourcesChangedAfterACopyCopyTheirNewPixels)
{
    IDirect3DSurface8* image = Image(m_device, 16, 16);
    Fill(image, 0xFF400000);
    ASSERT_EQ(Copy(image, {{0, 0, 16, 16}}, {{0, 0}}), D3D_OK);
    D3DLOCKED_RECT locked;
    RECT           part = {4, 4, 8, 8};
    ASSERT_EQ(image->LockRect(&locked, &part, 0), D3D_OK);
    *(DWORD*)((BYTE*)locked.pBits + locked.Pitch) = 0xFF123456;   // pixel (4, 5)
    ASSERT_EQ(image->UnlockRect(), D3D_OK);
    IDirect3DSurface8* other = Image(m_device, 4, 4);
    Fill(other, 0xFF800000);
    RECT  corner = {0, 0, 2, 2};
    POINT to     = {14, 14};
    ASSERT_EQ(m_device->CopyRects(other, &corner, 1, image, &to), D3D_OK);
    ASSERT_EQ(Copy(image, {{0, 0, 16, 16}}, {{100, 0}}), D3D_OK);
    EXPECT_EQ(Pixel(104, 5), 0xFF123456u);
    EXPECT_EQ(Pixel(115, 15), 0xFF800000u + 1 + 256);
    EXPECT_EQ(Pixel(103, 3), 0xFF400000u + 3 + 256 * 3);
    EXPECT_EQ(Pixel(4, 5), 0xFF400000u + 4 + 256 * 5);   // the first copy stays as it was
    other->Release();
    image->Release();

    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(m_device->CreateTexture(8, 8, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    IDirect3DSurface8* level = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(0, &level), D3D_OK);
    Fill(level, 0xFF200000);
    ASSERT_EQ(Copy(level, {{0, 0, 8, 8}}, {{300, 0}}), D3D_OK);
    EXPECT_EQ(Pixel(307, 7), 0xFF200000u + 7 + 256 * 7);
    Fill(level, 0xFF300000);
    ASSERT_EQ(Copy(level, {{0, 0, 8, 8}}, {{300, 0}}), D3D_OK);
    EXPECT_EQ(Pixel(307, 7), 0xFF300000u + 7 + 256 * 7);
    level->Release();
    EXPECT_EQ(texture->Release(), 0u);
}

// After copies, the draws still see their texture, viewport and scissor.
TEST_F(BackBufferCopies, LeaveTheDrawStateAsItWas)
{
    IDirect3DTexture8* red = MakeTexture(2, 2, {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000});
    ASSERT_EQ(m_device->SetTexture(0, red), D3D_OK);
    D3DVIEWPORT8 left = {0, 0, 400, 600, 0.0f, 1.0f};
    ASSERT_EQ(m_device->SetViewport(&left), D3D_OK);
    IDirect3DSurface8* image = Image(m_device, 16, 16);
    Fill(image, 0xFF400000);
    // The first copy makes the image's texture, the second sends it again.
    for (int i = 0; i < 2; ++i) {
        DrawScreenQuad(100, 0, 800, 200, 0xFFFFFFFF);
        if (i == 1) Fill(image, 0xFF500000);
        ASSERT_EQ(Copy(image, {{0, 0, 16, 16}}, {{600, i * 100}}), D3D_OK);
        DrawScreenQuad(100, 0, 800, 200, 0xFFFFFFFF);
        EXPECT_EQ(Pixel(150, 50), 0xFFFF0000u) << i;   // the draw's texture, not the copy's
    }
    EXPECT_EQ(Pixel(605, 5), 0xFF400000u + 5 + 256 * 5);   // outside the viewport
    EXPECT_EQ(Pixel(605, 105), 0xFF500000u + 5 + 256 * 5);
    image->Release();
    ASSERT_EQ(m_device->SetTexture(0, nullptr), D3D_OK);
    EXPECT_EQ(red->Release(), 0u);
}

// A rectangle off the back buffer fails the whole call before any copy.
TEST_F(BackBufferCopies, OffTheBackBufferCopyNothing)
{
    IDirect3DSurface8* button = Image(m_device, 200, 50);
    Fill(button, 0xFF400000);
    const POINT offPoints[] = {{601, 0}, {0, 551}, {-1, 0}};
    for (POINT off : offPoints) {
        EXPECT_EQ(Copy(button, {{0, 0, 200, 50}, {0, 0, 200, 50}}, {{0, 0}, off}), D3DERR_INVALIDCALL)
            << off.x << ", " << off.y;
        EXPECT_EQ(Pixel(0, 0), 0xFF000000u);
    }
    IDirect3DSurface8* withAlpha = Image(m_device, 200, 50, D3DFMT_A8R8G8B8);
    EXPECT_EQ(Copy(withAlpha, {{0, 0, 200, 50}}, {{0, 0}}), D3DERR_INVALIDCALL);   // the back buffer is X8R8G8B8
    withAlpha->Release();
    button->Release();
}

// A surface of another device is refused: its GL objects live in that
// device's context.
TEST_F(BackBufferCopies, RefuseASurfaceOfAnotherDevice)
{
    SDL_Window* window = SDL_CreateWindow("other", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    HWND__                other  = {window, nullptr, true, 0, 0, 0};
    D3DPRESENT_PARAMETERS params = WindowedParams();
    IDirect3DDevice8*     device = nullptr;
    ASSERT_EQ(m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &other, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                  &params, &device),
              D3D_OK);
    IDirect3DSurface8* foreign = Image(device, 16, 16);
    Fill(foreign, 0xFF400000);
    EXPECT_EQ(Copy(foreign, {{0, 0, 16, 16}}, {{0, 0}}), D3DERR_INVALIDCALL);
    EXPECT_EQ(Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(foreign->Release(), 0u);
    EXPECT_EQ(device->Release(), 0u);
    SDL_DestroyWindow(window);
}
