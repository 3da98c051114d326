// One record of a level's event script: a keyword and its arguments, as the
// parser reads them. Which fields a record fills depends on its type (see the
// parser's keyword table); the others stay 0 or empty.
#pragma once

#include "../engine/m_vector.h"

#include <string>

enum {
    EVENT_SOUND                  = 1,
    EVENT_PLAY_SFX               = 2,
    EVENT_PLAY_MUSIC             = 3,
    EVENT_PLAY_VO                = 4,
    EVENT_TEXT                   = 5,
    EVENT_WAIT                   = 6,
    EVENT_NONE                   = 7,    // no keyword gives it
    EVENT_ADD_ENTITY             = 8,
    EVENT_REMOVE_ENTITY          = 9,
    EVENT_DAMAGE_ENTITY          = 10,
    EVENT_MOVE_ENTITY            = 11,
    EVENT_MOVE_SOUND_TEXT_ENTITY = 12,
    EVENT_CLEAR_ENTITY           = 13,
    EVENT_ADD_AMMO               = 14,
    EVENT_ADD_WEAPON             = 15,
    EVENT_SET_AMBIENT            = 16,
    EVENT_SET_CLEAR_COLOR        = 17,
    EVENT_SET_SUN                = 18,
    EVENT_START_AREA             = 19,
    EVENT_END_AREA               = 20,
    EVENT_START_LEVEL            = 21,
    EVENT_END_LEVEL              = 22,
    EVENT_PLAY_LEVEL             = 23,
    EVENT_GAME_WON               = 24,
    EVENT_ADD_ENTITY3            = 25,
    EVENT_ADD_GUNPOS             = 26,
    EVENT_ADD_ENTITY_GUN         = 27,
    EVENT_WAIT_DONE              = 28,
    EVENT_SET_LENS_FLARE         = 29,
    EVENT_END_WAVE               = 30,
};

#define EVENT_VALUES 6

struct cEvent {
    bool        m_done     = false;
    int         m_type     = 0;
    float       m_time     = 0.0f;              // seconds after the record before it ran
    float       m_textTime = 0.0f;              // seconds a subtitle stays on screen
    int         m_loop     = 0;                 // 1 loops the sound or music
    float       m_damage   = 0.0f;
    int         m_values[EVENT_VALUES] = {};    // area, level, plane count, amount; six for "event_end_level:"
    cVector3    m_colour   = cVector3(0.0f);
    cVector3    m_vector   = cVector3(0.0f);    // the sun's
    std::string m_sound;                        // sound, music or voice file
    std::string m_name;                         // description, or a live entity
    std::string m_move;                         // move description
    std::string m_side;                         // "friend" or "enemy"
    std::string m_text;                         // subtitle; the path name of a formation record
    std::string m_slot;                         // formation slot word
    int         m_fnum     = 0;                 // formation number
    int         m_path     = 0;                 // path index 0-287
    int         m_gunKind  = 0;                 // weapon kind; ammunition slot; lens-flare gun position
    int         m_flip     = 0;                 // 1 mirrors the gun position
    int         m_emplacement = 0;              // emplacement 0-9; lens-flare switch
    cVector3    m_mountPos = cVector3(0.0f);    // gun position
};
