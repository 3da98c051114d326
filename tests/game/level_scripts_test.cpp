// The demo campaign's levels as the level loader reads them: every location
// of map.dat, and hell mode's files, from the built content. Each script,
// height map and path-pick file loads without a log line, and every name a
// script uses is in the content: descriptions on their side, moves, paths of
// the location's own path-pick file that start on a target, sound files, and
// live entities that an earlier record of the script added.
#include "game_state.h"
#include "render_fixture.h"

#include "g_enemy.h"
#include "g_event_mngr.h"
#include "g_friend.h"
#include "g_interface.h"
#include "g_move_desc.h"
#include "g_path_mngr.h"

#include <math.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

namespace {

struct Level {
    int         location; // -1 for hell mode
    std::string config, path, height;
};

// Every location of map.dat with its files, as the campaign reads them; the
// reader finds nothing to complain of.
std::vector<Level> ReadLocations()
{
    std::unique_ptr<cInterface> campaign(new cInterface());
    EXPECT_TRUE(campaign->LoadStartConditions());
    std::vector<Level> found;
    for (int i = 0; i < LOCATION_COUNT; ++i) {
        const cLocation& at = campaign->location[i];
        if (at.config[0]) found.push_back({i, at.config, at.path, at.height});
    }
    return found;
}

bool OneOf(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// A landing craft runs straight ahead from where its move sets it afloat.
bool ReachesLand(const cMoveDesc& move)
{
    const float heading = move.m_points[1].y * 3.14159265f / 180.0f;
    const cVector3 step(sinf(heading) * 50.0f, 0.0f, cosf(heading) * 50.0f);
    cVector3 at = move.m_points[0];
    for (int i = 0; i < 100; ++i, at += step)
        if (Game()->GetHeight(at) >= 0) return true;
    return false;
}

class LevelScriptsTest : public GameStateTest<DataFilesTest> {
protected:
    void SetUp() override
    {
        GameStateTest<DataFilesTest>::SetUp();
        const char* game = getenv("VORLANE_GAME_DIR");
        ASSERT_TRUE(game) << "VORLANE_GAME_DIR is not set";
        m_content                          = std::filesystem::path(game) / "resource";
        const std::filesystem::path data = m_content / "data";
        ASSERT_TRUE(std::filesystem::exists(data / "map.dat")) << "build the content target first: " << data;
        std::filesystem::create_directories("resource");
        std::filesystem::copy(data, "resource/data", std::filesystem::copy_options::recursive);

        m_events  = std::make_unique<cEventManager>();
        m_paths   = std::make_unique<cPathManager>();
        m_moves   = std::make_unique<cMoveManager>();
        m_enemies = std::make_unique<cEnemyManager>();
        m_friends = std::make_unique<cFriendManager>();
        m_events->Startup();
        m_paths->Startup();
        m_moves->Startup();
        m_enemies->Startup();
        m_friends->Startup();
        m_moves->LoadMoves("data\\move.dat");
        m_enemies->LoadEnemies("data\\enemy.dat");
        m_friends->LoadFriends("data\\friend.dat");
        ASSERT_EQ(Log().find("<<"), std::string::npos) << Log();
    }
    void TearDown() override
    {
        m_friends.reset();
        m_enemies.reset();
        m_moves.reset();
        m_paths.reset();
        m_events.reset();
        GameStateTest<DataFilesTest>::TearDown();
    }

    std::vector<Level> Levels()
    {
        ClearLog();
        std::vector<Level> levels = ReadLocations();
        EXPECT_EQ(Log().find("[GameData] resource"), std::string::npos) << Log();
        // Hell mode fights at the first battle's location with its own path picks.
        if (levels.size() > 3) levels.push_back({-1, "data\\area_hell.dat", levels[3].path, "data\\area_hell.map"});
        return levels;
    }

    // Loads the level's files and checks every name its script uses; the
    // script's record types are added to types.
    void CheckLevel(const Level& level, std::set<int>& types)
    {
        SCOPED_TRACE(level.config);
        ClearLog();
        m_events->DeleteAllEvents();
        // A path the file does not write stays a bare end marker.
        for (auto& row : Game()->m_paths)
            for (int& entry : row) entry = -3;
        ASSERT_TRUE(m_events->LoadEvents(level.config.c_str()));
        ASSERT_TRUE(m_paths->LoadHeightMap(level.height));
        ASSERT_TRUE(m_paths->LoadPathPick(level.path));
        EXPECT_EQ(Log().find("<<"), std::string::npos) << Log();

        std::set<std::string> added;
        bool                  ends = false;
        for (const cEvent& e : m_events->GetEvents()) {
            SCOPED_TRACE("type " + std::to_string(e.m_type) + " [" + e.m_name + "]");
            types.insert(e.m_type);
            ends = ends || OneOf(e.m_type, {EVENT_END_AREA, EVENT_GAME_WON, EVENT_PLAY_LEVEL});
            if (OneOf(e.m_type, {EVENT_ADD_ENTITY, EVENT_ADD_ENTITY_GUN, EVENT_ADD_ENTITY3})) {
                const bool isFriend = e.m_side == "friend";
                EXPECT_TRUE(isFriend || e.m_side == "enemy");
                EXPECT_TRUE(isFriend ? FriendManager()->GetFriendDesc(e.m_name) != nullptr
                                     : EnemyManager()->GetEnemyDesc(e.m_name) != nullptr);
                added.insert(e.m_name);
            }
            if (e.m_type == EVENT_ADD_ENTITY_GUN) {
                EXPECT_EQ(e.m_side, "friend") << "only a friend carries a gun position";
                EXPECT_FALSE(e.m_mountPos == cVector3(0.0f)) << "a gun position of the table";
            }
            if (e.m_type == EVENT_ADD_ENTITY3) {
                EXPECT_EQ(e.m_side, "enemy");
                ASSERT_TRUE(e.m_path >= 0 && e.m_path < GAME_PATH_TARGETS);
                EXPECT_GE(Game()->m_paths[e.m_path][0], 0) << e.m_text << " starts on a target";
                EXPECT_TRUE(e.m_fnum >= 1 && e.m_fnum <= 17);
            }
            if (OneOf(e.m_type, {EVENT_REMOVE_ENTITY, EVENT_DAMAGE_ENTITY, EVENT_MOVE_ENTITY,
                                 EVENT_MOVE_SOUND_TEXT_ENTITY})) {
                EXPECT_EQ(added.count(e.m_name), 1u) << "added before";
            }
            if (!e.m_move.empty()) {
                const cMoveDesc* move = MoveManager()->GetMoveDesc(e.m_move);
                ASSERT_NE(move, nullptr) << e.m_move;
                if (move->m_type == MOVE_TYPE_FLOAT) {
                    EXPECT_LT(Game()->GetHeight(move->m_points[0]), 0) << e.m_move << " afloat at sea";
                    if (e.m_name == "j_lcs" || e.m_name == "a_lcs") {
                        EXPECT_TRUE(ReachesLand(*move)) << e.m_move << ": a landing craft's run ends ashore";
                    }
                }
            }
            if (OneOf(e.m_type, {EVENT_SOUND, EVENT_PLAY_SFX, EVENT_PLAY_MUSIC, EVENT_PLAY_VO,
                                 EVENT_MOVE_SOUND_TEXT_ENTITY})) {
                std::string file = e.m_sound;
                std::replace(file.begin(), file.end(), '\\', '/');
                EXPECT_TRUE(!file.empty() && std::filesystem::is_regular_file(m_content / file)) << e.m_sound;
            }
            if (e.m_type == EVENT_START_AREA) {
                EXPECT_TRUE(e.m_values[0] >= 1 && e.m_values[0] <= 3);
            }
            if (e.m_type == EVENT_SET_LENS_FLARE) {
                EXPECT_TRUE(e.m_gunKind >= 0 && e.m_gunKind <= 9);
            }
        }
        EXPECT_TRUE(ends) << "the script ends its battle";
        EXPECT_EQ(Log().find("<<"), std::string::npos) << "every lookup found its name: " << Log();
    }

    std::filesystem::path           m_content;
    std::unique_ptr<cEventManager>  m_events;
    std::unique_ptr<cPathManager>   m_paths;
    std::unique_ptr<cMoveManager>   m_moves;
    std::unique_ptr<cEnemyManager>  m_enemies;
    std::unique_ptr<cFriendManager> m_friends;
};

TEST_F(LevelScriptsTest, EveryLocationAndHellModeLoadAndNameOnlyWhatTheContentHas)
{
    const std::vector<Level> levels = Levels();
    ASSERT_EQ(levels.size(), 36u) << "35 locations and hell mode";
    std::set<std::string> scripts;
    std::set<int>         types;
    for (int i = 0; i < 35; ++i) {
        EXPECT_EQ(levels[i].location, i);
        EXPECT_FALSE(levels[i].config.empty() || levels[i].path.empty() || levels[i].height.empty()) << i;
        scripts.insert(levels[i].config);
    }
    EXPECT_EQ(scripts.size(), 35u) << "every location has its own script";
    for (const Level& level : levels) CheckLevel(level, types);
    for (int type = EVENT_SOUND; type <= EVENT_END_WAVE; ++type)
        if (type != EVENT_NONE) {
            EXPECT_EQ(types.count(type), 1u) << "keyword of type " << type << " used";
        }
}

} // namespace
