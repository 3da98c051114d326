// Hearing what the sound stand-in plays: OpenAL Soft's wave driver writes the
// mixed output to a file, and these helpers read it back and measure it.
#pragma once

#include <string>
#include <vector>

// Points OpenAL at its wave driver, writing to a file of this process, with
// float stereo output and nothing (limiter, dither, HRTF) that would change
// levels. Call before the first sound device opens; once is enough.
void UseWaveOutput();
// The file the wave driver writes; complete once the device has closed.
std::string WaveOutputFile();

// The mixed output: float samples per channel.
struct Capture {
    int                             rate = 0;
    std::vector<std::vector<float>> channels;

    size_t Frames() const { return channels.empty() ? 0 : channels[0].size(); }
    double Seconds(size_t frames) const { return (double)frames / rate; }
};

// Reads the wave driver's file; an empty capture when it cannot.
Capture ReadCapture(const std::string& path);

// A stretch of output that is not silent, in frames.
struct Burst {
    size_t begin;
    size_t end;
    size_t Length() const { return end - begin; }
};

// The bursts of sound on a channel, split at silences of at least gapSeconds.
std::vector<Burst> FindBursts(const Capture& capture, int channel, double gapSeconds = 0.05);
// Root mean square of the middle half of a burst.
double MiddleRms(const Capture& capture, int channel, const Burst& burst);
// Power of one frequency over a burst (Goertzel).
double PowerAt(const Capture& capture, int channel, const Burst& burst, double frequency);
