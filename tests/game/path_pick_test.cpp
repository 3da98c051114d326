// Path picks and height maps read from real files along the search path into
// the game object's tables: the demo level as the movement controller will fly
// it, targets kept above the ground, path lists and their markers, bad records
// skipped with a log line, and hostile text that must end safely.
#include "game_state.h"
#include "named_case.h"
#include "render_fixture.h"

#include "g_path_mngr.h"

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <vector>

namespace {

// Marks the unused tail of a path row. Row() cuts it off, so an expected row lists just the
// entries before it.
const int k_end = -3;

// Each test writes a real file, loads it through m_manager and reads the result from the game
// object's tables. The fixture first fills those tables with values the tests can tell from the
// reader's, so an entry left alone looks different from one that was reset or written.
class PathPickTest : public GameStateTest<DataFilesTest> {
protected:
    // The base set-up comes first because the lines after it use the game object. 7 is neither the
    // end value nor a marker, so a row still full of 7s was never reset by a paths block.
    void SetUp() override
    {
        GameStateTest<DataFilesTest>::SetUp();
        m_manager.Startup();
        ResetPaths(7);
        // Tests look for an x still at -1 to prove that a target was not stored, so a new test
        // should not give -1 as an x coordinate.
        for (cVector3& t : Game()->m_pathTargets) t = cVector3(-1.0f);
    }

    // Every path entry set to value, so a test sees what the reader wrote.
    static void ResetPaths(int value)
    {
        for (auto& row : Game()->m_paths)
            for (int& entry : row) entry = value;
    }
    // Gives the grid a ground other than 0. With 9 in the cells, a cell the reader cleared shows 0
    // and a cell it left alone still shows 9.
    static void FillGrid(int height)
    {
        for (auto& row : Game()->m_heightGrid)
            for (int& cell : row) cell = height;
    }
    // The file goes to resource/data but is asked for as data\test.pth, so the search path has to
    // supply the resource directory. The load counts as a success even when records in it are bad;
    // tests learn of skipped records from the log and the tables.
    void LoadPicks(const std::string& text)
    {
        WriteFile("resource/data/test.pth", text);
        // A failed ASSERT leaves this helper alone, and the calling test runs on.
        ASSERT_TRUE(m_manager.LoadPathPick("data\\test.pth"));
    }
    void LoadHeights(const std::string& text)
    {
        WriteFile("resource/data/test.map", text);
        ASSERT_TRUE(m_manager.LoadHeightMap("data\\test.map"));
    }
    // Returns the row without its trailing end values. A reset row comes back empty, while a row
    // no block touched comes back as a full length of 7s and cannot pass for an empty one.
    static std::vector<int> Row(int n)
    {
        std::vector<int> row(Game()->m_paths[n], Game()->m_paths[n] + GAME_PATH_LENGTH);
        while (!row.empty() && row.back() == k_end) row.pop_back();
        return row;
    }
    // The height travels in y, while x and z choose the cell.
    static void SetGround(float x, float z, int height) { Game()->SetHeight(cVector3(x, (float)height, z)); }

