/*
 * Builds one texture-coordinate box per character byte from a font's table file and uses the boxes
 * to name the character a quad shows. Initialize_vertex_tab widens the boxes and
 * LoadPageSignatures fills the page list, whose records give the byte range of each page.
 * FindGlyph needs both: the page limits which bytes are tried and the boxes decide among them.
 * Loading a second table into the same object widens the existing boxes further, since nothing
 * resets them.
 */
#include "kd_vertex_identify.h"

#include "kd_path.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char k_source[] = "KDCDXVertexIdentify";
const char k_load[]   = "KDCDXVertexIdentify::Initialize_vertex_tab";

// Far more than any font's table; a larger file is no table.
constexpr uint32_t k_maxTableSize = 16 * 1024 * 1024;
// Above the starting maximum of 0, so Holds is false for every point until the box has been
// widened.
constexpr float    k_emptyMin     = 10000.0f;

void Widen(KDGlyphBox& box, float u, float v)
{
    // NaN fails every comparison and so widens nothing.
    if (u < box.uMin) box.uMin = u;
    if (u > box.uMax) box.uMax = u;
    if (v < box.vMin) box.vMin = v;
    if (v > box.vMax) box.vMax = v;
}

// Edges count as inside, so a quad whose corners equal the table's own points still matches.
bool Holds(const KDGlyphBox& box, const float* uv)
{
    return box.uMin <= uv[0] && uv[0] <= box.uMax && box.vMin <= uv[1] && uv[1] <= box.vMax;
}

void ReportFile(KD_Try& logger, const char* path, const char* what, int line)
{
    const std::string message = std::string(k_load) + ": " + path + what;
    logger.Report(message.c_str(), k_source, line);
}

} // namespace

KDCDXVertexIdentify::KDCDXVertexIdentify()
{
    for (KDGlyphBox& box : m_boxes) box = {k_emptyMin, k_emptyMin, 0.0f, 0.0f};
}

int KDCDXVertexIdentify::Initialize_vertex_tab(const char* tablePath, int pointsPerLine)
{
    if (!tablePath) return 0;
    // Set before the checks below, so that their reports have a file to go to.
    KD_LogBesideFile(m_try, tablePath);
    try {
        if (pointsPerLine < 1 || pointsPerLine > 255) {
            ReportFile(m_try, tablePath, ": points per line out of range", __LINE__);
            return 0;
        }
        const uint32_t size = KD_Try::ReadWholeFile(tablePath, nullptr, 0, 0, 0);
        if (size == 0 || size > k_maxTableSize) {
            ReportFile(m_try, tablePath, size ? " is too large" : " is missing or empty", __LINE__);
            return 0;
        }
        std::vector<char> text(size + 1);
        const uint32_t got = KD_Try::ReadWholeFile(tablePath, text.data(), size + 1, 0, 0);
        // With 4 points a line must be 4 * 18 + 2 = 74 characters long, its line end not counted.
        const size_t lineLength = (size_t)pointsPerLine * KD_GLYPH_POINT_SIZE + KD_GLYPH_LINE_HEAD;
        int lines = 0;
        for (uint32_t start = 0; start < got;) {
            const char* begin = text.data() + start;
            const char* end   = (const char*)memmem(begin, got - start, "\r\n", 2);
            // The last line may lack a line end; it then runs to the end of the bytes read.
            const size_t length = end ? (size_t)(end - begin) : got - start;
            start += (uint32_t)length + (end ? 2 : 0);
            if (length != lineLength) continue;
            // The cast keeps bytes from 0x80 up from becoming negative indexes where char is
            // signed. Several lines for one byte widen the same box.
            KDGlyphBox& box = m_boxes[(uint8_t)begin[0]];
            for (int i = 0; i < pointsPerLine; ++i) {
                const char* point = begin + KD_GLYPH_LINE_HEAD + KD_GLYPH_POINT_SIZE * i;
                // A point is two fields of nine characters, u and then v. At most eight digits of
                // each are read, so the ninth character is skipped.
                Widen(box, KD_Try::HexToFloat(point), KD_Try::HexToFloat(point + 9));
            }
            ++lines;
        }
        if (lines == 0) ReportFile(m_try, tablePath, ": no line of the table's length", __LINE__);
        return lines;
    } catch (...) {
        // The report uses a fixed text because building a string could throw again. Boxes widened
        // before the exception stay widened.
        m_try.Report(k_load, k_source, __LINE__);
        return 0;
    }
}

int KDCDXVertexIdentify::LoadPageSignatures(const char* tablePath)
{
    if (!tablePath) return 0;
    const size_t length = strlen(tablePath);
    if (length < 3) return 0;
    // For example "font.vt" becomes "font" and the first page is "font_000.ti".
    const std::string base(tablePath, length - 3);
    int pages = 0;
    for (int page = 0; page < KDCDXTextureIdentify::MAX_RECORDS; ++page) {
        char path[KD_MAX_PATH];
        const int written = snprintf(path, sizeof(path), "%s_%03d.ti", base.c_str(), page);
        // Each page number takes three digits, so all the paths are equally long and when one does
        // not fit, none does.
        if (written < 0 || written >= (int)sizeof(path)) {
            ReportFile(m_try, tablePath, ": its page signatures' paths are too long", __LINE__);
            return pages;
        }
        if (m_pages.Initialize_texture_identify(path, nullptr) > 0) ++pages;
    }
    return pages;
}

int KDCDXVertexIdentify::FindGlyph(const float* uvMin, const float* uvMax, int page) const
{
    if (!uvMin || !uvMax) return 0;
    const KDTextureSignature* record = m_pages.GetRecord(page);
    if (!record) return 0;
    // A lastChar of 300 is cut to 254, which keeps the index inside the boxes. A range whose first
    // byte lies above its last tries nothing.
    const uint32_t last = record->lastChar < 255 ? record->lastChar : 254;
    for (uint32_t c = record->firstChar; c <= last; ++c)
        if (Holds(m_boxes[c], uvMin) && Holds(m_boxes[c], uvMax)) return (int)c;
    return 0;
}
