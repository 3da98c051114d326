#include "d3d8_pipeline.h"

#include "d3d8_buffer.h"
#include "d3d8_device.h"
#include "d3d8_log.h"
#include "d3d8_texture.h"

#include <math.h>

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

Pipeline::Pipeline() = default;

Pipeline::~Pipeline() = default;

HRESULT Pipeline::Draw(const char* method, D3D8Device& device, const VertexLayout& layout, const DrawInput& input)
{
    const DeviceState& state = device.State();
    if (!m_conventionSet) {
        SetFirstVertexConvention();
        m_conventionSet = true;
    }
    bool textured[k_stageCount];
    for (DWORD s = 0; s < k_stageCount; ++s) textured[s] = state.texture[s] != nullptr;
    DWORD lightIndex[k_maxActiveLights] = {};
    ProgramKey key = MakeProgramKey(state, layout, textured, lightIndex);

    auto found = m_programs.find(key);
    if (found == m_programs.end()) found = m_programs.emplace(key, Program::Build(key)).first;
    // A key that failed once is kept as null and not compiled again.
    if (!found->second) return D3D8Misuse(method, D3DERR_INVALIDCALL, "the state's program could not be built");
    const Program& program = *found->second;

    glUseProgram(program.Name());
    ApplyRaster(device, layout.pretransformed);
    BindTextures(device, key);
    SetUniforms(device, key, program, lightIndex);
    BindAttributes(layout, input);

    if (input.indexSize == 0) {
        glDrawArrays(input.mode, (GLint)input.firstVertex, (GLsizei)input.count);
        return D3D_OK;
    }
    const BYTE* indices = (const BYTE*)(uintptr_t)input.indexOffset;
    if (input.indexBuffer)
        input.indexBuffer->Sync(GL_ELEMENT_ARRAY_BUFFER);
    else
        Scratch(m_scratchIndices, GL_ELEMENT_ARRAY_BUFFER, input.indexData, input.indexOffset + input.count * input.indexSize);
    glDrawElements(input.mode, (GLsizei)input.count, input.indexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                   indices);
    return D3D_OK;
}

void Pipeline::ApplyRaster(const D3D8Device& device, bool pretransformed)
{
    const DWORD* rs = device.State().render;

    if (rs[D3DRS_ZENABLE] == D3DZB_FALSE) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(CompareFunc(rs[D3DRS_ZFUNC]));
    }
    glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);

    // The picture in GL is Direct3D's, so a triangle clockwise on the screen
    // is clockwise to both: Direct3D's CCW mode culls what GL_CW calls back.
    if (rs[D3DRS_CULLMODE] == D3DCULL_NONE) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(rs[D3DRS_CULLMODE] == D3DCULL_CW ? GL_FRONT : GL_BACK);
    }

    if (rs[D3DRS_ALPHABLENDENABLE]) {
        glEnable(GL_BLEND);
        DWORD source = rs[D3DRS_SRCBLEND], dest = rs[D3DRS_DESTBLEND];
        // The BOTH modes set both factors from the source state.
        if (source == D3DBLEND_BOTHSRCALPHA) {
            source = D3DBLEND_SRCALPHA;
            dest   = D3DBLEND_INVSRCALPHA;
        } else if (source == D3DBLEND_BOTHINVSRCALPHA) {
            source = D3DBLEND_INVSRCALPHA;
            dest   = D3DBLEND_SRCALPHA;
        }
        glBlendFunc(BlendFactor(source), BlendFactor(dest));
    } else {
        glDisable(GL_BLEND);
    }

    if (rs[D3DRS_ALPHATESTENABLE]) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(CompareFunc(rs[D3DRS_ALPHAFUNC]), (rs[D3DRS_ALPHAREF] & 0xFF) / 255.0f);
    } else {
        glDisable(GL_ALPHA_TEST);
    }

    GLenum fill = rs[D3DRS_FILLMODE] == D3DFILL_POINT       ? GL_POINT
                  : rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                                                            : GL_FILL;
    glPolygonMode(GL_FRONT_AND_BACK, fill);
    glShadeModel(rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
    if (rs[D3DRS_DITHERENABLE])
        glEnable(GL_DITHER);
    else
        glDisable(GL_DITHER);

    // Direct3D never draws outside the viewport; pre-transformed vertices
    // are pixels of the whole target, with their own depth.
    const D3DVIEWPORT8& vp = device.State().viewport;
    GLint height = (GLint)device.TargetHeight();
    GLint bottom = height - (GLint)(vp.Y + vp.Height);
    glEnable(GL_SCISSOR_TEST);
    glScissor((GLint)vp.X, bottom, (GLsizei)vp.Width, (GLsizei)vp.Height);
    if (pretransformed) {
        glViewport(0, 0, (GLsizei)device.TargetWidth(), height);
        glDepthRange(0.0, 1.0);
    } else {
        glViewport((GLint)vp.X, bottom, (GLsizei)vp.Width, (GLsizei)vp.Height);
        glDepthRange(vp.MinZ, vp.MaxZ);
    }
}

