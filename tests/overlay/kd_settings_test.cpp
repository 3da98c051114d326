/*
 * Checks how the settings script is parsed and how its entries are then loaded from a folder. The
 * SettingsScript tests give KD_ParseSettingsScript text in memory and look at the two lists it
 * returns. The SettingsLoadTest tests write a script and the files it names into a temporary
 * folder, then run KD_LoadSettings, which fills the replacement list, the glyph tables, their
 * count and the path that failed. Entries that were not loaded are looked for in the log of the
 * same folder.
 */
#include "kd_settings.h"

#include "overlay_files.h"

#include <unistd.h>

namespace {

TEST(SettingsScript, ReadsBothSectionsLineByLine)
{
    // A line of the wrong shape ends its section. "4,short.tab" has one digit before the comma, so
    // "04,never.tab" is not taken either, and "no arrow here" shuts out "later.ti" in the same
    // way.
    const std::string text =
        "; demo\r\n"
        "[KD_Vertex_Identify]\r\n"
        "04,font_small.tab\r\n"
        "10,fonts\\big.tab\r\n"
        "4,short.tab\r\n"
        "04,never.tab\r\n"
        "[KD_Texture_Identify]\r\n"
        "title.ti>title_cn.tga\r\n"
        "a.ti>b.raw\r\n"
        "no arrow here\r\n"
        "later.ti>later.raw\r\n";
    const KDSettingsScript script = KD_ParseSettingsScript(text.data(), (uint32_t)text.size());
    ASSERT_EQ(script.replacements.size(), 2u);
    EXPECT_EQ(script.replacements[0].signature, "title.ti");
    EXPECT_EQ(script.replacements[0].replacement, "title_cn.tga");
    EXPECT_EQ(script.replacements[1].replacement, "b.raw");
    ASSERT_EQ(script.glyphTables.size(), 2u);
    // The two digits are hexadecimal: "04" gives 4 and "10" gives 16.
    EXPECT_EQ(script.glyphTables[0].pointsPerLine, 4);
    EXPECT_EQ(script.glyphTables[0].table, "font_small.tab");
    EXPECT_EQ(script.glyphTables[1].pointsPerLine, 16);
    EXPECT_EQ(script.glyphTables[1].table, "fonts\\big.tab");
}

TEST(SettingsScript, SectionsEndAtABlankLineOrAMissingLineEnd)
{
    // The text is a std::string because the last case holds a zero byte. Its length of 33 is
    // passed by hand (21 for the heading, 2 for its line end, 10 for the entry), or the text would
    // stop at "a.ti>a".
    struct Case { std::string text; size_t replacements, tables; };
    const Case cases[] = {
        {"", 0, 0},
        {"[KD_Texture_Identify]\r\na.ti>a.raw", 0, 0},
        {"[KD_Texture_Identify]\r\na.ti>a.raw\r\n\r\nb.ti>b.raw\r\n", 1, 0},
        // The ">" of a later line is not this line's.
        {"[KD_Texture_Identify]\r\na.ti\r\nb.ti>b.raw\r\n", 0, 0},
        {"[KD_Texture_Identify]\na.ti>a.raw\r\n", 0, 0},
        {"[KD_Vertex_Identify]\r\n04,a.tab\r\n0x,b.tab\r\n", 0, 1},
        {"[KD_Vertex_Identify]\r\n04,a.tab", 0, 0},
        {"[KD_Vertex_Identify]\r\n04;a.tab\r\n", 0, 0},
        {std::string("[KD_Texture_Identify]\r\na.ti>a\0b\r\n", 33), 1, 0},
    };
    for (const Case& c : cases) {
        const KDSettingsScript script = KD_ParseSettingsScript(c.text.data(), (uint32_t)c.text.size());
        EXPECT_EQ(script.replacements.size(), c.replacements) << c.text;
        EXPECT_EQ(script.glyphTables.size(), c.tables) << c.text;
    }
}

TEST(SettingsScript, TakesAtMost256ReplacementsAnd32Tables)
{
    // 300 and 40 entries go past both limits, and the surplus is dropped while the entries before
    // it stay. The full first list does not keep the second section from being read.
    std::string text = "[KD_Texture_Identify]\r\n";
    for (int i = 0; i < 300; ++i) text += "s.ti>r.raw\r\n";
    text += "[KD_Vertex_Identify]\r\n";
    for (int i = 0; i < 40; ++i) text += "04,t.tab\r\n";
    const KDSettingsScript script = KD_ParseSettingsScript(text.data(), (uint32_t)text.size());
    EXPECT_EQ(script.replacements.size(), 256u);
    EXPECT_EQ(script.glyphTables.size(), 32u);
}

class SettingsLoadTest : public TempFolderTest {
protected:
    KD_SettingsResult Load()
    {
        // The logger needs its path before the loading, since the tests read its reports from this
        // folder.
        m_logger.SetLogPath(Folder().c_str());
        return KD_LoadSettings(Folder().c_str(), m_replacements, m_tables, m_tableCount, m_failedPath, m_logger);
    }

