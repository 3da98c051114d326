// WAV images for the sound tests: PCM tones and RIFF files built chunk by
// chunk, so a test can add, pad, shorten or break any part.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

struct PcmFormat {
    int channels;
    int rate;
    int bits;
};

// A sine tone of the format's samples, every channel alike; amplitude is a
// fraction of full scale.
std::string ToneData(const PcmFormat& format, double frequency, double seconds, double amplitude = 0.5);

// The 16 bytes of a PCM "fmt " chunk.
std::string PcmFormatBytes(const PcmFormat& format);

// One chunk: id, size, data, and the pad byte after odd data.
std::string Chunk(const std::string& id, const std::string& data);
// A chunk whose size field says size whatever the data holds (no pad byte).
std::string ChunkClaiming(const std::string& id, uint32_t size, const std::string& data);
// "RIFF", the size of what follows, "WAVE" and the chunks.
std::string RiffWave(const std::string& chunks);

// The usual file: "fmt " then "data".
std::string PcmWav(const PcmFormat& format, const std::string& data);
