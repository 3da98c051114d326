// The keywords the shader file can name: render states and texture-stage
// states with the words their values are written as.
#include "r_shader.h"

#include "dbg_win.h"
#include "r_maindx.h"

#include <string.h>

namespace {

// The values in the word tables are the numbers of the matching Direct3D 8 enumerations, passed to
// the device unchanged. Words are compared exactly, including case.
struct cStateWord {
    const char* word;
    DWORD       value;
};

// A keyword sets one state, or two (TEXTUREADDRESS sets U and V); without
// words it takes the entry's "value".
struct cStateKeyword {
    const char*       keyword;
    // Kept as a plain DWORD so one struct serves both render states and texture-stage states; the
    // setters cast it back to the right enumeration.
    DWORD             state;
    // Zero can stand for none because texture-stage state numbers start at 1 in Direct3D 8.
    DWORD             secondState;   // 0 for none
    const cStateWord* words;
    int               wordCount;
};

// Fills two fields at once, words and wordCount: WORDS(k_shadeWords) gives the table and 3. It
// needs a real array, since sizeof on a pointer would give a wrong count.
#define WORDS(table) table, (int)(sizeof(table) / sizeof(table[0]))

const cStateWord k_shadeWords[]   = {{"FLAT", 1}, {"GOURAUD", 2}, {"PHONG", 3}};
const cStateWord k_cullWords[]    = {{"NONE", 1}, {"CW", 2}, {"CCW", 3}};
// Source and destination accept different words. SRCALPHA with INVSRCALPHA gives ordinary
// transparency, and ONE with ONE gives additive blending.
const cStateWord k_srcWords[]     = {{"ONE", 2}, {"SRCALPHA", 5}};
const cStateWord k_destWords[]    = {{"ONE", 2}, {"INVSRCALPHA", 6}};
const cStateWord k_filterWords[]  = {{"POINT", 1}, {"LINEAR", 2}};
const cStateWord k_addressWords[] = {{"WRAP", 1}, {"MIRROR", 2}, {"CLAMP", 3}};
// TFACTOR reads the texture factor, which cModel::RenderEntry sets to the packed light direction
// used with DOTPRODUCT3.
const cStateWord k_argWords[]     = {{"CURRENT", 1}, {"TEXTURE", 2}, {"TFACTOR", 3}};
const cStateWord k_colorOpWords[] = {{"DISABLE", 1}, {"SELECTARG1", 2}, {"MODULATE", 4}, {"MODULATE2X", 5},
                                     {"MODULATE4X", 6}, {"ADD", 7}, {"ADDSIGNED", 8}, {"SUBTRACT", 10},
                                     {"DOTPRODUCT3", 24}};
// Shorter than the colour list: DISABLE and DOTPRODUCT3 are unknown words for ALPHAOP and set
// nothing.
const cStateWord k_alphaOpWords[] = {{"SELECTARG1", 2}, {"MODULATE", 4}, {"MODULATE2X", 5}, {"MODULATE4X", 6},
                                     {"ADD", 7}, {"ADDSIGNED", 8}, {"SUBTRACT", 10}};

// The entries without words pass the file's number through unchecked, so ZENABLE with value 2
// selects w-buffering rather than plain on.
const cStateKeyword k_renderStates[] = {
    {"LIGHTING",         D3DRS_LIGHTING,         0, nullptr, 0},
    {"ZENABLE",          D3DRS_ZENABLE,          0, nullptr, 0},
    {"ZWRITEENABLE",     D3DRS_ZWRITEENABLE,     0, nullptr, 0},
    {"ALPHABLENDENABLE", D3DRS_ALPHABLENDENABLE, 0, nullptr, 0},
    {"ALPHATESTENABLE",  D3DRS_ALPHATESTENABLE,  0, nullptr, 0},
    {"DITHERENABLE",     D3DRS_DITHERENABLE,     0, nullptr, 0},
    {"SPECULARENABLE",   D3DRS_SPECULARENABLE,   0, nullptr, 0},
    {"SHADEMODE",        D3DRS_SHADEMODE,        0, WORDS(k_shadeWords)},
    {"CULLMODE",         D3DRS_CULLMODE,         0, WORDS(k_cullWords)},
    {"SRCBLEND",         D3DRS_SRCBLEND,         0, WORDS(k_srcWords)},
    {"DESTBLEND",        D3DRS_DESTBLEND,        0, WORDS(k_destWords)},
};

const cStateKeyword k_textureStates[] = {
    {"MINFILTER",      D3DTSS_MINFILTER, 0,               WORDS(k_filterWords)},
    {"MAGFILTER",      D3DTSS_MAGFILTER, 0,               WORDS(k_filterWords)},
    {"MIPFILTER",      D3DTSS_MIPFILTER, 0,               WORDS(k_filterWords)},
    {"TEXTUREADDRESS", D3DTSS_ADDRESSU,  D3DTSS_ADDRESSV, WORDS(k_addressWords)},
    {"COLORARG1",      D3DTSS_COLORARG1, 0,               WORDS(k_argWords)},
    {"COLORARG2",      D3DTSS_COLORARG2, 0,               WORDS(k_argWords)},
    {"COLOROP",        D3DTSS_COLOROP,   0,               WORDS(k_colorOpWords)},
    {"ALPHAOP",        D3DTSS_ALPHAOP,   0,               WORDS(k_alphaOpWords)},
};

#undef WORDS

// The array's length is deduced, so adding a row to a table needs no other change here.
template <size_t N>
const cStateKeyword* FindKeyword(const cStateKeyword (&table)[N], const std::string& keyword)
{
    for (const cStateKeyword& k : table)
        if (keyword == k.keyword) return &k;
    return nullptr;
}

// The entry's value for the keyword; false, with a line, for a keyword or a
// word the table does not list.
bool StateValue(const cStateKeyword* keyword, const std::string& type, const std::string& word, int value,
                DWORD& out)
{
    // Accepts the null of a failed FindKeyword, so the setters can pass its result straight in and
    // use keyword only after a true return.
    if (!keyword) {
        if (Debug()) Debug()->Printf("\n<< cShaderManager::Init() - Unknown state <%s> >>\n", type.c_str());
        return false;
    }
    // The word is ignored here: ZWRITEENABLE with value 0 yields 0 whatever strvalue holds.
    if (!keyword->words) {
        out = (DWORD)value;
        return true;
    }
    // For CULLMODE with "CCW" the third row matches and yields 3. The entry's number is not used
    // as a fallback when no word matches.
    for (int i = 0; i < keyword->wordCount; ++i) {
        if (word == keyword->words[i].word) {
            out = keyword->words[i].value;
            return true;
        }
    }
    if (Debug())
        Debug()->Printf("\n<< cShaderManager::Init() - Unknown value <%s> of state <%s> >>\n", word.c_str(),
                        type.c_str());
    return false;
}

} // namespace