void Pipeline::BindTextures(D3D8Device& device, const ProgramKey& key)
{
    const DeviceState& state = device.State();
    for (DWORD s = 0; s < key.stageCount; ++s) {
        if (!key.stage[s].textured) continue;
        glActiveTexture(GL_TEXTURE0 + s);
        GLuint texture = state.texture[s]->GlTextureForDraw();
        const DWORD* st = state.stage[s];
        Sampler sampler;
        sampler.wrapS     = WrapMode(st[D3DTSS_ADDRESSU]);
        sampler.wrapT     = WrapMode(st[D3DTSS_ADDRESSV]);
        sampler.magFilter = st[D3DTSS_MAGFILTER] >= D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
        sampler.minFilter = MinFilter(st[D3DTSS_MINFILTER], st[D3DTSS_MIPFILTER]);
        ApplySampler(texture, sampler);
    }
    glActiveTexture(GL_TEXTURE0);
}

void Pipeline::ApplySampler(GLuint texture, const Sampler& sampler)
{
    auto known = m_samplers.find(texture);
    if (known != m_samplers.end() && known->second == sampler) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, sampler.wrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, sampler.wrapT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampler.magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampler.minFilter);
    m_samplers[texture] = sampler;
}

void Pipeline::SetUniforms(const D3D8Device& device, const ProgramKey& key, const Program& program,
                           const DWORD lightIndex[k_maxActiveLights])
{
    const DeviceState& state = device.State();
    const D3DVIEWPORT8& vp = state.viewport;
    float width  = key.pretransformed ? (float)device.TargetWidth() : (float)vp.Width;
    float height = key.pretransformed ? (float)device.TargetHeight() : (float)vp.Height;
    glUniform4f(program.screen, width > 0 ? 2.0f / width : 0.0f, height > 0 ? 2.0f / height : 0.0f, k_pixelShift,
                0.0f);

    float color[4];
    ColorOf(state.render[D3DRS_TEXTUREFACTOR], color);
    if (program.textureFactor >= 0) glUniform4fv(program.textureFactor, 1, color);
    for (DWORD s = 0; s < k_stageCount; ++s)
        if (program.sampler[s] >= 0) glUniform1i(program.sampler[s], (GLint)s);
    if (key.pretransformed) return;

    const D3DMATRIX& view = state.transform[k_view];
    D3DMATRIX worldView = Multiply(state.transform[k_world], view);
    glUniformMatrix4fv(program.worldView, 1, GL_FALSE, &worldView.m[0][0]);   // GL's columns are the rows
    glUniformMatrix4fv(program.projection, 1, GL_FALSE, &state.transform[k_projection].m[0][0]);
    if (!key.lighting) return;

    float normal[9];
    Inverse3(worldView, normal);
    glUniformMatrix3fv(program.normalMatrix, 1, GL_TRUE, normal);   // normals go by the inverse transpose
    ColorOf(state.render[D3DRS_AMBIENT], color);
    if (program.ambient >= 0) glUniform4fv(program.ambient, 1, color);
    const D3DMATERIAL8& material = state.material;
    SetColor(program.materialDiffuse, material.Diffuse);
    SetColor(program.materialAmbient, material.Ambient);
    SetColor(program.materialSpecular, material.Specular);
    SetColor(program.materialEmissive, material.Emissive);
    if (program.materialPower >= 0) glUniform1f(program.materialPower, material.Power);
    for (DWORD i = 0; i < k_maxActiveLights; ++i)
        if (key.light[i] != k_lightOff) SetLight(program.light[i], state.lights[lightIndex[i]].light, view);
}

void Pipeline::BindAttributes(const VertexLayout& layout, const DrawInput& input)
{
    if (input.vertexBuffer)
        input.vertexBuffer->Sync(GL_ARRAY_BUFFER);
    else
        Scratch(m_scratchVertices, GL_ARRAY_BUFFER, input.vertexData, input.vertexBytes);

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

void Pipeline::Scratch(GLuint& name, GLenum target, const BYTE* data, UINT bytes)
{
    if (!name) glGenBuffers(1, &name);
    glBindBuffer(target, name);
    // A new store each time: no waiting for the draws that still read the old one.
    glBufferData(target, bytes, data, GL_STREAM_DRAW);
}

void Pipeline::ForgetBuffer(GLuint buffer)
{
    // Every draw binds its buffers afresh and GL unbinds a deleted buffer
    // from the attributes itself: nothing here keeps the name.
    (void)buffer;
}

void Pipeline::ForgetTexture(GLuint texture)
{
    m_samplers.erase(texture);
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
}
