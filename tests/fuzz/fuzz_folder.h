// The working folder of a fuzz target: a fresh temporary folder, made on the
// first input and removed when the process exits, that the input is written
// into as the file the reader under test opens.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

// Makes the folder and enters it, once per process.
void EnterFuzzFolder();
// Writes the input to path ('/'-separated, relative to the working folder),
// creating its folders.
void WriteInputFile(const std::string& path, const uint8_t* data, size_t size);
// Removes path (a file or a folder and all it holds) from the working folder.
void RemoveFromFuzzFolder(const std::string& path);
