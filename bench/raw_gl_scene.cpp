/*
 * Draws indexed meshes straight through OpenGL, with one small GLSL program for each of three
 * looks. Init compiles the programs and uploads the buffers and textures; DrawFrame then picks
 * them by the indices in each draw, so the order of the lists given to Init matters. The context
 * is shared with the Direct3D device, so DrawFrame saves the GL state it changes and puts it back.
 * The calls need that context to be current.
 */
#include "raw_gl_scene.h"

#include <epoxy/gl.h>

#include <stdio.h>

namespace {

// Direct3D's matrices are rows first for row vectors: read as OpenGL's
// columns they are already the transposed matrix a column vector needs. Each
// look is this source under its own definition.
const char k_vertexShader[] = R"(
attribute vec3 a_position;
attribute vec3 a_normal;
attribute vec2 a_uv;
uniform mat4 u_world;
uniform mat4 u_viewProjection;
uniform vec3 u_light;
varying vec4 v_colour;
varying vec2 v_uv;
void main()
{
    vec4 world = u_world * vec4(a_position, 1.0);
    gl_Position = u_viewProjection * world;
    gl_Position.z = gl_Position.z * 2.0 - gl_Position.w;
    vec3 n = normalize(mat3(u_world) * a_normal);
#if defined(UNLIT)
    v_colour = vec4(1.0);
#else
    float d = max(dot(n, -u_light), 0.0);
    v_colour = clamp(vec4(0.25, 0.25, 0.25, 1.0) + vec4(d), 0.0, 1.0);
#endif
#if defined(SPECULAR)
    vec3 h = normalize(-u_light + vec3(0.0, 0.0, -1.0));
    v_colour.rgb += vec3(0.6) * pow(max(dot(n, h), 0.0), 20.0);
#endif
    v_uv = a_uv;
}
)";

// The specular look doubles its colour but not its alpha: 0.4 becomes 0.8, and what passes 1 is
// clamped when written to a normalised colour buffer.
const char k_fragmentShader[] = R"(
uniform sampler2D u_texture;
varying vec4 v_colour;
varying vec2 v_uv;
void main()
{
    vec4 c = texture2D(u_texture, v_uv) * v_colour;
#if defined(SPECULAR)
    c.rgb *= 2.0;
#endif
    gl_FragColor = c;
}
)";

// Indexed by the number of the RawLook, so the order must match that enum. The version line has to
// come before anything else in a shader, which is why these strings go ahead of the source.
const char* const k_lookDefinitions[] = {"#version 120\n", "#version 120\n#define SPECULAR\n",
                                         "#version 120\n#define UNLIT\n"};

// A failed compile is only printed, and the shader is returned all the same; the link in Init then
// fails and reports it to the caller.
unsigned Compile(GLenum type, const char* definitions, const char* source)
{
    GLuint shader = glCreateShader(type);
    const char* parts[] = {definitions, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        fprintf(stderr, "raw GL shader: %s\n", log);
    }
    return shader;
}

} // namespace

// Returns false when a program does not link or when GL has an error recorded at the end. The
// sampler u_texture is not set, so it keeps its default of unit 0, the unit DrawFrame binds to.
bool RawGlScene::Init(const std::vector<RawMesh>& meshes, const std::vector<uint32_t>& textureColours)
{
    for (int look = 0; look < 3; ++look) {
        Program& p = m_programs[look];
        GLuint vs = Compile(GL_VERTEX_SHADER, k_lookDefinitions[look], k_vertexShader);
        GLuint fs = Compile(GL_FRAGMENT_SHADER, k_lookDefinitions[look], k_fragmentShader);
        p.id = glCreateProgram();
        glAttachShader(p.id, vs);
        glAttachShader(p.id, fs);
        // Attribute slots take effect only at the link, so they are bound before it. Giving all
        // three programs the same slots lets DrawFrame set up its vertex pointers without asking
        // which look is in use.
        glBindAttribLocation(p.id, 0, "a_position");
        glBindAttribLocation(p.id, 1, "a_normal");
        glBindAttribLocation(p.id, 2, "a_uv");
        glLinkProgram(p.id);
        // Still attached, the shaders are only marked here and go away with the program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            fprintf(stderr, "raw GL program %d does not link\n", look);
            return false;
        }
        p.world          = glGetUniformLocation(p.id, "u_world");
        p.viewProjection = glGetUniformLocation(p.id, "u_viewProjection");
        // The unlit look never reads u_light, so its location may be -1; GL ignores a uniform set
        // at -1.
        p.light          = glGetUniformLocation(p.id, "u_light");
    }

    for (const RawMesh& mesh : meshes) {
        Buffers b;
        glGenBuffers(1, &b.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
        glBufferData(GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(float), mesh.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &b.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(uint32_t), mesh.indices.data(),
                     GL_STATIC_DRAW);
        b.subsets = mesh.subsets;
        m_meshes.push_back(b);
    }
    for (uint32_t colour : textureColours) {
        std::vector<uint32_t> texels(64 * 64);
        for (size_t i = 0; i < texels.size(); ++i) texels[i] = colour ^ (uint32_t)((i * 2654435761u) >> 28);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // This must be on before the upload below, since it is the upload of level 0 that makes
        // the smaller levels.
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
        // On a little-endian machine, BGRA bytes read each texel as 0xAARRGGBB, the layout of the
        // Direct3D side's A8R8G8B8 texture.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
        m_textures.push_back(texture);
    }
    return glGetError() == GL_NO_ERROR;
}

