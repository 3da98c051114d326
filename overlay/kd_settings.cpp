/*
 * Reads the overlay's settings script and loads the files it names. KD_LoadSettings reads the
 * text, KD_ParseSettingsScript turns its two sections into lists of lines, and the replacement
 * list is filled before the glyph tables. A replacement path that is too long is reported and
 * passed over, while a glyph table that cannot be loaded stops the work and leaves its path in
 * failedPath.
 */
#include "kd_settings.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char k_source[]         = "KDKernel_dx8";
// The line end is part of the header, so the section's text begins right after the match, and a
// script with bare LF line ends has no section that can be found.
const char k_textureSection[] = "[KD_Texture_Identify]\r\n";
const char k_vertexSection[]  = "[KD_Vertex_Identify]\r\n";
// 脚本不存在，或者文件大小为0，或者文件大小大于 1000000。
const char k_badScript[] = "\xbd\xc5\xb1\xbe\xb2\xbb\xb4\xe6\xd4\xda\xa3\xac\xbb\xf2\xd5\xdf\xce\xc4\xbc\xfe"
                           "\xb4\xf3\xd0\xa1\xce\xaa" "0\xa3\xac\xbb\xf2\xd5\xdf\xce\xc4\xbc\xfe\xb4\xf3\xd0\xa1"
                           "\xb4\xf3\xd3\xda 1000000\xa1\xa3";

// The lines of the section whose header line occurs first in the text, one
// at a time: each call gives the next line ended by CR LF.
class SectionLines {
public:
    // The text is borrowed, not copied, so it must outlive this object. A header that is not found
    // leaves m_at null, and Next then gives no line.
    SectionLines(const char* text, uint32_t length, const char* header)
    {
        const size_t headerLength = strlen(header);
        const char*  found        = (const char*)memmem(text, length, header, headerLength);
        m_at  = found ? found + headerLength : nullptr;
        m_end = text + length;
    }

    bool Next(const char*& line, size_t& length)
    {
        if (!m_at) return false;
        // Text after the last CR LF is not given out, so the script's final line needs its line
        // end. An empty line comes back with length 0.
        const char* end = (const char*)memmem(m_at, (size_t)(m_end - m_at), "\r\n", 2);
        if (!end) return false;
        line   = m_at;
        length = (size_t)(end - m_at);
        m_at   = end + 2;
        return true;
    }

private:
    const char* m_at;
    const char* m_end;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void ReportName(KD_Try& logger, const char* what, const std::string& name, int line)
{
    const std::string message = std::string(KD_SETTINGS_SCRIPT) + ": " + what + name;
    logger.Report(message.c_str(), k_source, line);
}

void LoadReplacements(const char* folder, const KDSettingsScript& script, KDCDXTextureIdentify& list,
                      KD_Try& logger)
{
    list.Clear();
    for (const KDReplacementLine& line : script.replacements) {
        char signature[KD_MAX_PATH], replacement[KD_MAX_PATH];
        if (!KD_JoinPath(folder, line.signature.c_str(), signature) ||
            !KD_JoinPath(folder, line.replacement.c_str(), replacement)) {
            ReportName(logger, "path too long: ", line.signature + ">" + line.replacement, __LINE__);
            continue;
        }
        // A zero result is reported here only when the signature file also reads as size 0, that
        // is, missing or empty.
        if (list.Initialize_texture_identify(signature, replacement) == 0 &&
            KD_Try::ReadWholeFile(signature, nullptr, 0, 0, 0) == 0)
            ReportName(logger, "no signature file ", signature, __LINE__);
    }
}

KD_SettingsResult LoadGlyphTables(const char* folder, const KDSettingsScript& script,
                                  KDCDXVertexIdentify* tables, int& tableCount, std::string& failedPath,
                                  KD_Try& logger)
{
    for (const KDGlyphTableLine& line : script.glyphTables) {
        char path[KD_MAX_PATH];
        if (!KD_JoinPath(folder, line.table.c_str(), path)) {
            failedPath = std::string(folder) + "/" + line.table;
            ReportName(logger, "path too long: ", line.table, __LINE__);
            return KD_SETTINGS_BAD_TABLE;
        }
        // The parser keeps at most KD_MAX_GLYPH_TABLES lines and KD_LoadSettings starts the count
        // at 0, so the caller's array must hold that many tables.
        KDCDXVertexIdentify& table = tables[tableCount];
        if (table.Initialize_vertex_tab(path, line.pointsPerLine) == 0) {
            failedPath = path;
            return KD_SETTINGS_BAD_TABLE;
        }
        table.LoadPageSignatures(path);
        // Counted only once the table has loaded, so after a failure tableCount still tells how
        // many earlier tables are ready.
        ++tableCount;
    }
    return KD_SETTINGS_OK;
}

} // namespace

