// Recording shaders into state blocks on the real device: every keyword and
// value word, materials and textures inside the block, recording that does
// not apply, and the failure paths.
#include "render_fixture.h"

#include <deque>
#include <string>
#include <vector>

namespace {

// Turns shader text into Direct3D state blocks and checks them by applying them and reading the
// device. Load() writes and loads the file, the first GetShaderDesc() for a name records the block
// and puts its handle in the description, and a cShader made from that description applies it. The
// tests change device state by hand before applying, which tells a state the block sets from one
// that merely had the right value already. Log text shows whether a word was recognised, because
// an unknown one doesn't make recording fail.
const char k_filePath[] = "resource/data/shader.dat";

// One row pairs a keyword and word from the file with the device value they must produce. The
// state is a plain DWORD because render states and stage states are different enums; the table
// that holds the row decides which cast applies.
struct StateCase {
    const char* keyword;
    const char* strvalue;   // "" for keywords that take "value"
    int         value;
    DWORD       state;      // render state, or texture-stage state on stage 1
    DWORD       expected;
};

// Rows with a word carry the number 0 but expect something else, so they pass only if the word is
// what counts. SRCBLEND with SRCALPHA, for example, must give 5.
const StateCase k_renderCases[] = {
    {"LIGHTING", "", 0, D3DRS_LIGHTING, 0},
    {"ZENABLE", "", 0, D3DRS_ZENABLE, 0},
    {"ZWRITEENABLE", "", 0, D3DRS_ZWRITEENABLE, 0},
    {"ALPHABLENDENABLE", "", 1, D3DRS_ALPHABLENDENABLE, 1},
    {"ALPHATESTENABLE", "", 1, D3DRS_ALPHATESTENABLE, 1},
    {"DITHERENABLE", "", 1, D3DRS_DITHERENABLE, 1},
    {"SPECULARENABLE", "", 1, D3DRS_SPECULARENABLE, 1},
    {"SHADEMODE", "FLAT", 0, D3DRS_SHADEMODE, 1},
    {"SHADEMODE", "GOURAUD", 0, D3DRS_SHADEMODE, 2},
    {"SHADEMODE", "PHONG", 0, D3DRS_SHADEMODE, 3},
    {"CULLMODE", "NONE", 0, D3DRS_CULLMODE, 1},
    {"CULLMODE", "CW", 0, D3DRS_CULLMODE, 2},
    {"CULLMODE", "CCW", 0, D3DRS_CULLMODE, 3},
    {"SRCBLEND", "ONE", 0, D3DRS_SRCBLEND, 2},
    {"SRCBLEND", "SRCALPHA", 0, D3DRS_SRCBLEND, 5},
    {"DESTBLEND", "ONE", 0, D3DRS_DESTBLEND, 2},
    {"DESTBLEND", "INVSRCALPHA", 0, D3DRS_DESTBLEND, 6},
};

// TEXTUREADDRESS is one keyword for two device states, so its rows look at U, at V, or, for CLAMP,
// at both.
const StateCase k_stageCases[] = {
    {"MINFILTER", "POINT", 0, D3DTSS_MINFILTER, 1},    {"MINFILTER", "LINEAR", 0, D3DTSS_MINFILTER, 2},
    {"MAGFILTER", "POINT", 0, D3DTSS_MAGFILTER, 1},    {"MAGFILTER", "LINEAR", 0, D3DTSS_MAGFILTER, 2},
    {"MIPFILTER", "POINT", 0, D3DTSS_MIPFILTER, 1},    {"MIPFILTER", "LINEAR", 0, D3DTSS_MIPFILTER, 2},
    {"TEXTUREADDRESS", "WRAP", 0, D3DTSS_ADDRESSU, 1}, {"TEXTUREADDRESS", "MIRROR", 0, D3DTSS_ADDRESSV, 2},
    {"TEXTUREADDRESS", "CLAMP", 0, D3DTSS_ADDRESSU, 3}, {"TEXTUREADDRESS", "CLAMP", 0, D3DTSS_ADDRESSV, 3},
    {"COLORARG1", "CURRENT", 0, D3DTSS_COLORARG1, 1},  {"COLORARG1", "TEXTURE", 0, D3DTSS_COLORARG1, 2},
    {"COLORARG1", "TFACTOR", 0, D3DTSS_COLORARG1, 3},  {"COLORARG2", "TFACTOR", 0, D3DTSS_COLORARG2, 3},
    {"COLOROP", "DISABLE", 0, D3DTSS_COLOROP, 1},      {"COLOROP", "SELECTARG1", 0, D3DTSS_COLOROP, 2},
    {"COLOROP", "MODULATE", 0, D3DTSS_COLOROP, 4},     {"COLOROP", "MODULATE2X", 0, D3DTSS_COLOROP, 5},
    {"COLOROP", "MODULATE4X", 0, D3DTSS_COLOROP, 6},   {"COLOROP", "ADD", 0, D3DTSS_COLOROP, 7},
    {"COLOROP", "ADDSIGNED", 0, D3DTSS_COLOROP, 8},    {"COLOROP", "SUBTRACT", 0, D3DTSS_COLOROP, 10},
    {"COLOROP", "DOTPRODUCT3", 0, D3DTSS_COLOROP, 24}, {"ALPHAOP", "SELECTARG1", 0, D3DTSS_ALPHAOP, 2},
    {"ALPHAOP", "MODULATE", 0, D3DTSS_ALPHAOP, 4},     {"ALPHAOP", "SUBTRACT", 0, D3DTSS_ALPHAOP, 10},
};

// A value no case expects, set before a block is applied.
const DWORD k_poison = 0x55;

// Writes both strvalue and value in each entry, leaving it to the keyword which of them is used.
// The first table row yields type LIGHTING with value 0.
std::string RenderStateShader(const std::string& name, const StateCase& c)
{
    return "struct shader = { string name = \"" + name + "\"; struct renderstate = { string type = \"" + c.keyword +
           "\"; string strvalue = \"" + c.strvalue + "\"; int value = " + std::to_string(c.value) + "; } }\n";
}

// The stage is fixed at 1, so that stage 0 can serve as the control that must not change.
std::string StageStateShader(const std::string& name, const StateCase& c)
{
    return "struct shader = { string name = \"" + name + "\"; struct texturestate = { int stage = 1; string type = \"" +
           c.keyword + "\"; string strvalue = \"" + c.strvalue + "\"; } }\n";
}

// Collects the load, apply and read-back steps. The two readers check the device call themselves,
// so a failed read is reported and not mistaken for a state of 0.
class ShaderRecordTest : public RendererTest {
protected:
    void Load(const std::string& text)
    {
        WriteFile(k_filePath, text);
        m_shaders->LoadShaders("data\\shader.dat");
        // Loading messages are dropped, so later log checks cover recording and applying only.
        ClearLog();
    }
    // The description's block applied through a shader made from it.
    bool Apply(const std::string& name)
    {
        cShader shader;
        // If this is the first lookup of the name, the block is recorded here, and its messages
        // land in the log now. An unknown name gives null, which makes Set() return false.
        shader.Create(m_shaders->GetShaderDesc(name));
        return shader.Set();
    }
    DWORD RenderState(D3DRENDERSTATETYPE state)
    {
        DWORD value = 0;
        EXPECT_EQ(Device()->GetRenderState(state, &value), D3D_OK);
        return value;
    }
    DWORD StageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type)
    {
        DWORD value = 0;
        EXPECT_EQ(Device()->GetTextureStageState(stage, type, &value), D3D_OK);
        return value;
    }
};

} // namespace

