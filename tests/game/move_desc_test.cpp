// The move file and the move-path files: every kind of record with the
// members its type takes, path records read behind any label with their turn
// angles, and the limits of a path file: at most 100 records, trailing text,
// an empty or missing file.
#include "logged_folder_test.h"

#include "arc_main.h"
#include "fs_main.h"
#include "g_move_desc.h"
#include "mem_win.h"

#include <filesystem>
#include <stdlib.h>
#include <string>

namespace {

class MoveDescTest : public LoggedFolderTest {
protected:
    void SetUp() override
    {
        LoggedFolderTest::SetUp();
        m_archives.Init();
        m_moves.Startup();
    }
    void TearDown() override
    {
        // Reverses SetUp: the moves go first, then the archives, and the base class last.
        m_moves.Shutdown();
        m_archives.Shutdown();
        LoggedFolderTest::TearDown();
    }

    // Starting the debug output again on the same file empties it. Log() is compared as a whole,
    // so a test that expects an exact text must drop earlier lines first.
    void ClearLog() { m_debug.Init(DEBUG_OUTPUT_FILE); }

    void LoadMoves(const std::string& text)
    {
        WriteFile("resource/data/move.dat", text);
        m_moves.LoadMoves("data\\move.dat");
    }

    // A path record named "p" reading the path file of that text.
    const cMoveDesc* LoadPath(const std::string& text)
    {
        // The path file is written first, so that it is there when the record naming it is loaded.
        WriteFile("resource/data/p.path", text);
        // The doubled backslash is C++ escaping: the move file itself holds data\p.path with a
        // single one.
        LoadMoves("struct move = { string name = \"p\"; string type = \"path\"; string file = \"data\\p.path\"; }\n");
        return m_moves.GetMoveDesc("p");
    }

    // Members are built in this order and destroyed in reverse, so the move manager is destroyed
    // before the file system and the archives.
    cArchiveManager m_archives;
    cFileSystem     m_files;
    cMoveManager    m_moves;
};

// Builds one line of three vectors and a value. The height is fixed at 10, so PathRecord(1, 2, 3)
// has its position at (1, 10, 2) and paths made from it turn only in the horizontal plane.
std::string PathRecord(float x, float z, float value)
{
    return "pos: " + std::to_string(x) + " 10 " + std::to_string(z) + " dir: 0 0 1 up: 0 1 0 t: " +
           std::to_string(value) + "\n";
}

} // namespace

