/*
 * Walks a RIFF WAVE file chunk by chunk and hands out its sound data on request. Open runs
 * ReadMMIO for the format, then ResetFile to find the data chunk, and checks that the chunk lies
 * inside the file. Read then consumes the data, counting down the size left in m_ck, and ResetFile
 * makes it readable from the top again. The file stays open between calls, since both depend on
 * its position and on the stored RIFF chunk.
 */
#include "snd_wav.h"

#include <dxerr8.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>

namespace {

const FOURCC k_wave = mmioFOURCC('W', 'A', 'V', 'E');
const FOURCC k_fmt  = mmioFOURCC('f', 'm', 't', ' ');
const FOURCC k_data = mmioFOURCC('d', 'a', 't', 'a');

} // namespace

cWavReader::cWavReader()
{
    memset(&m_ckRiff, 0, sizeof(m_ckRiff));
    memset(&m_ck, 0, sizeof(m_ck));
}

cWavReader::~cWavReader()
{
    Close();
}

WAVEFORMATEX* cWavReader::GetFormat()
{
    // The pointer leads into m_format, so it is valid only until the next Open clears or refills
    // that vector.
    return m_format.empty() ? nullptr : reinterpret_cast<WAVEFORMATEX*>(m_format.data());
}

HRESULT cWavReader::Open(const char* fileName)
{
    // Clears the traces of an earlier file, so that one reader can open several in turn.
    Close();
    m_format.clear();
    m_size = 0;
    if (!fileName) return E_INVALIDARG;

    m_hmmio = mmioOpenA(const_cast<LPSTR>(fileName), nullptr, MMIO_ALLOCBUF | MMIO_READ);
    if (!m_hmmio) return DXTRACE_ERR_NOMSGBOX("mmioOpen", E_FAIL);

    HRESULT hr = ReadMMIO();
    if (FAILED(hr)) {
        Close();
        m_format.clear();
        return DXTRACE_ERR_NOMSGBOX("ReadMMIO", hr);
    }
    hr = ResetFile();
    if (FAILED(hr)) {
        Close();
        m_format.clear();
        return DXTRACE_ERR("ResetFile", hr);
    }

    // A truncated file claims more sound data than it holds.
    LONG fileEnd = mmioSeek(m_hmmio, 0, SEEK_END);
    // The sum is made in 64 bits so a huge claimed size cannot wrap around. Data at offset 44 with
    // 1000 bytes needs a file of at least 1044. The last seek undoes the jump to the end, putting
    // the position back on the data.
    if (fileEnd < 0 || (LONGLONG)m_ck.dwDataOffset + m_ck.cksize > fileEnd ||
        mmioSeek(m_hmmio, (LONG)m_ck.dwDataOffset, SEEK_SET) < 0) {
        Close();
        m_format.clear();
        return DXTRACE_ERR("data chunk past the end of the file", E_FAIL);
    }
    // Kept apart from m_ck.cksize, which shrinks with reading, so GetSize goes on giving the full
    // length.
    m_size = m_ck.cksize;
    return S_OK;
}

