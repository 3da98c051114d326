// DirectSound 8: the device, secondary and primary buffers, 3-D buffers and the
// 3-D listener. Interfaces declare their methods in the published table order;
// constants, result codes, GUIDs and structure layouts are the published ones.
#pragma once

#include <objbase.h>
#include <mmsystem.h>
#include <d3d8types.h>

typedef float        D3DVALUE;
typedef const GUID*  LPCGUID;

// Result codes.
#define _FACDS 0x878
// Sets the failure bit and facility 0x878 above the code. DSERR_BUFFERLOST has code 150 (0x96) and
// comes out as 0x88780096, negative as an HRESULT, so FAILED() catches it.
#define MAKE_DSHRESULT(code) MAKE_HRESULT(1, _FACDS, code)

#define DS_OK                    S_OK
// Severity 0 makes this a success: 0x0878000A passes SUCCEEDED() but is not equal to DS_OK. It
// shares code 10 with DSERR_ALLOCATED, 0x8878000A, and only the top bit tells them apart.
#define DS_NO_VIRTUALIZATION     MAKE_HRESULT(0, _FACDS, 10)
#define DSERR_ALLOCATED          MAKE_DSHRESULT(10)
#define DSERR_CONTROLUNAVAIL     MAKE_DSHRESULT(30)
// An alias of a general COM code, like the other DSERR_ names defined without MAKE_DSHRESULT. Such
// codes do not carry facility 0x878, so a test on the facility would not recognise them as
// DirectSound errors.
#define DSERR_INVALIDPARAM       E_INVALIDARG
#define DSERR_INVALIDCALL        MAKE_DSHRESULT(50)
#define DSERR_GENERIC            E_FAIL
#define DSERR_PRIOLEVELNEEDED    MAKE_DSHRESULT(70)
#define DSERR_OUTOFMEMORY        E_OUTOFMEMORY
#define DSERR_BADFORMAT          MAKE_DSHRESULT(100)
#define DSERR_UNSUPPORTED        E_NOTIMPL
#define DSERR_NODRIVER           MAKE_DSHRESULT(120)
#define DSERR_ALREADYINITIALIZED MAKE_DSHRESULT(130)
#define DSERR_NOAGGREGATION      CLASS_E_NOAGGREGATION
#define DSERR_BUFFERLOST         MAKE_DSHRESULT(150)
#define DSERR_OTHERAPPHASPRIO    MAKE_DSHRESULT(160)
#define DSERR_UNINITIALIZED      MAKE_DSHRESULT(170)
#define DSERR_NOINTERFACE        E_NOINTERFACE
#define DSERR_ACCESSDENIED       E_ACCESSDENIED
#define DSERR_BUFFERTOOSMALL     MAKE_DSHRESULT(180)
#define DSERR_DS8_REQUIRED       MAKE_DSHRESULT(190)

// Cooperative levels.
#define DSSCL_NORMAL       0x00000001
#define DSSCL_PRIORITY     0x00000002
// The levels are alternatives, not bits: 3 happens to equal NORMAL | PRIORITY. Compare them with
// ==, since a bit test for PRIORITY would also match EXCLUSIVE.
#define DSSCL_EXCLUSIVE    0x00000003
#define DSSCL_WRITEPRIMARY 0x00000004

