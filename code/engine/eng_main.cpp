#include "eng_main.h"

#include "arc_main.h"
#include "dbg_win.h"
#include "fs_main.h"
#include "mem_main.h"
#include "tmr_win.h"

#include <stdlib.h>
#include <time.h>

#include <new>

namespace {

// Calls stop through the accessor when the manager exists, then deletes what
// the engine created and clears the field.
template <class T, class Stop>
void StopAndDelete(T*& field, Stop stop)
{
    stop();
    delete field;
    field = nullptr;
}

} // namespace

cEngine::~cEngine() = default;

void cEngine::Init()
{
    srand((unsigned)time(nullptr));

    m_pDebug = new (std::nothrow) cWinDebug;
    if (Debug()) Debug()->Init(DEBUG_OUTPUT_FILE);
    if (Debug()) Debug()->Printf("Vorlane Engine: Initializing...\n");

    m_pMemoryMgr = new (std::nothrow) cMemoryMgr;
    if (MemoryMgr()) MemoryMgr()->Init();

    m_pFileSystem = new (std::nothrow) cFileSystem;

    m_pArchiveManager = new (std::nothrow) cArchiveManager;
    if (ArchiveManager()) ArchiveManager()->Init();

    m_pTimer = new (std::nothrow) cWinTimer;
    if (Timer()) Timer()->Init();

    if (Debug()) Debug()->Printf("Vorlane Engine: Initializing Complete\n");
}

void cEngine::Shutdown()
{
    if (Debug()) Debug()->Printf("Vorlane Engine: Shutdown...\n");

    StopAndDelete(m_pMemoryMgr, [] { if (MemoryMgr()) MemoryMgr()->Shutdown(); });
    StopAndDelete(m_pFileSystem, [] {});
    StopAndDelete(m_pArchiveManager, [] { if (ArchiveManager()) ArchiveManager()->Shutdown(); });
    StopAndDelete(m_pTimer, [] { if (Timer()) Timer()->Shutdown(); });

    if (Debug()) Debug()->Printf("Vorlane Engine: Shutdown Complete\n");
    StopAndDelete(m_pDebug, [] { if (Debug()) Debug()->Shutdown(); });
}
