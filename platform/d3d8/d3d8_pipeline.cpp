#include "d3d8_pipeline.h"

#include "d3d8_buffer.h"
#include "d3d8_device.h"
#include "d3d8_log.h"
#include "d3d8_texture.h"

#include <malloc.h>
#include <math.h>
#include <string.h>

namespace {

// Direct3D's pixel centres lie on integer coordinates, GL's half a pixel
// further. The shift stops a hair short, so an edge exactly on a centre
// covers it on the left and top and not on the right and bottom, as
// Direct3D's fill rule does.
constexpr float k_pixelShift = 0.5f - 1.0f / 128.0f;

GLenum CompareFunc(DWORD func)
{
    switch (func) {
    case D3DCMP_NEVER:        return GL_NEVER;
    case D3DCMP_LESS:         return GL_LESS;
    case D3DCMP_EQUAL:        return GL_EQUAL;
    case D3DCMP_LESSEQUAL:    return GL_LEQUAL;
    case D3DCMP_GREATER:      return GL_GREATER;
    case D3DCMP_NOTEQUAL:     return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    default:                  return GL_ALWAYS;
    }
}

GLenum BlendFactor(DWORD blend)
{
    switch (blend) {
    case D3DBLEND_ZERO:         return GL_ZERO;
    case D3DBLEND_SRCCOLOR:     return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:  return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:     return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:  return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:    return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:    return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:  return GL_SRC_ALPHA_SATURATE;
    default:                    return GL_ONE;
    }
}

GLint WrapMode(DWORD address)
{
    switch (address) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:  return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;   // GL's border, like Direct3D's default, is 0
    default:                 return GL_REPEAT;
    }
}

GLint MinFilter(DWORD min, DWORD mip)
{
    bool linear = min >= D3DTEXF_LINEAR;
    switch (mip) {
    case D3DTEXF_NONE:  return linear ? GL_LINEAR : GL_NEAREST;
    case D3DTEXF_POINT: return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    default:            return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    }
}

void ColorOf(D3DCOLOR color, float out[4])
{
    out[0] = ((color >> 16) & 0xFF) / 255.0f;
    out[1] = ((color >> 8) & 0xFF) / 255.0f;
    out[2] = (color & 0xFF) / 255.0f;
    out[3] = (color >> 24) / 255.0f;
}