// Buffer capabilities.
#define DSBCAPS_PRIMARYBUFFER       0x00000001
#define DSBCAPS_STATIC              0x00000002
#define DSBCAPS_LOCHARDWARE         0x00000004
#define DSBCAPS_LOCSOFTWARE         0x00000008
// Needed at creation for the 3-D interfaces: a secondary buffer then offers IDirectSound3DBuffer
// and the primary buffer the listener. DirectSound does not accept it together with
// DSBCAPS_CTRLPAN, because the 3-D position decides the panning.
#define DSBCAPS_CTRL3D              0x00000010
// The CTRL flags are fixed when the buffer is created. Under the DirectSound contract, a setter
// whose control was not requested then, such as SetFrequency without this flag, answers
// DSERR_CONTROLUNAVAIL.
#define DSBCAPS_CTRLFREQUENCY       0x00000020
#define DSBCAPS_CTRLPAN             0x00000040
#define DSBCAPS_CTRLVOLUME          0x00000080
#define DSBCAPS_CTRLPOSITIONNOTIFY  0x00000100
#define DSBCAPS_CTRLFX              0x00000200
#define DSBCAPS_STICKYFOCUS         0x00004000
// Keeps the buffer audible when another application has the focus; without a focus flag it is
// muted then, although its play cursor goes on moving.
#define DSBCAPS_GLOBALFOCUS         0x00008000
#define DSBCAPS_GETCURRENTPOSITION2 0x00010000
#define DSBCAPS_MUTE3DATMAXDISTANCE 0x00020000
#define DSBCAPS_LOCDEFER            0x00040000

#define DSBPLAY_LOOPING 0x00000001

#define DSBSTATUS_PLAYING    0x00000001
// The buffer's memory was taken away. Restore() must succeed and the samples must be written again
// before the sound can be heard.
#define DSBSTATUS_BUFFERLOST 0x00000002
#define DSBSTATUS_LOOPING    0x00000004

// Makes Lock start at the write cursor and ignore dwOffset; DSBLOCK_ENTIREBUFFER makes it ignore
// dwBytes instead.
#define DSBLOCK_FROMWRITECURSOR 0x00000001
#define DSBLOCK_ENTIREBUFFER    0x00000002

// Volumes are attenuation in hundredths of a decibel: -600 is -6 dB, about half the amplitude, and
// -10000 is -100 dB, in effect silence. The maximum of 0 plays the samples unchanged, so nothing
// can be amplified.
#define DSBVOLUME_MIN   -10000
#define DSBVOLUME_MAX   0
#define DSBFREQUENCY_MIN 100
#define DSBFREQUENCY_MAX 200000
#define DSBSIZE_MIN     4
#define DSBSIZE_MAX     0x0FFFFFFF

// Speaker layouts are numbered, not combined as bits: QUAD is 3 although HEADPHONE | MONO gives 3
// too.
#define DSSPEAKER_HEADPHONE 0x00000001
#define DSSPEAKER_MONO      0x00000002
#define DSSPEAKER_QUAD      0x00000003
#define DSSPEAKER_STEREO    0x00000004
#define DSSPEAKER_SURROUND  0x00000005
#define DSSPEAKER_5POINT1   0x00000006

#define DS_CERTIFIED   0x00000000
#define DS_UNCERTIFIED 0x00000001

#define DSCAPS_PRIMARYMONO     0x00000001
#define DSCAPS_PRIMARYSTEREO   0x00000002
#define DSCAPS_PRIMARY8BIT     0x00000004
#define DSCAPS_PRIMARY16BIT    0x00000008
#define DSCAPS_CONTINUOUSRATE  0x00000010
#define DSCAPS_EMULDRIVER      0x00000020
#define DSCAPS_CERTIFIED       0x00000040
#define DSCAPS_SECONDARYMONO   0x00000100
#define DSCAPS_SECONDARYSTEREO 0x00000200
#define DSCAPS_SECONDARY8BIT   0x00000400
#define DSCAPS_SECONDARY16BIT  0x00000800

// 3-D.
#define DS3D_IMMEDIATE 0x00000000
// A setter given this as dwApply only stores its value; the listener's CommitDeferredSettings()
// applies the stored values together. Moving many sources and the listener this way costs one
// recalculation instead of one for each call.
#define DS3D_DEFERRED  0x00000001

#define DS3DMODE_NORMAL       0x00000000
#define DS3DMODE_HEADRELATIVE 0x00000001
#define DS3DMODE_DISABLE      0x00000002

