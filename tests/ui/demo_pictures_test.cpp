// The front end's demo content as the build laid it out: every picture the
// screens and the campaign map load is a 24-bit BMP of its size that the
// platform's bitmap loader reads, lies wholly on the screen where it is drawn,
// and a button's label on its background lies where its highlight is drawn;
// a new campaign on the shipped map offers its first battle; the player's
// first files hold the exact formats and survive a rebuild.
#include "g_game.h"
#include "g_interface.h"
#include "test_folder.h"

#include <windows.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// An unset variable gives an empty path, and GameFolder() / "resource" / "ui" is then the relative
// path resource/ui, which SetUp looks for from the current folder.
const std::filesystem::path GameFolder()
{
    const char* game = getenv("VORLANE_GAME_DIR");
    return game ? std::filesystem::path(game) : std::filesystem::path();
}

// A picture as the front end places it: centred at (x, y) in fractions of the
// 800 x 600 screen. A button's highlight names the background whose face
// shows its label when the pointer is elsewhere.
struct Picture {
    // Subfolders are written with a backslash, as in hist\\timeline-01.bmp. Load hands that form
    // to LoadImageA and turns it into slashes for its own read of the bytes.
    std::string file;   // below resource/ui
    int         width, height;
    float       x = 0.5f, y = 0.5f;
    // Must be spelled exactly like the file of another entry, capitals included, because the label
    // check looks it up by string comparison. A null pointer means that the picture has no label
    // to compare, so just its format and position are checked.
    const char* background = nullptr;
};

