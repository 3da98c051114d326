// The renderer and its resource managers started as the engine starts them,
// on an 800 x 600 window of SDL's headless driver, in a fresh working folder.
// The log goes to "debug.txt" there.
#pragma once

#include "logged_folder_test.h"

#include "arc_main.h"
#include "fs_main.h"
#include "r_maindx.h"
#include "r_model.h"
#include "r_shader.h"
#include "rndr_light.h"
#include "rndr_material.h"
#include "rndr_mesh.h"
#include "rndr_texture.h"

#include <memory>
#include <string>
#include <vector>

// The managers alone: enough to read data files, no device.
class DataFilesTest : public LoggedFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Empties the log.
    void ClearLog();

    cArchiveManager m_archives;
    cFileSystem     m_files;
};

class RendererTest : public DataFilesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The demo content's resource folder, copied into the working folder.
    void UseDemoContent();
    IDirect3DDevice8* Device() { return m_renderer->GetDevice(); }
    // The back buffer's 800 x 600 pixels, 0xAARRGGBB, rows top-down; empty
    // (with a failure) when it cannot be read.
    std::vector<DWORD> ReadBackBuffer();

    HWND                              m_window = nullptr;
    std::unique_ptr<cDXRenderer>      m_renderer;
    std::unique_ptr<cLightManager>    m_lights;
    std::unique_ptr<cTextureManager>  m_textures;
    std::unique_ptr<cMaterialManager> m_materials;
    std::unique_ptr<cShaderManager>   m_shaders;
    std::unique_ptr<cMeshManager>     m_meshes;
    std::unique_ptr<cModelManager>    m_models;
};
