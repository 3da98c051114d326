// A real device of the Direct3D stand-in, with the overlay's hook core
// initialised on a fresh folder of the test's and the device's unit
// installed. Tables once hooked stay hooked in the process, as in the game.
#pragma once

#include "device_fixture.h"

#include "KDDX8Hook.h"
#include "hook_unit.h"

#include <string>

class HookedDeviceTest : public DeviceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& Folder() const { return m_folder; }
    // What the hook layer's logger wrote in the folder.
    std::string HookLog() const;
    // Another window, for a second device (one device a window).
    HWND SecondWindow();

private:
    std::string              m_folder;
    SDL_Window*              m_secondWindow = nullptr;
    std::unique_ptr<HWND__>  m_secondHwnd;
};
