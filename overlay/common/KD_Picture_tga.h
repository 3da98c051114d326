// The overlay's font image: an uncompressed 32-bit TGA (pixels blue, green,
// red, alpha) read whole into memory.
#pragma once

#include "kd_try.h"

#include <cstdint>
#include <vector>

class KD_Picture_tga {
public:
    // Reads the file; 1 when it is an uncompressed true-colour image of 32
    // bits a pixel, square, with all its pixels present. Reports why not to
    // the logger, which writes to the image's folder.
    int Initialize(const char* path);

    uint16_t GetWidth() const { return m_width; }
    uint16_t GetHeight() const { return m_height; }
    // The pixels of image row y counted from the top; y below the height.
    const uint8_t* Row(int y) const;

private:
    KD_Try               m_try;
    char                 m_path[KD_MAX_PATH] = {};
    std::vector<uint8_t> m_file;
    const uint8_t*       m_pixels   = nullptr;
    uint16_t             m_width    = 0;
    uint16_t             m_height   = 0;
    bool                 m_topDown  = false;   // rows are normally stored from the bottom up
};