// The smallest normalised positive float and, below, the largest finite one. Zero is therefore
// outside the range, as it would collapse all distances to nothing.
#define DS3D_MINDISTANCEFACTOR     1.175494351e-38f
#define DS3D_MAXDISTANCEFACTOR     3.402823466e+38f
#define DS3D_DEFAULTDISTANCEFACTOR 1.0f
#define DS3D_MINROLLOFFFACTOR      0.0f
#define DS3D_MAXROLLOFFFACTOR      10.0f
#define DS3D_DEFAULTROLLOFFFACTOR  1.0f
#define DS3D_MINDOPPLERFACTOR      0.0f
#define DS3D_MAXDOPPLERFACTOR      10.0f
#define DS3D_DEFAULTDOPPLERFACTOR  1.0f
#define DS3D_DEFAULTMINDISTANCE    1.0f
#define DS3D_DEFAULTMAXDISTANCE    1000000000.0f
#define DS3D_MINCONEANGLE          0
#define DS3D_MAXCONEANGLE          360
// A full-circle cone leaves no outside region, so a source with default angles sounds the same in
// all directions and its orientation has no effect.
#define DS3D_DEFAULTCONEANGLE      DS3D_MAXCONEANGLE
#define DS3D_DEFAULTCONEOUTSIDEVOLUME DSBVOLUME_MAX

// Structures. The sizes the callers put in dwSize are those of this platform.
typedef struct _DSCAPS {
    // Set by the caller to sizeof(DSCAPS) before GetCaps, which uses it to recognise the layout.
    // The 24 DWORDs make 96 bytes whatever the pointer width.
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwMinSecondarySampleRate;
    DWORD dwMaxSecondarySampleRate;
    DWORD dwPrimaryBuffers;
    DWORD dwMaxHwMixingAllBuffers;
    DWORD dwMaxHwMixingStaticBuffers;
    DWORD dwMaxHwMixingStreamingBuffers;
    DWORD dwFreeHwMixingAllBuffers;
    DWORD dwFreeHwMixingStaticBuffers;
    DWORD dwFreeHwMixingStreamingBuffers;
    DWORD dwMaxHw3DAllBuffers;
    DWORD dwMaxHw3DStaticBuffers;
    DWORD dwMaxHw3DStreamingBuffers;
    DWORD dwFreeHw3DAllBuffers;
    DWORD dwFreeHw3DStaticBuffers;
    DWORD dwFreeHw3DStreamingBuffers;
    DWORD dwTotalHwMemBytes;
    DWORD dwFreeHwMemBytes;
    DWORD dwMaxContigFreeHwMemBytes;
    DWORD dwUnlockTransferRateHwBuffers;
    DWORD dwPlayCpuOverheadSwBuffers;
    DWORD dwReserved1;
    DWORD dwReserved2;
} DSCAPS;
typedef DSCAPS* LPDSCAPS;

typedef struct _DSBCAPS {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwUnlockTransferRate;
    DWORD dwPlayCpuOverhead;
} DSBCAPS;
typedef DSBCAPS* LPDSBCAPS;

// Describes a buffer to create. For a secondary buffer, dwBufferBytes and lpwfxFormat give its
// size and format; for the primary buffer they must be 0 and null, and the format is set later
// with SetFormat. The pointer makes the size depend on the platform: 40 bytes with 8-byte
// pointers, 36 with 4-byte ones, so use sizeof for dwSize.
typedef struct _DSBUFFERDESC {
    DWORD          dwSize;
    DWORD          dwFlags;
    DWORD          dwBufferBytes;
    DWORD          dwReserved;
    LPWAVEFORMATEX lpwfxFormat;
    GUID           guid3DAlgorithm;
} DSBUFFERDESC;
typedef const DSBUFFERDESC* LPCDSBUFFERDESC;

// The DirectX 3 form, without the 3-D algorithm.
typedef struct _DSBUFFERDESC1 {
    DWORD          dwSize;
    DWORD          dwFlags;
    DWORD          dwBufferBytes;
    DWORD          dwReserved;
    LPWAVEFORMATEX lpwfxFormat;
} DSBUFFERDESC1;