TEST_F(ShaderRecordTest, EveryKeywordAndWordRecordsItsState)
{
    std::string file;
    // Each row becomes a shader of its own, named by its table and index, so r3 belongs to row 3
    // of the render table and s3 to row 3 of the stage table.
    for (size_t i = 0; i < std::size(k_renderCases); ++i) file += RenderStateShader("r" + std::to_string(i), k_renderCases[i]);
    for (size_t i = 0; i < std::size(k_stageCases); ++i) file += StageStateShader("s" + std::to_string(i), k_stageCases[i]);
    Load(file);

    for (size_t i = 0; i < std::size(k_renderCases); ++i) {
        const StateCase& c = k_renderCases[i];
        // Adds the keyword and word to any failure message, which would otherwise show numbers
        // alone.
        SCOPED_TRACE(std::string(c.keyword) + " " + c.strvalue);
        // No expected value equals the poison, so a match after Apply() proves that the block
        // wrote the state.
        Device()->SetRenderState((D3DRENDERSTATETYPE)c.state, k_poison);
        ASSERT_TRUE(Apply("r" + std::to_string(i)));
        EXPECT_EQ(RenderState((D3DRENDERSTATETYPE)c.state), c.expected);
    }
    for (size_t i = 0; i < std::size(k_stageCases); ++i) {
        const StateCase& c = k_stageCases[i];
        SCOPED_TRACE(std::string(c.keyword) + " " + c.strvalue);
        // Both stages are poisoned: stage 1 must change and stage 0 must keep the poison, which
        // shows a block that ignores the entry's stage.
        Device()->SetTextureStageState(0, (D3DTEXTURESTAGESTATETYPE)c.state, k_poison);
        Device()->SetTextureStageState(1, (D3DTEXTURESTAGESTATETYPE)c.state, k_poison);
        ASSERT_TRUE(Apply("s" + std::to_string(i)));
        EXPECT_EQ(StageState(1, (D3DTEXTURESTAGESTATETYPE)c.state), c.expected);
        EXPECT_EQ(StageState(0, (D3DTEXTURESTAGESTATETYPE)c.state), k_poison);   // only the entry's stage
    }
    // An unrecognised keyword or word would have been logged, so silence means that the tables
    // knew them all.
    EXPECT_EQ(Log(), "");
}

