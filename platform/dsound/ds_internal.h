// Shared inside the DirectSound stand-in only. One OpenAL device and context
// per IDirectSound8 object (the one alive is the current context); one AL
// buffer per sample, shared by the buffer it was made for and its duplicates;
// one AL source per secondary buffer. DirectSound is left-handed, OpenAL
// right-handed: z is negated on the way in.
#pragma once

#include <dsound.h>
#include <com_ref.h>

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <vector>

class DsBuffer;

// Writes "dsound: where: what (hr 0x........)" to the debugger output and
// returns hr (misuse_log.h).
HRESULT DsLog(const char* where, HRESULT hr, const char* what);

// Checks a format both kinds of buffer accept: PCM, 1 or 2 channels, 8 or 16
// bits, a rate DirectSound allows and a consistent block size.
HRESULT DsCheckFormat(const char* where, const WAVEFORMATEX* format);

// Hundredths of a decibel to a linear gain.
float DsGain(LONG volume);

// Sets a position, velocity or direction on a source, z negated.
void DsSourceVector(ALuint source, ALenum param, const D3DVECTOR& v);

inline bool DsValidApply(DWORD apply) { return apply == DS3D_IMMEDIATE || apply == DS3D_DEFERRED; }

// Settings that DS3D_DEFERRED holds back until CommitDeferredSettings.
template <class Params>
struct DsDeferred {
    Params applied;         // what the mixer uses
    Params pending;         // what the caller set last; the Get methods report it
    bool   dirty = false;

    // Makes the change pending; with DS3D_IMMEDIATE also applies it. Returns
    // whether the applied settings changed.
    template <class Change>
    bool Set(DWORD apply, Change change)
    {
        change(pending);
        if (apply == DS3D_DEFERRED) {
            dirty = true;
            return false;
        }
        change(applied);
        return true;
    }

    // Set for a caller's change: the apply flag and the changed settings
    // (valid) are checked first, and a change out of range is refused with a
    // log line and leaves everything as it was. appliedNow tells whether the
    // applied settings changed.
    template <class Change, class Valid>
    HRESULT TrySet(const char* where, const char* what, DWORD apply, Change change, Valid valid, bool& appliedNow)
    {
        appliedNow = false;
        Params check = pending;
        change(check);
        if (!DsValidApply(apply) || !valid(check)) return DsLog(where, DSERR_INVALIDPARAM, what);
        appliedNow = Set(apply, change);
        return DS_OK;
    }

    // One field of the pending settings, for the Get methods (where).
    template <class Value>
    HRESULT Get(const char* where, Value* out, Value Params::*field) const
    {
        if (!out) return DsLog(where, DSERR_INVALIDPARAM, "null argument");
        *out = pending.*field;
        return DS_OK;
    }

    bool Commit()
    {
        if (!dirty) return false;
        applied = pending;
        dirty = false;
        return true;
    }
};

// The sound memory of a buffer and its duplicates.
struct DsSample {
    WAVEFORMATEX        format = {};
    std::vector<BYTE>   bytes;
    ALuint              buffer = 0;
    std::vector<ALuint> sources;    // of the buffers that play this sample

    ~DsSample();
    // Hands the bytes to the AL buffer. AL refuses new data for a buffer in
    // use, so the sources are detached first, then attached again and the
    // playing ones resumed where they were.
    void Upload();
};

