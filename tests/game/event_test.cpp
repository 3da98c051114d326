// The event script read from real files along the search path: every keyword
// into its record, the manager's life, the name tables, hostile text that
// must end and leave the records after it whole, and sound names that would
// leave the resource folder.
#include "named_case.h"
#include "render_fixture.h"

#include "g_event_mngr.h"

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include <set>
#include <sstream>
#include <vector>

namespace {

// Every field apart from type and time keeps its default. An expected record names just what its
// line sets, and the comparison then shows if the parser has written anything else.
cEvent Record(int type, float time)
{
    cEvent e;
    e.m_type = type;
    e.m_time = time;
    return e;
}

// Turns a record into one line of text, so that a mismatch prints every field by name. Brackets
// make empty strings and stray spaces visible. Numbers are written with the stream's usual six
// digits, so smaller differences do not show. A new field of cEvent has to be added here, or no
// test will compare it.
std::string Describe(const cEvent& e)
{
    std::ostringstream out;
    auto vec = [&](const char* name, const cVector3& v) { out << " " << name << "=" << v.x << "," << v.y << "," << v.z; };
    out << "type=" << e.m_type << " done=" << e.m_done << " time=" << e.m_time << " textTime=" << e.m_textTime
        << " loop=" << e.m_loop << " damage=" << e.m_damage << " values=";
    for (int v : e.m_values) out << v << ",";
    vec("colour", e.m_colour);
    vec("vector", e.m_vector);
    out << " sound=[" << e.m_sound << "] name=[" << e.m_name << "] move=[" << e.m_move << "] side=[" << e.m_side
        << "] text=[" << e.m_text << "] slot=[" << e.m_slot << "] fnum=" << e.m_fnum << " path=" << e.m_path
        << " gunKind=" << e.m_gunKind << " flip=" << e.m_flip << " emplacement=" << e.m_emplacement;
    vec("mountPos", e.m_mountPos);
    return out.str();
}

// Keeps the order of the records, so comparing two lists checks their number and sequence as well
// as their fields.
std::vector<std::string> Describe(const std::vector<cEvent>& events)
{
    std::vector<std::string> lines;
    for (const cEvent& e : events) lines.push_back(Describe(e));
    return lines;
}

// Gives each test a started manager and a folder to write scripts into. Load leaves the end marker
// to the caller, since several tests are about where and whether it stands.
class EventTest : public DataFilesTest {
protected:
    void SetUp() override
    {
        DataFilesTest::SetUp();
        m_manager = std::make_unique<cEventManager>();
        m_manager->Startup();
    }
    // Its destructor writes a log line: it goes before the log does.
    void TearDown() override
    {
        m_manager.reset();
        DataFilesTest::TearDown();
    }

    // The script written as "resource\data\test.dat" and loaded.
    void Load(const std::string& text, const char* name = "test.dat")
    {
        WriteFile(std::string("resource/data/") + name, text);
        ASSERT_TRUE(m_manager->LoadEvents(std::string("data\\") + name));
    }
    std::vector<std::string> Records() const { return Describe(m_manager->GetEvents()); }

