// The input object: the DirectInput object and its keyboard, mouse and
// joystick, read once a step. It makes no events; the key map reads the
// devices right after each update.
#pragma once

#include "vorlane.h"

#include <dinput.h>

#include <array>

class cDXDevice;
class cDXKeyboard;
class cDXMouse;
class cDXJoystick;

// Device bits of InitDevices and GetDevices, in the devices' order.
#define INPUT_DEVICE_KEYBOARD 1
#define INPUT_DEVICE_MOUSE    2
#define INPUT_DEVICE_JOYSTICK 4

class cInput : public cSingleton<cInput> {
public:
    virtual ~cInput();
    // The DirectInput object and the three device objects.
    virtual bool Create() = 0;
    // Unacquires and releases the devices, drops their objects, releases
    // DirectInput; true at once without a DirectInput object.
    virtual bool Release() = 0;
    // Reads the mouse, then the keyboard, each when its device exists; true.
    virtual bool Update() = 0;
    // Starts keyboard, mouse and joystick in that order, whatever the mask;
    // the device bits of those that started.
    virtual int  InitDevices(int mask) = 0;
    virtual bool ReleaseDevices() = 0;
    virtual bool UpdateAll() = 0;
    // The device bits of the devices that exist.
    virtual int  GetDevices() = 0;
    virtual bool AcquireAll() = 0;
    virtual bool UnacquireAll() = 0;
};

class cDXInput : public cInput {
public:
    ~cDXInput() override;
    bool Create() override;
    bool Release() override;
    bool Update() override;
    int  InitDevices(int mask) override;
    bool ReleaseDevices() override;
    bool UpdateAll() override;
    int  GetDevices() override;
    bool AcquireAll() override;
    bool UnacquireAll() override;

    // The devices' calls. Each reports a failure through the error banner
    // with the result's name and returns false; a null device succeeds for
    // acquire, unacquire and release.
    bool CreateDevice(REFGUID guid, LPDIRECTINPUTDEVICE8* device);   // false, unreported, without DirectInput
    bool SetDataFormat(LPDIRECTINPUTDEVICE8 device, LPCDIDATAFORMAT format);
    // The cooperative level on the main window.
    bool SetDeviceCooperative(LPDIRECTINPUTDEVICE8 device, DWORD flags);
    bool AcquireDevice(LPDIRECTINPUTDEVICE8 device);
    bool UnacquireDevice(LPDIRECTINPUTDEVICE8 device);
    bool ReleaseDevice(LPDIRECTINPUTDEVICE8 device);

    cDXKeyboard* GetKeyboard() const { return m_keyboard; }
    cDXMouse*    GetMouse() const { return m_mouse; }

private:
    // Keyboard, mouse and joystick, in that order.
    std::array<cDXDevice*, 3> Devices() const;
    void DropDeviceObjects();

    LPDIRECTINPUT8 m_input    = nullptr;
    cDXKeyboard*   m_keyboard = nullptr;
    cDXMouse*      m_mouse    = nullptr;
    cDXJoystick*   m_joystick = nullptr;
};

inline cInput* Input() { return cInput::m_singleton; }

// The error banner's text for a DirectInput result ("NOTACQUIRED"), or "Unknown".
const char* DIErrorName(HRESULT result);

// Reports a failed DirectInput result through the error banner; whether it succeeded.
bool DICheck(HRESULT result, const char* function, const char* file, int line);
