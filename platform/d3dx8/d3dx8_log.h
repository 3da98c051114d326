// Misuse and bad input seen by the D3DX stand-in: one line on the standard
// error stream, "d3dx8: " and the message.
#pragma once

void D3DXLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
