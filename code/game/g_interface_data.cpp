/*
 * Reads and writes the interface's text data files: options, high scores, the starting campaign,
 * the list of save slots and each slot's campaign. Keyed lines are matched against a table whose
 * index picks the field to store, so a field the file does not mention keeps its earlier value;
 * high scores are split by position instead. Both campaign loaders share one location reader.
 * Savers build the whole text in memory before handing it to ReplaceFile. SetDefaults must run
 * before the options and scores are loaded, as it wipes them, and LoadGameList before LoadGame or
 * SaveGame, which take their file names from the slots.
 */
#include "g_interface.h"

#include "../engine/dbg_win.h"
#include "g_data_lines.h"
#include "g_game.h"

#include <stdio.h>
#include <string.h>

namespace {

const char k_gamesFile[]     = "resource\\data\\games.dat";
const char k_mapFile[]       = "resource\\data\\map.dat";
const char k_configFile[]    = ".//config.dat";
const char k_hiscoresFile[]  = ".//highscores.dat";
// Where every slot's campaign file lies.
const char k_slotFolder[]    = "resource\\data\\";

// The text goes through "%s", so a percent sign in it is never taken as a format. Without a debug
// window the line is dropped.
void Progress(const char* line)
{
    if (Debug()) Debug()->Printf("%s", line);
}

// Upper case goes into games.dat and the campaign files, lower case into config.dat; each is the
// spelling the matching loader searches for.
const char* TrueFalse(bool value, bool lower = false)
{
    return lower ? (value ? "true" : "false") : (value ? "TRUE" : "FALSE");
}

// A block header's index; -1, with a log line, when it is not below count.
int BlockIndex(const cDataLines& lines, int count, const char* file)
{
    const int32_t index = lines.Integer();
    // With ten slots, 9 passes and 10 is refused, so a caller may index its array with any result
    // that is not -1.
    if (index >= 0 && index < count) return index;
    if (Debug()) Debug()->Printf("[GameData] %s: block \"%.40s\" is not 0 to %d, skipped.\n", file, lines.Line().c_str(), count - 1);
    return -1;
}

// "numroutes: n" and the n route lines after it; lines beyond six routes
// are skipped.
void ReadRoutes(cDataLines& lines, cLocation& location, const char* file)
{
    // All slots are emptied first, so a location that now lists fewer routes keeps none from an
    // earlier load.
    for (int i = 0; i < LOCATION_ROUTES; ++i) {
        location.route[i]       = -1;
        location.routeWeight[i] = 0.0f;
    }
    const int32_t count = lines.Integer();
    // The count is tested before Next, so the line after the last route is not swallowed and stays
    // for the caller's loop.
    for (int32_t i = 0; i < count && lines.Next(); ++i) {
        // Surplus route lines are still consumed here; left unread, they would reach the key
        // matching as stray lines.
        if (i >= LOCATION_ROUTES) continue;
        const std::string& line = lines.Line();
        const size_t       blank = line.find(' ');
        location.route[i]       = ReadInteger(line.c_str());
        // "7 0.250" gives route 7 with weight 0.25; a line without a blank gives weight 0.
        location.routeWeight[i] = blank == std::string::npos ? 0.0f : ReadReal(line.c_str() + blank);
    }
    if (count > LOCATION_ROUTES)
        if (Debug()) Debug()->Printf("[GameData] %s: %.31s: %d routes, the first %d kept.\n", file, location.name, (int)count, LOCATION_ROUTES);
}

// The location blocks of map.dat and of the campaign files.
class cLocationReader {
public:
    // The file name is kept as a pointer, so its text must outlive the reader.
    cLocationReader(cInterface& ui, const char* file) : m_ui(ui), m_file(file) {}

