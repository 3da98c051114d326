// The input object's three devices: keyboard (buffered key changes), mouse
// (one state snapshot a step) and joystick (never given a device).
#pragma once

#include <windows.h>
#include <dinput.h>

class cDXInput;

// What the devices share: the owner, the DirectInput device, this step's read
// flag and the read's retry rule.
class cDXDevice {
public:
    virtual ~cDXDevice();
    // Starts the device through the owner's calls; true when every step
    // succeeded (a failing step has reported itself).
    virtual bool Init(cDXInput* owner) = 0;
    // This step's read; the read flag tells whether it succeeded.
    virtual bool Update() = 0;

    LPDIRECTINPUTDEVICE8 GetDevice() const { return m_device; }
    bool IsRead() const { return m_read; }
    // Unacquires and releases the device; it no longer exists afterwards.
    void ReleaseDevice();

protected:
    // One attempt at this step's read.
    virtual HRESULT ReadOnce() = 0;
    // The retry rule: after NOTACQUIRED or INPUTLOST the device is acquired
    // again (giving up when that fails); after that, or any other failure, it
    // is read once more, and a second failure is reported with function. The
    // result of the last read; the read flag is set on success.
    HRESULT ReadWithRetry(const char* function);
    // A DWORD property of the whole device; a failure reported with function.
    bool SetDeviceProperty(const GUID* property, DWORD value, const char* function);

    cDXInput*            m_owner      = nullptr;
    LPDIRECTINPUTDEVICE8 m_device     = nullptr;
    bool                 m_read       = false;
    bool                 m_reacquired = false;   // this step's read had to acquire the device again
};

// Engine property kinds of the devices' SetProperty.
#define INPUT_PROPERTY_AXIS_ABSOLUTE 2
#define INPUT_PROPERTY_AXIS_RELATIVE 3
#define INPUT_PROPERTY_BUFFER_SIZE   4

class cDXKeyboard : public cDXDevice {
public:
    static const DWORD k_bufferSize = 32;

    // Non-exclusive, foreground, a buffer of 32 changes.
    bool Init(cDXInput* owner) override;
    // Reads this step's changes. When changes may have been lost (a full
    // buffer, or the device was acquired again after losing the focus) it
    // also reads the state of every key.
    bool Update() override;
    // The buffer size (32, whatever the value); other kinds do nothing.
    bool SetProperty(int kind, int value);

    const DIDEVICEOBJECTDATA* GetBuffer() const { return m_buffer; }
    DWORD GetCount() const { return m_read ? m_count : 0; }
    // The state of every key (0x80 down) by scan code, when this step took it.
    bool HasKeyStates() const { return m_keyStatesRead; }
    const BYTE* GetKeyStates() const { return m_keyStates; }

private:
    HRESULT ReadOnce() override;

    DIDEVICEOBJECTDATA m_buffer[k_bufferSize] = {};
    DWORD              m_count                = k_bufferSize;   // in: room, out: records read
    BYTE               m_keyStates[256]       = {};
    bool               m_keyStatesRead        = false;
};

class cDXMouse : public cDXDevice {
public:
    // Exclusive when the game runs full screen, else non-exclusive;
    // foreground; relative axes.
    bool Init(cDXInput* owner) override;
    bool Update() override;
    // Absolute or relative axes, or the buffer size; other kinds do nothing.
    bool SetProperty(int kind, int value);

    const DIMOUSESTATE& GetState() const { return m_state; }
    float GetSensitivity() const { return m_sensitivity; }
    // The cursor's clamp rectangle: left, top, right, bottom.
    const RECT& GetClampRect() const { return m_clamp; }

private:
    HRESULT ReadOnce() override;

    DIMOUSESTATE m_state       = {};
    int          m_axisMode    = INPUT_PROPERTY_AXIS_RELATIVE;
    RECT         m_clamp       = {0, 0, 800, 600};
    float        m_sensitivity = 1.0f;
};

// No DirectInput device is ever created for the joystick, so it never starts
// and is never read.
class cDXJoystick : public cDXDevice {
public:
    // Keeps the owner; false, unreported, without a device.
    bool Init(cDXInput* owner) override;
    // Polls with the retry rule, then reads the state.
    bool Update() override;

private:
    HRESULT ReadOnce() override;

    DIJOYSTATE m_state = {};
};
