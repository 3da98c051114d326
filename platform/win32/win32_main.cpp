// The C run time's start: fills the command-line globals and calls WinMain.
#include <windows.h>

#include "win32_internal.h"

#include <string>

int main(int argc, char** argv)
{
    __argc = argc;
    __argv = argv;
    Win32InstallCloseSignals();

    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return WinMain(GetModuleHandleA(nullptr), nullptr, &commandLine[0], SW_SHOWDEFAULT);
}
