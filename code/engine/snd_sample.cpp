/*
 * Plays one sound through a set of DirectSound buffers and keeps it playable when the system takes
 * their memory away. Play picks a buffer, has RestoreBuffer bring it back if it was lost, refills
 * it from the WAV reader through FillBufferWithSound, and only then starts it. The reader is
 * therefore kept for as long as the sample lives. The buffer, 3-D view and 3-D parameter vectors
 * run in parallel: one index means the same buffer in all three.
 */
#include "snd_sample.h"

#include "snd_wav.h"

#include <dxerr8.h>

#include <stdlib.h>
#include <string.h>

namespace {

// A lost buffer is given this many tries of Restore, 10 ms apart.
const int k_restoreTries = 50;

} // namespace

// The pointers are copied out of the array, but their references are taken over without AddRef, so
// the destructor's Release is the matching one.
cDSoundSample::cDSoundSample(IDirectSoundBuffer** buffers, DWORD bufferSize, DWORD count, cWavReader* reader)
    : m_buffers(buffers, buffers + count), m_3dBuffers(count, nullptr), m_3dParams(count),
      m_bufferSize(bufferSize), m_reader(reader)
{
    for (DWORD i = 0; i < count; ++i) {
        memset(&m_3dParams[i], 0, sizeof(DS3DBUFFER));
        void* view = nullptr;
        // A buffer made without 3-D control refuses this interface. Its view then stays null,
        // which the destructor and Set3DParams both check for.
        if (FAILED(m_buffers[i]->QueryInterface(IID_IDirectSound3DBuffer, &view))) continue;
        m_3dBuffers[i] = static_cast<IDirectSound3DBuffer*>(view);
        m_3dParams[i].dwSize = sizeof(DS3DBUFFER);
        // Reads the buffer's present settings, so that Set3DParams can later send the whole
        // structure and leave the cone and mode values as they were. dwSize has to be set before
        // the call.
        m_3dBuffers[i]->GetAllParameters(&m_3dParams[i]);
    }
}

cDSoundSample::~cDSoundSample()
{
    // A view from QueryInterface holds its own reference, so views and buffers are released
    // separately.
    for (IDirectSound3DBuffer* view : m_3dBuffers)
        if (view) view->Release();
    for (IDirectSoundBuffer* buffer : m_buffers)
        if (buffer) buffer->Release();
}

HRESULT cDSoundSample::Play(DWORD priority, DWORD flags, LONG volume)
{
    DWORD index = 0;
    bool  allPlaying = true;
    for (; index < m_buffers.size(); ++index) {
        DWORD status = 0;
        m_buffers[index]->GetStatus(&status);
        if (!(status & DSBSTATUS_PLAYING)) {
            allPlaying = false;
            break;
        }
    }
    // When the search finds no idle buffer, one is taken at random: with 8 buffers, a rand() of 19
    // gives index 3.
    if (allPlaying) index = (DWORD)rand() % m_buffers.size();
    m_lastChosen = index;
    IDirectSoundBuffer* buffer = m_buffers[index];

    bool restored = false;
    HRESULT hr = RestoreBuffer(buffer, &restored);
    // A buffer that was not lost gives S_FALSE, which is not a failure, so play goes on without a
    // refill.
    if (FAILED(hr)) return DXTRACE_ERR("RestoreBuffer", hr);
    if (restored) {
        // Restore brings back the memory but not its contents, so the sound data must be written
        // again before playing.
        hr = FillBufferWithSound(buffer);
        if (FAILED(hr)) return DXTRACE_ERR("FillBufferWithSound", hr);
        Reset();
    }
    // A play that finds every buffer busy is heard: its buffer starts over.
    if (allPlaying && FAILED(hr = buffer->SetCurrentPosition(0))) return DXTRACE_ERR("SetCurrentPosition", hr);
    if (FAILED(hr = buffer->SetVolume(volume))) return DXTRACE_ERR("SetVolume", hr);
    if (FAILED(hr = buffer->Play(0, priority, flags))) return DXTRACE_ERR("Play", hr);
    return hr;
}

HRESULT cDSoundSample::Stop()
{
    HRESULT hr = S_OK;
    // ORing keeps the failure bit if any buffer failed, so FAILED on the result is right. The
    // remaining bits may mix several codes and name no single error.
    for (IDirectSoundBuffer* buffer : m_buffers) hr |= buffer->Stop();
    return hr;
}

