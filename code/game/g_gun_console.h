// The gun console: the player's instrument panel over the scene. A strip
// along the bottom with each mounted slot's ammunition and health meters and
// gun number, the manned gun's icon, rounds and health, the score; and a
// radar in the top right corner with the blips of the radar list, the gun
// positions' numbers and a north mark. Positions are fractions of the screen.
#pragma once

#include "g_entity_mngr.h"
#include "g_game.h"

#include "../engine/m_vector.h"
#include "../engine/r_shader.h"

class cPlayer;
class cRenderer;

#define CONSOLE_BLIPS       6    // red, orange, yellow, green, teal, blue
#define CONSOLE_METER_STEPS 10
#define CONSOLE_GUN_KINDS   7    // the player's weapon kinds 0 to 6

class cGunConsole {
public:
    cGunConsole();

    // Loads the console's textures at their nominal sizes, makes its
    // interface images and takes the "console" shader.
    void Startup();
    void SetPlayer(cPlayer* player) { m_pPlayer = player; }
    void Shutdown() {}
    // Once a step; the life (tenths) is not shown.
    void Update(int life, float yaw);
    // The radar list and the marks in radar space: from the camera, turned
    // by the manned gun's heading (degrees) so that it points up.
    void UpdateRadar(float yaw);
    // Draws nothing before SetPlayer.
    void Render(cRenderer* renderer);

    const cRadarEntry& GetRadarEntry(int i) const { return m_radar[i]; }
    const cVector3&    GetGunPosMark(int i) const { return m_gunPosMarks[i]; }
    const cVector3&    GetNorthMark() const { return m_northMark; }

private:
    void DrawManned(cRenderer* renderer, int slot);
    void DrawSlots(cRenderer* renderer, int manned);
    int  MeterTexture(int value) const;   // value above 0
    void DrawRadar(cRenderer* renderer, int frame);
    void DrawRadarLabels(cRenderer* renderer);

    cPlayer*    m_pPlayer = nullptr;
    int         m_radarImage   = 0;   // interface image ids
    int         m_consoleImage = 0;
    cRadarEntry m_radar[RADAR_ENTRIES];
    cVector3    m_gunPosMarks[GAME_GUN_POSITIONS];   // radar space
    cVector3    m_northMark;
    int         m_blipTextures[CONSOLE_BLIPS] = {};
    int         m_meterTextures[CONSOLE_METER_STEPS] = {};
    int         m_gunNumberTextures[GAME_GUN_POSITIONS][2] = {};   // red, green
    int         m_gunIconTextures[CONSOLE_GUN_KINDS] = {};
    int         m_ammoMeters[GAME_GUN_POSITIONS] = {};             // interface image ids
    int         m_healthMeters[GAME_GUN_POSITIONS] = {};
    int         m_gunNumbers[GAME_GUN_POSITIONS] = {};
    int         m_gunIcon = 0;
    cShader     m_shader;
};
