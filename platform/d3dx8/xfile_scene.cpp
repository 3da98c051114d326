/*
 * Builds an XScene by recursive descent over the token stream, with one token of lookahead in
 * m_token. Parse walks the top-level objects and passes each body to the method for its type,
 * which reads its leading values in order and lets ParseChildren dispatch the nested objects.
 * Frames gather the instances below them and apply their matrix on the way out, so transforms
 * compose from the innermost frame outwards. Named materials and top-level meshes are remembered
 * as they are read, so a reference finds just what came earlier. The first failure stops the parse
 * and empties the scene.
 */
#include "xfile_scene.h"

#include "xfile_tokens.h"

#include <math.h>

#include <map>
#include <utility>

namespace {

// Frames nest no deeper than this; deeper files are refused, not recursed.
const int kMaxFrameDepth = 64;

// Good for one file: Parse does not reset m_error, the name maps or the material count, so
// ParseXFile makes a new parser for each call.
class XParser {
public:
    bool Parse(const unsigned char* data, size_t size, XScene& scene, std::string& error);

private:
    void Advance() { m_token = m_tokens.Next(); }
    bool Fail(const std::string& what);
    bool Is(XTokenKind kind) const { return m_token.kind == kind; }

    bool ReadNumber(double& value);
    bool ReadFloat(float& value);
    bool ReadDword(DWORD& value);
    // A count of items that each take at least perItem values.
    bool ReadCount(DWORD& count, size_t perItem);
    bool ReadVector(D3DXVECTOR3& v);
    bool ReadPolygons(XPolygons& polygons);

    // At an object's type name: consumes the header up to the body.
    bool OpenObject(std::string& type, std::string& name);
    // Inside a body: consumes everything up to and including its closing brace.
    bool SkipBody();
    // Reads children up to and including the closing brace of the body:
    // onObject(type, name) at a child object's body, onReference(name) for "{ name }".
    template <class OnObject, class OnReference>
    bool ParseChildren(OnObject onObject, OnReference onReference);

    bool ParseFrame(std::vector<XMeshInstance>& instances, int depth);
    // A mesh object at the token after its brace: added to the scene, drawn
    // with the identity matrix.
    bool ParseSceneMesh(std::vector<XMeshInstance>& instances);
    bool ParseMatrix(D3DXMATRIX& matrix);
    bool ParseMesh(XMesh& mesh);
    bool ParseNormals(XMesh& mesh);
    bool ParseTexCoords(XMesh& mesh);
    bool ParseMaterialList(XMesh& mesh);
    bool AddMaterial(XMesh& mesh, DWORD declared, const XMaterial& material);
    bool ParseMaterial(XMaterial& material);
    bool ParseTextureFilename(std::string& file);
    bool AddReferencedMesh(const std::string& name, std::vector<XMeshInstance>& instances);

