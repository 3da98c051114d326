/*
 * Turns the fixed-function state of a draw into a GLSL program and its uniform locations.
 * MakeProgramKey reduces device state, vertex layout and bound textures to a byte key, settling
 * cases such as a missing colour or texture before any code is written. VertexSource then writes
 * transform and lighting, and FragmentSource the texture stage cascade, both from the key alone;
 * Program::Build compiles and links them. The two sources have to agree: ReadsSpecular decides for
 * both whether a specular colour is passed, and stage i's coordinates travel in gl_TexCoord[i].
 */
#include "d3d8_program.h"

#include "d3d8_log.h"

#include <string.h>

#include <vector>

namespace {

// Where a material colour comes from once the vertex's elements are known.
enum ColorSource : uint8_t { k_fromMaterial, k_fromDiffuse, k_fromSpecular };

// Checks a D3DMCS_* choice against what the vertex carries. D3DMCS_COLOR2 with a layout that has
// no specular gives k_fromMaterial, so the shader does not name an attribute VertexSource left
// undeclared.
uint8_t ResolveSource(DWORD source, bool colorVertex, const VertexLayout& layout)
{
    if (!colorVertex) return k_fromMaterial;
    if (source == D3DMCS_COLOR1 && layout.diffuse.size) return k_fromDiffuse;
    if (source == D3DMCS_COLOR2 && layout.specular.size) return k_fromSpecular;
    return k_fromMaterial;
}

// Values beyond a byte become one no stage knows, so they cannot alias a real op.
uint8_t Byte(DWORD value)
{
    // A plain cast would keep only the low byte: 0x104 would turn into 4, which is
    // D3DTOP_MODULATE.
    return value > 0xFE ? 0xFF : (uint8_t)value;
}

// Considers only the arguments the operation uses: D3DTOP_SELECTARG1 with the texture in arg2 is
// not a read. D3DTOP_BLENDTEXTUREALPHA is one whatever its arguments, because its blend factor is
// the texture's alpha.
bool ReadsTexture(DWORD op, DWORD arg1, DWORD arg2)
{
    auto texture = [](DWORD arg) { return (arg & D3DTA_SELECTMASK) == D3DTA_TEXTURE; };
    switch (op) {
    case D3DTOP_DISABLE:           return false;
    case D3DTOP_SELECTARG1:        return texture(arg1);
    case D3DTOP_SELECTARG2:        return texture(arg2);
    case D3DTOP_BLENDTEXTUREALPHA: return true;
    default:                       return texture(arg1) || texture(arg2);
    }
}

// The swizzle undoes the byte order of a D3DCOLOR: 0xFF102030 lies in memory as 30 20 10 FF, so x
// is blue 30 and z is red 10, and .zyxw reads 10 20 30 FF.
const char* SourceExpression(uint8_t source, const char* material)
{
    switch (source) {
    case k_fromDiffuse:  return "a_diffuse.zyxw";
    case k_fromSpecular: return "a_specular.zyxw";
    default:             return material;
    }
}

// Adds one light's share to the sums VertexSource declares; P, N and, with specular, V must
// already be in scope. The braces let each light reuse names such as L and att. i is the active
// slot, not the device's light index.
void AppendLight(std::string& s, int i, uint8_t kind, bool specular)
{
    std::string n = std::to_string(i);
    s += "    {\n";
    if (kind == k_lightDirectional) {
        s += "        vec3 L = -u_lightDirection[" + n + "];\n";
        s += "        float att = 1.0;\n";
    } else {
        s += "        vec3 toLight = u_lightPosition[" + n + "] - P;\n";
        s += "        float d = length(toLight);\n";
        s += "        vec3 a = u_lightAttenuation[" + n + "];\n";
        // Beyond its range the light gives nothing, and the max guards against three zero factors.
        // With a = (1, 0.5, 0) and d = 2 the result is 1 / (1 + 1) = 0.5.
        s += "        float att = d <= u_lightRange[" + n + "] ? 1.0 / max(a.x + a.y * d + a.z * d * d, 1e-6) : 0.0;\n";
        // A vertex exactly at the light gets a zero L, not a division by zero; only the ambient
        // part remains.
        s += "        vec3 L = d > 0.0 ? toLight / d : vec3(0.0);\n";
    }
    s += "        float nl = dot(N, L);\n";
    s += "        ambientSum += u_lightAmbient[" + n + "].rgb * att;\n";
    s += "        if (nl > 0.0) {\n";
    s += "            diffuseSum += u_lightDiffuse[" + n + "].rgb * nl * att;\n";
    if (specular) {
        s += "            float nh = max(dot(N, normalize(L + V)), 0.0);\n";
        // GLSL leaves pow undefined for a zero base and a zero exponent, so a power of 0 yields
        // 1.0 directly.
        s += "            specularSum += u_lightSpecular[" + n + "].rgb * (u_materialPower > 0.0 ? pow(nh, u_materialPower) : 1.0) * att;\n";
    }
    s += "        }\n";
    s += "    }\n";
}

// The expression of a stage argument: its source with the modifiers applied.
std::string Argument(uint8_t arg, const std::string& texture)
{
    std::string value;
    switch (arg & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE:  value = "diffuse"; break;
    case D3DTA_TEXTURE:  value = texture; break;
    case D3DTA_TFACTOR:  value = "u_textureFactor"; break;
    case D3DTA_SPECULAR: value = "specular"; break;
    default:             value = "current"; break;   // CURRENT; TEMP is not emulated
    }
    // Replication comes before the complement, so both flags together give one minus alpha in all
    // channels. The parentheses let the caller's swizzle cover the whole expression.
    if (arg & D3DTA_ALPHAREPLICATE) value = value + ".aaaa";
    if (arg & D3DTA_COMPLEMENT) value = "(vec4(1.0) - " + value + ")";
    return value;
}

// One stage operation over a1 and a2 (the swizzle picks colour or alpha);
// empty for an operation that is not emulated.
std::string Operation(uint8_t op, const std::string& a1, const std::string& a2, const std::string& texture,
                      const char* swizzle)
{
    std::string x = a1 + swizzle, y = a2 + swizzle;
    // This is x * alpha + y * (1 - alpha): the first argument shows fully at alpha 1, the second
    // at 0.
    auto blend = [&](const std::string& alpha) { return "mix(" + y + ", " + x + ", " + alpha + ")"; };
    switch (op) {
    case D3DTOP_SELECTARG1:        return x;
    case D3DTOP_SELECTARG2:        return y;
    case D3DTOP_MODULATE:          return x + " * " + y;
    case D3DTOP_MODULATE2X:        return x + " * " + y + " * 2.0";
    case D3DTOP_MODULATE4X:        return x + " * " + y + " * 4.0";
    case D3DTOP_ADD:               return x + " + " + y;
    case D3DTOP_ADDSIGNED:         return x + " + " + y + " - 0.5";
    case D3DTOP_ADDSIGNED2X:       return "(" + x + " + " + y + " - 0.5) * 2.0";
    case D3DTOP_SUBTRACT:          return x + " - " + y;
    case D3DTOP_ADDSMOOTH:         return x + " + " + y + " - " + x + " * " + y;
    case D3DTOP_BLENDDIFFUSEALPHA: return blend("diffuse.a");
    case D3DTOP_BLENDTEXTUREALPHA: return blend(texture + ".a");
    case D3DTOP_BLENDFACTORALPHA:  return blend("u_textureFactor.a");
    case D3DTOP_BLENDCURRENTALPHA: return blend("current.a");
    default:                       return "";
    }
}

// Declares the stage's texel and assigns its result to current, which the next stage reads, so
// stages must be appended in ascending order.
void AppendStage(std::string& s, int i, const StageKey& stage)
{
    std::string n = std::to_string(i);
    std::string texture = "tex" + n;
    // MakeProgramKey leaves no op on the texture of a stage without one.
    if (stage.textured) {
        // VertexSource writes no gl_TexCoord for a stage without a set, so the fetch uses a
        // constant point instead of an unwritten varying.
        std::string coord = stage.texcoord == k_noTexcoord ? "vec2(0.0)" : "gl_TexCoord[" + n + "].xy";
        s += "    vec4 " + texture + " = texture2D(u_texture" + n + ", " + coord + ");\n";
    } else {
        s += "    vec4 " + texture + " = vec4(1.0);\n";
    }
    std::string c1 = Argument(stage.colorArg1, texture), c2 = Argument(stage.colorArg2, texture);
    if (stage.colorOp == D3DTOP_DOTPRODUCT3) {
        // The result fills alpha too, so the early return skips the alpha operation. Colours act
        // as signed vectors: (1, 0.5, 0.5) with itself gives 4 * 0.25 = 1.
        s += "    current = vec4(clamp(4.0 * dot(" + c1 + ".rgb - 0.5, " + c2 + ".rgb - 0.5), 0.0, 1.0));\n";
        return;
    }
    std::string color = Operation(stage.colorOp, c1, c2, texture, ".rgb");
    if (color.empty()) {
        D3D8Note("texture stage %d: COLOROP %u is not emulated; the stage passes its first argument", i,
                 stage.colorOp);
        color = c1 + ".rgb";
    }
    std::string alpha = "current.a";
    if (stage.alphaOp != D3DTOP_DISABLE) {
        std::string a1 = Argument(stage.alphaArg1, texture), a2 = Argument(stage.alphaArg2, texture);
        alpha = stage.alphaOp == D3DTOP_DOTPRODUCT3
                    ? "4.0 * dot(" + a1 + ".rgb - 0.5, " + a2 + ".rgb - 0.5)"
                    : Operation(stage.alphaOp, a1, a2, texture, ".a");
        if (alpha.empty()) {
            D3D8Note("texture stage %d: ALPHAOP %u is not emulated; the stage passes its first argument", i,
                     stage.alphaOp);
            alpha = a1 + ".a";
        }
    }
    // Operations can leave the range, so each result is clamped before the next stage reads it:
    // D3DTOP_ADDSIGNED on 0.25 and 0.125 gives -0.125, which becomes 0.
    s += "    current = clamp(vec4(" + color + ", " + alpha + "), 0.0, 1.0);\n";
}

// Whether the fragment program reads the specular colour: the vertex
// program leaves it out otherwise, one varying less to interpolate.
bool ReadsSpecular(const ProgramKey& key)
{
    if (key.specularEnable) return true;
    auto specular = [](uint8_t arg) { return (arg & D3DTA_SELECTMASK) == D3DTA_SPECULAR; };
    for (int i = 0; i < key.stageCount; ++i) {
        const StageKey& st = key.stage[i];
        // The operation is not consulted, so an argument it ignores can still keep the varying;
        // that costs an interpolation but changes no colour.
        if (specular(st.colorArg1) || specular(st.colorArg2) || specular(st.alphaArg1) || specular(st.alphaArg2))
            return true;
    }
    return false;
}

// The coordinate sets the textured stages sample, one bit a set.
unsigned SampledSets(const ProgramKey& key)
{
    unsigned sets = 0;
    // Stages may share a set, and the mask merges them: sets 0, 0 and 2 give binary 101, so each
    // attribute is declared once.
    for (int i = 0; i < key.stageCount; ++i)
        if (key.stage[i].textured && key.stage[i].texcoord != k_noTexcoord) sets |= 1u << key.stage[i].texcoord;
    return sets;
}

GLuint Compile(GLenum type, const std::string& source)
{
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log((size_t)length + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    D3D8Note("%s shader does not compile: %s\n%s", type == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data(),
             text);
    glDeleteShader(shader);
    return 0;
}

} // namespace

// The order has no meaning beyond being consistent. Every member is made of bytes, so there is no
// padding; a wider member could bring some, and its contents would then count in the comparison.
bool ProgramKey::operator<(const ProgramKey& other) const
{
    return memcmp(this, &other, sizeof(ProgramKey)) < 0;
}

// lightIndex is written only for the slots that are filled; entries whose key.light stays
// k_lightOff keep what the caller had there.
ProgramKey MakeProgramKey(const DeviceState& state, const VertexLayout& layout, const bool textured[k_stageCount],
                          DWORD lightIndex[k_maxActiveLights])
{
    ProgramKey key;
    // Gives unused lights and stages one fixed value, k_lightOff being 0, so that keys for the
    // same program compare equal.
    memset(&key, 0, sizeof(key));
    const DWORD* rs = state.render;
    key.pretransformed = layout.pretransformed;
    key.hasNormal      = layout.normal.size != 0;
    key.hasDiffuse     = layout.diffuse.size != 0;
    key.hasSpecular    = layout.specular.size != 0;
    // VertexSource depends on pre-transformed vertices never being lit: its lighting code uses
    // eye, which only the untransformed path declares.
    key.lighting       = !layout.pretransformed && rs[D3DRS_LIGHTING];
    key.specularEnable = rs[D3DRS_SPECULARENABLE] != 0;
    if (key.lighting) {
        // States that change nothing drawn stay out of the key, so the
        // states that differ only in them share one program: the normals'
        // scaling without normals, the viewer and the specular colour's
        // source without specular light (the specular sum is zero then).
        bool colorVertex   = rs[D3DRS_COLORVERTEX] != 0;
        key.normalize      = key.hasNormal && rs[D3DRS_NORMALIZENORMALS] != 0;
        key.localViewer    = key.specularEnable && rs[D3DRS_LOCALVIEWER] != 0;
        key.diffuseSource  = ResolveSource(rs[D3DRS_DIFFUSEMATERIALSOURCE], colorVertex, layout);
        key.specularSource = key.specularEnable
                                 ? ResolveSource(rs[D3DRS_SPECULARMATERIALSOURCE], colorVertex, layout)
                                 : (uint8_t)k_fromMaterial;
        key.ambientSource  = ResolveSource(rs[D3DRS_AMBIENTMATERIALSOURCE], colorVertex, layout);
        key.emissiveSource = ResolveSource(rs[D3DRS_EMISSIVEMATERIALSOURCE], colorVertex, layout);
        DWORD slot = 0;
        // Active lights are packed in index order: with only 0 and 3 enabled, slots 0 and 1 are
        // filled and lightIndex receives 0 and 3. Enabled lights past the last slot are dropped.
        for (DWORD i = 0; i < state.lights.size() && slot < k_maxActiveLights; ++i) {
            const LightSlot& light = state.lights[i];
            if (!light.defined || !light.enabled) continue;
            // Spot lights are lit as point lights; their cone is not emulated.
            key.light[slot]    = light.light.Type == D3DLIGHT_DIRECTIONAL ? k_lightDirectional : k_lightPoint;
            lightIndex[slot++] = i;
        }
    }
    for (DWORD s = 0; s < k_stageCount; ++s) {
        const DWORD* st = state.stage[s];
        // The first disabled stage ends the cascade, and whatever later stages hold stays out of
        // the key.
        if (st[D3DTSS_COLOROP] == D3DTOP_DISABLE) break;
        StageKey& stage = key.stage[s];
        stage.colorOp   = Byte(st[D3DTSS_COLOROP]);
        stage.colorArg1 = Byte(st[D3DTSS_COLORARG1]);
        stage.colorArg2 = Byte(st[D3DTSS_COLORARG2]);
        stage.alphaOp   = Byte(st[D3DTSS_ALPHAOP]);
        stage.alphaArg1 = Byte(st[D3DTSS_ALPHAARG1]);
        stage.alphaArg2 = Byte(st[D3DTSS_ALPHAARG2]);
        stage.textured  = textured[s];
        // An operation on the texture of a stage without one passes the
        // current colour on, so untextured draws show their vertex colours.
        if (!stage.textured && ReadsTexture(stage.colorOp, stage.colorArg1, stage.colorArg2)) {
            stage.colorOp   = D3DTOP_SELECTARG1;
            stage.colorArg1 = D3DTA_CURRENT;
        }
        if (!stage.textured && ReadsTexture(stage.alphaOp, stage.alphaArg1, stage.alphaArg2)) {
            stage.alphaOp   = D3DTOP_SELECTARG1;
            stage.alphaArg1 = D3DTA_CURRENT;
        }
        DWORD coord     = st[D3DTSS_TEXCOORDINDEX] & 0xFFFF;   // the generation flags above are not emulated
        // With texCount 1, coord 0 is kept and coord 1 becomes k_noTexcoord, so no attribute is
        // requested that the layout cannot feed.
        stage.texcoord  = coord < layout.texCount ? (uint8_t)coord : k_noTexcoord;
        key.stageCount  = (uint8_t)(s + 1);
    }
    return key;
}

std::string VertexSource(const ProgramKey& key)
{
    std::string s = "#version 120\n";
    s += "attribute vec4 a_position;\n";
    if (key.hasNormal) s += "attribute vec3 a_normal;\n";
    if (key.hasDiffuse) s += "attribute vec4 a_diffuse;\n";
    if (key.hasSpecular) s += "attribute vec4 a_specular;\n";
    unsigned sets = SampledSets(key);
    for (int i = 0; i < 8; ++i)
        if (sets & (1u << i)) s += "attribute vec4 a_texcoord" + std::to_string(i) + ";\n";
    // screen: 2 / width, 2 / height of the target (pre-transformed) or the
    // viewport, then the shift from Direct3D's pixel centres to GL's.
    s += "uniform vec4 u_screen;\n";
    if (!key.pretransformed) s += "uniform mat4 u_worldView;\nuniform mat4 u_projection;\n";
    if (key.lighting) {
        s += "uniform mat3 u_normalMatrix;\n";
        s += "uniform vec4 u_ambient, u_materialDiffuse, u_materialAmbient, u_materialSpecular, u_materialEmissive;\n";
        s += "uniform float u_materialPower;\n";
        s += "uniform vec4 u_lightDiffuse[8], u_lightSpecular[8], u_lightAmbient[8];\n";
        s += "uniform vec3 u_lightPosition[8], u_lightDirection[8], u_lightAttenuation[8];\n";
        s += "uniform float u_lightRange[8];\n";
    }
    s += "void main() {\n";
    if (key.pretransformed) {
        // The vertex carries the reciprocal of w, inverted here with 1.0 used for zero.
        // Multiplying the position by w cancels in GL's divide but keeps interpolation
        // perspective-correct.
        s += "    float w = a_position.w != 0.0 ? 1.0 / a_position.w : 1.0;\n";
        // Maps pixels to -1 to 1 with y turned upward. On a 640 by 480 target, leaving out the
        // shift, x = 320 gives 0 and y = 0 gives 1, the top edge.
        s += "    vec2 ndc = vec2((a_position.x + u_screen.z) * u_screen.x - 1.0, 1.0 - (a_position.y + u_screen.z) * u_screen.y);\n";
        s += "    gl_Position = vec4(ndc, 2.0 * a_position.z - 1.0, 1.0) * w;\n";
    } else {
        s += "    vec4 eye = u_worldView * vec4(a_position.xyz, 1.0);\n";
        s += "    vec4 clip = u_projection * eye;\n";
        // Scaling by clip.w makes the shift a constant number of pixels after the divide; y is
        // negated because pixel rows run downward.
        s += "    clip.xy += clip.w * u_screen.z * vec2(u_screen.x, -u_screen.y);\n";
        // Direct3D's clip depth runs from 0 to w and GL's from -w to w: z = 0 becomes -w, and z =
        // w stays w.
        s += "    gl_Position = vec4(clip.xy, 2.0 * clip.z - clip.w, clip.w);\n";
    }
    if (key.lighting) {
        s += "    vec3 P = eye.xyz;\n";
        // Without a normal Direct3D lights with a zero one: ambient and emissive only.
        if (key.hasNormal)
            s += key.normalize ? "    vec3 N = normalize(u_normalMatrix * a_normal);\n"
                               : "    vec3 N = u_normalMatrix * a_normal;\n";
        else
            s += "    vec3 N = vec3(0.0);\n";
        // V exists under the same flag that makes AppendLight use it; without a local viewer it is
        // one constant direction.
        if (key.specularEnable)
            s += key.localViewer ? "    vec3 V = -normalize(P);\n" : "    vec3 V = vec3(0.0, 0.0, -1.0);\n";
        s += "    vec3 ambientSum = vec3(0.0), diffuseSum = vec3(0.0), specularSum = vec3(0.0);\n";
        for (DWORD i = 0; i < k_maxActiveLights; ++i)
            if (key.light[i] != k_lightOff) AppendLight(s, i, key.light[i], key.specularEnable);
        s += std::string("    vec4 md = ") + SourceExpression(key.diffuseSource, "u_materialDiffuse") + ";\n";
        s += std::string("    vec4 ma = ") + SourceExpression(key.ambientSource, "u_materialAmbient") + ";\n";
        s += std::string("    vec4 ms = ") + SourceExpression(key.specularSource, "u_materialSpecular") + ";\n";
        s += std::string("    vec4 me = ") + SourceExpression(key.emissiveSource, "u_materialEmissive") + ";\n";
        s += "    vec3 lit = me.rgb + ma.rgb * (u_ambient.rgb + ambientSum) + md.rgb * diffuseSum;\n";
        s += "    gl_FrontColor = vec4(clamp(lit, 0.0, 1.0), md.a);\n";
        if (ReadsSpecular(key))
            s += "    gl_FrontSecondaryColor = vec4(clamp(ms.rgb * specularSum, 0.0, 1.0), 0.0);\n";
    } else {
        // D3DCOLOR is B, G, R, A in memory.
        s += key.hasDiffuse ? "    gl_FrontColor = a_diffuse.zyxw;\n" : "    gl_FrontColor = vec4(1.0);\n";
        if (ReadsSpecular(key))
            s += key.hasSpecular ? "    gl_FrontSecondaryColor = a_specular.zyxw;\n"
                                 : "    gl_FrontSecondaryColor = vec4(0.0);\n";
    }
    // Outputs go by stage and inputs by set: stage 1 sampling set 0 yields gl_TexCoord[1] =
    // a_texcoord0.
    for (int i = 0; i < key.stageCount; ++i)
        if (key.stage[i].textured && key.stage[i].texcoord != k_noTexcoord)
            s += "    gl_TexCoord[" + std::to_string(i) + "] = a_texcoord" + std::to_string(key.stage[i].texcoord) +
                 ";\n";
    s += "}\n";
    return s;
}

std::string FragmentSource(const ProgramKey& key)
{
    std::string s = "#version 120\n";
    for (int i = 0; i < key.stageCount; ++i)
        if (key.stage[i].textured) s += "uniform sampler2D u_texture" + std::to_string(i) + ";\n";
    s += "uniform vec4 u_textureFactor;\n";
    s += "void main() {\n";
    s += "    vec4 diffuse = gl_Color;\n";
    if (ReadsSpecular(key)) s += "    vec4 specular = gl_SecondaryColor;\n";
    // Stage 0 therefore sees the vertex colour as its current one, and a key without stages draws
    // that colour unchanged by texturing.
    s += "    vec4 current = diffuse;\n";
    for (int i = 0; i < key.stageCount; ++i) AppendStage(s, i, key.stage[i]);
    if (key.specularEnable) s += "    current.rgb = clamp(current.rgb + specular.rgb, 0.0, 1.0);\n";
    s += "    gl_FragColor = current;\n";
    s += "}\n";
    return s;
}

std::unique_ptr<Program> Program::Build(const ProgramKey& key)
{
    GLuint vertex = Compile(GL_VERTEX_SHADER, VertexSource(key));
    if (!vertex) return nullptr;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, FragmentSource(key));
    if (!fragment) {
        glDeleteShader(vertex);
        return nullptr;
    }
    GLuint name = glCreateProgram();
    glAttachShader(name, vertex);
    glAttachShader(name, fragment);
    // Bindings take effect at the link, so they must precede it. Binding a name the source does
    // not declare is no error, which lets one list serve every key.
    glBindAttribLocation(name, k_attrPosition, "a_position");
    glBindAttribLocation(name, k_attrNormal, "a_normal");
    glBindAttribLocation(name, k_attrDiffuse, "a_diffuse");
    glBindAttribLocation(name, k_attrSpecular, "a_specular");
    for (GLuint i = 0; i < 8; ++i)
        glBindAttribLocation(name, k_attrTexcoord0 + i, ("a_texcoord" + std::to_string(i)).c_str());
    glLinkProgram(name);
    glDeleteShader(vertex);   // the program keeps them while it lives
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(name, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log((size_t)length + 1, '\0');
        glGetProgramInfoLog(name, length, nullptr, log.data());
        D3D8Note("program does not link: %s", log.data());
        glDeleteProgram(name);
        return nullptr;
    }
    return std::unique_ptr<Program>(new Program(name));
}

