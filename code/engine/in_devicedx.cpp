/*
 * Sets up and reads the keyboard, mouse and joystick through DirectInput. Each Update goes through
 * the shared ReadWithRetry, which calls the device's own ReadOnce and, when the device was lost,
 * acquires it again through the owning cDXInput. Init has to succeed before Update, as the read
 * path uses the owner and device untested. m_read holds the outcome of the latest update.
 */
#include "in_devicedx.h"

#include "dbg_win.h"
#include "in_maindx.h"
#include "sys_win.h"

namespace {

const char k_sourceFile[] = "Code\\Engine\\in_devicedx";

// Cooperative levels.
const DWORD k_sharedForeground    = DISCL_NONEXCLUSIVE | DISCL_FOREGROUND;
// Both levels are foreground, so DirectInput takes the device away when the window loses the
// foreground; ReadWithRetry exists to get it back.
const DWORD k_exclusiveForeground = DISCL_EXCLUSIVE | DISCL_FOREGROUND;

} // namespace

cDXDevice::~cDXDevice() = default;

void cDXDevice::ReleaseDevice()
{
    if (!m_device) return;
    m_owner->UnacquireDevice(m_device);
    m_owner->ReleaseDevice(m_device);
    m_device = nullptr;
}

HRESULT cDXDevice::ReadWithRetry(const char* function)
{
    m_read       = false;
    m_reacquired = false;
    HRESULT hr = ReadOnce();
    if (FAILED(hr)) {
        // These two errors call for a new acquire; after other errors the read is simply tried
        // once more. If the acquire fails, the first error is returned and m_read stays false.
        if (hr == DIERR_NOTACQUIRED || hr == DIERR_INPUTLOST) {
            if (!m_owner->AcquireDevice(m_device)) return hr;
            m_reacquired = true;
        }
        hr = ReadOnce();
        if (!DICheck(hr, function, k_sourceFile, __LINE__)) return hr;
    }
    // Success codes other than DI_OK also get here and are returned, which lets the keyboard see
    // DI_BUFFEROVERFLOW.
    m_read = true;
    return hr;
}

bool cDXDevice::SetDeviceProperty(const GUID* property, DWORD value, const char* function)
{
    DIPROPDWORD p       = {};
    p.diph.dwSize       = sizeof(DIPROPDWORD);
    p.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    // With DIPH_DEVICE the object must be 0: the property applies to the whole device.
    p.diph.dwObj        = 0;
    p.diph.dwHow        = DIPH_DEVICE;
    p.dwData            = value;
    return DICheck(m_device->SetProperty(property, &p.diph), function, k_sourceFile, __LINE__);
}

bool cDXKeyboard::Init(cDXInput* owner)
{
    m_owner = owner;
    // The chain stops at the first failure. Acquiring comes last because DirectInput wants the
    // data format set first and refuses a new buffer size on an acquired device.
    return owner->CreateDevice(GUID_SysKeyboard, &m_device) && owner->SetDataFormat(m_device, &c_dfDIKeyboard) &&
           owner->SetDeviceCooperative(m_device, k_sharedForeground) &&
           SetProperty(INPUT_PROPERTY_BUFFER_SIZE, k_bufferSize) && owner->AcquireDevice(m_device);
}

bool cDXKeyboard::SetProperty(int kind, int)
{
    // Other kinds are accepted without effect, and the buffer size passed in is ignored in favour
    // of k_bufferSize.
    if (kind != INPUT_PROPERTY_BUFFER_SIZE) return true;
    return SetDeviceProperty(DIPROP_BUFFERSIZE, k_bufferSize, "cDXKeyboard::SetProperty()");
}

HRESULT cDXKeyboard::ReadOnce()
{
    // GetDeviceData takes the buffer's capacity here and replaces it with the number of events
    // read. Without the reset, a read that found none would leave the next one no room.
    m_count = k_bufferSize;
    return m_device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), m_buffer, &m_count, 0);
}

bool cDXKeyboard::Update()
{
    m_keyStatesRead = false;
    HRESULT hr = ReadWithRetry("cDXKeyboard::Update()");
    // After an overflow or a new acquire, key events may be missing from the buffer, so the state
    // of all keys is read as well. If that fails, the update still succeeds and m_keyStatesRead
    // stays false.
    if (m_read && (hr == DI_BUFFEROVERFLOW || m_reacquired))
        m_keyStatesRead = SUCCEEDED(m_device->GetDeviceState(sizeof(m_keyStates), m_keyStates));
    return m_read;
}

bool cDXMouse::Init(cDXInput* owner)
{
    m_owner = owner;
    // Exclusive use is for fullscreen only; without a system object the mouse is shared.
    DWORD cooperation = System() && System()->IsFullscreen() ? k_exclusiveForeground : k_sharedForeground;
    if (!owner->CreateDevice(GUID_SysMouse, &m_device) || !owner->SetDataFormat(m_device, &c_dfDIMouse) ||
        !owner->SetDeviceCooperative(m_device, cooperation))
        return false;
    m_axisMode = INPUT_PROPERTY_AXIS_RELATIVE;
    // The axis mode, too, has to be set before the device is acquired.
    return SetProperty(m_axisMode, 0) && owner->AcquireDevice(m_device);
}

bool cDXMouse::SetProperty(int kind, int value)
{
    const char* function = "cDXMouse::SetProperty()";
    switch (kind) {
    case INPUT_PROPERTY_AXIS_ABSOLUTE: return SetDeviceProperty(DIPROP_AXISMODE, DIPROPAXISMODE_ABS, function);
    case INPUT_PROPERTY_AXIS_RELATIVE: return SetDeviceProperty(DIPROP_AXISMODE, DIPROPAXISMODE_REL, function);
    case INPUT_PROPERTY_BUFFER_SIZE:   return SetDeviceProperty(DIPROP_BUFFERSIZE, (DWORD)value, function);
    default:                           return true;
    }
}

HRESULT cDXMouse::ReadOnce()
{
    return m_device->GetDeviceState(sizeof(DIMOUSESTATE), &m_state);
}

bool cDXMouse::Update()
{
    ReadWithRetry("cDXMouse::Update()");
    return m_read;
}

bool cDXJoystick::Init(cDXInput* owner)
{
    m_owner = owner;
    // Unlike the keyboard and mouse, the joystick is not created here: m_device must already be
    // set.
    if (!m_device) return false;
    HWND window = System() ? System()->GetWindow() : nullptr;
    if (!DICheck(m_device->SetDataFormat(&c_dfDIJoystick), "cDXJoystick::Init()", k_sourceFile, __LINE__) ||
        !DICheck(m_device->SetCooperativeLevel(window, k_exclusiveForeground), "cDXJoystick::Init()", k_sourceFile,
                 __LINE__))
        return false;
    return owner->AcquireDevice(m_device);
}

HRESULT cDXJoystick::ReadOnce()
{
    // Poll only refreshes the joystick's data; Update fetches the state afterwards.
    return m_device->Poll();
}

bool cDXJoystick::Update()
{
    ReadWithRetry("cDXJoystick::Update()");
    if (!m_read) return false;
    // A failure here is not retried: it clears m_read, and the next Update starts over with Poll.
    m_read = DICheck(m_device->GetDeviceState(sizeof(m_state), &m_state), "cDXJoystick::Update()", k_sourceFile,
                     __LINE__);
    return m_read;
}