    XTokenizer  m_tokens;
    // The token not yet consumed. Each Read or Parse method starts on its first token and leaves
    // here the one after its last.
    XToken      m_token;
    std::string m_error;
    // Set by Parse to the caller's scene, so that ParseSceneMesh can add meshes from any frame
    // depth.
    XScene*     m_scene = nullptr;
    std::map<std::string, XMaterial> m_materials;   // named materials, for references
    std::map<std::string, size_t>    m_topMeshes;   // named top-level meshes: index in the scene
    size_t                           m_meshMaterials = 0;   // materials held by all meshes
};

XMeshInstance IdentityInstance(size_t mesh)
{
    XMeshInstance instance;
    instance.mesh = mesh;
    D3DXMatrixIdentity(&instance.transform);
    return instance;
}

// Keeps the first message, so callers further out can fail again without hiding the cause. When
// the current token is a tokenizer error its reason replaces the given one, which lets callers
// report what they expected without testing for Error themselves. The position is where the
// tokenizer stands, after the lookahead token.
bool XParser::Fail(const std::string& what)
{
    if (m_error.empty()) {
        const char* unit = m_tokens.IsBinary() ? "offset" : "line";
        std::string reason = Is(XTokenKind::Error) ? m_tokens.Error() : what;
        m_error = std::string(unit) + " " + std::to_string(m_tokens.Position()) + ": " + reason;
    }
    return false;
}

bool XParser::ReadNumber(double& value)
{
    if (!Is(XTokenKind::Number)) return Fail(Is(XTokenKind::End) ? "unexpected end of file" : "number expected");
    value = m_token.number;
    Advance();
    return true;
}

bool XParser::ReadFloat(float& value)
{
    double number;
    if (!ReadNumber(number)) return false;
    value = (float)number;
    return true;
}

bool XParser::ReadDword(DWORD& value)
{
    double number;
    if (!ReadNumber(number)) return false;
    // The range test is written as a negation so that a NaN from a binary float list fails it too.
    // It has to precede the cast, which is undefined for a double outside the DWORD range; 2.5 is
    // refused by the floor comparison.
    if (!(number >= 0.0 && number <= 4294967295.0) || floor(number) != number) return Fail("count or index expected");
    value = (DWORD)number;
    return true;
}

bool XParser::ReadCount(DWORD& count, size_t perItem)
{
    if (!ReadDword(count)) return false;
    // Dividing the bound avoids the overflow that count * perItem could have. The check comes
    // before callers size their vectors, so a false count cannot cause a huge allocation. In a
    // binary integer list 2, 5, 6, the 5 is already the lookahead when the count 2 is checked; the
    // 4 bytes left give 4 / 4 + 1 = 2, which just passes.
    if ((size_t)count > m_tokens.RemainingBound() / perItem) return Fail("count larger than the file");
    return true;
}

bool XParser::ReadVector(D3DXVECTOR3& v)
{
    return ReadFloat(v.x) && ReadFloat(v.y) && ReadFloat(v.z);
}

// Flattens the polygons: a triangle 0 1 2 and a quad 0 2 3 4 give cornerCounts 3, 4 and corners 0
// 1 2 0 2 3 4. A polygon's first corner is therefore found by summing the counts before it. Corner
// counts below 3 are accepted here.
bool XParser::ReadPolygons(XPolygons& polygons)
{
    DWORD count;
    if (!ReadCount(count, 1)) return false;
    polygons.cornerCounts.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        DWORD corners;
        if (!ReadCount(corners, 1)) return false;
        polygons.cornerCounts.push_back(corners);
        for (DWORD c = 0; c < corners; ++c) {
            DWORD index;
            if (!ReadDword(index)) return false;
            polygons.corners.push_back(index);
        }
    }
    return true;
}

// Expects the current token to be a Name. The text is copied before Advance replaces the token. A
// template declaration fits the same shape, with "template" as the type and the template's own
// name as the name, so SkipBody can pass over it.
bool XParser::OpenObject(std::string& type, std::string& name)
{
    type = m_token.text;
    name.clear();
    Advance();
    if (Is(XTokenKind::Name)) {
        name = m_token.text;
        Advance();
    }
    if (!Is(XTokenKind::OpenBrace)) return Fail("\"{\" expected after \"" + type + "\"");
    Advance();
    if (Is(XTokenKind::Guid)) Advance();
    return true;
}

bool XParser::SkipBody()
{
    // Starts at 1 because OpenObject has consumed the opening brace. For "1 { 2 } }" the depth
    // goes 1, 2, 1, 0, and the last Advance steps past the final brace. Counting instead of
    // recursing means nesting in skipped objects uses no stack.
    size_t depth = 1;
    while (depth > 0) {
        if (Is(XTokenKind::OpenBrace)) ++depth;
        else if (Is(XTokenKind::CloseBrace)) --depth;
        else if (Is(XTokenKind::End) || Is(XTokenKind::Error)) return Fail("unexpected end of file");
        Advance();
    }
    return true;
}

// onObject must consume the child's whole body including its closing brace, or the loop would take
// the rest of that body for siblings. A reference may hold a name, a GUID or both; with a GUID
// alone onReference gets an empty name, which neither name map contains.
template <class OnObject, class OnReference>
bool XParser::ParseChildren(OnObject onObject, OnReference onReference)
{
    for (;;) {
        if (Is(XTokenKind::CloseBrace)) {
            Advance();
            return true;
        }
        if (Is(XTokenKind::Name)) {
            std::string type, name;
            if (!OpenObject(type, name) || !onObject(type, name)) return false;
        } else if (Is(XTokenKind::OpenBrace)) {
            Advance();
            std::string name;
            if (Is(XTokenKind::Name)) {
                name = m_token.text;
                Advance();
            }
            if (Is(XTokenKind::Guid)) Advance();
            if (!Is(XTokenKind::CloseBrace)) return Fail("malformed reference");
            Advance();
            if (!onReference(name)) return false;
        } else if (Is(XTokenKind::End) || Is(XTokenKind::Error)) {
            return Fail("unexpected end of file");
        } else {
            return Fail("unexpected data");
        }
    }
}

