// Full-screen surfaces copied onto the 800 x 600 back buffer: placed by their
// centre, cut at the screen's edges, the slots handed out in order with
// failed loads leaving theirs to the next, reloads, and screen captures.
#include "widget_fixture.h"

#include "named_case.h"

namespace {

// Every pixel tells where in its picture it lies.
DWORD Numbered(int x, int y)
{
    return (DWORD)(x & 0xFF) << 16 | (DWORD)(y & 0xFF) << 8 | 0x55;
}

class SurfaceCopyTest : public SurfaceTest {
protected:
    void SetUp() override
    {
        SurfaceTest::SetUp();
        WriteBmp("numbered.bmp", 200, 100, Numbered);
        ClearLog();
    }

    // Whether the frame shows the numbered picture's pixels from (sx, sy) on
    // in the screen rectangle (left, top) to (right, bottom), and the clear
    // colour everywhere else.
    void ExpectPicture(const EffectFrame& frame, int left, int top, int right, int bottom, int sx, int sy)
    {
        EXPECT_EQ(frame.covered, (right - left) * (bottom - top));
        EXPECT_EQ(frame.left, left);
        EXPECT_EQ(frame.top, top);
        EXPECT_EQ(frame.right, right);
        EXPECT_EQ(frame.bottom, bottom);
        int wrong = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                wrong += frame.At(x, y) != (0xFF000000 | Numbered(sx + x - left, sy + y - top));
        EXPECT_EQ(wrong, 0);
    }
};

} // namespace

TEST_F(SurfaceCopyTest, APictureIsCopiedCentredOnItsPosition)
{
    int slot = g_surfaceManager.LoadSurface("numbered.bmp", 0.5f, 0.5f);
    ASSERT_EQ(slot, 0) << Log();
    ExpectPicture(DrawSlots({slot}), 300, 250, 500, 350, 0, 0);
    float left, right, top, bottom;
    ASSERT_TRUE(g_surfaceManager.GetRect(slot, left, right, top, bottom));
    EXPECT_FLOAT_EQ(left, 0.375f);
    EXPECT_FLOAT_EQ(right, 0.625f);
    EXPECT_FLOAT_EQ(top, 0.4166667f);
    EXPECT_FLOAT_EQ(bottom, 0.5833333f);
    EXPECT_EQ(Log(), "");
}

TEST_F(SurfaceCopyTest, AFractionStoredJustBelowItsDecimalLandsOnTheDecimalsPixel)
{
    // 0.41 x 800 = 328 and 0.41 x 600 = 246, though the floats are a little less.
    int slot = g_surfaceManager.LoadSurface("numbered.bmp", 0.41f, 0.41f);
    ExpectPicture(DrawSlots({slot}), 328 - 100, 246 - 50, 328 + 100, 246 + 50, 0, 0);
}

struct EdgeCase : NamedCase {
    float       x, y;
    int         left, top, right, bottom;   // on the screen
    int         sx, sy;                     // the picture's first pixel shown
};

class SurfaceEdgeTest : public SurfaceCopyTest, public ::testing::WithParamInterface<EdgeCase> {};

// What would fall off the screen is cut; what is on it is drawn.
TEST_P(SurfaceEdgeTest, APicturePartlyOffTheScreenDrawsWhatIsOnIt)
{
    const EdgeCase& c = GetParam();
    int slot = g_surfaceManager.LoadSurface("numbered.bmp", c.x, c.y);
    ASSERT_EQ(slot, 0) << Log();
    EffectFrame frame = DrawSlots({slot});
    if (c.right == 0) EXPECT_EQ(frame.covered, 0);
    else ExpectPicture(frame, c.left, c.top, c.right, c.bottom, c.sx, c.sy);
    EXPECT_EQ(Log(), "");
}

INSTANTIATE_TEST_SUITE_P(Edges, SurfaceEdgeTest, ::testing::Values(
    EdgeCase{{"TopLeftCorner"}, 0.0f, 0.0f, 0, 0, 100, 50, 100, 50},
    EdgeCase{{"BottomRightCorner"}, 1.0f, 1.0f, 700, 550, 800, 600, 0, 0},
    EdgeCase{{"LeftEdge"}, 0.05f, 0.5f, 0, 250, 140, 350, 60, 0},
    EdgeCase{{"BottomEdge"}, 0.5f, 0.95f, 300, 520, 500, 600, 0, 0},
    EdgeCase{{"WhollyOff"}, 1.5f, 0.5f, 0, 0, 0, 0, 0, 0},
    EdgeCase{{"WhollyAbove"}, 0.5f, -0.5f, 0, 0, 0, 0, 0, 0}), CaseName());

TEST_F(SurfaceCopyTest, The129thLoadIsRefusedAndTouchesNoSlot)
{
    WriteBmp("dot.bmp", 2, 2, Numbered);
    for (int i = 0; i < SURFACE_MAX_SLOTS; ++i) ASSERT_EQ(g_surfaceManager.LoadSurface("dot.bmp", 0.5f, 0.5f), i);
    ClearLog();
    EXPECT_EQ(g_surfaceManager.LoadSurface("numbered.bmp", 0.25f, 0.25f), -1);
    EXPECT_EQ(Log(), "ERR: cSurfaceManager::LoadSurface() <numbered.bmp> TOO MANY SURFACES!\n");
    float x, y;
    ASSERT_TRUE(g_surfaceManager.GetPos(SURFACE_MAX_SLOTS - 1, x, y));
    EXPECT_EQ(x, 0.5f);
    EXPECT_FALSE(g_surfaceManager.GetPos(SURFACE_MAX_SLOTS, x, y));
    ExpectPicture(DrawSlots({SURFACE_MAX_SLOTS - 1}), 399, 299, 401, 301, 0, 0);
}

