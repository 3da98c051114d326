// The published shape of the DirectSound interfaces and structures: table
// slots by index (callers and patchers reach methods by slot), sizes of the
// structures that are read from files or handed across, and the identifiers.
#include <dsound.h>

#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

namespace {

// The table slot a virtual method occupies. In the Itanium C++ ABI a pointer
// to a virtual member function holds 1 plus the byte offset of its entry.
template <class Method>
size_t Slot(Method method)
{
    struct {
        uintptr_t ptr;
        ptrdiff_t adjust;
    } raw;
    static_assert(sizeof(method) == sizeof(raw), "a pointer to member function of this ABI");
    memcpy(&raw, &method, sizeof(raw));
    return (raw.ptr - 1) / sizeof(void*);
}

struct Expect {
    const char* name;
    size_t      slot;
    size_t      expected;
};

void CheckSlots(const char* table, const std::vector<Expect>& slots, size_t size)
{
    for (const Expect& e : slots) EXPECT_EQ(e.slot, e.expected) << table << "::" << e.name;
    EXPECT_EQ(slots.back().expected + 1, size) << table << " has " << size << " slots";
}

#define SLOT(type, method, index) Expect{#method, Slot(&type::method), index}

TEST(DirectSoundLayout, IDirectSound8HasTwelveSlots)
{
    CheckSlots("IDirectSound8", {
        SLOT(IDirectSound8, QueryInterface, 0), SLOT(IDirectSound8, AddRef, 1), SLOT(IDirectSound8, Release, 2),
        SLOT(IDirectSound8, CreateSoundBuffer, 3), SLOT(IDirectSound8, GetCaps, 4),
        SLOT(IDirectSound8, DuplicateSoundBuffer, 5), SLOT(IDirectSound8, SetCooperativeLevel, 6),
        SLOT(IDirectSound8, Compact, 7), SLOT(IDirectSound8, GetSpeakerConfig, 8),
        SLOT(IDirectSound8, SetSpeakerConfig, 9), SLOT(IDirectSound8, Initialize, 10),
        SLOT(IDirectSound8, VerifyCertification, 11)}, 12);
}

TEST(DirectSoundLayout, IDirectSoundBuffer8HasTwentyFourSlots)
{
    CheckSlots("IDirectSoundBuffer8", {
        SLOT(IDirectSoundBuffer8, QueryInterface, 0), SLOT(IDirectSoundBuffer8, AddRef, 1),
        SLOT(IDirectSoundBuffer8, Release, 2), SLOT(IDirectSoundBuffer8, GetCaps, 3),
        SLOT(IDirectSoundBuffer8, GetCurrentPosition, 4), SLOT(IDirectSoundBuffer8, GetFormat, 5),
        SLOT(IDirectSoundBuffer8, GetVolume, 6), SLOT(IDirectSoundBuffer8, GetPan, 7),
        SLOT(IDirectSoundBuffer8, GetFrequency, 8), SLOT(IDirectSoundBuffer8, GetStatus, 9),
        SLOT(IDirectSoundBuffer8, Initialize, 10), SLOT(IDirectSoundBuffer8, Lock, 11),
        SLOT(IDirectSoundBuffer8, Play, 12), SLOT(IDirectSoundBuffer8, SetCurrentPosition, 13),
        SLOT(IDirectSoundBuffer8, SetFormat, 14), SLOT(IDirectSoundBuffer8, SetVolume, 15),
        SLOT(IDirectSoundBuffer8, SetPan, 16), SLOT(IDirectSoundBuffer8, SetFrequency, 17),
        SLOT(IDirectSoundBuffer8, Stop, 18), SLOT(IDirectSoundBuffer8, Unlock, 19),
        SLOT(IDirectSoundBuffer8, Restore, 20), SLOT(IDirectSoundBuffer8, SetFX, 21),
        SLOT(IDirectSoundBuffer8, AcquireResources, 22), SLOT(IDirectSoundBuffer8, GetObjectInPath, 23)}, 24);
}

TEST(DirectSoundLayout, IDirectSound3DBufferHasTwentyOneSlots)
{
    CheckSlots("IDirectSound3DBuffer", {
        SLOT(IDirectSound3DBuffer, QueryInterface, 0), SLOT(IDirectSound3DBuffer, AddRef, 1),
        SLOT(IDirectSound3DBuffer, Release, 2), SLOT(IDirectSound3DBuffer, GetAllParameters, 3),
        SLOT(IDirectSound3DBuffer, GetConeAngles, 4), SLOT(IDirectSound3DBuffer, GetConeOrientation, 5),
        SLOT(IDirectSound3DBuffer, GetConeOutsideVolume, 6), SLOT(IDirectSound3DBuffer, GetMaxDistance, 7),
        SLOT(IDirectSound3DBuffer, GetMinDistance, 8), SLOT(IDirectSound3DBuffer, GetMode, 9),
        SLOT(IDirectSound3DBuffer, GetPosition, 10), SLOT(IDirectSound3DBuffer, GetVelocity, 11),
        SLOT(IDirectSound3DBuffer, SetAllParameters, 12), SLOT(IDirectSound3DBuffer, SetConeAngles, 13),
        SLOT(IDirectSound3DBuffer, SetConeOrientation, 14), SLOT(IDirectSound3DBuffer, SetConeOutsideVolume, 15),
        SLOT(IDirectSound3DBuffer, SetMaxDistance, 16), SLOT(IDirectSound3DBuffer, SetMinDistance, 17),
        SLOT(IDirectSound3DBuffer, SetMode, 18), SLOT(IDirectSound3DBuffer, SetPosition, 19),
        SLOT(IDirectSound3DBuffer, SetVelocity, 20)}, 21);
}

TEST(DirectSoundLayout, IDirectSound3DListenerHasEighteenSlots)
{
    CheckSlots("IDirectSound3DListener", {
        SLOT(IDirectSound3DListener, QueryInterface, 0), SLOT(IDirectSound3DListener, AddRef, 1),
        SLOT(IDirectSound3DListener, Release, 2), SLOT(IDirectSound3DListener, GetAllParameters, 3),
        SLOT(IDirectSound3DListener, GetDistanceFactor, 4), SLOT(IDirectSound3DListener, GetDopplerFactor, 5),
        SLOT(IDirectSound3DListener, GetOrientation, 6), SLOT(IDirectSound3DListener, GetPosition, 7),
        SLOT(IDirectSound3DListener, GetRolloffFactor, 8), SLOT(IDirectSound3DListener, GetVelocity, 9),
        SLOT(IDirectSound3DListener, SetAllParameters, 10), SLOT(IDirectSound3DListener, SetDistanceFactor, 11),
        SLOT(IDirectSound3DListener, SetDopplerFactor, 12), SLOT(IDirectSound3DListener, SetOrientation, 13),
        SLOT(IDirectSound3DListener, SetPosition, 14), SLOT(IDirectSound3DListener, SetRolloffFactor, 15),
        SLOT(IDirectSound3DListener, SetVelocity, 16), SLOT(IDirectSound3DListener, CommitDeferredSettings, 17)}, 18);
}

TEST(DirectSoundLayout, StructuresHaveTheirPublishedSizes)
{
    EXPECT_EQ(sizeof(WAVEFORMAT), 14u);
    EXPECT_EQ(sizeof(PCMWAVEFORMAT), 16u);
    EXPECT_EQ(sizeof(WAVEFORMATEX), 18u);
    EXPECT_EQ(sizeof(DS3DBUFFER), 64u);
    EXPECT_EQ(sizeof(DS3DLISTENER), 64u);
    EXPECT_EQ(sizeof(DSBCAPS), 20u);
    EXPECT_EQ(sizeof(DSCAPS), 96u);
    EXPECT_EQ(sizeof(MMCKINFO), 20u);
}

TEST(DirectSoundLayout, IdentifiersHaveTheirPublishedValues)
{
    struct Id {
        const GUID& guid;
        DWORD       data1;
        BYTE        last;
    };
    const Id ids[] = {
        {IID_IDirectSound, 0x279AFA83, 0x60},          {IID_IDirectSound8, 0xC50A7E93, 0x66},
        {IID_IDirectSoundBuffer, 0x279AFA85, 0x60},    {IID_IDirectSoundBuffer8, 0x6825A449, 0x1E},
        {IID_IDirectSound3DListener, 0x279AFA84, 0x60}, {IID_IDirectSound3DBuffer, 0x279AFA86, 0x60},
    };
    for (const Id& id : ids) {
        EXPECT_EQ(id.guid.Data1, id.data1);
        EXPECT_EQ(id.guid.Data4[7], id.last);
    }
    EXPECT_EQ(DSERR_BUFFERLOST, (HRESULT)0x88780096);
    EXPECT_EQ(DSERR_NODRIVER, (HRESULT)0x88780078);
    EXPECT_EQ(DSERR_BUFFERTOOSMALL, (HRESULT)0x887800B4);
    EXPECT_EQ(DS_NO_VIRTUALIZATION, (HRESULT)0x0878000A);
}

} // namespace
