// The engine's file services as engine start-up makes them, fresh for each
// input: a silent log, the archive manager with its search path ("resource")
// and the file API.
#pragma once

#include "arc_main.h"
#include "dbg_win.h"
#include "fs_main.h"
#include "fuzz_folder.h"

#include <initializer_list>
#include <string>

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

// A description file: the input is "resource\data\<kind>.dat", loaded
// by the manager as the entity manager's start-up loads it, then looked up by
// each name.
template <class Manager, class Desc>
int FuzzDescFile(const uint8_t* data, size_t size, const std::string& kind, bool (Manager::*load)(const char*),
                 Desc* (Manager::*get)(const std::string&), std::initializer_list<const char*> names)
{
    WriteInputFile("resource/data/" + kind + ".dat", data, size);
    cFuzzFiles f;
    Manager    manager;
    manager.Startup();
    (manager.*load)(("data\\" + kind + ".dat").c_str());
    for (const char* name : names) (manager.*get)(name);
    manager.Shutdown();
    return 0;
}