    cPathManager m_manager;
};

// The generated level of the first battle, as the level loader reads it.
TEST_F(PathPickTest, DemoLevelIsANetworkAFlyerCanFollow)
{
    const char* game = getenv("VORLANE_GAME_DIR");
    // Has to stop the test here, since building a filesystem path from a null pointer is
    // undefined.
    ASSERT_TRUE(game) << "VORLANE_GAME_DIR is not set";
    const std::filesystem::path data = std::filesystem::path(game) / "resource" / "data";
    ASSERT_TRUE(std::filesystem::exists(data / "area_tarn.pth")) << "build the content target first: " << data;
    std::filesystem::create_directories("resource/data");
    // The copy throws if a file of that name is already there, so the test counts on a fresh
    // working directory.
    for (const char* name : {"area_tarn.map", "area_tarn.pth"}) std::filesystem::copy(data / name, "resource/data");

    // The heights go first because the path loader lifts targets against the grid as it stands. In
    // the other order the targets would be fitted to old ground and the clearance check below
    // could fail.
    ASSERT_TRUE(m_manager.LoadHeightMap("data\\area_tarn.map"));
    ASSERT_TRUE(m_manager.LoadPathPick("data\\area_tarn.pth"));
    // The loaders' complaints carry "<<", as in "<< Error in path file. >>", so a log without it
    // means that no record was skipped.
    EXPECT_EQ(Log().find("<<"), std::string::npos) << Log();
    EXPECT_NE(m_manager.GetPathPick("targets:"), nullptr);

    cGame* g = Game();
    // The grid has 200 x 200 = 40000 cells, so more than 20000 below zero means that over half the
    // map is sea. Cells at exactly 0 count as neither sea nor land.
    int sea = 0, land = 0;
    for (auto& row : g->m_heightGrid)
        for (int h : row) {
            if (h < 0) ++sea;
            if (h > 0) ++land;
        }
    EXPECT_GT(sea, 20000) << "open sea";
    EXPECT_GT(land, 500) << "islands";
    EXPECT_LT(g->GetHeight(cVector3(0, 0, 0)), 0) << "the fleet's anchorage is water";

    // Paths 0 to 9 chain; every target a flyer reaches clears the ground, and
    // every marker leads to a path that starts with a target.
    auto startsWithTarget = [&](int p) { return p >= 0 && p < GAME_PATH_TARGETS && g->m_paths[p][0] >= 0; };
    int routes = 0;
    // Stops at the first path that does not start with a target, so routes is the length of the
    // unbroken run from path 0, at most 10.
    for (int p = 0; p < 10 && startsWithTarget(p); ++p, ++routes) {
        const int* row = g->m_paths[p];
        int i = 0;
        // Target indices are 0 or more and markers are negative, so i ends on the row's first
        // marker.
        for (; i < GAME_PATH_LENGTH && row[i] >= 0; ++i) {
            const cVector3& t = g->m_pathTargets[row[i]];
            // Over water this asks for less than the loader gives: with ground at -50 it accepts
            // 10, while the loader stores at least 60.
            EXPECT_GE(t.y, (float)g->GetHeight(t) + 60.0f) << "path " << p << " entry " << i;
            // Stricter than the loader, which goes above 1000 over a high peak. With the 60 of
            // clearance it means that no target on these routes stands over ground higher than
            // 940.
            EXPECT_LE(t.y, 1000.0f);
        }
        // An ASSERT and not an EXPECT, because the lines below read row[i], which would lie past
        // the row if no marker was found.
        ASSERT_LT(i, GAME_PATH_LENGTH) << "path " << p << " has no marker";
        if (row[i] == -1) {
            // -1 is a branch and names two paths. The reader drops a list whose branch lacks its
            // second path, so both entries are there once the file has loaded without a complaint.
            EXPECT_TRUE(startsWithTarget(row[i + 1]) && startsWithTarget(row[i + 2])) << "path " << p;
        } else if (row[i] == -2) {
            EXPECT_TRUE(startsWithTarget(row[i + 1])) << "path " << p;
        } else {
            EXPECT_EQ(row[i], k_end);
        }
    }
    EXPECT_GE(routes, 4);
}

// One target line: the ground under it, the height in the file and the height the loader should
// store. The name sits in the base struct, hence the inner braces in the case lists.
struct TargetCase : NamedCase {
    int   ground;
    float y;
    float stored;
};

class TargetHeightTest : public PathPickTest, public ::testing::WithParamInterface<TargetCase> {};

// The ground is read from the height map loaded before; under water it counts as 0.
TEST_P(TargetHeightTest, TargetKeptAboveTheGroundAndBelowTheCeiling)
{
    const TargetCase& c = GetParam();
    // Set before the load and at the target's own x and z, so the loader finds this ground under
    // the target.
    SetGround(1000, -2000, c.ground);
    LoadPicks("targets:\ntarget: 42 1000 " + std::to_string(c.y) + " -2000\npaths:\ndone\n");
    const cVector3& t = Game()->m_pathTargets[42];
    EXPECT_FLOAT_EQ(t.x, 1000.0f);
    EXPECT_FLOAT_EQ(t.y, c.stored);
    EXPECT_FLOAT_EQ(t.z, -2000.0f);
}

// The ceiling is applied before the clearance. At the peak, 2000 is cut to 1000, then raised to
// 990 + 60 = 1050. Low over land, 10 becomes 300 + 60 = 360; over water the ground counts as 0,
// which gives 60.
INSTANTIATE_TEST_SUITE_P(Cases, TargetHeightTest,
                         ::testing::Values(TargetCase{{"high_above_land"}, 300, 5000.0f, 1000.0f},
                                           TargetCase{{"low_over_land"}, 300, 10.0f, 360.0f},
                                           TargetCase{{"low_over_water"}, -50, 20.0f, 60.0f},
                                           TargetCase{{"clear_of_the_ground"}, 100, 500.0f, 500.0f},
                                           TargetCase{{"ceiling_over_a_peak"}, 990, 2000.0f, 1050.0f}),
                         CaseName());

struct ListCase : NamedCase {
    const char*                     paths;   // the text after "paths:"
    std::map<int, std::vector<int>> rows;    // rows expected; every other row is empty
    const char*                     log;     // a log line expected, or ""
};

class PathListTest : public PathPickTest, public ::testing::WithParamInterface<ListCase> {};

// The targets part is empty, yet lists naming targets 1 or 11 are accepted: the reader checks that
// an index is in range, not that the file gave that target.
TEST_P(PathListTest, ListsAndMarkersAreReadIntoTheirRows)
{
    const ListCase& c = GetParam();
    LoadPicks(std::string("targets:\npaths:\n") + c.paths);
    // Goes over the whole table, so entries written to a wrong row, or left behind by a skipped
    // path, fail as well.
    for (int n = 0; n < GAME_PATH_TARGETS; ++n) {
        auto expected = c.rows.count(n) ? c.rows.at(n) : std::vector<int>();
        EXPECT_EQ(Row(n), expected) << "path " << n;
    }
    // An empty text means that the log must hold no complaint at all.
    if (*c.log)
        EXPECT_NE(Log().find(c.log), std::string::npos) << Log();
    else
        EXPECT_EQ(Log().find("<<"), std::string::npos) << Log();
}

// A list ends after ten entries, after the end marker, or after a marker's own paths: "1 2 -1 1 2"
// is two targets and a branch to path 1 or 2. Surplus words are skipped with a log line, but a bad
// entry voids its whole path, so "1 300" leaves row 0 empty and not {1}. With nine targets before
// it, a -1 in tenth place has no room for its two paths.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathListTest,
    ::testing::Values(
        ListCase{{"markers"}, "path: 0 list: 1 2 -1 1 2\npath: 1 list: 3 -2 0\npath: 2 list: 4 -3\ndone\n",
                 {{0, {1, 2, -1, 1, 2}}, {1, {3, -2, 0}}, {2, {4}}}, ""},
        ListCase{{"ten_entries_then_the_next_line"},
                 "path: 5 list: 0 1 2 3 4 5 6 7 8 9\npath: 6 list: 10 11\ndone\n",
                 {{5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, {6, {10, 11}}}, ""},
        ListCase{{"end_marker_inside_a_list"}, "path: 0 list: 1 2 -3 4 5\npath: 1 list: 6\ndone\n",
                 {{0, {1, 2}}, {1, {6}}}, "words skipped up to the next <path:>"},
        ListCase{{"eleven_entries"}, "path: 0 list: 0 1 2 3 4 5 6 7 8 9 10\npath: 1 list: 3\ndone\n",
                 {{0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, {1, {3}}}, "words skipped up to the next <path:>"},
        ListCase{{"tenth_entry_then_done"}, "path: 0 list: 0 1 2 3 4 5 6 7 8 9 done path: 1 list: 3\n",
                 {{0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}}, ""},
        ListCase{{"done_ends_the_file"}, "path: 0 list: 1 2 done\npath: 1 list: 3\n", {{0, {1, 2}}}, ""},
        ListCase{{"text_ends_without_done"}, "path: 0 list: 1 2\npath: 1 list: 3", {{0, {1, 2}}, {1, {3}}}, ""},
        ListCase{{"words_before_the_first_path"}, "junk 12\npath: 0 list: 1\ndone\n", {{0, {1}}},
                 "words skipped up to the next <path:>"},
        ListCase{{"path_index_too_large"}, "path: 300 list: 1\npath: 1 list: 2\ndone\n", {{1, {2}}},
                 "path <300> skipped"},
        ListCase{{"path_index_negative"}, "path: -1 list: 1\ndone\n", {}, "path <-1> skipped"},
        ListCase{{"path_index_not_a_number"}, "path: one list: 1\ndone\n", {}, "path <one> skipped"},
        ListCase{{"target_index_too_large"}, "path: 0 list: 1 300\npath: 1 list: 2\ndone\n", {{1, {2}}},
                 "path <0> skipped"},
        ListCase{{"marker_below_the_end_marker"}, "path: 0 list: 1 -4 2\ndone\n", {}, "path <0> skipped"},
        ListCase{{"entry_not_a_number"}, "path: 0 list: 1 two\ndone\n", {}, "path <0> skipped"},
        ListCase{{"branch_without_its_second_path"}, "path: 0 list: 1 -1 2\ndone\n", {}, "path <0> skipped"},
        ListCase{{"jump_to_a_marker"}, "path: 0 list: 1 -2 -3\ndone\n", {}, "path <0> skipped"},
        ListCase{{"branch_at_the_tenth_entry"}, "path: 0 list: 0 1 2 3 4 5 6 7 8 -1\ndone\n", {},
                 "path <0> skipped"}),
    CaseName());

TEST_F(PathPickTest, TargetsWithBadIndicesOrCoordinatesAreSkipped)
{
    // 1e40 is beyond the range of a float. The stray word stands before target 9 to show that
    // reading picks up again at the next record.
    LoadPicks("targets:\n"
              "target: 300 1 100 1\ntarget: -1 2 100 2\ntarget: first 3 100 3\ntarget: 7 x 100 7\n"
              "target: 8 1e40 100 8\nstray\ntarget: 9 9 100 9\npaths:\ndone\n");
    // 0 and 299 are the ends of the table: index -1 or a word must not land in the first target,
    // nor 300 in the last.
    for (int n : {0, 7, 8, 299}) EXPECT_FLOAT_EQ(Game()->m_pathTargets[n].x, -1.0f) << "target " << n;
    EXPECT_FLOAT_EQ(Game()->m_pathTargets[9].x, 9.0f);
    for (const char* index : {"<300>", "<-1>", "<first>", "<7>", "<8>"})
        EXPECT_NE(Log().find(std::string("target ") + index + " skipped"), std::string::npos) << index << Log();
}

// Each block resets every path; targets keep what no block names.
TEST_F(PathPickTest, BlocksResetThePathsAndAreNamed)
{
    LoadPicks("targets:\ntarget: 1 10 100 10\npaths:\npath: 0 list: 1\ndone\n");
    ASSERT_EQ(Row(0), std::vector<int>({1}));
    // The first word of a block becomes its name, so "wrong" can be looked up later. The complaint
    // does not stop the reading, and path 3 is still filled.
    LoadPicks("wrong\ntargets:\ntarget: 2 20 100 20\npaths:\npath: 3 list: 2\ndone\n");
    EXPECT_NE(Log().find("ERR in path file, no <targets:>"), std::string::npos) << Log();
    EXPECT_EQ(Row(0), std::vector<int>());
    EXPECT_EQ(Row(3), std::vector<int>({2}));
    EXPECT_FLOAT_EQ(Game()->m_pathTargets[1].x, 10.0f);
    EXPECT_NE(m_manager.GetPathPick("wrong"), nullptr);
    EXPECT_NE(m_manager.GetPathPick("targets:"), nullptr);

    // Empties the log so that the line checked below can come from this lookup alone.
    ClearLog();
    EXPECT_EQ(m_manager.GetPathPick("missing"), nullptr);
    EXPECT_NE(Log().find("<< cMoveManager::GetPathPick() - Error opening <missing> >>"), std::string::npos) << Log();
    m_manager.DeleteAllPathPick();
    EXPECT_EQ(m_manager.GetPathPick("targets:"), nullptr);
}

TEST_F(PathPickTest, EndEndsTheFileAtABlockStart)
{
    // Where a block's name is expected, "end:" closes the file. Row 0 keeps its 7s, which shows
    // that the reset belongs to a block and not to the load itself.
    LoadPicks("end:\ntargets:\ntarget: 1 10 100 10\npaths:\npath: 0 list: 1\ndone\n");
    EXPECT_EQ(Game()->m_paths[0][0], 7) << "nothing read, nothing reset";
    EXPECT_FLOAT_EQ(Game()->m_pathTargets[1].x, -1.0f);
}

// The next word after a path line without "list:" starts a new block.
TEST_F(PathPickTest, PathLineWithoutListEndsThePathsPart)
{
    // "lst:" ends the paths part, so "2" is taken as the name of the next block and draws the
    // complaint about targets. Row 0 is empty in the end because a later block reset it.
    LoadPicks("targets:\npaths:\npath: 0 list: 1\npath: 1 lst: 2\ntargets:\npaths:\npath: 4 list: 5\ndone\n");
    EXPECT_NE(Log().find("<< Error in path file. >>"), std::string::npos) << Log();
    EXPECT_NE(Log().find("no <targets:>"), std::string::npos) << "the word 2 started a block: " << Log();
    EXPECT_EQ(Row(0), std::vector<int>());
    EXPECT_EQ(Row(4), std::vector<int>({5}));
}

TEST_F(PathPickTest, MissingFilesKeepTheTables)
{
    // A single cell away from its start value, so a grid cleared by the failed load would show.
    Game()->m_heightGrid[3][4] = 55;
    EXPECT_FALSE(m_manager.LoadPathPick("data\\none.pth"));
    EXPECT_FALSE(m_manager.LoadHeightMap("data\\none.map"));
    for (const char* line : {"<< cMoveManager::LoadPathPick() - Error opening file <data\\none.pth> >>",
                             "<< cMoveManager::LoadHeightMap() - Error opening file <data\\none.map> >>"})
        EXPECT_NE(Log().find(line), std::string::npos) << line;
    EXPECT_EQ(Game()->m_paths[0][0], 7);
    EXPECT_EQ(Game()->m_heightGrid[3][4], 55);
}

// Text that ends anywhere, words longer than any buffer and bytes that are no
// text at all end the reading, keeping what was whole.
TEST_F(PathPickTest, HostileTextEndsSafely)
{
    const std::string longWord(5000, 'x');
    // The text with a zero byte needs its length, 8 + 1 + 15 = 24, or the string would end at that
    // byte.
    const std::string cases[] = {
        "targets:\ntarget: 5 1 2",
        "targets:\ntarget:",
        "targets:\npaths:\npath: 0",
        "targets:\npaths:\npath: 0 list:",
        "targets: " + longWord + " paths: path: 0 list: 1 " + longWord + " done",
        longWord + " end:",
        std::string("targets:\0target: 5 1 2 3", 24),
        "\x01\x02\xff\xfe\t\ttarget: 3\t4 5 6\r\n\x7f",
    };
    for (const std::string& text : cases) {
        LoadPicks(text);
        // The first text gives x and y but no z. An x still at -1 shows that a target is stored
        // whole or not at all.
        EXPECT_FLOAT_EQ(Game()->m_pathTargets[5].x, -1.0f) << text.substr(0, 40);
    }
    // Checked once after the last text, since neither the tables nor the log are cleared between
    // texts.
    EXPECT_EQ(Row(0), std::vector<int>());
    EXPECT_NE(Log().find("the text ends inside target <5>"), std::string::npos) << Log();
}

TEST_F(PathPickTest, HeightsFillTheGridXFastest)
{
    std::string text;
    // k % 200 is the first grid index and k / 200 the second. For k = 403 they are 3 and 2, and
    // the height is 3 - 14 = -11.
    for (int k = 0; k < 40000; ++k) text += std::to_string(k % 200 - (k / 200) * 7) + (k % 200 == 199 ? "\n" : " ");
    text += "123 456\n";   // past the grid: ignored
    LoadHeights(text);
    // Swapped indices would fail here: cell [1][2] holds -13 while [2][1] holds -5.
    for (int i : {0, 1, 99, 199})
        for (int j : {0, 2, 99, 199}) EXPECT_EQ(Game()->m_heightGrid[i][j], i - j * 7) << i << ", " << j;
    EXPECT_EQ(Log().find("<<"), std::string::npos) << Log();
}

TEST_F(PathPickTest, ShortHeightMapLeavesTheRestAtZero)
{
    FillGrid(9);
    // The -4 on the second line lands in [3][0], right after the 3, so a line break only separates
    // words and does not start a new row.
    LoadHeights("1 2 3\n-4");
    EXPECT_EQ(Game()->m_heightGrid[0][0], 1);
    EXPECT_EQ(Game()->m_heightGrid[3][0], -4);
    EXPECT_EQ(Game()->m_heightGrid[4][0], 0);
    EXPECT_EQ(Game()->m_heightGrid[199][199], 0);
    EXPECT_NE(Log().find("4 of 40000 heights, the rest are 0"), std::string::npos) << Log();
}

TEST_F(PathPickTest, EndStopsTheHeightMapAndKeepsTheRest)
{
    FillGrid(9);
    // Unlike a text that runs out, "end:" leaves the remaining cells as they were and logs
    // nothing. The 3 after it is not read.
    LoadHeights("1 2 end: 3");
    EXPECT_EQ(Game()->m_heightGrid[1][0], 2);
    EXPECT_EQ(Game()->m_heightGrid[2][0], 9);
    EXPECT_EQ(Log().find("<<"), std::string::npos) << Log();
}

TEST_F(PathPickTest, HostileHeightsReadAsZeroOrClampedWithALogLine)
{
    // Each word fills one cell, however long it is: the 300 sevens take [3][0] and the two bytes
    // [4][0], which puts the 5 in [5][0]. The two words counted in the log are "abc" and the
    // bytes; numbers out of range are clamped and not counted.
    LoadHeights("abc 99999999999 -99999999999 " + std::string(300, '7') + " \xff\xfe 5");
    EXPECT_EQ(Game()->m_heightGrid[0][0], 0);
    EXPECT_EQ(Game()->m_heightGrid[1][0], 2147483647);
    // Written as a difference because 2147483648 does not fit an int, so the lowest int has no
    // plain literal.
    EXPECT_EQ(Game()->m_heightGrid[2][0], -2147483647 - 1);
    EXPECT_EQ(Game()->m_heightGrid[5][0], 5);
    EXPECT_NE(Log().find("2 words are not numbers and read as 0"), std::string::npos) << Log();
}

} // namespace
