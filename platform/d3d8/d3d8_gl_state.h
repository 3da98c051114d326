// The GL state the pipeline last set in the device's context, so a draw
// makes only the GL calls that change something. Everything else that sets
// GL state in the context restores it (glPushAttrib) or goes through here.
#pragma once

#include <epoxy/gl.h>

class GlState {
public:
    GlState() { Forget(); }

    // The context's state is unknown: the next call of each kind goes to GL.
    void Forget();
    // A texture or buffer name is deleted; GL may hand it out again.
    void ForgetTexture(GLuint texture);
    void ForgetBuffer(GLuint buffer);

    void Enable(GLenum capability, bool on);
    void DepthFunc(GLenum func);
    void DepthMask(bool write);
    void CullFace(GLenum face);
    void BlendFunc(GLenum source, GLenum dest);
    void AlphaFunc(GLenum func, GLclampf reference);
    void PolygonMode(GLenum mode);
    void ShadeModel(GLenum model);
    void Scissor(GLint x, GLint y, GLsizei width, GLsizei height);
    void Viewport(GLint x, GLint y, GLsizei width, GLsizei height);
    void DepthRange(GLclampd nearZ, GLclampd farZ);
    void UseProgram(GLuint program);
    void ActiveTexture(GLuint unit);
    void BindTexture(GLuint unit, GLuint texture);
    void BindBuffer(GLenum target, GLuint buffer);

    // What someone else bound (a texture's or buffer's own upload).
    void TextureBound(GLuint unit, GLuint texture) { m_texture[unit] = texture; }
    void BufferBound(GLenum target, GLuint buffer) { Buffer(target) = buffer; }
    GLuint BoundBuffer(GLenum target) { return Buffer(target); }

private:
    static constexpr GLuint k_unknown = 0xFFFFFFFFu;   // no GL name or value is this
    static constexpr int    k_units   = 8;

    struct Rect {
        GLint x, y;
        GLsizei width, height;
        bool operator==(const Rect& other) const;
    };

    GLuint& Buffer(GLenum target) { return target == GL_ARRAY_BUFFER ? m_arrayBuffer : m_elementBuffer; }
    // The entry of a capability the pipeline switches; null for another.
    int* CapabilityState(GLenum capability);

    int    m_capability[6];   // -1 unknown, else 0 or 1
    GLuint m_depthFunc, m_depthMask, m_cullFace, m_blendSource, m_blendDest, m_alphaFunc;
    GLclampf m_alphaRef;
    GLuint m_polygonMode, m_shadeModel;
    Rect   m_scissor, m_viewport;
    GLclampd m_depthNear, m_depthFar;
    GLuint m_program, m_activeUnit;
    GLuint m_texture[k_units];
    GLuint m_arrayBuffer, m_elementBuffer;
};