// Fills the matrix row by row in file order, which is D3DX's row-vector layout with the
// translation in the fourth row. A second matrix in the same frame replaces the first.
bool XParser::ParseMatrix(D3DXMATRIX& matrix)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!ReadFloat(matrix.m[r][c])) return false;
    return ParseChildren([this](const std::string&, const std::string&) { return SkipBody(); },
                         [](const std::string&) { return true; });
}

bool XParser::AddReferencedMesh(const std::string& name, std::vector<XMeshInstance>& instances)
{
    // A name not read yet is not found and adds nothing, and neither is a mesh inside a frame,
    // since Parse alone fills m_topMeshes.
    auto found = m_topMeshes.find(name);
    if (found != m_topMeshes.end()) instances.push_back(IdentityInstance(found->second));
    return true;   // a reference to anything else (a frame) adds no geometry
}

bool XParser::ParseFrame(std::vector<XMeshInstance>& instances, int depth)
{
    // Top-level frames have depth 0, so 64 nested frames are accepted and the 65th is refused.
    if (depth >= kMaxFrameDepth) return Fail("frames nested too deeply");
    D3DXMATRIX local;
    D3DXMatrixIdentity(&local);
    // Kept apart from the caller's list, so that this frame's matrix touches its own descendants
    // and not the siblings gathered before it.
    std::vector<XMeshInstance> inner;
    bool ok = ParseChildren(
        [&](const std::string& type, const std::string&) {
            if (type == "FrameTransformMatrix") return ParseMatrix(local);
            if (type == "Frame") return ParseFrame(inner, depth + 1);
            if (type == "Mesh") return ParseSceneMesh(inner);
            return SkipBody();
        },
        [&](const std::string& name) { return AddReferencedMesh(name, inner); });
    if (!ok) return false;
    // The frame's matrix may come after its children: apply it at the end.
    for (XMeshInstance& instance : inner) {
        // With row vectors the instance's transform so far goes on the left and acts first. If an
        // inner frame moves by 1 along x and the outer one scales by 2, the mesh's origin goes to
        // 1 and then to 2.
        D3DXMatrixMultiply(&instance.transform, &instance.transform, &local);
        instances.push_back(instance);
    }
    return true;
}

bool XParser::ParseSceneMesh(std::vector<XMeshInstance>& instances)
{
    m_scene->meshes.emplace_back();
    // Instances hold an index because the meshes vector may reallocate as it grows. The reference
    // passed to ParseMesh stays valid because nothing below ParseMesh adds a mesh; a Mesh nested
    // in a mesh is skipped.
    instances.push_back(IdentityInstance(m_scene->meshes.size() - 1));
    return ParseMesh(m_scene->meshes.back());
}

bool XParser::ParseMesh(XMesh& mesh)
{
    DWORD count;
    if (!ReadCount(count, 3)) return false;
    mesh.positions.resize(count);
    for (D3DXVECTOR3& p : mesh.positions)
        if (!ReadVector(p)) return false;
    if (!ReadPolygons(mesh.faces)) return false;
    return ParseChildren(
        [&](const std::string& type, const std::string&) {
            if (type == "MeshNormals") return ParseNormals(mesh);
            if (type == "MeshTextureCoords") return ParseTexCoords(mesh);
            if (type == "MeshMaterialList") return ParseMaterialList(mesh);
            return SkipBody();
        },
        [](const std::string&) { return true; });
}

bool XParser::ParseNormals(XMesh& mesh)
{
    DWORD count;
    if (!ReadCount(count, 3)) return false;
    // Set even when the count is 0: it records that the object was present, not that it held
    // normals.
    mesh.hasNormals = true;
    mesh.normals.resize(count);
    for (D3DXVECTOR3& n : mesh.normals)
        if (!ReadVector(n)) return false;
    if (!ReadPolygons(mesh.normalFaces)) return false;
    return ParseChildren([this](const std::string&, const std::string&) { return SkipBody(); },
                         [](const std::string&) { return true; });
}

bool XParser::ParseTexCoords(XMesh& mesh)
{
    DWORD count;
    if (!ReadCount(count, 2)) return false;
    mesh.hasTexCoords = true;
    // ReadCount has limited count to half the values that can remain, so doubling it cannot wrap.
    mesh.texCoords.resize((size_t)count * 2);
    for (float& t : mesh.texCoords)
        if (!ReadFloat(t)) return false;
    return ParseChildren([this](const std::string&, const std::string&) { return SkipBody(); },
                         [](const std::string&) { return true; });
}

