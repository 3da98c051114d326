// The whole front end in a real X window, played with xdotool from the logos
// to the credits: the menus, options (a volume slider heard in the mixed
// output), the history with its hidden cheat switch, the high scores, a
// campaign with battles won and lost, its medals, a save and a load, and the
// final victory with a high score typed in. Each run waits on the states the
// interface logs and checks the screens against the demo pictures; a
// screenshot of each is kept beside the test.
#include "frontend_driver.h"
#include "frontend_places.h"

#include "campaign_files.h"
#include "game_process.h"
#include "wave_capture.h"

#include <winfile.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

namespace {

using namespace places;
using Clock = std::chrono::steady_clock;

// The location pictures' codes; none for 0, 1, 2, 18, 31, 32 and 33.
const char* const k_codes[35] = {nullptr, nullptr, nullptr, "tarn", "xmas", "thti", "john", "alph", "whis",
                                 "aleu",  "midw",  "fiji",  "noum", "espi", "tara", "kwaj", "wake", "marc",
                                 nullptr, "guam",  "guad",  "guin", "corl", "sans", "jima", "bonn", "phil",
                                 "leyt",  "corr",  "form",  "okin", nullptr, nullptr, nullptr, "npac"};

Place Timeline(int page)
{
    return {"hist\\timeline-0" + std::to_string(page) + ".bmp", k_timelineX, k_timelineY};
}

// Light text on a dark screen drawn as glyphs, not as the solid cells they
// lie in: the share of light pixels in the box around them in the rows.
double LightFill(const TestImage& shot, int top, int bottom)
{
    int x0 = shot.width, x1 = -1, y0 = bottom, y1 = -1, light = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const unsigned rgb = RgbAt(shot, x, y);
            if ((rgb >> 16) > 200 && (rgb >> 8 & 0xFF) > 200 && (rgb & 0xFF) > 200) {
                ++light;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    return light ? (double)light / ((x1 - x0 + 1) * (y1 - y0 + 1)) : 0.0;
}

// The share of pure white pixels in the shot.
double WhiteShare(const TestImage& shot)
{
    int white = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) white += RgbAt(shot, x, y) == 0xFFFFFF;
    return shot.width ? (double)white / (shot.width * shot.height) : 0.0;
}

class FrontEnd : public FrontEndInX {
protected:
    // From the start to the main menu: each logo and the splash skipped by a
    // click, each checked on the screen.
    ::testing::AssertionResult SkipToMainMenu()
    {
        if (auto r = Reach("LOGOS"); !r) return r;
        const auto started = Clock::now();
        if (auto r = WaitUntilShown("logo1", k_logoZp, 0.8, &k_logoMv); !r) return r;
        Click(0.5f, 0.5f);
        if (auto r = WaitUntilShown("logo2", k_logoMv, 0.8, &k_logoZp); !r) return r;
        // Alone, the first logo lasts 502 steps, over 8 s.
        if (Clock::now() - started > std::chrono::seconds(7))
            return ::testing::AssertionFailure() << "the click did not end the first logo";
        Click(0.5f, 0.5f);
        if (auto r = WaitUntilShown("logo3", k_logoKq, 0.8, &k_logoMv); !r) return r;
        Click(0.5f, 0.5f);
        if (auto r = Reach("SPLASH"); !r) return r;
        if (auto r = WaitUntilShown("splash", k_splash); !r) return r;
        Click(0.5f, 0.5f);
        if (auto r = Reach("START"); !r) return r;
        return WaitUntilShown("menu", k_menu);
    }