D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b)
{
    D3DMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

// The inverse of m's upper 3 x 3, row-major; the matrix itself when singular.
void Inverse3(const D3DMATRIX& m, float out[9])
{
    float a = m._11, b = m._12, c = m._13, d = m._21, e = m._22, f = m._23, g = m._31, h = m._32, i = m._33;
    float cof[9] = {e * i - f * h, c * h - b * i, b * f - c * e,
                    f * g - d * i, a * i - c * g, c * d - a * f,
                    d * h - e * g, b * g - a * h, a * e - b * d};
    float det = a * cof[0] + b * cof[3] + c * cof[6];
    if (det == 0.0f) {
        float same[9] = {a, b, c, d, e, f, g, h, i};
        for (int k = 0; k < 9; ++k) out[k] = same[k];
        return;
    }
    for (int k = 0; k < 9; ++k) out[k] = cof[k] / det;
}

// A row vector times m: a point (w 1) or a direction (w 0).
void Transform(const D3DVECTOR& v, float w, const D3DMATRIX& m, float out[3])
{
    for (int j = 0; j < 3; ++j) out[j] = v.x * m.m[0][j] + v.y * m.m[1][j] + v.z * m.m[2][j] + w * m.m[3][j];
}

void SetColor(GLint location, const D3DCOLORVALUE& color)
{
    if (location >= 0) glUniform4f(location, color.r, color.g, color.b, color.a);
}

void SetLight(const LightUniforms& u, const D3DLIGHT8& light, const D3DMATRIX& view)
{
    SetColor(u.diffuse, light.Diffuse);
    SetColor(u.specular, light.Specular);
    SetColor(u.ambient, light.Ambient);
    float v[3];
    Transform(light.Position, 1.0f, view, v);
    if (u.position >= 0) glUniform3fv(u.position, 1, v);
    Transform(light.Direction, 0.0f, view, v);
    float length = sqrtf(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length > 0.0f)
        for (float& x : v) x /= length;
    if (u.direction >= 0) glUniform3fv(u.direction, 1, v);
    if (u.range >= 0) glUniform1f(u.range, light.Range);
    // All three terms zero is undefined in Direct3D; it counts as no attenuation.
    float a0 = light.Attenuation0, a1 = light.Attenuation1, a2 = light.Attenuation2;
    if (a0 == 0.0f && a1 == 0.0f && a2 == 0.0f) a0 = 1.0f;
    if (u.attenuation >= 0) glUniform3f(u.attenuation, a0, a1, a2);
}

// Copies value to cached when forced or when they differ, and says whether it did.
template <class T>
bool Changed(T& cached, const T& value, bool force)
{
    if (!force && memcmp(&cached, &value, sizeof(T)) == 0) return false;
    memcpy(&cached, &value, sizeof(T));
    return true;
}

// Mesa's software rasteriser allocates and frees its vertex and binning
// memory at every draw and frame. With glibc's default thresholds the freed
// top of the heap goes back to the system each time and comes back as page
// faults: hundreds a frame in a scene of heavy indexed draws. Keeping what
// the driver uses in the heap costs some tens of megabytes at most.
void KeepDriverMemory()
{
    constexpr int k_trimThreshold = 64 << 20;   // free bytes kept at the heap's top
    constexpr int k_mmapThreshold = 16 << 20;   // smaller blocks come from the heap
    mallopt(M_TRIM_THRESHOLD, k_trimThreshold);
    mallopt(M_MMAP_THRESHOLD, k_mmapThreshold);
}

void SetFirstVertexConvention()
{
    // Direct3D's flat shading takes the first vertex's colours, GL's the last's.
    if (epoxy_gl_version() >= 32 || epoxy_has_gl_extension("GL_ARB_provoking_vertex"))
        glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    else if (epoxy_has_gl_extension("GL_EXT_provoking_vertex"))
        glProvokingVertexEXT(GL_FIRST_VERTEX_CONVENTION_EXT);
    else
        D3D8Note("GL keeps the last vertex's colours for flat shading");
}

} // namespace

bool Pipeline::Sampler::operator==(const Sampler& other) const
{
    return wrapS == other.wrapS && wrapT == other.wrapT && magFilter == other.magFilter &&
           minFilter == other.minFilter;
}

bool Pipeline::AttributeSource::operator==(const AttributeSource& other) const
{
    return buffer == other.buffer && offset == other.offset && stride == other.stride && fvf == other.fvf;
}

Pipeline::Pipeline()
{
    KeepDriverMemory();
}

Pipeline::~Pipeline() = default;

HRESULT Pipeline::Draw(const char* method, D3D8Device& device, const VertexLayout& layout, const DrawInput& input)
{
    if (!m_conventionSet) {
        SetFirstVertexConvention();
        glFrontFace(GL_CW);   // see ApplyRaster
        m_conventionSet = true;
    }
    Program* program = CurrentProgram(device, layout);
    if (!program) return D3D8Misuse(method, D3DERR_INVALIDCALL, "the state's program could not be built");

    m_gl.UseProgram(program->Name());
    ApplyRaster(device, layout.pretransformed);
    BindTextures(device, m_key);
    SetUniforms(device, m_key, *program, m_lightIndex);
    BindAttributes(device, layout, input);

    if (input.indexSize == 0) {
        glDrawArrays(input.mode, (GLint)input.firstVertex, (GLsizei)input.count);
        return D3D_OK;
    }
    const BYTE* indices = (const BYTE*)(uintptr_t)input.indexOffset;
    if (input.indexBuffer)
        BindStore(*input.indexBuffer, GL_ELEMENT_ARRAY_BUFFER);
    else
        Scratch(m_scratchIndices, GL_ELEMENT_ARRAY_BUFFER, input.indexData, input.indexOffset + input.count * input.indexSize);
    glDrawRangeElements(input.mode, input.smallestIndex, input.largestIndex, (GLsizei)input.count,
                        input.indexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, indices);
    return D3D_OK;
}