bool KD_JoinPath(const char* folder, const char* name, char (&path)[KD_MAX_PATH])
{
    const int written = snprintf(path, sizeof(path), "%s/%s", folder ? folder : "", name ? name : "");
    // snprintf returns the length it needed, so a result equal to the buffer size already means a
    // cut path: the terminator took the last place. The cut path is then emptied so that it cannot
    // name some other file.
    if (written >= 0 && written < (int)sizeof(path)) return true;
    path[0] = '\0';
    return false;
}

KDSettingsScript KD_ParseSettingsScript(const char* text, uint32_t length)
{
    KDSettingsScript script;
    if (!text) return script;
    const char* line;
    size_t      lineLength;

    SectionLines replacements(text, length, k_textureSection);
    while (script.replacements.size() < (size_t)KD_MAX_REPLACEMENT_LINES && replacements.Next(line, lineLength)) {
        const char* arrow = (const char*)memchr(line, '>', lineLength);
        // A line without '>' ends the section, which is how a blank line or the next section's
        // header stops the loop. "a.sig>b.tga" splits into "a.sig" and "b.tga"; a second '>' would
        // stay in the replacement's name.
        if (!arrow) break;
        script.replacements.push_back({std::string(line, (size_t)(arrow - line)),
                                       std::string(arrow + 1, (size_t)(line + lineLength - arrow - 1))});
    }

    SectionLines tables(text, length, k_vertexSection);
    while (script.glyphTables.size() < (size_t)KD_MAX_GLYPH_TABLES && tables.Next(line, lineLength)) {
        // The length is tested first so that the three characters read belong to this line.
        // "24,a.tab" gives the digits "24" and the table name "a.tab"; a line of another shape
        // ends the section.
        if (lineLength < 3 || !IsDigit(line[0]) || !IsDigit(line[1]) || line[2] != ',') break;
        const char digits[3] = {line[0], line[1], '\0'};
        script.glyphTables.push_back({(int)KD_Try::HexToInt(digits), std::string(line + 3, lineLength - 3)});
    }
    return script;
}

KD_SettingsResult KD_LoadSettings(const char* folder, KDCDXTextureIdentify& replacements,
                                  KDCDXVertexIdentify* tables, int& tableCount, std::string& failedPath,
                                  KD_Try& logger)
{
    tableCount = 0;
    failedPath.clear();
    char path[KD_MAX_PATH];
    const uint32_t size = KD_JoinPath(folder, KD_SETTINGS_SCRIPT, path)
                              ? KD_Try::ReadWholeFile(path, nullptr, 0, 0, 0) : 0;
    // The call without a buffer gives only the size, so an oversized script is refused before
    // memory is taken for it.
    if (size == 0 || size > KD_SETTINGS_MAX_SIZE) {
        logger.Report(k_badScript, k_source, __LINE__);
        return KD_SETTINGS_BAD_SCRIPT;
    }
    std::vector<char> text(size + 5);
    const uint32_t got = KD_Try::ReadWholeFile(path, text.data(), size + 5, 0, 0);
    // Parsing is bounded by the count the second read returned, not by the size found earlier.
    const KDSettingsScript script = KD_ParseSettingsScript(text.data(), got);
    LoadReplacements(folder, script, replacements, logger);
    return LoadGlyphTables(folder, script, tables, tableCount, failedPath, logger);
}
