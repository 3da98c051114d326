// Interface images drawn into the 800 x 600 back buffer: placed by their
// centre in fractions of the screen at the texture's pixel size, scaled about
// the centre, faded with alpha, showing their frame's texture rectangle; and
// the pool's limits and refusals.
#include "effects_fixture.h"

#include "rndr_ui.h"

namespace {

const DWORD k_blue = 0xFF0000C8;   // the clear colour: 0, 0, 200

class UIImageTest : public EffectsTest {
protected:
    void SetUp() override
    {
        EffectsTest::SetUp();
        m_ui = std::make_unique<cUIManager>();
        ASSERT_TRUE(m_ui->InitSystem());
        // Left half red, right half green, opaque.
        WriteTga("halves.tga", 256, 128, [](int x, int) { return x < 128 ? 0xFFFF0000u : 0xFF00FF00u; });
        m_texture = m_textures->LoadTexture("halves.tga", 1);
        ASSERT_NE(m_texture, 0) << Log();
        ClearLog();
    }
    void TearDown() override
    {
        if (m_ui) m_ui->Shutdown();
        m_ui.reset();
        EffectsTest::TearDown();
    }

    // The image drawn alone, the states of a caller that blends images.
    EffectFrame DrawImage(cDXUIImage* image)
    {
        return Draw(k_blue, [&] {
            Device()->SetRenderState(D3DRS_ZENABLE, FALSE);
            Device()->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
            Device()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            Device()->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
            Device()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
            EXPECT_TRUE(image->Render(m_renderer.get()));
        });
    }

    std::unique_ptr<cUIManager> m_ui;
    int                         m_texture = 0;
};

} // namespace

TEST_F(UIImageTest, AnImageCoversItsTexturesPixelsAboutItsCentre)
{
    int id = m_ui->AddUIImage(m_texture, 0.5f, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f, 1);
    ASSERT_EQ(id, 1) << Log();
    cDXUIImage* image = m_ui->GetUIImage(id);
    EffectFrame frame = DrawImage(image);
    EXPECT_EQ(frame.covered, 256 * 128);
    EXPECT_EQ(frame.left, 272);
    EXPECT_EQ(frame.right, 528);
    EXPECT_EQ(frame.top, 236);
    EXPECT_EQ(frame.bottom, 364);
    EXPECT_EQ(frame.At(300, 300), 0xFFFF0000u);
    EXPECT_EQ(frame.At(500, 300), 0xFF00FF00u);

    // Twice the size about the same centre; the rectangle asked for stays
    // the unscaled one.
    image->SetScale(2.0f, 2.0f);
    frame = DrawImage(image);
    EXPECT_EQ(frame.covered, 512 * 256);
    EXPECT_EQ(frame.left, 144);
    EXPECT_EQ(frame.right, 656);
    EXPECT_EQ(frame.top, 172);
    EXPECT_EQ(frame.bottom, 428);
    float left, right, top, bottom;
    image->GetRect(left, right, top, bottom);
    EXPECT_FLOAT_EQ(left * 800, 272);
    EXPECT_FLOAT_EQ(right * 800, 528);
    EXPECT_FLOAT_EQ(top * 600, 236);
    EXPECT_FLOAT_EQ(bottom * 600, 364);

    // Moved to the top-left quarter.
    image->SetScale(1.0f, 1.0f);
    image->SetPos(0.25f, 0.25f);
    frame = DrawImage(image);
    EXPECT_EQ(frame.left, 72);
    EXPECT_EQ(frame.top, 86);
    EXPECT_EQ(Log(), "");
}

TEST_F(UIImageTest, HalfAlphaFadesAndDarkensOverWhatIsBehind)
{
    cDXUIImage* image = m_ui->GetUIImage(m_ui->AddUIImage(m_texture, 0.5f, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f, 1));
    ASSERT_TRUE(image) << Log();
    image->SetAlpha(0.5f);
    EffectFrame frame = DrawImage(image);
    // Vertex colour 127 in all four bytes: the texel times 127/255, blended
    // by 127/255 over the blue behind it.
    const double a = 127.0 / 255.0;
    DWORD red = frame.At(300, 300), green = frame.At(500, 300);
    EXPECT_NEAR(Channel(red, 16), 255 * a * a, 2.0);
    EXPECT_NEAR(Channel(red, 8), 0, 1.0);
    EXPECT_NEAR(Channel(red, 0), 200 * (1 - a), 2.0);
    EXPECT_NEAR(Channel(green, 8), 255 * a * a, 2.0);
    EXPECT_NEAR(Channel(green, 0), 200 * (1 - a), 2.0);
    EXPECT_EQ(frame.left, 272);
    EXPECT_EQ(frame.right, 528);
}