    KDCDXTextureIdentify m_replacements;
    KDCDXVertexIdentify  m_tables[KD_MAX_GLYPH_TABLES];
    // Starts at -1, so a count of 0 shows that the loading itself set it.
    int                  m_tableCount = -1;
    std::string          m_failedPath;
    KD_Try               m_logger;
};

TEST_F(SettingsLoadTest, LoadsReplacementsTablesAndTheirPages)
{
    // Two points in the line, to agree with the "02" that the script gives for the tables.
    const std::string line = GlyphLine('A', {{0.0f, 0.0f}, {0.5f, 0.5f}});
    WriteFile("a.tab", line + "\r\n");
    WriteFile("b.tab", line + "\r\n");
    // Pages are found by the table's name and a number: a.tab gets a._000.ti and a._001.ti. b.tab
    // has none and still loads, with 0 pages.
    WriteFile("a._000.ti", TiFile(21, 16, 16, 0x20, 0x7E, {}));
    WriteFile("a._001.ti", TiFile(21, 16, 16, 0x20, 0x7E, {}));
    WriteFile("title.ti", TiFile(21, 64, 64, 0, 0, {}));
    WriteFile(KD_SETTINGS_SCRIPT, "[KD_Texture_Identify]\r\ntitle.ti>title.raw\r\nnone.ti>none.raw\r\n"
                                  "[KD_Vertex_Identify]\r\n02,a.tab\r\n02,b.tab\r\n");
    ASSERT_EQ(Load(), KD_SETTINGS_OK);
    EXPECT_EQ(m_tableCount, 2);
    EXPECT_EQ(m_replacements.GetCount(), 1u);
    // The path is joined to the folder but title.raw was never written, so loading a record does
    // not depend on its replacement being there.
    EXPECT_EQ(std::string(m_replacements.GetRecord(0)->replacementPath), Folder() + "/title.raw");
    EXPECT_EQ(m_tables[0].GetPages().GetCount(), 2u);
    EXPECT_EQ(m_tables[1].GetPages().GetCount(), 0u);
    EXPECT_NE(OverlayLog().find("no signature file " + Folder() + "/none.ti"), std::string::npos) << OverlayLog();
}

TEST_F(SettingsLoadTest, AScriptOfUpTo1000000BytesIsRead)
{
    std::string script = "[KD_Vertex_Identify]\r\n02,a.tab\r\n";
    // Blanks fill the script up to exactly the limit; one blank more and it is refused as a whole.
    script += std::string(KD_SETTINGS_MAX_SIZE - script.size(), ' ');
    WriteFile("a.tab", GlyphLine('A', {{0.0f, 0.0f}, {0.5f, 0.5f}}) + "\r\n");
    WriteFile(KD_SETTINGS_SCRIPT, script);
    EXPECT_EQ(Load(), KD_SETTINGS_OK);
    EXPECT_EQ(m_tableCount, 1);
    WriteFile(KD_SETTINGS_SCRIPT, script + " ");
    EXPECT_EQ(Load(), KD_SETTINGS_BAD_SCRIPT);
}

TEST_F(SettingsLoadTest, MissingOrEmptyScriptsAreBad)
{
    EXPECT_EQ(Load(), KD_SETTINGS_BAD_SCRIPT);
    WriteFile(KD_SETTINGS_SCRIPT, "");
    EXPECT_EQ(Load(), KD_SETTINGS_BAD_SCRIPT);
    // 脚本不存在
    EXPECT_NE(OverlayLog().find("\xbd\xc5\xb1\xbe\xb2\xbb\xb4\xe6\xd4\xda"), std::string::npos);
}

TEST_F(SettingsLoadTest, ATableWithoutALineStopsTheLoading)
{
    // The tables before the bad one stay loaded and counted. The third line is a good table, so a
    // count of 1 shows that the loading stopped.
    const std::string line = GlyphLine('A', {{0.0f, 0.0f}, {0.5f, 0.5f}});
    WriteFile("a.tab", line + "\r\n");
    WriteFile("bad.tab", "nothing\r\n");
    WriteFile(KD_SETTINGS_SCRIPT, "[KD_Vertex_Identify]\r\n02,a.tab\r\n02,bad.tab\r\n02,a.tab\r\n");
    EXPECT_EQ(Load(), KD_SETTINGS_BAD_TABLE);
    EXPECT_EQ(m_tableCount, 1);
    EXPECT_EQ(m_failedPath, Folder() + "/bad.tab");
}

TEST_F(SettingsLoadTest, NamesTooLongForAPathAreRefused)
{
    // KD_MAX_PATH characters fill the buffer before the folder, the separator and the final zero
    // are added.
    const std::string longName(KD_MAX_PATH, 'n');
    WriteFile(KD_SETTINGS_SCRIPT, "[KD_Texture_Identify]\r\n" + longName + ">x.raw\r\n[KD_Vertex_Identify]\r\n02," +
                                      longName + "\r\n");
    EXPECT_EQ(Load(), KD_SETTINGS_BAD_TABLE);
    EXPECT_EQ(m_replacements.GetCount(), 0u);
    EXPECT_EQ(m_tableCount, 0);
    EXPECT_NE(OverlayLog().find("path too long"), std::string::npos);

    char path[KD_MAX_PATH];
    // A path that does not fit is left empty, not cut, so it cannot name some other file.
    EXPECT_FALSE(KD_JoinPath("folder", longName.c_str(), path));
    EXPECT_STREQ(path, "");
    EXPECT_TRUE(KD_JoinPath("folder", "a.tab", path));
    EXPECT_STREQ(path, "folder/a.tab");
}

} // namespace
