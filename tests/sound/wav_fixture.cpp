#include "wav_fixture.h"

#include <math.h>

namespace {

std::string Le(uint32_t v, int bytes)
{
    std::string s;
    for (int i = 0; i < bytes; ++i) s += (char)((v >> (8 * i)) & 0xFF);
    return s;
}

} // namespace

std::string ToneData(const PcmFormat& format, double frequency, double seconds, double amplitude)
{
    std::string data;
    const int frames = (int)(seconds * format.rate);
    for (int i = 0; i < frames; ++i) {
        double v = amplitude * sin(2.0 * M_PI * frequency * i / format.rate);
        for (int c = 0; c < format.channels; ++c) {
            if (format.bits == 8) data += (char)(uint8_t)lround(128.0 + 127.0 * v);
            else data += Le((uint32_t)(int16_t)lround(32767.0 * v), 2);
        }
    }
    return data;
}

std::string PcmFormatBytes(const PcmFormat& f)
{
    const int block = f.channels * f.bits / 8;
    return Le(1, 2) + Le(f.channels, 2) + Le(f.rate, 4) + Le(f.rate * block, 4) + Le(block, 2) + Le(f.bits, 2);
}

std::string Chunk(const std::string& id, const std::string& data)
{
    std::string c = ChunkClaiming(id, (uint32_t)data.size(), data);
    if (data.size() % 2) c += '\0';
    return c;
}

std::string ChunkClaiming(const std::string& id, uint32_t size, const std::string& data)
{
    return id + Le(size, 4) + data;
}

std::string RiffWave(const std::string& chunks)
{
    return "RIFF" + Le((uint32_t)(4 + chunks.size()), 4) + "WAVE" + chunks;
}

std::string PcmWav(const PcmFormat& format, const std::string& data)
{
    return RiffWave(Chunk("fmt ", PcmFormatBytes(format)) + Chunk("data", data));
}
