// mmio: buffered reading of RIFF files. Files are opened through the C run
// time's fopen, which resolves Windows file names. Writing is not supported:
// nothing on this platform writes RIFF files through mmio.
#include <mmsystem.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <new>
#include <vector>

struct HMMIO__ {
    FILE*             file = nullptr;
    MMIOINFO          info = {};
    std::vector<char> buffer;
};

namespace {

// The logical read position: the disk position less what the buffer still holds.
LONG Position(HMMIO h)
{
    const MMIOINFO& i = h->info;
    if (i.cchBuffer == 0) return (LONG)ftell(h->file);
    return i.lBufOffset + (LONG)(i.pchNext - i.pchBuffer);
}

// Refills the buffer from the logical position on; false on a read error.
bool Fill(HMMIO h)
{
    MMIOINFO& i = h->info;
    LONG at = Position(h);
    if (fseek(h->file, at, SEEK_SET) != 0) return false;
    size_t n = fread(i.pchBuffer, 1, (size_t)i.cchBuffer, h->file);
    if (n == 0 && ferror(h->file)) return false;
    i.lBufOffset  = at;
    i.lDiskOffset = at + (LONG)n;
    i.pchNext     = i.pchBuffer;
    i.pchEndRead  = i.pchBuffer + n;
    return true;
}

// Reads exactly size bytes; false at the end of the file.
bool ReadExact(HMMIO h, void* out, LONG size)
{
    return mmioRead(h, (HPSTR)out, size) == size;
}

// Chunk sizes are 32-bit; a chunk that would end past 2 GB cannot be walked.
bool EndOf(const MMCKINFO& ck, int64_t* end)
{
    *end = (int64_t)ck.dwDataOffset + ck.cksize + (ck.cksize & 1);
    return *end <= INT32_MAX;
}

} // namespace

