// Reads RIFF WAVE sound files through the multimedia file functions: the
// format chunk, then the data chunk in pieces. Failures are traced with the
// call that failed and answered with an error result.
#pragma once

#include <objbase.h>
#include <mmsystem.h>

#include <vector>

class cWavReader {
public:
    cWavReader();
    ~cWavReader();

    // Opens a file for reading and positions it at the start of its sound
    // data. The program carries no resources on this platform, so a file
    // that does not open is not looked for among them.
    HRESULT Open(const char* fileName);
    HRESULT Close();
    // Copies up to size bytes of what is left of the sound data; read gets
    // the count.
    HRESULT Read(BYTE* buffer, DWORD size, DWORD* read);
    // Back to the start of the sound data.
    HRESULT ResetFile();

    // The bytes of sound data.
    DWORD GetSize() const { return m_size; }
    // Null until a file is open.
    WAVEFORMATEX* GetFormat();

private:
    HRESULT ReadMMIO();

    std::vector<BYTE> m_format;      // the WAVEFORMATEX with any extra bytes
    HMMIO             m_hmmio = nullptr;
    MMCKINFO          m_ckRiff;      // the "RIFF" form
    MMCKINFO          m_ck;          // the "data" chunk; cksize counts down as it is read
    DWORD             m_size = 0;
};