typedef struct _DSEFFECTDESC {
    DWORD     dwSize;
    DWORD     dwFlags;
    GUID      guidDSFXClass;
    DWORD_PTR dwReserved1;
    DWORD_PTR dwReserved2;
} DSEFFECTDESC;
typedef DSEFFECTDESC* LPDSEFFECTDESC;

typedef struct _DS3DBUFFER {
    DWORD     dwSize;
    D3DVECTOR vPosition;
    D3DVECTOR vVelocity;
    // Full angles in degrees, not half angles: 90 covers 45 degrees to each side of
    // vConeOrientation. The inside angle must not exceed the outside one; between them the volume
    // falls gradually to lConeOutsideVolume.
    DWORD     dwInsideConeAngle;
    DWORD     dwOutsideConeAngle;
    D3DVECTOR vConeOrientation;
    LONG      lConeOutsideVolume;
    // Closer than this the sound gets no louder. Beyond it each doubling of distance halves the
    // amplitude at rolloff 1: with a minimum of 1, distance 2 gives about -6 dB and distance 4
    // about -12 dB.
    D3DVALUE  flMinDistance;
    // Past this distance the attenuation stops growing; the sound goes silent there only if the
    // buffer has DSBCAPS_MUTE3DATMAXDISTANCE.
    D3DVALUE  flMaxDistance;
    DWORD     dwMode;
} DS3DBUFFER;
typedef DS3DBUFFER*       LPDS3DBUFFER;
typedef const DS3DBUFFER* LPCDS3DBUFFER;

typedef struct _DS3DLISTENER {
    DWORD     dwSize;
    D3DVECTOR vPosition;
    D3DVECTOR vVelocity;
    // Front and top should be at right angles; DirectSound adjusts the top vector when they are
    // not.
    D3DVECTOR vOrientFront;
    D3DVECTOR vOrientTop;
    // Metres per world unit, for example 0.3048 when positions are in feet. It scales velocities
    // and so the Doppler shift.
    D3DVALUE  flDistanceFactor;
    D3DVALUE  flRolloffFactor;
    D3DVALUE  flDopplerFactor;
} DS3DLISTENER;
typedef DS3DLISTENER*       LPDS3DLISTENER;
typedef const DS3DLISTENER* LPCDS3DLISTENER;

// Interface identifiers.
DEFINE_GUID(IID_IDirectSound, 0x279AFA83, 0x4981, 0x11CE, 0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60);
DEFINE_GUID(IID_IDirectSound8, 0xC50A7E93, 0xF395, 0x4834, 0x9E, 0xF6, 0x7F, 0xA9, 0x9D, 0xE5, 0x09, 0x66);
DEFINE_GUID(IID_IDirectSoundBuffer, 0x279AFA85, 0x4981, 0x11CE, 0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60);
// CreateSoundBuffer hands out the older IDirectSoundBuffer; pass this identifier to its
// QueryInterface to reach SetFX and the other version 8 methods. Both pointers then hold a
// reference and each needs its own Release.
DEFINE_GUID(IID_IDirectSoundBuffer8, 0x6825A449, 0x7524, 0x4D82, 0x92, 0x0F, 0x50, 0xE3, 0x6A, 0xB3, 0xAB, 0x1E);
DEFINE_GUID(IID_IDirectSound3DListener, 0x279AFA84, 0x4981, 0x11CE, 0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60);
DEFINE_GUID(IID_IDirectSound3DBuffer, 0x279AFA86, 0x4981, 0x11CE, 0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60);
#define DS3DALG_DEFAULT GUID_NULL

// Interfaces.
struct IDirectSoundBuffer;