    // Reads the line when it is a location key.
    void Read(cDataLines& lines)
    {
        static const char* const keys[] = {"[loc]", "name:", "config:", "path:", "height:", "mapX:", "mapY:",
                                           "friend:", "playable:", "won:", "active:", "numroutes:"};
        // The key's place in the table is its case number below, so the two must be changed
        // together.
        const int key = lines.Match(keys, sizeof(keys) / sizeof(keys[0]));
        // A refused header sets the index to -1, which makes the reader ignore the rest of that
        // block instead of writing it into the previous location.
        if (key == 0) m_index = BlockIndex(lines, LOCATION_COUNT, m_file);
        if (key <= 0 || m_index < 0) return;
        cLocation& at = m_ui.location[m_index];
        switch (key) {
        case 1: CopyField(at.name, lines.Text()); break;
        case 2: CopyField(at.config, lines.Text()); break;
        case 3: CopyField(at.path, lines.Text()); break;
        case 4: CopyField(at.height, lines.Text()); break;
        case 5: at.mapX = (float)lines.Integer(); break;
        case 6: at.mapY = (float)lines.Integer(); break;
        case 7: at.friendly = lines.Contains("TRUE"); break;
        case 8: at.playable = lines.Contains("TRUE"); break;
        case 9: at.won = lines.Contains("TRUE"); break;
        case 10: at.active = lines.Contains("TRUE"); break;
        case 11:
            // This reads on past the current line, through the route lines, before the caller's
            // loop takes the next key.
            ReadRoutes(lines, at, m_file);
            m_ui.DropBadRoutes(m_index);
            break;
        }
    }

private:
    cInterface& m_ui;
    const char* m_file;
    // Until the first valid header, location keys are ignored.
    int         m_index = -1;
};

// Writes one block with the keys cLocationReader knows, so a saved campaign and map.dat load
// through the same code.
void AppendLocation(std::string& text, int index, const cLocation& at)
{
    AppendFormat(text, "[loc] %d\nname: %s\nconfig: %s\npath: %s\nheight: %s\n", index, FieldText(at.name).c_str(),
                 FieldText(at.config).c_str(), FieldText(at.path).c_str(), FieldText(at.height).c_str());
    // The header must equal the number of route lines written, since ReadRoutes takes that many
    // lines blindly. Slots 4, -1, 9 and the rest -1 give "numroutes: 2" and two lines; a larger
    // count would swallow "friend:" as a route.
    int filled = 0;
    for (int32_t route : at.route) filled += route >= 0;
    AppendFormat(text, "mapX: %f\nmapY: %f\nnumroutes: %d\n", at.mapX, at.mapY, filled);
    for (int i = 0; i < LOCATION_ROUTES; ++i)
        if (at.route[i] >= 0) AppendFormat(text, "%d %1.3f\n", (int)at.route[i], at.routeWeight[i]);
    AppendFormat(text, "friend: %s\nplayable: %s\nwon: %s\nactive: %s\n\n", TrueFalse(at.friendly),
                 TrueFalse(at.playable), TrueFalse(at.won), TrueFalse(at.active));
}

// A slot's file as games.dat ships it, "resource\data\<name>" with a plain
// name; anything else could write outside the game's data.
bool IsSlotFileName(const std::string& name)
{
    const size_t folder = sizeof(k_slotFolder) - 1;
    if (name.compare(0, folder, k_slotFolder) != 0) return false;
    const std::string plain = name.substr(folder);
    // The length limit leaves room for the terminator in the slot's field, so a name is never cut
    // into that of another file. "resource\data\a.dat" passes; "resource\data\..\a.dat" fails on
    // the separator after the folder.
    return !plain.empty() && plain != "." && plain != ".." && plain.find_first_of("\\/") == std::string::npos &&
           name.size() < INTERFACE_TEXT_FIELD;
}

// A volume as config.dat holds it: a whole percentage 0 to 100, the nearest,
// since a level read as n / 100 is often just below n / 100.
int Percent(float level)
{
    // 0.756 becomes 76.1 and is cut to 76; 0.004 becomes 0.9 and is cut to 0. The range is tested
    // before the cast, because converting a float too large for an int is undefined; a negative
    // level gives 0.
    const float percent = level * 100.0f + 0.5f;
    return percent >= 100.0f ? 100 : percent > 0.0f ? (int)percent : 0;
}

} // namespace