    // The history's pages forth and back, entry 37 on page 3 and its hidden
    // button, which switches cheat mode on; back to the main menu.
    ::testing::AssertionResult SwitchCheatModeOnInTheHistory()
    {
        if (auto r = ClickButton(k_menuHistory); !r) return r;
        if (auto r = Reach("HISTORY"); !r) return r;
        if (auto r = WaitUntilShown("history", k_history, 0.6); !r) return r;
        const Place page1 = Timeline(1), page2 = Timeline(2), page3 = Timeline(3);
        if (auto r = WaitUntilShown("history-page1", page1, 0.8, &page2); !r) return r;
        const struct {
            const Place& button;
            const Place& page;
            const Place& before;
            const char*  what;
        } turns[] = {{k_historyNext, page2, page1, "history-page2"},
                     {k_historyNext, page3, page2, "history-page3"},
                     {k_historyPrev, page2, page3, "history-back-to-page2"},
                     {k_historyNext, page3, page2, "history-page3-again"}};
        for (const auto& turn : turns) {
            if (auto r = ClickButton(turn.button); !r) return r;
            if (auto r = WaitUntilShown(turn.what, turn.page, 0.8, &turn.before); !r) return r;
        }
        // Entry 37 is the eleventh of page 3; the timeline lies over the
        // entry buttons' highlights.
        Click(k_entryX, EntryY(10));
        const Place text = {"hist\\ui_hist_info_37.bmp", k_entryTextX, k_entryTextY};
        const Place marker = {"hist\\ui_hist_sel_37.bmp", k_entryX, EntryY(10)};
        if (auto r = WaitUntilShown("history-entry37", text, 0.7); !r) return r;
        if (auto r = WaitUntilShown("history-entry37-marker", marker, 0.7); !r) return r;
        if (auto r = ClickButton(k_historyHidden); !r) return r;
        if (auto r = WaitForLog("Cheat mode ENABLED.\n"); !r) return r;
        if (auto r = ClickButton(k_historyReturn); !r) return r;
        return Reach("START");
    }

    // The main menu's Start, the campaign intro, a click: the new campaign's map.
    ::testing::AssertionResult StartNewCampaign()
    {
        if (auto r = ClickButton(k_menuStart); !r) return r;
        if (auto r = Reach("BATTLEINTRO"); !r) return r;
        if (auto r = WaitUntilShown("campaign-intro", k_intro, 0.7); !r) return r;
        Click(0.5f, 0.5f);
        if (auto r = Reach("BATTLEMAP"); !r) return r;
        return ShowsMap("map");
    }

    // The map, once its state is reached; recomputed first unless it was kept.
    ::testing::AssertionResult ShowsMap(const std::string& what, bool recomputed = true)
    {
        if (recomputed) {
            if (auto r = WaitForLog("Battlemap data invalid, recomputing.\n"); !r) return r;
            if (auto r = WaitForLog("  Done.\n"); !r) return r;
        }
        // Supply lines and location glyphs lie over the picture.
        if (auto r = WaitUntilShown(what, k_map, 0.5); !r) return r;
        // The map has no pure white: glyphs drawn as the solid cells they lie
        // in would show as white bands along the routes. The run goes on.
        EXPECT_LT(WhiteShare(LastShot()), 0.05) << what << ": the map's glyphs show as solid cells";
        return ::testing::AssertionSuccess();
    }

    // A click on the location's flag opens its panel with the briefing.
    ::testing::AssertionResult OpenPanel(const std::vector<MapLocation>& map, const std::vector<int>& flags,
                                         int location)
    {
        const auto flag = std::find(flags.begin(), flags.end(), location);
        if (flag == flags.end()) return ::testing::AssertionFailure() << "no flag for location " << location;
        Click(FlagX(map[location]), FlagY(map[location]));
        const std::string line = "[Battlemap] - User clicked LOCATION " + std::to_string(flag - flags.begin()) + " (" +
                                 std::to_string(location) + ")\n";
        if (auto r = WaitForLog(line); !r) return r;
        if (!k_codes[location]) return ::testing::AssertionSuccess();
        const Place briefing = {std::string("bmpu\\g_") + k_codes[location] + "_pop_up.bmp", k_popupX, k_popupY};
        return WaitUntilShown("briefing-" + std::to_string(location), briefing, 0.7);
    }