// Recording leaves the device as it was; the block holds only what was set.
TEST_F(ShaderRecordTest, RecordingDoesNotApplyAndTheBlockHoldsOnlyWhatWasSet)
{
    Load("struct shader = { string name = \"cull\"; struct renderstate = { string type = \"CULLMODE\"; "
         "string strvalue = \"NONE\"; } }\n");
    cShaderDesc* desc = m_shaders->GetShaderDesc("cull");
    ASSERT_TRUE(desc);
    EXPECT_NE(desc->stateBlock, 0u);
    // Between the begin and end of a state block, calls are recorded and not carried out, so the
    // device still has its default culling after the lookup.
    EXPECT_EQ(RenderState(D3DRS_CULLMODE), (DWORD)D3DCULL_CCW);

    // Changed after the recording on purpose. A block that had captured the whole device state
    // would turn lighting on again when applied.
    Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
    ASSERT_TRUE(Apply("cull"));
    EXPECT_EQ(RenderState(D3DRS_CULLMODE), (DWORD)D3DCULL_NONE);
    EXPECT_EQ(RenderState(D3DRS_LIGHTING), (DWORD)FALSE);
}

TEST_F(ShaderRecordTest, UnknownKeywordsAndWordsSetNothing)
{
    // FLAT and DOTPRODUCT3 are known words, but for SHADEMODE and COLOROP, so a word counts only
    // with its own keyword. The lower-case \"lighting\" shows that case matters too.
    Load("struct shader = { string name = \"odd\";\n"
         " struct renderstate = { string type = \"CULLMODE\"; string strvalue = \"FLAT\"; }\n"
         " struct renderstate = { string type = \"FOGENABLE\"; int value = 1; }\n"
         " struct renderstate = { string type = \"lighting\"; int value = 0; }\n"
         " struct texturestate = { int stage = 0; string type = \"ALPHAOP\"; string strvalue = \"DOTPRODUCT3\"; }\n"
         "}\n");
    // Unknown entries are passed over one by one; the block is still created and can be applied.
    ASSERT_TRUE(Apply("odd"));
    EXPECT_EQ(RenderState(D3DRS_CULLMODE), (DWORD)D3DCULL_CCW);
    EXPECT_EQ(RenderState(D3DRS_FOGENABLE), (DWORD)FALSE);
    EXPECT_EQ(RenderState(D3DRS_LIGHTING), (DWORD)TRUE);
    // This is Direct3D's default alpha operation for stage 0, so it shows that the entry changed
    // nothing.
    EXPECT_EQ(StageState(0, D3DTSS_ALPHAOP), (DWORD)D3DTOP_SELECTARG1);
    std::string log = Log();
    EXPECT_NE(log.find("<FLAT>"), std::string::npos) << log;
    EXPECT_NE(log.find("<FOGENABLE>"), std::string::npos) << log;
    EXPECT_NE(log.find("<lighting>"), std::string::npos) << log;
}

