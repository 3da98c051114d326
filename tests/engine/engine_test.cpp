// Engine start-up and shut-down: the singletons exist exactly between them,
// start and stop in their orders, and a manager that could not be created is
// left out of both. The engine creates its managers with new (std::nothrow);
// this program's link wraps that operator and operator delete (see
// CMakeLists.txt) so a test can see which object each call made or freed, and
// refuse one.
#include "test_folder.h"

#include "arc_main.h"
#include "dbg_win.h"
#include "eng_main.h"
#include "fs_main.h"
#include "in_maindx.h"
#include "in_mapdx.h"
#include "mem_main.h"
#include "r_maindx.h"
#include "r_model.h"
#include "r_shader.h"
#include "rndr_light.h"
#include "rndr_material.h"
#include "rndr_mesh.h"
#include "rndr_texture.h"
#include "snd_main.h"
#include "sys_win.h"
#include "tmr_win.h"
#include "ui_font.h"
#include "ui_text.h"

#include <stdio.h>

#include <new>
#include <string>
#include <vector>

namespace {

// Capacity of g_made. Allocations past it are still counted and can still be refused, but their
// addresses are not kept, so their frees go unnoticed. Loops over g_made therefore stop at both
// g_allocations and this limit.
const int k_maxTracked = 256;

// True only while RunEngine is inside Init or Shutdown, so the tests' own allocations do not
// disturb the numbering. NoteFree also drops it for a moment.
bool        g_tracking    = false;
int         g_allocations = 0;    // nothrow allocations since tracking began
int         g_refuse      = -1;   // the allocation to refuse, or -1
// Addresses by allocation index. An entry is null when the allocation failed or was refused, or
// once its block has been freed.
const void* g_made[k_maxTracked];
// Points at a local vector of RunEngine, which sets it before tracking starts and clears it before
// the vector goes away.
std::vector<int>* g_freed = nullptr;   // indices into g_made, in the order freed

// Turns a freed address back into its allocation index. Blocks that were not made by a tracked
// nothrow new match no entry and are ignored.
void NoteFree(void* p)
{
    if (!g_tracking || !p || !g_freed) return;
    for (int i = 0; i < g_allocations && i < k_maxTracked; ++i) {
        if (g_made[i] == p) {
            g_made[i] = nullptr;  // a later block may reuse the address
            // When push_back grows the vector it frees the old buffer through the wrapped delete,
            // which would enter this function again halfway through the growth. With tracking off
            // that inner call returns at once.
            g_tracking = false;   // the vector may allocate
            g_freed->push_back(i);
            g_tracking = true;
            return;
        }
    }
}

} // namespace

extern "C" {

// The linker's wrap option sends calls of a symbol to its __wrap_ name and keeps the original
// under __real_. The rest of each name is the mangled operator, and extern "C" stops the compiler
// from mangling it a second time.
void* __real__ZnwmRKSt9nothrow_t(size_t size, const std::nothrow_t& tag);
void  __real__ZdlPv(void* p);
void  __real__ZdlPvm(void* p, size_t size);

void* __wrap__ZnwmRKSt9nothrow_t(size_t size, const std::nothrow_t& tag)
{
    if (!g_tracking) return __real__ZnwmRKSt9nothrow_t(size, tag);
    // A refused call uses up its index too. With g_refuse at 5 the sixth tracked call returns null
    // and the next one is still number 6.
    int index = g_allocations++;
    void* p = index == g_refuse ? nullptr : __real__ZnwmRKSt9nothrow_t(size, tag);
    if (index < k_maxTracked) g_made[index] = p;
    return p;
}

void __wrap__ZdlPv(void* p)
{
    // The free is noted before the block is released, while the address still belongs to the
    // object being looked up.
    NoteFree(p);
    __real__ZdlPv(p);
}

// The compiler may pick this sized form of delete when it knows the object's size, so both forms
// have to be watched or some frees would be missed.
void __wrap__ZdlPvm(void* p, size_t size)
{
    NoteFree(p);
    __real__ZdlPvm(p, size);
}

} // extern "C"

