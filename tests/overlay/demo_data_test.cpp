// The demo's overlay data against the game's own loaders: the glyph pages as
// the game's texture manager fills them match their signatures (and only
// their own), every glyph of the game's fonts is recognised by its table,
// the cursor's replacement fits its level, and the dictionaries and the font
// image read as the overlay reads them.
#include "kd_settings.h"
#include "kd_string_dict.h"
#include "overlay_files.h"
#include "render_fixture.h"
#include "ui_font.h"

#include <filesystem>

namespace {

// getenv returns null for an unset variable, and a std::string must not be built from null, so
// that case gives an empty folder name.
std::string OverlayFolder()
{
    const char* game = getenv("VORLANE_GAME_DIR");
    return game ? std::string(game) + "/overlay" : std::string();
}

// Loads the overlay's settings once the renderer and the demo's content are ready, which gives the
// tests the texture replacements and one glyph table per text font.
class DemoOverlayDataTest : public RendererTest {
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        UseDemoContent();
        // Checked before loading, so that data not yet built is reported as that and not as a
        // settings error.
        ASSERT_TRUE(std::filesystem::exists(OverlayFolder() + "/" + KD_SETTINGS_SCRIPT))
            << "build the overlay_data target first: " << OverlayFolder();
        ASSERT_EQ(KD_LoadSettings(OverlayFolder().c_str(), m_replacements, m_tables, m_tableCount, m_failedPath,
                                  m_logger),
                  KD_SETTINGS_OK)
            << m_failedPath;
    }