TEST_F(ShaderRecordTest, TheMaterialIsRecordedWithPowerZero)
{
    Load("struct shader = { string name = \"lit\"; struct material = { vec3 diffuse = (0.25, 0.5, 0.75); "
         "float diffuse_a = 1.0; vec3 ambient = (0.1, 0.2, 0.3); vec3 emissive = (0.0, 0.0, 0.5); "
         "vec3 specular = (1, 1, 1); float power = 20; } }\n"
         "struct shader = { string name = \"plain\"; }\n");
    D3DMATERIAL8 before = {};
    // Neither shader uses 0.9, so finding it after \"plain\" is applied means that a shader
    // without a material leaves the current one alone. This has to be checked before \"lit\"
    // replaces it.
    before.Diffuse = {0.9f, 0.9f, 0.9f, 0.9f};
    Device()->SetMaterial(&before);
    ASSERT_TRUE(Apply("plain"));
    D3DMATERIAL8 m = {};
    Device()->GetMaterial(&m);
    EXPECT_FLOAT_EQ(m.Diffuse.r, 0.9f);
    EXPECT_EQ(m_shaders->GetShaderDesc("plain")->materialId, 0);

    ASSERT_TRUE(Apply("lit"));
    Device()->GetMaterial(&m);
    EXPECT_FLOAT_EQ(m.Diffuse.r, 0.25f);
    EXPECT_FLOAT_EQ(m.Diffuse.b, 0.75f);
    EXPECT_FLOAT_EQ(m.Ambient.g, 0.2f);
    EXPECT_FLOAT_EQ(m.Emissive.b, 0.5f);
    EXPECT_FLOAT_EQ(m.Specular.r, 1.0f);
    // The block stores power 0 although the file says 20. The pool's material, found through
    // materialId, keeps the 20.
    EXPECT_FLOAT_EQ(m.Power, 0.0f);
    int id = m_shaders->GetShaderDesc("lit")->materialId;
    ASSERT_GT(id, 0);
    EXPECT_FLOAT_EQ(m_materials->GetMaterial(id)->GetPower(), 20.0f);
}

