// The part of the Windows multimedia interface the engine uses: wave formats,
// the mmio RIFF file functions and the MCI command interface. Values of types,
// constants and structure layouts are the published ones.
#pragma once

#include <windows.h>

typedef uintptr_t DWORD_PTR;
typedef DWORD*    LPDWORD;
typedef LONG*     LPLONG;
typedef UINT      MMRESULT;
typedef DWORD     FOURCC;
typedef char*     HPSTR;

#define MMSYSERR_NOERROR     0
#define MMSYSERR_INVALHANDLE 5
#define MMSYSERR_INVALPARAM  11

// Wave formats. Byte-packed as in the files they are read from: 14, 16 and 18 bytes.
#pragma pack(push, 1)
typedef struct waveformat_tag {
    WORD  wFormatTag;
    WORD  nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD  nBlockAlign;
} WAVEFORMAT;

typedef struct pcmwaveformat_tag {
    WAVEFORMAT wf;
    WORD       wBitsPerSample;
} PCMWAVEFORMAT;

typedef struct tWAVEFORMATEX {
    WORD  wFormatTag;
    WORD  nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD  nBlockAlign;
    WORD  wBitsPerSample;
    WORD  cbSize;           // bytes of format-specific data after the structure
} WAVEFORMATEX;
#pragma pack(pop)

typedef WAVEFORMATEX*       LPWAVEFORMATEX;
typedef const WAVEFORMATEX* LPCWAVEFORMATEX;

#define WAVE_FORMAT_PCM 1

// mmio: buffered file I/O and RIFF chunks.
struct HMMIO__;
typedef HMMIO__* HMMIO;
typedef LRESULT (CALLBACK* LPMMIOPROC)(LPSTR lpmmioinfo, UINT uMsg, LPARAM lParam1, LPARAM lParam2);

typedef struct _MMIOINFO {
    DWORD      dwFlags;
    FOURCC     fccIOProc;
    LPMMIOPROC pIOProc;
    UINT       wErrorRet;
    HANDLE     htask;
    LONG       cchBuffer;      // size of the I/O buffer, 0 when unbuffered
    HPSTR      pchBuffer;
    HPSTR      pchNext;        // next byte to read or write
    HPSTR      pchEndRead;     // one past the last valid byte read into the buffer
    HPSTR      pchEndWrite;
    LONG       lBufOffset;     // file offset of the buffer's first byte
    LONG       lDiskOffset;    // file offset of the next disk read
    DWORD      adwInfo[3];
    DWORD      dwReserved1;
    DWORD      dwReserved2;
    HMMIO      hmmio;
} MMIOINFO;
typedef MMIOINFO*       LPMMIOINFO;
typedef const MMIOINFO* LPCMMIOINFO;

typedef struct _MMCKINFO {
    FOURCC ckid;
    DWORD  cksize;          // bytes of data, without the header and the pad byte
    FOURCC fccType;         // form or list type of a "RIFF" or "LIST" chunk
    DWORD  dwDataOffset;    // file offset of the data (of the type field for RIFF and LIST)
    DWORD  dwFlags;
} MMCKINFO;
typedef MMCKINFO*       LPMMCKINFO;
typedef const MMCKINFO* LPCMMCKINFO;

#define mmioFOURCC(ch0, ch1, ch2, ch3) \
    ((DWORD)(BYTE)(ch0) | ((DWORD)(BYTE)(ch1) << 8) | ((DWORD)(BYTE)(ch2) << 16) | ((DWORD)(BYTE)(ch3) << 24))
#define FOURCC_RIFF mmioFOURCC('R', 'I', 'F', 'F')
#define FOURCC_LIST mmioFOURCC('L', 'I', 'S', 'T')

