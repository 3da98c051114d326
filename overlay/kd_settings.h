// The settings script "KDKernel_dx8.sp" beside the library: which textures to
// replace ("[KD_Texture_Identify]": "signature>replacement" lines) and which
// glyph tables describe the game's fonts ("[KD_Vertex_Identify]": "NN,table"
// lines, NN the points per table line in hexadecimal). Lines end with CR LF.
#pragma once

#include "kd_texture_identify.h"
#include "kd_try.h"
#include "kd_vertex_identify.h"

#include <string>
#include <vector>

constexpr char     KD_SETTINGS_SCRIPT[]     = "KDKernel_dx8.sp";
constexpr uint32_t KD_SETTINGS_MAX_SIZE     = 1000000;
constexpr int      KD_MAX_REPLACEMENT_LINES = 256;

struct KDReplacementLine {
    std::string signature;     // file names as written, relative to the library's folder
    std::string replacement;
};

struct KDGlyphTableLine {
    int         pointsPerLine;
    std::string table;
};

struct KDSettingsScript {
    std::vector<KDReplacementLine> replacements;   // at most 256
    std::vector<KDGlyphTableLine>  glyphTables;    // at most 32
};

// Each section is found by its header line anywhere in the text and read line
// by line up to its first line that does not fit its form. A missing section
// gives no lines.
KDSettingsScript KD_ParseSettingsScript(const char* text, uint32_t length);

enum KD_SettingsResult {
    KD_SETTINGS_OK,
    KD_SETTINGS_BAD_SCRIPT,   // missing, empty or over 1000000 bytes
    KD_SETTINGS_BAD_TABLE,    // a glyph table yielded no line (its path in failedPath)
};

// Reads the script of the folder and loads everything it names: the
// replacement list (cleared first) and the glyph tables with their page
// signatures. Names whose path under the folder would not fit KD_MAX_PATH are
// refused with a report to the logger (a refused table is a bad table).
// tableCount is the number of tables loaded.
KD_SettingsResult KD_LoadSettings(const char* folder, KDCDXTextureIdentify& replacements,
                                  KDCDXVertexIdentify* tables, int& tableCount, std::string& failedPath,
                                  KD_Try& logger);

// "<folder>/<name>" into path; false (path empty) when it does not fit.
bool KD_JoinPath(const char* folder, const char* name, char (&path)[KD_MAX_PATH]);
