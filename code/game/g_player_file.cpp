// "data\player.dat": one struct "player" whose float members are read by name
// in any order. A key the file does not give is 0, with a log line, so that no
// aim setting is ever left unset.
#include "g_player.h"

#include "../engine/dat_walk.h"
#include "../engine/dbg_win.h"
#include "g_data_values.h"

namespace {

// Ties a key of the file to the settings field it fills. The pointer to member lets one loop store
// every setting.
struct cSettingKey {
    const char* key;
    float cPlayerSettings::*member;
};

// A new setting needs a row here: without one it stays 0 and no log line tells of it. The order of
// the rows is free, but the names must match the file's exactly, case included.
const cSettingKey k_keys[] = {
    {"mouse_speed", &cPlayerSettings::m_mouseSpeed},
    {"keyboard_speed", &cPlayerSettings::m_keyboardSpeed},
    {"gun_rotate_limit_left", &cPlayerSettings::m_gunRotateLimitLeft},
    {"gun_rotate_limit_right", &cPlayerSettings::m_gunRotateLimitRight},
    {"gun_rotate_limit_top", &cPlayerSettings::m_gunRotateLimitTop},
    {"gun_rotate_limit_bottom", &cPlayerSettings::m_gunRotateLimitBottom},
    {"mouse_screen_rotate_left", &cPlayerSettings::m_mouseScreenRotateLeft},
    {"mouse_screen_rotate_right", &cPlayerSettings::m_mouseScreenRotateRight},
    {"mouse_screen_rotate_top", &cPlayerSettings::m_mouseScreenRotateTop},
    {"mouse_screen_rotate_bottom", &cPlayerSettings::m_mouseScreenRotateBottom},
    {"turret_speed_left", &cPlayerSettings::m_turretSpeedLeft},
    {"turret_speed_right", &cPlayerSettings::m_turretSpeedRight},
    {"turret_speed_top", &cPlayerSettings::m_turretSpeedTop},
    {"turret_speed_bottom", &cPlayerSettings::m_turretSpeedBottom},
    {"turret_limit_left", &cPlayerSettings::m_turretLimitLeft},
    {"turret_limit_right", &cPlayerSettings::m_turretLimitRight},
    {"turret_limit_top", &cPlayerSettings::m_turretLimitTop},
    {"turret_limit_bottom", &cPlayerSettings::m_turretLimitBottom},
    {"limit_zoom", &cPlayerSettings::m_limitZoom},
    {"zoom_speed", &cPlayerSettings::m_zoomSpeed},
    {"zoom_return_speed", &cPlayerSettings::m_zoomReturnSpeed},
};
const int k_keyCount = sizeof(k_keys) / sizeof(k_keys[0]);

}  // namespace

// Each member of a "player" struct is looked up in k_keys, and the keys never met are logged at
// the end. If a key comes twice, the later value stands.
void cPlayer::ReadSettings(const char* fileName)
{
    // Starting from the defaults keeps values of an earlier read from surviving when the file no
    // longer gives them.
    m_settings = cPlayerSettings();
    bool given[k_keyCount] = {};
    ForEachStruct(fileName, "player", [&](const cDataFile& file) {
        ForEachMember(file, 0, [&](int i, const std::string& member) {
            for (int k = 0; k < k_keyCount; ++k) {
                // A member whose name is in no row falls through the loop and is ignored.
                if (member != k_keys[k].key) continue;
                m_settings.*k_keys[k].member = FiniteFloat(file, i, "player");
                // Marking the key, rather than testing the value for 0 later, keeps a 0 written in
                // the file from being logged as missing.
                given[k] = true;
            }
        });
    });
    for (int k = 0; k < k_keyCount; ++k) {
        if (given[k]) continue;
        if (Debug()) Debug()->Printf("cPlayer::ReadSettings() - %s gives no %s; 0 is used.\n", fileName, k_keys[k].key);
    }
}
