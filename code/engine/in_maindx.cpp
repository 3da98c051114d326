/*
 * Owns the DirectInput object and runs its three devices through their whole life. Create makes
 * the device objects, which get their DirectInput devices only when InitDevices has each one start
 * itself through the calls at the end. Update then reads them once a step, and Release takes
 * everything down in reverse. Failed DirectInput calls go through DICheck, which shows the banner
 * and turns the result into a bool.
 */
#include "in_maindx.h"

#include "dbg_win.h"
#include "in_devicedx.h"
#include "sys_win.h"

namespace {

const char k_sourceFile[] = "Code\\Engine\\in_maindx";

struct ErrorName {
    HRESULT     result;
    const char* text;
};

// Several DirectInput results share one number, so their names are joined by slashes. The entries
// without the high bit are success codes, which DICheck does not report.
const ErrorName k_errorNames[] = {
    {(HRESULT)0x00000000, "OK"},
    {(HRESULT)0x00000001, "NOTATTACHED/PROPNOEFFECT/BUFFEROVERFLOW"},
    {(HRESULT)0x00000002, "POLLEDDEVICE"},
    {(HRESULT)0x80004001, "UNSUPPORTED"},
    {(HRESULT)0x80004002, "NOINTERFACE"},
    {(HRESULT)0x80004005, "GENERIC"},
    {(HRESULT)0x80040110, "NOAGGREGATION"},
    {(HRESULT)0x80040154, "DEVICENOTREG"},
    {(HRESULT)0x80070002, "OBJECTNOTFOUND"},
    {(HRESULT)0x80070005, "OTHERAPPHASPRIO/HANDLEEXISTS/READONLY"},
    {(HRESULT)0x8007000C, "NOTACQUIRED"},
    {(HRESULT)0x8007000E, "OUTOFMEMORY"},
    {(HRESULT)0x80070015, "NOTINITIALIZED"},
    {(HRESULT)0x8007001E, "INPUTLOST"},
    {(HRESULT)0x80070057, "INVALIDPARAM"},
    {(HRESULT)0x80070077, "BADDRIVERVER"},
    {(HRESULT)0x800700AA, "ACQUIRED"},
    {(HRESULT)0x80070481, "BETADIRECTINPUTVERSION"},
    {(HRESULT)0x800704DF, "ALREADYINITIALIZED"},
};

} // namespace

const char* DIErrorName(HRESULT result)
{
    for (const ErrorName& e : k_errorNames)
        if (e.result == result) return e.text;
    return "Unknown";
}

bool DICheck(HRESULT result, const char* function, const char* file, int line)
{
    // Tests the sign, not equality with zero: result 1 passes as a success, while 0x8007001E is
    // negative and is reported as INPUTLOST.
    if (SUCCEEDED(result)) return true;
    ErrorBanner(function, DIErrorName(result), file, line);
    return false;
}

cInput::~cInput() = default;

cDXInput::~cDXInput()
{
    Release();
}

// On failure it returns before making the device objects, so their pointers stay null. Release
// must come before another call, since the pointers are overwritten here.
bool cDXInput::Create()
{
    HINSTANCE instance = System() ? System()->GetInstance() : nullptr;
    HRESULT hr = DirectInput8Create(instance, DIRECTINPUT_VERSION, IID_IDirectInput8, (LPVOID*)&m_input, nullptr);
    if (!DICheck(hr, "cDXInput::cDXInput()", k_sourceFile, __LINE__)) return false;
    m_keyboard = new cDXKeyboard;
    m_mouse    = new cDXMouse;
    m_joystick = new cDXJoystick;
    return true;
}

bool cDXInput::Release()
{
    if (!m_input) return true;
    // The devices go before the objects that hold them, and both before the DirectInput object
    // that created them.
    ReleaseDevices();
    DropDeviceObjects();
    m_input->Release();   // a reference count, not a result: nothing to report
    m_input = nullptr;
    return true;
}