    // The location's flag, Accept, its area title for 5 s: the battle runs.
    ::testing::AssertionResult StartBattle(const std::vector<MapLocation>& map, const std::vector<int>& flags,
                                           int location)
    {
        if (auto r = OpenPanel(map, flags, location); !r) return r;
        if (auto r = ClickButton(k_accept); !r) return r;
        if (auto r = WaitForLog("[Battlemap] - User clicked ACCEPT\n"); !r) return r;
        if (auto r = Reach("START_AREA0"); !r) return r;
        const auto accepted = Clock::now();
        if (auto r = Reach("START_AREA1"); !r) return r;
        if (auto r = WaitUntilShown("area-title-" + std::to_string(location), k_areaTitle, 0.7); !r) return r;
        if (auto r = WaitForLog("cGame::StartGame(); [RUN]\n"); !r) return r;
        const auto shown = std::chrono::duration<double>(Clock::now() - accepted).count();
        if (shown < 4.8) return ::testing::AssertionFailure() << "the area title lasted " << shown << " s, not 5";
        // The script's own title for its first area may follow at once.
        Shot("battle-" + std::to_string(location));
        return ::testing::AssertionSuccess();
    }

    // The Continue button of a report or the medal page, until the next
    // state: a report takes no click while its sounds fade (500 ms), and its
    // button may still be lit from the page before.
    ::testing::AssertionResult Continue(const std::string& what, const std::string& next)
    {
        if (auto r = WaitUntilShown(what, k_report, 0.5); !r) return r;
        for (int attempt = 0; attempt < 8; ++attempt) {
            if (auto r = ClickButton(k_continue); !r) return r;
            if (WaitForLog("[INTERFACE_STATE_" + next + "]", 2)) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "Continue on " << what << " never led to " << next << "\n" << LogTail();
    }

    // The map's Exit or Load, confirmed with Yes.
    ::testing::AssertionResult Confirm(const Place& button)
    {
        if (auto r = ClickButton(button); !r) return r;
        if (auto r = WaitUntilShown("confirmation", k_confirm, 0.6); !r) return r;
        return ClickButton(k_yes);
    }

    // Quit on the main menu, a click on the credits: exit code 0, and a clean
    // log expected.
    ::testing::AssertionResult QuitThroughCredits()
    {
        if (auto r = ClickButton(k_menuQuit); !r) return r;
        if (auto r = Reach("CREDITS1"); !r) return r;
        if (auto r = WaitUntilShown("credits", k_credits); !r) return r;
        Click(0.5f, 0.5f);
        const int code = WaitForExit();
        const std::string log = ReadFile("debug.txt");
        if (code != 0) return ::testing::AssertionFailure() << "exit code " << code << "\n" << LogTail();
        // What the log says is checked, and the run's own checks go on.
        EXPECT_EQ(CheckCleanLog(log), "") << log;
        for (const char* bad : {"ERR", "<<", "Vorlane Engine: Error"})
            if (const size_t at = log.find(bad); at != std::string::npos)
                ADD_FAILURE() << "in the log: " << log.substr(at, 200);
        return ::testing::AssertionSuccess();
    }
};

// The options' music slider, dragged from 0 (the silent configuration) to
// its end, back to 0 and to the middle: the music is heard loud, not at all,
// then softer. The level and the level of detail chosen are saved.
TEST_F(FrontEnd, TheMenusOptionsHistoryAndHighScores)
{
    UseWaveOutput();
    ASSERT_TRUE(Start(
        [] {
            WriteFile("config.dat", "sfx_level: 0\nvo_level: 0\nmusic_level: 0\nlod: med\n"
                                    "check_box1: false\ncheck_box2: false\ncheck_box3: false\n");
        },
        "wave"));
    ASSERT_TRUE(SkipToMainMenu());

    ASSERT_TRUE(ClickButton(k_menuOptions));
    ASSERT_TRUE(Reach("OPTIONS"));
    ASSERT_TRUE(WaitUntilShown("options", k_options, 0.7));
    const float halfTrack = Picture(k_sliderTrack).width / 1600.0f;
    const float from = k_sliderX - halfTrack + k_sliderLeftInset, to = k_sliderX + halfTrack - k_sliderRightInset;
    auto glide = [&](float start, float end) {
        for (int i = 1; i <= 20; ++i) {
            PointAt(start + (end - start) * i / 20, k_musicSliderY);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        std::this_thread::sleep_for(std::chrono::seconds(2));
    };
    // A while on the screen to be heard silent, the music at level 0.
    PointAt(from, k_musicSliderY);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const double pressedAfter = std::chrono::duration<double>(Clock::now() - StartedAt()).count();
    Press();
    glide(from, to + 0.01f);
    glide(to + 0.01f, from - 0.01f);
    glide(from - 0.01f, (from + to) / 2);
    Release();
    Shot("options-music-half");
    ASSERT_TRUE(ClickButton(k_optionsHigh));
    ASSERT_TRUE(WaitForLog("[Options] - User set m_lod = INTERFACE_LOD_HIGH\n"));
    ASSERT_TRUE(ClickButton(k_optionsReturn));
    ASSERT_TRUE(WaitForLog("[Options] - User clicked EXIT (return to [3])\n"));
    ASSERT_TRUE(Reach("START"));

    ASSERT_TRUE(SwitchCheatModeOnInTheHistory());

    ASSERT_TRUE(ClickButton(k_menuHighScores));
    ASSERT_TRUE(Reach("HISCORE"));
    ASSERT_TRUE(WaitUntilShown("high-scores", k_hiscores, 0.7));
    ASSERT_TRUE(ClickButton(k_hiscoresReturn));
    ASSERT_TRUE(Reach("START0"));
    ASSERT_TRUE(Reach("START"));
    ASSERT_TRUE(QuitThroughCredits());

    const std::string config = ReadFile("config.dat");
    EXPECT_NE(config.find("music_level: 50\n"), std::string::npos) << config;
    EXPECT_NE(config.find("lod: high\n"), std::string::npos) << config;

    const Capture capture = ReadCapture(WaveOutputFile());
    ASSERT_GT(capture.Frames(), 0u) << "no wave output";
    const std::vector<Burst> bursts = FindBursts(capture, 0, 0.8);
    ASSERT_GE(bursts.size(), 2u) << "the music was not heard, then silenced, then heard again";
    // The output starts before the engine's start ends: a sound heard before
    // the slider was pressed was the music at level 0.
    EXPECT_GT(capture.Seconds(bursts[0].begin), pressedAfter - 0.5) << "heard before the slider was raised";
    EXPECT_GT(capture.Seconds(bursts[0].Length()), 2.0) << "the music at full level";
    const Burst loud = bursts[0];
    const Burst soft = {bursts[1].begin + (size_t)(0.8 * capture.rate),
                        std::min(bursts[1].end, bursts[1].begin + (size_t)(2.4 * capture.rate))};
    ASSERT_GT(soft.end, soft.begin);
    const double loudRms = MiddleRms(capture, 0, loud), softRms = MiddleRms(capture, 0, soft);
    EXPECT_GT(softRms, 1e-3) << "the music at half level";
    EXPECT_GT(loudRms, 1.3 * softRms) << "full " << loudRms << ", half " << softRms;
}

// A new campaign: a battle won (its report, its medals), the campaign saved
// in a slot, a defence lost, and the save loaded back: the location that the
// loss took is offered again.
TEST_F(FrontEnd, ACampaignsBattlesWonAndLostItsSaveAndLoad)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(SkipToMainMenu());
    ASSERT_TRUE(SwitchCheatModeOnInTheHistory());
    std::vector<MapLocation> map = ReadLocations(ReadFile(ResolveFileName("resource\\data\\map.dat")));
    ASSERT_TRUE(StartNewCampaign());

    // A defence where one is offered: an attack may cost a friendly location
    // at random.
    auto defence = [&map](const std::vector<int>& flags) {
        for (int l : flags)
            if (map[l].friendly) return l;
        return flags.front();
    };
    const std::vector<int> flags = FlagLocations(map);
    ASSERT_FALSE(flags.empty()) << "the new campaign offers no location";
    const int first = defence(flags);
    ASSERT_TRUE(StartBattle(map, flags, first));
    ASSERT_TRUE(PressKeyUntil("w", "CHEAT WIN - you're such a wimp.\n"));
    ASSERT_TRUE(Reach("GAME_WON"));
    // Fewer than three gun positions stand in every demo battle: a medal.
    ASSERT_TRUE(Continue("won-report", "MEDALS"));
    ASSERT_TRUE(Continue("medals", "BATTLEMAP"));
    ASSERT_TRUE(ShowsMap("map-after-a-win"));
    map[first].friendly = map[first].playable = map[first].won = true;

    ASSERT_TRUE(ClickButton(k_mapSave));
    ASSERT_TRUE(Reach("SAVEGAME"));
    ASSERT_TRUE(WaitUntilShown("save", k_saveGame, 0.6));
    const int slot = 3;
    ASSERT_TRUE(ClickButton(SaveSlot(slot)));
    ASSERT_TRUE(WaitForLog("[GameData] Save Game 3.\n"));
    ASSERT_TRUE(Reach("BATTLEMAP"));
    ASSERT_TRUE(ShowsMap("map-after-the-save", false));
    const std::string games = ReadFile(ResolveFileName("resource\\data\\games.dat"));
    EXPECT_EQ(SlotField(games, slot, "saved:"), "TRUE") << games;
    EXPECT_TRUE(std::regex_match(SlotField(games, slot, "name:"), std::regex(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d)")))
        << games;
    EXPECT_GE(atoi(SlotField(games, slot, "score:").c_str()), 10000) << "the won battle's score";
    const std::string file = SlotField(games, slot, "file:");
    ASSERT_FALSE(file.empty()) << games;
    const std::string campaign = ReadFile(ResolveFileName(file.c_str()));
    EXPECT_TRUE(ReadLocations(campaign)[first].won) << campaign;

    const std::vector<int> later = FlagLocations(map);
    const int second = defence(later);
    ASSERT_TRUE(StartBattle(map, later, second));
    ASSERT_TRUE(PressKeyUntil("l", "CHEAT LOSE - you're such a wimp.\n"));
    ASSERT_TRUE(Reach("GAME_OVER"));
    ASSERT_TRUE(Reach("LOST_LEVEL"));
    ASSERT_TRUE(Continue("lost-report", "BATTLEMAP"));
    ASSERT_TRUE(ShowsMap("map-after-a-loss"));

    ASSERT_TRUE(Confirm(k_mapLoad));
    ASSERT_TRUE(Reach("LOADGAME"));
    ASSERT_TRUE(WaitUntilShown("load", k_loadGame, 0.6));
    ASSERT_TRUE(ClickButton(LoadSlot(slot)));
    ASSERT_TRUE(WaitForLog("[GameData] Load Game 3.\n"));
    ASSERT_TRUE(Reach("BATTLEMAP"));
    ASSERT_TRUE(ShowsMap("map-loaded"));
    ASSERT_TRUE(OpenPanel(map, later, second));
    ASSERT_TRUE(ClickButton(k_decline));
    ASSERT_TRUE(WaitForLog("[Battlemap] - User clicked DECLINE\n"));

    ASSERT_TRUE(Confirm(k_mapExit));
    ASSERT_TRUE(Reach("START"));
    ASSERT_TRUE(QuitThroughCredits());
}

// A saved campaign one battle from the end (19 locations won, Okinawa
// offered), loaded from the main menu: the last battle won, the campaign's
// medals, the final picture, a name typed into the high scores.
TEST_F(FrontEnd, TheFinalVictoryEntersAHighScore)
{
    const std::set<int> won = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 24, 25, 34};
    const int last = 30, score = 5000;
    std::string campaign;
    ASSERT_TRUE(Start([&] {
        campaign = CampaignWithWon(ReadFile(ResolveFileName("resource\\data\\map.dat")), won);
        const char file[] = "resource\\data\\lastbattle.dat";
        WriteFile(ResolveFileName(file), campaign);
        WriteFile(ResolveFileName("resource\\data\\games.dat"), GameListWithSlot(0, "One more battle", score, file));
    }));
    const std::vector<MapLocation> map = ReadLocations(campaign);
    const std::vector<int> flags = FlagLocations(map);
    ASSERT_NE(std::find(flags.begin(), flags.end(), last), flags.end()) << "the saved campaign does not offer Okinawa";
    ASSERT_TRUE(SkipToMainMenu());
    ASSERT_TRUE(SwitchCheatModeOnInTheHistory());

    ASSERT_TRUE(ClickButton(k_menuLoad));
    ASSERT_TRUE(Reach("LOADGAME"));
    ASSERT_TRUE(WaitUntilShown("load", k_loadGame, 0.6));
    // The heading "Select a game to load:" about y 150, white.
    const double fill = LightFill(Shot("load-heading"), 135, 166);
    EXPECT_GT(fill, 0.0) << "no heading";
    EXPECT_LT(fill, 0.6) << "the heading is drawn as solid boxes";
    ASSERT_TRUE(ClickButton(LoadSlot(0)));
    ASSERT_TRUE(WaitForLog("[GameData] Load Game 0.\n"));
    ASSERT_TRUE(Reach("BATTLEMAP"));
    ASSERT_TRUE(ShowsMap("loaded-map"));

    ASSERT_TRUE(StartBattle(map, flags, last));
    ASSERT_TRUE(PressKeyUntil("w", "CHEAT WIN - you're such a wimp.\n"));
    ASSERT_TRUE(Reach("GAME_WON"));
    ASSERT_TRUE(Continue("won-report", "MEDALS"));
    ASSERT_TRUE(Continue("medals", "FINALWIN"));
    ASSERT_TRUE(WaitUntilShown("final-picture", k_finalCheatWin, 0.7));
    Click(0.5f, 0.5f);
    ASSERT_TRUE(Reach("HISCORE"));
    ASSERT_TRUE(WaitUntilShown("high-score-awaits-a-name", k_hiscores, 0.6));
    EXPECT_EQ(XServer::Run({"xdotool", "type", "--delay", "120", "Ace"}), 0);
    EXPECT_EQ(XServer::Run({"xdotool", "key", "Return"}), 0);
    ASSERT_TRUE(WaitForLog("[GameData] saving Hiscores.\n"));
    Shot("high-score-named");
    ASSERT_TRUE(ClickButton(k_hiscoresReturn));
    ASSERT_TRUE(Reach("START0"));
    ASSERT_TRUE(Reach("START"));
    ASSERT_TRUE(QuitThroughCredits());

    // The best row: the name, the campaign's medal kinds 0 (no battle lost)
    // and 1 (the islands all won) among those of the battle, one count glyph
    // each, the score with the last battle's 10000 at least.
    std::istringstream table(ReadFile("highscores.dat"));
    std::string name, kinds, counts;
    unsigned long best = 0;
    ASSERT_TRUE(table >> name >> kinds >> counts >> best) << ReadFile("highscores.dat");
    EXPECT_EQ(name, "Ace");
    EXPECT_NE(kinds.find('0'), std::string::npos) << kinds;
    EXPECT_NE(kinds.find('1'), std::string::npos) << kinds;
    EXPECT_EQ(counts.size(), kinds.size()) << counts;
    EXPECT_GE(best, (unsigned long)score + 10000);
}

} // namespace
