// The sprite file: every member of a description read into a zeroed record,
// and the limits of the record kept: at most ten uv pairs, and a frame count
// of 1 to 5 that never asks for more pairs than the file gave.
#include "render_fixture.h"

#include "rndr_sprite.h"

#include <string>

namespace {

// Each test writes its own sprite.dat, loads it through a real cSpriteManager and checks both the
// record found by name and the text left in the log. Read does all the steps in one call, so a
// test can use the same manager for many files. The pointer it returns comes from the manager, and
// the tests finish with it before the next Read empties the manager.
class SpriteFileTest : public DataFilesTest {
protected:
    void SetUp() override
    {
        DataFilesTest::SetUp();
        m_sprites.InitSystem();
    }
    void TearDown() override
    {
        m_sprites.Shutdown();
        DataFilesTest::TearDown();
    }

    const cSpriteDesc* Read(const std::string& text, const char* name)
    {
        // Written under resource/ but loaded as data\sprite.dat: the name given to LoadSprites is
        // relative to the resource folder.
        WriteFile("resource/data/sprite.dat", text);
        // Cleared just before the load, so that Log() afterwards holds only what this load and
        // this lookup reported.
        ClearLog();
        // Without this a record from an earlier Read could answer the lookup: the clamping cases
        // all use the name "s".
        m_sprites.DeleteAllSprites();
        m_sprites.LoadSprites("data\\sprite.dat");
        return m_sprites.GetSpriteDesc(name);
    }

    cSpriteManager m_sprites;
};

} // namespace

TEST_F(SpriteFileTest, ReadsEveryMemberIntoAZeroedRecord)
{
    // The leading struct other carries the same name but no texture or frames, so the values
    // checked below can only come from the struct sprite. The member called unknown must be passed
    // over without disturbing the ones around it.
    const cSpriteDesc* desc = Read("struct other = { string name = \"flash\"; }\n"
                                   "struct sprite = {\n"
                                   "    string name = \"flash\";\n"
                                   "    string texture = \"resource\\textures\\f_fx.tga\";\n"
                                   "    int num_frames = 2;\n"
                                   "    float anim_rate = 0.05;\n"
                                   "    vec3 size = (2.0, 1.0, 7.0);\n"
                                   "    int unknown = 3;\n"
                                   "    uv[] uv = [(0.0, 0.0), (0.5, 0.5), (0.5, 0.5), (1.0, 1.0)];\n"
                                   "}\n"
                                   "struct sprite = { string name = \"bare\"; }\n",
                                   "flash");
    ASSERT_TRUE(desc) << Log();
    EXPECT_EQ(desc->texture, "resource\\textures\\f_fx.tga");
    // Loading the description only records the texture's name; no texture is loaded yet.
    EXPECT_EQ(desc->texId, 0);
    EXPECT_EQ(desc->numFrames, 2);
    EXPECT_FLOAT_EQ(desc->animRate, 0.05f);
    EXPECT_EQ(desc->size, cVector3(2.0f, 1.0f, 7.0f));
    const float uv[4][2] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(desc->uv[i][0], uv[i][0]) << i;
        EXPECT_FLOAT_EQ(desc->uv[i][1], uv[i][1]) << i;
    }
    // The whole log is compared, so this also shows that the struct other, the unknown member and
    // the sprite flash produce no line.
    EXPECT_EQ(Log(), "\n<< cSpriteManager::LoadSprites() - Sprite <bare> has 0 frames and 0 uv pairs, shows 1 >>\n");

    const cSpriteDesc* bare = m_sprites.GetSpriteDesc("bare");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->texture, "");
    EXPECT_FLOAT_EQ(bare->animRate, 0.0f);
    EXPECT_EQ(bare->size, cVector3(0.0f));
    EXPECT_EQ(bare->numFrames, 1);   // frames need pairs; there are none
}

TEST_F(SpriteFileTest, FramesAreClampedToWhatTheUvPairsAndTheRecordHold)
{
    struct Case {
        const char* numFrames;
        const char* uv;
        int         frames;
        const char* line;   // a part of the log line, or "" for none
    };
    // A frame takes two uv pairs, so the limit is half the pairs, rounded down, and never below 1.
    // Six pairs allow 3 frames, so 7 becomes 3; three pairs allow 1, so 2 becomes 1; zero and
    // negative counts are raised to 1.
    const Case cases[] = {
        {"3", "(0,0), (1,1), (0,0), (1,1), (0,0), (1,1)", 3, ""},
        {"7", "(0,0), (1,1), (0,0), (1,1), (0,0), (1,1)", 3, "has 7 frames and 6 uv pairs, shows 3"},
        {"2", "(0,0), (1,1), (0,0)", 1, "has 2 frames and 3 uv pairs, shows 1"},
        {"0", "(0,0), (1,1)", 1, "has 0 frames and 2 uv pairs, shows 1"},
        {"-4", "(0,0), (1,1)", 1, "shows 1"},
        // Eleven pairs: cut at ten by the reader, five frames at most.
        {"9", "(0,0), (1,1), (0,0), (1,1), (0,0), (1,1), (0,0), (1,1), (0,0), (1,1), (9,9)", 5,
         "holds 11 elements, only 10 fit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.numFrames) + " frames, uv " + c.uv);
        const cSpriteDesc* desc = Read(std::string("struct sprite = { string name = \"s\"; int num_frames = ") +
                                           c.numFrames + "; uv[] uv = [" + c.uv + "]; }\n",
                                       "s");
        ASSERT_TRUE(desc) << Log();
        EXPECT_EQ(desc->numFrames, c.frames);
        // An expected line is searched for as a part, so other lines in the same log do not
        // matter; an empty one demands a silent load.
        if (*c.line) {
            EXPECT_NE(Log().find(c.line), std::string::npos) << Log();
        } else {
            EXPECT_EQ(Log(), "");
        }
    }
}

TEST_F(SpriteFileTest, AMissingNameOrFileGivesNoDescription)
{
    // Names are matched by case: the file holds "flash" and the lookup asks for "Flash".
    EXPECT_EQ(Read("struct sprite = { string name = \"flash\"; int num_frames = 1; uv[] uv = [(0,0), (1,1)]; }\n",
                   "Flash"),
              nullptr);
    EXPECT_EQ(Log(), "\n<< cSpriteManager::GetSpriteDesc. Sprite Load Failed: Flash >>\n");
    remove("resource/data/sprite.dat");
    // Read above did load "flash", so it has to be deleted or the last lookup would still find it.
    // The missing file itself counts as a successful load of nothing.
    m_sprites.DeleteAllSprites();
    EXPECT_TRUE(m_sprites.LoadSprites("data\\sprite.dat"));
    EXPECT_EQ(m_sprites.GetSpriteDesc("flash"), nullptr);
}