// Covers the options and the high-score table only; campaign and save slots are left alone. Empty
// names mark the score rows as unused, which SaveHiscores relies on.
void cInterface::SetDefaults()
{
    m_sfxLevel = m_voLevel = m_musicLevel = 0.0f;
    m_lod = INTERFACE_LOD_MEDIUM;
    memset(m_checkBox, 0, sizeof(m_checkBox));
    memset(m_hiscoreName, 0, sizeof(m_hiscoreName));
    memset(m_hiscoreMedals, 0, sizeof(m_hiscoreMedals));
    memset(m_hiscoreCounts, 0, sizeof(m_hiscoreCounts));
    memset(m_hiscoreScore, 0, sizeof(m_hiscoreScore));
}

// False means the file could not be opened, and then no option has changed.
bool cInterface::LoadConfig()
{
    Progress("[GameData] loading ConfigFile.\n");
    FILE* file = fopen(k_configFile, "r");
    if (!file) return false;
    static const char* const keys[] = {"sfx_level:", "vo_level:", "music_level:", "lod:",
                                       "check_box1:", "check_box2:", "check_box3:"};
    // In the order of the first three keys, whose index selects the level.
    float* const levels[] = {&m_sfxLevel, &m_voLevel, &m_musicLevel};
    for (cDataLines lines(file); lines.Next();) {
        const int key = lines.Match(keys, sizeof(keys) / sizeof(keys[0]));
        if (key >= 0 && key < 3) {
            *levels[key] = lines.Real() / 100.0f;
        } else if (key == 3) {
            // An unknown word leaves the detail level as it was.
            if (lines.Contains("low")) m_lod = INTERFACE_LOD_LOW;
            else if (lines.Contains("med")) m_lod = INTERFACE_LOD_MEDIUM;
            else if (lines.Contains("high")) m_lod = INTERFACE_LOD_HIGH;
        } else if (key > 3) {
            // Keys 4 to 6 are boxes 0 to 2. The first is also passed to the game, if one exists,
            // so subtitles follow the file at once.
            m_checkBox[key - 4] = lines.Contains("true");
            if (key == 4 && Game()) Game()->m_subtitles = m_checkBox[0];
        }
    }
    fclose(file);
    return true;
}

bool cInterface::SaveConfig()
{
    Progress("[GameData] saving ConfigFile.\n");
    static const char* const lods[] = {"low", "med", "high"};
    std::string text;
    AppendFormat(text, "sfx_level: %d\nvo_level: %d\nmusic_level: %d\n", Percent(m_sfxLevel), Percent(m_voLevel),
                 Percent(m_musicLevel));
    // The test guards the table lookup. A level outside it writes no line, and the next load then
    // leaves m_lod untouched.
    if (m_lod >= INTERFACE_LOD_LOW && m_lod <= INTERFACE_LOD_HIGH) AppendFormat(text, "lod: %s\n", lods[m_lod]);
    for (int i = 0; i < 3; ++i) AppendFormat(text, "check_box%d: %s\n", i + 1, TrueFalse(m_checkBox[i], true));
    return ReplaceFile(k_configFile, text);
}

// Rows are taken in file order without sorting, so the file must already run from best to worst.
// Rows beyond the end of the file keep what they held.
bool cInterface::LoadHiscores()
{
    Progress("[GameData] loading Hiscores.\n");
    FILE* file = fopen(k_hiscoresFile, "r");
    if (!file) return false;
    cDataLines lines(file);
    for (int row = 0; row < INTERFACE_HISCORES && lines.Next(); ++row) {
        // name, medal kinds, medal counts and score, split at the first three blanks
        const std::string& line    = lines.Line();
        char* const        words[] = {m_hiscoreName[row], m_hiscoreMedals[row], m_hiscoreCounts[row]};
        size_t             start   = 0;
        for (char* word : words) {
            // Once a line runs out, start stays at npos: the remaining words become empty and the
            // score 0. "ACE 02 :< 4500" gives the name ACE, kinds "02", counts ":<" and score
            // 4500.
            const size_t blank = start == std::string::npos ? start : line.find(' ', start);
            CopyField(word, INTERFACE_HISCORE_FIELD, start == std::string::npos ? "" : line.substr(start, blank - start));
            start = blank == std::string::npos ? blank : blank + 1;
        }
        m_hiscoreScore[row] = start == std::string::npos ? 0 : ReadUnsigned(line.c_str() + start);
    }
    fclose(file);
    return true;
}