extern "C" {

HMMIO WINAPI mmioOpenA(LPSTR pszFileName, LPMMIOINFO pmmioinfo, DWORD fdwOpen)
{
    auto fail = [pmmioinfo](UINT error) -> HMMIO {
        if (pmmioinfo) pmmioinfo->wErrorRet = error;
        return nullptr;
    };
    if (!pszFileName || (fdwOpen & (MMIO_WRITE | MMIO_READWRITE | MMIO_CREATE))) return fail(MMIOERR_CANNOTOPEN);

    FILE* file = fopen(pszFileName, "rb");
    if (!file) return fail(MMIOERR_FILENOTFOUND);
    HMMIO h = new (std::nothrow) HMMIO__;
    if (!h) {
        fclose(file);
        return fail(MMIOERR_OUTOFMEMORY);
    }
    h->file = file;
    h->info.dwFlags = fdwOpen;
    h->info.hmmio = h;
    if (fdwOpen & MMIO_ALLOCBUF) {
        h->buffer.resize(MMIO_DEFAULTBUFFER);
        h->info.cchBuffer  = MMIO_DEFAULTBUFFER;
        h->info.pchBuffer  = h->buffer.data();
        h->info.pchNext    = h->info.pchBuffer;
        h->info.pchEndRead = h->info.pchBuffer;
    }
    if (pmmioinfo) pmmioinfo->wErrorRet = MMSYSERR_NOERROR;
    return h;
}

MMRESULT WINAPI mmioClose(HMMIO hmmio, UINT)
{
    if (!hmmio) return MMSYSERR_INVALHANDLE;
    bool closed = fclose(hmmio->file) == 0;
    delete hmmio;
    return closed ? MMSYSERR_NOERROR : MMIOERR_CANNOTCLOSE;
}

LONG WINAPI mmioRead(HMMIO hmmio, HPSTR pch, LONG cch)
{
    if (!hmmio || !pch || cch < 0) return -1;
    MMIOINFO& i = hmmio->info;
    if (i.cchBuffer == 0) return (LONG)fread(pch, 1, (size_t)cch, hmmio->file);

    LONG done = 0;
    while (done < cch) {
        if (i.pchNext == i.pchEndRead) {
            if (!Fill(hmmio)) return -1;
            if (i.pchNext == i.pchEndRead) break;   // end of file
        }
        LONG n = (LONG)(i.pchEndRead - i.pchNext);
        if (n > cch - done) n = cch - done;
        memcpy(pch + done, i.pchNext, (size_t)n);
        i.pchNext += n;
        done += n;
    }
    return done;
}

LONG WINAPI mmioSeek(HMMIO hmmio, LONG lOffset, int iOrigin)
{
    if (!hmmio) return -1;
    MMIOINFO& i = hmmio->info;
    int64_t target;
    switch (iOrigin) {
    case SEEK_SET: target = lOffset; break;
    case SEEK_CUR: target = (int64_t)Position(hmmio) + lOffset; break;
    case SEEK_END: {
        if (fseek(hmmio->file, 0, SEEK_END) != 0) return -1;
        target = (int64_t)ftell(hmmio->file) + lOffset;
        break;
    }
    default: return -1;
    }
    if (target < 0 || target > INT32_MAX) return -1;

    if (i.cchBuffer != 0 && target >= i.lBufOffset && target <= i.lBufOffset + (i.pchEndRead - i.pchBuffer)) {
        i.pchNext = i.pchBuffer + (target - i.lBufOffset);
        return (LONG)target;
    }
    if (fseek(hmmio->file, (long)target, SEEK_SET) != 0) return -1;
    if (i.cchBuffer != 0) {
        i.lBufOffset = i.lDiskOffset = (LONG)target;
        i.pchNext = i.pchEndRead = i.pchBuffer;
    }
    return (LONG)target;
}

MMRESULT WINAPI mmioGetInfo(HMMIO hmmio, LPMMIOINFO pmmioinfo, UINT)
{
    if (!hmmio) return MMSYSERR_INVALHANDLE;
    if (!pmmioinfo) return MMSYSERR_INVALPARAM;
    *pmmioinfo = hmmio->info;
    return MMSYSERR_NOERROR;
}

// Takes back the caller's read position; the rest of the state stays ours.
MMRESULT WINAPI mmioSetInfo(HMMIO hmmio, LPCMMIOINFO pmmioinfo, UINT)
{
    if (!hmmio) return MMSYSERR_INVALHANDLE;
    MMIOINFO& i = hmmio->info;
    if (!pmmioinfo || pmmioinfo->pchNext < i.pchBuffer || pmmioinfo->pchNext > i.pchEndRead)
        return MMSYSERR_INVALPARAM;
    i.pchNext = pmmioinfo->pchNext;
    return MMSYSERR_NOERROR;
}

// Refills the buffer from the caller's read position. At the end of the file
// the buffer comes back empty (pchNext == pchEndRead) with success.
MMRESULT WINAPI mmioAdvance(HMMIO hmmio, LPMMIOINFO pmmioinfo, UINT fuAdvance)
{
    if (!hmmio) return MMSYSERR_INVALHANDLE;
    if (fuAdvance != MMIO_READ) return MMIOERR_CANNOTWRITE;
    if (hmmio->info.cchBuffer == 0) return MMIOERR_UNBUFFERED;
    if (pmmioinfo && mmioSetInfo(hmmio, pmmioinfo, 0) != MMSYSERR_NOERROR) return MMSYSERR_INVALPARAM;
    if (!Fill(hmmio)) return MMIOERR_CANNOTREAD;
    if (pmmioinfo) *pmmioinfo = hmmio->info;
    return MMSYSERR_NOERROR;
}

// Reads chunk headers from the current position on. With a find flag, chunks
// that do not match are skipped (with their pad byte) until one matches, the
// parent's data ends or the file ends. On success the position is the chunk's
// data (past the type field of "RIFF" and "LIST").
MMRESULT WINAPI mmioDescend(HMMIO hmmio, LPMMCKINFO pmmcki, LPCMMCKINFO pmmckiParent, UINT fuDescend)
{
    if (!hmmio) return MMSYSERR_INVALHANDLE;
    if (!pmmcki) return MMSYSERR_INVALPARAM;
    const FOURCC wantedId   = pmmcki->ckid;
    const FOURCC wantedType = pmmcki->fccType;
    int64_t parentEnd = INT32_MAX;
    if (pmmckiParent) parentEnd = (int64_t)pmmckiParent->dwDataOffset + pmmckiParent->cksize;

    for (;;) {
        LONG at = Position(hmmio);
        if (at < 0 || (int64_t)at + 8 > parentEnd) return MMIOERR_CHUNKNOTFOUND;
        DWORD header[2];
        if (!ReadExact(hmmio, header, sizeof(header))) return MMIOERR_CHUNKNOTFOUND;
        MMCKINFO ck = {};
        ck.ckid = header[0];
        ck.cksize = header[1];
        ck.dwDataOffset = (DWORD)at + 8;
        if (ck.ckid == FOURCC_RIFF || ck.ckid == FOURCC_LIST) {
            if (!ReadExact(hmmio, &ck.fccType, sizeof(ck.fccType))) return MMIOERR_CHUNKNOTFOUND;
        }

        bool match;
        if (fuDescend & MMIO_FINDCHUNK)     match = ck.ckid == wantedId;
        else if (fuDescend & MMIO_FINDRIFF) match = ck.ckid == FOURCC_RIFF && ck.fccType == wantedType;
        else if (fuDescend & MMIO_FINDLIST) match = ck.ckid == FOURCC_LIST && ck.fccType == wantedType;
        else                                match = true;
        if (match) {
            *pmmcki = ck;
            return MMSYSERR_NOERROR;
        }

        int64_t next;
        if (!EndOf(ck, &next) || mmioSeek(hmmio, (LONG)next, SEEK_SET) < 0) return MMIOERR_CHUNKNOTFOUND;
    }
}

// Moves past the end of the chunk and its pad byte.
MMRESULT WINAPI mmioAscend(HMMIO hmmio, LPMMCKINFO pmmcki, UINT)
{
    if (!hmmio) return MMSYSERR_INVALHANDLE;
    if (!pmmcki) return MMSYSERR_INVALPARAM;
    int64_t end;
    if (!EndOf(*pmmcki, &end) || mmioSeek(hmmio, (LONG)end, SEEK_SET) < 0) return MMIOERR_CANNOTSEEK;
    return MMSYSERR_NOERROR;
}

} // extern "C"
