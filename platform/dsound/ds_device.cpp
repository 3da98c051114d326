// IDirectSound8 over an OpenAL device and context, and DirectSoundCreate8.
#include "ds_internal.h"

#include <AL/alext.h>

#include <string.h>

#include <algorithm>
#include <new>

namespace {

// Sources for 64 sounds of 8 buffers each, with room to spare.
const ALCint k_monoSources   = 512;
const ALCint k_stereoSources = 512;

// DirectSound's primary buffer starts as 22,050 Hz, 8-bit stereo.
WAVEFORMATEX DefaultPrimaryFormat()
{
    WAVEFORMATEX f = {};
    f.wFormatTag      = WAVE_FORMAT_PCM;
    f.nChannels       = 2;
    f.nSamplesPerSec  = 22050;
    f.wBitsPerSample  = 8;
    // One frame is 2 channels of 1 byte, and 22,050 frames of 2 bytes make 44,100 bytes a second.
    f.nBlockAlign     = 2;
    f.nAvgBytesPerSec = 44100;
    return f;
}

// The listener starts at the origin, facing +z with +y up, in DirectSound's left-handed axes;
// ApplyListener negates z when it hands them to AL.
DS3DLISTENER DefaultListener()
{
    DS3DLISTENER l = {};
    l.dwSize           = sizeof(DS3DLISTENER);
    l.vOrientFront     = {0.0f, 0.0f, 1.0f};
    l.vOrientTop       = {0.0f, 1.0f, 0.0f};
    l.flDistanceFactor = DS3D_DEFAULTDISTANCEFACTOR;
    l.flRolloffFactor  = DS3D_DEFAULTROLLOFFFACTOR;
    l.flDopplerFactor  = DS3D_DEFAULTDOPPLERFACTOR;
    return l;
}

// Wraps the attribute list so that it can be returned by value: three name and value pairs, then
// the 0 that ends the list.
struct ContextAttributes {
    ALCint values[7];
};

// Used both when the context is made and when the device is reset, so a change of rate asks for
// the same number of sources again.
ContextAttributes AttributesFor(DWORD rate)
{
    return {{ALC_FREQUENCY, (ALCint)rate, ALC_MONO_SOURCES, k_monoSources, ALC_STEREO_SOURCES, k_stereoSources, 0}};
}

const float k_speedOfSound = 343.3f;   // metres per second

} // namespace

extern "C" __attribute__((visibility("default")))
HRESULT WINAPI DirectSoundCreate8(LPCGUID pcGuidDevice, LPDIRECTSOUND8* ppDS8, LPUNKNOWN pUnkOuter)
{
    if (!ppDS8) return DsLog("DirectSoundCreate8", DSERR_INVALIDPARAM, "no result pointer");
    *ppDS8 = nullptr;
    if (pUnkOuter) return DsLog("DirectSoundCreate8", DSERR_NOAGGREGATION, "aggregation is not supported");
    // A null pointer and GUID_NULL both mean the default device; any other identifier is refused.
    if (pcGuidDevice && *pcGuidDevice != GUID_NULL)
        return DsLog("DirectSoundCreate8", DSERR_NODRIVER, "only the default device exists");
    DsDevice* device = nullptr;
    HRESULT hr = DsDevice::Open(&device);
    *ppDS8 = device;
    return hr;
}

// Opens the device, makes its context current and wraps both in a DsDevice. Each failure path
// undoes the earlier steps in reverse, because a device cannot be closed while it still has a
// context.
HRESULT DsDevice::Open(DsDevice** out)
{
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return DsLog("DirectSoundCreate8", DSERR_NODRIVER, "no sound device (the OpenAL device did not open)");
    ContextAttributes attributes = AttributesFor(DefaultPrimaryFormat().nSamplesPerSec);
    ALCcontext* context = alcCreateContext(device, attributes.values);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return DsLog("DirectSoundCreate8", DSERR_NODRIVER, "the OpenAL context could not be made");
    }
    // Matches DirectSound's distance rule: full volume up to the minimum distance, halved with
    // each doubling beyond it, and no further drop past the maximum. With rolloff 1 and minimum 1,
    // a sound at distance 4 has gain 0.25. It needs the current context set above.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    *out = new (std::nothrow) DsDevice(device, context);
    if (!*out) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        return DSERR_OUTOFMEMORY;
    }
    (*out)->ApplyListener();
    return DS_OK;
}

// m_sourceRolloff starts at the same default as the listener's factor, so the first ApplyListener
// finds no difference to spread to the buffers.
DsDevice::DsDevice(ALCdevice* device, ALCcontext* context)
    : m_device(device), m_context(context), m_primaryFormat(DefaultPrimaryFormat()),
      m_sourceRolloff(DS3D_DEFAULTROLLOFFFACTOR)
{
    m_listener.applied = m_listener.pending = DefaultListener();
}

