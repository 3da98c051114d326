/*
 * Wraps DirectSound for the sound code: sets up the device and turns WAV files into samples made
 * of several buffers. Initialize comes first, since the other operations need the DirectSound
 * object it creates. Create reads the file, makes one buffer and duplicates it, then hands the
 * reader and buffers to a sample that is filled, rewound and, for 3-D sounds, moved far away.
 * Until that handover, each failure path has to free what was made so far.
 */
#include "snd_device.h"

#include "snd_sample.h"
#include "snd_wav.h"

#include <dxerr8.h>

#include <memory>
#include <new>
#include <vector>

namespace {

// Where a new 3-D sound sits until its owner places it.
const D3DVECTOR k_outOfHearing     = {0.0f, 1000000000.0f, 0.0f};
// The starting position lies far beyond this maximum distance of 1.
const float     k_outOfHearingMin  = 0.01f;
const float     k_outOfHearingMax  = 1.0f;

// Null entries are skipped, so a list that was only partly filled when Create failed can be passed
// in.
void ReleaseAll(std::vector<IDirectSoundBuffer*>& buffers)
{
    for (IDirectSoundBuffer*& buffer : buffers) {
        if (buffer) buffer->Release();
        buffer = nullptr;
    }
}

} // namespace

cDSoundDevice::cDSoundDevice() = default;

cDSoundDevice::~cDSoundDevice()
{
    if (m_pDS) m_pDS->Release();
}

// May be called again: the old DirectSound object is released first. If the cooperative level is
// refused, the new object stays in m_pDS until the next call or the destructor releases it.
HRESULT cDSoundDevice::Initialize(HWND window, DWORD level, DWORD channels, DWORD rate, DWORD bits)
{
    if (m_pDS) {
        m_pDS->Release();
        m_pDS = nullptr;
    }
    HRESULT hr = DirectSoundCreate8(nullptr, &m_pDS, nullptr);
    if (FAILED(hr)) return DXTRACE_ERR("DirectSoundCreate8", hr);
    hr = m_pDS->SetCooperativeLevel(window, level);
    if (FAILED(hr)) return DXTRACE_ERR("SetCooperativeLevel", hr);
    // The result is ignored, so a sound card that refuses the format does not make Initialize
    // fail. It follows SetCooperativeLevel because DirectSound lets only a high enough level
    // change the primary format.
    SetPrimaryBufferFormat(channels, rate, bits);
    return S_OK;
}

HRESULT cDSoundDevice::SetPrimaryBufferFormat(DWORD channels, DWORD rate, DWORD bits)
{
    if (!m_pDS) return CO_E_NOTINITIALIZED;
    // A primary buffer must be described without a size or format, so both stay zero here and the
    // format is set afterwards.
    DSBUFFERDESC desc = {};
    desc.dwSize  = sizeof(DSBUFFERDESC);
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    IDirectSoundBuffer* primary = nullptr;
    HRESULT hr = m_pDS->CreateSoundBuffer(&desc, &primary, nullptr);
    if (FAILED(hr)) return DXTRACE_ERR("CreateSoundBuffer", hr);

    WAVEFORMATEX format = {};
    format.wFormatTag      = WAVE_FORMAT_PCM;
    format.nChannels       = (WORD)channels;
    format.nSamplesPerSec  = rate;
    format.wBitsPerSample  = (WORD)bits;
    // Bytes for one sample across all channels: 16 bits and 2 channels give 4, and at 22050
    // samples a second that makes 88200 bytes a second.
    format.nBlockAlign     = (WORD)(format.wBitsPerSample / 8 * format.nChannels);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    hr = primary->SetFormat(&format);
    primary->Release();
    if (FAILED(hr)) return DXTRACE_ERR("SetFormat", hr);
    return S_OK;
}

