// The engine's file services as engine start-up makes them, fresh for each
// input: a silent log, the archive manager with its search path ("resource")
// and the file API.
#pragma once

#include "arc_main.h"
#include "dbg_win.h"
#include "fs_main.h"

struct cFuzzFiles {
    cFuzzFiles()
    {
        debug.Init(DEBUG_OUTPUT_NULL);
        archives.Init();
    }
    ~cFuzzFiles()
    {
        archives.Shutdown();
        debug.Shutdown();
    }

    cWinDebug       debug;
    cArchiveManager archives;
    cFileSystem     files;
};
