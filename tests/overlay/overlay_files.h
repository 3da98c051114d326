// Test support: the overlay's data files written from their layouts, and its
// error log in the test's folder.
#pragma once

#include "test_folder.h"

#include <cstdint>
#include <string>
#include <vector>

struct TiSample {
    uint32_t offset;
    uint8_t  bytes[16];
};

// A ".ti" signature: 476 bytes with CR LF line ends.
std::string TiFile(uint32_t format, uint32_t width, uint32_t height, uint32_t firstChar, uint32_t lastChar,
                   const std::vector<TiSample>& samples);

// Ten samples of the level's bytes at evenly spread offsets.
std::vector<TiSample> SamplesOf(const std::vector<uint8_t>& level);

// One glyph-table line: the character, then its points (u, v) as the bit
// patterns of their floats.
std::string GlyphLine(char character, const std::vector<std::pair<float, float>>& points);

// A dictionary record as the ".res" files hold it.
struct ResRecord {
    std::string key;
    std::string translation;
    std::string flagWords;   // e.g. " DT_CENTER "
};
std::string ResFile(const std::vector<ResRecord>& records);

// The overlay's error log of the working folder ("" when none was written).
std::string OverlayLog();

// UTF-8 text in GBK, as the overlay's files hold it.
std::string Gbk(const std::string& utf8);
