// The player's gun console and radar. Placeholder interface: the console's
// own branch brings the drawing.
#pragma once

class cPlayer;
class cRenderer;

class cGunConsole {
public:
    void Startup() {}
    void SetPlayer(cPlayer* player) { m_pPlayer = player; }
    void Shutdown() {}
    void Update(int, float yaw) { UpdateRadar(yaw); }
    void UpdateRadar(float) {}
    void Render(cRenderer*) {}

private:
    cPlayer* m_pPlayer = nullptr;
};
