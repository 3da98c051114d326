// The event-script parser: keywords start records, each followed by its time
// and its arguments; any other word is dropped. So comments (lines beginning
// with ';' or '#') are dropped word by word, and a keyword inside one still
// starts a record.
#include "g_event_mngr.h"
#include "g_text_file.h"

#include "../engine/dbg_win.h"
#include "../engine/txt_scan.h"

#include <math.h>

namespace {

const int k_wordSize   = 64;   // words and quoted texts keep 63 characters
const int k_numberSize = 16;   // numbers 15

// The words and arguments of the script, read in turn. Every read skips
// blanks, TABs and line ends first and takes characters up to the next one,
// so a word is empty only at the end of the text and each other word moves
// the position on; what does not fit is skipped.
class cScriptReader {
public:
    explicit cScriptReader(const char* text) : m_text(text) {}

    std::string Word() { return Take(k_wordSize); }
    int         Int() { return TextToInt(Take(k_numberSize).c_str()); }
    float       Real() { return Finite(TextToFloat(Take(k_numberSize).c_str())); }
    cVector3    Vector()
    {
        const float x = Real(), y = Real();
        return cVector3(x, y, Real());
    }
    // Up to the closing quote or the end of the line.
    std::string Quoted()
    {
        char text[k_wordSize];
        m_text = ReadQuotedString(text, k_wordSize, SkipWhiteSpace(m_text));
        return text;
    }
    // A number on the rest of the line only: after an unclosed quote the line
    // has ended, and the next line's keyword must not be read as the number.
    float RealOnLine()
    {
        while (*m_text == ' ' || *m_text == '\t') ++m_text;
        return *m_text == '\r' || *m_text == '\n' ? 0.0f : Real();
    }
    // A sound, music or voice file under the resource folder; a name too long
    // to keep whole or leaving the folder plays nothing.
    std::string SoundName()
    {
        m_text                 = SkipWhiteSpace(m_text);
        const bool        fits = WordLength(m_text) < k_wordSize;
        const std::string name = Word();
        if (fits && IsRelativeName(name)) return name;
        if (Debug())
            Debug()->Printf("\n<< cEventManager::ParseEvents() - sound <%s> refused: longer than %d characters or "
                            "outside the resource folder >>\n", name.c_str(), k_wordSize - 1);
        return std::string();
    }

private:
    std::string Take(int size)
    {
        char word[k_wordSize];
        m_text = SkipWhiteSpace(m_text);
        m_text = CopyChars(word, size, m_text, WordLength(m_text));
        return word;
    }
    static float Finite(float value)
    {
        if (isfinite(value)) return value;
        if (Debug()) Debug()->Printf("\n<< cEventManager::ParseEvents() - a number that is not finite is read as 0 >>\n");
        return 0.0f;
    }
    const char* m_text;
};

struct cKeyword {
    const char* word;
    int         type;
    void (*read)(cScriptReader& in, cEvent& e);   // the arguments after the time
};

void ReadNothing(cScriptReader&, cEvent&) {}

void ReadValue(cScriptReader& in, cEvent& e)
{
    e.m_values[0] = in.Int();
}

void ReadColour(cScriptReader& in, cEvent& e)
{
    e.m_colour = in.Vector();
}

void ReadGunPos(cScriptReader& in, cEvent& e)
{
    const std::string pos = in.Word();
    e.m_gunKind     = cEventManager::GetGunKind(pos);
    e.m_mountPos    = cEventManager::GetGunPosVector(pos);
    e.m_emplacement = cEventManager::GetGunPosIndex(pos);
}

void ReadSound(cScriptReader& in, cEvent& e)
{
    e.m_sound = in.SoundName();
    e.m_loop  = in.Int();
}

void ReadSubtitle(cScriptReader& in, cEvent& e)
{
    e.m_text     = in.Quoted();
    e.m_textTime = in.RealOnLine();
}

void ReadEntity(cScriptReader& in, cEvent& e)
{
    e.m_side = in.Word();
    e.m_name = in.Word();
    e.m_move = in.Word();
}

const cKeyword k_keywords[] = {
    {"event_sound:", EVENT_SOUND, ReadSound},
    {"event_play_sfx:", EVENT_PLAY_SFX, ReadSound},
    {"event_play_music:", EVENT_PLAY_MUSIC, ReadSound},
    {"event_play_vo:", EVENT_PLAY_VO, ReadSound},
    {"event_text:", EVENT_TEXT, ReadSubtitle},
    {"event_wait:", EVENT_WAIT, ReadNothing},
    {"event_add_entity:", EVENT_ADD_ENTITY, ReadEntity},
    {"event_add_entity_gun:", EVENT_ADD_ENTITY_GUN, [](cScriptReader& in, cEvent& e) {
        ReadEntity(in, e);
        ReadGunPos(in, e);
        e.m_flip = in.Int();
    }},
    // The slot and number are read but not used when the record runs.
    {"event_add_entity2:", EVENT_ADD_ENTITY, [](cScriptReader& in, cEvent& e) {
        ReadEntity(in, e);
        e.m_slot = in.Word();
        e.m_fnum = in.Int();
    }},
    // A formation enemy always flies the formation move.
    {"event_add_entity3:", EVENT_ADD_ENTITY3, [](cScriptReader& in, cEvent& e) {
        e.m_side = in.Word();
        e.m_name = in.Word();
        e.m_text = in.Word();
        e.m_path = cEventManager::GetPathIndex(e.m_text);
        e.m_move = "fs2_fr3";
        e.m_slot = in.Word();
        e.m_fnum = in.Int();
    }},
    {"event_remove_entity:", EVENT_REMOVE_ENTITY, [](cScriptReader& in, cEvent& e) { e.m_name = in.Word(); }},
    {"event_move_entity:", EVENT_MOVE_ENTITY, [](cScriptReader& in, cEvent& e) {
        e.m_name = in.Word();
        e.m_move = in.Word();
    }},
    {"event_move_sound_text_entity:", EVENT_MOVE_SOUND_TEXT_ENTITY, [](cScriptReader& in, cEvent& e) {
        e.m_name  = in.Word();
        e.m_move  = in.Word();
        e.m_sound = in.SoundName();
        ReadSubtitle(in, e);
    }},
    {"event_end_wave:", EVENT_END_WAVE, ReadNothing},
    {"event_wait_done:", EVENT_WAIT_DONE, ReadNothing},
    {"event_clear_entity:", EVENT_CLEAR_ENTITY, [](cScriptReader& in, cEvent& e) {
        e.m_side      = in.Word();
        e.m_values[0] = in.Int();
    }},
    {"event_damage_entity:", EVENT_DAMAGE_ENTITY, [](cScriptReader& in, cEvent& e) {
        e.m_name   = in.Word();
        e.m_damage = in.Real();
    }},
    {"event_add_ammo:", EVENT_ADD_AMMO, [](cScriptReader& in, cEvent& e) {
        e.m_gunKind   = in.Int();
        e.m_values[0] = in.Int();
    }},
    {"event_add_weapon:", EVENT_ADD_WEAPON, [](cScriptReader& in, cEvent& e) { e.m_gunKind = in.Int(); }},
    {"event_add_gunpos:", EVENT_ADD_GUNPOS, [](cScriptReader& in, cEvent& e) {
        e.m_gunKind  = cEventManager::GetGunKind(in.Word());
        e.m_move     = in.Word();
        e.m_mountPos = in.Vector();
    }},
    {"event_set_ambient:", EVENT_SET_AMBIENT, ReadColour},
    {"event_set_lens_flare:", EVENT_SET_LENS_FLARE, [](cScriptReader& in, cEvent& e) {
        e.m_gunKind     = in.Int();
        e.m_emplacement = in.Int();
    }},
    {"event_set_sun:", EVENT_SET_SUN, [](cScriptReader& in, cEvent& e) {
        e.m_colour = in.Vector();
        e.m_vector = in.Vector();
    }},
    {"event_set_clear_color:", EVENT_SET_CLEAR_COLOR, ReadColour},
    {"event_start_area:", EVENT_START_AREA, ReadValue},
    {"event_start_level:", EVENT_START_LEVEL, ReadValue},
    {"event_play_level:", EVENT_PLAY_LEVEL, ReadNothing},
    {"event_end_level:", EVENT_END_LEVEL, [](cScriptReader& in, cEvent& e) {
        for (int& value : e.m_values) value = in.Int();
    }},
    {"event_end_area:", EVENT_END_AREA, ReadNothing},
    {"event_game_won:", EVENT_GAME_WON, ReadNothing},
};

const cKeyword* FindKeyword(const std::string& word)
{
    for (const cKeyword& keyword : k_keywords)
        if (word == keyword.word) return &keyword;
    return nullptr;
}

} // namespace

int cEventManager::ParseEvents(const char* text)
{
    cScriptReader in(text);
    for (;;) {
        const std::string word = in.Word();
        if (word == "event_end:") return 1;
        if (word.empty()) break;
        const cKeyword* keyword = FindKeyword(word);
        if (!keyword) continue;
        cEvent e;
        e.m_type = keyword->type;
        e.m_time = in.Real();
        keyword->read(in, e);
        m_events.push_back(e);
    }
    if (Debug()) Debug()->Printf("\n<< cEventManager::ParseEvents() - the script ends without <event_end:> >>\n");
    return 1;
}
