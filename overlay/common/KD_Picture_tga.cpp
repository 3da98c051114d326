/*
 * Reads a whole TGA file into one buffer, checks its 18-byte header and keeps a pointer to the
 * first pixel inside that buffer. Row hides the storage order, so callers see row 0 at the top
 * either way. Initialize must have returned 1 before Row is called.
 */
#include "KD_Picture_tga.h"

#include "kd_path.h"
#include "kd_texts.h"

#include <string.h>

#include <new>
#include <string>

namespace {

const char k_source[] = "common\\KD_Picture_tga";

const int     k_headerSize   = 18;
const uint8_t k_trueColour   = 2;
const uint8_t k_bitsAPixel   = 32;
const uint8_t k_topLeftFlag  = 0x20;

// TGA stores 16-bit numbers low byte first: the bytes 0x00 0x02 give 512.
uint16_t Word(const uint8_t* bytes) { return (uint16_t)(bytes[0] | bytes[1] << 8); }

} // namespace

int KD_Picture_tga::Initialize(const char* path)
{
    // The old image goes first, so a failed load leaves a null pixel pointer and a size of 0.
    m_file.clear();
    m_pixels = nullptr;
    m_width = m_height = 0;
    if (!path || strlen(path) >= sizeof m_path) return 0;
    strcpy(m_path, path);
    KD_LogBesideFile(m_try, path);

    const uint32_t size = KD_Try::ReadWholeFile(path, nullptr, 0, 0, 0);
    if (size < k_headerSize) {
        m_try.Report((std::string(KD_TEXT_BAD_PICTURE) + path).c_str(), k_source, __LINE__);
        return 0;
    }
    try {
        m_file.resize((size_t)size + 1);
    } catch (const std::bad_alloc&) {
        m_try.Report(KD_TEXT_PICTURE_NO_MEMORY, k_source, __LINE__);
        return 0;
    }
    if (KD_Try::ReadWholeFile(path, m_file.data(), (uint32_t)m_file.size(), 0, 0) != size) return 0;

    const uint8_t* header = m_file.data();
    const uint16_t width = Word(header + 12), height = Word(header + 14);
    const size_t   pixelStart = (size_t)k_headerSize + header[0];   // after the image id
    // Without a colour map the pixels directly follow the image id. A 256 by 256 image with no id
    // needs 18 + 262144 = 262162 bytes; a longer file passes, as a TGA may carry data after its
    // pixels.
    const bool valid = header[1] == 0 && header[2] == k_trueColour && header[16] == k_bitsAPixel && width > 0 &&
                       width == height && pixelStart + (size_t)width * height * 4 <= size;
    if (!valid) {
        m_try.Report((std::string(KD_TEXT_BAD_PICTURE) + path).c_str(), k_source, __LINE__);
        m_file.clear();
        return 0;
    }
    m_pixels  = header + pixelStart;
    m_width   = width;
    m_height  = height;
    m_topDown = (header[17] & k_topLeftFlag) != 0;
    return 1;
}

const uint8_t* KD_Picture_tga::Row(int y) const
{
    // In a bottom-up image of height 256, row 0 is stored row 255.
    const int stored = m_topDown ? y : m_height - 1 - y;
    return m_pixels + (size_t)stored * m_width * 4;
}
