#include "wav_writer.h"

#include "file_bytes.h"

#include <math.h>

#include <algorithm>

namespace {

const uint32_t k_waveFormatPcm = 1;

} // namespace

void PutSample(std::string& data, int bits, double v)
{
    v = std::max(-1.0, std::min(1.0, v));
    if (bits == 8) data += (char)(uint8_t)lround(128.0 + 127.0 * v);
    else PutLittleEndian(data, (uint32_t)(int16_t)lround(32767.0 * v), 2);
}

std::string PcmFormatBytes(const PcmFormat& format)
{
    const uint32_t block = (uint32_t)(format.channels * format.bits / 8);
    std::string out;
    PutLittleEndian(out, k_waveFormatPcm, 2);
    PutLittleEndian(out, (uint32_t)format.channels, 2);
    PutLittleEndian(out, (uint32_t)format.rate, 4);
    PutLittleEndian(out, (uint32_t)format.rate * block, 4);
    PutLittleEndian(out, block, 2);
    PutLittleEndian(out, (uint32_t)format.bits, 2);
    return out;
}

std::string Chunk(const std::string& id, const std::string& data)
{
    std::string out = ChunkClaiming(id, (uint32_t)data.size(), data);
    if (data.size() % 2) out += '\0';
    return out;
}

std::string ChunkClaiming(const std::string& id, uint32_t size, const std::string& data)
{
    std::string out = id;
    PutLittleEndian(out, size, 4);
    return out + data;
}

std::string RiffWave(const std::string& chunks)
{
    std::string out = "RIFF";
    PutLittleEndian(out, (uint32_t)(4 + chunks.size()), 4);
    return out + "WAVE" + chunks;
}

std::string PcmWav(const PcmFormat& format, const std::string& data)
{
    return RiffWave(Chunk("fmt ", PcmFormatBytes(format)) + Chunk("data", data));
}