Program* Pipeline::CurrentProgram(const D3D8Device& device, const VertexLayout& layout)
{
    // The key is made only from states whose changes the serial counts.
    if (m_programKnown && m_stateSerial == device.ProgramStateSerial()) return m_program;
    const DeviceState& state = device.State();
    bool textured[k_stageCount];
    for (DWORD s = 0; s < k_stageCount; ++s) textured[s] = state.texture[s] != nullptr;
    memset(m_lightIndex, 0, sizeof(m_lightIndex));
    m_key = MakeProgramKey(state, layout, textured, m_lightIndex);
    auto found = m_programs.find(m_key);
    if (found == m_programs.end()) found = m_programs.emplace(m_key, Program::Build(m_key)).first;
    // A key that failed once is kept as null and not compiled again.
    m_program      = found->second.get();
    m_stateSerial  = device.ProgramStateSerial();
    m_programKnown = true;
    return m_program;
}

void Pipeline::ApplyRaster(const D3D8Device& device, bool pretransformed)
{
    const DWORD* rs = device.State().render;

    bool depth = rs[D3DRS_ZENABLE] != D3DZB_FALSE;
    m_gl.Enable(GL_DEPTH_TEST, depth);
    if (depth) m_gl.DepthFunc(CompareFunc(rs[D3DRS_ZFUNC]));
    m_gl.DepthMask(rs[D3DRS_ZWRITEENABLE] != 0);

    // The picture in GL is Direct3D's, so a triangle clockwise on the screen
    // is clockwise to both: Direct3D's CCW mode culls what GL_CW calls back.
    bool cull = rs[D3DRS_CULLMODE] != D3DCULL_NONE;
    m_gl.Enable(GL_CULL_FACE, cull);
    if (cull) m_gl.CullFace(rs[D3DRS_CULLMODE] == D3DCULL_CW ? GL_FRONT : GL_BACK);

    bool blend = rs[D3DRS_ALPHABLENDENABLE] != 0;
    m_gl.Enable(GL_BLEND, blend);
    if (blend) {
        DWORD source = rs[D3DRS_SRCBLEND], dest = rs[D3DRS_DESTBLEND];
        // The BOTH modes set both factors from the source state.
        if (source == D3DBLEND_BOTHSRCALPHA) {
            source = D3DBLEND_SRCALPHA;
            dest   = D3DBLEND_INVSRCALPHA;
        } else if (source == D3DBLEND_BOTHINVSRCALPHA) {
            source = D3DBLEND_INVSRCALPHA;
            dest   = D3DBLEND_SRCALPHA;
        }
        m_gl.BlendFunc(BlendFactor(source), BlendFactor(dest));
    }

    bool alphaTest = rs[D3DRS_ALPHATESTENABLE] != 0;
    m_gl.Enable(GL_ALPHA_TEST, alphaTest);
    if (alphaTest) m_gl.AlphaFunc(CompareFunc(rs[D3DRS_ALPHAFUNC]), (rs[D3DRS_ALPHAREF] & 0xFF) / 255.0f);

    GLenum fill = rs[D3DRS_FILLMODE] == D3DFILL_POINT       ? GL_POINT
                  : rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                                                            : GL_FILL;
    m_gl.PolygonMode(fill);
    m_gl.ShadeModel(rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
    m_gl.Enable(GL_DITHER, rs[D3DRS_DITHERENABLE] != 0);

    // Direct3D never draws outside the viewport; pre-transformed vertices
    // are pixels of the whole target, with their own depth.
    const D3DVIEWPORT8& vp = device.State().viewport;
    GLint height = (GLint)device.TargetHeight();
    GLint bottom = height - (GLint)(vp.Y + vp.Height);
    m_gl.Enable(GL_SCISSOR_TEST, true);
    m_gl.Scissor((GLint)vp.X, bottom, (GLsizei)vp.Width, (GLsizei)vp.Height);
    if (pretransformed) {
        m_gl.Viewport(0, 0, (GLsizei)device.TargetWidth(), height);
        m_gl.DepthRange(0.0, 1.0);
    } else {
        m_gl.Viewport((GLint)vp.X, bottom, (GLsizei)vp.Width, (GLsizei)vp.Height);
        m_gl.DepthRange(vp.MinZ, vp.MaxZ);
    }
}

void Pipeline::BindTextures(D3D8Device& device, const ProgramKey& key)
{
    const DeviceState& state = device.State();
    for (DWORD s = 0; s < key.stageCount; ++s) {
        if (!key.stage[s].textured) continue;
        D3D8Texture& texture = *state.texture[s];
        GLuint name = texture.GlName();
        if (texture.GlUpToDate()) {
            m_gl.BindTexture(s, name);
        } else {
            m_gl.ActiveTexture(s);
            name = texture.GlTextureForDraw();
            m_gl.TextureBound(s, name);
        }
        const DWORD* st = state.stage[s];
        Sampler sampler;
        sampler.wrapS     = WrapMode(st[D3DTSS_ADDRESSU]);
        sampler.wrapT     = WrapMode(st[D3DTSS_ADDRESSV]);
        sampler.magFilter = st[D3DTSS_MAGFILTER] >= D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
        sampler.minFilter = MinFilter(st[D3DTSS_MINFILTER], st[D3DTSS_MIPFILTER]);
        ApplySampler(s, name, sampler);
    }
}

void Pipeline::ApplySampler(GLuint unit, GLuint texture, const Sampler& sampler)
{
    auto known = m_samplers.find(texture);
    if (known != m_samplers.end() && known->second == sampler) return;
    m_gl.ActiveTexture(unit);   // where the texture is bound
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, sampler.wrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, sampler.wrapT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampler.magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampler.minFilter);
    m_samplers[texture] = sampler;
}