    // Held by pointer so that TearDown can destroy it at a chosen moment, before the base class
    // takes the log away.
    std::unique_ptr<cEventManager> m_manager;
};

// One script line and a function that builds the record it must become.
struct KeywordCase : NamedCase {
    const char* line;
    cEvent (*expected)();
};

class EventKeywordTest : public EventTest, public ::testing::WithParamInterface<KeywordCase> {};

TEST_P(EventKeywordTest, LineBecomesItsRecord)
{
    const KeywordCase& c = GetParam();
    // Lines end in CR and LF here, while most other tests use LF alone, so both endings are
    // covered.
    Load(std::string(c.line) + "\r\nevent_end:\r\n");
    EXPECT_EQ(Records(), Describe(std::vector<cEvent>{c.expected()}));
    // The manager's error reports open with this mark, so its absence means the line was read
    // without complaint.
    EXPECT_EQ(Log().find("<<"), std::string::npos) << Log();
}

INSTANTIATE_TEST_SUITE_P(
    Keywords, EventKeywordTest,
    ::testing::Values(
        KeywordCase{{"sound"}, "event_sound: 1.5 audio\\e_ship.wav 1", [] {
            cEvent e  = Record(EVENT_SOUND, 1.5f);
            e.m_sound = "audio\\e_ship.wav";
            e.m_loop  = 1;
            return e;
        }},
        KeywordCase{{"play_sfx"}, "event_play_sfx: 0 audio\\g_20.wav 0", [] {
            // The 0 at the end of the line is also the default of m_loop, so nothing is set for
            // it.
            cEvent e  = Record(EVENT_PLAY_SFX, 0.0f);
            e.m_sound = "audio\\g_20.wav";
            return e;
        }},
        KeywordCase{{"play_music"}, "event_play_music: 2 audio\\m_round.wav 1", [] {
            cEvent e  = Record(EVENT_PLAY_MUSIC, 2.0f);
            e.m_sound = "audio\\m_round.wav";
            e.m_loop  = 1;
            return e;
        }},
        KeywordCase{{"play_vo"}, "event_play_vo: 0.25 audio\\attack_01_05.wav 2", [] {
            cEvent e  = Record(EVENT_PLAY_VO, 0.25f);
            e.m_sound = "audio\\attack_01_05.wav";
            e.m_loop  = 2;
            return e;
        }},
        KeywordCase{{"text_of_two_words"}, "event_text: 0 \"Hold fast\" 4", [] {
            // The quotes hold the two words together and are not part of the text kept.
            cEvent e     = Record(EVENT_TEXT, 0.0f);
            e.m_text     = "Hold fast";
            e.m_textTime = 4.0f;
            return e;
        }},
        KeywordCase{{"wait"}, "event_wait: 12.5", [] { return Record(EVENT_WAIT, 12.5f); }},
        KeywordCase{{"add_entity"}, "event_add_entity: 1 enemy zero_a ship_anchor_east", [] {
            cEvent e = Record(EVENT_ADD_ENTITY, 1.0f);
            e.m_side = "enemy";
            e.m_name = "zero_a";
            e.m_move = "ship_anchor_east";
            return e;
        }},
        KeywordCase{{"add_entity2_is_an_add_entity"}, "event_add_entity2: 1 friend pt_boat patrol f2 5", [] {
            // There is no type of its own for this keyword. It differs from the plain form only by
            // the slot and the formation number.
            cEvent e = Record(EVENT_ADD_ENTITY, 1.0f);
            e.m_side = "friend";
            e.m_name = "pt_boat";
            e.m_move = "patrol";
            e.m_slot = "f2";
            e.m_fnum = 5;
            return e;
        }},
        KeywordCase{{"add_entity3_flies_the_formation_move"}, "event_add_entity3: 3 enemy zero_a FrPa02c b1 4", [] {
            // The path name is kept as text and also becomes an index and a move. The Fr paths
            // start at 96 with four to a number, so FrPa02c is 96 + 4 + 2 = 102.
            cEvent e = Record(EVENT_ADD_ENTITY3, 3.0f);
            e.m_side = "enemy";
            e.m_name = "zero_a";
            e.m_text = "FrPa02c";
            e.m_path = 102;
            e.m_move = "fs2_fr3";
            e.m_slot = "b1";
            e.m_fnum = 4;
            return e;
        }},
        KeywordCase{{"add_entity_gun"}, "event_add_entity_gun: 0 friend cruiser gun_deck Cru_30 1", [] {
            // The single name Cru_30 supplies three fields: the kind of gun, the emplacement and
            // the place on the ship. The number after it is the flip.
            cEvent e        = Record(EVENT_ADD_ENTITY_GUN, 0.0f);
            e.m_side        = "friend";
            e.m_name        = "cruiser";
            e.m_move        = "gun_deck";
            e.m_gunKind     = 0;
            e.m_emplacement = 9;
            e.m_mountPos    = cVector3(0.0f, 51.0f, -200.0f);
            e.m_flip        = 1;
            return e;
        }},
        KeywordCase{{"add_entity_gun_unknown_position"}, "event_add_entity_gun: 0 friend cruiser gun_deck cru_30 0",
                    [] {
                        // Gun position names are matched with their case, so cru_30 is unknown.
                        // Its three fields stay at zero and the rest of the record is kept without
                        // an error.
                        cEvent e = Record(EVENT_ADD_ENTITY_GUN, 0.0f);
                        e.m_side = "friend";
                        e.m_name = "cruiser";
                        e.m_move = "gun_deck";
                        return e;
                    }},
        KeywordCase{{"remove_entity"}, "event_remove_entity: 4 boat_1", [] {
            cEvent e = Record(EVENT_REMOVE_ENTITY, 4.0f);
            e.m_name = "boat_1";
            return e;
        }},
        KeywordCase{{"move_entity"}, "event_move_entity: 0 boat_1 patrol", [] {
            cEvent e = Record(EVENT_MOVE_ENTITY, 0.0f);
            e.m_name = "boat_1";
            e.m_move = "patrol";
            return e;
        }},
        KeywordCase{{"move_sound_text_entity"},
                    "event_move_sound_text_entity: 1 boat_1 patrol audio\\defend_01_06.wav \"On the beach!\" 3.5", [] {
                        cEvent e     = Record(EVENT_MOVE_SOUND_TEXT_ENTITY, 1.0f);
                        e.m_name     = "boat_1";
                        e.m_move     = "patrol";
                        e.m_sound    = "audio\\defend_01_06.wav";
                        e.m_text     = "On the beach!";
                        e.m_textTime = 3.5f;
                        return e;
                    }},
        KeywordCase{{"end_wave"}, "event_end_wave: 2", [] { return Record(EVENT_END_WAVE, 2.0f); }},
        KeywordCase{{"wait_done"}, "event_wait_done: 1", [] { return Record(EVENT_WAIT_DONE, 1.0f); }},
        KeywordCase{{"clear_entity"}, "event_clear_entity: 5 enemy 2", [] {
            cEvent e      = Record(EVENT_CLEAR_ENTITY, 5.0f);
            e.m_side      = "enemy";
            e.m_values[0] = 2;
            return e;
        }},
        KeywordCase{{"damage_entity"}, "event_damage_entity: 0 boat_1 37.5", [] {
            cEvent e   = Record(EVENT_DAMAGE_ENTITY, 0.0f);
            e.m_name   = "boat_1";
            e.m_damage = 37.5f;
            return e;
        }},
        KeywordCase{{"add_ammo"}, "event_add_ammo: 0 2 150", [] {
            // m_gunKind holds the ammunition slot here, and m_values[0] the amount.
            cEvent e      = Record(EVENT_ADD_AMMO, 0.0f);
            e.m_gunKind   = 2;
            e.m_values[0] = 150;
            return e;
        }},
        KeywordCase{{"add_weapon"}, "event_add_weapon: 0 3", [] {
            cEvent e    = Record(EVENT_ADD_WEAPON, 0.0f);
            e.m_gunKind = 3;
            return e;
        }},
        KeywordCase{{"add_gunpos"}, "event_add_gunpos: 0 155_mm gun_shore 10.5 -2 300", [] {
            cEvent e     = Record(EVENT_ADD_GUNPOS, 0.0f);
            e.m_gunKind  = 5;
            e.m_move     = "gun_shore";
            e.m_mountPos = cVector3(10.5f, -2.0f, 300.0f);
            return e;
        }},
        KeywordCase{{"add_gunpos_by_position_name"}, "event_add_gunpos: 0 Btl_Mn gun_deck 0 0 0", [] {
            // The name supplies only the kind of gun. The place comes from the three numbers on
            // the line, and the emplacement that belongs to the name is not filled in.
            cEvent e    = Record(EVENT_ADD_GUNPOS, 0.0f);
            e.m_gunKind = 6;
            e.m_move    = "gun_deck";
            return e;
        }},
        KeywordCase{{"set_ambient"}, "event_set_ambient: 0 0.2 0.3 0.4", [] {
            cEvent e   = Record(EVENT_SET_AMBIENT, 0.0f);
            e.m_colour = cVector3(0.2f, 0.3f, 0.4f);
            return e;
        }},
        KeywordCase{{"set_lens_flare"}, "event_set_lens_flare: 0 3 1", [] {
            // Two fields are borrowed: m_gunKind holds the gun position and m_emplacement the
            // switch.
            cEvent e        = Record(EVENT_SET_LENS_FLARE, 0.0f);
            e.m_gunKind     = 3;
            e.m_emplacement = 1;
            return e;
        }},
        KeywordCase{{"set_sun"}, "event_set_sun: 0 1 0.9 0.8 -0.5 -1 0.25", [] {
            // Six numbers in a row, the colour first and the direction after it.
            cEvent e   = Record(EVENT_SET_SUN, 0.0f);
            e.m_colour = cVector3(1.0f, 0.9f, 0.8f);
            e.m_vector = cVector3(-0.5f, -1.0f, 0.25f);
            return e;
        }},
        KeywordCase{{"set_clear_color"}, "event_set_clear_color: 0 0.1 0.2 0.6", [] {
            cEvent e   = Record(EVENT_SET_CLEAR_COLOR, 0.0f);
            e.m_colour = cVector3(0.1f, 0.2f, 0.6f);
            return e;
        }},
        KeywordCase{{"start_area"}, "event_start_area: 0 2", [] {
            cEvent e      = Record(EVENT_START_AREA, 0.0f);
            e.m_values[0] = 2;
            return e;
        }},
        KeywordCase{{"start_level"}, "event_start_level: 0 7", [] {
            cEvent e      = Record(EVENT_START_LEVEL, 0.0f);
            e.m_values[0] = 7;
            return e;
        }},
        KeywordCase{{"play_level"}, "event_play_level: 0", [] { return Record(EVENT_PLAY_LEVEL, 0.0f); }},
        KeywordCase{{"end_level"}, "event_end_level: 1 1 2 3 -4 5 6", [] {
            cEvent e = Record(EVENT_END_LEVEL, 1.0f);
            // The values all differ and one is negative, so a swapped, dropped or unsigned number
            // would show.
            const int values[EVENT_VALUES] = {1, 2, 3, -4, 5, 6};
            for (int i = 0; i < EVENT_VALUES; ++i) e.m_values[i] = values[i];
            return e;
        }},
        KeywordCase{{"end_area"}, "event_end_area: 0", [] { return Record(EVENT_END_AREA, 0.0f); }},
        KeywordCase{{"game_won"}, "event_game_won: 3", [] { return Record(EVENT_GAME_WON, 3.0f); }}),
    CaseName());

// The demo battle's script, as the level loader reads it.
TEST_F(EventTest, DemoScriptUsesEveryKeyword)
{
    // The script comes from the built content and not from this test, so the folder has to be
    // given in the environment.
    const char* game = getenv("VORLANE_GAME_DIR");
    ASSERT_TRUE(game) << "VORLANE_GAME_DIR is not set";
    const std::filesystem::path script = std::filesystem::path(game) / "resource" / "data" / "area_tarn.dat";
    ASSERT_TRUE(std::filesystem::exists(script)) << "build the content target first: " << script;
    std::filesystem::create_directories("resource/data");
    // The target is a folder, so the file goes into it under its own name, and the load below
    // finds it there.
    std::filesystem::copy(script, "resource/data");

    ASSERT_TRUE(m_manager->LoadEvents("data\\area_tarn.dat"));
    EXPECT_EQ(Log().find("<<"), std::string::npos) << Log();
    std::set<int> types;
    bool          slotted = false, plain = false;
    for (const cEvent& e : m_manager->GetEvents()) {
        types.insert(e.m_type);
        // Both forms of adding an entity give the same type, so the set of types cannot tell them
        // apart; the slot can. The assignment goes to whichever flag the condition picks.
        if (e.m_type == EVENT_ADD_ENTITY) (e.m_slot.empty() ? plain : slotted) = true;
    }
    // Runs over the type numbers themselves and so needs them to follow one another. A new type
    // placed after EVENT_END_WAVE is not checked until the upper end is moved.
    for (int type = EVENT_SOUND; type <= EVENT_END_WAVE; ++type)
        if (type != EVENT_NONE) {
            EXPECT_EQ(types.count(type), 1u) << "type " << type;
        }
    EXPECT_TRUE(slotted && plain) << "both forms of adding an entity";
}

// What stands around the keywords: comments, stray words, the end.
TEST_F(EventTest, OnlyKeywordsStartRecordsAndTheEndStopsTheParse)
{
    // A semicolon or a hash has no meaning to the parser: it looks at words, and event_wait:
    // counts even inside a remark. Without its colon, or misspelled, a keyword is passed over
    // together with its number. A keyword in the middle of a line starts a record like any other,
    // and nothing after event_end: is read.
    Load("; a comment line holds a keyword: event_wait: 2\n"
         "# event_wait 9 misspelled, its number dropped as a word\n"
         "event_wiat: 5 event_end_wave: 1\n"
         "event_end:\n"
         "event_wait: 3\n");
    EXPECT_EQ(Records(), Describe(std::vector<cEvent>{Record(EVENT_WAIT, 2.0f), Record(EVENT_END_WAVE, 1.0f)}));
    EXPECT_EQ(Log().find("<<"), std::string::npos) << Log();

    m_manager->DeleteAllEvents();
    // An end marker at the very start gives a load that succeeds with no records.
    Load("event_end:\nevent_wait: 1\n");
    EXPECT_TRUE(m_manager->GetEvents().empty());
}

TEST_F(EventTest, SecondScriptIsAppendedUntilTheRecordsAreDeleted)
{
    Load("event_wait: 1\nevent_end:\n", "first.dat");
    // The end marker stops only the script it stands in. The second load puts its records behind
    // those of the first.
    Load("event_wait: 2\nevent_end_wave: 3\nevent_end:\n", "second.dat");
    EXPECT_EQ(Records(), Describe(std::vector<cEvent>{Record(EVENT_WAIT, 1.0f), Record(EVENT_WAIT, 2.0f),
                                                      Record(EVENT_END_WAVE, 3.0f)}));
    m_manager->DeleteAllEvents();
    EXPECT_TRUE(m_manager->GetEvents().empty());
}

TEST_F(EventTest, MissingScriptIsReportedAndAddsNothing)
{
    Load("event_wait: 1\nevent_end:\n");
    // The load returns false, and the record from the script before is still there.
    EXPECT_FALSE(m_manager->LoadEvents("data\\area_none.dat"));
    EXPECT_EQ(m_manager->GetEvents().size(), 1u);
    EXPECT_NE(Log().find("\n<< cEventManager::LoadEvents() - Error opening file <data\\area_none.dat> >>\n"),
              std::string::npos)
        << Log();
}

// Records are deleted only while started; stopping deletes them and says so.
TEST_F(EventTest, StartAndStopFrameTheRecords)
{
    cEventManager* manager = EventManager();
    // The global accessor gives the manager this fixture made, so code that goes through it works
    // on the same records.
    ASSERT_EQ(manager, m_manager.get());
    Load("event_wait: 1\nevent_end:\n");
    m_manager->Shutdown();
    // Loading works on a stopped manager too. The count of 1 below shows both that the shutdown
    // removed the first record and that this one stayed.
    Load("event_wait: 2\nevent_end:\n");
    m_manager->DeleteAllEvents();
    EXPECT_EQ(m_manager->GetEvents().size(), 1u) << "not started: nothing deleted";
    m_manager->Startup();
    EXPECT_EQ(m_manager->GetEvents().size(), 1u) << "a start keeps the records";
    m_manager->Shutdown();
    EXPECT_TRUE(m_manager->GetEvents().empty());
    // The first start was made by SetUp, so this one is the second.
    EXPECT_EQ(Occurrences("cEventManager::Startup(); [RUN]\n"), 2);
    EXPECT_EQ(Occurrences("cEventManager::Shutdown(); [RUN]\n"), 2);
}

// A text that breaks the usual form of a script, with what must still come out of it. tail is
// false where the point is the end of the file itself, since anything added would close the
// script.
struct HostileCase : NamedCase {
    std::string         text;       // before the tail
    std::vector<cEvent> records;    // what it gives before the tail's records
    const char*         log;        // a log line expected, or ""
    bool                tail = true;
};

// Follows every hostile text: its two records must come out whole.
const char k_tail[] = "event_wait: 7\r\nevent_text: 0 \"after\" 2\r\nevent_end:\r\n";

// The records of k_tail written out. A change to one has to be made in the other.
std::vector<cEvent> TailRecords()
{
    cEvent text     = Record(EVENT_TEXT, 0.0f);
    text.m_text     = "after";
    text.m_textTime = 2.0f;
    return {Record(EVENT_WAIT, 7.0f), text};
}

// The start time is fixed at 1, so each case that uses this has to write 1 after its event_text:.
cEvent Text(const std::string& s, float textTime)
{
    cEvent e     = Record(EVENT_TEXT, 1.0f);
    e.m_text     = s;
    e.m_textTime = textTime;
    return e;
}

cEvent Area(int area)
{
    cEvent e      = Record(EVENT_START_AREA, 0.0f);
    e.m_values[0] = area;
    return e;
}

cEvent Removal(const std::string& name)
{
    cEvent e = Record(EVENT_REMOVE_ENTITY, 0.0f);
    e.m_name = name;
    return e;
}

// Longer than the 63 characters that names and texts are cut to, so that cases can test the cut.
const std::string k_long(200, 'w');
// 40 digits are too many both for an int and for a finite float.
const std::string k_digits = "1234567890123456789012345678901234567890";

class EventHostileTest : public EventTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(EventHostileTest, ParseEndsAndKeepsTheRecordsAfter)
{
    const HostileCase& c = GetParam();
    Load(c.text + (c.tail ? k_tail : ""));
    std::vector<cEvent> expected = c.records;
    // The tail's records belong at the end of the list, after those of the case, because the
    // parser keeps the order of the text.
    if (c.tail)
        for (const cEvent& e : TailRecords()) expected.push_back(e);
    EXPECT_EQ(Records(), Describe(expected));
    // A case without a line to look for must leave no error at all, so cutting a long word has to
    // happen silently.
    if (*c.log)
        EXPECT_NE(Log().find(c.log), std::string::npos) << Log();
    else
        EXPECT_EQ(Log().find("<<"), std::string::npos) << Log();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventHostileTest,
    ::testing::Values(
        HostileCase{{"tabs_between_words"}, "\tevent_start_area:\t0\t2\tevent_start_area: 0 3\t\r\n",
                    {Area(2), Area(3)}, ""},
        HostileCase{{"tab_line"}, "\t\t\r\n\t", {}, ""},
        HostileCase{{"no_end"}, "event_start_area: 0 1\r\nevent_text: 1 \"last\" 2", {Area(1), Text("last", 2.0f)},
                    "the script ends without <event_end:>", false},
        HostileCase{{"keyword_at_the_very_end"}, "event_set_sun:", {Record(EVENT_SET_SUN, 0.0f)},
                    "the script ends without <event_end:>", false},
        HostileCase{{"empty_text"}, "", {}, "the script ends without <event_end:>", false},
        HostileCase{{"long_word"}, k_long + " " + k_long + "\r\n", {}, ""},
        HostileCase{{"long_entity_name"}, "event_remove_entity: 0 " + k_long + "\r\n", {Removal(k_long.substr(0, 63))},
                    ""},
        HostileCase{{"long_number_time"}, "event_start_area: " + k_digits + " 2\r\n",
                    {[] {
                        cEvent e = Area(2);
                        // Only the first 15 digits of the 40 are used. Taken whole, the number
                        // would be too large for a float. The cut number does not push the 2 out
                        // of place, which is still read as the area.
                        e.m_time = 123456789012345.0f;
                        return e;
                    }()},
                    ""},
        HostileCase{{"long_number_value"}, "event_start_area: 0 " + k_digits + "\r\n", {Area(INT_MAX)}, ""},
        HostileCase{{"number_out_of_float_range"}, "event_start_area: 1e39 2\r\n", {Area(2)}, "not finite"},
        HostileCase{{"unclosed_quote_crlf"}, "event_text: 1 \"no closing quote 5\r\n", {Text("no closing quote 5", 0)},
                    ""},
        HostileCase{{"unclosed_quote_lf"}, "event_text: 1 \"no closing quote 5\n", {Text("no closing quote 5", 0)},
                    ""},
        HostileCase{{"unclosed_quote_at_the_end"}, "event_text: 1 \"no closing", {Text("no closing", 0)},
                    "the script ends without <event_end:>", false},
        HostileCase{{"text_without_its_time"}, "event_text: 1 \"closed\"\r\n", {Text("closed", 0)}, ""},
        HostileCase{{"long_quoted_text"}, "event_text: 1 \"" + k_long + "\" 3\r\n", {Text(k_long.substr(0, 63), 3)},
                    ""},
        HostileCase{{"quote_of_one_mark"}, "event_text: 1 \"\r\n", {Text("", 0)}, ""}),
    CaseName());

// A file name as it stands in a script, and whether the record keeps it.
struct SoundNameCase : NamedCase {
    std::string file;
    bool        kept;
};

class EventSoundNameTest : public EventTest, public ::testing::WithParamInterface<SoundNameCase> {};

// Every record that names a sound, music or voice file keeps its other
// arguments when the name is refused.
TEST_P(EventSoundNameTest, NamesOutsideTheResourceFolderAreRefused)
{
    const SoundNameCase& c = GetParam();
    const std::string    n = c.file;
    // Every record has arguments after the name. They show that a refused name is still read as
    // one word and that the reading goes on at the right place behind it.
    Load("event_sound: 0 " + n + " 1\nevent_play_sfx: 0 " + n + " 1\nevent_play_music: 0 " + n +
         " 1\nevent_play_vo: 0 " + n + " 1\nevent_move_sound_text_entity: 0 boat patrol " + n +
         " \"Fire!\" 2\nevent_end:\n");
    const std::vector<cEvent>& events = m_manager->GetEvents();
    ASSERT_EQ(events.size(), 5u);
    for (const cEvent& e : events) {
        // A refused name leaves an empty string and is not cut to fit, unlike a long entity name.
        // The record itself stays in the list.
        EXPECT_EQ(e.m_sound, c.kept ? n : "") << "type " << e.m_type;
        // The record that moves an entity has a text and a time after the sound in place of a loop
        // number, so it is checked on its own below.
        if (e.m_type != EVENT_MOVE_SOUND_TEXT_ENTITY) {
            EXPECT_EQ(e.m_loop, 1) << "type " << e.m_type;
        }
    }
    EXPECT_EQ(events[4].m_text, "Fire!");
    EXPECT_EQ(events[4].m_textTime, 2.0f);
    // The log must have one report for each of the five records, so none of them skips the check
    // of the name.
    EXPECT_EQ(Occurrences("refused"), c.kept ? 0 : 5) << Log();
}

// The limit is 63 characters: 6 for the folder, 53 letters and 4 for the ending are just kept, and
// one letter more is refused. Two dots matter only as a whole part of the path, so g..20.wav is a
// normal name. Slashes of both kinds count as separators, and a name may not start with one or
// with a drive.
INSTANTIATE_TEST_SUITE_P(
    Names, EventSoundNameTest,
    ::testing::Values(SoundNameCase{{"in_the_audio_folder"}, "audio\\g_20.wav", true},
                      SoundNameCase{{"dots_in_a_name"}, "audio\\g..20.wav", true},
                      SoundNameCase{{"of_63_characters"}, "audio\\" + std::string(53, 'a') + ".wav", true},
                      SoundNameCase{{"of_64_characters"}, "audio\\" + std::string(54, 'a') + ".wav", false},
                      SoundNameCase{{"of_200_characters"}, "audio\\" + k_long + ".wav", false},
                      SoundNameCase{{"parent_folder"}, "..\\debug.txt", false},
                      SoundNameCase{{"parent_inside"}, "audio\\..\\..\\debug.txt", false},
                      SoundNameCase{{"parent_with_slashes"}, "audio/../../debug.txt", false},
                      SoundNameCase{{"absolute_backslash"}, "\\etc\\passwd", false},
                      SoundNameCase{{"absolute_slash"}, "/etc/passwd", false},
                      SoundNameCase{{"drive"}, "C:\\audio\\g_20.wav", false}),
    CaseName());

TEST(EventNamesTest, PathNamesMapOntoThe288Paths)
{
    // Each group has four paths to a number, but the order of the letters differs. In Fs, Ts and
    // Bs the d comes first, so FsPa01d is 0 and FsPa01a is 1; in the other groups a comes first.
    // BsPa08c is 64 + 7 * 4 + 3 = 95.
    const struct {
        const char* name;
        int         index;
    } examples[] = {{"FsPa01d", 0}, {"FsPa01a", 1}, {"FsPa01c", 3}, {"FsPa02d", 4}, {"TsPa01d", 32},
                    {"BsPa08c", 95}, {"FrPa01a", 96}, {"FrPa10d", 135}, {"TrPa01a", 136}, {"BrPa04d", 167},
                    {"FtPa01a", 168}, {"TtPa01a", 208}, {"BtPa10d", 287}};
    for (const auto& e : examples) EXPECT_EQ(cEventManager::GetPathIndex(e.name), e.index) << e.name;

    // The numbers in each group add up to 72, and four letters to each make 288. A group that grew
    // would shift the index of all the groups after it.
    const struct {
        const char* group;
        int         numbers;
    } groups[] = {{"Fs", 8}, {"Ts", 8}, {"Bs", 8}, {"Fr", 10}, {"Tr", 4}, {"Br", 4}, {"Ft", 10}, {"Tt", 10}, {"Bt", 10}};
    std::set<int> indices;
    for (const auto& g : groups)
        for (int n = 1; n <= g.numbers; ++n)
            for (char letter : {'a', 'b', 'c', 'd'}) {
                char name[16];
                snprintf(name, sizeof(name), "%sPa%02d%c", g.group, n, letter);
                indices.insert(cEventManager::GetPathIndex(name));
            }
    // A set drops duplicates. 288 different values from 0 to 287 therefore mean that every index
    // is used exactly once.
    EXPECT_EQ(indices.size(), 288u);
    EXPECT_EQ(*indices.begin(), 0);
    EXPECT_EQ(*indices.rbegin(), 287);
}

TEST_F(EventTest, BadPathNamesAreReportedAsPathZero)
{
    // Covers numbers past the end of a group and zero, the wrong case, a letter past d, a missing
    // digit, a character too many, a wrong middle, an unknown group and an empty name.
    for (const char* name : {"FsPa09d", "FsPa00a", "TrPa05a", "fsPa01a", "FsPa01e", "FsPa1a", "FsPa01aa", "FsPb01a",
                             "XxPa01a", ""}) {
        // 0 is also the index of the good name FsPa01d, so only the line in the log tells a bad
        // name from that one.
        EXPECT_EQ(cEventManager::GetPathIndex(name), 0) << name;
        EXPECT_EQ(Occurrences(std::string("\n<< Bad Path REF: [") + name + "] >>\n"), 1) << name;
    }
}

TEST(EventNamesTest, GunNamesGiveKindEmplacementAndMount)
{
    // A name as a script may give it, with the answers of the three lookups. None of them needs a
    // manager object.
    const struct {
        const char* name;
        int         kind;
        int         emplacement;
        // Plain gun names such as 50_cal give a kind but no place. An unknown name gives zeros
        // throughout, the same answer as 30_cal, so callers cannot tell the two apart. Emplacement
        // 0 does not mean that there is no mount: Blg_155 has 0 and still sits 10 up.
        cVector3    mount;
    } cases[] = {
        {"Btl_Mn", 6, 5, {0.0f, 65.0f, 155.0f}},  {"Des_20a", 2, 8, {21.7f, 33.8f, -10.3f}},
        {"Cru_20", 2, 3, {17.4f, 24.2f, 6.2f}},   {"Blg_155", 5, 0, {0.0f, 10.0f, 0.0f}},
        {"Bsm_30", 0, 1, {0.0f, 8.25f, 0.0f}},    {"30_cal", 0, 0, {0.0f, 0.0f, 0.0f}},
        {"50_cal", 1, 0, {0.0f, 0.0f, 0.0f}},     {"8_inch", 6, 0, {0.0f, 0.0f, 0.0f}},
        {"btl_mn", 0, 0, {0.0f, 0.0f, 0.0f}},     {"", 0, 0, {0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cEventManager::GetGunKind(c.name), c.kind) << c.name;
        EXPECT_EQ(cEventManager::GetGunPosIndex(c.name), c.emplacement) << c.name;
        EXPECT_TRUE(cEventManager::GetGunPosVector(c.name) == c.mount) << c.name;
    }
}

} // namespace
