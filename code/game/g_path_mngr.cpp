#include "g_path_mngr.h"

#include "g_game.h"
#include "g_text_file.h"

#include "../engine/dbg_win.h"
#include "../engine/txt_scan.h"

#include <math.h>
#include <string.h>

namespace {

const float k_maxTargetHeight = 1000.0f;
const float k_targetClearance = 60.0f;
const int   k_heightCells     = GAME_HEIGHT_GRID * GAME_HEIGHT_GRID;
// Far more than 40,000 heights of 63 characters each.
const int   k_maxFileSize     = 16 << 20;

// The words of a text, each cut to 63 characters.
class cWords {
public:
    explicit cWords(const char* text) : m_text(text) {}

    // False, with an empty word, at the end of the text.
    bool Next()
    {
        m_text = SkipWhiteSpace(m_text);
        m_text = CopyChars(m_word, sizeof(m_word), m_text, WordLength(m_text));
        return m_word[0] != '\0';
    }
    bool        Is(const char* keyword) const { return strcmp(m_word, keyword) == 0; }
    const char* Word() const { return m_word; }
    // An optional sign, then a digit or a point and a digit.
    bool IsNumber() const
    {
        const char* c = m_word + (m_word[0] == '-' || m_word[0] == '+');
        if (*c == '.') ++c;
        return *c >= '0' && *c <= '9';
    }
    // The word as an index of a table of count entries, or -1.
    int Index(int count) const
    {
        int n = IsNumber() ? TextToInt(m_word) : -1;
        return n >= 0 && n < count ? n : -1;
    }

private:
    const char* m_text;
    char        m_word[64] = {};
};

// How the paths part of a block ended.
enum class cPathsEnd {
    Block,   // a path line without "list:": the next word starts a new block
    File,    // "done" or the end of the text
};

void ResetPaths(cGame* game)
{
    for (auto& row : game->m_paths)
        for (int& entry : row) entry = PATH_END;
}

// "target:" N x y z; the target is kept at least 60 above the ground and at
// most 1000 high. False at the end of the text.
bool ReadTarget(cWords& words, cGame* game)
{
    if (!words.Next()) return false;
    const int         n     = words.Index(GAME_PATH_TARGETS);
    const std::string index = words.Word();
    bool              ok    = n >= 0;
    float             xyz[3];
    for (float& v : xyz) {
        if (!words.Next()) {
            if (Debug())
                Debug()->Printf("\n<< cPathManager::ReadPathPick - the text ends inside target <%s> >>\n",
                                index.c_str());
            return false;
        }
        v  = TextToFloat(words.Word());
        ok = ok && words.IsNumber() && isfinite(v);
    }
    if (!ok) {
        if (Debug())
            Debug()->Printf("\n<< cPathManager::ReadPathPick - target <%s> skipped: index not 0 to %d or coordinates "
                            "not numbers >>\n", index.c_str(), GAME_PATH_TARGETS - 1);
        return true;
    }
    cVector3 target(xyz[0], xyz[1], xyz[2]);
    float    ground = (float)game->GetHeight(target);
    if (ground < 0.0f) ground = 0.0f;
    if (target.y > k_maxTargetHeight) target.y = k_maxTargetHeight;
    if (target.y - k_targetClearance < ground) target.y = ground + k_targetClearance;
    game->m_pathTargets[n] = target;
    return true;
}

// Target lines up to "paths:"; other words are skipped. False at the end of
// the text.
bool ReadTargets(cWords& words, cGame* game)
{
    while (words.Next()) {
        if (words.Is("paths:")) return true;
        if (words.Is("target:") && !ReadTarget(words, game)) return false;
    }
    return false;
}

// A list whose entries are target indices, each marker followed by the path
// indices it needs.
bool ValidList(const int* entries, int count)
{
    for (int i = 0; i < count; ++i) {
        if (entries[i] < PATH_END || entries[i] >= GAME_PATH_TARGETS) return false;
        const int operands = entries[i] == PATH_BRANCH ? 2 : entries[i] == PATH_JUMP ? 1 : 0;
        for (int k = 1; k <= operands; ++k)
            if (i + k >= count || entries[i + k] < 0) return false;
        i += operands;
    }
    return true;
}

// Skips to the next "path:" or "done"; what it skips is reported once.
void SkipToPathLine(cWords& words)
{
    bool skipped = false;
    while (words.Word()[0] && !words.Is("path:") && !words.Is("done")) {
        skipped = true;
        words.Next();
    }
    if (skipped && Debug())
        Debug()->Printf("\n<< cPathManager::ReadPathPick - words skipped up to the next <path:> >>\n");
}

// One path line after its "path:": N, "list:" and up to ten entries, kept
// when the index and entries are valid. Leaves the word after the list
// current. False when the line has no "list:".
bool ReadPathLine(cWords& words, cGame* game)
{
    words.Next();
    const int         n     = words.Index(GAME_PATH_TARGETS);
    const std::string index = words.Word();
    words.Next();
    if (!words.Is("list:")) {
        if (Debug()) Debug()->Printf("\n<< Error in path file. >>\n");
        return false;
    }
    int  entries[GAME_PATH_LENGTH];
    int  count   = 0;
    bool numbers = true;
    while (words.Next() && !words.Is("path:") && !words.Is("done")) {
        numbers          = numbers && words.IsNumber();
        entries[count++] = TextToInt(words.Word());
        if (entries[count - 1] == PATH_END || count == GAME_PATH_LENGTH) {
            words.Next();
            SkipToPathLine(words);
            break;
        }
    }
    if (n < 0 || !numbers || !ValidList(entries, count)) {
        if (Debug())
            Debug()->Printf("\n<< cPathManager::ReadPathPick - path <%s> skipped: index not 0 to %d or a bad list "
                            "entry >>\n", index.c_str(), GAME_PATH_TARGETS - 1);
        return true;
    }
    for (int i = 0; i < GAME_PATH_LENGTH; ++i) game->m_paths[n][i] = i < count ? entries[i] : PATH_END;
    return true;
}

// Path lines up to "done" or a path line without "list:"; words before the
// first "path:" are skipped.
cPathsEnd ReadPaths(cWords& words, cGame* game)
{
    words.Next();
    SkipToPathLine(words);
    while (words.Is("path:"))
        if (!ReadPathLine(words, game)) return cPathsEnd::Block;
    return cPathsEnd::File;
}

} // namespace