void Pipeline::SetUniforms(const D3D8Device& device, const ProgramKey& key, Program& program,
                           const DWORD lightIndex[k_maxActiveLights])
{
    const DeviceState& state = device.State();
    UniformSources& last = program.uploaded;
    bool all = !last.set;
    last.set = true;
    if (all)
        for (DWORD s = 0; s < k_stageCount; ++s)
            if (program.sampler[s] >= 0) glUniform1i(program.sampler[s], (GLint)s);

    const D3DVIEWPORT8& vp = state.viewport;
    float width  = key.pretransformed ? (float)device.TargetWidth() : (float)vp.Width;
    float height = key.pretransformed ? (float)device.TargetHeight() : (float)vp.Height;
    float screen[4] = {width > 0 ? 2.0f / width : 0.0f, height > 0 ? 2.0f / height : 0.0f, k_pixelShift, 0.0f};
    if (Changed(last.screen, screen, all)) glUniform4fv(program.screen, 1, screen);

    float color[4];
    if (Changed(last.textureFactor, state.render[D3DRS_TEXTUREFACTOR], all) && program.textureFactor >= 0) {
        ColorOf(last.textureFactor, color);
        glUniform4fv(program.textureFactor, 1, color);
    }
    if (key.pretransformed) return;

    const D3DMATRIX& view = state.transform[k_view];
    bool viewChanged  = Changed(last.view, view, all);
    bool worldChanged = Changed(last.world, state.transform[k_world], all);
    if (viewChanged || worldChanged) {
        D3DMATRIX worldView = Multiply(last.world, view);
        glUniformMatrix4fv(program.worldView, 1, GL_FALSE, &worldView.m[0][0]);   // GL's columns are the rows
        if (key.lighting) {
            float normal[9];
            Inverse3(worldView, normal);
            glUniformMatrix3fv(program.normalMatrix, 1, GL_TRUE, normal);   // normals go by the inverse transpose
        }
    }
    if (Changed(last.projection, state.transform[k_projection], all))
        glUniformMatrix4fv(program.projection, 1, GL_FALSE, &last.projection.m[0][0]);
    if (!key.lighting) return;

    if (Changed(last.ambient, state.render[D3DRS_AMBIENT], all) && program.ambient >= 0) {
        ColorOf(last.ambient, color);
        glUniform4fv(program.ambient, 1, color);
    }
    if (Changed(last.material, state.material, all)) {
        const D3DMATERIAL8& material = last.material;
        SetColor(program.materialDiffuse, material.Diffuse);
        SetColor(program.materialAmbient, material.Ambient);
        SetColor(program.materialSpecular, material.Specular);
        SetColor(program.materialEmissive, material.Emissive);
        if (program.materialPower >= 0) glUniform1f(program.materialPower, material.Power);
    }
    // Lights are uploaded in view space, so a new view moves them all.
    for (DWORD i = 0; i < k_maxActiveLights; ++i)
        if (key.light[i] != k_lightOff && Changed(last.light[i], state.lights[lightIndex[i]].light, all || viewChanged))
            SetLight(program.light[i], last.light[i], view);
}