// The device object, from which buffers are made. Set the cooperative level before playing
// buffers. Methods are called by table slot, so inserting or reordering one shifts the slots after
// it and breaks code built against the old order.
struct IDirectSound : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateSoundBuffer(LPCDSBUFFERDESC pcDSBufferDesc, IDirectSoundBuffer** ppDSBuffer, LPUNKNOWN pUnkOuter) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDSCAPS pDSCaps) = 0;
    // The duplicate shares the original's sample memory but has its own cursor and settings, so
    // one sound can overlap itself. Writing samples through either buffer changes both.
    virtual HRESULT STDMETHODCALLTYPE DuplicateSoundBuffer(IDirectSoundBuffer* pDSBufferOriginal, IDirectSoundBuffer** ppDSBufferDuplicate) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND hwnd, DWORD dwLevel) = 0;
    virtual HRESULT STDMETHODCALLTYPE Compact() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSpeakerConfig(LPDWORD pdwSpeakerConfig) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSpeakerConfig(DWORD dwSpeakerConfig) = 0;
    // For objects made through COM creation. One obtained from DirectSoundCreate8 is already
    // initialised and answers DSERR_ALREADYINITIALIZED.
    virtual HRESULT STDMETHODCALLTYPE Initialize(LPCGUID pcGuidDevice) = 0;
};

struct IDirectSound8 : public IDirectSound {
    virtual HRESULT STDMETHODCALLTYPE VerifyCertification(LPDWORD pdwCertified) = 0;
};