    // Level 0 of the texture as the game loaded it, read back as the overlay
    // reads a filled level.
    void LevelOf(int textureId, D3DSURFACE_DESC& desc, std::vector<uint8_t>& bytes)
    {
        cTexture* texture = m_textures->GetTexture(textureId);
        ASSERT_NE(texture, nullptr);
        // Binding the texture to stage 0 is the way to its Direct3D object: the device then hands
        // it back through GetTexture.
        ASSERT_TRUE(texture->Set(m_renderer.get(), 0));
        IDirect3DBaseTexture8* bound = nullptr;
        // GetTexture adds a reference, which the Release at the end gives back.
        ASSERT_EQ(Device()->GetTexture(0, &bound), D3D_OK);
        IDirect3DTexture8* level = static_cast<IDirect3DTexture8*>(bound);
        IDirect3DSurface8* surface = nullptr;
        ASSERT_EQ(level->GetSurfaceLevel(0, &surface), D3D_OK);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(surface->GetDesc(&desc), D3D_OK);
        ASSERT_EQ(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        // Copies height times pitch bytes, so any padding at the end of a row is part of the data.
        // The copy has to be made before UnlockRect, after which the pointer is no longer valid.
        bytes.assign((uint8_t*)locked.pBits, (uint8_t*)locked.pBits + (size_t)desc.Height * locked.Pitch);
        surface->UnlockRect();
        surface->Release();
        // Unbinds the stage, so the device doesn't keep the texture in use after the read.
        Device()->SetTexture(0, nullptr);
        bound->Release();
    }

    KDCDXTextureIdentify m_replacements;
    KDCDXVertexIdentify  m_tables[KD_MAX_GLYPH_TABLES];
    int                  m_tableCount = 0;
    std::string          m_failedPath;
    KD_Try               m_logger;
};

TEST_F(DemoOverlayDataTest, EveryTextFontIsKnownByItsPageAndGlyphs)
{
    // first and last bound the character codes the font's table should know, both included.
    struct Case { const char* font; int first, last; };
    const Case cases[] = {
        {"data\\font01.dat", 32, 126}, {"data\\font02.dat", 32, 126}, {"data\\font03.dat", 32, 126},
        {"data\\font04.dat", 32, 126}, {"data\\font08.dat", 48, 111},
    };
    // Table t is compared with cases[t], so the settings must list the fonts in this order. The
    // check also keeps t inside the array of five.
    ASSERT_EQ(m_tableCount, 5);
    for (int t = 0; t < m_tableCount; ++t) {
        SCOPED_TRACE(cases[t].font);
        ASSERT_EQ(m_tables[t].GetPages().GetCount(), 1u);
        cFont font(cases[t].font);
        D3DSURFACE_DESC desc;
        std::vector<uint8_t> level;
        LevelOf(font.GetTextureId(), desc, level);
        // Each page is offered to every table: its own must answer 0, the index of its single
        // page, and the others -1 for no match.
        for (int other = 0; other < m_tableCount; ++other)
            EXPECT_EQ(m_tables[other].GetPages().Match(level.data(), (uint32_t)level.size(), desc.Format, desc.Width,
                                                       desc.Height, &font),
                      other == t ? 0 : -1)
                << "table " << other;
        for (int c = 1; c < 256; ++c) {
            float uv[4];
            // The four values are two corners of the glyph, uv[0] and uv[1] for one and uv[2] and
            // uv[3] for the other; FindGlyph takes them as two pointers.
            font.GetGlyphUV((char)c, uv[0], uv[1], uv[2], uv[3]);
            // FindGlyph answers 0 for an unknown glyph, which is why the loop starts at 1. For
            // font08 the codes 47 and 112 give 0, while 48 to 111 give themselves.
            const int expected = c >= cases[t].first && c <= cases[t].last ? c : 0;
            EXPECT_EQ(m_tables[t].FindGlyph(uv, uv + 2, 0), expected) << "character " << c;
        }
    }
}

TEST_F(DemoOverlayDataTest, TheCursorIsReplacedInItsLevel)
{
    ASSERT_EQ(m_replacements.GetCount(), 1u);
    const int id = m_textures->LoadTexture("resource\\ui\\i_cursor.tga", 0);
    D3DSURFACE_DESC desc;
    std::vector<uint8_t> level;
    LevelOf(id, desc, level);
    // TextureReplace writes over the buffer it is given, so the level as the game loaded it is
    // kept for the comparisons below.
    const std::vector<uint8_t> original = level;
    const int texture = 0;
    ASSERT_NE(m_replacements.TextureReplace(level.data(), (uint32_t)level.size(), desc.Format, desc.Width, desc.Height,
                                            &texture),
              0);
    EXPECT_NE(level, original);
    // The level has to equal the raw file in length as well as content, so the replacement must
    // fill it completely.
    EXPECT_EQ(std::string(level.begin(), level.end()), ReadFile(OverlayFolder() + "/i_cursor_cn.raw"));
    // No glyph table takes the cursor for a page.
    for (int t = 0; t < m_tableCount; ++t)
        EXPECT_EQ(m_tables[t].GetPages().Match(original.data(), (uint32_t)original.size(), desc.Format, desc.Width,
                                               desc.Height, &texture),
                  -1);
}

class DemoDictionaryTest : public TempFolderTest {};

TEST_F(DemoDictionaryTest, TheDemoTextsAreTranslated)
{
    // Each dictionary is loaded from its own file and searched with its own method, as the cases
    // below pair them.
    KDCStringDict plain, split, percent;
    ASSERT_GT(plain.Initialize_txt((OverlayFolder() + "/" + KD_DICT_PLAIN).c_str()), 0);
    ASSERT_GT(split.Initialize_txt((OverlayFolder() + "/" + KD_DICT_SPLIT).c_str()), 0);
    ASSERT_GT(percent.Initialize_txt((OverlayFolder() + "/" + KD_DICT_PERCENT).c_str()), 0);
    // A load can return a positive result and still have logged something, so the log is checked
    // too.
    EXPECT_EQ(OverlayLog(), "");

    // The text is 82 characters long. Cut at 50, the first piece ends with "aircraft are " and the
    // second starts with "approaching"; each piece has its own entry.
    const std::string message = "All gun positions stand ready. Enemy aircraft are approaching from the north east.";
    // The three search methods share one signature, so a pointer to member lets a single loop run
    // them all.
    struct Case { KDCStringDict* dict; int (KDCStringDict::*search)(const char*, char*, int, const uint8_t**);
                  std::string input, text; };
    // Expected texts are in GBK, the encoding the searches write. The percent cases translate the
    // label and carry the number over with one space fewer in front of it, while a plain match
    // such as "     Victory" drops its leading spaces.
    const Case cases[] = {
        {&plain, &KDCStringDict::Search_subsection_immediately, "New Game", Gbk("新游戏")},
        {&plain, &KDCStringDict::Search_subsection_immediately, "START", Gbk("开始")},
        {&plain, &KDCStringDict::Search_subsection_immediately, message.substr(0, 50),
         Gbk("所有炮位已经准备就绪。敌方飞机正从东北方向接近我们")},
        {&plain, &KDCStringDict::Search_subsection_immediately, message.substr(50),
         Gbk("的阵地，各炮位注意搜索目标。")},
        {&split, &KDCStringDict::Search_bfh_ss, "Enemy ship sunk", Gbk("敌方舰船被击沉")},
        {&split, &KDCStringDict::Search_bfh_ss, "Wave complete", Gbk("波次结束")},
        {&percent, &KDCStringDict::Search_percent, "Score:        1200", Gbk("得分：") + "       1200"},
        {&percent, &KDCStringDict::Search_percent, "Wave 3", Gbk("第") + "3"},
        // The front end's and the battles' texts as the game draws them.
        {&plain, &KDCStringDict::Search_subsection_immediately, "Select a game to load:", Gbk("选择要读取的游戏：")},
        {&plain, &KDCStringDict::Search_subsection_immediately, "     Victory", Gbk("胜利")},
        {&plain, &KDCStringDict::Search_subsection_immediately, "able to take Midway.", Gbk("攻占了中途岛。")},
        {&plain, &KDCStringDict::Search_subsection_immediately, "Midway. Enemy aircraft inbound.",
         Gbk("中途岛。敌机来袭。")},
        {&plain, &KDCStringDict::Search_subsection_immediately, "N", Gbk("北")},
        {&percent, &KDCStringDict::Search_percent, "Planes:         3 of  5", Gbk("飞机：") + "        3 of  5"},
        {&percent, &KDCStringDict::Search_percent, "Total:       5400", Gbk("总计：") + "      5400"},
    };
    for (const Case& c : cases) {
        char output[2048];
        const uint8_t* flags = nullptr;
        // 1 means that a translation was found and written to output; the size passed is that of
        // the whole buffer.
        ASSERT_EQ(((*c.dict).*c.search)(c.input.c_str(), output, sizeof(output), &flags), 1) << c.input;
        EXPECT_EQ(std::string(output), c.text) << c.input;
    }
    // A save's caption (the date it wrote) and a slot number are in no
    // dictionary, nor is a subtitle half typed out (shorter than a piece):
    // the overlay draws them as they are.
    for (const char* input : {"12/19/26 15:05:32", "01.", "10.", "Tarn atoll. Ho"}) {
        char output[2048];
        // A search that finds nothing returns 0, so the sum covers the three dictionaries in one
        // check. The flags pointer may be null.
        EXPECT_EQ(plain.Search_subsection_immediately(input, output, sizeof(output), nullptr) +
                      split.Search_bfh_ss(input, output, sizeof(output), nullptr) +
                      percent.Search_percent(input, output, sizeof(output), nullptr),
                  0)
            << input;
    }
}

TEST(DemoFontImage, IsA32BitSquareGridOf20PixelCells)
{
    const std::string image = ReadFile(OverlayFolder() + "/黑体 标准 20x20(16).tga");
    // The header is 18 bytes long and is read directly below, so a missing or cut file has to stop
    // the test here.
    ASSERT_GE(image.size(), 18u);
    const uint8_t* header = (const uint8_t*)image.data();
    // Type 2 is an uncompressed true-colour image, and byte 16 holds the bits per pixel.
    EXPECT_EQ(header[2], 2);
    EXPECT_EQ(header[16], 32);
    // The sizes are little-endian: 94 * 20 is 1880, or 0x0758, stored as 0x58 then 0x07.
    const int width = header[12] | header[13] << 8, height = header[14] | header[15] << 8;
    EXPECT_EQ(width, 94 * 20);
    EXPECT_EQ(height, width);
    // 18 + 1880 * 1880 * 4 is 14137618 bytes. An exact match keeps the pixel reads below inside
    // the buffer.
    ASSERT_EQ(image.size(), 18u + (size_t)width * height * 4);

    // Rows are stored bottom-up: the cell at grid row r, column c starts at
    // stored row height - 1 - 20 r.
    auto alpha = [&](int column, int row, int x0, int x1) {
        // Adds up the alpha bytes, the fourth of each BGRA pixel, over columns x0 up to but not
        // including x1 of one cell. A sum of 0 means that nothing is drawn there.
        int sum = 0;
        for (int y = row * 20; y < row * 20 + 20; ++y)
            for (int x = column * 20 + x0; x < column * 20 + x1; ++x)
                sum += header[18 + ((size_t)(height - 1 - y) * width + x) * 4 + 3];
        return sum;
    };
    // Cells are counted from 0x21, so 'A' (0x41) is in column 32.
    EXPECT_GT(alpha('A' - 0x21, 9, 0, 10), 0);    // ASCII in the left half of row 9
    EXPECT_EQ(alpha('A' - 0x21, 9, 10, 20), 0);
    EXPECT_EQ(alpha(0, 10, 0, 20), 0);            // the blank
    // Both bytes count from 0xA1: 0xB0 gives row 15 and 0xA1 gives column 0.
    EXPECT_GT(alpha(0, 15, 0, 20), 0);            // 0xB0 0xA1, the first hanzi
}

} // namespace
