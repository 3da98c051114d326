// PCM WAV files built chunk by chunk, so a caller can also add, pad, shorten
// or break any part.
#pragma once

#include <stdint.h>

#include <string>

struct PcmFormat {
    int channels;   // 1 or 2
    int rate;       // frames a second
    int bits;       // 8 or 16
};

// Appends one sample of v (-1 to 1, clamped) as bits store it: 8 bits
// unsigned around 128, 16 bits signed little-endian.
void PutSample(std::string& data, int bits, double v);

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
