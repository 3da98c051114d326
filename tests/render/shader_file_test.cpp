// The shader file: every member of a description read, nested structs kept
// apart from their shader, and truncated or hostile files read without harm.
#include "render_fixture.h"

#include "dat_file.h"

#include <deque>
#include <string>

namespace {

// Writes shader descriptions as text, parses them with ReadShaderFile() and compares the
// structures that come back. Read() is the path most tests take: it replaces the file, clears the
// log and returns a fresh list. One full sample serves twice, once compared member by member and
// once cut at every length, so an edit to it affects both tests. The remaining inputs are
// generated to strain nesting depth, entry count, word length and syntax.
const char k_fileName[] = "data\\shader.dat";
// Names the same file as k_fileName, but with the resource folder in front, which ReadShaderFile()
// is not given. If the two drift apart, the tests read a file that was never written.
const char k_filePath[] = "resource/data/shader.dat";

// A raw string, so each backslash in a path is one literal character in the file. The decoys
// matter: palette has a name but is no shader, and extra and deeper carry a name and a type after
// the real ones, which would overwrite \"hull\" and \"model\" if nested members leaked outwards.
const char k_fullShader[] = R"(** leading statements of other kinds are skipped
int version = 2;
struct palette = { string name = "not a shader"; }
struct shader = {
    string name = "hull";
    string type = "model";
    int junk = 7;
    struct extra = { string name = "inner"; struct deeper = { string type = "x"; } }
    struct material = {
        vec3 ambient = (0.1, 0.2, 0.3);
        float ambient_a = 0.4;
        vec3 diffuse = (0.5, 0.6, 0.7);
        float diffuse_a = 0.8;
        vec3 emissive = (0.9, 1.0, 0.25);
        float emissive_a = 0.5;
        vec3 specular = (0.125, 0.375, 0.625);
        float specular_a = 0.75;
        float power = 12.5;
        string note = "skipped";
    }
    struct texture = { string texture = "resource\textures\hull.tga"; string type = "TEXTURE"; int stage = 0; }
    struct texture = { string texture = "resource\textures\bump.tga"; string type = "BUMPMAP"; int stage = 1; }
    struct renderstate = { string type = "CULLMODE"; string strvalue = "NONE"; int value = 0; }
    struct renderstate = { string type = "LIGHTING"; int value = 1; }
    struct texturestate = { int stage = 1; string type = "COLOROP"; string strvalue = "DOTPRODUCT3"; int val = 9; }
}
struct shader = {
    string name = "bare";
}
)";

// Needs data files but no device, since reading only fills in descriptions.
class ShaderFileTest : public DataFilesTest {
protected:
    std::deque<cShaderDesc> Read(const std::string& text)
    {
        WriteFile(k_filePath, text);
        // Cleared after the write, so that an empty log afterwards speaks for the read alone.
        ClearLog();
        std::deque<cShaderDesc> descs;
        ReadShaderFile(k_fileName, descs);
        return descs;
    }
};

// The file gives alpha as a separate member, such as ambient_a, and it must arrive as the fourth
// component of the matching colour.
void ExpectColour(const D3DCOLORVALUE& c, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

} // namespace

TEST_F(ShaderFileTest, ReadsEveryMemberAndSkipsTheRest)
{
    std::deque<cShaderDesc> descs = Read(k_fullShader);
    // The palette struct at the top level is not counted.
    ASSERT_EQ(descs.size(), 2u);
    const cShaderDesc& d = descs[0];
    EXPECT_EQ(d.name, "hull");   // not the nested struct's "inner"
    EXPECT_EQ(d.type, "model");
    EXPECT_EQ(d.hasMaterial, 1);
    ExpectColour(d.material.ambient, 0.1f, 0.2f, 0.3f, 0.4f);
    ExpectColour(d.material.diffuse, 0.5f, 0.6f, 0.7f, 0.8f);
    ExpectColour(d.material.emissive, 0.9f, 1.0f, 0.25f, 0.5f);
    ExpectColour(d.material.specular, 0.125f, 0.375f, 0.625f, 0.75f);
    EXPECT_FLOAT_EQ(d.material.power, 12.5f);
    // Material id, state block and texture id are not file members. They stay 0 until the shader
    // is recorded.
    EXPECT_EQ(d.materialId, 0);
    EXPECT_EQ(d.stateBlock, 0u);

    ASSERT_EQ(d.textures.size(), 2u);
    // The \\t in the path stays a backslash and a letter; the reader treats no character pair as
    // an escape.
    EXPECT_EQ(d.textures[0].texture, "resource\\textures\\hull.tga");
    EXPECT_EQ(d.textures[0].type, "TEXTURE");
    EXPECT_EQ(d.textures[0].stage, 0);
    EXPECT_EQ(d.textures[1].type, "BUMPMAP");
    EXPECT_EQ(d.textures[1].stage, 1);
    EXPECT_EQ(d.textures[1].texId, 0);

    ASSERT_EQ(d.renderStates.size(), 2u);
    EXPECT_EQ(d.renderStates[0].type, "CULLMODE");
    EXPECT_EQ(d.renderStates[0].strvalue, "NONE");
    EXPECT_EQ(d.renderStates[1].type, "LIGHTING");
    EXPECT_EQ(d.renderStates[1].value, 1);
    ASSERT_EQ(d.textureStates.size(), 1u);
    EXPECT_EQ(d.textureStates[0].stage, 1);
    EXPECT_EQ(d.textureStates[0].type, "COLOROP");
    EXPECT_EQ(d.textureStates[0].strvalue, "DOTPRODUCT3");
    EXPECT_EQ(d.textureStates[0].val, 9);

    const cShaderDesc& bare = descs[1];
    EXPECT_EQ(bare.name, "bare");
    EXPECT_EQ(bare.hasMaterial, 0);
    EXPECT_TRUE(bare.textures.empty() && bare.renderStates.empty() && bare.textureStates.empty());
    // A shader without a material still has defined colours, all zero.
    ExpectColour(bare.material.diffuse, 0, 0, 0, 0);
    EXPECT_EQ(Log(), "");
}

