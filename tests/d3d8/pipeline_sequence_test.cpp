// Draws one after another on one device: the pipeline keeps what it set in
// GL and sets only what changed, so each look must come out the same
// whatever was drawn before it.
#include "named_case.h"
#include "pipeline_fixture.h"

#include <string.h>

#include <iterator>
#include <string>

namespace {

// Red 0x40, green 0x80 and blue 0xC0 all differ, so a blend that swaps channels or a draw that
// leaves no pixel shows in the result.
constexpr D3DCOLOR k_background = 0xFF4080C0;

enum class Shape { ScreenQuad, LitPatch };

// A look: a state block over every state any look sets, and a draw.
struct Look : NamedCase {
    // Decides two things: whether Record turns lighting on, and which geometry Draw sends.
    Shape       shape;
    D3DCOLOR    vertexColor;   // of the screen quad
    bool        blend;         // SRCALPHA, INVSRCALPHA
    bool        alphaTest;     // passes alpha above 0x80
    D3DCOLOR    textureFactor;
    int         texture;       // index into the fixture's textures, -1 for none
    DWORD       colorArg;      // stage 0 selects it
    float       diffuse;       // the material's grey
    float       worldX;        // the world moves the patch this far right
    D3DCOLOR    expected;      // at the centre, over k_background
};

void PrintTo(const Look& look, std::ostream* out)
{
    *out << look.name;
}

// Several neighbours differ in one input only: the two factors, the two textures, and LitWhite
// against LitGrey (material) or LitMovedAway (world), so a state wrongly taken as unchanged shows
// the other look's colour. Blended has alpha 0x80, about 0.502: red 255 x 0.502 + 64 x 0.498 = 160
// (0xA0), green 128 x 0.498 = 64 (0x40), blue 192 x 0.498 = 96 (0x60). Opaque uses the same vertex
// colour unblended and stays pure red.
const Look k_looks[] = {
    {"Opaque", Shape::ScreenQuad, 0x80FF0000, false, false, 0, -1, D3DTA_DIFFUSE, 1, 0, 0xFFFF0000},
    {"Blended", Shape::ScreenQuad, 0x80FF0000, true, false, 0, -1, D3DTA_DIFFUSE, 1, 0, 0xFFA04060},
    {"AlphaTested", Shape::ScreenQuad, 0x40FF0000, false, true, 0, -1, D3DTA_DIFFUSE, 1, 0, k_background},
    {"FactorGreen", Shape::ScreenQuad, 0xFFFFFFFF, false, false, 0xFF00FF00, -1, D3DTA_TFACTOR, 1, 0, 0xFF00FF00},
    {"FactorBlue", Shape::ScreenQuad, 0xFFFFFFFF, false, false, 0xFF0000FF, -1, D3DTA_TFACTOR, 1, 0, 0xFF0000FF},
    {"TextureCyan", Shape::ScreenQuad, 0xFFFFFFFF, false, false, 0, 0, D3DTA_TEXTURE, 1, 0, 0xFF00FFFF},
    {"TextureYellow", Shape::ScreenQuad, 0xFFFFFFFF, false, false, 0, 1, D3DTA_TEXTURE, 1, 0, 0xFFFFFF00},
    {"LitWhite", Shape::LitPatch, 0, false, false, 0, -1, D3DTA_DIFFUSE, 1, 0, 0xFFFFFFFF},
    {"LitGrey", Shape::LitPatch, 0, false, false, 0, -1, D3DTA_DIFFUSE, 0.5f, 0, 0xFF808080},
    {"LitMovedAway", Shape::LitPatch, 0, false, false, 0, -1, D3DTA_DIFFUSE, 1, 0.5f, k_background},
};

// Prepares one state block per look. SetUp makes the textures, then records the blocks; Draw
// applies a block and draws. The light and the cull mode are the same for all looks, so they are
// set once and stay out of the blocks.
class LookTest : public PipelineTest {
protected:
    void SetUp() override
    {
        PipelineTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // test the lines below would run on a device that may not exist.
        if (HasFatalFailure()) return;
        // All four texels are equal, so neither filtering nor the coordinates can affect the
        // colour read.
        m_textures[0] = MakeTexture(2, 2, {0xFF00FFFF, 0xFF00FFFF, 0xFF00FFFF, 0xFF00FFFF});
        m_textures[1] = MakeTexture(2, 2, {0xFFFFFF00, 0xFFFFFF00, 0xFFFFFF00, 0xFFFFFF00});
        D3DLIGHT8 light = {};
        light.Type      = D3DLIGHT_DIRECTIONAL;
        light.Diffuse   = {1, 1, 1, 1};
        light.Direction = {0, 0, 1};
        ASSERT_EQ(m_device->SetLight(0, &light), D3D_OK);
        ASSERT_EQ(m_device->LightEnable(0, TRUE), D3D_OK);
        ASSERT_EQ(m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
        // Blocks are appended in table order, so m_blocks[i] belongs to k_looks[i]. The textures
        // must already exist, because Record binds them.
        for (const Look& look : k_looks) m_blocks.push_back(Record(look));
    }

    void TearDown() override
    {
        // An entry is still null if SetUp stopped before making it.
        for (IDirect3DTexture8*& texture : m_textures)
            if (texture) texture->Release();
        PipelineTest::TearDown();
    }

    // Between BeginStateBlock and EndStateBlock the Set calls go into the block, not the device.
    // The same states are recorded for all looks, even those a look has no use for, so applying
    // one block overwrites whatever another left. A state recorded for some looks only would leak
    // into the others.
    DWORD Record(const Look& look)
    {
        EXPECT_EQ(m_device->BeginStateBlock(), D3D_OK);
        m_device->SetRenderState(D3DRS_LIGHTING, look.shape == Shape::LitPatch);
        m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, look.blend);
        m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        m_device->SetRenderState(D3DRS_ALPHATESTENABLE, look.alphaTest);
        // The test is strictly greater: AlphaTested draws with alpha 0x40, fails it and leaves the
        // background.
        m_device->SetRenderState(D3DRS_ALPHAREF, 0x80);
        m_device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
        m_device->SetRenderState(D3DRS_TEXTUREFACTOR, look.textureFactor);
        // A null texture is recorded as well, which unbinds the one an earlier look left on the
        // stage.
        m_device->SetTexture(0, look.texture < 0 ? nullptr : m_textures[look.texture]);
        m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        m_device->SetTextureStageState(0, D3DTSS_COLORARG1, look.colorArg);
        m_device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        // Alpha is taken from the diffuse colour whatever colorArg selects, so the vertex colour's
        // alpha drives both blending and the alpha test.
        m_device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        D3DMATERIAL8 material = {};
        material.Diffuse      = {look.diffuse, look.diffuse, look.diffuse, 1};
        m_device->SetMaterial(&material);
        D3DMATRIX world = {};
        world._11 = world._22 = world._33 = world._44 = 1;
        // Vectors are rows, so the translation sits in the fourth row.
        world._41 = look.worldX;
        m_device->SetTransform(D3DTS_WORLD, &world);
        // Stays 0 if recording fails; 0 is no valid handle, so the failure shows again when Draw
        // applies it.
        DWORD block = 0;
        EXPECT_EQ(m_device->EndStateBlock(&block), D3D_OK);
        return block;
    }