class DsDevice final : public ComRef<IDirectSound8> {
public:
    // Opens the default OpenAL device; DSERR_NODRIVER when there is none.
    static HRESULT Open(DsDevice** out);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
    HRESULT STDMETHODCALLTYPE CreateSoundBuffer(LPCDSBUFFERDESC pcDSBufferDesc, IDirectSoundBuffer** ppDSBuffer, LPUNKNOWN pUnkOuter) override;
    HRESULT STDMETHODCALLTYPE GetCaps(LPDSCAPS pDSCaps) override;
    HRESULT STDMETHODCALLTYPE DuplicateSoundBuffer(IDirectSoundBuffer* pDSBufferOriginal, IDirectSoundBuffer** ppDSBufferDuplicate) override;
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND hwnd, DWORD dwLevel) override;
    HRESULT STDMETHODCALLTYPE Compact() override;
    HRESULT STDMETHODCALLTYPE GetSpeakerConfig(LPDWORD pdwSpeakerConfig) override;
    HRESULT STDMETHODCALLTYPE SetSpeakerConfig(DWORD dwSpeakerConfig) override;
    HRESULT STDMETHODCALLTYPE Initialize(LPCGUID pcGuidDevice) override;
    HRESULT STDMETHODCALLTYPE VerifyCertification(LPDWORD pdwCertified) override;

    // References held by the objects made from this device, taken without
    // going through the table.
    void Hold() { ComRef::AddRef(); }
    void Drop() { ComRef::Release(); }

    DWORD Level() const { return m_level; }
    const WAVEFORMATEX& PrimaryFormat() const { return m_primaryFormat; }
    // The output rate follows the primary format (needs DSSCL_PRIORITY).
    HRESULT SetPrimaryFormat(const WAVEFORMATEX& format);

    // The listener, whose rolloff factor every 3-D buffer uses.
    DsDeferred<DS3DLISTENER>& Listener() { return m_listener; }
    float SourceRolloff() const { return m_sourceRolloff; }
    void ApplyListener();
    HRESULT CommitDeferred();

    void Add3DBuffer(DsBuffer* buffer) { m_3dBuffers.push_back(buffer); }
    void Remove3DBuffer(DsBuffer* buffer);

private:
    DsDevice(ALCdevice* device, ALCcontext* context);
    ~DsDevice() override;

    ALCdevice*               m_device;
    ALCcontext*              m_context;
    DWORD                    m_level = 0;
    DWORD                    m_speakerConfig = DSSPEAKER_STEREO;
    WAVEFORMATEX             m_primaryFormat;
    DsDeferred<DS3DLISTENER> m_listener;
    float                    m_sourceRolloff;      // the rolloff the sources have
    std::vector<DsBuffer*>   m_3dBuffers;
};

// A primary or secondary buffer: one class, so that all buffers share one table.
class DsBuffer final : public ComRef<IDirectSoundBuffer8> {
public:
    static HRESULT Create(DsDevice* device, const DSBUFFERDESC& desc, DsBuffer** out);
    // A secondary buffer on the same sample with this one's settings.
    HRESULT Duplicate(DsBuffer** out);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
    HRESULT STDMETHODCALLTYPE GetCaps(LPDSBCAPS pDSBufferCaps) override;
    HRESULT STDMETHODCALLTYPE GetCurrentPosition(LPDWORD pdwCurrentPlayCursor, LPDWORD pdwCurrentWriteCursor) override;
    HRESULT STDMETHODCALLTYPE GetFormat(LPWAVEFORMATEX pwfxFormat, DWORD dwSizeAllocated, LPDWORD pdwSizeWritten) override;
    HRESULT STDMETHODCALLTYPE GetVolume(LPLONG plVolume) override;
    HRESULT STDMETHODCALLTYPE GetPan(LPLONG plPan) override;
    HRESULT STDMETHODCALLTYPE GetFrequency(LPDWORD pdwFrequency) override;
    HRESULT STDMETHODCALLTYPE GetStatus(LPDWORD pdwStatus) override;
    HRESULT STDMETHODCALLTYPE Initialize(IDirectSound* pDirectSound, LPCDSBUFFERDESC pcDSBufferDesc) override;
    HRESULT STDMETHODCALLTYPE Lock(DWORD dwOffset, DWORD dwBytes, LPVOID* ppvAudioPtr1, LPDWORD pdwAudioBytes1,
                                   LPVOID* ppvAudioPtr2, LPDWORD pdwAudioBytes2, DWORD dwFlags) override;
    HRESULT STDMETHODCALLTYPE Play(DWORD dwReserved1, DWORD dwPriority, DWORD dwFlags) override;
    HRESULT STDMETHODCALLTYPE SetCurrentPosition(DWORD dwNewPosition) override;
    HRESULT STDMETHODCALLTYPE SetFormat(LPCWAVEFORMATEX pcfxFormat) override;
    HRESULT STDMETHODCALLTYPE SetVolume(LONG lVolume) override;
    HRESULT STDMETHODCALLTYPE SetPan(LONG lPan) override;
    HRESULT STDMETHODCALLTYPE SetFrequency(DWORD dwFrequency) override;
    HRESULT STDMETHODCALLTYPE Stop() override;
    HRESULT STDMETHODCALLTYPE Unlock(LPVOID pvAudioPtr1, DWORD dwAudioBytes1, LPVOID pvAudioPtr2, DWORD dwAudioBytes2) override;
    HRESULT STDMETHODCALLTYPE Restore() override;
    HRESULT STDMETHODCALLTYPE SetFX(DWORD dwEffectsCount, LPDSEFFECTDESC pDSFXDesc, LPDWORD pdwResultCodes) override;
    HRESULT STDMETHODCALLTYPE AcquireResources(DWORD dwFlags, DWORD dwEffectsCount, LPDWORD pdwResultCodes) override;
    HRESULT STDMETHODCALLTYPE GetObjectInPath(REFGUID rguidObject, DWORD dwIndex, REFGUID rguidInterface, LPVOID* ppObject) override;

