// Every method of the DirectInput interfaces in its published table slot,
// and the published layouts of the state records.
#include "table_slots.h"

#include <gtest/gtest.h>

#include <dinput.h>

#include <stddef.h>

TEST(DirectInputSlots, DirectInputHasItsElevenSlots)
{
    // COM callers reach a method by its index in the table, so one method added or moved in the
    // middle would shift those after it and send calls to the wrong function. Indexes start at 0,
    // so 11 methods end at slot 10.
    EXPECT_TABLE(IDirectInput8A, 11,
        TABLE_SLOT(QueryInterface, 0), TABLE_SLOT(AddRef, 1), TABLE_SLOT(Release, 2), TABLE_SLOT(CreateDevice, 3),
        TABLE_SLOT(EnumDevices, 4), TABLE_SLOT(GetDeviceStatus, 5), TABLE_SLOT(RunControlPanel, 6),
        TABLE_SLOT(Initialize, 7), TABLE_SLOT(FindDevice, 8), TABLE_SLOT(EnumDevicesBySemantics, 9),
        TABLE_SLOT(ConfigureDevices, 10));
}

TEST(DirectInputSlots, DeviceHasItsThirtyTwoSlots)
{
    // The first three slots belong to IUnknown, as in the table above. RunControlPanel and
    // Initialize occur in both interfaces at different places, 6 and 7 there but 16 and 17 here,
    // so an index is valid for one interface only.
    EXPECT_TABLE(IDirectInputDevice8A, 32,
        TABLE_SLOT(QueryInterface, 0), TABLE_SLOT(AddRef, 1), TABLE_SLOT(Release, 2), TABLE_SLOT(GetCapabilities, 3),
        TABLE_SLOT(EnumObjects, 4), TABLE_SLOT(GetProperty, 5), TABLE_SLOT(SetProperty, 6), TABLE_SLOT(Acquire, 7),
        TABLE_SLOT(Unacquire, 8), TABLE_SLOT(GetDeviceState, 9), TABLE_SLOT(GetDeviceData, 10),
        TABLE_SLOT(SetDataFormat, 11), TABLE_SLOT(SetEventNotification, 12), TABLE_SLOT(SetCooperativeLevel, 13),
        TABLE_SLOT(GetObjectInfo, 14), TABLE_SLOT(GetDeviceInfo, 15), TABLE_SLOT(RunControlPanel, 16),
        TABLE_SLOT(Initialize, 17), TABLE_SLOT(CreateEffect, 18), TABLE_SLOT(EnumEffects, 19),
        TABLE_SLOT(GetEffectInfo, 20), TABLE_SLOT(GetForceFeedbackState, 21), TABLE_SLOT(SendForceFeedbackCommand, 22),
        TABLE_SLOT(EnumCreatedEffectObjects, 23), TABLE_SLOT(Escape, 24), TABLE_SLOT(Poll, 25),
        TABLE_SLOT(SendDeviceData, 26), TABLE_SLOT(EnumEffectsInFile, 27), TABLE_SLOT(WriteEffectToFile, 28),
        TABLE_SLOT(BuildActionMap, 29), TABLE_SLOT(SetActionMap, 30), TABLE_SLOT(GetImageInfo, 31));
}

// The devices' state records are read by layout.
TEST(DirectInputSlots, StateRecordsHaveThePublishedLayouts)
{
    // Three 4-byte axes and four button bytes make 16, with no padding.
    EXPECT_EQ(sizeof(DIMOUSESTATE), 16u);
    EXPECT_EQ(offsetof(DIMOUSESTATE, rgbButtons), 12u);
    // Six axes and two sliders take 32 bytes, four hat values 16 and the 32 buttons one byte each:
    // 80.
    EXPECT_EQ(sizeof(DIJOYSTATE), 80u);
    EXPECT_EQ(offsetof(DIDEVICEOBJECTDATA, dwSequence), 12u);
    // This member is as wide as a pointer. Offset 16 suits both 4-byte and 8-byte alignment, so it
    // holds in 32-bit and 64-bit builds.
    EXPECT_EQ(offsetof(DIDEVICEOBJECTDATA, uAppData), 16u);
    EXPECT_EQ(c_dfDIKeyboard.dwDataSize, 256u);
    // The data format sets how many bytes the device writes, so it must match the record the
    // caller passes.
    EXPECT_EQ(c_dfDIMouse.dwDataSize, sizeof(DIMOUSESTATE));
}
