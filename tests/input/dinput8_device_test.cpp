// The DirectInput stand-in over SDL events: buffered keyboard changes with
// their scan codes, the mouse state, acquisition and the loss of the focus.
#include "sdl_events.h"

#include <gtest/gtest.h>

#include <dinput.h>

#include <utility>
#include <vector>

namespace {

// Drives the DirectInput interfaces by pushing SDL events at a test window and reading the devices
// back in two ways: GetDeviceData for the buffered list of changes, GetDeviceState for the present
// state. A device needs its data format, cooperative level and buffer size before Acquire, because
// these are locked while it is acquired. The fixture owns the window, the input object and the
// devices its tests create, and releases them in reverse order.
const DWORD k_foreground = DISCL_NONEXCLUSIVE | DISCL_FOREGROUND;

// Keeps only the offset and value of a DIDEVICEOBJECTDATA. The time stamp and sequence number are
// left out, so whole lists can be compared with fixed expectations.
struct Record {
    DWORD offset;
    DWORD data;
    bool operator==(const Record& o) const { return offset == o.offset && data == o.data; }
};

// Google Test finds this through the argument's namespace, so it has to stay beside Record.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Record& r, std::ostream* os)
{
    *os << "{0x" << std::hex << r.offset << ", 0x" << r.data << "}";
}

void SetDWord(IDirectInputDevice8A* device, const GUID* property, DWORD value)
{
    DIPROPDWORD p       = {};
    // DirectInput wants both sizes filled in: the whole structure's and that of the header alone.
    // DIPH_DEVICE applies the property to the device as a whole, so the object field stays 0.
    p.diph.dwSize       = sizeof(p);
    p.diph.dwHeaderSize = sizeof(p.diph);
    p.diph.dwHow        = DIPH_DEVICE;
    p.dwData            = value;
    ASSERT_EQ(device->SetProperty(property, &p.diph), DI_OK);
}

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = MakeTestWindow("DINPUT TEST");
        ASSERT_NE(m_window, nullptr) << "SDL offscreen video is needed (SDL_VIDEODRIVER=offscreen)";
        ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, (LPVOID*)&m_input, nullptr),
                  DI_OK);
    }
    void TearDown() override
    {
        // TearDown runs even when an ASSERT in SetUp failed, hence the null checks below. Devices
        // go first, then the input object that created them, then the window they were bound to.
        for (IDirectInputDevice8A* d : m_devices) d->Release();
        if (m_input) m_input->Release();
        if (m_window) DestroyWindow(m_window);
    }

    // A device with its format, cooperative level and buffer, not acquired.
    IDirectInputDevice8A* Make(REFGUID guid, DWORD cooperation = k_foreground, DWORD bufferSize = 16)
    {
        IDirectInputDevice8A* device = nullptr;
        EXPECT_EQ(m_input->CreateDevice(guid, &device, nullptr), DI_OK);
        if (!device) return nullptr;
        // Recorded at once, so that TearDown releases the device even if a later step fails.
        m_devices.push_back(device);
        bool keyboard = guid == GUID_SysKeyboard;
        EXPECT_EQ(device->SetDataFormat(keyboard ? &c_dfDIKeyboard : &c_dfDIMouse), DI_OK);
        EXPECT_EQ(device->SetCooperativeLevel(m_window, cooperation), DI_OK);
        // Without a buffer size, GetDeviceData answers DIERR_NOTBUFFERED.
        SetDWord(device, DIPROP_BUFFERSIZE, bufferSize);
        return device;
    }
    // Acquires last, once Make has finished the setup. The result can be null, which callers check
    // before use.
    IDirectInputDevice8A* Acquired(REFGUID guid, DWORD cooperation = k_foreground, DWORD bufferSize = 16)
    {
        IDirectInputDevice8A* device = Make(guid, cooperation, bufferSize);
        if (device) {
            EXPECT_EQ(device->Acquire(), DI_OK);
        }
        return device;
    }

    // Takes up to 64 pending changes and returns them in order. The default flags empty the
    // buffer, while DIGDD_PEEK leaves it as it was. The call's result must equal the expected
    // code.
    static std::vector<Record> Read(IDirectInputDevice8A* device, HRESULT expected = DI_OK, DWORD flags = 0)
    {
        DIDEVICEOBJECTDATA data[64];
        // Goes in as the room in the array and comes back as the number of records.
        DWORD count = 64;
        EXPECT_EQ(device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data, &count, flags), expected);
        std::vector<Record> records;
        // DI_BUFFEROVERFLOW is a success code, so its records are kept; an expected error gives an
        // empty list whatever count holds.
        for (DWORD i = 0; i < count && SUCCEEDED(expected); ++i) records.push_back({data[i].dwOfs, data[i].dwData});
        return records;
    }

    HWND                               m_window = nullptr;
    IDirectInput8A*                    m_input  = nullptr;
    // One reference for each device, released in TearDown, so tests must not release these
    // themselves.
    std::vector<IDirectInputDevice8A*> m_devices;
};

} // namespace