// The two counts come first, then one material index a face, then the materials inline or by
// reference. With 2 declared, a third is dropped while a list holding 1 fails, so an index below
// the declared count has a material.
bool XParser::ParseMaterialList(XMesh& mesh)
{
    DWORD materials, indices;
    if (!ReadCount(materials, 1) || !ReadCount(indices, 1)) return false;
    mesh.faceMaterials.resize(indices);
    for (DWORD& index : mesh.faceMaterials)
        if (!ReadDword(index)) return false;
    bool ok = ParseChildren(
        [&](const std::string& type, const std::string& name) {
            if (type != "Material") return SkipBody();
            XMaterial material;
            if (!ParseMaterial(material)) return false;
            // Inline materials are registered for the whole file, so later meshes can refer to
            // them; a repeated name takes the newest one.
            if (!name.empty()) m_materials[name] = material;
            return AddMaterial(mesh, materials, material);
        },
        [&](const std::string& name) {
            auto found = m_materials.find(name);
            if (found == m_materials.end()) return Fail("unknown material \"" + name + "\"");
            return AddMaterial(mesh, materials, found->second);
        });
    if (!ok) return false;
    if (mesh.materials.size() < materials)
        return Fail("material list declares " + std::to_string(materials) + " materials but holds " +
                    std::to_string(mesh.materials.size()));
    return true;
}

// Materials past the declared count are read and dropped.
bool XParser::AddMaterial(XMesh& mesh, DWORD declared, const XMaterial& material)
{
    // Tested before the counter so that dropped materials do not use up the limit. References
    // count as well, since each one stores a copy in the mesh.
    if (mesh.materials.size() >= declared) return true;
    if (++m_meshMaterials > kMaxXMaterials)
        return Fail("more than " + std::to_string(kMaxXMaterials) + " materials");
    mesh.materials.push_back(material);
    return true;
}

bool XParser::ParseMaterial(XMaterial& material)
{
    for (float& c : material.faceColor)
        if (!ReadFloat(c)) return false;
    if (!ReadFloat(material.power)) return false;
    for (float& c : material.specular)
        if (!ReadFloat(c)) return false;
    for (float& c : material.emissive)
        if (!ReadFloat(c)) return false;
    return ParseChildren(
        [&](const std::string& type, const std::string&) {
            if (type == "TextureFilename") return ParseTextureFilename(material.textureFilename);
            return SkipBody();
        },
        [](const std::string&) { return true; });
}

bool XParser::ParseTextureFilename(std::string& file)
{
    if (!Is(XTokenKind::String)) return Fail("texture file name expected");
    // The length is in bytes: 259 is accepted and 260 refused.
    if (m_token.text.size() > kMaxXTextureName)
        return Fail("texture file name longer than " + std::to_string(kMaxXTextureName) + " characters");
    file = m_token.text;
    Advance();
    return ParseChildren([this](const std::string&, const std::string&) { return SkipBody(); },
                         [](const std::string&) { return true; });
}

bool XParser::Parse(const unsigned char* data, size_t size, XScene& scene, std::string& error)
{
    scene = XScene();
    m_scene = &scene;
    if (!m_tokens.Open(data, size)) {
        error = m_tokens.Error();
        return false;
    }
    // Loads the first token; the methods below all expect m_token to be filled.
    Advance();
    bool ok = true;
    while (ok && !Is(XTokenKind::End)) {
        if (Is(XTokenKind::Name)) {
            std::string type, name;
            if (!OpenObject(type, name)) {
                ok = false;
            } else if (type == "Frame") {
                ok = ParseFrame(scene.instances, 0);
            } else if (type == "Mesh") {
                // Must come before ParseSceneMesh, which appends the mesh: the size now is the
                // index it will get. A repeated name then refers to the later mesh.
                if (!name.empty()) m_topMeshes[name] = scene.meshes.size();
                ok = ParseSceneMesh(scene.instances);
            } else if (type == "Material") {
                XMaterial material;
                ok = ParseMaterial(material);
                if (!name.empty()) m_materials[name] = material;
            } else {
                ok = SkipBody();   // templates, Header, animations
            }
        } else {
            // Also reached for a tokenizer error, which is why the loop condition tests for End
            // alone.
            ok = Fail("object expected");
        }
    }
    if (!ok) {
        error = m_error;
        scene = XScene();
    }
    return ok;
}

} // namespace

bool ParseXFile(const unsigned char* data, size_t size, XScene& scene, std::string& error)
{
    XParser parser;
    return parser.Parse(data, size, scene, error);
}