// Runs after a successful link, when locations are fixed. glUniform calls ignore a location of -1,
// so an absent uniform needs no special case.
Program::Program(GLuint name) : m_name(name)
{
    auto at = [name](const std::string& uniform) { return glGetUniformLocation(name, uniform.c_str()); };
    worldView        = at("u_worldView");
    normalMatrix     = at("u_normalMatrix");
    projection       = at("u_projection");
    screen           = at("u_screen");
    materialDiffuse  = at("u_materialDiffuse");
    materialAmbient  = at("u_materialAmbient");
    materialSpecular = at("u_materialSpecular");
    materialEmissive = at("u_materialEmissive");
    materialPower    = at("u_materialPower");
    ambient          = at("u_ambient");
    textureFactor    = at("u_textureFactor");
    for (DWORD i = 0; i < k_stageCount; ++i) sampler[i] = at("u_texture" + std::to_string(i));
    for (DWORD i = 0; i < k_maxActiveLights; ++i) {
        std::string n = "[" + std::to_string(i) + "]";
        // The order must follow the members of LightUniforms: all are GLint, so a swap would
        // compile and feed the wrong uniform.
        light[i] = {at("u_lightDiffuse" + n),  at("u_lightSpecular" + n), at("u_lightAmbient" + n),
                    at("u_lightPosition" + n), at("u_lightDirection" + n), at("u_lightRange" + n),
                    at("u_lightAttenuation" + n)};
    }
}

Program::~Program()
{
    glDeleteProgram(m_name);
}