cPathManager::~cPathManager()
{
    Shutdown();
}

bool cPathManager::Startup()
{
    m_started = true;
    return true;
}

void cPathManager::Shutdown()
{
    if (!m_started) return;
    DeleteAllPathPick();
    m_started = false;
}

bool cPathManager::LoadPathPick(const std::string& fileName)
{
    return LoadFile(fileName, "LoadPathPick", &cPathManager::ReadPathPick);
}

bool cPathManager::LoadHeightMap(const std::string& fileName)
{
    return LoadFile(fileName, "LoadHeightMap", &cPathManager::ReadHeightMap);
}

bool cPathManager::LoadFile(const std::string& fileName, const char* loader, void (cPathManager::*read)(const char*))
{
    const std::string prefix = std::string("cMoveManager::") + loader + "()";
    char*             text   = LoadTextFile(fileName, prefix.c_str(), k_maxFileSize);
    if (!text) return false;
    (this->*read)(text);
    FreeTextFile(text);
    return true;
}

// Each block resets every path; a block that does not start with "targets:"
// holds nothing else.
void cPathManager::ReadPathPick(const char* text)
{
    cGame* game = Game();
    if (!game) return;
    cWords words(text);
    while (words.Next() && !words.Is("end:")) {
        m_picks.push_back(new cPathPick{words.Word()});
        ResetPaths(game);
        if (!words.Is("targets:")) {
            if (Debug()) Debug()->Printf("\n<< cPathManager::ReadPathPick - ERR in path file, no <targets:> >>\n");
            continue;
        }
        if (!ReadTargets(words, game) || ReadPaths(words, game) == cPathsEnd::File) return;
    }
}

// Heights in x-fastest order up to "end:"; a text that ends early leaves the
// remaining cells 0.
void cPathManager::ReadHeightMap(const char* text)
{
    cGame* game = Game();
    if (!game) return;
    cWords words(text);
    int    notNumbers = 0;
    int    k          = 0;
    for (; k < k_heightCells && words.Next(); ++k) {
        if (words.Is("end:")) break;
        notNumbers += !words.IsNumber();
        game->m_heightGrid[k % GAME_HEIGHT_GRID][k / GAME_HEIGHT_GRID] = TextToInt(words.Word());
    }
    if (notNumbers && Debug())
        Debug()->Printf("\n<< cPathManager::ReadHeightMap - %d words are not numbers and read as 0 >>\n", notNumbers);
    if (k == k_heightCells || words.Is("end:")) return;
    if (Debug())
        Debug()->Printf("\n<< cPathManager::ReadHeightMap - %d of %d heights, the rest are 0 >>\n", k, k_heightCells);
    for (; k < k_heightCells; ++k) game->m_heightGrid[k % GAME_HEIGHT_GRID][k / GAME_HEIGHT_GRID] = 0;
}

cPathPick* cPathManager::GetPathPick(const std::string& name)
{
    for (cPathPick* pick : m_picks)
        if (pick->m_name == name) return pick;
    if (Debug()) Debug()->Printf("\n<< cMoveManager::GetPathPick() - Error opening <%s> >>\n", name.c_str());
    return nullptr;
}

void cPathManager::DeleteAllPathPick()
{
    if (!m_started) return;
    for (cPathPick* pick : m_picks) delete pick;
    m_picks.clear();
}
