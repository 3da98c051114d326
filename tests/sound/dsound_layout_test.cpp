// The published shape of the DirectSound interfaces and structures: table
// slots by index (callers and patchers reach methods by slot), sizes of the
// structures that are read from files or handed across, and the identifiers.
#include "table_slots.h"

#include <dsound.h>

#include <gtest/gtest.h>

namespace {

// Compares what dsound.h declares with fixed numbers: first the method order of four interfaces,
// then structure sizes, then identifiers and result codes. No DirectSound object is created, so no
// sound device is needed. Slots count from 0, which puts the last method of a twelve-slot table at
// 11, and the first three slots of each table are the IUnknown methods. A method inserted or moved
// in the header shifts the slots after it, and calls made by slot would then reach the wrong
// method.
TEST(DirectSoundLayout, IDirectSound8HasTwelveSlots)
{
    EXPECT_TABLE(IDirectSound8, 12,
        TABLE_SLOT(QueryInterface, 0), TABLE_SLOT(AddRef, 1), TABLE_SLOT(Release, 2), TABLE_SLOT(CreateSoundBuffer, 3),
        TABLE_SLOT(GetCaps, 4), TABLE_SLOT(DuplicateSoundBuffer, 5), TABLE_SLOT(SetCooperativeLevel, 6),
        TABLE_SLOT(Compact, 7), TABLE_SLOT(GetSpeakerConfig, 8), TABLE_SLOT(SetSpeakerConfig, 9),
        TABLE_SLOT(Initialize, 10), TABLE_SLOT(VerifyCertification, 11));
}

TEST(DirectSoundLayout, IDirectSoundBuffer8HasTwentyFourSlots)
{
    // Slots 0 to 20 are those of the older IDirectSoundBuffer; the three methods new in this
    // interface follow at 21 to 23, so the older slot numbers stay valid.
    EXPECT_TABLE(IDirectSoundBuffer8, 24,
        TABLE_SLOT(QueryInterface, 0), TABLE_SLOT(AddRef, 1), TABLE_SLOT(Release, 2), TABLE_SLOT(GetCaps, 3),
        TABLE_SLOT(GetCurrentPosition, 4), TABLE_SLOT(GetFormat, 5), TABLE_SLOT(GetVolume, 6), TABLE_SLOT(GetPan, 7),
        TABLE_SLOT(GetFrequency, 8), TABLE_SLOT(GetStatus, 9), TABLE_SLOT(Initialize, 10), TABLE_SLOT(Lock, 11),
        TABLE_SLOT(Play, 12), TABLE_SLOT(SetCurrentPosition, 13), TABLE_SLOT(SetFormat, 14), TABLE_SLOT(SetVolume, 15),
        TABLE_SLOT(SetPan, 16), TABLE_SLOT(SetFrequency, 17), TABLE_SLOT(Stop, 18), TABLE_SLOT(Unlock, 19),
        TABLE_SLOT(Restore, 20), TABLE_SLOT(SetFX, 21), TABLE_SLOT(AcquireResources, 22),
        TABLE_SLOT(GetObjectInPath, 23));
}

TEST(DirectSoundLayout, IDirectSound3DBufferHasTwentyOneSlots)
{
    // Each setter sits nine slots after its getter: GetPosition is 10 and SetPosition 19.
    EXPECT_TABLE(IDirectSound3DBuffer, 21,
        TABLE_SLOT(QueryInterface, 0), TABLE_SLOT(AddRef, 1), TABLE_SLOT(Release, 2), TABLE_SLOT(GetAllParameters, 3),
        TABLE_SLOT(GetConeAngles, 4), TABLE_SLOT(GetConeOrientation, 5), TABLE_SLOT(GetConeOutsideVolume, 6),
        TABLE_SLOT(GetMaxDistance, 7), TABLE_SLOT(GetMinDistance, 8), TABLE_SLOT(GetMode, 9),
        TABLE_SLOT(GetPosition, 10), TABLE_SLOT(GetVelocity, 11), TABLE_SLOT(SetAllParameters, 12),
        TABLE_SLOT(SetConeAngles, 13), TABLE_SLOT(SetConeOrientation, 14), TABLE_SLOT(SetConeOutsideVolume, 15),
        TABLE_SLOT(SetMaxDistance, 16), TABLE_SLOT(SetMinDistance, 17), TABLE_SLOT(SetMode, 18),
        TABLE_SLOT(SetPosition, 19), TABLE_SLOT(SetVelocity, 20));
}

TEST(DirectSoundLayout, IDirectSound3DListenerHasEighteenSlots)
{
    // Here a setter comes seven slots after its getter, as with GetPosition 7 and SetPosition 14;
    // CommitDeferredSettings has no partner and closes the table.
    EXPECT_TABLE(IDirectSound3DListener, 18,
        TABLE_SLOT(QueryInterface, 0), TABLE_SLOT(AddRef, 1), TABLE_SLOT(Release, 2), TABLE_SLOT(GetAllParameters, 3),
        TABLE_SLOT(GetDistanceFactor, 4), TABLE_SLOT(GetDopplerFactor, 5), TABLE_SLOT(GetOrientation, 6),
        TABLE_SLOT(GetPosition, 7), TABLE_SLOT(GetRolloffFactor, 8), TABLE_SLOT(GetVelocity, 9),
        TABLE_SLOT(SetAllParameters, 10), TABLE_SLOT(SetDistanceFactor, 11), TABLE_SLOT(SetDopplerFactor, 12),
        TABLE_SLOT(SetOrientation, 13), TABLE_SLOT(SetPosition, 14), TABLE_SLOT(SetRolloffFactor, 15),
        TABLE_SLOT(SetVelocity, 16), TABLE_SLOT(CommitDeferredSettings, 17));
}

TEST(DirectSoundLayout, StructuresHaveTheirPublishedSizes)
{
    // Each of the three wave formats extends the one before by a 2-byte member. The 14 and 18 hold
    // only with byte packing: ordinary 4-byte alignment would round them up to 16 and 20, and a
    // format read straight from a file would no longer fit.
    EXPECT_EQ(sizeof(WAVEFORMAT), 14u);
    EXPECT_EQ(sizeof(PCMWAVEFORMAT), 16u);
    EXPECT_EQ(sizeof(WAVEFORMATEX), 18u);
    // Sixteen 4-byte values each, a vector counting as three. None of the structures checked here
    // holds a pointer, so the sizes are the same in 32-bit and 64-bit builds.
    EXPECT_EQ(sizeof(DS3DBUFFER), 64u);
    EXPECT_EQ(sizeof(DS3DLISTENER), 64u);
    EXPECT_EQ(sizeof(DSBCAPS), 20u);
    EXPECT_EQ(sizeof(DSCAPS), 96u);
    EXPECT_EQ(sizeof(MMCKINFO), 20u);
}

TEST(DirectSoundLayout, IdentifiersHaveTheirPublishedValues)
{
    // The reference binds to the identifier itself, so the table holds no copy of it.
    struct Id {
        const GUID& guid;
        DWORD       data1;
        BYTE        last;
    };
    // Four of these share the last byte 0x60 and differ in Data1, which runs from 0x279AFA83 to
    // 0x279AFA86, so a swapped pair is caught by the first field.
    const Id ids[] = {
        {IID_IDirectSound, 0x279AFA83, 0x60},          {IID_IDirectSound8, 0xC50A7E93, 0x66},
        {IID_IDirectSoundBuffer, 0x279AFA85, 0x60},    {IID_IDirectSoundBuffer8, 0x6825A449, 0x1E},
        {IID_IDirectSound3DListener, 0x279AFA84, 0x60}, {IID_IDirectSound3DBuffer, 0x279AFA86, 0x60},
    };
    for (const Id& id : ids) {
        EXPECT_EQ(id.guid.Data1, id.data1);
        // Data4 has eight bytes, so index 7 is the very end of the identifier.
        EXPECT_EQ(id.guid.Data4[7], id.last);
    }
    // The casts are needed because these literals are too large for a signed 32-bit value. The low
    // part is the code: 0x96 is 150, 0x78 is 120 and 0xB4 is 180.
    EXPECT_EQ(DSERR_BUFFERLOST, (HRESULT)0x88780096);
    EXPECT_EQ(DSERR_NODRIVER, (HRESULT)0x88780078);
    EXPECT_EQ(DSERR_BUFFERTOOSMALL, (HRESULT)0x887800B4);
    // The top bit is clear, unlike in the three errors above, so SUCCEEDED accepts this result; a
    // caller has to compare for it by value.
    EXPECT_EQ(DS_NO_VIRTUALIZATION, (HRESULT)0x0878000A);
}

} // namespace