TEST_F(DeviceTest, KeyChangesArriveOnceEachWithTheirScanCodes)
{
    IDirectInputDevice8A* keyboard = Acquired(GUID_SysKeyboard);
    ASSERT_NE(keyboard, nullptr);
    PushKey(m_window, SDL_SCANCODE_A, true);
    PushKey(m_window, SDL_SCANCODE_A, true, true);   // auto-repeat: no change
    PushKey(m_window, SDL_SCANCODE_A, true, true);
    PushKey(m_window, SDL_SCANCODE_RIGHT, true);
    PushKey(m_window, SDL_SCANCODE_A, false);

    EXPECT_EQ(Read(keyboard, DI_OK, DIGDD_PEEK).size(), 3u);   // peeking leaves them
    // Read drops the sequence numbers, so this test fetches the raw records to check that they
    // rise.
    DIDEVICEOBJECTDATA data[8];
    DWORD count = 8;
    ASSERT_EQ(keyboard->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data, &count, 0), DI_OK);
    ASSERT_EQ(count, 3u);
    EXPECT_EQ((Record{data[0].dwOfs, data[0].dwData}), (Record{DIK_A, 0x80}));
    EXPECT_EQ((Record{data[1].dwOfs, data[1].dwData}), (Record{DIK_RIGHT, 0x80}));
    EXPECT_EQ((Record{data[2].dwOfs, data[2].dwData}), (Record{DIK_A, 0}));
    EXPECT_LT(data[0].dwSequence, data[1].dwSequence);
    EXPECT_LT(data[1].dwSequence, data[2].dwSequence);
    EXPECT_TRUE(Read(keyboard).empty());

    // Emptying the buffer does not touch the state: the right arrow is still down, while A has
    // been let go. The high bit, 0x80, marks a key as down.
    BYTE keys[256];
    ASSERT_EQ(keyboard->GetDeviceState(sizeof(keys), keys), DI_OK);
    EXPECT_EQ(keys[DIK_RIGHT], 0x80);
    EXPECT_EQ(keys[DIK_A], 0);
}

TEST_F(DeviceTest, PhysicalKeysGiveTheirDirectInputCodes)
{
    IDirectInputDevice8A* keyboard = Acquired(GUID_SysKeyboard, k_foreground, 64);
    ASSERT_NE(keyboard, nullptr);
    // Keys with a twin elsewhere on the keyboard need codes of their own: Return and the keypad's
    // Enter must not come out the same.
    const std::pair<SDL_Scancode, DWORD> keys[] = {
        {SDL_SCANCODE_ESCAPE, DIK_ESCAPE},     {SDL_SCANCODE_0, DIK_0},
        {SDL_SCANCODE_RETURN, DIK_RETURN},     {SDL_SCANCODE_KP_ENTER, DIK_NUMPADENTER},
        {SDL_SCANCODE_LSHIFT, DIK_LSHIFT},     {SDL_SCANCODE_RCTRL, DIK_RCONTROL},
        {SDL_SCANCODE_RALT, DIK_RMENU},        {SDL_SCANCODE_KP_DIVIDE, DIK_DIVIDE},
        {SDL_SCANCODE_KP_7, DIK_NUMPAD7},      {SDL_SCANCODE_PRINTSCREEN, DIK_SYSRQ},
        {SDL_SCANCODE_GRAVE, DIK_GRAVE},       {SDL_SCANCODE_NONUSBACKSLASH, DIK_OEM_102},
        {SDL_SCANCODE_F11, DIK_F11},           {SDL_SCANCODE_PAGEDOWN, DIK_NEXT},
        {SDL_SCANCODE_LGUI, DIK_LWIN},         {SDL_SCANCODE_PAUSE, DIK_PAUSE},
    };
    std::vector<Record> expected;
    for (const auto& k : keys) {
        PushKey(m_window, k.first, true);
        expected.push_back({k.second, 0x80});
    }
    PushKey(m_window, SDL_SCANCODE_F24, true);   // no DirectInput code: nothing
    EXPECT_EQ(Read(keyboard), expected);
}

