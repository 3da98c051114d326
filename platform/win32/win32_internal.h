// Shared inside the Win32 stand-in only.
#pragma once

// SIGINT, SIGTERM and SIGHUP post WM_CLOSE to every window (WM_QUIT when there is none).
void Win32InstallCloseSignals();
