// Whole-file reads for the loaders: the name is a content name relative to the
// working folder, opened through the platform's fopen (Windows names resolve).
#pragma once

#include <string>
#include <vector>

// The file's bytes; false with a log line naming caller and file when it
// cannot be opened or read, or is larger than any content file can be.
bool ReadFileBytes(const char* caller, const char* name, std::vector<unsigned char>& bytes);
