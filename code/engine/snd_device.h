// The DirectSound device: creates DirectSound, sets the primary buffer's
// format, gives the 3-D listener and makes samples from WAV files. Without a
// DirectSound object every operation returns CO_E_NOTINITIALIZED.
#pragma once

#include <dsound.h>

class cDSoundSample;

class cDSoundDevice {
public:
    cDSoundDevice();
    // Releases DirectSound.
    ~cDSoundDevice();

    HRESULT Initialize(HWND window, DWORD level, DWORD channels, DWORD rate, DWORD bits);
    HRESULT SetPrimaryBufferFormat(DWORD channels, DWORD rate, DWORD bits);
    // The caller releases the listener.
    HRESULT Get3DListenerInterface(IDirectSound3DListener** listener);
    // A sample of count buffers holding the WAV file, volume control always
    // added to flags; its 3-D buffers start out of hearing until placed.
    // DS_NO_VIRTUALIZATION is a success.
    HRESULT Create(cDSoundSample** sample, const char* fileName, DWORD flags, REFGUID algorithm, DWORD count);

private:
    IDirectSound8* m_pDS = nullptr;
};
