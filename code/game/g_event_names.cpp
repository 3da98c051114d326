// The fixed name tables of the event script: weapon kinds, the gun positions
// of the ship and shore mountings, and the level's path names.
#include "g_event_mngr.h"

#include "../engine/dbg_win.h"

#include <string.h>

namespace {

// A name's place in this list is its kind number, so the order is fixed: "50_cal" is 1. The kind
// column of k_gunPositions uses the same numbers.
const char* const k_gunKinds[] = {"30_cal", "50_cal", "20_mm", "40_mm", "3_inch", "155_mm", "8_inch"};

struct cGunPosName {
    const char* name;
    int         kind;
    int         emplacement;   // the gun position's model
    cVector3    mount;
};

// Several names share a mounting and differ only in kind: "Blg_50", "Blg_20" and "Blg_40" have the
// same emplacement and mount.
const cGunPosName k_gunPositions[] = {
    {"Btl_Mn",  6, 5, {0.0f, 65.0f, 155.0f}},
    {"Btl_3a",  4, 7, {7.0f, 22.0f, 20.0f}},
    {"Btl_3b",  4, 4, {22.0f, 50.0f, 45.0f}},
    {"Btl_40",  3, 6, {13.8f, 27.5f, 8.4f}},
    {"Btl_20",  2, 8, {21.7f, 33.8f, -10.3f}},
    {"Des_3",   4, 6, {13.8f, 27.5f, 8.4f}},
    {"Des_40",  3, 7, {7.0f, 22.0f, 20.0f}},
    {"Des_20a", 2, 8, {21.7f, 33.8f, -10.3f}},
    {"Des_20b", 2, 4, {22.0f, 50.0f, 45.0f}},
    {"Cru_3",   4, 6, {13.8f, 27.5f, 8.4f}},
    {"Cru_40",  3, 8, {21.7f, 33.8f, -10.3f}},
    {"Cru_20",  2, 3, {17.4f, 24.2f, 6.2f}},
    {"Cru_50",  1, 4, {22.0f, 50.0f, 45.0f}},
    {"Cru_30",  0, 9, {0.0f, 51.0f, -200.0f}},
    {"Esc_20a", 2, 8, {21.7f, 33.8f, -10.3f}},
    {"Esc_20b", 2, 3, {17.4f, 24.2f, 6.2f}},
    {"Esc_50",  1, 4, {22.0f, 50.0f, 45.0f}},
    {"Esc_30",  0, 9, {0.0f, 51.0f, -200.0f}},
    {"Snd_30",  0, 0, {0.0f, 4.0f, 0.0f}},
    {"Snd_50",  1, 0, {0.0f, 4.0f, 0.0f}},
    {"Blg_50",  1, 2, {0.0f, 10.5f, 0.0f}},
    {"Blg_20",  2, 2, {0.0f, 10.5f, 0.0f}},
    {"Blg_40",  3, 2, {0.0f, 10.5f, 0.0f}},
    {"Blg_155", 5, 0, {0.0f, 10.0f, 0.0f}},
    {"Bsm_30",  0, 1, {0.0f, 8.25f, 0.0f}},
    {"Bsm_50",  1, 1, {0.0f, 8.0f, 0.0f}},
    {"Bsm_20",  2, 1, {0.0f, 8.25f, 0.0f}},
};

const cGunPosName* FindGunPos(const std::string& name)
{
    for (const cGunPosName& pos : k_gunPositions)
        if (name == pos.name) return &pos;
    return nullptr;
}

// Path names are group + "Pa" + two digits + letter; the letter's place in
// its group's order is added to the number's block of four.
struct cPathGroup {
    const char* group;
    int         first;
    int         numbers;
    const char* letters;
};

// Each name takes one index, four to a number, so a group's first plus four times its numbers is
// the next group's first: "Fr" is 96 + 40 = 136, where "Tr" begins. Changing a count or the letter
// order shifts the indexes that scripts resolve to.
const cPathGroup k_pathGroups[] = {
    {"Fs", 0, 8, "dabc"},    {"Ts", 32, 8, "dabc"},   {"Bs", 64, 8, "dabc"},
    {"Fr", 96, 10, "abcd"},  {"Tr", 136, 4, "abcd"},  {"Br", 152, 4, "abcd"},
    {"Ft", 168, 10, "abcd"}, {"Tt", 208, 10, "abcd"}, {"Bt", 248, 10, "abcd"},
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The path's index, or -1.
int PathIndex(const std::string& name)
{
    // The length is tested first, so the characters read at 4, 5 and 6 exist.
    if (name.size() != 7 || name.compare(2, 2, "Pa") != 0 || !IsDigit(name[4]) || !IsDigit(name[5])) return -1;
    const int number = (name[4] - '0') * 10 + (name[5] - '0');
    for (const cPathGroup& g : k_pathGroups) {
        if (name.compare(0, 2, g.group) != 0) continue;
        // strchr also matches the closing zero of the letters, so a zero character in the name
        // would pass as a fifth letter without the '\0' test below.
        const char* letter = strchr(g.letters, name[6]);
        if (number < 1 || number > g.numbers || !letter || name[6] == '\0') return -1;
        // "TsPa03b" gives 32 + 2 * 4 + 2 = 42, as b is third in "dabc".
        return g.first + (number - 1) * 4 + (int)(letter - g.letters);
    }
    return -1;
}

} // namespace

// Takes a plain kind or a gun position's name: "20_mm" gives 2 and "Des_3" gives 4. An unknown
// name gives 0, the same as "30_cal".
int cEventManager::GetGunKind(const std::string& name)
{
    for (int kind = 0; kind < (int)(sizeof(k_gunKinds) / sizeof(k_gunKinds[0])); ++kind)
        if (name == k_gunKinds[kind]) return kind;
    const cGunPosName* pos = FindGunPos(name);
    return pos ? pos->kind : 0;
}

int cEventManager::GetGunPosIndex(const std::string& name)
{
    const cGunPosName* pos = FindGunPos(name);
    return pos ? pos->emplacement : 0;
}

cVector3 cEventManager::GetGunPosVector(const std::string& name)
{
    const cGunPosName* pos = FindGunPos(name);
    return pos ? pos->mount : cVector3(0.0f);
}

int cEventManager::GetPathIndex(const std::string& name)
{
    const int index = PathIndex(name);
    if (index >= 0) return index;
    if (Debug()) Debug()->Printf("\n<< Bad Path REF: [%s] >>\n", name.c_str());
    // 0 is also the index of "FsPa01d", so the caller cannot tell a bad name from that path; only
    // the log line shows it.
    return 0;
}
