// Shaders: named bundles of fixed-function device state (a material, textures
// on stages, render and texture-stage states) read from the shader file and
// recorded once into a Direct3D state block; applying a shader is one call.
#pragma once

#include "rndr_base.h"
#include "vorlane.h"

#include <d3d8types.h>

#include <deque>
#include <string>
#include <vector>

struct cShaderMaterial {
    D3DCOLORVALUE ambient;
    D3DCOLORVALUE diffuse;
    D3DCOLORVALUE emissive;
    D3DCOLORVALUE specular;
    float         power;
};

struct cShaderTexture {
    std::string texture;      // file name, or "none" for no texture on the stage
    std::string type;         // "BUMPMAP" makes the texture a normal map
    int         stage = 0;
    int         texId = 0;    // set when recorded
};

struct cShaderRenderState {
    std::string type;         // a render-state keyword
    std::string strvalue;     // the value's word, for keywords that take one
    int         value = 0;
};

struct cShaderTextureState {
    int         stage = 0;
    std::string type;         // a texture-state keyword
    std::string strvalue;
    int         val = 0;      // read and kept, used by nothing
};

struct cShaderDesc {
    std::string                      name;
    std::string                      type;          // read and kept, used by nothing
    cShaderMaterial                  material    = {};
    int                              materialId  = 0;   // set when recorded
    int                              hasMaterial = 0;
    std::vector<cShaderTexture>      textures;
    std::vector<cShaderRenderState>  renderStates;
    std::vector<cShaderTextureState> textureStates;
    DWORD                            stateBlock  = 0;   // 0 until recorded
};

class cShader : public cBaseObject {
public:
    ~cShader() override;

    // A copy of the description with the state block it holds now; a null
    // description leaves the shader invalid.
    bool Create(const cShaderDesc* desc);
    // Applies the state block; false without a word when invalid.
    bool Set();
    void Capture();

    bool IsValid() const { return m_valid; }

private:
    cShaderDesc m_desc;
    DWORD       m_stateBlock = 0;
    bool        m_valid      = false;
};

class cShaderManager : public cSingleton<cShaderManager> {
public:
    virtual ~cShaderManager();

    bool InitSystem();
    void Shutdown();
    // Forgets every description and deletes the state blocks recorded.
    void DeleteAllShaders();
    // Appends the file's descriptions.
    bool LoadShaders(const char* fileName);
    // The first description of that exact name, its state block recorded at
    // the first lookup (a failed recording is tried again at the next one);
    // null with a log line when there is none. Descriptions stay where they
    // are while more are loaded.
    cShaderDesc* GetShaderDesc(const std::string& name);
    // Records the description's state block.
    bool Init(cShaderDesc* desc);

private:
    bool                    m_initialised = false;
    std::deque<cShaderDesc> m_descs;
};

inline cShaderManager* ShaderManager() { return cShaderManager::m_singleton; }

// Reads the shader file's "shader" statements, in file order.
void ReadShaderFile(const char* fileName, std::deque<cShaderDesc>& descs);
// Sets, through the renderer, the state its keyword names with the entry's
// value; an unknown keyword or value word sets nothing and is logged.
void SetShaderRenderState(const cShaderRenderState& entry);
void SetShaderTextureState(const cShaderTextureState& entry);
