// A sound file: the input is "sound.wav", read by the WAV reader as the
// sound player loads it (format, then the data in pieces, then again from
// the start), and walked chunk by chunk through mmio, buffered and not,
// into every "RIFF" and "LIST" form.
#include "fuzz_folder.h"
#include "snd_wav.h"

namespace {

const int k_deepest = 8;

void ReadSound()
{
    cWavReader wav;
    if (FAILED(wav.Open("sound.wav"))) return;
    wav.GetFormat();
    BYTE  piece[3000];
    DWORD read = 0;
    for (DWORD total = 0; total < wav.GetSize(); total += read)
        if (FAILED(wav.Read(piece, sizeof(piece), &read)) || read == 0) break;
    if (SUCCEEDED(wav.ResetFile())) wav.Read(piece, 1, &read);
}

// Descends into each chunk of the parent (of the file when null) in turn.
void WalkChunks(HMMIO h, const MMCKINFO* parent, int depth)
{
    MMCKINFO ck = {};
    while (mmioDescend(h, &ck, parent, 0) == MMSYSERR_NOERROR) {
        if ((ck.ckid == FOURCC_RIFF || ck.ckid == FOURCC_LIST) && depth < k_deepest) WalkChunks(h, &ck, depth + 1);
        char first[16];
        mmioRead(h, first, sizeof(first));
        if (mmioAscend(h, &ck, 0) != MMSYSERR_NOERROR) break;
    }
}

void WalkFile(DWORD flags)
{
    HMMIO h = mmioOpenA(const_cast<LPSTR>("sound.wav"), nullptr, flags);
    if (!h) return;
    WalkChunks(h, nullptr, 0);
    mmioSeek(h, 0, SEEK_SET);
    MMCKINFO ck = {};
    ck.ckid = mmioFOURCC('d', 'a', 't', 'a');
    mmioDescend(h, &ck, nullptr, MMIO_FINDCHUNK);
    mmioClose(h, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInputFile("sound.wav", data, size);
    ReadSound();
    WalkFile(MMIO_READ | MMIO_ALLOCBUF);
    WalkFile(MMIO_READ);
    return 0;
}
