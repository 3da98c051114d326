/*
 * Brings the engine's managers up one by one and takes them down again. Init stores each new
 * object in its field but starts it through its global accessor, testing that for null so that one
 * failed allocation does not stop the rest. Shutdown is not the mirror of Init: memory, files,
 * archives and timer go first, then text, input, sound and the drawing managers, then the
 * renderer, and the log last.
 */
#include "eng_main.h"

#include "arc_main.h"
#include "dbg_win.h"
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

#include <stdlib.h>
#include <time.h>

#include <new>

namespace {

// Calls stop through the accessor when the manager exists, then deletes what
// the engine created and clears the field.
template <class T, class Stop>
void StopAndDelete(T*& field, Stop stop)
{
    // Runs before the delete because the stop step reaches the object through its accessor.
    stop();
    // The header only forward-declares the managers; the includes above supply the full types,
    // without which this delete could not run their destructors properly. Deleting null, after a
    // failed creation, does nothing.
    delete field;
    field = nullptr;
}

} // namespace

// Deletes none of the managers, which are held by raw pointers: Shutdown has to run before the
// engine object goes.
cEngine::~cEngine() = default;

void cEngine::Init()
{
    srand((unsigned)time(nullptr));

    // The log comes first so that the later steps have somewhere to report. The nothrow form
    // yields null instead of an exception, which is what the tests after each creation rely on.
    m_pDebug = new (std::nothrow) cWinDebug;
    if (Debug()) Debug()->Init(DEBUG_OUTPUT_FILE);
    if (Debug()) Debug()->Printf("Vorlane Engine: Initializing...\n");

    m_pMemoryMgr = new (std::nothrow) cMemoryMgr;
    if (MemoryMgr()) MemoryMgr()->Init();

    // There is no start step here, but Open and Create return 0 until the archive manager, created
    // next, exists.
    m_pFileSystem = new (std::nothrow) cFileSystem;

    m_pArchiveManager = new (std::nothrow) cArchiveManager;
    if (ArchiveManager()) ArchiveManager()->Init();

    m_pTimer = new (std::nothrow) cWinTimer;
    if (Timer()) Timer()->Init();

    m_pRenderer = new (std::nothrow) cDXRenderer;
    if (Renderer()) {
        // The system object and its window must exist before Init runs, since both are used here.
        Renderer()->InitSystem(System()->GetWindow());
        Renderer()->Init(!System()->IsFullscreen(), 800, 600, true, false);
    }
    m_pLightManager = new (std::nothrow) cLightManager;
    if (LightManager()) LightManager()->InitSystem();
    m_pTextureManager = new (std::nothrow) cTextureManager;
    if (TextureManager()) TextureManager()->InitSystem();
    m_pMaterialManager = new (std::nothrow) cMaterialManager;
    if (MaterialManager()) MaterialManager()->InitSystem();
    m_pShaderManager = new (std::nothrow) cShaderManager;
    if (ShaderManager()) ShaderManager()->InitSystem();
    m_pMeshManager = new (std::nothrow) cMeshManager;
    if (MeshManager()) MeshManager()->InitSystem();
    m_pModelManager = new (std::nothrow) cModelManager;
    if (ModelManager()) ModelManager()->InitSystem();

    // Both objects are created before any device is set up; the map has no start step of its own.
    m_pInput    = new (std::nothrow) cDXInput;
    m_pInputMap = new (std::nothrow) cDXInputMap;
    if (Input()) {
        Input()->Create();
        // No joystick is requested here. The mouse picks its cooperative level from the system
        // object's fullscreen state while it is set up.
        Input()->InitDevices(INPUT_DEVICE_KEYBOARD | INPUT_DEVICE_MOUSE);
        Input()->Update();
    }

    m_pSoundPlayer = new (std::nothrow) cSoundPlayer;
    if (SoundPlayer()) SoundPlayer()->InitSystem(2, 22050, 16);

    m_pFontManager = new (std::nothrow) cFontManager;
    if (FontManager()) FontManager()->Startup();
    m_pTextManager = new (std::nothrow) cTextManager;
    if (TextManager()) TextManager()->Startup();

    if (Debug()) Debug()->Printf("Vorlane Engine: Initializing Complete\n");
}

void cEngine::Shutdown()
{
    if (Debug()) Debug()->Printf("Vorlane Engine: Shutdown...\n");

    StopAndDelete(m_pMemoryMgr, [] { if (MemoryMgr()) MemoryMgr()->Shutdown(); });
    // From here on no file can be opened through the file API, so later stop steps must not count
    // on loading or saving with it.
    StopAndDelete(m_pFileSystem, [] {});
    StopAndDelete(m_pArchiveManager, [] { if (ArchiveManager()) ArchiveManager()->Shutdown(); });
    StopAndDelete(m_pTimer, [] { if (Timer()) Timer()->Shutdown(); });
    // Text goes before fonts and models before meshes, the reverse of their creation; lights,
    // textures, materials and shaders keep their creation order.
    StopAndDelete(m_pTextManager, [] { if (TextManager()) TextManager()->Shutdown(); });
    StopAndDelete(m_pFontManager, [] { if (FontManager()) FontManager()->Shutdown(); });
    StopAndDelete(m_pInput, [] { if (Input()) Input()->Release(); });
    StopAndDelete(m_pInputMap, [] {});
    StopAndDelete(m_pSoundPlayer, [] { if (SoundPlayer()) SoundPlayer()->Shutdown(); });
    StopAndDelete(m_pModelManager, [] { if (ModelManager()) ModelManager()->Shutdown(); });
    StopAndDelete(m_pMeshManager, [] { if (MeshManager()) MeshManager()->Shutdown(); });
    StopAndDelete(m_pLightManager, [] { if (LightManager()) LightManager()->Shutdown(); });
    StopAndDelete(m_pTextureManager, [] { if (TextureManager()) TextureManager()->Shutdown(); });
    StopAndDelete(m_pMaterialManager, [] { if (MaterialManager()) MaterialManager()->Shutdown(); });
    StopAndDelete(m_pShaderManager, [] { if (ShaderManager()) ShaderManager()->Shutdown(); });
    StopAndDelete(m_pRenderer, [] { if (Renderer()) Renderer()->Shutdown(); });

    if (Debug()) Debug()->Printf("Vorlane Engine: Shutdown Complete\n");
    // The log goes last so that the stop steps above and the closing line can still be written.
    StopAndDelete(m_pDebug, [] { if (Debug()) Debug()->Shutdown(); });
}
