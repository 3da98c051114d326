// Plain-text game files (move paths, path picks, height maps) read whole along
// the search path.
#pragma once

#include <string>

// The file's bytes in a guarded block with a NUL after them; null when it
// cannot be opened or read or is larger than maxSize, after a log line
// "<< loader - Error ... file <name> >>".
char* LoadTextFile(const std::string& fileName, const char* loader, int maxSize);
void  FreeTextFile(char* text);

// A name that stays under the search roots: not empty, not absolute (no
// leading separator, no drive) and without a ".." part, in either separator.
bool IsRelativeName(const std::string& name);