#define MMIO_READ          0x00000000
#define MMIO_WRITE         0x00000001
#define MMIO_READWRITE     0x00000002
#define MMIO_DENYWRITE     0x00000020
#define MMIO_CREATE        0x00001000
#define MMIO_ALLOCBUF      0x00010000
#define MMIO_FINDCHUNK     0x0010
#define MMIO_FINDRIFF      0x0020
#define MMIO_FINDLIST      0x0040
#define MMIO_DEFAULTBUFFER 8192

#define MMIOERR_BASE          256
#define MMIOERR_FILENOTFOUND  (MMIOERR_BASE + 1)
#define MMIOERR_OUTOFMEMORY   (MMIOERR_BASE + 2)
#define MMIOERR_CANNOTOPEN    (MMIOERR_BASE + 3)
#define MMIOERR_CANNOTCLOSE   (MMIOERR_BASE + 4)
#define MMIOERR_CANNOTREAD    (MMIOERR_BASE + 5)
#define MMIOERR_CANNOTWRITE   (MMIOERR_BASE + 6)
#define MMIOERR_CANNOTSEEK    (MMIOERR_BASE + 7)
#define MMIOERR_CANNOTEXPAND  (MMIOERR_BASE + 8)
#define MMIOERR_CHUNKNOTFOUND (MMIOERR_BASE + 9)
#define MMIOERR_UNBUFFERED    (MMIOERR_BASE + 10)

// MCI: the command interface of media devices.
typedef UINT  MCIDEVICEID;
typedef DWORD MCIERROR;

#define MCIERR_BASE                 256
#define MCIERR_INVALID_DEVICE_ID    (MCIERR_BASE + 1)
#define MCIERR_UNRECOGNIZED_COMMAND (MCIERR_BASE + 5)
#define MCIERR_INVALID_DEVICE_NAME  (MCIERR_BASE + 7)
#define MCIERR_CANNOT_LOAD_DRIVER   (MCIERR_BASE + 10)
#define MCIERR_NULL_PARAMETER_BLOCK (MCIERR_BASE + 41)

#define MCI_OPEN   0x0803
#define MCI_CLOSE  0x0804
#define MCI_PLAY   0x0806
#define MCI_STOP   0x0808
#define MCI_PAUSE  0x0809
#define MCI_SET    0x080D
#define MCI_STATUS 0x0814

#define MCI_NOTIFY 0x00000001L
#define MCI_WAIT   0x00000002L
#define MCI_FROM   0x00000004L
#define MCI_TO     0x00000008L
#define MCI_TRACK  0x00000010L

#define MCI_OPEN_SHAREABLE 0x00000100L
#define MCI_OPEN_ELEMENT   0x00000200L
#define MCI_OPEN_ALIAS     0x00000400L
#define MCI_OPEN_TYPE_ID   0x00001000L
#define MCI_OPEN_TYPE      0x00002000L

#define MCI_STATUS_ITEM             0x00000100L
#define MCI_STATUS_LENGTH           0x00000001L
#define MCI_STATUS_POSITION         0x00000002L
#define MCI_STATUS_NUMBER_OF_TRACKS 0x00000003L
#define MCI_STATUS_MODE             0x00000004L
#define MCI_STATUS_MEDIA_PRESENT    0x00000005L
#define MCI_STATUS_TIME_FORMAT      0x00000006L
#define MCI_STATUS_READY            0x00000007L
#define MCI_STATUS_CURRENT_TRACK    0x00000008L

#define MCI_SET_DOOR_OPEN   0x00000100L
#define MCI_SET_DOOR_CLOSED 0x00000200L
#define MCI_SET_TIME_FORMAT 0x00000400L

#define MCI_FORMAT_MILLISECONDS 0
#define MCI_FORMAT_TMSF         10

#define MCI_CDA_STATUS_TYPE_TRACK 0x00004001L
#define MCI_CD_OFFSET             1088
#define MCI_CDA_TRACK_AUDIO       (MCI_CD_OFFSET + 0)
#define MCI_CDA_TRACK_OTHER       (MCI_CD_OFFSET + 1)

