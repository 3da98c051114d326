// IDirectSoundBuffer8: the primary buffer (the output format and master
// volume) and secondary buffers (a sample played by an AL source).
//
// The play cursor: while the source plays it is the source's byte offset;
// otherwise it is m_cursor, where the next Play starts. Stop keeps the cursor
// where the sound was; a sound that plays to its end stops at 0.
#include "ds_internal.h"

#include <string.h>

#include <algorithm>
#include <new>

namespace {

// How far the write cursor runs ahead of the play cursor.
const DWORD k_writeLeadMs = 15;

// Gives the 3-D settings a new buffer starts with; the constructor stores them as both applied and
// pending. Fields not named here, position and velocity among them, stay 0 from the empty
// initialiser.
DS3DBUFFER DefaultSpatial()
{
    DS3DBUFFER p = {};
    p.dwSize             = sizeof(DS3DBUFFER);
    // The default cone angle is 360 degrees for both cones, so a sound is equally loud in all
    // directions, and the orientation set below has no audible effect until a caller narrows the
    // cones.
    p.dwInsideConeAngle  = DS3D_DEFAULTCONEANGLE;
    p.dwOutsideConeAngle = DS3D_DEFAULTCONEANGLE;
    p.vConeOrientation   = {0.0f, 0.0f, 1.0f};
    p.lConeOutsideVolume = DS3D_DEFAULTCONEOUTSIDEVOLUME;
    p.flMinDistance      = DS3D_DEFAULTMINDISTANCE;
    p.flMaxDistance      = DS3D_DEFAULTMAXDISTANCE;
    p.dwMode             = DS3DMODE_NORMAL;
    return p;
}

// Tells whether the n bytes at p lie within the sample memory. Unlock uses it to recognise
// pointers that Lock gave out. The end test is inclusive, so a range that finishes exactly at the
// last byte passes, and a null p fails against a sample that has bytes.
bool Inside(const std::vector<BYTE>& bytes, LPVOID p, DWORD n)
{
    const BYTE* b = static_cast<const BYTE*>(p);
    return b >= bytes.data() && b + n <= bytes.data() + bytes.size();
}

} // namespace

// Builds either kind of buffer. The primary one gets a null sample and no source; a secondary one
// gets a new silent sample, and the constructor makes its source. *out is cleared first and set
// only on success, so the caller sees null after a failure.
HRESULT DsBuffer::Create(DsDevice* device, const DSBUFFERDESC& desc, DsBuffer** out)
{
    const char* where = "IDirectSound8::CreateSoundBuffer";
    *out = nullptr;
    if (desc.dwFlags & DSBCAPS_PRIMARYBUFFER) {
        // The primary buffer's format lives in the device and is changed through SetFormat, so a
        // description that brings its own size or format is refused.
        if (desc.dwBufferBytes != 0 || desc.lpwfxFormat)
            return DsLog(where, DSERR_INVALIDPARAM, "a primary buffer takes no size and no format");
        if (desc.dwFlags & (DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLFX | DSBCAPS_CTRLPOSITIONNOTIFY))
            return DsLog(where, DSERR_INVALIDPARAM, "control not available on the primary buffer");
        *out = new (std::nothrow) DsBuffer(device, desc.dwFlags, nullptr);
        return *out ? DS_OK : DSERR_OUTOFMEMORY;
    }

    // The format has to pass before the lines below read its channel count, sample width and block
    // size; AlignDown later divides by that block size.
    HRESULT hr = DsCheckFormat(where, desc.lpwfxFormat);
    if (FAILED(hr)) return hr;
    if (desc.dwBufferBytes < DSBSIZE_MIN || desc.dwBufferBytes > DSBSIZE_MAX)
        return DsLog(where, DSERR_INVALIDPARAM, "buffer size out of range");
    // OpenAL places mono sounds in space but plays stereo ones without positioning, so a stereo
    // 3-D buffer could not follow its settings.
    if ((desc.dwFlags & DSBCAPS_CTRL3D) && desc.lpwfxFormat->nChannels != 1)
        return DsLog(where, DSERR_INVALIDPARAM, "a 3-D buffer needs a mono format");
    if ((desc.dwFlags & DSBCAPS_CTRL3D) && (desc.dwFlags & DSBCAPS_CTRLPAN))
        return DsLog(where, DSERR_INVALIDPARAM, "3-D control and pan control exclude each other");

    auto sample = std::make_shared<DsSample>();
    sample->format = *desc.lpwfxFormat;
    // Plain PCM has no extra bytes after the structure. Clearing the count keeps GetFormat, which
    // copies this structure as it is, from announcing some.
    sample->format.cbSize = 0;
    // The buffer starts silent. 8-bit PCM is unsigned with its midpoint at 0x80, while 16-bit PCM
    // is signed and silent at 0.
    sample->bytes.assign(desc.dwBufferBytes, sample->format.wBitsPerSample == 8 ? 0x80 : 0x00);
    // Clears any older AL error, so that the check after alGenBuffers sees only what that call
    // raised.
    alGetError();
    alGenBuffers(1, &sample->buffer);
    if (alGetError() != AL_NO_ERROR) {
        // The handle is put back to 0 because the sample is destroyed on this return and must not
        // appear to own an AL buffer.
        sample->buffer = 0;
        return DsLog(where, DSERR_OUTOFMEMORY, "no OpenAL buffer left");
    }
    // Filled before a source exists: the constructor attaches this AL buffer to its source, and
    // with no sources listed yet there is nothing to detach.
    sample->Upload();

    DsBuffer* buffer = new (std::nothrow) DsBuffer(device, desc.dwFlags, std::move(sample));
    if (!buffer) return DSERR_OUTOFMEMORY;
    // A constructor cannot return an error, so a source of 0 is how it reports failure. Drop gives
    // up the reference, and the destructor then releases the sample and the device.
    if (!buffer->m_source) {
        buffer->Drop();
        return DsLog(where, DSERR_OUTOFMEMORY, "no OpenAL source left");
    }
    *out = buffer;
    return DS_OK;
}