// Builds the list in two parts: a fixed table, then loops for the numbered history pictures and
// the map's pop-ups. A background named by a highlight has to be in the list itself, since the
// test takes its size and place from there.
std::vector<Picture> FrontEndPictures()
{
    std::vector<Picture> all = {
        {"i_logo_zp.bmp", 800, 600},
        {"i_logo_mv.bmp", 800, 600},
        {"i_logo_kq.bmp", 800, 600},
        {"i_splash.bmp", 800, 600},
        {"i_wave_complete.bmp", 800, 600},
        {"i_credits.bmp", 800, 600},
        {"I_Start_Bkg.bmp", 800, 600},
        {"I_Options_Bkg.bmp", 800, 600},
        {"I_History_Bkg.bmp", 800, 600},
        {"i_hiscores_bkg.bmp", 800, 600},
        {"i_loadgame_bkg.bmp", 800, 600},
        {"i_savegame_bkg.bmp", 800, 600},
        {"I_Congratulations.bmp", 800, 600},
        {"i_map_bkg.bmp", 800, 600},
        {"i_map_dim_bkg.bmp", 800, 600},
        {"i_map_firsttime.bmp", 800, 600},
        {"ui_final_win.bmp", 800, 600},
        {"ui_shadow_win.bmp", 800, 600},
        {"i_game_uibox.bmp", 360, 320},
        {"I_Game_Sure.bmp", 360, 180},
        {"I_Start_Area1.bmp", 520, 130, 0.5f, 0.46f},
        {"i_map_warn.bmp", 440, 56, 0.5f, 0.6f},
        {"I_Options_Slider.bmp", 200, 16, 0.29125f, 0.781667f},
        {"I_Options_Thumb.bmp", 16, 24, 0.29125f, 0.781667f},
        {"bmpu\\b_blank.bmp", 300, 128, 0.79875f, 0.183333f},
        {"i_map_info01.bmp", 316, 232, 0.8f, 0.196667f},
        {"i_map_info02.bmp", 316, 232, 0.8f, 0.196667f},
        {"i_map_info03.bmp", 316, 232, 0.8f, 0.196667f},
        {"i_map_info04.bmp", 316, 232, 0.8f, 0.196667f},
        {"I_Game_Options_Hilight.bmp", 220, 34, 0.50375f, 0.558333f, "i_game_uibox.bmp"},
        {"I_Game_Return_Hilight.bmp", 220, 34, 0.50375f, 0.626667f, "i_game_uibox.bmp"},
        {"I_Game_Quit_Hilight.bmp", 220, 34, 0.50375f, 0.695f, "i_game_uibox.bmp"},
        {"I_Game_Yes_Hilight.bmp", 110, 34, 0.4025f, 0.575f, "I_Game_Sure.bmp"},
        {"I_Game_No_Hilight.bmp", 110, 34, 0.605f, 0.575f, "I_Game_Sure.bmp"},
        {"I_Congratulations_Continue_Hilight.bmp", 180, 30, 0.505f, 0.911667f, "I_Congratulations.bmp"},
        {"I_Start_Btn_Start_Hilight.bmp", 220, 34, 0.5f, 0.588333f, "I_Start_Bkg.bmp"},
        {"I_Start_Btn_Options_Hilight.bmp", 220, 34, 0.50125f, 0.655f, "I_Start_Bkg.bmp"},
        {"I_Start_Btn_Load_Hilight.bmp", 220, 34, 0.50125f, 0.721667f, "I_Start_Bkg.bmp"},
        {"I_Start_Btn_History_Hilight.bmp", 220, 34, 0.50125f, 0.855f, "I_Start_Bkg.bmp"},
        {"I_Start_Btn_HighScores_Hilight.bmp", 220, 34, 0.49875f, 0.788333f, "I_Start_Bkg.bmp"},
        {"I_Start_Btn_Quit_Hilight.bmp", 220, 34, 0.5f, 0.921667f, "I_Start_Bkg.bmp"},
        // The toggles' off pictures say OFF where the background says ON.
        {"I_Options_Btn_Music_Off.bmp", 96, 30, 0.22625f, 0.62f},
        {"I_Options_Btn_Radio_Off.bmp", 96, 30, 0.3525f, 0.62f},
        {"i_options_btn_vo_off.bmp", 200, 32, 0.305f, 0.291667f},
        {"I_Options_Btn_Low_Hilight.bmp", 104, 30, 0.15875f, 0.176667f, "I_Options_Bkg.bmp"},
        {"I_Options_Btn_Medium_Hilight.bmp", 104, 30, 0.30375f, 0.176667f, "I_Options_Bkg.bmp"},
        {"I_Options_Btn_High_Hilight.bmp", 104, 30, 0.45f, 0.176667f, "I_Options_Bkg.bmp"},
        {"I_Options_Btn_Return_Hilight.bmp", 220, 34, 0.535f, 0.943333f, "I_Options_Bkg.bmp"},
        {"I_Options_Btn_ReturnToGame_Hilight.bmp", 220, 34, 0.535f, 0.943333f},
        {"ui_shadows.bmp", 24, 24, 0.79375f, 0.961667f},
        {"I_History_Btn_Prev_Hilight.bmp", 84, 30, 0.15625f, 0.916667f, "I_History_Bkg.bmp"},
        {"I_History_Btn_Next_Hilight.bmp", 84, 30, 0.26625f, 0.916667f, "I_History_Bkg.bmp"},
        {"I_History_Btn_Return_Hilight.bmp", 160, 32, 0.5375f, 0.931667f, "I_History_Bkg.bmp"},
        {"hist\\ui_hist_btn_overlay.bmp", 240, 34, 0.1525f, 31.0f / 600},
        {"i_loadgame_exit_btn.bmp", 140, 32, 0.7325f, 0.775f, "i_loadgame_bkg.bmp"},
        {"i_savegame_exit_btn.bmp", 140, 32, 0.7125f, 0.763333f, "i_savegame_bkg.bmp"},
        {"i_load_save_hl.bmp", 268, 34, 259.0f / 800, 208.0f / 600},
        {"I_HiScores_Btn_Return_Hilight.bmp", 160, 30, 0.50875f, 0.96f, "i_hiscores_bkg.bmp"},
        {"i_map_save_highlight.bmp", 140, 34, 0.11375f, 0.686667f, "i_map_bkg.bmp"},
        {"i_map_load_highlight.bmp", 140, 34, 0.12375f, 0.756667f, "i_map_bkg.bmp"},
        {"i_map_options_highlight.bmp", 140, 34, 0.115f, 0.828333f, "i_map_bkg.bmp"},
        {"i_map_exit_highlight.bmp", 140, 34, 0.12375f, 0.903333f, "i_map_bkg.bmp"},
        {"i_map_info_accept.bmp", 84, 17, 0.65625f, 0.33f, "i_map_info01.bmp"},
        {"i_map_info_decline.bmp", 84, 17, 0.65875f, 0.36f, "i_map_info01.bmp"},
        {"i_map_info01_btn.bmp", 42, 22, 0.65625f, 0.0516667f, "i_map_info02.bmp"},
        {"i_map_info02_btn.bmp", 42, 22, 0.71125f, 0.0516667f, "i_map_info01.bmp"},
        {"i_map_info03_btn.bmp", 42, 22, 0.76625f, 0.0516667f, "i_map_info01.bmp"},
        {"i_map_info04_btn.bmp", 42, 22, 0.82f, 0.0516667f, "i_map_info01.bmp"},
        {"i_map_flag_japan_highlight.bmp", 26, 26, 0.5f, 0.5f},
    };
    for (int page = 1; page <= 3; ++page)
        all.push_back({"hist\\timeline-0" + std::to_string(page) + ".bmp", 200, 456, 0.1525f, 0.396667f});
    for (int entry = 1; entry <= 39; ++entry) {
        const std::string nn = (entry < 10 ? "0" : "") + std::to_string(entry);
        // The 39 entries fall into three pages of 13 rows, 35 pixels apart, with the first row
        // centred at y = 31. Entry 13 gives 35 * 12 + 31 = 451, and entry 14 starts the next page
        // at 31 again. Dividing by 600 makes it a fraction of the screen's height.
        const float row = (35.0f * ((entry - 1) % 13) + 31) / 600;
        all.push_back({"hist\\ui_hist_sel_" + nn + ".bmp", 236, 32, 0.1525f, row});
        all.push_back({"hist\\ui_hist_info_" + nn + ".bmp", 420, 104, 0.58375f, 0.396667f});
    }
    const char* const codes[] = {"tarn", "xmas", "thti", "john", "alph", "whis", "aleu", "midw", "fiji", "noum",
                                 "espi", "tara", "kwaj", "wake", "marc", "guam", "guad", "guin", "corl", "sans",
                                 "jima", "bonn", "phil", "leyt", "corr", "form", "okin", "npac"};
    // 28 codes with four prefixes each add 112 pop-ups, all drawn at the same place and named like
    // bmpu\\g_tarn_pop_up.bmp.
    for (const char* code : codes)
        for (const char* prefix : {"g", "b", "r", "y"})
            all.push_back({std::string("bmpu\\") + prefix + "_" + code + "_pop_up.bmp", 300, 128, 0.79875f, 0.183333f});
    return all;
}