HRESULT cDSoundSample::StopBuffer(DWORD index)
{
    if (index >= m_buffers.size()) return E_INVALIDARG;
    return m_buffers[index]->Stop();
}

HRESULT cDSoundSample::SetVolume(LONG volume)
{
    HRESULT hr = S_OK;
    for (IDirectSoundBuffer* buffer : m_buffers) hr |= buffer->SetVolume(volume);
    return hr;
}

HRESULT cDSoundSample::Reset()
{
    HRESULT hr = S_OK;
    for (IDirectSoundBuffer* buffer : m_buffers) hr |= buffer->SetCurrentPosition(0);
    return hr;
}

HRESULT cDSoundSample::ResetBuffer(DWORD index)
{
    if (index >= m_buffers.size()) return E_INVALIDARG;
    return m_buffers[index]->SetCurrentPosition(0);
}

bool cDSoundSample::IsSoundPlaying()
{
    for (IDirectSoundBuffer* buffer : m_buffers) {
        DWORD status = 0;
        // Status starts at 0, so a buffer whose status cannot be read counts as not playing.
        buffer->GetStatus(&status);
        if (status & DSBSTATUS_PLAYING) return true;
    }
    return false;
}

HRESULT cDSoundSample::Set3DParams(DWORD index, const D3DVECTOR& position, const D3DVECTOR& velocity,
                                   float minDistance, float maxDistance)
{
    if (index >= m_buffers.size()) return E_INVALIDARG;
    DS3DBUFFER& params = m_3dParams[index];
    params.vPosition     = position;
    params.vVelocity     = velocity;
    params.flMinDistance = minDistance;
    params.flMaxDistance = maxDistance;
    // Without a 3-D view the values are only stored, and that counts as success.
    if (!m_3dBuffers[index]) return S_OK;
    HRESULT hr = m_3dBuffers[index]->SetAllParameters(&params, DS3D_DEFERRED);
    if (FAILED(hr)) return DXTRACE_ERR("SetAllParameters", hr);
    return hr;
}

HRESULT cDSoundSample::FillBufferWithSound(IDirectSoundBuffer* buffer)
{
    if (!buffer) return CO_E_NOTINITIALIZED;
    bool restored = false;
    HRESULT hr = RestoreBuffer(buffer, &restored);
    if (FAILED(hr)) return DXTRACE_ERR("RestoreBuffer", hr);

    void* memory = nullptr;
    DWORD size = 0;
    // Locking from offset 0 for the full buffer size yields one contiguous block, so no second
    // pointer is requested for a wrapped part.
    if (FAILED(hr = buffer->Lock(0, m_bufferSize, &memory, &size, nullptr, nullptr, 0))) return DXTRACE_ERR("Lock", hr);

    DWORD read = 0;
    // The reader stands wherever the last fill ended, so it is sent back to the start of the data
    // first.
    hr = m_reader->ResetFile();
    if (SUCCEEDED(hr)) hr = m_reader->Read(static_cast<BYTE*>(memory), size, &read);
    if (FAILED(hr)) {
        // The buffer must be unlocked on the failure path too, before the error is returned.
        buffer->Unlock(memory, size, nullptr, 0);
        return DXTRACE_ERR("Read", hr);
    }
    const BYTE silence = m_reader->GetFormat()->wBitsPerSample == 8 ? 128 : 0;
    // Covers what the sound did not fill. With a size of 1000 and 900 bytes read, the last 100
    // become silence instead of leftover memory.
    memset(static_cast<BYTE*>(memory) + read, silence, size - read);
    buffer->Unlock(memory, size, nullptr, 0);
    return S_OK;
}

HRESULT cDSoundSample::RestoreBuffer(IDirectSoundBuffer* buffer, bool* restored)
{
    if (restored) *restored = false;
    if (!buffer) return CO_E_NOTINITIALIZED;
    DWORD status = 0;
    HRESULT hr = buffer->GetStatus(&status);
    if (FAILED(hr)) return DXTRACE_ERR("GetStatus", hr);
    if (!(status & DSBSTATUS_BUFFERLOST)) return S_FALSE;

    // Restore can keep failing while another program holds the sound hardware. Fifty tries with a
    // 10 ms sleep after each block the caller for about half a second at most.
    for (int tries = 0; tries < k_restoreTries; ++tries) {
        hr = buffer->Restore();
        if (SUCCEEDED(hr)) {
            if (restored) *restored = true;
            return S_OK;
        }
        Sleep(10);
    }
    return DXTRACE_ERR("Restore", hr);
}
