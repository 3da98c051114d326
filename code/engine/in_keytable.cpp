// The key map's tables: key names, DirectInput scan codes and the characters
// SHIFT gives on the US layout.
#include "in_mapdx.h"

#include <dinput.h>


namespace {

struct KeyName {
    const char* name;
    int         code;
};

// These names win over the one-character text GetKeyName would build: code 59 is SEMICOLON, so
// GetKeyCode finds it by that word and returns 0 for the bare character.
const KeyName k_keyNames[] = {
    {"BACKSPACE", 8}, {"TAB", 9}, {"ENTER", 13}, {"ESCAPE", 27}, {"SPACE", 32},
    {"LEFTSHIFT", 128}, {"RIGHTSHIFT", 129}, {"LEFTCTRL", 130}, {"RIGHTCTRL", 131},
    {"LEFTALT", 132}, {"RIGHTALT", 133},
    {"LEFTARROW", 134}, {"RIGHTARROW", 135}, {"UPARROW", 136}, {"DOWNARROW", 137},
    {"F1", 138}, {"F2", 139}, {"F3", 140}, {"F4", 141}, {"F5", 142}, {"F6", 143},
    {"F7", 144}, {"F8", 145}, {"F9", 146}, {"F10", 147}, {"F11", 148}, {"F12", 149},
    {"INS", 150}, {"DEL", 151}, {"HOME", 152}, {"END", 153}, {"PGUP", 154}, {"PGDN", 155},
    {"NUM/", 156}, {"NUM*", 157}, {"NUM-", 158}, {"NUM+", 159}, {"NUMENTER", 160}, {"NUM.", 161},
    {"NUM0", 162}, {"NUM1", 163}, {"NUM2", 164}, {"NUM3", 165}, {"NUM4", 166},
    {"NUM5", 167}, {"NUM6", 168}, {"NUM7", 169}, {"NUM8", 170}, {"NUM9", 171},
    {"NUMLOCK", 172}, {"CAPSLOCK", 173}, {"SCROLLLOCK", 174}, {"PRINTSCREEN", 175}, {"PAUSE", 176},
    {"MOUSE1", KEY_MOUSE1}, {"MOUSE2", KEY_MOUSE2}, {"MOUSE3", KEY_MOUSE3},
    {"SEMICOLON", 59}, {"QUOTE", 39}, {"TILDE", 96},
};

// A scan code and its key code, or a character and its shifted character.
struct CodePair {
    // Used unchecked as an index into the 256-entry scan map or shift table, so it has to stay
    // within 0 to 255.
    int from;
    // From the scan table this becomes an index into the key map's 259-entry arrays, so it must be
    // below KEY_MAP_COUNT.
    int to;
};

// Every scan code not listed is ignored; none gives PAUSE (176).
const CodePair k_scanKeys[] = {
    {DIK_ESCAPE, 27},
    {DIK_1, '1'}, {DIK_2, '2'}, {DIK_3, '3'}, {DIK_4, '4'}, {DIK_5, '5'},
    {DIK_6, '6'}, {DIK_7, '7'}, {DIK_8, '8'}, {DIK_9, '9'}, {DIK_0, '0'},
    {DIK_MINUS, '-'}, {DIK_EQUALS, '='}, {DIK_BACK, 8}, {DIK_TAB, 9},
    {DIK_Q, 'q'}, {DIK_W, 'w'}, {DIK_E, 'e'}, {DIK_R, 'r'}, {DIK_T, 't'},
    {DIK_Y, 'y'}, {DIK_U, 'u'}, {DIK_I, 'i'}, {DIK_O, 'o'}, {DIK_P, 'p'},
    {DIK_LBRACKET, '['}, {DIK_RBRACKET, ']'}, {DIK_RETURN, 13}, {DIK_LCONTROL, 130},
    {DIK_A, 'a'}, {DIK_S, 's'}, {DIK_D, 'd'}, {DIK_F, 'f'}, {DIK_G, 'g'},
    {DIK_H, 'h'}, {DIK_J, 'j'}, {DIK_K, 'k'}, {DIK_L, 'l'},
    {DIK_SEMICOLON, ';'}, {DIK_APOSTROPHE, '\''}, {DIK_GRAVE, '`'}, {DIK_LSHIFT, 128}, {DIK_BACKSLASH, '\\'},
    {DIK_Z, 'z'}, {DIK_X, 'x'}, {DIK_C, 'c'}, {DIK_V, 'v'}, {DIK_B, 'b'}, {DIK_N, 'n'}, {DIK_M, 'm'},
    {DIK_COMMA, ','}, {DIK_PERIOD, '.'}, {DIK_SLASH, '/'}, {DIK_RSHIFT, 129},
    {DIK_MULTIPLY, 157}, {DIK_LMENU, 132}, {DIK_SPACE, ' '}, {DIK_CAPITAL, 173},
    {DIK_F1, 138}, {DIK_F2, 139}, {DIK_F3, 140}, {DIK_F4, 141}, {DIK_F5, 142},
    {DIK_F6, 143}, {DIK_F7, 144}, {DIK_F8, 145}, {DIK_F9, 146}, {DIK_F10, 147},
    {DIK_NUMLOCK, 172}, {DIK_SCROLL, 174},
    {DIK_NUMPAD7, 169}, {DIK_NUMPAD8, 170}, {DIK_NUMPAD9, 171}, {DIK_SUBTRACT, 158},
    {DIK_NUMPAD4, 166}, {DIK_NUMPAD5, 167}, {DIK_NUMPAD6, 168}, {DIK_ADD, 159},
    {DIK_NUMPAD1, 163}, {DIK_NUMPAD2, 164}, {DIK_NUMPAD3, 165}, {DIK_NUMPAD0, 162}, {DIK_DECIMAL, 161},
    {DIK_F11, 148}, {DIK_F12, 149},
    {DIK_NUMPADENTER, 160}, {DIK_RCONTROL, 131}, {DIK_DIVIDE, 156}, {DIK_SYSRQ, 175}, {DIK_RMENU, 133},
    {DIK_HOME, 152}, {DIK_UP, 136}, {DIK_PRIOR, 154}, {DIK_LEFT, 134}, {DIK_RIGHT, 135},
    {DIK_END, 153}, {DIK_DOWN, 137}, {DIK_NEXT, 155}, {DIK_INSERT, 150}, {DIK_DELETE, 151},
};

// The characters SHIFT changes other than the letters.
const CodePair k_shiftedKeys[] = {
    {'0', ')'}, {'1', '!'}, {'2', '@'}, {'3', '#'}, {'4', '$'}, {'5', '%'}, {'6', '^'}, {'7', '&'},
    {'8', '*'}, {'9', '('}, {'-', '_'}, {'=', '+'}, {'[', '{'}, {']', '}'}, {'\\', '|'}, {';', ':'},
    {'\'', '"'}, {',', '<'}, {'.', '>'}, {'/', '?'}, {'`', '~'},
};

} // namespace