// A loaded picture's pixels, as the surface manager reads them.
struct Loaded {
    int                  width = 0, height = 0;
    std::vector<uint8_t> bgra;   // rows bottom-up

    // Takes y from the top although the rows are stored bottom-up: in a picture 600 high, y = 0
    // reads stored row 599. The index counts four bytes a pixel with no padding between rows, and
    // nothing checks the range, so callers must keep x and y inside the picture.
    const uint8_t* At(int x, int y) const { return &bgra[((size_t)(height - 1 - y) * width + x) * 4]; }
    // All three colour bytes must lie strictly above the level, so a strong single colour does not
    // count as pale. The fourth byte is ignored.
    bool Brighter(int x, int y, int level) const
    {
        const uint8_t* p = At(x, y);
        return p[0] > level && p[1] > level && p[2] > level;
    }
};

class DemoPictures : public TempFolderTest {
protected:
    // The link lets the relative resource/ui paths used by Load reach the built content. Anything
    // written below resource would therefore land in that content, which is why the rebuild test
    // writes below game instead. When the content folder is missing, the failed assertion ends
    // SetUp before the link is made, and the test body does not run.
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_TRUE(std::filesystem::is_directory(GameFolder() / "resource" / "ui")) << "build the content target";
        std::filesystem::create_directory_symlink(GameFolder() / "resource", "resource");
    }

    // The file's own header says a 24-bit uncompressed BMP of its size, and
    // the platform's loader reads it.
    static bool Load(const Picture& p, Loaded& out)
    {
        std::string path = "resource/ui/" + p.file;
        for (char& c : path) c = c == '\\' ? '/' : c;
        const std::string bytes = ReadFile(path);
        // Reads a little-endian number by starting at its highest byte: the bytes 20 03 00 00 give
        // 0x320 = 800. The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended
        // into the bits already gathered.
        auto field = [&](size_t at, int size) {
            uint32_t v = 0;
            for (int i = size - 1; i >= 0; --i) v = v << 8 | (uint8_t)bytes[at + i];
            return v;
        };
        EXPECT_GE(bytes.size(), 54u) << p.file;
        // EXPECT_GE records the failure but carries on, so this return is what keeps field from
        // reading past the end of a short file. 54 bytes are the 14-byte file header and the
        // 40-byte info header.
        if (bytes.size() < 54) return false;
        EXPECT_EQ(bytes.substr(0, 2), "BM") << p.file;
        EXPECT_EQ(field(18, 4), (uint32_t)p.width) << p.file;
        // A BMP stored top-down has a negative height, which would not equal the expected value
        // here. That backs the bottom-up order which At relies on.
        EXPECT_EQ(field(22, 4), (uint32_t)p.height) << p.file;
        EXPECT_EQ(field(28, 2), 24u) << p.file;
        EXPECT_EQ(field(30, 4), 0u) << p.file;

        // LR_CREATEDIBSECTION is needed for GetObjectA to fill in bmBits; a device-dependent
        // bitmap would leave that pointer null.
        HANDLE bitmap = LoadImageA(nullptr, ("resource\\ui\\" + p.file).c_str(), IMAGE_BITMAP, 0, 0,
                                   LR_CREATEDIBSECTION | LR_LOADFROMFILE);
        EXPECT_NE(bitmap, nullptr) << p.file;
        if (!bitmap) return false;
        BITMAP info = {};
        GetObjectA(bitmap, sizeof(info), &info);
        out.width  = info.bmWidth;
        out.height = info.bmHeight;
        const uint8_t* bits = (const uint8_t*)info.bmBits;
        // The pixels belong to the bitmap, so they are copied out before DeleteObject frees them.
        out.bgra.assign(bits, bits + (size_t)info.bmWidthBytes * info.bmHeight);
        DeleteObject(bitmap);
        // False on a different size, because the caller walks the pixels by the listed width and
        // height and not by the loaded ones.
        return out.width == p.width && out.height == p.height;
    }
};