// Empties the lists and resets each program after deleting its GL objects, so that no old name is
// used or deleted again.
void RawGlScene::Release()
{
    for (Buffers& b : m_meshes) {
        glDeleteBuffers(1, &b.vertices);
        glDeleteBuffers(1, &b.indices);
    }
    m_meshes.clear();
    if (!m_textures.empty()) glDeleteTextures((GLsizei)m_textures.size(), m_textures.data());
    m_textures.clear();
    for (Program& p : m_programs) {
        if (p.id) glDeleteProgram(p.id);
        p = Program();
    }
}

void RawGlScene::DrawFrame(const std::vector<RawDraw>& draws, const float viewProjection[16],
                           const float lightDirection[3])
{
    // The device shares the context and remembers what it last set there.
    GLint program = 0, arrayBuffer = 0, elementBuffer = 0;
    // The attribute stack does not hold the current program, so it is read here and set again at
    // the end.
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glClearColor(148 / 255.0f, 179 / 255.0f, 224 / 255.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Uniforms belong to a program, so each one gets the frame's camera and light. The vertex
    // shader turns Direct3D's clip depth of 0 to w into GL's -w to w, so the projection is passed
    // in Direct3D's form.
    for (const Program& p : m_programs) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection);
        glUniform3fv(p.light, 1, lightDirection);
    }
    glActiveTexture(GL_TEXTURE0);
    for (int a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    // No look has the number -1, so the first draw sets up its program and state in full.
    int look = -1;
    for (const RawDraw& draw : draws) {
        // State changes only when the look does, so draws grouped by look cost fewer switches. The
        // order given is kept: unlit draws blend and write no depth, so opaque ones drawn after
        // them can cover them.
        if ((int)draw.look != look) {
            look = (int)draw.look;
            glUseProgram(m_programs[look].id);
            bool blended = draw.look == RawLook::Unlit;
            if (blended) glEnable(GL_BLEND), glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            else glDisable(GL_BLEND);
            glDepthMask(blended ? GL_FALSE : GL_TRUE);
            if (blended) glDisable(GL_CULL_FACE);
            else glEnable(GL_CULL_FACE);
        }
        const Buffers& b = m_meshes[draw.mesh];
        glBindTexture(GL_TEXTURE_2D, m_textures[draw.texture]);
        glUniformMatrix4fv(m_programs[look].world, 1, GL_FALSE, draw.world);
        glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        // A vertex is 32 bytes: position at 0, normal at 12, texture coordinates at 24. The
        // pointers refer to the buffer bound at the time of the call, so they are set again for
        // each draw.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, (const void*)0);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, (const void*)12);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, (const void*)24);
        // Subsets are pairs of first index and count, and an odd last entry is skipped. The offset
        // is in bytes: a first index of 300 starts at 1200.
        for (size_t s = 0; s + 1 < b.subsets.size(); s += 2)
            glDrawElements(GL_TRIANGLES, (GLsizei)b.subsets[s + 1], GL_UNSIGNED_INT,
                           (const void*)(b.subsets[s] * sizeof(uint32_t)));
    }
    glPopClientAttrib();
    glPopAttrib();
    glUseProgram((GLuint)program);
    glBindBuffer(GL_ARRAY_BUFFER, (GLuint)arrayBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, (GLuint)elementBuffer);
}

// Blocks until GL has completed the commands given so far, so a clock read afterwards includes
// their drawing and not just their submission.
void RawGlScene::Finish()
{
    glFinish();
}