TEST_F(ShaderFileTest, ASecondMaterialOverwritesMemberByMember)
{
    std::deque<cShaderDesc> descs = Read("struct shader = {\n"
                                         " string name = \"two\";\n"
                                         " struct material = { vec3 ambient = (1, 0, 0); float power = 3; }\n"
                                         " struct material = { vec3 diffuse = (0, 1, 0); }\n"
                                         "}\n");
    ASSERT_EQ(descs.size(), 1u);
    EXPECT_EQ(descs[0].hasMaterial, 1);
    // The second material names neither ambient nor power, so both survive from the first. Alpha
    // is 0 because neither block gives one.
    ExpectColour(descs[0].material.ambient, 1, 0, 0, 0);
    ExpectColour(descs[0].material.diffuse, 0, 1, 0, 0);
    EXPECT_FLOAT_EQ(descs[0].material.power, 3);
}

TEST_F(ShaderFileTest, AMissingFileGivesNoDescriptions)
{
    std::deque<cShaderDesc> descs;
    ReadShaderFile("data\\absent.dat", descs);
    EXPECT_TRUE(descs.empty());
}

// Every cut of a good file reads without harm: never more descriptions than
// the whole file holds, and whatever is read is the start of what it holds.
TEST_F(ShaderFileTest, TruncatedFilesReadWhatTheyHold)
{
    const std::string full = k_fullShader;
    // rfind(part, 0) looks at position 0 only, so it tests whether whole begins with part: \"hu\"
    // passes for \"hull\" and \"inner\" fails. An empty part passes, which covers cuts made before
    // the value.
    auto isStartOf = [](const std::string& part, std::initializer_list<const char*> wholes) {
        for (const char* whole : wholes)
            if (std::string(whole).rfind(part, 0) == 0) return true;
        return false;
    };
    // Runs from an empty file up to and including the whole one.
    for (size_t cut = 0; cut <= full.size(); ++cut) {
        std::deque<cShaderDesc> descs = Read(full.substr(0, cut));
        ASSERT_LE(descs.size(), 2u) << "cut at " << cut;
        for (const cShaderDesc& d : descs) {
            EXPECT_TRUE(isStartOf(d.name, {"hull", "bare"})) << "cut at " << cut << ": " << d.name;
            for (const cShaderTexture& t : d.textures)
                EXPECT_TRUE(isStartOf(t.texture, {"resource\\textures\\hull.tga", "resource\\textures\\bump.tga"}))
                    << "cut at " << cut << ": " << t.texture;
        }
    }
    // Cut inside the second shader's name: the first is whole.
    std::deque<cShaderDesc> descs = Read(full.substr(0, full.find("\"bare\"") + 3));
    // The cut keeps the quote and the letters \"ba\". Whether the broken second shader is listed
    // is left open, so only the first is relied on.
    ASSERT_GE(descs.size(), 1u);
    EXPECT_EQ(descs[0].textures.size(), 2u);
    EXPECT_EQ(descs[0].textureStates.size(), 1u);
}

TEST_F(ShaderFileTest, HostileFilesReadWithoutHarm)
{
    std::string deep = "struct shader = {\n string name = \"deep\";\n";
    // None of these blocks is closed, so the nesting reaches 20000 levels, which would show a
    // reader whose stack use grows with depth.
    for (int i = 0; i < 20000; ++i) deep += "struct material = {\n";
    std::string wide = "struct shader = {\n";
    for (int i = 0; i < 20000; ++i) wide += "struct texture = { string texture = \"none\"; int stage = 99999999; }\n";
    std::string longWords = "struct shader = { string name = \"" + std::string(5000, 'n') + "\"; string " +
                            std::string(5000, 'k') + " = \"v\"; }\n";
    std::string noise;
    // The fixed seed gives the same noise on every run, so a failure can be repeated. The unsigned
    // arithmetic wraps by definition.
    unsigned seed = 12345;
    const char* pieces[] = {"struct ", "shader ", "texture ", "material ", "{ ", "} ", "= ", "string ", "int ",
                            "vec3 ", "\"", "(", ";", "name ", "** ", "\n", "\xff", "renderstate "};
    for (int i = 0; i < 40000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Uses the upper bits because the low bits of such a generator repeat after short cycles.
        noise += pieces[(seed >> 16) % (sizeof(pieces) / sizeof(pieces[0]))];
    }
    for (const std::string& text : {deep, wide, longWords, noise, std::string("struct shader = {")}) {
        std::deque<cShaderDesc> descs = Read(text);
        // However long the word in the file, a stored name stays below the text limit.
        for (const cShaderDesc& d : descs) EXPECT_LT(d.name.size(), (size_t)DATA_TEXT_SIZE);
    }
    std::deque<cShaderDesc> descs = Read(wide);
    // The shader in this text is never closed, and it is still returned with all its entries.
    ASSERT_EQ(descs.size(), 1u);
    EXPECT_EQ(descs[0].textures.size(), 20000u);
}