// Where the surface manager puts a picture's top-left corner.
int Origin(float centre, int screen, int size)
{
    // The 0.0005 makes up for fractions rounded down in the table: 0.588333 * 600 is 352.9998 and
    // would be cut to 352, while with the addition it is 353.3 and gives 353. A highlight 34 high
    // then starts at 353 - 17 = 336. For an odd size the half pixel is cut off at the end: 198 -
    // 8.5 gives 189.
    return (int)((int)((centre + 0.0005f) * screen) - size * 0.5f);
}

// Loads each picture, checks its rectangle against the screen, and for a highlight compares its
// label with the background at the same screen pixels. A picture that fails to load has already
// been reported by Load and is skipped, so one run names every bad file.
TEST_F(DemoPictures, EveryPictureLoadsAtItsSizeOnTheScreenWithItsLabelOnTheBackground)
{
    const std::vector<Picture> all = FrontEndPictures();
    for (const Picture& p : all) {
        Loaded picture;
        if (!Load(p, picture)) continue;
        const int left = Origin(p.x, 800, p.width), top = Origin(p.y, 600, p.height);
        EXPECT_TRUE(left >= 0 && top >= 0 && left + p.width <= 800 && top + p.height <= 600) << p.file << " off screen";

        if (!p.background) continue;
        const Picture* under = nullptr;
        for (const Picture& b : all)
            if (b.file == p.background) under = &b;
        ASSERT_NE(under, nullptr) << p.background;
        Loaded background;
        ASSERT_TRUE(Load(*under, background));
        const int bx = Origin(under->x, 800, under->width), by = Origin(under->y, 600, under->height);
        // The highlight's white label over the background's pale one.
        int ink = 0, matched = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                // Bright pixels of the highlight count as its label. Each is carried to the screen
                // and back into the background: I_Game_Yes_Hilight.bmp starts at (267, 328) and
                // I_Game_Sure.bmp at (220, 210), so its pixel (0, 0) falls on (47, 118) there. A
                // highlight must lie wholly inside its background, as At checks no range.
                if (!picture.Brighter(x, y, 200)) continue;
                ++ink;
                matched += background.Brighter(left + x - bx, top + y - by, 150);
            }
        // Without this minimum a picture with no bright pixels would pass the next check, since 0
        // >= 0 holds.
        EXPECT_GT(ink, 20) << p.file << " has no label";
        // A tenth of the label may miss. The division is in whole numbers, so 25 bright pixels
        // need 22 matches.
        EXPECT_GE(matched, ink * 9 / 10) << p.file << ": its label is not where " << p.background << " shows it";
    }
}

