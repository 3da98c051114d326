// One sound in DirectSound buffers: a secondary buffer holding the WAV data
// and duplicates of it that share its memory, so the sound can overlap itself
// once per buffer. Buffers made with 3-D control each have their 3-D view.
#pragma once

#include <dsound.h>

#include <memory>
#include <vector>

class cWavReader;

class cDSoundSample {
public:
    // Takes over the count buffers (the first is the one the others
    // duplicate) and the reader that filled them.
    cDSoundSample(IDirectSoundBuffer** buffers, DWORD bufferSize, DWORD count, cWavReader* reader);
    ~cDSoundSample();

    // Plays the first buffer that is not playing. When all are playing, the
    // one chosen by rand() % count starts again from the top. The buffer is
    // otherwise not rewound: it starts where its play position is.
    HRESULT Play(DWORD priority, DWORD flags, LONG volume);
    // Stop, volume and reset act on every buffer; their results are ORed.
    HRESULT Stop();
    HRESULT StopBuffer(DWORD index);
    HRESULT SetVolume(LONG volume);
    HRESULT Reset();
    HRESULT ResetBuffer(DWORD index);
    bool    IsSoundPlaying();
    // Stores the values in buffer index's 3-D parameters and, when that buffer
    // has 3-D control, applies them deferred.
    HRESULT Set3DParams(DWORD index, const D3DVECTOR& position, const D3DVECTOR& velocity,
                        float minDistance, float maxDistance);

    // Fills the buffer from the start of the sound data; the rest of a buffer
    // longer than the sound is silence (128 for 8-bit sound, 0 otherwise).
    HRESULT FillBufferWithSound(IDirectSoundBuffer* buffer);
    // Restores a lost buffer, giving up after a bounded number of tries;
    // restored tells whether it had been lost.
    HRESULT RestoreBuffer(IDirectSoundBuffer* buffer, bool* restored);

    IDirectSoundBuffer* GetBuffer(DWORD index) const { return index < m_buffers.size() ? m_buffers[index] : nullptr; }
    DWORD GetLastChosen() const { return m_lastChosen; }

private:
    std::vector<IDirectSoundBuffer*>   m_buffers;
    std::vector<IDirectSound3DBuffer*> m_3dBuffers;   // null where a buffer has no 3-D control
    std::vector<DS3DBUFFER>            m_3dParams;
    DWORD                              m_bufferSize;
    std::unique_ptr<cWavReader>        m_reader;
    DWORD                              m_lastChosen = 0;
};
