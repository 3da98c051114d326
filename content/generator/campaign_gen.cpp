/*
 * Writes a campaign as text from fixed tables: one map text listing the locations with their
 * routes, and one battle script for each location. A location's index in k_locations ties them
 * together: the routes refer to it, the script's path is found by it, and its remainders vary the
 * battles, so the same index gives the same script. EventScriptText builds a script in a fixed
 * order: Opening starts area 1, then one of four battle functions fills it, adds further areas and
 * finishes with Closing.
 */
#include "campaign_gen.h"

#include <stdarg.h>
#include <stdio.h>

namespace {

// Paths 0 to 5 of every terrain's path-pick file, by their script names.
const char* const k_paths[] = {"FsPa01d", "FsPa01a", "FsPa01b", "FsPa01c", "FsPa02d", "FsPa02a"};
// The leader's place and those of four wingmen, in the order Flight fills them. Flight's limit of
// 5 planes is the length of this table.
const char* const k_slots[] = {"lead", "f1", "f2", "f3", "f4"};

// Location 0 is our home, 2 the enemy's, 3 the first battle, 30 the last.
const std::vector<LocationSpec> k_locations = {
    {"Pearl Harbor",     "pear", "sea_harbour", 700, 250, true,  false, false, Battle::AirRaid},
    {"San Francisco",    "sfco", "sea_harbour", 770, 140, true,  false, false, Battle::AirRaid},
    {"Tokyo",            "toky", "sea_harbour", 130, 140, false, false, false, Battle::Surface},
    {"Tarn",             "tarn", "area_tarn",   560, 360, false, true,  true,  Battle::BeachDefence},
    {"Christmas Island", "xmas", "sea_atoll",   690, 380, true,  true,  false, Battle::AirRaid},
    {"Tahiti",           "thti", "sea_atoll",   720, 500, true,  true,  false, Battle::Surface},
    {"Johnston",         "john", "sea_atoll",   640, 290, true,  true,  false, Battle::BeachDefence},
    {"Alpha Reef",       "alph", "sea_open",    600, 200, true,  true,  false, Battle::AirRaid},
    {"Whistler Bank",    "whis", "sea_open",    650, 120, true,  true,  false, Battle::Surface},
    {"Aleutians",        "aleu", "sea_strait",  480,  60, false, true,  false, Battle::Landing},
    {"Midway",           "midw", "sea_atoll",   560, 220, false, true,  false, Battle::AirRaid},
    {"Fiji",             "fiji", "sea_atoll",   580, 480, true,  true,  false, Battle::BeachDefence},
    {"Noumea",           "noum", "sea_harbour", 500, 520, true,  true,  false, Battle::Surface},
    {"Espiritu Santo",   "espi", "sea_strait",  470, 470, false, true,  false, Battle::Landing},
    {"Tarawa",           "tara", "sea_atoll",   520, 390, false, true,  false, Battle::Landing},
    {"Kwajalein",        "kwaj", "sea_atoll",   460, 330, false, true,  false, Battle::BeachDefence},
    {"Wake",             "wake", "sea_atoll",   450, 250, false, true,  false, Battle::AirRaid},
    {"Marcus",           "marc", "sea_open",    330, 200, false, true,  false, Battle::Surface},
    {"Truk",             "truk", "sea_harbour", 360, 360, false, true,  false, Battle::Surface},
    {"Guam",             "guam", "sea_strait",  290, 300, false, true,  false, Battle::Landing},
    {"Guadalcanal",      "guad", "sea_strait",  420, 450, false, true,  false, Battle::BeachDefence},
    {"New Guinea",       "guin", "sea_strait",  320, 470, false, true,  false, Battle::Landing},
    {"Coral Sea",        "corl", "sea_open",    400, 540, false, true,  false, Battle::AirRaid},
    {"San Cristobal",    "sans", "sea_strait",  250, 420, false, true,  false, Battle::Surface},
    {"Iwo Jima",         "jima", "sea_atoll",   230, 210, false, true,  false, Battle::Landing},
    {"Bonin Islands",    "bonn", "sea_atoll",   260, 160, false, true,  false, Battle::BeachDefence},
    {"Philippine Sea",   "phil", "sea_open",    140, 330, false, true,  false, Battle::AirRaid},
    {"Leyte Gulf",       "leyt", "sea_strait",  170, 380, false, true,  false, Battle::Surface},
    {"Corregidor",       "corr", "sea_harbour", 110, 390, false, true,  false, Battle::Landing},
    {"Formosa",          "form", "sea_strait",   90, 260, false, true,  false, Battle::BeachDefence},
    {"Okinawa",          "okin", "sea_atoll",   160, 220, false, true,  false, Battle::Landing},
    {"Kyushu",           "kyus", "sea_harbour",  80, 170, false, false, false, Battle::Surface},
    {"Honshu",           "hons", "sea_harbour", 180,  80, false, false, false, Battle::AirRaid},
    {"Shikoku",          "shik", "sea_strait",   60, 120, false, false, false, Battle::BeachDefence},
    {"North Pacific",    "npac", "sea_open",    560, 120, false, true,  false, Battle::AirRaid},
};

// The routes, each joining two locations both ways; none has more than six.
const int k_routes[][2] = {
    {0, 1},   {0, 6},   {0, 4},   {0, 7},   {0, 3},   {1, 8},   {6, 10},  {6, 3},   {7, 8},   {7, 10},
    {8, 34},  {34, 9},  {34, 10}, {10, 16}, {4, 3},   {4, 5},   {5, 11},  {11, 12}, {11, 14}, {12, 22},
    {12, 13}, {13, 20}, {13, 14}, {14, 3},  {14, 15}, {3, 15},  {15, 16}, {15, 18}, {16, 17}, {17, 25},
    {17, 19}, {18, 19}, {18, 20}, {18, 21}, {20, 22}, {21, 22}, {21, 23}, {23, 27}, {23, 19}, {19, 24},
    {24, 25}, {25, 2},  {24, 30}, {30, 29}, {30, 31}, {29, 26}, {26, 27}, {27, 28}, {29, 28}, {31, 2},
    {31, 33}, {2, 32},  {32, 33}, {9, 32},
};

// The home counts as won from the start, so the locations joined to it are
// the first a new campaign offers, the first battle among them.
const int k_wonAtStart[] = {0};

// Only MapDatText asks this; it decides the won line of a location.
bool WonAtStart(int location)
{
    for (int won : k_wonAtStart)
        if (won == location) return true;
    return false;
}

// Each route is stored once, so both ends are compared and the other end is taken. Location 2 gets
// 25, 31 and 32, in table order.
std::vector<int> Neighbours(int location)
{
    std::vector<int> found;
    for (const auto& route : k_routes) {
        if (route[0] == location) found.push_back(route[1]);
        if (route[1] == location) found.push_back(route[0]);
    }
    return found;
}

// Adds one formatted line and its line break, so callers leave the break out; an empty format
// makes a blank line. A line holds at most 255 characters, and vsnprintf cuts off what is beyond
// that.
void Append(std::string& text, const char* format, ...)
{
    char    line[256];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    text += line;
    text += "\n";
}

// A script being written, with the formation numbers it has used.
struct Script {
    // The finished lines so far; the functions below only add to the end, so the order of their
    // calls is the order of the script.
    std::string text;
    // The location's index. It has no default and must be set before Opening runs, because the
    // variations are taken from it.
    int         index;
    // Starts at 1 for each script, so formation numbers are unique within a battle but not across
    // battles.
    int         nextFormation = 1;
};

// A flight of planes on one of the circuits: a leader and its wingmen.
void Flight(Script& s, float delay, const char* plane, int size, int route)
{
    // The remainder lets callers pass the location's index plus an offset: 34 + 5 = 39 gives path
    // 3.
    const char* path = k_paths[route % 6];
    // Numbers run from 1 to 16, and any flight after that would share 16. An air raid uses the
    // most, with six.
    const int   fnum = s.nextFormation > 16 ? 16 : s.nextFormation++;
    // Only the leader's line carries the delay; the wingmen follow with 0. A size above 5 is cut
    // to the five slots.
    for (int p = 0; p < size && p < 5; ++p)
        Append(s.text, "event_add_entity3: %g enemy %s %s %s %d", p ? 0.0f : delay, plane, path, k_slots[p], fnum);
}

void Opening(Script& s, const LocationSpec& where)
{
    // Varies the scene by remainders of different divisors, so locations close together in the
    // table don't look alike although they share this code.
    const int   i    = s.index;
    // Runs from 0 to 0.12 and shifts the light from blue to red. For an index of 4 the ambient
    // line reads 0.42 0.33 0.28.
    const float warm = (i % 5) * 0.03f;
    Append(s.text, "; %s. Made by the content generator from its battle template.", where.name);
    Append(s.text, "event_start_level: 0 %d", i);
    Append(s.text, "event_set_ambient: 0 %.2f %.2f %.2f", 0.30f + warm, 0.33f, 0.40f - warm);
    // The clear colour is 0 to 255 a component, the lights 0 to 1; the sun's
    // vector points up at it (the light shines the other way).
    Append(s.text, "event_set_clear_color: 0 %.0f %.0f %.0f", (0.40f + warm) * 255.0f, 0.58f * 255.0f,
           (0.80f - warm) * 255.0f);
    // One part of the sun's vector takes seven values and the other three, so the pair repeats
    // only after 21 locations.
    Append(s.text, "event_set_sun: 0 1.0 %.2f %.2f %.1f 1.0 %.1f", 0.95f - warm, 0.85f - warm, 0.6f - 0.1f * (i % 7),
           -0.2f - 0.1f * (i % 3));
    Append(s.text, "event_add_entity: 0 friend water sea");
    Append(s.text, "event_play_music: 0 audio\\m_round.wav 1");
    static const char* const guns[] = {"40_mm", "20_mm", "3_inch", "50_cal", "155_mm"};
    Append(s.text, "event_add_gunpos: 0 %s gun_shore 0 4 -60", guns[i % 5]);
    // Two places further on in a list of five, so the second gun differs from the first: index 3
    // gets 50_cal and then 40_mm.
    Append(s.text, "event_add_gunpos: 0 %s gun_deck 30 6 -40", guns[(i + 2) % 5]);
    Append(s.text, "event_set_lens_flare: 0 0 1");
    // Cycles through 150, 175, 200 and 225.
    Append(s.text, "event_add_ammo: 0 0 %d", 150 + 25 * (i % 4));
    Append(s.text, "");
    // Area 1 is left open here. The battle function that runs next supplies its events and its
    // event_end_wave line.
    Append(s.text, "event_start_area: 1 1");
}

// The battle is won when the area ends, unless a landing was lost.
void Closing(Script& s, float wait)
{
    // The wait is longer after battles without an event_wait_done line, 40 or 45, and only 5 after
    // those that have one.
    Append(s.text, "event_wait: %g", wait);
    Append(s.text, "event_end_area: 2");
    // The last line of a script, so nothing may be appended after Closing.
    Append(s.text, "event_end:");
}

// Two areas of aircraft. The six flights take offsets 0 to 5 from the index, so each of the six
// circuits is used exactly once, and the index decides which flight gets which.
void AirRaid(Script& s, const LocationSpec& where)
{
    const int i = s.index;
    Append(s.text, "event_text: 0.5 \"%s. Enemy aircraft inbound.\" 4", where.name);
    Append(s.text, "event_play_sfx: 0 audio\\f_air_01.wav 0");
    // Two to four planes, by the index: 3 gives 2, 4 gives 3, 5 gives 4.
    Flight(s, 3, "zero", 2 + i % 3, i);
    Flight(s, 8, "val", 2, i + 1);
    Append(s.text, "event_add_entity: 10 friend a_fighter plane_patrol");
    Flight(s, 6, "zero", 3, i + 2);
    Append(s.text, "event_end_wave: 30");
    Append(s.text, "");
    Append(s.text, "event_start_area: 2 2");
    Append(s.text, "event_text: 0.5 \"Torpedo planes low over the water!\" 4");
    Append(s.text, "event_play_vo: 0 audio\\dam_02_help.wav 0");
    // The added 1 puts this size out of step with the first flight, so a raid that opens with two
    // planes has three here.
    Flight(s, 4, "zero2", 2 + (i + 1) % 3, i + 3);
    Flight(s, 10, "zero", 3, i + 4);
    Flight(s, 10, "val", 2 + i % 2, i + 5);
    Closing(s, 40);
}

// Ships against ships in two areas. The enemy destroyer of the first area is named again in the
// second, so its name must stay the same in the lines that add, damage and move it.
void Surface(Script& s, const LocationSpec& where)
{
    const int i = s.index;
    // The parity of the index chooses the gun and also gives the number at the end of the line, so
    // the two change together.
    Append(s.text, "event_add_entity_gun: 0 friend a_destroyer ship_anchor_west %s %d", i % 2 ? "Des_40" : "Des_20a",
           i % 2);
    Append(s.text, "event_text: 0.5 \"%s. Enemy ships off the point.\" 4", where.name);
    Append(s.text, "event_add_entity: 2 enemy j_destroyer ship_anchor_east");
    Flight(s, 8, "val", 2 + i % 2, i);
    // The amount is 20, 25, 30 or 35, by the index.
    Append(s.text, "event_damage_entity: 10 j_destroyer %d", 20 + 5 * (i % 4));
    Append(s.text, "event_end_wave: 30");
    Append(s.text, "");
    Append(s.text, "event_start_area: 2 2");
    Append(s.text, "event_text: 0.5 \"A cruiser has joined them.\" 4");
    Append(s.text, "event_add_entity: 2 enemy j_cruiser ship_anchor_east");
    // Sends the destroyer added in area 1 to the anchorage where our own was placed, while the
    // cruiser takes over its old one.
    Append(s.text, "event_move_entity: 5 j_destroyer ship_anchor_west");
    Append(s.text, "event_play_vo: 3 audio\\dam_04_dest.wav 0");
    Flight(s, 8, "zero", 3, i + 1);
    Closing(s, 45);
}

// A defence of two areas, or three if the index is odd. The first has aircraft only; landing craft
// come from the second on.
void BeachDefence(Script& s, const LocationSpec& where)
{
    const int i = s.index;
    Append(s.text, "event_add_entity: 0 friend a_bunker_small bunker_hill");
    Append(s.text, "event_text: 0.5 \"%s. Hold the beach.\" 4", where.name);
    Flight(s, 3, "zero", 3, i);
    Flight(s, 8, "val", 2, i + 2);
    Append(s.text, "event_end_wave: 30");
    Append(s.text, "");
    Append(s.text, "event_start_area: 2 2");
    Append(s.text, "event_text: 0.5 \"Landing craft inbound!\" 3");
    Append(s.text, "event_play_vo: 0 audio\\defend_01_06.wav 0");
    // Three to five craft. The first line has a delay of 1 and the others 2.
    for (int c = 0; c < 3 + i % 3; ++c) Append(s.text, "event_add_entity: %d enemy j_lcs lcs_run", c ? 2 : 1);
    Flight(s, 6, "zero", 2, i + 1);
    Append(s.text, "event_wait_done: 5");
    // Adds another wave for odd indices. The first battle, location 3, is one of them: three craft
    // in area 2 and then four more here.
    if (i % 2) {
        Append(s.text, "");
        Append(s.text, "event_start_area: 3 3");
        Append(s.text, "event_text: 0.5 \"A second wave is coming in!\" 3");
        Append(s.text, "event_play_vo: 0 audio\\defend_02_06.wav 0");
        for (int c = 0; c < 4; ++c) Append(s.text, "event_add_entity: %d enemy j_lcs lcs_run", c ? 2 : 1);
        Flight(s, 4, "zero2", 2, i + 3);
        Append(s.text, "event_wait_done: 5");
    }
    // Stands outside the condition, so both lengths of battle end the same way.
    Closing(s, 5);
}

// The reverse of BeachDefence: the bunkers are the enemy's and the craft are ours. Area 1 is the
// shelling and area 2 the run to the beach.
void Landing(Script& s, const LocationSpec& where)
{
    const int i = s.index;
    Append(s.text, "event_add_entity_gun: 0 friend a_battleship ship_anchor_west %s 0", i % 2 ? "Btl_40" : "Btl_3a");
    Append(s.text, "event_text: 0.5 \"%s. Shell the bunkers before we land.\" 4", where.name);
    Append(s.text, "event_add_entity: 1 enemy j_bunker_big bunker_hill");
    // The parity picks one of two models, as it does for the battleship's gun above, so a battle
    // gets one pairing or the other.
    Append(s.text, "event_add_entity: 0 enemy %s bunker_hill", i % 2 ? "j_sndbg1" : "j_sndbg2");
    Flight(s, 10, "zero", 2 + i % 2, i);
    Append(s.text, "event_end_wave: 30");
    Append(s.text, "");
    Append(s.text, "event_start_area: 2 2");
    Append(s.text, "event_add_entity2: 0 friend a_ptboat ship_anchor_east b1 17");
    // Names the boat added on the line before, so the two must keep this order. The spoken file
    // and the text shown carry the same words and should be changed together.
    Append(s.text, "event_move_sound_text_entity: 2 a_ptboat lcs_run audio\\attack_02_05.wav \"Cover the landing craft!\" 3");
    // Three craft for an even index, four for an odd one.
    for (int c = 0; c < 3 + i % 2; ++c) Append(s.text, "event_add_entity: %d friend a_lcs lcs_run", c ? 2 : 1);
    Append(s.text, "event_add_entity: 0 enemy j_bunker_small bunker_hill");
    Flight(s, 8, "val", 2, i + 1);
    // Takes the boat out again by name, before the wait that closes the area.
    Append(s.text, "event_remove_entity: 20 a_ptboat");
    Append(s.text, "event_wait_done: 5");
    Closing(s, 5);
}

} // namespace