// A row without a name is skipped, so a new score whose name is still untyped is not written, and
// later rows move up in the file.
bool cInterface::SaveHiscores()
{
    Progress("[GameData] saving Hiscores.\n");
    std::string text;
    for (int row = 0; row < INTERFACE_HISCORES; ++row)
        if (m_hiscoreName[row][0])
            AppendFormat(text, "%s %s %s %u\n", FieldText(m_hiscoreName[row]).c_str(),
                         FieldText(m_hiscoreMedals[row]).c_str(), FieldText(m_hiscoreCounts[row]).c_str(),
                         (unsigned)m_hiscoreScore[row]);
    return ReplaceFile(k_hiscoresFile, text);
}

bool cInterface::LoadStartConditions()
{
    // Set before the file is opened, so the map counts as changed even when loading fails.
    m_mapDirty = 1;
    Progress("[GameData] Load Start conditions.\n");
    FILE* file = fopen(k_mapFile, "r");
    if (!file) return false;
    cLocationReader locations(*this, k_mapFile);
    // Only locations are read here; medals, losses and ships sunk keep their values.
    for (cDataLines lines(file); lines.Next();) locations.Read(lines);
    fclose(file);
    return true;
}

bool cInterface::LoadGameList()
{
    Progress("[GameData] Load SavedGame list.\n");
    FILE* file = fopen(k_gamesFile, "r");
    if (!file) return false;
    static const char* const keys[] = {"[game]", "name:", "saved:", "score:", "file:"};
    int slot = -1;
    for (cDataLines lines(file); lines.Next();) {
        const int key = lines.Match(keys, sizeof(keys) / sizeof(keys[0]));
        // A bad header gives -1, so its lines are skipped rather than added to the slot before.
        if (key == 0) slot = BlockIndex(lines, INTERFACE_SLOTS, k_gamesFile);
        if (key <= 0 || slot < 0) continue;
        if (key == 1) CopyField(m_slotName[slot], lines.Text());
        if (key == 2) m_slotSaved[slot] = lines.Contains("TRUE");
        if (key == 3) m_slotScore[slot] = lines.Integer();
        if (key == 4) {
            const std::string name = lines.Text();
            const bool        ok   = IsSlotFileName(name);
            if (!ok && Debug())
                Debug()->Printf("[GameData] %s: slot %d: file \"%.60s\" is not a file of %s, refused.\n", k_gamesFile,
                                slot, name.c_str(), k_slotFolder);
            // A refused name is stored empty, which LoadGame and SaveGame both take as a slot
            // without a file.
            CopyField(m_slotFile[slot], ok ? name : "");
        }
    }
    fclose(file);
    return true;
}

bool cInterface::LoadGame(int slot)
{
    m_mapDirty = 1;
    if (Debug()) Debug()->Printf("[GameData] Load Game %d.\n", slot);
    // Must come before the slot indexes m_slotFile.
    if (slot < 0 || slot >= INTERFACE_SLOTS) return false;
    FILE* file = m_slotFile[slot][0] ? fopen(FieldText(m_slotFile[slot]).c_str(), "r") : nullptr;
    if (!file) return false;
    // Cleared only once the file is open, so a failed load keeps the current tallies. The clearing
    // is needed because SaveGame writes no line for a medal kind with none won.
    memset(m_medalCount, 0, sizeof(m_medalCount));
    m_losses = m_shipsSunk = 0;
    static const char* const keys[] = {"[mdl0]", "[mdl1]", "[mdl2]", "[mdl3]", "[mdl4]", "[mdl5]",
                                       "[mdl6]", "[mdl7]", "[mdl8]", "[mdl9]", "[skil]", "[tlos]"};
    // A named local, because the reader holds on to the pointer; a temporary string would be gone
    // by the first log line.
    const std::string name = FieldText(m_slotFile[slot]);
    cLocationReader   locations(*this, name.c_str());
    for (cDataLines lines(file); lines.Next();) {
        // Indexes 0 to 9 are the medal kinds themselves. A line that matches nothing here is
        // offered to the location reader, which matches it again against its own keys.
        const int key = lines.Match(keys, sizeof(keys) / sizeof(keys[0]));
        if (key >= 0 && key < INTERFACE_MEDALS) m_medalCount[key] = lines.Integer();
        else if (key == 10) m_shipsSunk = lines.Integer();
        else if (key == 11) m_losses = lines.Integer();
        else locations.Read(lines);
    }
    fclose(file);
    return true;
}

