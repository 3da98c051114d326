// Programs started through the overlay's launcher in a game folder of the
// test's own (the working folder): resource/ linked to the demo content,
// overlay/ a copy of the build's overlay folder (library and data), so that
// tests running in parallel hold locks of their own.
#pragma once

#include "image_files.h"

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// Lays out the working folder as a game folder; without data, overlay/ holds
// the library alone. "" on success, else what is missing.
std::string MakeOverlayGame(bool withData);

// Starts program (a path) through scripts/vorlane-overlay in the working
// folder, or plainly when overlay is false; its standard error into
// stderrFile. videoDriver null leaves SDL's choice. -1 when it cannot start.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& args, bool overlay,
                   const char* videoDriver = "offscreen", const char* stderrFile = "stderr.txt");

// The overlay's text demo: draws the strings at (0.1, y) for each, writes
// its last frame to frame; returns its wait status (-1 when it hung).
int RunTextDemo(const std::vector<std::pair<std::string, float>>& texts, const std::string& frame, bool overlay,
                const std::vector<std::string>& extra = {});

// The leftmost and rightmost ink column of the band of rows (-1 when none).
struct InkSpan {
    int left = -1, right = -1;
    int Width() const { return left < 0 ? 0 : right - left + 1; }
};
InkSpan InkIn(const TestImage& image, int top, int bottom);

// The first record of the demo's plain dictionary drawn from its corner (not
// centred or right-aligned) whose key is 8 to 50 plain ASCII bytes (one draw
// of the game's) and whose translation is double-byte only, ending in a
// character that fills its cell, as (key, translation).
std::pair<std::string, std::string> FirstTranslatedKey(const std::string& dictionary);

// The translation of the key in a dictionary file's text (GBK bytes); empty
// when it has no record of that key.
std::string TranslationOf(const std::string& dictionary, const std::string& key);

// A BMP the demo wrote; empty when it cannot be read.
TestImage ReadFrame(const std::string& path);

// Keeps a frame beside the test output, named after the test and what.
void KeepFrame(const TestImage& image, const std::string& what);

const char* OverlayDataDir();