TEST_F(DeviceTest, AFullBufferKeepsTheOldestChangesAndSaysSoOnce)
{
    // Room for four of the six changes below, so both changes of C are lost.
    IDirectInputDevice8A* keyboard = Acquired(GUID_SysKeyboard, k_foreground, 4);
    ASSERT_NE(keyboard, nullptr);
    for (SDL_Scancode key : {SDL_SCANCODE_A, SDL_SCANCODE_B, SDL_SCANCODE_C}) {
        PushKey(m_window, key, true);
        PushKey(m_window, key, false);
    }
    EXPECT_EQ(Read(keyboard, DI_BUFFEROVERFLOW),
              (std::vector<Record>{{DIK_A, 0x80}, {DIK_A, 0}, {DIK_B, 0x80}, {DIK_B, 0}}));
    // The read above also cleared the overflow, so this one is a plain DI_OK with nothing left.
    EXPECT_TRUE(Read(keyboard, DI_OK).empty());
}

TEST_F(DeviceTest, TheMouseSumsRelativeMovementBetweenReads)
{
    IDirectInputDevice8A* mouse = Acquired(GUID_SysMouse);
    ASSERT_NE(mouse, nullptr);
    PushMotion(m_window, 5, -3);
    PushMotion(m_window, 2, 1);
    PushWheel(m_window, -2);
    PushButton(m_window, SDL_BUTTON_LEFT, true);
    PushButton(m_window, SDL_BUTTON_MIDDLE, true);

    DIMOUSESTATE state;
    ASSERT_EQ(mouse->GetDeviceState(sizeof(state), &state), DI_OK);
    // 5 + 2 across, and -3 + 1 down.
    EXPECT_EQ(state.lX, 7);
    EXPECT_EQ(state.lY, -2);
    EXPECT_EQ(state.lZ, -240);   // 120 a notch
    EXPECT_EQ(state.rgbButtons[0], 0x80);
    EXPECT_EQ(state.rgbButtons[1], 0);      // right
    EXPECT_EQ(state.rgbButtons[2], 0x80);   // middle

    PushButton(m_window, SDL_BUTTON_LEFT, false);
    PushButton(m_window, SDL_BUTTON_RIGHT, true);
    // In relative mode a read sets the axes back to zero, while buttons keep their state: nothing
    // has moved since, so only the buttons differ.
    ASSERT_EQ(mouse->GetDeviceState(sizeof(state), &state), DI_OK);
    EXPECT_EQ(state.lX, 0);
    EXPECT_EQ(state.lY, 0);
    EXPECT_EQ(state.lZ, 0);
    EXPECT_EQ(state.rgbButtons[0], 0);
    EXPECT_EQ(state.rgbButtons[1], 0x80);
    // Reading the state does not drain the buffer, so all nine changes since Acquire are still
    // here, each movement on its own and not summed. Negative amounts are stored as wrapped
    // DWORDs, hence the casts.
    EXPECT_EQ(Read(mouse), (std::vector<Record>{{DIMOFS_X, 5}, {DIMOFS_Y, (DWORD)-3}, {DIMOFS_X, 2}, {DIMOFS_Y, 1},
                                                {DIMOFS_Z, (DWORD)-240}, {DIMOFS_BUTTON0, 0x80},
                                                {DIMOFS_BUTTON2, 0x80}, {DIMOFS_BUTTON0, 0},
                                                {DIMOFS_BUTTON1, 0x80}}));
}

