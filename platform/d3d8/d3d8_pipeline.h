// The fixed-function pipeline over GL 2.1: per draw, the device's render
// states become GL state, its transforms, lights, material and texture stages
// a cached GLSL 1.20 program with its uniforms, and the vertices GL
// attributes.
#pragma once

#include "d3d8_fvf.h"
#include "d3d8_gl_state.h"
#include "d3d8_program.h"

#include <d3d8.h>
#include <epoxy/gl.h>

#include <map>
#include <memory>

class BufferStore;
class D3D8Device;

// Where one draw's vertices and indices come from. Exactly one of
// vertexBuffer / vertexData is set; indexSize 0 means not indexed.
struct DrawInput {
    GLenum       mode  = GL_TRIANGLES;
    UINT         count = 0;               // vertices, or indices when indexed
    BufferStore* vertexBuffer = nullptr;  // a vertex buffer's store
    const BYTE*  vertexData   = nullptr;  // the caller's memory (the UP draws)
    UINT         vertexOffset = 0;        // bytes from the start to vertex 0
    UINT         vertexBytes  = 0;        // bytes of vertexData to upload
    UINT         stride       = 0;
    UINT         firstVertex  = 0;        // not indexed: the first vertex drawn
    BufferStore* indexBuffer  = nullptr;
    const BYTE*  indexData    = nullptr;
    UINT         indexOffset  = 0;        // bytes from the start to the first index
    UINT         indexSize    = 0;        // 2 or 4
    UINT         smallestIndex = 0;       // of the indices drawn
    UINT         largestIndex  = 0;
};

class Pipeline {
public:
    Pipeline();
    ~Pipeline();
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Draws with the device's current state; the device's context must be
    // current. D3DERR_INVALIDCALL with a log line when no program can be made.
    // The GL state it sets stays, and the next draw sets only what differs:
    // other GL work in the context must leave the state as it found it.
    HRESULT Draw(const char* method, D3D8Device& device, const VertexLayout& layout, const DrawInput& input);

    // A GL buffer or texture is being deleted: forget what was applied to it,
    // since GL may hand its name out again.
    void ForgetBuffer(GLuint buffer);
    void ForgetTexture(GLuint texture);

    // The GL state the draws last set, for other GL work in the context that
    // must keep it true.
    GlState& Gl() { return m_gl; }

    // Deletes the programs and scratch buffers; the device calls it while
    // its context is current, before the context goes.
    void Release();

private:
    struct Sampler {
        GLint wrapS = 0, wrapT = 0, magFilter = 0, minFilter = 0;
        bool  operator==(const Sampler& other) const;
    };

    // Where the attribute pointers were last set from.
    struct AttributeSource {
        GLuint buffer = 0;
        UINT   offset = 0, stride = 0;
        DWORD  fvf    = 0;   // the layout's code; 0, no format, when unknown
        bool   operator==(const AttributeSource& other) const;
    };

    // The program of the device's state; null when it cannot be built.
    Program* CurrentProgram(const D3D8Device& device, const VertexLayout& layout);
    void ApplyRaster(const D3D8Device& device, bool pretransformed);
    void BindTextures(D3D8Device& device, const ProgramKey& key);
    void ApplySampler(GLuint unit, GLuint texture, const Sampler& sampler);
    void SetUniforms(const D3D8Device& device, const ProgramKey& key, Program& program,
                     const DWORD lightIndex[k_maxActiveLights]);
    void BindAttributes(const D3D8Device& device, const VertexLayout& layout, const DrawInput& input);
    // Binds store's GL buffer to target, brought up to date.
    void BindStore(BufferStore& store, GLenum target);
    // Binds name to target holding a copy of bytes of data.
    void Scratch(GLuint& name, GLenum target, const BYTE* data, UINT bytes);

    std::map<ProgramKey, std::unique_ptr<Program>> m_programs;   // null: the key's program failed
    std::map<GLuint, Sampler> m_samplers;   // by texture, what was last applied
    GlState m_gl;
    // The key, light slots and program of the device's state at its serial
    // m_stateSerial; made again once the serial moves.
    bool            m_programKnown = false;
    unsigned        m_stateSerial  = 0;
    ProgramKey      m_key;
    DWORD           m_lightIndex[k_maxActiveLights];
    Program*        m_program = nullptr;
    AttributeSource m_attributes;
    GLuint m_scratchVertices = 0;           // the UP draws' vertices and indices
    GLuint m_scratchIndices  = 0;
    GLuint m_enabledAttributes = 0;         // bit per attribute location
    bool   m_conventionSet     = false;     // flat shading takes the first vertex
};
