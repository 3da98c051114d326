/*
 * Filters GL calls against a cached copy of the context's state: a setter returns when the cache
 * already holds its value, else calls GL and records it. The cache holds only while other GL
 * changes are restored or reported through TextureBound and BufferBound. When that cannot be
 * relied on, Forget and its two narrower forms plant values no real request matches, which forces
 * the next call through.
 */
#include "d3d8_gl_state.h"

bool GlState::Rect::operator==(const Rect& other) const
{
    return x == other.x && y == other.y && width == other.width && height == other.height;
}

void GlState::Forget()
{
    for (int& c : m_capability) c = -1;
    m_depthFunc = m_depthMask = m_cullFace = m_blendSource = m_blendDest = m_alphaFunc = k_unknown;
    m_alphaRef    = -1.0f;
    m_polygonMode = m_shadeModel = k_unknown;
    m_scissor = m_viewport = Rect{-1, -1, -1, -1};
    m_depthNear = m_depthFar = -1.0;
    m_program = m_activeUnit = k_unknown;
    for (GLuint& t : m_texture) t = k_unknown;
    m_arrayBuffer = m_elementBuffer = k_unknown;
}

// With texture 5 bound to unit 2 and then deleted, a new texture 5 would look already bound; the
// unknown entry makes BindTexture bind it.
void GlState::ForgetTexture(GLuint texture)
{
    for (GLuint& t : m_texture)
        if (t == texture) t = k_unknown;
}

void GlState::ForgetBuffer(GLuint buffer)
{
    if (m_arrayBuffer == buffer) m_arrayBuffer = k_unknown;
    if (m_elementBuffer == buffer) m_elementBuffer = k_unknown;
}

int* GlState::CapabilityState(GLenum capability)
{
    switch (capability) {
    case GL_DEPTH_TEST:   return &m_capability[0];
    case GL_CULL_FACE:    return &m_capability[1];
    case GL_BLEND:        return &m_capability[2];
    case GL_ALPHA_TEST:   return &m_capability[3];
    case GL_DITHER:       return &m_capability[4];
    case GL_SCISSOR_TEST: return &m_capability[5];
    default:              return nullptr;
    }
}

// A capability with no entry goes to GL on each call. An unknown entry is -1 and so equals neither
// 0 nor 1.
void GlState::Enable(GLenum capability, bool on)
{
    int* known = CapabilityState(capability);
    if (known && *known == (int)on) return;
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
    if (known) *known = on;
}

void GlState::DepthFunc(GLenum func)
{
    if (m_depthFunc == func) return;
    glDepthFunc(func);
    m_depthFunc = func;
}

void GlState::DepthMask(bool write)
{
    if (m_depthMask == (GLuint)write) return;
    glDepthMask(write ? GL_TRUE : GL_FALSE);
    m_depthMask = write;
}

void GlState::CullFace(GLenum face)
{
    if (m_cullFace == face) return;
    glCullFace(face);
    m_cullFace = face;
}

// One GL call sets both factors, so a change in either sends both.
void GlState::BlendFunc(GLenum source, GLenum dest)
{
    if (m_blendSource == source && m_blendDest == dest) return;
    glBlendFunc(source, dest);
    m_blendSource = source;
    m_blendDest   = dest;
}

void GlState::AlphaFunc(GLenum func, GLclampf reference)
{
    if (m_alphaFunc == func && m_alphaRef == reference) return;
    glAlphaFunc(func, reference);
    m_alphaFunc = func;
    m_alphaRef  = reference;
}

void GlState::PolygonMode(GLenum mode)
{
    if (m_polygonMode == mode) return;
    glPolygonMode(GL_FRONT_AND_BACK, mode);
    m_polygonMode = mode;
}

void GlState::ShadeModel(GLenum model)
{
    if (m_shadeModel == model) return;
    glShadeModel(model);
    m_shadeModel = model;
}

void GlState::Scissor(GLint x, GLint y, GLsizei width, GLsizei height)
{
    Rect rect = {x, y, width, height};
    if (m_scissor == rect) return;
    glScissor(x, y, width, height);
    m_scissor = rect;
}

void GlState::Viewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    Rect rect = {x, y, width, height};
    if (m_viewport == rect) return;
    glViewport(x, y, width, height);
    m_viewport = rect;
}

void GlState::DepthRange(GLclampd nearZ, GLclampd farZ)
{
    if (m_depthNear == nearZ && m_depthFar == farZ) return;
    glDepthRange(nearZ, farZ);
    m_depthNear = nearZ;
    m_depthFar  = farZ;
}

void GlState::UseProgram(GLuint program)
{
    if (m_program == program) return;
    glUseProgram(program);
    m_program = program;
}

void GlState::ActiveTexture(GLuint unit)
{
    if (m_activeUnit == unit) return;
    glActiveTexture(GL_TEXTURE0 + unit);
    m_activeUnit = unit;
}

// unit must be below 8, the size of m_texture. When the texture is already bound the active unit
// stays as it was, so code that depends on it must call ActiveTexture itself.
void GlState::BindTexture(GLuint unit, GLuint texture)
{
    if (m_texture[unit] == texture) return;
    ActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    m_texture[unit] = texture;
}

void GlState::BindBuffer(GLenum target, GLuint buffer)
{
    // Any target but GL_ARRAY_BUFFER shares the element buffer's entry, and the reference lets the
    // last line update whichever entry was picked.
    GLuint& bound = Buffer(target);
    if (bound == buffer) return;
    glBindBuffer(target, buffer);
    bound = buffer;
}