// Each buffer holds a reference to the device, so none is left when this runs. The context is
// unbound only if it is the current one, which leaves another device's context in place.
DsDevice::~DsDevice()
{
    if (alcGetCurrentContext() == m_context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

HRESULT STDMETHODCALLTYPE DsDevice::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject) return E_POINTER;
    *ppvObject = nullptr;
    if (riid != IID_IUnknown && riid != IID_IDirectSound && riid != IID_IDirectSound8) return E_NOINTERFACE;
    *ppvObject = static_cast<IDirectSound8*>(this);
    Hold();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DsDevice::CreateSoundBuffer(LPCDSBUFFERDESC pcDSBufferDesc, IDirectSoundBuffer** ppDSBuffer,
                                                      LPUNKNOWN pUnkOuter)
{
    const char* where = "IDirectSound8::CreateSoundBuffer";
    if (!ppDSBuffer || !pcDSBufferDesc) return DsLog(where, DSERR_INVALIDPARAM, "null argument");
    *ppDSBuffer = nullptr;
    if (pUnkOuter) return DsLog(where, DSERR_NOAGGREGATION, "aggregation is not supported");
    // Two sizes are accepted because the older DSBUFFERDESC1 lacks the last member. The check also
    // bounds the copy below, and with the shorter form the missing member stays zero.
    if (pcDSBufferDesc->dwSize != sizeof(DSBUFFERDESC) && pcDSBufferDesc->dwSize != sizeof(DSBUFFERDESC1))
        return DsLog(where, DSERR_INVALIDPARAM, "wrong DSBUFFERDESC size");
    DSBUFFERDESC desc = {};
    memcpy(&desc, pcDSBufferDesc, pcDSBufferDesc->dwSize);
    DsBuffer* buffer = nullptr;
    HRESULT hr = DsBuffer::Create(this, desc, &buffer);
    *ppDSBuffer = buffer;
    return hr;
}

HRESULT STDMETHODCALLTYPE DsDevice::GetCaps(LPDSCAPS pDSCaps)
{
    if (!pDSCaps || pDSCaps->dwSize != sizeof(DSCAPS)) return DsLog("IDirectSound8::GetCaps", DSERR_INVALIDPARAM, "wrong DSCAPS size");
    *pDSCaps = {};
    pDSCaps->dwSize  = sizeof(DSCAPS);
    // Capabilities not filled in here, such as the hardware buffer counts, stay 0 from the
    // clearing above.
    pDSCaps->dwFlags = DSCAPS_PRIMARYMONO | DSCAPS_PRIMARYSTEREO | DSCAPS_PRIMARY8BIT | DSCAPS_PRIMARY16BIT |
                       DSCAPS_CONTINUOUSRATE | DSCAPS_SECONDARYMONO | DSCAPS_SECONDARYSTEREO |
                       DSCAPS_SECONDARY8BIT | DSCAPS_SECONDARY16BIT;
    pDSCaps->dwMinSecondarySampleRate = DSBFREQUENCY_MIN;
    pDSCaps->dwMaxSecondarySampleRate = DSBFREQUENCY_MAX;
    pDSCaps->dwPrimaryBuffers         = 1;
    return DS_OK;
}

HRESULT STDMETHODCALLTYPE DsDevice::DuplicateSoundBuffer(IDirectSoundBuffer* pDSBufferOriginal,
                                                         IDirectSoundBuffer** ppDSBufferDuplicate)
{
    const char* where = "IDirectSound8::DuplicateSoundBuffer";
    if (!pDSBufferOriginal || !ppDSBufferDuplicate) return DsLog(where, DSERR_INVALIDPARAM, "null argument");
    *ppDSBufferDuplicate = nullptr;
    // Every IDirectSoundBuffer of this platform is a DsBuffer.
    DsBuffer* duplicate = nullptr;
    // The original does the work, so the duplicate belongs to the original's device and shares its
    // sample.
    HRESULT hr = static_cast<DsBuffer*>(pDSBufferOriginal)->Duplicate(&duplicate);
    *ppDSBufferDuplicate = duplicate;
    return hr;
}

// The range test relies on the four levels being consecutive numbers. Until this succeeds m_level
// is 0, below DSSCL_PRIORITY, so Compact and the primary buffer's SetFormat are refused.
HRESULT STDMETHODCALLTYPE DsDevice::SetCooperativeLevel(HWND, DWORD dwLevel)
{
    if (dwLevel < DSSCL_NORMAL || dwLevel > DSSCL_WRITEPRIMARY)
        return DsLog("IDirectSound8::SetCooperativeLevel", DSERR_INVALIDPARAM, "unknown cooperative level");
    m_level = dwLevel;
    return DS_OK;
}

// There is no sound memory to rearrange, so just the level is checked.
HRESULT STDMETHODCALLTYPE DsDevice::Compact()
{
    if (m_level < DSSCL_PRIORITY) return DsLog("IDirectSound8::Compact", DSERR_PRIOLEVELNEEDED, "needs DSSCL_PRIORITY");
    return DS_OK;
}

HRESULT STDMETHODCALLTYPE DsDevice::GetSpeakerConfig(LPDWORD pdwSpeakerConfig)
{
    if (!pdwSpeakerConfig) return DsLog("IDirectSound8::GetSpeakerConfig", DSERR_INVALIDPARAM, "null argument");
    *pdwSpeakerConfig = m_speakerConfig;
    return DS_OK;
}

HRESULT STDMETHODCALLTYPE DsDevice::SetSpeakerConfig(DWORD dwSpeakerConfig)
{
    // Stored for GetSpeakerConfig alone; the value is not checked and does not alter the output.
    m_speakerConfig = dwSpeakerConfig;
    return DS_OK;
}

HRESULT STDMETHODCALLTYPE DsDevice::Initialize(LPCGUID)
{
    return DsLog("IDirectSound8::Initialize", DSERR_ALREADYINITIALIZED, "DirectSoundCreate8 made it initialised");
}

HRESULT STDMETHODCALLTYPE DsDevice::VerifyCertification(LPDWORD pdwCertified)
{
    if (!pdwCertified) return DsLog("IDirectSound8::VerifyCertification", DSERR_INVALIDPARAM, "null argument");
    *pdwCertified = DS_UNCERTIFIED;
    return DS_OK;
}

// Asks OpenAL to reopen the output at the format's rate, then records the format. A missing
// extension or a refused reset is not an error: AL resamples to whatever rate the output has, and
// GetFormat still reports what the caller set. The calling SetFormat has already checked the
// format and the level.
HRESULT DsDevice::SetPrimaryFormat(const WAVEFORMATEX& format)
{
    auto reset = reinterpret_cast<LPALCRESETDEVICESOFT>(alcGetProcAddress(m_device, "alcResetDeviceSOFT"));
    ContextAttributes attributes = AttributesFor(format.nSamplesPerSec);
    if (reset && !reset(m_device, attributes.values))
        DsLog("IDirectSoundBuffer::SetFormat", DS_OK, "the output rate could not be changed");
    m_primaryFormat = format;
    m_primaryFormat.cbSize = 0;
    return DS_OK;
}

// Sends the applied listener settings to the current context, with z negated in every vector.
void DsDevice::ApplyListener()
{
    const DS3DLISTENER& l = m_listener.applied;
    alListener3f(AL_POSITION, l.vPosition.x, l.vPosition.y, -l.vPosition.z);
    alListener3f(AL_VELOCITY, l.vVelocity.x, l.vVelocity.y, -l.vVelocity.z);
    const ALfloat orientation[6] = {l.vOrientFront.x, l.vOrientFront.y, -l.vOrientFront.z,
                                    l.vOrientTop.x,   l.vOrientTop.y,   -l.vOrientTop.z};
    alListenerfv(AL_ORIENTATION, orientation);
    alDopplerFactor(l.flDopplerFactor);
    // Positions and velocities stay in the caller's units, so the speed of sound is converted
    // instead. The distance factor is metres per unit: with 0.3048 for feet, 343.3 becomes about
    // 1,126 units a second, which keeps the Doppler shift right.
    alSpeedOfSound(k_speedOfSound / l.flDistanceFactor);
    // AL keeps the rolloff per source.
    if (l.flRolloffFactor != m_sourceRolloff) {
        // Must be stored before the loop, because ApplySpatial reads it back through
        // SourceRolloff.
        m_sourceRolloff = l.flRolloffFactor;
        for (DsBuffer* buffer : m_3dBuffers) buffer->ApplySpatial();
    }
}

// Applies every held-back change of the listener and the 3-D buffers. If AL offers both extension
// calls, the updates between them are heard as one step; otherwise they take effect one after
// another.
HRESULT DsDevice::CommitDeferred()
{
    static const auto defer   = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
    static const auto process = reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
    if (defer && process) defer();
    if (m_listener.Commit()) ApplyListener();
    // Commit returns false for a buffer without deferred changes, so its source is left alone
    // here.
    for (DsBuffer* buffer : m_3dBuffers)
        if (buffer->Spatial().Commit()) buffer->ApplySpatial();
    if (defer && process) process();
    return DS_OK;
}

// Called from the buffer's destructor, so the list keeps no pointer to a destroyed buffer. An
// unlisted buffer changes nothing.
void DsDevice::Remove3DBuffer(DsBuffer* buffer)
{
    m_3dBuffers.erase(std::remove(m_3dBuffers.begin(), m_3dBuffers.end(), buffer), m_3dBuffers.end());
}