TEST_F(DeviceTest, AbsoluteAxesSumAllMovementWhileAcquired)
{
    // Not acquired yet, because the axis mode is set next and the first movement has to arrive
    // before acquisition.
    IDirectInputDevice8A* mouse = Make(GUID_SysMouse);
    ASSERT_NE(mouse, nullptr);
    SetDWord(mouse, DIPROP_AXISMODE, DIPROPAXISMODE_ABS);
    PushMotion(m_window, 50, 50);   // not acquired: not seen
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    PushMotion(m_window, 4, 6);
    DIMOUSESTATE state;
    // This read is here for its side effect: in relative mode it would clear the axes and the next
    // would give 1 and 1. Absolute axes keep the sum, 4 + 1 and 6 + 1.
    ASSERT_EQ(mouse->GetDeviceState(sizeof(state), &state), DI_OK);
    PushMotion(m_window, 1, 1);
    ASSERT_EQ(mouse->GetDeviceState(sizeof(state), &state), DI_OK);
    EXPECT_EQ(state.lX, 5);
    EXPECT_EQ(state.lY, 7);
}

TEST_F(DeviceTest, LosingTheFocusLosesForegroundDevicesUntilTheyAreAcquiredAgain)
{
    IDirectInputDevice8A* keyboard = Acquired(GUID_SysKeyboard);
    IDirectInputDevice8A* mouse    = Acquired(GUID_SysMouse);
    // A second keyboard device on the same window, differing only in its cooperative level, so the
    // focus is what separates the two.
    IDirectInputDevice8A* behind   = Acquired(GUID_SysKeyboard, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    ASSERT_TRUE(keyboard && mouse && behind);
    PushKey(m_window, SDL_SCANCODE_A, true);
    PushButton(m_window, SDL_BUTTON_LEFT, true);
    PushFocus(m_window, false);

    // The first read after the loss reports DIERR_INPUTLOST; from then on the device counts as
    // simply not acquired.
    EXPECT_TRUE(Read(keyboard, DIERR_INPUTLOST).empty());
    EXPECT_TRUE(Read(keyboard, DIERR_NOTACQUIRED).empty());
    DIMOUSESTATE state;
    EXPECT_EQ(mouse->GetDeviceState(sizeof(state), &state), DIERR_INPUTLOST);
    // A foreground device cannot be acquired while its window is without the focus.
    EXPECT_EQ(keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);
    EXPECT_EQ(Read(behind).size(), 1u);   // a background device keeps going

    PushKey(m_window, SDL_SCANCODE_B, true);   // while in the background: not buffered
    PushFocus(m_window, true);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    // Acquiring starts with an empty buffer: neither the press of A from before the loss nor that
    // of B during it turns up.
    EXPECT_TRUE(Read(keyboard).empty());
    BYTE keys[256];
    ASSERT_EQ(keyboard->GetDeviceState(sizeof(keys), keys), DI_OK);
    EXPECT_EQ(keys[DIK_A], 0);   // what was down before the loss counts as released
    // B went down in the background and is still held, so the state shows it although no buffered
    // change does.
    EXPECT_EQ(keys[DIK_B], 0x80);
    ASSERT_EQ(mouse->GetDeviceState(sizeof(state), &state), DI_OK);
    EXPECT_EQ(state.rgbButtons[0], 0);
}

TEST_F(DeviceTest, MisuseIsAnsweredWithDirectInputsErrors)
{
    IDirectInputDevice8A* device = nullptr;
    EXPECT_EQ(m_input->CreateDevice(GUID_Joystick, &device, nullptr), DIERR_DEVICENOTREG);
    EXPECT_EQ(device, nullptr);
    ASSERT_EQ(m_input->CreateDevice(GUID_SysKeyboard, &device, nullptr), DI_OK);
    // Made without the fixture's helper, to keep it unconfigured, so it has to be added by hand
    // for TearDown to release it.
    m_devices.push_back(device);

    DIDEVICEOBJECTDATA data[4];
    DWORD count = 4;
    BYTE keys[256];
    EXPECT_EQ(device->Acquire(), DIERR_INVALIDPARAM);   // no data format yet
    // The format must suit the device: a keyboard refuses the mouse's.
    EXPECT_EQ(device->SetDataFormat(&c_dfDIMouse), DIERR_INVALIDPARAM);
    EXPECT_EQ(device->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    // Exclusive and non-exclusive exclude each other, so a call has to name just one.
    EXPECT_EQ(device->SetCooperativeLevel(m_window, DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND),
              DIERR_INVALIDPARAM);
    EXPECT_EQ(device->SetCooperativeLevel(m_window, DISCL_EXCLUSIVE | DISCL_BACKGROUND), DIERR_UNSUPPORTED);
    EXPECT_EQ(device->SetCooperativeLevel(nullptr, k_foreground), DIERR_INVALIDPARAM);
    EXPECT_EQ(device->GetDeviceState(sizeof(keys), keys), DIERR_NOTACQUIRED);
    EXPECT_EQ(device->SetProperty(DIPROP_AXISMODE, nullptr), DIERR_UNSUPPORTED);   // a keyboard has no axes

    ASSERT_EQ(device->Acquire(), DI_OK);
    // DI_NOEFFECT is a success code, so acquiring twice is harmless.
    EXPECT_EQ(device->Acquire(), DI_NOEFFECT);
    // No buffer size was set on this device, so it has a state but no list of changes.
    EXPECT_EQ(device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data, &count, 0), DIERR_NOTBUFFERED);
    EXPECT_EQ(device->GetDeviceData(20, data, &count, 0), DIERR_INVALIDPARAM);
    // The size has to match the data format: a keyboard state takes 256 bytes, one for each key
    // code.
    EXPECT_EQ(device->GetDeviceState(100, keys), DIERR_INVALIDPARAM);
    EXPECT_EQ(device->SetDataFormat(&c_dfDIKeyboard), DIERR_ACQUIRED);
    EXPECT_EQ(device->SetCooperativeLevel(m_window, k_foreground), DIERR_ACQUIRED);
    // The same request is made twice, refused while the device is acquired and accepted once it is
    // not.
    DIPROPDWORD p = {{sizeof(p), sizeof(p.diph), 0, DIPH_DEVICE}, 8};
    EXPECT_EQ(device->SetProperty(DIPROP_BUFFERSIZE, &p.diph), DIERR_ACQUIRED);
    EXPECT_EQ(device->Unacquire(), DI_OK);
    EXPECT_EQ(device->Unacquire(), DI_NOEFFECT);
    EXPECT_EQ(device->SetProperty(DIPROP_BUFFERSIZE, &p.diph), DI_OK);
}

TEST(DirectInputCreate, AsksForTheEighthVersionAndItsInterface)
{
    void* out = nullptr;
    // The two version errors tell the sides apart: 0x0700 is below the supported 0x0800, 0x0900
    // above it.
    EXPECT_EQ(DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8A, &out, nullptr), DIERR_BETADIRECTINPUTVERSION);
    EXPECT_EQ(DirectInput8Create(nullptr, 0x0900, IID_IDirectInput8A, &out, nullptr), DIERR_OLDDIRECTINPUTVERSION);
    EXPECT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInputDevice8A, &out, nullptr),
              DIERR_NOINTERFACE);
    // Still null after three failed calls, so a caller can test the pointer.
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &out, nullptr), DI_OK);
    IDirectInput8A* input = static_cast<IDirectInput8A*>(out);
    // Creation hands over one reference, so this makes two. The last Release returns 0, and input
    // must not be used after it.
    EXPECT_EQ(input->AddRef(), 2u);
    EXPECT_EQ(input->Release(), 1u);
    EXPECT_EQ(input->Release(), 0u);
}
