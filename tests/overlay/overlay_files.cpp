/*
 * Builds the overlay's data files as strings, which the tests write to disk themselves, and reads
 * back its log. SamplesOf cuts samples from a texture level for TiFile to print as hex, GlyphLine
 * prints one table line without its line end, and ResFile numbers and joins dictionary records.
 * Gbk converts text for use in such files.
 */
#include "overlay_files.h"

#include <cstdio>
#include <cstring>
#include <iconv.h>

std::string TiFile(uint32_t format, uint32_t width, uint32_t height, uint32_t firstChar, uint32_t lastChar,
                   const std::vector<TiSample>& samples)
{
    char line[128];
    snprintf(line, sizeof(line), "%08X %08X %08X %08X %08X\r\n", format, width, height, firstChar, lastChar);
    std::string text = line;
    for (size_t i = 0; i < 10; ++i) {
        // Missing samples are written as zeros, and those past the tenth are ignored.
        const TiSample sample = i < samples.size() ? samples[i] : TiSample{0, {}};
        snprintf(line, sizeof(line), "%08X ", sample.offset);
        text += line;
        for (uint8_t b : sample.bytes) {
            snprintf(line, sizeof(line), "%02X", b);
            text += line;
        }
        text += "\r\n";
    }
    return text;
}

std::vector<TiSample> SamplesOf(const std::vector<uint8_t>& level)
{
    std::vector<TiSample> samples;
    for (size_t i = 0; i < 10; ++i) {
        TiSample sample;
        // Multiplying before dividing puts the last sample exactly on the final 16 bytes: a level
        // of 1024 bytes gives 0, 112, 224 and so on to 1008. The level must hold at least 16
        // bytes, since the subtraction is unsigned.
        sample.offset = (uint32_t)((level.size() - 16) * i / 9);
        memcpy(sample.bytes, level.data() + sample.offset, 16);
        samples.push_back(sample);
    }
    return samples;
}

std::string GlyphLine(char character, const std::vector<std::pair<float, float>>& points)
{
    std::string text(1, character);
    text += ' ';
    for (const auto& point : points) {
        uint32_t u, v;
        // Copying the bits keeps the float exact in the text; 0.5f becomes 3F000000.
        memcpy(&u, &point.first, 4);
        memcpy(&v, &point.second, 4);
        char field[32];
        snprintf(field, sizeof(field), "%08X,%08X;", u, v);
        text += field;
    }
    return text;
}

std::string ResFile(const std::vector<ResRecord>& records)
{
    std::string text = "dictionary\r\n";
    int number = 1;
    for (const ResRecord& record : records) {
        char head[64];
        snprintf(head, sizeof(head), "kvdzt_res_No.%08d", number++);
        text += head + record.flagWords + "\r\nkvdzt_ENG:" + record.key + "\r\nkvdzt_CHI:" + record.translation +
                "\r\n\r\n";
    }
    return text;
}

std::string OverlayLog()
{
    return ReadFile("KD_Try_Error.log");
}

std::string Gbk(const std::string& utf8)
{
    iconv_t convert = iconv_open("GBK", "UTF-8");
    // A GBK character takes at most two bytes and a UTF-8 one at least one, so twice the input is
    // always enough.
    std::string result(utf8.size() * 2 + 1, '\0');
    char*  in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char*  out = &result[0];
    size_t outLeft = result.size();
    iconv(convert, &in, &inLeft, &out, &outLeft);
    iconv_close(convert);
    // iconv lowers outLeft as it writes, so this cuts the buffer to the bytes produced.
    result.resize(result.size() - outLeft);
    return result;
}
