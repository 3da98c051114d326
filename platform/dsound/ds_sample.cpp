// The helpers every DirectSound object shares, and the sample memory.
#include "ds_internal.h"

#include "misuse_log.h"

#include <math.h>

HRESULT DsLog(const char* where, HRESULT hr, const char* what)
{
    return LogMisuse("dsound", where, hr, "%s", what);
}

// The null test has to come first, since each later test reads through f. The first failing test
// is the one logged, and its result is returned.
HRESULT DsCheckFormat(const char* where, const WAVEFORMATEX* f)
{
    if (!f) return DsLog(where, DSERR_INVALIDPARAM, "no wave format");
    if (f->wFormatTag != WAVE_FORMAT_PCM) return DsLog(where, DSERR_BADFORMAT, "only PCM formats are supported");
    if ((f->nChannels != 1 && f->nChannels != 2) || (f->wBitsPerSample != 8 && f->wBitsPerSample != 16))
        return DsLog(where, DSERR_BADFORMAT, "only 8- and 16-bit mono and stereo are supported");
    if (f->nSamplesPerSec < DSBFREQUENCY_MIN || f->nSamplesPerSec > DSBFREQUENCY_MAX)
        return DsLog(where, DSERR_INVALIDPARAM, "sample rate out of range");
    // 16-bit stereo needs 2 * 16 / 8 = 4 bytes a frame. An accepted format so has an alignment of
    // 1, 2 or 4, which keeps the remainder in Upload from dividing by zero.
    if (f->nBlockAlign != f->nChannels * f->wBitsPerSample / 8)
        return DsLog(where, DSERR_INVALIDPARAM, "block alignment does not match the format");
    return DS_OK;
}

// Volume is in hundredths of a decibel: 0 gives a gain of 1, and -2000 gives 10^-1 = 0.1.
float DsGain(LONG volume)
{
    return powf(10.0f, (float)volume / 2000.0f);
}

// Direct3D's axes are left-handed and OpenAL's right-handed, hence the negated z.
void DsSourceVector(ALuint source, ALenum param, const D3DVECTOR& v)
{
    alSource3f(source, param, v.x, v.y, -v.z);
}

namespace {

ALenum AlFormat(const WAVEFORMATEX& f)
{
    if (f.nChannels == 1) return f.wBitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return f.wBitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

} // namespace

DsSample::~DsSample()
{
    if (buffer) alDeleteBuffers(1, &buffer);
}

// AL refuses new data for a buffer that a source still holds, so the sources let go of it before
// the upload and take it back after.
void DsSample::Upload()
{
    struct Held {
        ALuint source;
        bool   playing;
        ALint  offset;
    };
    std::vector<Held> held;
    for (ALuint source : sources) {
        ALint state = 0, offset = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // Read before the stop below, which rewinds the source and would lose the position.
        alGetSourcei(source, AL_BYTE_OFFSET, &offset);
        held.push_back({source, state == AL_PLAYING, offset});
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
    }

    // AL takes whole sample frames only.
    ALsizei size = (ALsizei)(bytes.size() - bytes.size() % format.nBlockAlign);
    alBufferData(buffer, AlFormat(format), bytes.data(), size, (ALsizei)format.nSamplesPerSec);

    for (const Held& h : held) {
        alSourcei(h.source, AL_BUFFER, (ALint)buffer);
        if (!h.playing) continue;
        alSourcei(h.source, AL_BYTE_OFFSET, h.offset);
        alSourcePlay(h.source);
    }
}
