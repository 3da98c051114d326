// How the Direct3D stand-in reports misuse and what it does not emulate.
#pragma once

#include <d3d8.h>

// Writes "d3d8: <method>: <message> (hr 0x........)" to stderr and returns
// result, the API's own answer to the misuse (misuse_log.h).
HRESULT D3D8Misuse(const char* method, HRESULT result, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Writes "d3d8: <message>" to stderr.
void D3D8Note(const char* format, ...) __attribute__((format(printf, 1, 2)));
