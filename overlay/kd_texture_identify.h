// Texture signatures: a texture level the game has just filled is known by
// its format, size and the bytes at ten sampled offsets. One list carries
// replacement files copied over matching levels; each glyph table owns a list
// of its font's pages, each with the range of character bytes it carries.
#pragma once

#include "kd_try.h"

#include <cstdint>

constexpr int KD_SIGNATURE_SAMPLES      = 10;
constexpr int KD_SIGNATURE_SAMPLE_BYTES = 16;
// A ".ti" file: five fields of eight hexadecimal digits on the first line,
// then ten lines of an offset and 32 digits; shorter files are refused.
constexpr uint32_t KD_SIGNATURE_FILE_SIZE = 476;

// Textures a record remembers at once: a page the game loads twice (two fonts
// drawn from the same image) is known in each.
constexpr int KD_SIGNATURE_TEXTURES = 4;

struct KDTextureSignature {
    uint32_t    format;                                                // D3DFORMAT; 0 ends the usable records
    uint32_t    width;
    uint32_t    height;
    uint32_t    sampleOffsets[KD_SIGNATURE_SAMPLES];                   // byte offsets into the locked level
    uint8_t     sampleBytes[KD_SIGNATURE_SAMPLES][KD_SIGNATURE_SAMPLE_BYTES];
    const void* textures[KD_SIGNATURE_TEXTURES];                       // those that matched, the last first; null: none
    uint32_t    firstChar;                                             // glyph pages: the bytes on this page
    uint32_t    lastChar;
    char        replacementPath[KD_MAX_PATH];                          // empty: no replacement
};

class KDCDXTextureIdentify {
public:
    static constexpr int MAX_RECORDS = 256;

    KDCDXTextureIdentify();
    ~KDCDXTextureIdentify();
    KDCDXTextureIdentify(const KDCDXTextureIdentify&)            = delete;
    KDCDXTextureIdentify& operator=(const KDCDXTextureIdentify&) = delete;

    // Adds the signature of the file, with the replacement file (or null).
    // Returns the new count, 0 when nothing was added (missing, short or
    // unreadable file, list full, replacement path too long). The logger
    // writes to the signature file's folder.
    int Initialize_texture_identify(const char* signaturePath, const char* replacementPath);
    // Frees every record.
    void Clear();

    // The index of the first record the level matches, which then remembers
    // the texture; -1 for none, null bytes, a zero size or a null texture.
    int Match(const uint8_t* level, uint32_t size, uint32_t format, uint32_t width, uint32_t height,
              const void* texture);
    // The first record that remembers the texture, or -1.
    int FindByTexture(const void* texture) const;
    // A released texture: no record remembers it any more.
    void ForgetTexture(const void* texture);
    // Matches, and copies the record's replacement file over the level when
    // the file is exactly size bytes long. Nonzero when the level changed.
    int TextureReplace(uint8_t* level, uint32_t size, uint32_t format, uint32_t width, uint32_t height,
                       const void* texture);

    uint32_t GetCount() const { return m_count; }
    // Null outside 0 .. count - 1.
    const KDTextureSignature* GetRecord(int index) const;
    KD_Try& GetLogger() { return m_try; }

private:
    KDTextureSignature* m_records[MAX_RECORDS];   // owned; null past the count
    uint32_t            m_count;
    KD_Try              m_try;
};