struct IDirectSoundBuffer : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDSBCAPS pDSBufferCaps) = 0;
    // Both cursors are byte offsets. The stretch from the play cursor up to the write cursor is
    // already committed to playback, so new data belongs at or after the write cursor.
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPosition(LPDWORD pdwCurrentPlayCursor, LPDWORD pdwCurrentWriteCursor) = 0;
    // A format may carry cbSize extra bytes after the structure. Call first with a null pwfxFormat
    // to get the size needed, then again with a block that large.
    virtual HRESULT STDMETHODCALLTYPE GetFormat(LPWAVEFORMATEX pwfxFormat, DWORD dwSizeAllocated, LPDWORD pdwSizeWritten) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVolume(LPLONG plVolume) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPan(LPLONG plPan) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFrequency(LPDWORD pdwFrequency) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetStatus(LPDWORD pdwStatus) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(IDirectSound* pDirectSound, LPCDSBUFFERDESC pcDSBufferDesc) = 0;
    // The buffer is circular, so a range past its end comes back in two parts. Locking 5000 bytes
    // at offset 8000 of a 10000-byte buffer gives 2000 bytes in the first part and 3000 from the
    // start in the second; without a wrap the second pointer is null. Copy to both parts, then
    // call Unlock.
    virtual HRESULT STDMETHODCALLTYPE Lock(DWORD dwOffset, DWORD dwBytes, LPVOID* ppvAudioPtr1, LPDWORD pdwAudioBytes1,
                                           LPVOID* ppvAudioPtr2, LPDWORD pdwAudioBytes2, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Play(DWORD dwReserved1, DWORD dwPriority, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCurrentPosition(DWORD dwNewPosition) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFormat(LPCWAVEFORMATEX pcfxFormat) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetVolume(LONG lVolume) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPan(LONG lPan) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFrequency(DWORD dwFrequency) = 0;
    // Leaves the play cursor where it is, so a later Play resumes there; call
    // SetCurrentPosition(0) to start over.
    virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
    // Takes the pointers that Lock returned, with the number of bytes actually written to each
    // part, which may be fewer than were locked.
    virtual HRESULT STDMETHODCALLTYPE Unlock(LPVOID pvAudioPtr1, DWORD dwAudioBytes1, LPVOID pvAudioPtr2, DWORD dwAudioBytes2) = 0;
    virtual HRESULT STDMETHODCALLTYPE Restore() = 0;
};

struct IDirectSoundBuffer8 : public IDirectSoundBuffer {
    // The buffer must have been created with DSBCAPS_CTRLFX and must be stopped and unlocked.
    // pDSFXDesc points to dwEffectsCount entries; a count of 0 with a null pointer removes the
    // effects.
    virtual HRESULT STDMETHODCALLTYPE SetFX(DWORD dwEffectsCount, LPDSEFFECTDESC pDSFXDesc, LPDWORD pdwResultCodes) = 0;
    virtual HRESULT STDMETHODCALLTYPE AcquireResources(DWORD dwFlags, DWORD dwEffectsCount, LPDWORD pdwResultCodes) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetObjectInPath(REFGUID rguidObject, DWORD dwIndex, REFGUID rguidInterface, LPVOID* ppObject) = 0;
};

struct IDirectSound3DListener : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetAllParameters(LPDS3DLISTENER pListener) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDistanceFactor(D3DVALUE* pflDistanceFactor) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDopplerFactor(D3DVALUE* pflDopplerFactor) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOrientation(D3DVECTOR* pvOrientFront, D3DVECTOR* pvOrientTop) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPosition(D3DVECTOR* pvPosition) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRolloffFactor(D3DVALUE* pflRolloffFactor) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVelocity(D3DVECTOR* pvVelocity) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetAllParameters(LPCDS3DLISTENER pcListener, DWORD dwApply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDistanceFactor(D3DVALUE flDistanceFactor, DWORD dwApply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDopplerFactor(D3DVALUE flDopplerFactor, DWORD dwApply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOrientation(D3DVALUE xFront, D3DVALUE yFront, D3DVALUE zFront,
                                                     D3DVALUE xTop, D3DVALUE yTop, D3DVALUE zTop, DWORD dwApply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD dwApply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetRolloffFactor(D3DVALUE flRolloffFactor, DWORD dwApply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD dwApply) = 0;
    // Applies deferred changes of the 3-D buffers as well as those of the listener, which is why
    // IDirectSound3DBuffer has no commit of its own.
    virtual HRESULT STDMETHODCALLTYPE CommitDeferredSettings() = 0;
};

struct IDirectSound3DBuffer : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetAllParameters(LPDS3DBUFFER pDs3dBuffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetConeAngles(LPDWORD pdwInsideConeAngle, LPDWORD pdwOutsideConeAngle) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetConeOrientation(D3DVECTOR* pvOrientation) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetConeOutsideVolume(LPLONG plConeOutsideVolume) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMaxDistance(D3DVALUE* pflMaxDistance) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMinDistance(D3DVALUE* pflMinDistance) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMode(LPDWORD pdwMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPosition(D3DVECTOR* pvPosition) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVelocity(D3DVECTOR* pvVelocity) = 0;
    // Replaces the whole parameter set, so fill the structure with GetAllParameters first when
    // only some fields should change. dwSize must be set for both calls.
    virtual HRESULT STDMETHODCALLTYPE SetAllParameters(LPCDS3DBUFFER pcDs3dBuffer, DWORD dwApply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetConeAngles(DWORD dwInsideConeAngle, DWORD dwOutsideConeAngle, DWORD dwApply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetConeOrientation(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD dwApply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetConeOutsideVolume(LONG lConeOutsideVolume, DWORD dwApply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMaxDistance(D3DVALUE flMaxDistance, DWORD dwApply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMinDistance(D3DVALUE flMinDistance, DWORD dwApply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMode(DWORD dwMode, DWORD dwApply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD dwApply) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD dwApply) = 0;
};

typedef IDirectSound8*          LPDIRECTSOUND8;
typedef IDirectSound*           LPDIRECTSOUND;
typedef IDirectSoundBuffer*     LPDIRECTSOUNDBUFFER;
typedef IDirectSoundBuffer8*    LPDIRECTSOUNDBUFFER8;
typedef IDirectSound3DBuffer*   LPDIRECTSOUND3DBUFFER;
typedef IDirectSound3DListener* LPDIRECTSOUND3DLISTENER;

// Opens the default playback device. Fails with DSERR_NODRIVER (and a line on
// the standard error stream) when the machine has no sound device.
extern "C" HRESULT WINAPI DirectSoundCreate8(LPCGUID pcGuidDevice, LPDIRECTSOUND8* ppDS8, LPUNKNOWN pUnkOuter);
