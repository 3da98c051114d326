// The GLSL 1.20 programs standing in for the fixed-function pipeline: one
// per ProgramKey, the parts of the state that change the code.
#pragma once

#include "d3d8_caps.h"
#include "d3d8_fvf.h"
#include "d3d8_state.h"

#include <d3d8.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>


// The attribute locations every program binds before linking.
enum AttributeLocation : GLuint {
    k_attrPosition,
    k_attrNormal,
    k_attrDiffuse,
    k_attrSpecular,
    k_attrTexcoord0,
    k_attributeCount = k_attrTexcoord0 + 8
};

enum LightKind : uint8_t { k_lightOff, k_lightDirectional, k_lightPoint };

struct StageKey {
    uint8_t colorOp, colorArg1, colorArg2;
    uint8_t alphaOp, alphaArg1, alphaArg2;
    uint8_t textured;       // a texture is bound to the stage
    uint8_t texcoord;       // the vertex's coordinate set it samples with; k_noTexcoord: none there
};

constexpr uint8_t k_noTexcoord = 0xFF;

// Plain bytes, all set by MakeProgramKey, so keys compare as memory.
struct ProgramKey {
    uint8_t  pretransformed, hasNormal, hasDiffuse, hasSpecular;
    uint8_t  lighting, normalize, localViewer, specularEnable;
    uint8_t  diffuseSource, specularSource, ambientSource, emissiveSource;   // D3DMCS_*
    uint8_t  light[k_maxActiveLights];   // LightKind
    uint8_t  stageCount;                 // stages before the first disabled one
    StageKey stage[k_stageCount];

    bool operator<(const ProgramKey& other) const;
};

// The key of the device's state drawing vertices of layout. textured[stage]
// tells whether the stage has a texture bound. lightIndex receives the light
// index behind each active slot: the lowest enabled indices, up to 8.
ProgramKey MakeProgramKey(const DeviceState& state, const VertexLayout& layout, const bool textured[k_stageCount],
                          DWORD lightIndex[k_maxActiveLights]);

// Compiles one shader; 0 with the info log noted when GL refuses it. The
// context must be current.
GLuint CompileShader(GLenum type, const std::string& source);

// The generated sources, for the log and for tests.
std::string VertexSource(const ProgramKey& key);
std::string FragmentSource(const ProgramKey& key);

struct LightUniforms {
    GLint diffuse, specular, ambient, position, direction, range, attenuation;   // view space
};

// The device state a program's uniforms were last set from: GL keeps each
// program's uniforms, so a draw sets only those whose source changed.
struct UniformSources {
    bool         set = false;   // nothing set yet
    float        screen[4];
    D3DCOLOR     textureFactor, ambient;
    D3DMATRIX    world, view, projection;
    D3DMATERIAL8 material;
    D3DLIGHT8    light[k_maxActiveLights];   // by active slot
};

class Program {
public:
    // Compiles and links the key's program; null with the info log noted
    // when GL refuses it. The context must be current.
    static std::unique_ptr<Program> Build(const ProgramKey& key);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    GLuint Name() const { return m_name; }

    // Uniform locations; -1 where the program has no such uniform.
    GLint worldView, normalMatrix, projection, screen;
    GLint materialDiffuse, materialAmbient, materialSpecular, materialEmissive, materialPower;
    GLint ambient, textureFactor;
    GLint sampler[k_stageCount];
    LightUniforms light[k_maxActiveLights];
    UniformSources uploaded;

private:
    explicit Program(GLuint name);

    GLuint m_name;
};