// Makes a second buffer that shares the sample memory but has its own source, so both can play at
// the same time and a write through one is heard in the other. Volume and 3-D settings are copied;
// the play cursor is not, so the duplicate starts stopped at 0.
HRESULT DsBuffer::Duplicate(DsBuffer** out)
{
    if (IsPrimary()) return DsLog("IDirectSound8::DuplicateSoundBuffer", DSERR_INVALIDCALL, "the primary buffer cannot be duplicated");
    DsBuffer* duplicate = new (std::nothrow) DsBuffer(m_device, m_flags, m_sample);
    if (!duplicate) return DSERR_OUTOFMEMORY;
    if (!duplicate->m_source) {
        duplicate->Drop();
        return DsLog("IDirectSound8::DuplicateSoundBuffer", DSERR_OUTOFMEMORY, "no OpenAL source left");
    }
    duplicate->m_volume  = m_volume;
    // Copies the pending settings and the dirty flag too, so a deferred change not yet committed
    // on the original also takes effect on the duplicate at the next commit.
    duplicate->m_spatial = m_spatial;
    alSourcef(duplicate->m_source, AL_GAIN, DsGain(m_volume));
    // The constructor has already applied the default 3-D settings to the new source, so the
    // copied ones must be sent again.
    duplicate->ApplySpatial();
    *out = duplicate;
    return DS_OK;
}

// Takes a reference on the device for the buffer's whole life. With a null sample it stops there,
// as a primary buffer; otherwise it makes a source, attaches the sample and registers both. If no
// source can be had, m_source stays 0 and nothing is registered, which Create and Duplicate check
// for.
DsBuffer::DsBuffer(DsDevice* device, DWORD flags, std::shared_ptr<DsSample> sample)
    : m_device(device), m_flags(flags), m_sample(std::move(sample))
{
    m_device->Hold();
    m_spatial.applied = m_spatial.pending = DefaultSpatial();
    if (!m_sample) return;

    alGetError();
    alGenSources(1, &m_source);
    if (alGetError() != AL_NO_ERROR) {
        m_source = 0;
        return;
    }
    alSourcei(m_source, AL_BUFFER, (ALint)m_sample->buffer);
    // The sample lists every source that uses it, because Upload has to detach them all before AL
    // accepts new data.
    m_sample->sources.push_back(m_source);
    // The device keeps a plain pointer without a reference, so that it can reapply settings on a
    // commit or a rolloff change. The destructor must take it out again.
    if (m_flags & DSBCAPS_CTRL3D) m_device->Add3DBuffer(this);
    ApplySpatial();
}