void cDXInput::DropDeviceObjects()
{
    delete m_keyboard;
    delete m_mouse;
    delete m_joystick;
    // The other methods test these pointers before use, so they have to be null once the objects
    // are gone.
    m_keyboard = nullptr;
    m_mouse    = nullptr;
    m_joystick = nullptr;
}

// A device's position here is its bit number in InitDevices and GetDevices, so the order must
// match the INPUT_DEVICE bits.
std::array<cDXDevice*, 3> cDXInput::Devices() const
{
    return {m_keyboard, m_mouse, m_joystick};
}

// The devices' results are dropped because each keeps its own read flag, which the key map checks.
// The joystick is read only by UpdateAll.
bool cDXInput::Update()
{
    if (m_mouse && m_mouse->GetDevice()) m_mouse->Update();
    if (m_keyboard && m_keyboard->GetDevice()) m_keyboard->Update();
    return true;
}

int cDXInput::InitDevices(int)
{
    int started = 0;
    // A device that fails does not stop the next one. Keyboard and mouse started without the
    // joystick give 1 | 2 = 3.
    for (size_t i = 0; i < Devices().size(); ++i)
        if (Devices()[i] && Devices()[i]->Init(this)) started |= 1 << i;
    return started;
}

bool cDXInput::ReleaseDevices()
{
    for (cDXDevice* d : Devices())
        if (d) d->ReleaseDevice();
    return true;
}

bool cDXInput::UpdateAll()
{
    for (cDXDevice* d : Devices())
        if (d && d->GetDevice()) d->Update();
    return true;
}

int cDXInput::GetDevices()
{
    int devices = 0;
    // Looks for a DirectInput device, not for a successful Init.
    for (size_t i = 0; i < Devices().size(); ++i)
        if (Devices()[i] && Devices()[i]->GetDevice()) devices |= 1 << i;
    return devices;
}

bool cDXInput::AcquireAll()
{
    // A failure is reported but the rest are still tried; an object without a device passes null,
    // which counts as success.
    for (cDXDevice* d : Devices())
        if (d) AcquireDevice(d->GetDevice());
    return true;
}

bool cDXInput::UnacquireAll()
{
    for (cDXDevice* d : Devices())
        if (d) UnacquireDevice(d->GetDevice());
    return true;
}

bool cDXInput::CreateDevice(REFGUID guid, LPDIRECTINPUTDEVICE8* device)
{
    if (!m_input) return false;
    return DICheck(m_input->CreateDevice(guid, device, nullptr), "cDXInput::CreateDevice()", k_sourceFile, __LINE__);
}

bool cDXInput::SetDataFormat(LPDIRECTINPUTDEVICE8 device, LPCDIDATAFORMAT format)
{
    // DirectInput needs the data format before the device can be acquired.
    return DICheck(device->SetDataFormat(format), "cDXInput::SetDataFormat()", k_sourceFile, __LINE__);
}

bool cDXInput::SetDeviceCooperative(LPDIRECTINPUTDEVICE8 device, DWORD flags)
{
    HWND window = System() ? System()->GetWindow() : nullptr;
    return DICheck(device->SetCooperativeLevel(window, flags), "cDXInput::SetDeviceCooperative()", k_sourceFile,
                   __LINE__);
}

bool cDXInput::AcquireDevice(LPDIRECTINPUTDEVICE8 device)
{
    if (!device) return true;
    return DICheck(device->Acquire(), "cDXInput::AcquireDevice()", k_sourceFile, __LINE__);
}

bool cDXInput::UnacquireDevice(LPDIRECTINPUTDEVICE8 device)
{
    if (!device) return true;
    return DICheck(device->Unacquire(), "cDXInput::UnacquireDevice()", k_sourceFile, __LINE__);
}

// Does not unacquire, and the caller's own pointer keeps its old value, so the caller has to clear
// it.
bool cDXInput::ReleaseDevice(LPDIRECTINPUTDEVICE8 device)
{
    if (device) device->Release();   // a reference count, not a result: nothing to report
    return true;
}
