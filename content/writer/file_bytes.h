// Little-endian fields and whole files, for the writers of binary formats.
#pragma once

#include <stdint.h>

#include <string>

// Appends the low bytes of v, least significant first.
void PutLittleEndian(std::string& out, uint32_t v, int bytes);

// Writes bytes to path, creating its folders. False when it cannot.
bool WriteBytes(const std::string& path, const std::string& bytes);
