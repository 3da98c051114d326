// Misuse of every stand-in family is answered with the API's own error code
// and one line on the standard error stream naming the family, the method,
// the reason and the code; DirectInput says "not acquired" once until the
// device is acquired again.
#include <gtest/gtest.h>

#include <d3d8.h>
#include <d3dx8.h>
#include <dinput.h>
#include <dsound.h>

#include <functional>
#include <string>

namespace {

// Runs call with the standard error stream captured; returns what it wrote.
std::string StderrOf(const std::function<void()>& call)
{
    // Captures do not nest, so call must not start one of its own.
    testing::internal::CaptureStderr();
    call();
    return testing::internal::GetCapturedStderr();
}

// The call is kept as a function so that it runs inside the capture. The line is the entire output
// expected, newline included, so a second message would fail the test too.
struct Misuse {
    const char*              family;
    std::function<HRESULT()> call;
    HRESULT                  result;
    std::string              line;
};

TEST(MisuseLog, EachFamilyWritesItsLineAndAnswersWithItsCode)
{
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    IDirectSound8* ds = nullptr;
    ASSERT_EQ(DirectSoundCreate8(nullptr, &ds, nullptr), DS_OK) << "OpenAL's null driver is needed";
    DSBUFFERDESC desc = {};
    desc.dwSize       = sizeof(desc);
    // A primary buffer stands for the output itself and has no size or position of its own, which
    // makes setting a position a misuse.
    desc.dwFlags      = DSBCAPS_PRIMARYBUFFER;
    IDirectSoundBuffer* primary = nullptr;
    ASSERT_EQ(ds->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
    ASSERT_EQ(ds->CreateSoundBuffer(&desc, &primary, nullptr), DS_OK);
    // Only gives DirectInput8Create somewhere to write; that call is expected to fail, so nothing
    // is released through it.
    void* out = nullptr;

    // The lambdas hold the local objects by reference, so the cases must run before the releases
    // at the end. The d3dx8 line carries no code in its text; its result is still compared.
    const Misuse cases[] = {
        {"d3d8", [&] {
             D3DADAPTER_IDENTIFIER8 id;
             return d3d->GetAdapterIdentifier(1, 0, &id);
         },
         D3DERR_INVALIDCALL, "d3d8: IDirect3D8::GetAdapterIdentifier: no adapter 1 (hr 0x8876086c)\n"},
        {"d3dx8", [] { return D3DXComputeNormals(nullptr, nullptr); }, D3DERR_INVALIDCALL,
         "d3dx8: D3DXComputeNormals: no mesh\n"},
        {"dinput8", [&] { return DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8A, &out, nullptr); },
         DIERR_BETADIRECTINPUTVERSION,
         "dinput8: DirectInput8Create: version 0x700 is older than 0x800 (hr 0x80070481)\n"},
        {"dsound", [&] { return primary->SetCurrentPosition(0); }, DSERR_INVALIDCALL,
         "dsound: IDirectSoundBuffer8::SetCurrentPosition: the primary buffer has no position to set "
         "(hr 0x88780032)\n"},
    };
    for (const Misuse& c : cases) {
        // Starts as success, so a call that left no error code would show up in the comparison
        // below.
        HRESULT result = S_OK;
        EXPECT_EQ(StderrOf([&] { result = c.call(); }), c.line) << c.family;
        EXPECT_EQ(result, c.result) << c.family;
    }

    // The buffer goes before the device that made it.
    primary->Release();
    ds->Release();
    d3d->Release();
}

TEST(MisuseLog, AnUnacquiredDeviceIsReportedOnceUntilAcquired)
{
    IDirectInput8A* input = nullptr;
    ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, (void**)&input, nullptr), DI_OK);
    IDirectInputDevice8A* keyboard = nullptr;
    ASSERT_EQ(input->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr), DI_OK);
    // A device needs its data format before it can be acquired, and the format also fixes the
    // state's size, 256 bytes for a keyboard.
    ASSERT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    BYTE keys[256];
    const std::string once = "dinput8: IDirectInputDevice8::GetDeviceState: the device is not acquired (said once "
                             "until it is) (hr 0x8007000c)\n";

    // The first round covers a device that was never acquired. The second follows Acquire and
    // Unacquire and expects the line again, which shows that acquiring resets the "said once"
    // state.
    for (int round = 0; round < 2; ++round) {
        HRESULT first = S_OK, second = S_OK;
        // Both calls share one capture, so the single line expected proves the second was silent,
        // though it still returns the error.
        EXPECT_EQ(StderrOf([&] {
                      first  = keyboard->GetDeviceState(sizeof(keys), keys);
                      second = keyboard->GetDeviceState(sizeof(keys), keys);
                  }),
                  once)
            << "round " << round;
        EXPECT_EQ(first, DIERR_NOTACQUIRED);
        EXPECT_EQ(second, DIERR_NOTACQUIRED);
        ASSERT_EQ(keyboard->Acquire(), DI_OK);
        // While acquired the same call writes nothing.
        EXPECT_EQ(StderrOf([&] { keyboard->GetDeviceState(sizeof(keys), keys); }), "");
        keyboard->Unacquire();
    }

    // The device is unacquired again here, yet the answer is about the size: the arguments are
    // checked before the acquired state. 0x80070057 is the value of DIERR_INVALIDPARAM.
    EXPECT_EQ(StderrOf([&] { EXPECT_EQ(keyboard->GetDeviceState(3, keys), DIERR_INVALIDPARAM); }),
              "dinput8: IDirectInputDevice8::GetDeviceState: 3 bytes for a 256-byte state (hr 0x80070057)\n");
    keyboard->Release();
    input->Release();
}

} // namespace