TEST_F(DemoPictures, ANewCampaignOnTheShippedMapOffersTheFirstBattle)
{
    // volatile makes the compiler keep this otherwise unused value, and with it the reference to
    // cGame that the linker has to resolve.
    volatile auto linkGame = &cGame::PreInit;   // links the static game object
    (void)linkGame;
    std::unique_ptr<cInterface> ui(new cInterface());
    ASSERT_TRUE(ui->LoadStartConditions());
    ui->RecomputeMap();
    std::vector<int> offered;
    // m_clickLocation is read just for flags marked clickable; it turns the flag's number into an
    // index into location, where 3 is the first battle.
    for (int n = 0; n < INTERFACE_FLAGS; ++n)
        if (ui->m_clickable[n]) offered.push_back(ui->m_clickLocation[n]);
    EXPECT_NE(std::find(offered.begin(), offered.end(), 3), offered.end()) << "the first battle, Tarn, is offered";
    for (int at : offered) EXPECT_TRUE(ui->location[at].playable && !ui->location[at].won) << at;
    // Covers every entry of the array, offered or not, so an entry left unnamed by the map file
    // fails here.
    for (const cLocation& at : ui->location) EXPECT_NE(at.name[0], 0);
}

// Compares whole files byte for byte, including the space after an empty "name:" and the blank
// line closing each slot. In the game folder itself only existence is checked, because a rebuild
// keeps files already there and their contents may differ from the shipped ones.
TEST_F(DemoPictures, ThePlayersFirstFilesHoldTenEmptySlotsAndAudibleOptions)
{
    std::string slots;
    for (int i = 0; i < 10; ++i)
        slots += "[game] " + std::to_string(i) + "\nname: \nsaved: FALSE\nscore: 0\nfile: resource\\data\\save" +
                 std::to_string(i) + ".dat\n\n";
    EXPECT_EQ(ReadFile(std::string(VORLANE_PLAYER_FILES) + "/resource/data/games.dat"), slots);
    EXPECT_EQ(ReadFile(std::string(VORLANE_PLAYER_FILES) + "/config.dat"),
              "sfx_level: 100\nvo_level: 100\nmusic_level: 70\nlod: high\ncheck_box1: true\ncheck_box2: false\n"
              "check_box3: false\n");
    EXPECT_TRUE(std::filesystem::exists(GameFolder() / "config.dat"));
    EXPECT_TRUE(std::filesystem::exists(GameFolder() / "resource" / "data" / "games.dat"));
}

TEST_F(DemoPictures, ARebuildKeepsThePlayersOptionsAndSlotsAndAddsOnlyMissingFiles)
{
    WriteFile("game/config.dat", "sfx_level: 20\n");
    // CMake needs the -D definitions ahead of -P for the script to see them. DESTINATION is
    // relative, so the copy goes to the game folder below the current one.
    const std::string layout = std::string(VORLANE_CMAKE) + " -DSOURCE=" + VORLANE_PLAYER_FILES +
                               "/.. -DDESTINATION=game -P " + VORLANE_PLAYER_FILES + "/../copy_missing.cmake > /dev/null";
    ASSERT_EQ(system(layout.c_str()), 0);
    EXPECT_EQ(ReadFile("game/config.dat"), "sfx_level: 20\n");
    EXPECT_EQ(ReadFile("game/resource/data/games.dat"), ReadFile(std::string(VORLANE_PLAYER_FILES) + "/resource/data/games.dat"));

    // The first run had to add this file and the second has to leave it alone, so the same command
    // is tested both with a file missing and with both present.
    WriteFile("game/resource/data/games.dat", "[game] 0\nname: Kept\n");
    ASSERT_EQ(system(layout.c_str()), 0);
    EXPECT_EQ(ReadFile("game/resource/data/games.dat"), "[game] 0\nname: Kept\n");
}

} // namespace