void SetShaderRenderState(const cShaderRenderState& entry)
{
    const cStateKeyword* keyword = FindKeyword(k_renderStates, entry.type);
    DWORD value = 0;
    // The renderer is tested first, so without one nothing is looked up or logged.
    if (!Renderer() || !StateValue(keyword, entry.type, entry.strvalue, entry.value, value)) return;
    Renderer()->SetRenderState((D3DRENDERSTATETYPE)keyword->state, value);
}

void SetShaderTextureState(const cShaderTextureState& entry)
{
    const cStateKeyword* keyword = FindKeyword(k_textureStates, entry.type);
    DWORD value = 0;
    // Passes 0 as the number because every texture-state keyword has a word table, so it is never
    // read.
    if (!Renderer() || !StateValue(keyword, entry.type, entry.strvalue, 0, value)) return;
    Renderer()->SetTextureStageState(entry.stage, (D3DTEXTURESTAGESTATETYPE)keyword->state, value);
    // TEXTUREADDRESS with "CLAMP" sends 3 to ADDRESSU above and the same 3 to ADDRESSV here, on
    // the same stage.
    if (keyword->secondState)
        Renderer()->SetTextureStageState(entry.stage, (D3DTEXTURESTAGESTATETYPE)keyword->secondState, value);
}
