// Every method of the DirectInput interfaces in its published table slot.
//
// Technique: under the Itanium C++ ABI (g++ and clang on Linux) a pointer to
// a virtual member function holds 1 + the method's byte offset in the table.
// Reading that offset from &Interface::Method pins the declared order, and
// the implementations override into the same slots by the language's rules.
#include <gtest/gtest.h>

#include <dinput.h>

#include <stdint.h>
#include <string.h>

namespace {

template <class Method>
long SlotOf(Method method)
{
    struct {
        uintptr_t ptr;
        ptrdiff_t adj;
    } rep;
    static_assert(sizeof(method) == sizeof(rep), "Itanium member-function pointer");
    memcpy(&rep, &method, sizeof(rep));
    if ((rep.ptr & 1) == 0) return -1;   // not a virtual method
    return (long)((rep.ptr - 1) / sizeof(void*));
}

struct Slot {
    const char* name;
    long        slot;
    long        expected;
};

#define SLOT(Interface, method, index) {#method, SlotOf(&Interface::method), index}

void ExpectSlots(const Slot* slots, size_t count)
{
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(slots[i].slot, slots[i].expected) << slots[i].name;
}

} // namespace

TEST(DirectInputSlots, DirectInputHasItsElevenSlots)
{
    const Slot slots[] = {
        SLOT(IDirectInput8A, QueryInterface, 0),
        SLOT(IDirectInput8A, AddRef, 1),
        SLOT(IDirectInput8A, Release, 2),
        SLOT(IDirectInput8A, CreateDevice, 3),
        SLOT(IDirectInput8A, EnumDevices, 4),
        SLOT(IDirectInput8A, GetDeviceStatus, 5),
        SLOT(IDirectInput8A, RunControlPanel, 6),
        SLOT(IDirectInput8A, Initialize, 7),
        SLOT(IDirectInput8A, FindDevice, 8),
        SLOT(IDirectInput8A, EnumDevicesBySemantics, 9),
        SLOT(IDirectInput8A, ConfigureDevices, 10),
    };
    ExpectSlots(slots, sizeof(slots) / sizeof(slots[0]));
}

TEST(DirectInputSlots, DeviceHasItsThirtyTwoSlots)
{
    const Slot slots[] = {
        SLOT(IDirectInputDevice8A, QueryInterface, 0),
        SLOT(IDirectInputDevice8A, AddRef, 1),
        SLOT(IDirectInputDevice8A, Release, 2),
        SLOT(IDirectInputDevice8A, GetCapabilities, 3),
        SLOT(IDirectInputDevice8A, EnumObjects, 4),
        SLOT(IDirectInputDevice8A, GetProperty, 5),
        SLOT(IDirectInputDevice8A, SetProperty, 6),
        SLOT(IDirectInputDevice8A, Acquire, 7),
        SLOT(IDirectInputDevice8A, Unacquire, 8),
        SLOT(IDirectInputDevice8A, GetDeviceState, 9),
        SLOT(IDirectInputDevice8A, GetDeviceData, 10),
        SLOT(IDirectInputDevice8A, SetDataFormat, 11),
        SLOT(IDirectInputDevice8A, SetEventNotification, 12),
        SLOT(IDirectInputDevice8A, SetCooperativeLevel, 13),
        SLOT(IDirectInputDevice8A, GetObjectInfo, 14),
        SLOT(IDirectInputDevice8A, GetDeviceInfo, 15),
        SLOT(IDirectInputDevice8A, RunControlPanel, 16),
        SLOT(IDirectInputDevice8A, Initialize, 17),
        SLOT(IDirectInputDevice8A, CreateEffect, 18),
        SLOT(IDirectInputDevice8A, EnumEffects, 19),
        SLOT(IDirectInputDevice8A, GetEffectInfo, 20),
        SLOT(IDirectInputDevice8A, GetForceFeedbackState, 21),
        SLOT(IDirectInputDevice8A, SendForceFeedbackCommand, 22),
        SLOT(IDirectInputDevice8A, EnumCreatedEffectObjects, 23),
        SLOT(IDirectInputDevice8A, Escape, 24),
        SLOT(IDirectInputDevice8A, Poll, 25),
        SLOT(IDirectInputDevice8A, SendDeviceData, 26),
        SLOT(IDirectInputDevice8A, EnumEffectsInFile, 27),
        SLOT(IDirectInputDevice8A, WriteEffectToFile, 28),
        SLOT(IDirectInputDevice8A, BuildActionMap, 29),
        SLOT(IDirectInputDevice8A, SetActionMap, 30),
        SLOT(IDirectInputDevice8A, GetImageInfo, 31),
    };
    ExpectSlots(slots, sizeof(slots) / sizeof(slots[0]));
}

// The devices' state records are read by layout.
TEST(DirectInputSlots, StateRecordsHaveThePublishedLayouts)
{
    EXPECT_EQ(sizeof(DIMOUSESTATE), 16u);
    EXPECT_EQ(offsetof(DIMOUSESTATE, rgbButtons), 12u);
    EXPECT_EQ(sizeof(DIJOYSTATE), 80u);
    EXPECT_EQ(offsetof(DIDEVICEOBJECTDATA, dwSequence), 12u);
    EXPECT_EQ(offsetof(DIDEVICEOBJECTDATA, uAppData), 16u);
    EXPECT_EQ(c_dfDIKeyboard.dwDataSize, 256u);
    EXPECT_EQ(c_dfDIMouse.dwDataSize, sizeof(DIMOUSESTATE));
}
