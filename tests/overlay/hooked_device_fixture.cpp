/*
 * Gives a test a Direct3D device whose methods pass through the hooks, plus a temporary folder for
 * the hook log. The hook core has to be initialised before the device is created and hooked.
 * Handlers live in global units, so they are cleared at the end of a test to keep them from
 * reaching the next one.
 */
#include "hooked_device_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

void HookedDeviceTest::SetUp()
{
    // mkdtemp writes the chosen name over the X's, so this has to be a modifiable array.
    char folder[] = "/tmp/overlay_test_XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    m_folder = folder;
    ASSERT_EQ(KDDX8Hook_Initialize(folder, KDDX8HOOK_DIRECT3D), 1);
    DeviceTest::SetUp();
    if (HasFatalFailure()) return;
    // In a process that has already hooked this device class, installing writes nothing and
    // returns 0; the unit's table being set then counts as success.
    ASSERT_TRUE(SetComFuncTrap_IDirect3DDevice8(m_device) > 0 || g_unit_IDirect3DDevice8.table)
        << "the device's table could not be written";
}

void HookedDeviceTest::TearDown()
{
    // Done before the device is released, so a handler left by the test can't run during the
    // release.
    for (HookUnit* unit : {&g_unit_IDirect3D8, &g_unit_IDirect3DDevice8, &g_unit_IDirect3DTexture8,
                           &g_unit_IDirect3DSurface8})
        ClearHookHandlers(*unit);
    DeviceTest::TearDown();
    // The window goes after the base class has finished with its device.
    if (m_secondWindow) SDL_DestroyWindow(m_secondWindow);
    std::filesystem::remove_all(m_folder);
}

std::string HookedDeviceTest::HookLog() const
{
    std::ifstream     in(m_folder + "/KD_Try_Error.log", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

HWND HookedDeviceTest::SecondWindow()
{
    m_secondWindow = SDL_CreateWindow("second", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    EXPECT_NE(m_secondWindow, nullptr) << SDL_GetError();
    // The fixture owns this handle, and a further call would replace it, so the returned pointer
    // lasts no longer than that.
    m_secondHwnd.reset(new HWND__{m_secondWindow, nullptr, true, 0, 0, 0});
    return m_secondHwnd.get();
}