HRESULT cWavReader::ReadMMIO()
{
    if (mmioDescend(m_hmmio, &m_ckRiff, nullptr, 0) != MMSYSERR_NOERROR) return DXTRACE_ERR("mmioDescend", E_FAIL);
    if (m_ckRiff.ckid != FOURCC_RIFF || m_ckRiff.fccType != k_wave) return DXTRACE_ERR_NOMSGBOX("mmioFOURCC", E_FAIL);

    MMCKINFO ckIn;
    memset(&ckIn, 0, sizeof(ckIn));
    ckIn.ckid = k_fmt;
    if (mmioDescend(m_hmmio, &ckIn, &m_ckRiff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR)
        return DXTRACE_ERR("mmioDescend", E_FAIL);
    // A shorter format chunk could not fill the structure read next.
    if (ckIn.cksize < sizeof(PCMWAVEFORMAT)) return DXTRACE_ERR("sizeof(PCMWAVEFORMAT)", E_FAIL);

    PCMWAVEFORMAT pcm;
    if (mmioRead(m_hmmio, (HPSTR)&pcm, sizeof(pcm)) != sizeof(pcm)) return DXTRACE_ERR("mmioRead", E_FAIL);

    // PCM has no extra bytes; any other format says how many follow.
    WORD extra = 0;
    if (pcm.wf.wFormatTag != WAVE_FORMAT_PCM &&
        mmioRead(m_hmmio, (HPSTR)&extra, sizeof(extra)) != sizeof(extra))
        return DXTRACE_ERR("mmioRead", E_FAIL);
    // WAVEFORMATEX is PCMWAVEFORMAT plus the cbSize field, so the common part is copied over and
    // cbSize set by itself. A format with 32 extra bytes takes 18 + 32 = 50 bytes.
    m_format.assign(sizeof(WAVEFORMATEX) + extra, 0);
    memcpy(m_format.data(), &pcm, sizeof(pcm));
    GetFormat()->cbSize = extra;
    if (extra && mmioRead(m_hmmio, (HPSTR)(m_format.data() + sizeof(WAVEFORMATEX)), extra) != extra)
        return DXTRACE_ERR("mmioRead", E_FAIL);

    // Leaves the format chunk, skipping whatever of it was not read.
    if (mmioAscend(m_hmmio, &ckIn, 0) != MMSYSERR_NOERROR) return DXTRACE_ERR("mmioAscend", E_FAIL);
    return S_OK;
}

HRESULT cWavReader::ResetFile()
{
    if (!m_hmmio) return CO_E_NOTINITIALIZED;
    // The RIFF chunk's data begins with the four-byte form type, so the first subchunk lies just
    // past it: at 8 + 4 = 12 when the RIFF header starts the file.
    if (mmioSeek(m_hmmio, (LONG)(m_ckRiff.dwDataOffset + sizeof(FOURCC)), SEEK_SET) == -1)
        return DXTRACE_ERR("mmioSeek", E_FAIL);
    memset(&m_ck, 0, sizeof(m_ck));
    m_ck.ckid = k_data;
    if (mmioDescend(m_hmmio, &m_ck, &m_ckRiff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR)
        return DXTRACE_ERR("mmioDescend", E_FAIL);
    return S_OK;
}

HRESULT cWavReader::Read(BYTE* buffer, DWORD size, DWORD* read)
{
    if (read) *read = 0;
    if (!m_hmmio) return CO_E_NOTINITIALIZED;
    if (!buffer || !read) return E_INVALIDARG;

    MMIOINFO info;
    if (mmioGetInfo(m_hmmio, &info, 0) != MMSYSERR_NOERROR) return DXTRACE_ERR("mmioGetInfo", E_FAIL);

    // Never more than what is left: asking for 1000 bytes with 300 remaining gives 300, and the
    // next call gives 0 with S_OK.
    DWORD count = std::min(size, m_ck.cksize);
    m_ck.cksize -= count;
    DWORD done = 0;
    while (done < count) {
        // The copy works straight from the multimedia I/O buffer. When that is used up,
        // mmioAdvance refills it; if it is still empty afterwards, the file has ended early, and
        // failing here prevents an endless loop.
        if (info.pchNext == info.pchEndRead) {
            if (mmioAdvance(m_hmmio, &info, MMIO_READ) != MMSYSERR_NOERROR) return DXTRACE_ERR("mmioAdvance", E_FAIL);
            if (info.pchNext == info.pchEndRead) return DXTRACE_ERR("mmioinfoIn.pchNext", E_FAIL);
        }
        DWORD n = std::min(count - done, (DWORD)(info.pchEndRead - info.pchNext));
        memcpy(buffer + done, info.pchNext, n);
        info.pchNext += n;
        done += n;
    }
    // Hands the moved pointer back to the file handle; without this the next Read would start from
    // the old position.
    if (mmioSetInfo(m_hmmio, &info, 0) != MMSYSERR_NOERROR) return DXTRACE_ERR("mmioSetInfo", E_FAIL);
    *read = count;
    return S_OK;
}

HRESULT cWavReader::Close()
{
    if (m_hmmio) {
        mmioClose(m_hmmio, 0);
        m_hmmio = nullptr;
    }
    // Closing again is harmless because the handle is nulled. The format and size are kept until
    // the next Open.
    return S_OK;
}