// Writes just the characters SHIFT changes. The rest keep the zero of the member's initializer,
// which GetShiftedChar reads as no change.
void cInputMap::InitShiftTable()
{
    // Keeps the distance from the start of the alphabet: 'c' is 99 - 97 + 65 = 67, which is 'C'.
    for (int c = 'a'; c <= 'z'; ++c) m_shiftTable[c] = c - 'a' + 'A';
    for (const CodePair& k : k_shiftedKeys) m_shiftTable[k.from] = k.to;
}

void cDXInputMap::InitScanMap()
{
    // Cleared first because 0 marks a scan code as ignored; a repeated call then leaves nothing
    // from an earlier fill.
    for (int& code : m_scanMap) code = 0;
    for (const CodePair& k : k_scanKeys) m_scanMap[k.from] = k.to;
}

const char* cInputMap::GetKeyName(int code)
{
    static char text[2];
    if (code <= 0 || code >= KEY_MAP_COUNT) return nullptr;
    for (const KeyName& k : k_keyNames)
        if (k.code == code) return k.name;
    // Lower-case letters go to the next branch, which shows them in upper case, so 97 reads A just
    // as 65 does. From 128 up a code has a name only through the table.
    if ((code >= 32 && code <= 96) || (code >= 123 && code <= 127)) text[0] = (char)code;
    else if (code >= 'a' && code <= 'z') text[0] = (char)GetShiftedChar(code);
    else return nullptr;
    text[1] = '\0';
    return text;
}

// Codes without a name are passed over.
int cInputMap::GetKeyCode(const char* name)
{
    if (!name) return 0;
    // Runs upwards, so the lowest code wins when two codes give the same name. Code 0 has no name,
    // which leaves 0 free to mean not found.
    for (int code = 0; code < KEY_MAP_COUNT; ++code) {
        // This may rewrite GetKeyName's shared buffer, so name must not itself be one-character
        // text returned by GetKeyName; it would change during the search.
        const char* keyName = GetKeyName(code);
        if (keyName && _stricmp(keyName, name) == 0) return code;
    }
    return 0;
}

int cInputMap::GetShiftedChar(int code)
{
    // The range test protects the 256-entry table: mouse button codes 256 to 258 come back as they
    // are.
    if (code < 0 || code >= 256 || m_shiftTable[code] == 0) return code;
    return m_shiftTable[code];
}