TEST_F(ShaderRecordTest, TexturesAreRecordedOnTheirStages)
{
    // Supplies the two images named below. It comes before Load() because the demo content has a
    // shader.dat of its own, and the test's text must be the one that is read.
    UseDemoContent();
    Load("struct shader = { string name = \"two\";\n"
         " struct texture = { string texture = \"resource\\textures\\hull.tga\"; string type = \"TEXTURE\"; int stage = 0; }\n"
         " struct texture = { string texture = \"resource\\textures\\deck.bmp\"; string type = \"TEXTURE\"; int stage = 1; }\n"
         "}\n"
         "struct shader = { string name = \"clear1\"; struct texture = { string texture = \"none\"; int stage = 1; } }\n"
         "struct shader = { string name = \"missing\"; struct texture = { string texture = \"resource\\nothing.tga\"; "
         "int stage = 2; } }\n");
    ASSERT_TRUE(Apply("two"));
    cShaderDesc* two = m_shaders->GetShaderDesc("two");
    ASSERT_GT(two->textures[0].texId, 0);
    ASSERT_GT(two->textures[1].texId, 0);
    IDirect3DBaseTexture8* stage0 = nullptr;
    IDirect3DBaseTexture8* stage1 = nullptr;
    Device()->GetTexture(0, &stage0);
    Device()->GetTexture(1, &stage1);
    // Two different pointers show that each texture went to its own stage and that neither
    // replaced the other.
    EXPECT_TRUE(stage0 && stage1 && stage0 != stage1);
    if (stage0) stage0->Release();
    if (stage1) stage1->Release();

    // Relies on the step before: stage 1 still holds the second texture, so a null afterwards
    // proves that \"none\" clears the stage and doesn't just skip it.
    ASSERT_TRUE(Apply("clear1"));
    Device()->GetTexture(1, &stage1);
    EXPECT_EQ(stage1, nullptr);

    // The shader is first looked up inside the next Apply(), so the load failure is logged after
    // this point.
    ClearLog();
    ASSERT_TRUE(Apply("missing"));
    // A texture that can't be loaded leaves id 0 but doesn't stop the shader from being recorded
    // and applied.
    EXPECT_EQ(m_shaders->GetShaderDesc("missing")->textures[0].texId, 0);
    EXPECT_NE(Log().find("Texture Load Failed: resource\\nothing.tga"), std::string::npos) << Log();
}

TEST_F(ShaderRecordTest, TheFirstLookupRecordsOnce)
{
    Load("struct shader = { string name = \"once\"; struct material = { float power = 1; } }\n");
    cShaderDesc* first = m_shaders->GetShaderDesc("once");
    ASSERT_TRUE(first);
    DWORD block = first->stateBlock;
    int   material = first->materialId;
    // The second lookup must return the same description with its block and material unchanged.
    // Recording again would leave the first block and material behind.
    EXPECT_EQ(m_shaders->GetShaderDesc("once"), first);
    EXPECT_EQ(first->stateBlock, block);
    EXPECT_EQ(first->materialId, material);
    // Materials are handed out in order, so a second recording would already have taken the id
    // after this one.
    EXPECT_EQ(m_materials->CreateMaterial(), material + 1);   // only one material was taken
}

TEST_F(ShaderRecordTest, AMissingShaderStaysInvalidAndSilent)
{
    Load("struct shader = { string name = \"there\"; }\n");
    // Names are compared with case, and the lookup is the step that reports a missing one.
    EXPECT_EQ(m_shaders->GetShaderDesc("There"), nullptr);
    EXPECT_NE(Log().find("\n<< cShaderManager::GetShaderDesc() - Can't Find <There> >>\n"), std::string::npos);
    ClearLog();
    cShader shader;
    // A null description is accepted and leaves the shader invalid. Set() then returns false
    // without logging, so a caller may go on using the shader without filling the log.
    shader.Create(nullptr);
    EXPECT_FALSE(shader.IsValid());
    EXPECT_FALSE(shader.Set());
    EXPECT_EQ(Log(), "");
}

