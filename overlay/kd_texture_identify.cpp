/*
 * Recognises textures by stored signatures and overwrites their pixels with replacement files.
 * Initialize_texture_identify adds one record per signature file; Match compares format,
 * dimensions and sampled bytes with the records in load order and notes the texture's address in
 * the one that fits. TextureReplace builds on Match, while FindByTexture looks only at the noted
 * addresses. The textures are not owned here, so ForgetTexture has to be told when one goes away,
 * or a new texture at the same address passes for the old.
 */
#include "kd_texture_identify.h"

#include "kd_path.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// The record's slot that holds the texture, or -1.
int Holds(const KDTextureSignature& record, const void* texture)
{
    // A null texture would match an empty slot, so the callers turn null away first.
    for (int i = 0; i < KD_SIGNATURE_TEXTURES; ++i)
        if (record.textures[i] == texture) return i;
    return -1;
}

// The slot's texture goes, the later ones moving up.
void Drop(KDTextureSignature& record, int slot)
{
    for (int i = slot; i + 1 < KD_SIGNATURE_TEXTURES; ++i) record.textures[i] = record.textures[i + 1];
    record.textures[KD_SIGNATURE_TEXTURES - 1] = nullptr;
}

// The texture first; when all slots are taken the one matched longest ago goes.
void Remember(KDTextureSignature& record, const void* texture)
{
    const int at = Holds(record, texture);
    // Either way one slot is freed before the shift, so nothing else is pushed out: A, B, C with C
    // matched again becomes C, A, B.
    Drop(record, at >= 0 ? at : KD_SIGNATURE_TEXTURES - 1);
    for (int i = KD_SIGNATURE_TEXTURES - 1; i > 0; --i) record.textures[i] = record.textures[i - 1];
    record.textures[0] = texture;
}

const char k_source[] = "KDCDXTextureIdentify";
const char k_load[]   = "KDCDXTextureIdentify::Initialize_texture_identify";

// Byte offsets of the ".ti" fields.
constexpr int k_formatAt = 0, k_widthAt = 9, k_heightAt = 18, k_firstAt = 27, k_lastAt = 36;
constexpr int k_sampleAt = 46, k_sampleLine = 43, k_sampleBytesAt = 9;

// The digits of the next byte follow without a gap, so the pair is copied out and terminated
// before it is converted.
uint8_t HexByte(const char* text)
{
    const char pair[3] = {text[0], text[1], '\0'};
    return (uint8_t)KD_Try::HexToInt(pair);
}

// Fields are found by position alone, so text must hold all KD_SIGNATURE_FILE_SIZE characters.
void ParseSignature(const char* text, KDTextureSignature& record)
{
    record.format    = KD_Try::HexToInt(text + k_formatAt);
    record.width     = KD_Try::HexToInt(text + k_widthAt);
    record.height    = KD_Try::HexToInt(text + k_heightAt);
    record.firstChar = KD_Try::HexToInt(text + k_firstAt);
    record.lastChar  = KD_Try::HexToInt(text + k_lastAt);
    for (int i = 0; i < KD_SIGNATURE_SAMPLES; ++i) {
        const char* line = text + k_sampleAt + k_sampleLine * i;
        record.sampleOffsets[i] = KD_Try::HexToInt(line);
        for (int b = 0; b < KD_SIGNATURE_SAMPLE_BYTES; ++b)
            record.sampleBytes[i][b] = HexByte(line + k_sampleBytesAt + 2 * b);
    }
}

// The sum is taken in 64 bits because an offset near 0xFFFFFFFF would wrap to a small number in 32
// and pass the size test. A sample may end exactly at the level's end; one that reaches past it
// means no match.
bool SamplesMatch(const KDTextureSignature& record, const uint8_t* level, uint32_t size)
{
    for (int i = 0; i < KD_SIGNATURE_SAMPLES; ++i) {
        const uint64_t end = (uint64_t)record.sampleOffsets[i] + KD_SIGNATURE_SAMPLE_BYTES;
        if (end > size) return false;
        if (memcmp(level + record.sampleOffsets[i], record.sampleBytes[i], KD_SIGNATURE_SAMPLE_BYTES) != 0)
            return false;
    }
    return true;
}

// what follows the path directly, so it brings its own blank or colon; line is the caller's, so
// the report points to the failed check.
void ReportFile(KD_Try& logger, const char* what, const char* path, int line)
{
    const std::string message = std::string(k_load) + ": " + path + what;
    logger.Report(message.c_str(), k_source, line);
}

} // namespace

KDCDXTextureIdentify::KDCDXTextureIdentify() : m_count(0)
{
    memset(m_records, 0, sizeof(m_records));
}

KDCDXTextureIdentify::~KDCDXTextureIdentify()
{
    Clear();
}

// The records are owned here, so pointers obtained from GetRecord end with this call.
void KDCDXTextureIdentify::Clear()
{
    for (KDTextureSignature*& record : m_records) {
        delete record;
        record = nullptr;
    }
    m_count = 0;
}