namespace {

// The getter is called afresh at each check, because the pointer it returns changes between
// start-up and shut-down.
struct Manager {
    const char* name;
    const void* (*get)();
};

// In the order engine start-up creates them.
const Manager k_managers[] = {
    {"Debug", [] { return (const void*)Debug(); }},
    {"MemoryMgr", [] { return (const void*)MemoryMgr(); }},
    {"FileSystem", [] { return (const void*)FileSystem(); }},
    {"ArchiveManager", [] { return (const void*)ArchiveManager(); }},
    {"Timer", [] { return (const void*)Timer(); }},
    {"Renderer", [] { return (const void*)Renderer(); }},
    {"LightManager", [] { return (const void*)LightManager(); }},
    {"TextureManager", [] { return (const void*)TextureManager(); }},
    {"MaterialManager", [] { return (const void*)MaterialManager(); }},
    {"ShaderManager", [] { return (const void*)ShaderManager(); }},
    {"MeshManager", [] { return (const void*)MeshManager(); }},
    {"ModelManager", [] { return (const void*)ModelManager(); }},
    {"Input", [] { return (const void*)Input(); }},
    {"InputMap", [] { return (const void*)InputMap(); }},
    {"SoundPlayer", [] { return (const void*)SoundPlayer(); }},
    {"FontManager", [] { return (const void*)FontManager(); }},
    {"TextManager", [] { return (const void*)TextManager(); }},
};

// This is not the start order reversed: MemoryMgr starts second but stops first. Debug starts
// first and stops last, so the others can log while they stop.
const std::vector<std::string> k_stopOrder = {
    "MemoryMgr", "FileSystem", "ArchiveManager", "Timer", "TextManager", "FontManager", "Input", "InputMap",
    "SoundPlayer", "ModelManager", "MeshManager", "LightManager", "TextureManager", "MaterialManager",
    "ShaderManager", "Renderer", "Debug",
};

// The program opens its window before the engine starts.
void OpenMainWindow()
{
    // The window outlives a single test, so one opened earlier in the same process is used again.
    // A failed ASSERT_TRUE returns from this helper only; the calling test carries on.
    if (!System()->GetWindow()) {
        ASSERT_TRUE(System()->CreateMainWindow(SW_SHOWNORMAL, 800, 600, false));
    }
}

// One engine start and shut-down with its nothrow allocations watched.
struct WatchedRun {
    // The numbers from a run without refusals tell a later run which allocation to refuse to lose
    // one particular manager.
    std::vector<int>         managerAllocation;   // per k_managers entry, -1 when none
    std::vector<std::string> created;             // manager names in allocation order
    std::vector<std::string> stopped;             // manager names in the order freed
    std::vector<bool>        existed;             // per k_managers entry, after Init
    bool                     noneAfterShutdown = false;
};

// Runs the engine once and names its allocations by comparing each singleton's address with
// g_made. The value -1 equals no index, so it refuses nothing.
WatchedRun RunEngine(int refuse)
{
    WatchedRun run;
    std::vector<int> freed;
    cEngine* engine = new cEngine;
    g_allocations = 0;
    g_refuse      = refuse;
    g_freed       = &freed;
    g_tracking    = true;
    engine->Init();
    g_tracking = false;

    // Names are tied to indices between Init and Shutdown, because Shutdown clears the singletons
    // and NoteFree wipes the entries of g_made.
    std::vector<std::string> byIndex(k_maxTracked);
    for (const Manager& m : k_managers) {
        const void* p = m.get();
        int index = -1;
        // A manager that was not created gives a null p and skips the search. Without that test it
        // would match the null entry left by the refused allocation.
        for (int i = 0; p && i < g_allocations && i < k_maxTracked; ++i)
            if (g_made[i] == p) index = i;
        run.managerAllocation.push_back(index);
        run.existed.push_back(p != nullptr);
        if (index >= 0) byIndex[index] = m.name;
    }
    for (const std::string& name : byIndex)
        if (!name.empty()) run.created.push_back(name);

    g_tracking = true;
    engine->Shutdown();
    g_tracking = false;
    g_freed    = nullptr;
    g_refuse   = -1;
    delete engine;
    // Other objects may also come from the nothrow operator. Their indices have no name here and
    // are left out, so only managers appear in the stop order.
    for (int i : freed)
        if (i < k_maxTracked && !byIndex[i].empty()) run.stopped.push_back(byIndex[i]);
    run.noneAfterShutdown = true;
    for (const Manager& m : k_managers)
        if (m.get()) run.noneAfterShutdown = false;
    return run;
}

// This is not the negation of AllEngineSingletons: a partly started engine fails both checks.
bool NoEngineSingletons()
{
    return !Debug() && !MemoryMgr() && !FileSystem() && !ArchiveManager() && !Timer() && !Input() &&
           !InputMap() && !SoundPlayer() && !Renderer() && !LightManager() && !TextureManager() &&
           !MaterialManager() && !ShaderManager() && !MeshManager() && !ModelManager() && !FontManager() &&
           !TextManager();
}

bool AllEngineSingletons()
{
    return Debug() && MemoryMgr() && FileSystem() && ArchiveManager() && Timer() && Input() && InputMap() &&
           SoundPlayer() && Renderer() && LightManager() && TextureManager() && MaterialManager() &&
           ShaderManager() && MeshManager() && ModelManager() && FontManager() && TextManager();
}

} // namespace

