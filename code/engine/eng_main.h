// The engine object: creates, starts, stops and deletes the engine singletons
// in their fixed orders.
#pragma once

#include "vorlane.h"

class cWinDebug;
class cMemoryMgr;
class cFileSystem;
class cArchiveManager;
class cWinTimer;
class cDXInput;
class cDXInputMap;
class cSoundPlayer;
class cDXRenderer;
class cLightManager;
class cTextureManager;
class cMaterialManager;
class cShaderManager;
class cMeshManager;
class cModelManager;
class cFontManager;
class cTextManager;

class cEngine : public cSingleton<cEngine> {
public:
    virtual ~cEngine();

    // Engine start-up. No step's result is tested: a manager that fails has
    // reported itself, and start-up goes on.
    void Init();
    // Engine shut-down; the debug log goes last. A manager whose creation
    // failed is skipped.
    void Shutdown();

private:
    cWinDebug*       m_pDebug          = nullptr;
    cMemoryMgr*      m_pMemoryMgr      = nullptr;
    cFileSystem*     m_pFileSystem     = nullptr;
    cArchiveManager* m_pArchiveManager = nullptr;
    cWinTimer*       m_pTimer          = nullptr;
    cDXInput*        m_pInput          = nullptr;
    cDXInputMap*     m_pInputMap       = nullptr;
    cSoundPlayer*    m_pSoundPlayer    = nullptr;
    cDXRenderer*      m_pRenderer        = nullptr;
    cLightManager*    m_pLightManager    = nullptr;
    cTextureManager*  m_pTextureManager  = nullptr;
    cMaterialManager* m_pMaterialManager = nullptr;
    cShaderManager*   m_pShaderManager   = nullptr;
    cMeshManager*     m_pMeshManager     = nullptr;
    cModelManager*    m_pModelManager    = nullptr;
    cFontManager*     m_pFontManager     = nullptr;
    cTextManager*     m_pTextManager     = nullptr;
};

inline cEngine* Engine() { return cEngine::m_singleton; }