// Returns the new number of records, which is the new record's index plus one, or 0 when nothing
// was added. The record joins the list only after it is parsed, so a refused file leaves the list
// as it was. Bytes after the first KD_SIGNATURE_FILE_SIZE are not looked at.
int KDCDXTextureIdentify::Initialize_texture_identify(const char* signaturePath, const char* replacementPath)
{
    if (!signaturePath) return 0;
    KD_LogBesideFile(m_try, signaturePath);
    try {
        const uint32_t size = KD_Try::ReadWholeFile(signaturePath, nullptr, 0, 0, 0);
        if (size == 0) return 0;   // no such page: callers probe for files
        if (size < KD_SIGNATURE_FILE_SIZE) {
            ReportFile(m_try, " is shorter than 476 bytes", signaturePath, __LINE__);
            return 0;
        }
        if (m_count >= MAX_RECORDS) {
            ReportFile(m_try, " is one signature too many (256 already)", signaturePath, __LINE__);
            return 0;
        }
        if (replacementPath && strlen(replacementPath) >= KD_MAX_PATH) {
            ReportFile(m_try, ": the replacement's path is too long", signaturePath, __LINE__);
            return 0;
        }
        char text[KD_SIGNATURE_FILE_SIZE + 1];
        if (KD_Try::ReadWholeFile(signaturePath, text, KD_SIGNATURE_FILE_SIZE, 0, KD_SIGNATURE_FILE_SIZE) !=
            KD_SIGNATURE_FILE_SIZE) {
            ReportFile(m_try, " cannot be read", signaturePath, __LINE__);
            return 0;
        }
        text[KD_SIGNATURE_FILE_SIZE] = '\0';
        KDTextureSignature* record = new KDTextureSignature();
        ParseSignature(text, *record);
        if (replacementPath) snprintf(record->replacementPath, sizeof(record->replacementPath), "%s", replacementPath);
        m_records[m_count++] = record;
        return (int)m_count;
    } catch (...) {
        m_try.Report(k_load, k_source, __LINE__);
        return 0;
    }
}

// The first record that fits wins, so load order decides between equal signatures. The cheap
// comparisons come before the samples, and a match changes the record by putting the texture first
// in its slots.
int KDCDXTextureIdentify::Match(const uint8_t* level, uint32_t size, uint32_t format, uint32_t width,
                                uint32_t height, const void* texture)
{
    if (!level || size == 0 || !texture) return -1;
    for (uint32_t i = 0; i < m_count; ++i) {
        KDTextureSignature& record = *m_records[i];
        // A record with format 0 ends the search, so records loaded after it are not reached.
        if (record.format == 0) break;
        if (record.format != format || record.width != width || record.height != height) continue;
        if (!SamplesMatch(record, level, size)) continue;
        Remember(record, texture);
        return (int)i;
    }
    return -1;
}

int KDCDXTextureIdentify::FindByTexture(const void* texture) const
{
    if (!texture) return -1;
    for (uint32_t i = 0; i < m_count; ++i)
        if (Holds(*m_records[i], texture) >= 0) return (int)i;
    return -1;
}

// Goes through all records, because a texture whose contents changed may have matched more than
// one.
void KDCDXTextureIdentify::ForgetTexture(const void* texture)
{
    for (uint32_t i = 0; i < m_count; ++i)
        for (int at; texture && (at = Holds(*m_records[i], texture)) >= 0;) Drop(*m_records[i], at);
}

// The texture is remembered by Match even when the replacement then fails or the record has none.
// The file holds the level's bare bytes, so its size must equal the level's exactly; a missing
// file counts as size 0 and is reported the same way.
int KDCDXTextureIdentify::TextureReplace(uint8_t* level, uint32_t size, uint32_t format, uint32_t width,
                                         uint32_t height, const void* texture)
{
    try {
        const int index = Match(level, size, format, width, height, texture);
        if (index < 0) return 0;
        const char* path = m_records[index]->replacementPath;
        if (path[0] == '\0') return 0;
        const uint32_t fileSize = KD_Try::ReadWholeFile(path, nullptr, 0, 0, 0);
        if (fileSize != size) {
            const std::string message = std::string("KDCDXTextureIdentify::TextureReplace: ") + path +
                                        " is not the level's size " + std::to_string(size);
            m_try.Report(message.c_str(), k_source, __LINE__);
            return 0;
        }
        // Read aside first, so a failed read leaves the level as it was.
        std::vector<uint8_t> bytes(size);
        if (KD_Try::ReadWholeFile(path, bytes.data(), size, 0, size) != size) return 0;
        memcpy(level, bytes.data(), size);
        return 1;
    } catch (...) {
        m_try.Report("KDCDXTextureIdentify::TextureReplace", k_source, __LINE__);
        return 0;
    }
}

// The record stays owned by this object; an index outside the list gives nullptr.
const KDTextureSignature* KDCDXTextureIdentify::GetRecord(int index) const
{
    return (index >= 0 && (uint32_t)index < m_count) ? m_records[index] : nullptr;
}