void Pipeline::BindAttributes(const D3D8Device& device, const VertexLayout& layout, const DrawInput& input)
{
    GLuint buffer;
    if (input.vertexBuffer) {
        BindStore(*input.vertexBuffer, GL_ARRAY_BUFFER);
        buffer = input.vertexBuffer->GlName();
    } else {
        Scratch(m_scratchVertices, GL_ARRAY_BUFFER, input.vertexData, input.vertexBytes);
        buffer = m_scratchVertices;
    }
    // The pointers name the buffer object, not its bytes: new data in the
    // same buffer needs none set again.
    AttributeSource source = {buffer, input.vertexOffset, input.stride, device.State().fvf};
    if (source == m_attributes) return;
    m_attributes = source;

    GLuint enabled = 0;
    auto bind = [&](GLuint location, const VertexElement& element) {
        if (!element.size) return;
        const BYTE* at = (const BYTE*)(uintptr_t)(input.vertexOffset + element.offset);
        glVertexAttribPointer(location, element.size, element.type, element.type == GL_UNSIGNED_BYTE,
                              (GLsizei)input.stride, at);
        enabled |= 1u << location;
    };
    bind(k_attrPosition, layout.position);
    bind(k_attrNormal, layout.normal);
    bind(k_attrDiffuse, layout.diffuse);
    bind(k_attrSpecular, layout.specular);
    for (UINT i = 0; i < layout.texCount; ++i) bind(k_attrTexcoord0 + i, layout.texcoord[i]);

    for (GLuint location = 0; location < k_attributeCount; ++location) {
        GLuint bit = 1u << location;
        if ((enabled & bit) && !(m_enabledAttributes & bit)) glEnableVertexAttribArray(location);
        if (!(enabled & bit) && (m_enabledAttributes & bit)) glDisableVertexAttribArray(location);
    }
    m_enabledAttributes = enabled;
}

void Pipeline::BindStore(BufferStore& store, GLenum target)
{
    if (store.Synced() && m_gl.BoundBuffer(target) == store.GlName()) return;
    store.Sync(target);
    m_gl.BufferBound(target, store.GlName());
}

void Pipeline::Scratch(GLuint& name, GLenum target, const BYTE* data, UINT bytes)
{
    if (!name) glGenBuffers(1, &name);
    m_gl.BindBuffer(target, name);
    // A new store each time: no waiting for the draws that still read the old one.
    glBufferData(target, bytes, data, GL_STREAM_DRAW);
}

void Pipeline::ForgetBuffer(GLuint buffer)
{
    m_gl.ForgetBuffer(buffer);
    if (m_attributes.buffer == buffer) m_attributes = AttributeSource();
}

void Pipeline::ForgetTexture(GLuint texture)
{
    m_samplers.erase(texture);
    m_gl.ForgetTexture(texture);
}

void Pipeline::Release()
{
    m_programs.clear();
    m_samplers.clear();
    if (m_scratchVertices) glDeleteBuffers(1, &m_scratchVertices);
    if (m_scratchIndices) glDeleteBuffers(1, &m_scratchIndices);
    m_scratchVertices   = 0;
    m_scratchIndices    = 0;
    m_enabledAttributes = 0;
    m_conventionSet     = false;
    m_programKnown      = false;
    m_program           = nullptr;
    m_attributes        = AttributeSource();
    m_gl.Forget();
}