// Times: MSF is minutes, seconds, frames from the low byte up; TMSF puts the track first.
#define MCI_MSF_MINUTE(msf)  ((BYTE)(msf))
#define MCI_MSF_SECOND(msf)  ((BYTE)(((WORD)(msf)) >> 8))
#define MCI_MSF_FRAME(msf)   ((BYTE)((msf) >> 16))
#define MCI_MAKE_MSF(m, s, f) ((DWORD)(((BYTE)(m) | ((WORD)(s) << 8)) | (((DWORD)(BYTE)(f)) << 16)))
#define MCI_TMSF_TRACK(tmsf)  ((BYTE)(tmsf))
#define MCI_TMSF_MINUTE(tmsf) ((BYTE)(((WORD)(tmsf)) >> 8))
#define MCI_TMSF_SECOND(tmsf) ((BYTE)((tmsf) >> 16))
#define MCI_TMSF_FRAME(tmsf)  ((BYTE)((tmsf) >> 24))
#define MCI_MAKE_TMSF(t, m, s, f) \
    ((DWORD)(((BYTE)(t) | ((WORD)(m) << 8)) | (((DWORD)(BYTE)(s) | ((WORD)(f) << 8)) << 16)))

typedef struct tagMCI_GENERIC_PARMS {
    DWORD_PTR dwCallback;
} MCI_GENERIC_PARMS;

typedef struct tagMCI_OPEN_PARMSA {
    DWORD_PTR   dwCallback;
    MCIDEVICEID wDeviceID;
    LPCSTR      lpstrDeviceType;
    LPCSTR      lpstrElementName;
    LPCSTR      lpstrAlias;
} MCI_OPEN_PARMSA;
typedef MCI_OPEN_PARMSA MCI_OPEN_PARMS;

typedef struct tagMCI_PLAY_PARMS {
    DWORD_PTR dwCallback;
    DWORD     dwFrom;
    DWORD     dwTo;
} MCI_PLAY_PARMS;

typedef struct tagMCI_SET_PARMS {
    DWORD_PTR dwCallback;
    DWORD     dwTimeFormat;
    DWORD     dwAudio;
} MCI_SET_PARMS;

typedef struct tagMCI_STATUS_PARMS {
    DWORD_PTR dwCallback;
    DWORD_PTR dwReturn;
    DWORD     dwItem;
    DWORD     dwTrack;
} MCI_STATUS_PARMS;

#ifdef __cplusplus
extern "C" {
#endif

HMMIO    WINAPI mmioOpenA(LPSTR pszFileName, LPMMIOINFO pmmioinfo, DWORD fdwOpen);
MMRESULT WINAPI mmioClose(HMMIO hmmio, UINT fuClose);
LONG     WINAPI mmioRead(HMMIO hmmio, HPSTR pch, LONG cch);
LONG     WINAPI mmioSeek(HMMIO hmmio, LONG lOffset, int iOrigin);
MMRESULT WINAPI mmioGetInfo(HMMIO hmmio, LPMMIOINFO pmmioinfo, UINT fuInfo);
MMRESULT WINAPI mmioSetInfo(HMMIO hmmio, LPCMMIOINFO pmmioinfo, UINT fuInfo);
MMRESULT WINAPI mmioAdvance(HMMIO hmmio, LPMMIOINFO pmmioinfo, UINT fuAdvance);
MMRESULT WINAPI mmioDescend(HMMIO hmmio, LPMMCKINFO pmmcki, LPCMMCKINFO pmmckiParent, UINT fuDescend);
MMRESULT WINAPI mmioAscend(HMMIO hmmio, LPMMCKINFO pmmcki, UINT fuAscend);

MCIERROR WINAPI mciSendCommandA(MCIDEVICEID mciId, UINT uMsg, DWORD_PTR dwParam1, DWORD_PTR dwParam2);

#ifdef __cplusplus
}
#endif

#define mmioOpen       mmioOpenA
#define mciSendCommand mciSendCommandA