using EngineTest = TempFolderTest;

TEST_F(EngineTest, SingletonsLiveFromInitToShutdown)
{
    // The program opens its window before the engine starts.
    ASSERT_TRUE(System()->CreateMainWindow(SW_SHOWNORMAL, 800, 600, false));
    EXPECT_TRUE(NoEngineSingletons());
    // Constructing the engine registers only the engine itself; the managers wait for Init. In the
    // same way Shutdown removes the managers, while Engine() turns null when the object is
    // deleted.
    cEngine* engine = new cEngine;
    EXPECT_EQ(Engine(), engine);
    EXPECT_TRUE(NoEngineSingletons());

    engine->Init();
    EXPECT_TRUE(AllEngineSingletons());

    engine->Shutdown();
    EXPECT_TRUE(NoEngineSingletons());
    delete engine;
    EXPECT_EQ(Engine(), nullptr);

    // The whole file is compared, so an unexpected line such as an error banner fails the test as
    // well.
    EXPECT_EQ(ReadFile("debug.txt"),
              "Vorlane Engine: Initializing...\n"
              "display format: D3DFMT_X8R8G8B8\n"
              "texture format found: D3DFMT_A8R8G8B8\n"
              "texture format found: D3DFMT_A4R4G4B4\n"
              "texture format found: D3DFMT_A1R5G5B5\n"
              "texture format: D3DFMT_A8R8G8B8\n"
              "Vorlane Engine: Initializing Complete\n"
              "Vorlane Engine: Shutdown...\n"
              "Vorlane Engine: Shutdown Complete\n");
}

TEST_F(EngineTest, SingletonsStartAndStopInTheirOrders)
{
    OpenMainWindow();
    WatchedRun run = RunEngine(-1);
    std::vector<std::string> startOrder;
    for (const Manager& m : k_managers) startOrder.push_back(m.name);
    EXPECT_EQ(run.created, startOrder);
    EXPECT_EQ(run.stopped, k_stopOrder);
    EXPECT_TRUE(run.noneAfterShutdown);
}

TEST_F(EngineTest, AManagerThatCouldNotBeCreatedIsLeftOutAndTheRestRunAsEver)
{
    OpenMainWindow();
    // The clean run gives each manager's allocation index, and each later run refuses one of them.
    // The index still fits, since nothing differs between the runs until the refused call; shifts
    // after it do no harm.
    const WatchedRun clean = RunEngine(-1);
    for (size_t failed = 0; failed < clean.managerAllocation.size(); ++failed) {
        const char* name = k_managers[failed].name;
        SCOPED_TRACE(name);
        // An index of -1 would refuse nothing, and the run below would then test an engine with
        // all its managers.
        ASSERT_GE(clean.managerAllocation[failed], 0);
        // When Debug is the one refused, no log is opened to empty the file, so an old one would
        // be mistaken for output of this run.
        remove("debug.txt");

        WatchedRun run = RunEngine(clean.managerAllocation[failed]);
        for (size_t i = 0; i < run.existed.size(); ++i) EXPECT_EQ(run.existed[i], i != failed) << k_managers[i].name;
        std::vector<std::string> expectedStops;
        for (const std::string& stop : k_stopOrder)
            if (stop != name) expectedStops.push_back(stop);
        EXPECT_EQ(run.stopped, expectedStops);
        EXPECT_TRUE(run.noneAfterShutdown);

        std::string log = ReadFile("debug.txt");
        if (failed == 0) {
            EXPECT_FALSE(FileExists("debug.txt"));   // nothing could be logged
        } else {
            const std::string last = "Vorlane Engine: Shutdown Complete\n";
            // Without this check a shorter log would make the subtraction below wrap around, and
            // substr would throw.
            ASSERT_GE(log.size(), last.size()) << log;
            EXPECT_EQ(log.substr(log.size() - last.size()), last);
        }
    }
}