HRESULT cDSoundDevice::Get3DListenerInterface(IDirectSound3DListener** listener)
{
    if (!listener) return E_INVALIDARG;
    if (!m_pDS) return CO_E_NOTINITIALIZED;
    *listener = nullptr;
    DSBUFFERDESC desc = {};
    desc.dwSize  = sizeof(DSBUFFERDESC);
    desc.dwFlags = DSBCAPS_CTRL3D | DSBCAPS_PRIMARYBUFFER;
    IDirectSoundBuffer* primary = nullptr;
    HRESULT hr = m_pDS->CreateSoundBuffer(&desc, &primary, nullptr);
    if (FAILED(hr)) return DXTRACE_ERR("CreateSoundBuffer", hr);
    void* view = nullptr;
    hr = primary->QueryInterface(IID_IDirectSound3DListener, &view);
    // Released before the result is tested, so it happens either way. A listener that was obtained
    // holds its own reference.
    primary->Release();
    if (FAILED(hr)) return DXTRACE_ERR("QueryInterface", hr);
    *listener = static_cast<IDirectSound3DListener*>(view);
    return S_OK;
}

HRESULT cDSoundDevice::Create(cDSoundSample** sample, const char* fileName, DWORD flags, REFGUID algorithm, DWORD count)
{
    if (!m_pDS) return CO_E_NOTINITIALIZED;
    if (!sample || !fileName || count < 1) return E_INVALIDARG;
    *sample = nullptr;

    auto reader = std::make_unique<cWavReader>();
    HRESULT hr = reader->Open(fileName);
    if (FAILED(hr)) return hr;
    // A WAV without sample data is refused here, before its size is used as the buffer size.
    if (reader->GetSize() == 0) return E_FAIL;

    DSBUFFERDESC desc = {};
    desc.dwSize          = sizeof(DSBUFFERDESC);
    desc.dwFlags         = flags | DSBCAPS_CTRLVOLUME;
    desc.dwBufferBytes   = reader->GetSize();
    desc.guid3DAlgorithm = algorithm;
    desc.lpwfxFormat     = reader->GetFormat();

    std::vector<IDirectSoundBuffer*> buffers(count, nullptr);
    hr = m_pDS->CreateSoundBuffer(&desc, &buffers[0], nullptr);
    // DS_NO_VIRTUALIZATION passes the FAILED test, and hr is reused below, so it is kept here for
    // the final return.
    const HRESULT result = hr == DS_NO_VIRTUALIZATION ? DS_NO_VIRTUALIZATION : S_OK;
    if (FAILED(hr)) {
        // A buffer that is too small is returned to the caller without a trace line.
        if (hr != DSERR_BUFFERTOOSMALL) DXTRACE_ERR("CreateSoundBuffer", hr);
        return hr;
    }
    // Duplicates share the first buffer's sound memory, so filling buffers[0] later gives them all
    // their sound. A count of 8 means one buffer created and 7 duplicated.
    for (DWORD i = 1; i < count; ++i) {
        hr = m_pDS->DuplicateSoundBuffer(buffers[0], &buffers[i]);
        if (FAILED(hr)) {
            ReleaseAll(buffers);
            return DXTRACE_ERR("DuplicateSoundBuffer", hr);
        }
    }

    // The reader is passed with get and released only after the null check, so a failed allocation
    // still leaves it to the unique_ptr.
    std::unique_ptr<cDSoundSample> made(new (std::nothrow) cDSoundSample(buffers.data(), desc.dwBufferBytes, count, reader.get()));
    if (!made) {
        ReleaseAll(buffers);
        return E_OUTOFMEMORY;
    }
    reader.release();   // the sample owns the reader and the buffers now
    hr = made->FillBufferWithSound(buffers[0]);
    // From here on an early return destroys the sample through made, and the caller's pointer
    // stays null.
    if (FAILED(hr)) return hr;
    made->Reset();

    // Buffers made without 3-D control have no position to set.
    if (flags & DSBCAPS_CTRL3D) {
        for (DWORD i = 0; i < count; ++i)
            made->Set3DParams(i, k_outOfHearing, k_outOfHearing, k_outOfHearingMin, k_outOfHearingMax);
    }
    *sample = made.release();
    // Can be DS_NO_VIRTUALIZATION as well as S_OK, so callers should test with FAILED or
    // SUCCEEDED, not compare with S_OK.
    return result;
}