// Hands out the table itself, not a copy. A position in it is the location number the other
// functions here expect.
const std::vector<LocationSpec>& CampaignLocations()
{
    return k_locations;
}

std::string EventScriptPath(int location)
{
    // For location 0 this is data/area_pear.dat. MapDatText names the same file with a backslash
    // in its config line, so a change to the pattern has to be made in both places.
    return std::string("data/area_") + k_locations[location].code + ".dat";
}

// The script is built from the tables alone and nothing is kept between calls, so scripts can be
// asked for in any order. The location must be an index of k_locations.
std::string EventScriptText(int location)
{
    const LocationSpec& where = k_locations[location];
    Script              s;
    // Set before Opening, which already reads it.
    s.index = location;
    Opening(s, where);
    // The battle functions end with Closing themselves, so nothing follows the switch.
    switch (where.battle) {
    case Battle::AirRaid: AirRaid(s, where); break;
    case Battle::Surface: Surface(s, where); break;
    case Battle::BeachDefence: BeachDefence(s, where); break;
    case Battle::Landing: Landing(s, where); break;
    }
    return s.text;
}

// Writes one block per location in table order. The number in the block's head is the one the
// route lines of other blocks refer to, so a row put into the middle of k_locations shifts the
// numbers in k_routes and k_wonAtStart too.
std::string MapDatText()
{
    std::string text;
    for (int i = 0; i < (int)k_locations.size(); ++i) {
        const LocationSpec& where = k_locations[i];
        Append(text, "[loc] %d", i);
        Append(text, "name: %s", where.name);
        Append(text, "config: data\\area_%s.dat", where.code);
        Append(text, "path: data\\%s.pth", where.terrain);
        Append(text, "height: data\\%s.map", where.terrain);
        // The cast is needed because %f expects a floating-point argument and the variadic Append
        // wouldn't convert an int. 700 is written as 700.000000.
        Append(text, "mapX: %f", (float)where.mapX);
        Append(text, "mapY: %f", (float)where.mapY);
        const std::vector<int> routes = Neighbours(i);
        // The count comes ahead of the route lines and is taken from the same list, so it matches
        // their number.
        Append(text, "numroutes: %d", (int)routes.size());
        // Every route gets an equal share: the home has five neighbours, so each line ends in
        // 0.200. A location without routes skips the loop, and nothing is divided by zero.
        for (int to : routes) Append(text, "%d %1.3f", to, 1.0f / routes.size());
        Append(text, "friend: %s", where.friendSide ? "TRUE" : "FALSE");
        Append(text, "playable: %s", where.playable ? "TRUE" : "FALSE");
        Append(text, "won: %s", WonAtStart(i) ? "TRUE" : "FALSE");
        Append(text, "active: FALSE");
        Append(text, "");
    }
    return text;
}