TEST_F(UIImageTest, AFrameShowsItsTextureRectangleAndOnlyExistingFramesChange)
{
    // Two frames, both the left half.
    cDXUIImage* image = m_ui->GetUIImage(m_ui->AddUIImage(m_texture, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 1.0f, 2));
    ASSERT_TRUE(image) << Log();
    image->SetFrameUV(0.5f, 0.0f, 1.0f, 1.0f, 0);
    image->SetFrameUV(0.5f, 0.0f, 1.0f, 1.0f, 3);
    EffectFrame frame = DrawImage(image);
    EXPECT_EQ(frame.At(300, 300), 0xFFFF0000u);
    EXPECT_EQ(frame.At(500, 300), 0xFFFF0000u);
    image->SetFrameUV(0.5f, 0.0f, 1.0f, 1.0f, 1);
    frame = DrawImage(image);
    EXPECT_EQ(frame.At(300, 300), 0xFF00FF00u);
    EXPECT_EQ(frame.At(500, 300), 0xFF00FF00u);
}

TEST_F(UIImageTest, TheNinetySeventhImageFindsTheBufferFull)
{
    for (int i = 1; i <= UI_IMAGE_POOL_SIZE; ++i) ASSERT_EQ(m_ui->AddUIImage(m_texture, 0.5f, 0.5f, 0, 0, 1, 1, 1), i);
    EXPECT_EQ(m_ui->AddUIImage(m_texture, 0.5f, 0.5f, 0, 0, 1, 1, 1), 0);
    EXPECT_EQ(Log(), "\n<< Unable to create UI Image, Buffer full! >>\n");

    ClearLog();
    m_ui->ReleaseUIImage(40);
    EXPECT_EQ(m_ui->CreateUIImage("dial"), 1);
    EXPECT_EQ(m_ui->AddUIImage(m_texture, 0.5f, 0.5f, 0, 0, 1, 1, 1), 40);
    EXPECT_EQ(m_ui->CreateUIImage("dial"), 0);
    EXPECT_EQ(Log(), "\n<< cUIManager::CreateUIImage() - No more available ui. [dial] >>\n");
}

TEST_F(UIImageTest, AnImageWithoutATextureOrMaterialIsNotAddedAndItsSlotStaysFree)
{
    EXPECT_EQ(m_ui->AddUIImage(0, 0.5f, 0.5f, 0, 0, 1, 1, 1), 0);
    EXPECT_NE(Log().find("No texture"), std::string::npos) << Log();
    EXPECT_EQ(m_ui->AddUIImage(77, 0.5f, 0.5f, 0, 0, 1, 1, 1), 0);   // a free texture slot
    cDXUIImage* failed = m_ui->GetUIImage(1);
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->IsActive());
    EXPECT_FALSE(failed->Render(m_renderer.get()));

    // Every material taken: the image cannot have its own.
    while (m_materials->CreateMaterial()) {}
    ClearLog();
    EXPECT_EQ(m_ui->AddUIImage(m_texture, 0.5f, 0.5f, 0, 0, 1, 1, 1), 0);
    EXPECT_NE(Log().find("No material"), std::string::npos) << Log();
    EXPECT_FALSE(m_ui->GetUIImage(1)->IsActive());
    m_materials->ReleaseMaterial(128);
    EXPECT_EQ(m_ui->AddUIImage(m_texture, 0.5f, 0.5f, 0, 0, 1, 1, 1), 1);
}

TEST_F(UIImageTest, LookupsAndAnUninitialisedManagerAnswerNothingWithTheirLines)
{
    EXPECT_EQ(m_ui->GetUIImage(0), nullptr);
    EXPECT_EQ(m_ui->GetUIImage(97), nullptr);
    EXPECT_EQ(m_ui->GetUIImageId("dial"), 0);
    EXPECT_EQ(Log(), "\n<< cUIManager::GetUIImage() - uiId not valid. >>\n"
                     "\n<< cUIManager::GetUIImage() - uiId not valid. >>\n"
                     "\n<< cUIManager::GetUIImageId() - Couldn't Find <dial> >>\n");
    // Only a name given through Activate is found.
    m_ui->GetUIImage(5)->Activate("dial");
    EXPECT_EQ(m_ui->GetUIImageId("dial"), 5);
    m_ui->ReleaseUIImage("dial");
    EXPECT_FALSE(m_ui->GetUIImage(5)->IsActive());

    m_ui->Shutdown();
    ClearLog();
    EXPECT_EQ(m_ui->AddUIImage(m_texture, 0.5f, 0.5f, 0, 0, 1, 1, 1), 0);
    EXPECT_EQ(m_ui->GetUIImage(1), nullptr);
    EXPECT_EQ(Log(), "\n<< Unable to create UI Image, system not initialized! >>\n");
}