TEST_F(MoveDescTest, ReadsEachTypeWithTheMembersItTakes)
{
    // The labels differ from those of PathRecord on purpose: numbers count by their place, ten to
    // a record.
    WriteFile("resource/data/two.path", "a: 1 2 3 b: 4 5 6 c: 7 8 9 d: 0.5\n"
                                        "a: 10 20 30 b: 40 50 60 c: 70 80 90 d: 1.5\n");
    // The first struct is also named "gun" but is no move. If it were taken for one, the lookup of
    // "gun" would find it ahead of the point record.
    LoadMoves("struct other = { string name = \"gun\"; }\n"
              "struct move = {\n"
              "    string name = \"gun\";\n"
              "    string type = \"point\";\n"
              "    vec3 pos = (1.0, 2.0, 3.0);\n"
              "    vec3 ang = (0.0, 90.0, 0.0);\n"
              "}\n"
              "struct move = { string name = \"ship\"; string type = \"float\"; vec3 pos = (5.0, 6.0, 7.0); }\n"
              "struct move = { string name = \"plane\"; string type = \"path\"; string file = \"data\\two.path\"; }\n"
              "struct move = { string name = \"part\"; string type = \"physics\"; float gravity = 0.02; "
              "vec3 pos = (9.0, 9.0, 9.0); }\n"
              "struct move = { string name = \"odd\"; string type = \"hover\"; }\n"
              "struct move = { string name = \"late\"; vec3 pos = (4.0, 4.0, 4.0); string type = \"point\"; }\n"
              "struct move = { string name = \"gun\"; string type = \"physics\"; }\n");

    const cMoveDesc* gun = m_moves.GetMoveDesc("gun");
    ASSERT_TRUE(gun) << Log();
    EXPECT_EQ(gun->m_type, MOVE_TYPE_POINT);   // the first of two records of one name
    EXPECT_EQ(gun->m_count, 2);
    ASSERT_TRUE(gun->m_points);
    EXPECT_EQ(gun->m_points[0], cVector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(gun->m_points[1], cVector3(0.0f, 90.0f, 0.0f));

    // This record gives no "ang", so its second point stays zero.
    const cMoveDesc* ship = m_moves.GetMoveDesc("ship");
    ASSERT_TRUE(ship && ship->m_points);
    EXPECT_EQ(ship->m_type, MOVE_TYPE_FLOAT);
    EXPECT_EQ(ship->m_points[0], cVector3(5.0f, 6.0f, 7.0f));
    EXPECT_EQ(ship->m_points[1], cVector3(0.0f));

    // The count is of records, while m_pathPoints holds three vectors for each. Vector v of record
    // r is at 3 * r + v, so index 4 is the second vector of the second record, (40, 50, 60).
    const cMoveDesc* plane = m_moves.GetMoveDesc("plane");
    ASSERT_TRUE(plane && plane->m_pathPoints && plane->m_turnAngles && plane->m_pathValues);
    EXPECT_EQ(plane->m_type, MOVE_TYPE_PATH);
    EXPECT_EQ(plane->m_count, 2);
    EXPECT_FALSE(plane->m_points);
    EXPECT_EQ(plane->m_pathPoints[0], cVector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(plane->m_pathPoints[2], cVector3(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(plane->m_pathPoints[4], cVector3(40.0f, 50.0f, 60.0f));
    EXPECT_FLOAT_EQ(plane->m_pathValues[0], 0.5f);
    EXPECT_FLOAT_EQ(plane->m_pathValues[1], 1.5f);
    EXPECT_FLOAT_EQ(plane->m_turnAngles[0], 0.0f);   // the ends never turn
    EXPECT_FLOAT_EQ(plane->m_turnAngles[1], 0.0f);

    const cMoveDesc* part = m_moves.GetMoveDesc("part");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->m_type, MOVE_TYPE_PHYSICS);
    EXPECT_EQ(part->m_count, 0);
    EXPECT_FALSE(part->m_points);   // its "pos" has nowhere to go

    // An unknown type word still leaves a record that can be found.
    const cMoveDesc* odd = m_moves.GetMoveDesc("odd");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->m_type, MOVE_TYPE_NONE);

    // Members are taken in order: a position before the type is lost.
    const cMoveDesc* late = m_moves.GetMoveDesc("late");
    ASSERT_TRUE(late && late->m_points);
    EXPECT_EQ(late->m_points[0], cVector3(0.0f));
    // Nothing in the file counts as an error: the unknown type, the unused position, the late type
    // and the repeated name all pass without a log line.
    EXPECT_EQ(Log(), "");
}

// A path file that can't be opened costs the record its arrays, not its type or its place in the
// list, so the lookup still succeeds.
TEST_F(MoveDescTest, AMissingNameOrFileIsLogged)
{
    LoadMoves("struct move = { string name = \"lost\"; string type = \"path\"; string file = \"data\\none.path\"; }\n");
    const cMoveDesc* lost = m_moves.GetMoveDesc("lost");
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->m_type, MOVE_TYPE_PATH);
    EXPECT_FALSE(lost->m_pathPoints);
    EXPECT_EQ(Log(), "\n<< cMoveManager::LoadMovePath() - Error opening file <data\\none.path> >>\n");

    ClearLog();
    EXPECT_FALSE(m_moves.GetMoveDesc("Lost"));   // names match case and all
    EXPECT_EQ(Log(), "\n<< cMoveManager::GetMoveDesc.  Can't Find MOVE [Lost] >>\n");
}

// The turn at the middle of three points, in the frame of the first leg.
TEST_F(MoveDescTest, TurnAnglesOfTheInnerRecords)
{
    // In the second case the course changes by 90 degrees and the expected angle is half of that,
    // negative toward +x and positive toward -x.
    struct Case {
        float x2, z2;   // the third point; the first two are (0, 0) and (0, 100)
        float angle;
    } cases[] = {
        {0.0f, 200.0f, 0.0f},      // straight on
        {100.0f, 100.0f, -45.0f},   // a right angle at the middle point, to +x
        {-100.0f, 100.0f, 45.0f},
    };
    for (const Case& c : cases) {
        const cMoveDesc* desc = LoadPath(PathRecord(0.0f, 0.0f, 1.0f) + PathRecord(0.0f, 100.0f, 2.0f) +
                                         PathRecord(c.x2, c.z2, 3.0f));
        ASSERT_TRUE(desc && desc->m_turnAngles) << Log();
        // Stops here on a wrong count, before indexes 1 and 2 are read.
        ASSERT_EQ(desc->m_count, 3);
        EXPECT_FLOAT_EQ(desc->m_turnAngles[0], 0.0f);
        EXPECT_NEAR(desc->m_turnAngles[1], c.angle, 0.001f) << c.x2;
        EXPECT_FLOAT_EQ(desc->m_turnAngles[2], 0.0f);
        m_moves.DeleteAllMoves();
    }
}

TEST_F(MoveDescTest, PathFileLimits)
{
    // The values run from 0 to 99, so the last one kept is 99. The extra record of "one too many"
    // carries 5, which would show if it replaced the last.
    std::string hundred;
    for (int i = 0; i < MOVE_PATH_MAX_RECORDS; ++i) hundred += PathRecord((float)i, 0.0f, (float)i);
    struct Case {
        const char* name;
        std::string text;
        int         count;     // 0: refused
        float       lastValue;
        const char* line;      // a part of the log line, "" for none
    } cases[] = {
        {"labels and line ends", "where?: 1 2 3\r\nx: \t4 5 6 y:  7 8 9 z: 2\r\n", 1, 2.0f, ""},
        {"trailing text", PathRecord(1, 1, 1) + PathRecord(2, 2, 7) + "the end\n", 2, 7.0f, ""},
        {"half a record", PathRecord(1, 1, 4) + "pos: 1 2 3 dir: 4 5 6\n", 1, 4.0f, ""},
        {"a hundred", hundred, 100, 99.0f, ""},
        {"one too many", hundred + PathRecord(5, 5, 5), 100, 99.0f, "More than 100 path records"},
        {"empty", "", 0, 0.0f, "holds no path record"},
        {"no group", "just words\n", 0, 0.0f, "holds no path record"},
    };
    for (const Case& c : cases) {
        ClearLog();
        const cMoveDesc* desc = LoadPath(c.text);
        // Even a refused path file leaves the record "p", with a count of 0 and no arrays.
        ASSERT_TRUE(desc) << c.name;
        EXPECT_EQ(desc->m_count, c.count) << c.name;
        if (c.count > 0) {
            ASSERT_TRUE(desc->m_pathValues) << c.name;
            EXPECT_FLOAT_EQ(desc->m_pathValues[c.count - 1], c.lastValue) << c.name;
        } else {
            EXPECT_FALSE(desc->m_pathPoints) << c.name;
        }
        // An empty string is found in any text, so cases without an expected line need the whole
        // log to be empty instead.
        if (*c.line) EXPECT_NE(Log().find(c.line), std::string::npos) << c.name << ": " << Log();
        else EXPECT_EQ(Log(), "") << c.name;
        // The next case loads another record named "p", and a lookup returns the first of that
        // name. desc must not be used after this.
        m_moves.DeleteAllMoves();
    }
}

// Calls the path reader directly on a record outside the manager's list.
TEST_F(MoveDescTest, LoadMovePathAnswersWhetherARecordWasRead)
{
    cMoveDesc desc;
    WriteFile("resource/data/one.path", PathRecord(1, 2, 3));
    WriteFile("resource/data/empty.path", "");
    EXPECT_TRUE(m_moves.LoadMovePath("data\\one.path", &desc));
    EXPECT_EQ(desc.m_count, 1);
    // Reading again replaces the arrays; a refused file keeps them.
    EXPECT_TRUE(m_moves.LoadMovePath("data\\one.path", &desc));
    // Both ways to fail, a file without records and no file at all, must leave the count and the
    // points of the last good read.
    EXPECT_FALSE(m_moves.LoadMovePath("data\\empty.path", &desc));
    EXPECT_FALSE(m_moves.LoadMovePath("data\\missing.path", &desc));
    EXPECT_EQ(desc.m_count, 1);
    ASSERT_TRUE(desc.m_pathPoints);
    EXPECT_EQ(desc.m_pathPoints[0], cVector3(1.0f, 10.0f, 2.0f));
    EXPECT_EQ(Log(), "\n<< cMoveManager::LoadMovePath() - File <data\\empty.path> holds no path record >>\n"
                     "\n<< cMoveManager::LoadMovePath() - Error opening file <data\\missing.path> >>\n");
    // A record of the caller's own: its arrays are the caller's to free.
    for (void* block : {(void*)desc.m_pathPoints, (void*)desc.m_turnAngles, (void*)desc.m_pathValues}) SafeFree(&block);
}

// Records with and without arrays are freed without a complaint of the heap.
TEST_F(MoveDescTest, DeletingFreesOnlyTheArraysThatExist)
{
    // The four records cover a point move with its points, a physics move with no arrays, a path
    // with its arrays, and a path that names no file and so has none.
    WriteFile("resource/data/one.path", PathRecord(1, 2, 3));
    LoadMoves("struct move = { string name = \"a\"; string type = \"point\"; }\n"
              "struct move = { string name = \"b\"; string type = \"physics\"; }\n"
              "struct move = { string name = \"c\"; string type = \"path\"; string file = \"data\\one.path\"; }\n"
              "struct move = { string name = \"d\"; string type = \"path\"; }\n");
    m_moves.DeleteAllMoves();
    EXPECT_EQ(Log(), "");
    ClearLog();
    EXPECT_FALSE(m_moves.GetMoveDesc("a"));
}

// The demo content holds the moves the code asks for by name, and reads
// without a complaint.
TEST_F(MoveDescTest, DemoContentReadsCleanly)
{
    const char* game = getenv("VORLANE_GAME_DIR");
    // Stops before a null pointer could be made into a path.
    ASSERT_TRUE(game) << "VORLANE_GAME_DIR is not set";
    const std::filesystem::path data = std::filesystem::path(game) / "resource" / "data";
    ASSERT_TRUE(std::filesystem::exists(data / "move.dat")) << "build the content target first: " << data;
    // The recursive copy creates resource/data but not its missing parent, so that folder is made
    // first.
    std::filesystem::create_directories("resource");
    std::filesystem::copy(data, "resource/data", std::filesystem::copy_options::recursive);

    // Calls the manager itself, since the fixture's LoadMoves would overwrite the copied move.dat.
    m_moves.LoadMoves("data\\move.dat");
    EXPECT_EQ(Log(), "");
    const cMoveDesc* fighters = m_moves.GetMoveDesc("fs2_fr3");
    ASSERT_TRUE(fighters);
    EXPECT_EQ(fighters->m_type, MOVE_TYPE_PATH);
    // More than two records means at least one inner record, the only kind that can have a turn
    // angle.
    EXPECT_GT(fighters->m_count, 2);
    const cMoveDesc* part = m_moves.GetMoveDesc("breakpart");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->m_type, MOVE_TYPE_PHYSICS);
    for (const char* name : {"gun_shore", "ship_anchor_east", "lcs_run", "plane_patrol", "shell"})
        EXPECT_TRUE(m_moves.GetMoveDesc(name)) << name;
}