TEST_F(SurfaceCopyTest, AFailedLoadLeavesItsSlotToTheNextLoad)
{
    WriteFile("text.bmp", "not a bitmap at all");
    WriteBmp("dot.bmp", 2, 2, Numbered);
    EXPECT_EQ(g_surfaceManager.LoadSurface("dot.bmp", 0.5f, 0.5f), 0);
    for (const char* name : {"missing.bmp", "text.bmp"}) {
        ClearLog();
        EXPECT_EQ(g_surfaceManager.LoadSurface(name, 0.5f, 0.5f), -1);
        EXPECT_EQ(Log(), std::string("ERR: cSurfaceManager::LoadSurface() <") + name + ">\n");
    }
    EXPECT_EQ(g_surfaceManager.LoadSurface("numbered.bmp", 0.5f, 0.5f), 1);
}

// A caller keeps the -1 of a failed load and passes it on; nothing happens.
TEST_F(SurfaceCopyTest, ASlotNotHandedOutIsIgnored)
{
    int loaded = g_surfaceManager.LoadSurface("numbered.bmp", 0.5f, 0.5f);
    for (int slot : {-1, 1, SURFACE_MAX_SLOTS, -1000}) {
        SCOPED_TRACE(slot);
        float l = 1, r = 1, t = 1, b = 1, x = 1, y = 1;
        EXPECT_FALSE(g_surfaceManager.GetRect(slot, l, r, t, b));
        EXPECT_EQ(l + r + t + b, 0.0f);
        EXPECT_FALSE(g_surfaceManager.GetPos(slot, x, y));
        EXPECT_EQ(x + y, 0.0f);
        EXPECT_EQ(g_surfaceManager.SetPos(slot, 0.1f, 0.1f), -1);
        EXPECT_EQ(DrawSlots({slot}).covered, 0);
        g_surfaceManager.CaptureScreen(slot, m_renderer.get());
        ClearLog();
        EXPECT_EQ(g_surfaceManager.ReLoadSurface(slot, "numbered.bmp", 0.5f, 0.5f), -1);
        EXPECT_EQ(Log(), "ERR: cSurfaceManager::ReLoadSurface() <numbered.bmp>\n");
    }
    ExpectPicture(DrawSlots({loaded}), 300, 250, 500, 350, 0, 0);
}

TEST_F(SurfaceCopyTest, AReloadReplacesThePictureAndPosition)
{
    WriteBmp("small.bmp", 40, 20, [](int x, int y) { return Numbered(x + 3, y + 7); });
    int slot = g_surfaceManager.LoadSurface("small.bmp", 0.5f, 0.5f);
    ASSERT_EQ(g_surfaceManager.ReLoadSurface(slot, "numbered.bmp", 0.25f, 0.75f), slot);
    ExpectPicture(DrawSlots({slot}), 100, 400, 300, 500, 0, 0);

    ClearLog();
    EXPECT_EQ(g_surfaceManager.ReLoadSurface(slot, "missing.bmp", 0.5f, 0.5f), -1);
    EXPECT_EQ(Log(), "ERR: cSurfaceManager::ReLoadSurface() <missing.bmp>\n");
    EXPECT_EQ(DrawSlots({slot}).covered, 0);
    // The empty slot keeps the size and position it had.
    float left, right, top, bottom;
    ASSERT_TRUE(g_surfaceManager.GetRect(slot, left, right, top, bottom));
    EXPECT_FLOAT_EQ(left, 0.125f);
    EXPECT_FLOAT_EQ(bottom, 0.75f + 50.0f / 600.0f);
    EXPECT_EQ(g_surfaceManager.ReLoadSurface(slot, "small.bmp", 0.5f, 0.5f), slot);
    ExpectPicture(DrawSlots({slot}), 380, 290, 420, 310, 3, 7);
}

// The capture takes the screen from its top-left corner: the whole picture
// when the slot is smaller, the whole screen into the top-left of a larger one.
TEST_F(SurfaceCopyTest, ACaptureCopiesTheOverlapOfScreenAndSlot)
{
    WriteBmp("black.bmp", 50, 30, [](int, int) { return 0u; });
    WriteBmp("large.bmp", 900, 700, [](int, int) { return 0xFF00FFu; });
    int picture = g_surfaceManager.LoadSurface("numbered.bmp", 100.0f / 800.0f, 50.0f / 600.0f);   // at (0, 0)
    int small   = g_surfaceManager.LoadSurface("black.bmp", 0.5f, 0.5f);
    int large   = g_surfaceManager.LoadSurface("large.bmp", 450.0f / 800.0f, 350.0f / 600.0f);    // at (0, 0)
    ASSERT_EQ(large, 2) << Log();
    ExpectPicture(DrawSlots({picture}), 0, 0, 200, 100, 0, 0);
    g_surfaceManager.CaptureScreen(small, m_renderer.get());
    g_surfaceManager.CaptureScreen(large, m_renderer.get());

    ExpectPicture(DrawSlots({small}), 375, 285, 425, 315, 0, 0);
    ExpectPicture(DrawSlots({large}), 0, 0, 200, 100, 0, 0);
    EXPECT_EQ(Log(), "");
}