// Undoes the constructor in an order that matters: the source is stopped and detached first, since
// AL will not delete a buffer that a source still uses. If duplicates remain, the sample lives on
// with them.
DsBuffer::~DsBuffer()
{
    if (m_source) {
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);
        alDeleteSources(1, &m_source);
        auto& sources = m_sample->sources;
        // Deleting a source does not change m_source, so its old value still finds the entry to
        // remove. A handle left in the list would be touched by the next Upload.
        sources.erase(std::remove(sources.begin(), sources.end(), m_source), sources.end());
        if (m_flags & DSBCAPS_CTRL3D) m_device->Remove3DBuffer(this);
    }
    m_sample.reset();      // the AL buffer goes before the device can
    // Comes last because this may be the final reference, and the device's destructor destroys the
    // context that the AL calls above need.
    m_device->Drop();
}

bool DsBuffer::IsSourcePlaying() const
{
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Gives the source's offset while it plays, rounded down to a whole sample frame. The modulo keeps
// the result below the buffer size even if AL reports the very end.
DWORD DsBuffer::PlayCursor() const
{
    if (!IsSourcePlaying()) return m_cursor;
    ALint offset = 0;
    alGetSourcei(m_source, AL_BYTE_OFFSET, &offset);
    return AlignDown((DWORD)offset % Size());
}

// Puts the write cursor a fixed time ahead of the play cursor, wrapping at the end. At 22,050 Hz,
// 16-bit mono, 44,100 * 15 / 1000 gives 661 bytes, aligned down to 660; with the play cursor at
// 600 in a 1,000-byte buffer the result is 260. While stopped both cursors are equal.
DWORD DsBuffer::WriteCursor() const
{
    if (!IsSourcePlaying()) return m_cursor;
    DWORD lead = AlignDown(m_sample->format.nAvgBytesPerSec * k_writeLeadMs / 1000);
    return (PlayCursor() + lead) % Size();
}

// Copies the applied settings, not the pending ones, to the source. It runs after each change that
// takes effect, and again from the device when the rolloff factor changes.
void DsBuffer::ApplySpatial()
{
    if (!m_source) return;
    const DS3DBUFFER& p = m_spatial.applied;
    // Without 3-D the source sits exactly on the listener and moves with it. Zero rolloff removes
    // distance attenuation and zero velocity removes Doppler shift; the full cones cancel any
    // direction left from an earlier 3-D mode.
    if (!(m_flags & DSBCAPS_CTRL3D) || p.dwMode == DS3DMODE_DISABLE) {
        alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(m_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSource3f(m_source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
        alSourcef(m_source, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcef(m_source, AL_CONE_INNER_ANGLE, 360.0f);
        alSourcef(m_source, AL_CONE_OUTER_ANGLE, 360.0f);
        return;
    }
    alSourcei(m_source, AL_SOURCE_RELATIVE, p.dwMode == DS3DMODE_HEADRELATIVE ? AL_TRUE : AL_FALSE);
    DsSourceVector(m_source, AL_POSITION, p.vPosition);
    DsSourceVector(m_source, AL_VELOCITY, p.vVelocity);
    DsSourceVector(m_source, AL_DIRECTION, p.vConeOrientation);
    alSourcef(m_source, AL_REFERENCE_DISTANCE, p.flMinDistance);
    alSourcef(m_source, AL_MAX_DISTANCE, p.flMaxDistance);
    // AL has no rolloff on the listener, so the device's single factor is written to each 3-D
    // source.
    alSourcef(m_source, AL_ROLLOFF_FACTOR, m_device->SourceRolloff());
    alSourcef(m_source, AL_CONE_INNER_ANGLE, (float)p.dwInsideConeAngle);
    alSourcef(m_source, AL_CONE_OUTER_ANGLE, (float)p.dwOutsideConeAngle);
    alSourcef(m_source, AL_CONE_OUTER_GAIN, DsGain(p.lConeOutsideVolume));
}

HRESULT STDMETHODCALLTYPE DsBuffer::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject) return E_POINTER;
    *ppvObject = nullptr;
    // The primary buffer does not offer IDirectSoundBuffer8, though both kinds are the same class
    // here.
    if (riid == IID_IUnknown || riid == IID_IDirectSoundBuffer || (!IsPrimary() && riid == IID_IDirectSoundBuffer8)) {
        *ppvObject = static_cast<IDirectSoundBuffer8*>(this);
        Hold();
        return S_OK;
    }
    // The 3-D views exist only for buffers made with 3-D control: the listener for a primary
    // buffer, the 3-D buffer for a secondary one. Each query makes a new view object, and they all
    // work on the same shared settings.
    if (!(m_flags & DSBCAPS_CTRL3D)) return E_NOINTERFACE;
    if (IsPrimary() && riid == IID_IDirectSound3DListener) {
        *ppvObject = static_cast<IDirectSound3DListener*>(new (std::nothrow) DsListener(m_device));
    } else if (!IsPrimary() && riid == IID_IDirectSound3DBuffer) {
        *ppvObject = static_cast<IDirectSound3DBuffer*>(new (std::nothrow) Ds3DBuffer(this));
    } else {
        return E_NOINTERFACE;
    }
    return *ppvObject ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE DsBuffer::GetCaps(LPDSBCAPS pDSBufferCaps)
{
    if (!pDSBufferCaps || pDSBufferCaps->dwSize != sizeof(DSBCAPS))
        return DsLog("IDirectSoundBuffer8::GetCaps", DSERR_INVALIDPARAM, "wrong DSBCAPS size");
    *pDSBufferCaps = {};
    // The size has to be written again because the line above cleared the whole structure.
    pDSBufferCaps->dwSize        = sizeof(DSBCAPS);
    pDSBufferCaps->dwFlags       = m_flags | DSBCAPS_LOCSOFTWARE;
    pDSBufferCaps->dwBufferBytes = IsPrimary() ? 0 : Size();
    return DS_OK;
}

HRESULT STDMETHODCALLTYPE DsBuffer::GetCurrentPosition(LPDWORD pdwCurrentPlayCursor, LPDWORD pdwCurrentWriteCursor)
{
    if (!pdwCurrentPlayCursor && !pdwCurrentWriteCursor)
        return DsLog("IDirectSoundBuffer8::GetCurrentPosition", DSERR_INVALIDPARAM, "no cursor asked for");
    if (pdwCurrentPlayCursor) *pdwCurrentPlayCursor = IsPrimary() ? 0 : PlayCursor();
    if (pdwCurrentWriteCursor) *pdwCurrentWriteCursor = IsPrimary() ? 0 : WriteCursor();
    return DS_OK;
}

HRESULT STDMETHODCALLTYPE DsBuffer::GetFormat(LPWAVEFORMATEX pwfxFormat, DWORD dwSizeAllocated, LPDWORD pdwSizeWritten)
{
    const char*         where  = "IDirectSoundBuffer8::GetFormat";
    const WAVEFORMATEX& format = IsPrimary() ? m_device->PrimaryFormat() : m_sample->format;
    // A null format pointer asks only for the size, so a caller can allocate first and call again.
    if (!pwfxFormat) {
        if (!pdwSizeWritten) return DsLog(where, DSERR_INVALIDPARAM, "neither a format nor its size asked for");
        *pdwSizeWritten = sizeof(WAVEFORMATEX);
        return DS_OK;
    }
    if (dwSizeAllocated < sizeof(WAVEFORMATEX)) return DsLog(where, DSERR_INVALIDPARAM, "no room for a WAVEFORMATEX");
    *pwfxFormat = format;
    if (pdwSizeWritten) *pdwSizeWritten = sizeof(WAVEFORMATEX);
    return DS_OK;
}

HRESULT STDMETHODCALLTYPE DsBuffer::GetVolume(LPLONG plVolume)
{
    const char* where = "IDirectSoundBuffer8::GetVolume";
    if (!plVolume) return DsLog(where, DSERR_INVALIDPARAM, "null argument");
    if (!(m_flags & DSBCAPS_CTRLVOLUME)) return DsLog(where, DSERR_CONTROLUNAVAIL, "made without DSBCAPS_CTRLVOLUME");
    *plVolume = m_volume;
    return DS_OK;
}

HRESULT STDMETHODCALLTYPE DsBuffer::GetPan(LPLONG)
{
    return DsLog("IDirectSoundBuffer8::GetPan", E_NOTIMPL, "not emulated");
}

HRESULT STDMETHODCALLTYPE DsBuffer::GetFrequency(LPDWORD)
{
    return DsLog("IDirectSoundBuffer8::GetFrequency", E_NOTIMPL, "not emulated");
}

HRESULT STDMETHODCALLTYPE DsBuffer::GetStatus(LPDWORD pdwStatus)
{
    if (!pdwStatus) return DsLog("IDirectSoundBuffer8::GetStatus", DSERR_INVALIDPARAM, "null argument");
    *pdwStatus = 0;
    if (IsPrimary() || !IsSourcePlaying()) return DS_OK;
    ALint looping = AL_FALSE;
    alGetSourcei(m_source, AL_LOOPING, &looping);
    *pdwStatus = DSBSTATUS_PLAYING | (looping ? DSBSTATUS_LOOPING : 0);
    return DS_OK;
}

HRESULT STDMETHODCALLTYPE DsBuffer::Initialize(IDirectSound*, LPCDSBUFFERDESC)
{
    return DsLog("IDirectSoundBuffer8::Initialize", DSERR_ALREADYINITIALIZED, "buffers are made initialised");
}

// Gives the caller direct pointers into the sample memory. A range that runs past the end is split
// in two: with 1,000 bytes, offset 900 and length 300, the first part is 100 bytes at 900 and the
// second 200 bytes at the start. What is written becomes audible after Unlock uploads it.
HRESULT STDMETHODCALLTYPE DsBuffer::Lock(DWORD dwOffset, DWORD dwBytes, LPVOID* ppvAudioPtr1, LPDWORD pdwAudioBytes1,
                                         LPVOID* ppvAudioPtr2, LPDWORD pdwAudioBytes2, DWORD dwFlags)
{
    const char* where = "IDirectSoundBuffer8::Lock";
    if (IsPrimary()) return DsLog(where, DSERR_PRIOLEVELNEEDED, "the primary buffer cannot be written");
    if (!ppvAudioPtr1 || !pdwAudioBytes1) return DsLog(where, DSERR_INVALIDPARAM, "null argument");
    const DWORD size = Size();
    // Both flags replace the caller's values before the range check, so an ignored argument cannot
    // fail it.
    if (dwFlags & DSBLOCK_FROMWRITECURSOR) dwOffset = WriteCursor();
    if (dwFlags & DSBLOCK_ENTIREBUFFER) dwBytes = size;
    if (dwOffset >= size || dwBytes == 0 || dwBytes > size)
        return DsLog(where, DSERR_INVALIDPARAM, "lock range outside the buffer");
    const DWORD first = std::min(dwBytes, size - dwOffset);
    const DWORD rest  = dwBytes - first;
    if (rest && (!ppvAudioPtr2 || !pdwAudioBytes2))
        return DsLog(where, DSERR_INVALIDPARAM, "the range wraps and there is no second pointer");

    *ppvAudioPtr1   = m_sample->bytes.data() + dwOffset;
    *pdwAudioBytes1 = first;
    if (ppvAudioPtr2) *ppvAudioPtr2 = rest ? m_sample->bytes.data() : nullptr;
    if (pdwAudioBytes2) *pdwAudioBytes2 = rest;
    return DS_OK;
}

HRESULT STDMETHODCALLTYPE DsBuffer::Play(DWORD dwReserved1, DWORD dwPriority, DWORD dwFlags)
{
    if (dwReserved1 != 0) return DsLog("IDirectSoundBuffer8::Play", DSERR_INVALIDPARAM, "reserved argument not 0");
    if (dwPriority != 0 && !(m_flags & DSBCAPS_LOCDEFER))
        return DsLog("IDirectSoundBuffer8::Play", DSERR_INVALIDPARAM, "a priority needs DSBCAPS_LOCDEFER");
    if (IsPrimary()) return DS_OK;

    // Set before the playing test, so calling Play on a sounding buffer switches looping on or off
    // without restarting it.
    alSourcei(m_source, AL_LOOPING, (dwFlags & DSBPLAY_LOOPING) ? AL_TRUE : AL_FALSE);
    if (IsSourcePlaying()) return DS_OK;
    // A stopped source keeps an offset set now for its next play.
    if (m_cursor) alSourcei(m_source, AL_BYTE_OFFSET, (ALint)m_cursor);
    alSourcePlay(m_source);
    // From here the source holds the position. With m_cursor at 0, a sound that runs out by itself
    // reports 0 and next starts from the beginning.
    m_cursor = 0;
    return DS_OK;
}

HRESULT STDMETHODCALLTYPE DsBuffer::SetCurrentPosition(DWORD dwNewPosition)
{
    const char* where = "IDirectSoundBuffer8::SetCurrentPosition";
    if (IsPrimary()) return DsLog(where, DSERR_INVALIDCALL, "the primary buffer has no position to set");
    if (dwNewPosition >= Size()) return DsLog(where, DSERR_INVALIDPARAM, "position past the buffer");
    // A position inside a sample frame would mix up bytes or channels: with 4-byte frames, 1,003
    // becomes 1,000.
    DWORD at = AlignDown(dwNewPosition);
    if (IsSourcePlaying()) alSourcei(m_source, AL_BYTE_OFFSET, (ALint)at);
    else m_cursor = at;
    return DS_OK;
}

HRESULT STDMETHODCALLTYPE DsBuffer::SetFormat(LPCWAVEFORMATEX pcfxFormat)
{
    const char* where = "IDirectSoundBuffer::SetFormat";
    if (!IsPrimary()) return DsLog(where, DSERR_INVALIDCALL, "only the primary buffer's format can be set");
    if (m_device->Level() < DSSCL_PRIORITY) return DsLog(where, DSERR_PRIOLEVELNEEDED, "needs DSSCL_PRIORITY");
    HRESULT hr = DsCheckFormat(where, pcfxFormat);
    if (FAILED(hr)) return hr;
    return m_device->SetPrimaryFormat(*pcfxFormat);
}

HRESULT STDMETHODCALLTYPE DsBuffer::SetVolume(LONG lVolume)
{
    const char* where = "IDirectSoundBuffer8::SetVolume";
    if (!(m_flags & DSBCAPS_CTRLVOLUME)) return DsLog(where, DSERR_CONTROLUNAVAIL, "made without DSBCAPS_CTRLVOLUME");
    if (lVolume < DSBVOLUME_MIN || lVolume > DSBVOLUME_MAX) return DsLog(where, DSERR_INVALIDPARAM, "volume out of range");
    m_volume = lVolume;
    // The listener's gain scales every source in the context, which makes the primary volume a
    // master volume. A value of -2000 means -20 dB, a gain of 0.1.
    if (IsPrimary()) alListenerf(AL_GAIN, DsGain(lVolume));
    else alSourcef(m_source, AL_GAIN, DsGain(lVolume));
    return DS_OK;
}

HRESULT STDMETHODCALLTYPE DsBuffer::SetPan(LONG)
{
    return DsLog("IDirectSoundBuffer8::SetPan", E_NOTIMPL, "not emulated");
}

HRESULT STDMETHODCALLTYPE DsBuffer::SetFrequency(DWORD)
{
    return DsLog("IDirectSoundBuffer8::SetFrequency", E_NOTIMPL, "not emulated");
}

HRESULT STDMETHODCALLTYPE DsBuffer::Stop()
{
    if (IsPrimary() || !IsSourcePlaying()) return DS_OK;
    // The cursor must be read before the source stops, because afterwards PlayCursor returns
    // m_cursor itself and the position would be lost.
    m_cursor = PlayCursor();
    alSourceStop(m_source);
    return DS_OK;
}

HRESULT STDMETHODCALLTYPE DsBuffer::Unlock(LPVOID pvAudioPtr1, DWORD dwAudioBytes1, LPVOID pvAudioPtr2, DWORD dwAudioBytes2)
{
    const char* where = "IDirectSoundBuffer8::Unlock";
    if (IsPrimary()) return DsLog(where, DSERR_INVALIDCALL, "the primary buffer cannot be written");
    // The second pointer may be null, since Lock returns null there when the range did not wrap.
    if (!Inside(m_sample->bytes, pvAudioPtr1, dwAudioBytes1) || (pvAudioPtr2 && !Inside(m_sample->bytes, pvAudioPtr2, dwAudioBytes2)))
        return DsLog(where, DSERR_INVALIDPARAM, "pointers not from this buffer's lock");
    // Uploads the whole sample, not just the locked part, and so briefly detaches the sources of
    // duplicates as well.
    m_sample->Upload();
    return DS_OK;
}

// Buffers are never lost on this platform.
HRESULT STDMETHODCALLTYPE DsBuffer::Restore()
{
    return DS_OK;
}

HRESULT STDMETHODCALLTYPE DsBuffer::SetFX(DWORD, LPDSEFFECTDESC, LPDWORD)
{
    return DsLog("IDirectSoundBuffer8::SetFX", E_NOTIMPL, "not emulated");
}

HRESULT STDMETHODCALLTYPE DsBuffer::AcquireResources(DWORD, DWORD, LPDWORD)
{
    return DsLog("IDirectSoundBuffer8::AcquireResources", E_NOTIMPL, "not emulated");
}

HRESULT STDMETHODCALLTYPE DsBuffer::GetObjectInPath(REFGUID, DWORD, REFGUID, LPVOID*)
{
    return DsLog("IDirectSoundBuffer8::GetObjectInPath", E_NOTIMPL, "not emulated");
}