    void Hold() { ComRef::AddRef(); }
    void Drop() { ComRef::Release(); }

    // The 3-D settings of a buffer made with DSBCAPS_CTRL3D.
    DsDeferred<DS3DBUFFER>& Spatial() { return m_spatial; }
    // Hands the applied 3-D settings (or, without 3-D control, the plain
    // head-relative placement) to the source.
    void ApplySpatial();

private:
    DsBuffer(DsDevice* device, DWORD flags, std::shared_ptr<DsSample> sample);
    ~DsBuffer() override;

    bool  IsPrimary() const { return (m_flags & DSBCAPS_PRIMARYBUFFER) != 0; }
    bool  IsSourcePlaying() const;
    DWORD PlayCursor() const;
    DWORD WriteCursor() const;
    DWORD Size() const { return (DWORD)m_sample->bytes.size(); }
    DWORD AlignDown(DWORD offset) const { return offset - offset % m_sample->format.nBlockAlign; }

    DsDevice*                 m_device;
    DWORD                     m_flags;
    std::shared_ptr<DsSample> m_sample;     // null for the primary buffer
    ALuint                    m_source = 0;
    LONG                      m_volume = DSBVOLUME_MAX;
    DWORD                     m_cursor = 0;  // where the next Play starts while not playing
    DsDeferred<DS3DBUFFER>    m_spatial;
};

