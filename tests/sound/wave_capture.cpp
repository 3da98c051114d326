/*
 * Sends OpenAL's output to a WAV file in a temporary folder, then parses and measures it.
 * UseWaveOutput must run before OpenAL reads its settings, and ReadCapture after the device
 * closes. The resulting per-channel floats go to FindBursts, whose frame ranges MiddleRms and
 * PowerAt take. The folder name is the one shared state: empty means not set up, and the output
 * path and the cleanup at exit are built from it.
 */
#include "wave_capture.h"

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// UseWaveOutput touches this static before it calls atexit, so the string is destroyed after the
// cleanup handler that reads it.
std::string& OutputFolder()
{
    static std::string folder;
    return folder;
}

// Copies bytes because a field may be unaligned; the value is right on a little-endian host, and
// the caller must ensure four bytes exist at that offset.
uint32_t U32(const std::string& s, size_t at)
{
    uint32_t v = 0;
    memcpy(&v, s.data() + at, 4);
    return v;
}

uint16_t U16(const std::string& s, size_t at)
{
    uint16_t v = 0;
    memcpy(&v, s.data() + at, 2);
    return v;
}

void RemoveWaveOutput()
{
    unlink(WaveOutputFile().c_str());
    // Both files go first, since rmdir removes only an empty folder.
    unlink((OutputFolder() + "/alsoft.conf").c_str());
    rmdir(OutputFolder().c_str());
}

} // namespace

void UseWaveOutput()
{
    if (!OutputFolder().empty()) return;
    // A writable array, because mkdtemp replaces the X's in place.
    char folder[] = "/tmp/vorlane-wave-XXXXXX";
    if (!mkdtemp(folder)) abort();
    OutputFolder() = folder;
    atexit(RemoveWaveOutput);
    const std::string conf = OutputFolder() + "/alsoft.conf";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is exported.
    std::ofstream(conf) << "[general]\n"
                           "drivers = wave\n"
                           "channels = stereo\n"
                           "sample-type = float32\n"
                           "output-limiter = false\n"
                           "dither = false\n"
                           "hrtf = false\n"
                           "[wave]\n"
                           "file = " << WaveOutputFile() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
}

std::string WaveOutputFile()
{
    return OutputFolder() + "/output.wav";
}

Capture ReadCapture(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Capture capture;
    if (file.size() < 12 || file.compare(0, 4, "RIFF") != 0 || file.compare(8, 4, "WAVE") != 0) return capture;

    int channels = 0, bits = 0;
    bool isFloat = false;
    for (size_t at = 12; at + 8 <= file.size();) {
        const std::string id = file.substr(at, 4);
        const size_t size = U32(file, at + 4);
        const size_t data = at + 8;
        if (id == "fmt ") {
            const uint16_t tag = U16(file, data);
            channels = U16(file, data + 2);
            capture.rate = (int)U32(file, data + 4);
            bits = U16(file, data + 14);
            // WAVE_FORMAT_EXTENSIBLE names its sample type in the sub-format.
            isFloat = tag == 3 || (tag == 0xFFFE && U16(file, data + 24) == 3);
        } else if (id == "data" && channels > 0) {
            const size_t frameBytes = (size_t)channels * bits / 8;
            // A data size larger than the file is cut to what is there, and the loop drops a last
            // partial frame.
            const size_t end = std::min(file.size(), data + size);
            capture.channels.assign(channels, {});
            for (size_t f = data; f + frameBytes <= end; f += frameBytes) {
                for (int c = 0; c < channels; ++c) {
                    float v = 0.0f;
                    if (isFloat && bits == 32) memcpy(&v, file.data() + f + c * 4, 4);
                    else if (bits == 16) v = (int16_t)U16(file, f + c * 2) / 32768.0f;
                    capture.channels[c].push_back(v);
                }
            }
            return capture;
        }
        // Chunks start on even offsets: a 5-byte chunk at 12 puts the next at 12 + 8 + 5 + 1 = 26.
        at = data + size + (size & 1);
    }
    return capture;
}

std::vector<Burst> FindBursts(const Capture& capture, int channel, double gapSeconds)
{
    const std::vector<float>& s = capture.channels[channel];
    const size_t gap = (size_t)(gapSeconds * capture.rate);
    const float threshold = 1e-4f;
    std::vector<Burst> bursts;
    size_t quiet = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (fabsf(s[i]) < threshold) {
            ++quiet;
            continue;
        }
        // Shorter silences, such as a sine's zero crossings, stay inside the burst. At 48000 Hz a
        // gap of 0.05 s is 2400 frames.
        if (bursts.empty() || quiet >= gap) bursts.push_back({i, i + 1});
        else bursts.back().end = i + 1;
        quiet = 0;
    }
    return bursts;
}

double MiddleRms(const Capture& capture, int channel, const Burst& burst)
{
    const std::vector<float>& s = capture.channels[channel];
    // Drops a quarter at each end, so fades do not lower the level: frames 100 to 500 are measured
    // from 200 to 400.
    const size_t from = burst.begin + burst.Length() / 4, to = burst.end - burst.Length() / 4;
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += (double)s[i] * s[i];
    return to > from ? sqrt(sum / (double)(to - from)) : 0.0;
}

double PowerAt(const Capture& capture, int channel, const Burst& burst, double frequency)
{
    const std::vector<float>& s = capture.channels[channel];
    const double w = 2.0 * M_PI * frequency / capture.rate, k = 2.0 * cos(w);
    double a = 0.0, b = 0.0;
    for (size_t i = burst.begin; i < burst.end; ++i) {
        const double c = s[i] + k * a - b;
        b = a;
        a = c;
    }
    // Dividing by the length squared makes bursts of different lengths comparable: a steady sine
    // of amplitude 0.5 gives about 0.25 / 4 = 0.0625.
    return (a * a + b * b - k * a * b) / ((double)burst.Length() * burst.Length());
}