    // Draws look over the background; the pixel at the centre.
    D3DCOLOR Draw(size_t look)
    {
        // Without the clear, a look that should draw nothing at the centre would show the previous
        // look's pixel.
        ClearTo(k_background);
        EXPECT_EQ(m_device->ApplyStateBlock(m_blocks[look]), D3D_OK);
        // The quad spans 390 to 410 by 290 to 310, around the pixel read below. Its colour goes in
        // with the vertices and is not part of the block.
        if (k_looks[look].shape == Shape::LitPatch)
            DrawLitPatch(0, 0, -1);
        else
            DrawScreenQuad(390, 290, 410, 310, k_looks[look].vertexColor);
        return Pixel(400, 300);
    }

    static size_t LookNamed(const std::string& name)
    {
        // Finds the index shared by k_looks and m_blocks. An unknown name gives 0, the same as
        // Opaque.
        for (size_t i = 0; i < std::size(k_looks); ++i)
            if (name == k_looks[i].name) return i;
        return 0;
    }

    IDirect3DTexture8* m_textures[2] = {};
    std::vector<DWORD> m_blocks;
};

class SequenceTest : public LookTest, public ::testing::WithParamInterface<Look> {};

// With ten looks as the parameter and ten as other, all 100 ordered pairs are drawn, a look after
// itself included. Each pass draws first, other, first: the last draw shows whether other left
// anything behind, the middle one whether first did.
TEST_P(SequenceTest, LookStaysTheSameWhateverCameBefore)
{
    size_t first = LookNamed(GetParam().name);
    for (size_t other = 0; other < std::size(k_looks); ++other) {
        SCOPED_TRACE(std::string("after ") + k_looks[other].name);
        EXPECT_TRUE(NearColor(Draw(first), k_looks[first].expected));
        EXPECT_TRUE(NearColor(Draw(other), k_looks[other].expected)) << k_looks[other].name;
        EXPECT_TRUE(NearColor(Draw(first), k_looks[first].expected));
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, SequenceTest, ::testing::ValuesIn(k_looks),
                         CaseName());

// A texture drawn once, then locked and changed: the next draw shows the new
// texels, though nothing else changed.
TEST_F(LookTest, ATextureChangedBetweenDrawsShowsItsNewTexels)
{
    size_t cyan = LookNamed("TextureCyan");
    // This draw makes the pipeline take in the old texels; without it the later draw would be the
    // first use of the texture and prove nothing.
    EXPECT_TRUE(NearColor(Draw(cyan), 0xFF00FFFF));
    D3DLOCKED_RECT locked;
    ASSERT_EQ(m_textures[0]->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // Pitch counts bytes, so the row is found through a BYTE pointer before the cast to texels.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) ((D3DCOLOR*)((BYTE*)locked.pBits + y * locked.Pitch))[x] = 0xFFFF00FF;
    ASSERT_EQ(m_textures[0]->UnlockRect(0), D3D_OK);
    // Draw applies the same block and binds the same texture again, so the lock is the only sign
    // that the texels are new.
    EXPECT_TRUE(NearColor(Draw(cyan), 0xFFFF00FF));
}

// The draw's bounds check reads the indices once per range until the buffer
// is locked again: an index written later is checked before it is drawn.
TEST_F(PipelineTest, IndicesChangedBetweenDrawsAreCheckedAgain)
{
    const ScreenVertex corners[] = {{390, 290, 0, 1, 0xFFFF0000, 0, 0},
                                    {410, 290, 0, 1, 0xFFFF0000, 0, 0},
                                    {390, 310, 0, 1, 0xFFFF0000, 0, 0}};
    IDirect3DVertexBuffer8* vertices = nullptr;
    IDirect3DIndexBuffer8*  indices  = nullptr;
    ASSERT_EQ(m_device->CreateVertexBuffer(sizeof(corners), 0, k_screenFvf, D3DPOOL_MANAGED, &vertices), D3D_OK);
    // Six bytes hold three 16-bit indices.
    ASSERT_EQ(m_device->CreateIndexBuffer(6, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices), D3D_OK);
    BYTE* data = nullptr;
    ASSERT_EQ(vertices->Lock(0, 0, &data, 0), D3D_OK);
    memcpy(data, corners, sizeof(corners));
    ASSERT_EQ(vertices->Unlock(), D3D_OK);
    // Size 0 locks the whole buffer. The assertions inside return from the lambda only, not from
    // the test.
    auto writeIndices = [&](uint16_t third) {
        const uint16_t values[] = {0, 1, third};
        ASSERT_EQ(indices->Lock(0, 0, &data, 0), D3D_OK);
        memcpy(data, values, sizeof(values));
        ASSERT_EQ(indices->Unlock(), D3D_OK);
    };
    ASSERT_EQ(m_device->SetStreamSource(0, vertices, sizeof(ScreenVertex)), D3D_OK);
    ASSERT_EQ(m_device->SetIndices(indices, 0), D3D_OK);
    ASSERT_EQ(m_device->SetVertexShader(k_screenFvf), D3D_OK);
    ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    writeIndices(2);
    // The three draws pass identical arguments, so a check remembered by range alone would wrongly
    // accept the second one.
    EXPECT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1), D3D_OK);
    writeIndices(7);   // past the three vertices
    EXPECT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1), D3DERR_INVALIDCALL);
    writeIndices(2);
    // A refused draw must not stick: once the index is valid again, the same range is accepted.
    EXPECT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1), D3D_OK);
    ASSERT_EQ(m_device->EndScene(), D3D_OK);
    // The triangle's legs are 20 pixels long from (390, 290); this point is 5 + 5 in from the
    // corner, well inside the slanted edge.
    EXPECT_TRUE(NearColor(Pixel(395, 295), 0xFFFF0000));
    // The device holds references to bound buffers, so they are unbound before the test gives up
    // its own.
    ASSERT_EQ(m_device->SetStreamSource(0, nullptr, 0), D3D_OK);
    ASSERT_EQ(m_device->SetIndices(nullptr, 0), D3D_OK);
    vertices->Release();
    indices->Release();
}

} // namespace