// The 3-D view of a secondary buffer.
class Ds3DBuffer final : public ComRef<IDirectSound3DBuffer> {
public:
    explicit Ds3DBuffer(DsBuffer* buffer);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
    HRESULT STDMETHODCALLTYPE GetAllParameters(LPDS3DBUFFER pDs3dBuffer) override;
    HRESULT STDMETHODCALLTYPE GetConeAngles(LPDWORD pdwInsideConeAngle, LPDWORD pdwOutsideConeAngle) override;
    HRESULT STDMETHODCALLTYPE GetConeOrientation(D3DVECTOR* pvOrientation) override;
    HRESULT STDMETHODCALLTYPE GetConeOutsideVolume(LPLONG plConeOutsideVolume) override;
    HRESULT STDMETHODCALLTYPE GetMaxDistance(D3DVALUE* pflMaxDistance) override;
    HRESULT STDMETHODCALLTYPE GetMinDistance(D3DVALUE* pflMinDistance) override;
    HRESULT STDMETHODCALLTYPE GetMode(LPDWORD pdwMode) override;
    HRESULT STDMETHODCALLTYPE GetPosition(D3DVECTOR* pvPosition) override;
    HRESULT STDMETHODCALLTYPE GetVelocity(D3DVECTOR* pvVelocity) override;
    HRESULT STDMETHODCALLTYPE SetAllParameters(LPCDS3DBUFFER pcDs3dBuffer, DWORD dwApply) override;
    HRESULT STDMETHODCALLTYPE SetConeAngles(DWORD dwInsideConeAngle, DWORD dwOutsideConeAngle, DWORD dwApply) override;
    HRESULT STDMETHODCALLTYPE SetConeOrientation(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD dwApply) override;
    HRESULT STDMETHODCALLTYPE SetConeOutsideVolume(LONG lConeOutsideVolume, DWORD dwApply) override;
    HRESULT STDMETHODCALLTYPE SetMaxDistance(D3DVALUE flMaxDistance, DWORD dwApply) override;
    HRESULT STDMETHODCALLTYPE SetMinDistance(D3DVALUE flMinDistance, DWORD dwApply) override;
    HRESULT STDMETHODCALLTYPE SetMode(DWORD dwMode, DWORD dwApply) override;
    HRESULT STDMETHODCALLTYPE SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD dwApply) override;
    HRESULT STDMETHODCALLTYPE SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD dwApply) override;

private:
    ~Ds3DBuffer() override;
    template <class Change>
    HRESULT Set(DWORD apply, Change change);

    DsBuffer* m_buffer;
};

// The 3-D view of the primary buffer: the device's listener.
class DsListener final : public ComRef<IDirectSound3DListener> {
public:
    explicit DsListener(DsDevice* device);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
    HRESULT STDMETHODCALLTYPE GetAllParameters(LPDS3DLISTENER pListener) override;
    HRESULT STDMETHODCALLTYPE GetDistanceFactor(D3DVALUE* pflDistanceFactor) override;
    HRESULT STDMETHODCALLTYPE GetDopplerFactor(D3DVALUE* pflDopplerFactor) override;
    HRESULT STDMETHODCALLTYPE GetOrientation(D3DVECTOR* pvOrientFront, D3DVECTOR* pvOrientTop) override;
    HRESULT STDMETHODCALLTYPE GetPosition(D3DVECTOR* pvPosition) override;
    HRESULT STDMETHODCALLTYPE GetRolloffFactor(D3DVALUE* pflRolloffFactor) override;
    HRESULT STDMETHODCALLTYPE GetVelocity(D3DVECTOR* pvVelocity) override;
    HRESULT STDMETHODCALLTYPE SetAllParameters(LPCDS3DLISTENER pcListener, DWORD dwApply) override;
    HRESULT STDMETHODCALLTYPE SetDistanceFactor(D3DVALUE flDistanceFactor, DWORD dwApply) override;
    HRESULT STDMETHODCALLTYPE SetDopplerFactor(D3DVALUE flDopplerFactor, DWORD dwApply) override;
    HRESULT STDMETHODCALLTYPE SetOrientation(D3DVALUE xFront, D3DVALUE yFront, D3DVALUE zFront,
                                             D3DVALUE xTop, D3DVALUE yTop, D3DVALUE zTop, DWORD dwApply) override;
    HRESULT STDMETHODCALLTYPE SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD dwApply) override;
    HRESULT STDMETHODCALLTYPE SetRolloffFactor(D3DVALUE flRolloffFactor, DWORD dwApply) override;
    HRESULT STDMETHODCALLTYPE SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD dwApply) override;
    HRESULT STDMETHODCALLTYPE CommitDeferredSettings() override;

private:
    ~DsListener() override;
    template <class Change>
    HRESULT Set(DWORD apply, Change change);

    DsDevice* m_device;
};