// The slot's name, score and saved mark are written as they stand, so the caller sets them first.
// False may also mean that the campaign was written but the list was not.
bool cInterface::SaveGame(int slot)
{
    if (Debug()) Debug()->Printf("[GameData] Save Game %d.\n", slot);
    if (slot < 0 || slot >= INTERFACE_SLOTS || !m_slotFile[slot][0]) return false;

    std::string campaign;
    for (int kind = 0; kind < INTERFACE_MEDALS; ++kind)
        if (m_medalCount[kind] > 0) AppendFormat(campaign, "[mdl%d] %d\n", kind, (int)m_medalCount[kind]);
    AppendFormat(campaign, "[skil] %d\n[tlos] %d\n", (int)m_shipsSunk, (int)m_losses);
    for (int i = 0; i < LOCATION_COUNT; ++i) AppendLocation(campaign, i, location[i]);

    // All slots share games.dat, so saving one rewrites the entries of every slot.
    std::string games;
    for (int i = 0; i < INTERFACE_SLOTS; ++i)
        AppendFormat(games, "[game] %d\nname: %s\nsaved: %s\nscore: %d\nfile: %s\n\n", i,
                     FieldText(m_slotName[i]).c_str(), TrueFalse(m_slotSaved[i]), (int)m_slotScore[i],
                     FieldText(m_slotFile[i]).c_str());

    // The slot's file first: games.dat never lists a save that is not there.
    return ReplaceFile(FieldText(m_slotFile[slot]).c_str(), campaign) && ReplaceFile(k_gamesFile, games);
}

bool cInterface::InsertHiscore(unsigned int score)
{
    int row = 0;
    while (row < INTERFACE_HISCORES && score < m_hiscoreScore[row]) ++row;
    // A score below every row leaves the table and m_hiscoreRow unchanged.
    if (row == INTERFACE_HISCORES) return false;
    // Runs from the bottom up, so each row is copied before it is overwritten; the last one drops
    // out. In 900, 700, 700, 300, 0 a new 700 takes row 1, above its equals, and the 0 is lost.
    for (int r = INTERFACE_HISCORES - 1; r > row; --r) {
        memcpy(m_hiscoreName[r], m_hiscoreName[r - 1], INTERFACE_HISCORE_FIELD);
        memcpy(m_hiscoreMedals[r], m_hiscoreMedals[r - 1], INTERFACE_HISCORE_FIELD);
        memcpy(m_hiscoreCounts[r], m_hiscoreCounts[r - 1], INTERFACE_HISCORE_FIELD);
        m_hiscoreScore[r] = m_hiscoreScore[r - 1];
    }
    m_hiscoreName[row][0] = '\0';
    m_hiscoreScore[row]   = score;
    m_hiscoreRow          = row;
    std::string kinds, counts;
    // One character per kind in each word, so ten kinds and the terminator fit the 12-character
    // fields.
    for (int kind = 0; kind < INTERFACE_MEDALS; ++kind) {
        if (m_medalCount[kind] <= 0) continue;
        kinds += (char)('0' + kind);
        // Counts are the characters after '9': 1 is ':', 2 is ';', and 6 or more is '?'. Two
        // medals of kind 0 and eight of kind 3 give kinds "03" and counts ";?".
        counts += (char)('9' + (m_medalCount[kind] < 6 ? m_medalCount[kind] : 6));
    }
    // An empty word would put two blanks together in the file and shift the score out of its place
    // on loading, so ':' stands in.
    CopyField(m_hiscoreMedals[row], kinds.empty() ? ":" : kinds);
    CopyField(m_hiscoreCounts[row], counts.empty() ? ":" : counts);
    return true;
}