// A recording that cannot begin is reported, leaves handle 0 and is tried
// again at the next lookup.
TEST_F(ShaderRecordTest, AFailedRecordingIsTriedAgain)
{
    Load("struct shader = { string name = \"retry\"; struct material = { float power = 1; } "
         "struct renderstate = { string type = \"CULLMODE\"; string strvalue = \"CW\"; } }\n");
    // Direct3D 8 doesn't allow one recording inside another, so this makes the BeginStateBlock()
    // within the lookup fail.
    ASSERT_EQ(Device()->BeginStateBlock(), D3D_OK);   // the device is already recording
    cShaderDesc* desc = m_shaders->GetShaderDesc("retry");
    DWORD outer = 0;
    // Ends the test's own recording before the retry, which would otherwise fail the same way. The
    // block it yields isn't needed and is deleted at once.
    Device()->EndStateBlock(&outer);
    Device()->DeleteStateBlock(outer);
    // The description is returned even though it couldn't be recorded; its handle of 0 marks the
    // failure.
    ASSERT_TRUE(desc);
    EXPECT_EQ(desc->stateBlock, 0u);
    EXPECT_NE(Log().find("Function: cShader::Init()"), std::string::npos) << Log();
    EXPECT_NE(Log().find("Message: Error starting state block."), std::string::npos);

    cShader early;
    // Here the description exists but has no block. Unlike the null case, Set() logs an error as
    // well as returning false.
    early.Create(desc);
    ClearLog();
    EXPECT_FALSE(early.Set());
    EXPECT_NE(Log().find("Message: Error setting state block."), std::string::npos) << Log();

    // The handle is still 0, so this lookup records again, into the same description object.
    EXPECT_EQ(m_shaders->GetShaderDesc("retry"), desc);
    EXPECT_NE(desc->stateBlock, 0u);
    EXPECT_EQ(desc->materialId, 1);   // the failed attempt took no material
    ASSERT_TRUE(Apply("retry"));
    EXPECT_EQ(RenderState(D3DRS_CULLMODE), (DWORD)D3DCULL_CW);
}

TEST_F(ShaderRecordTest, DeletingTheShadersDeletesTheirBlocks)
{
    Load("struct shader = { string name = \"gone\"; struct renderstate = { string type = \"LIGHTING\"; "
         "int value = 0; } }\n");
    // The handle is copied out first, because the description is gone once the shaders are
    // deleted.
    DWORD block = m_shaders->GetShaderDesc("gone")->stateBlock;
    ASSERT_NE(block, 0u);
    // Shows that the handle works beforehand, so the refusal after the deletion can be put down to
    // the deletion.
    ASSERT_EQ(Device()->ApplyStateBlock(block), D3D_OK);
    m_shaders->DeleteAllShaders();
    EXPECT_NE(Device()->ApplyStateBlock(block), D3D_OK);
    EXPECT_EQ(m_shaders->GetShaderDesc("gone"), nullptr);
}

// The demo shader file: every description the game asks for and every one
// the demo models name is there, and every description records with only
// keywords and words the tables know, its textures loaded.
TEST_F(ShaderRecordTest, TheDemoShadersAllRecord)
{
    UseDemoContent();
    m_shaders->LoadShaders("data\\shader.dat");
    m_models->LoadModels("data\\model.dat");
    // Cleared after both files are loaded, so the final check covers what the lookups report.
    ClearLog();
    // Names are gathered from three sources: this list, the meshes of three models and the shader
    // file itself. A name that appears twice costs nothing, since a repeated lookup returns the
    // description already recorded.
    std::vector<std::string> names = {"game_default", "sprite",  "particle_sys01", "particle_sys02", "lens_flare",
                                      "reticle",      "console", "trail01",        "trail02"};
    for (const char* model : {"ship_destroyer", "plane_fighter", "gun_emplacement"}) {
        cModelDesc* desc = m_models->GetModelDesc(model);
        ASSERT_TRUE(desc) << model;
        for (const cModelMesh& entry : desc->meshes) names.push_back(entry.shaderName);
    }
    std::deque<cShaderDesc> file;
    // Parses the file a second time, apart from the manager, just to learn its names. These copies
    // are never recorded, so their handles and ids are of no use here.
    ReadShaderFile("data\\shader.dat", file);
    for (const cShaderDesc& desc : file) names.push_back(desc.name);
    for (const std::string& name : names) {
        cShaderDesc* desc = m_shaders->GetShaderDesc(name);
        ASSERT_TRUE(desc) << name;
        EXPECT_NE(desc->stateBlock, 0u) << name;
        for (const cShaderTexture& t : desc->textures) {
            // The word \"none\" names no file, so no texture id is demanded for it.
            if (t.texture != "none") {
                EXPECT_GT(t.texId, 0) << name << ": " << t.texture;
            }
        }
    }
    // Unknown keywords and words are logged and then skipped, so the handle checks above can't see
    // them. The empty log is what shows that there were none.
    EXPECT_EQ(Log(), "");
}
