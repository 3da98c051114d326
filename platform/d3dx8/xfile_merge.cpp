/*
 * Flattens a scene's polygon meshes into one triangle list, with a transformed copy for each
 * instance. MergeXScene validates the meshes, adds up the instances against the limits and settles
 * the merged flags before AppendMesh adds any geometry. That order matters: AppendMesh uses the
 * validated indices without testing them, and reads merged.hasNormals, which must already take
 * later instances into account. Attributes index the merged material list, where each instance
 * gets its own run of entries.
 */
#include "xfile_merge.h"

#include "mesh_geometry.h"

#include <unordered_map>

namespace {

// The matrix that takes normals along with positions: the cofactors of the
// upper 3 x 3 (the inverse transpose up to scale), sign-corrected for mirrors.
D3DXMATRIX NormalMatrix(const D3DXMATRIX& m)
{
    D3DXMATRIX c;
    D3DXMatrixIdentity(&c);
    // Cofactors need no division, so a matrix that flattens the mesh works too; the leftover scale
    // goes when TransformNormal normalises.
    c._11 = m._22 * m._33 - m._23 * m._32;
    c._12 = m._23 * m._31 - m._21 * m._33;
    c._13 = m._21 * m._32 - m._22 * m._31;
    c._21 = m._13 * m._32 - m._12 * m._33;
    c._22 = m._11 * m._33 - m._13 * m._31;
    c._23 = m._12 * m._31 - m._11 * m._32;
    c._31 = m._12 * m._23 - m._13 * m._22;
    c._32 = m._13 * m._21 - m._11 * m._23;
    c._33 = m._11 * m._22 - m._12 * m._21;
    // The determinant reuses the first row of cofactors. Mirroring x gives cofactors (1, -1, -1)
    // on the diagonal and a determinant of -1; negated they are (-1, 1, 1), which turns a normal
    // along +x to -x as the positions do.
    float det = m._11 * c._11 + m._12 * c._12 + m._13 * c._13;
    if (det < 0.0f)
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) c.m[r][k] = -c.m[r][k];
    return c;
}

D3DXVECTOR3 TransformNormal(const D3DXVECTOR3& n, const D3DXMATRIX& m)
{
    // A row vector times the upper 3 x 3: the translation row must not move a direction.
    D3DXVECTOR3 out(n.x * m._11 + n.y * m._21 + n.z * m._31,
                    n.x * m._12 + n.y * m._22 + n.z * m._32,
                    n.x * m._13 + n.y * m._23 + n.z * m._33);
    return *D3DXVec3Normalize(&out, &out);
}

size_t TriangleCount(const XPolygons& faces)
{
    size_t count = 0;
    // A polygon of n corners makes n - 2 triangles. Below three it makes none, and the unsigned
    // subtraction would wrap. This has to agree with the fan in AppendMesh, as the limits and
    // reserves rest on it.
    for (DWORD corners : faces.cornerCounts)
        if (corners >= 3) count += corners - 2;
    return count;
}

bool Validate(const XMesh& mesh, size_t number, std::string& error)
{
    std::string which = "mesh " + std::to_string(number) + ": ";
    for (DWORD index : mesh.faces.corners)
        if (index >= mesh.positions.size()) {
            error = which + "face index " + std::to_string(index) + " out of range";
            return false;
        }
    if (mesh.hasNormals) {
        // AppendMesh walks both corner lists with one offset, so the counts must match face by
        // face, not just in total.
        if (mesh.normalFaces.cornerCounts != mesh.faces.cornerCounts) {
            error = which + "normal faces do not match the faces";
            return false;
        }
        for (DWORD index : mesh.normalFaces.corners)
            if (index >= mesh.normals.size()) {
                error = which + "normal index " + std::to_string(index) + " out of range";
                return false;
            }
    }
    // Coordinates are pairs of floats looked up by position index, so each position needs a pair.
    if (mesh.hasTexCoords && mesh.texCoords.size() / 2 < mesh.positions.size()) {
        error = which + "fewer texture coordinates than vertices";
        return false;
    }
    // Without materials the indices are not checked, since FaceMaterial then returns 0 whatever
    // they say.
    for (DWORD material : mesh.faceMaterials)
        if (!mesh.materials.empty() && material >= mesh.materials.size()) {
            error = which + "material index " + std::to_string(material) + " out of range";
            return false;
        }
    return true;
}

// The material of face f among the mesh's own: a short list repeats its last entry.
DWORD FaceMaterial(const XMesh& mesh, size_t f)
{
    if (mesh.materials.empty() || mesh.faceMaterials.empty()) return 0;
    return f < mesh.faceMaterials.size() ? mesh.faceMaterials[f] : mesh.faceMaterials.back();
}

void AppendMesh(const XMesh& mesh, const D3DXMATRIX& transform, MergedMesh& merged)
{
    const DWORD firstVertex = (DWORD)merged.vertices.size();
    const size_t firstIndex = merged.indices.size();
    const DWORD firstMaterial = (DWORD)merged.materials.size();
    // A mesh without materials gets one default entry, so that its attribute has something to
    // point at.
    if (mesh.materials.empty()) merged.materials.emplace_back();
    else merged.materials.insert(merged.materials.end(), mesh.materials.begin(), mesh.materials.end());

    const D3DXMATRIX normalMatrix = NormalMatrix(transform);
    std::unordered_map<uint64_t, DWORD> vertexOf;   // (position, normal) -> merged vertex
    auto vertexFor = [&](DWORD position, DWORD normal) {
        // Texture coordinates follow the position, so these two indices identify a vertex. Without
        // normals the lower half is constant and each position used yields one vertex.
        uint64_t key = (uint64_t)position << 32 | normal;
        // One emplace both looks up and reserves: the size before push_back is the new vertex's
        // index, and it is ignored when the key exists.
        auto found = vertexOf.emplace(key, (DWORD)merged.vertices.size());
        if (found.second) {
            MergedVertex v;
            D3DXVec3TransformCoord(&v.position, &mesh.positions[position], &transform);
            v.normal = mesh.hasNormals ? TransformNormal(mesh.normals[normal], normalMatrix)
                                       : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
            v.u = mesh.hasTexCoords ? mesh.texCoords[position * 2] : 0.0f;
            v.v = mesh.hasTexCoords ? mesh.texCoords[position * 2 + 1] : 0.0f;
            merged.vertices.push_back(v);
        }
        return found.first->second;
    };

    size_t corner = 0;
    for (size_t f = 0; f < mesh.faces.cornerCounts.size(); ++f) {
        const DWORD corners = mesh.faces.cornerCounts[f];
        const DWORD attribute = firstMaterial + FaceMaterial(mesh, f);
        auto cornerVertex = [&](DWORD k) {
            return vertexFor(mesh.faces.corners[corner + k],
                             mesh.hasNormals ? mesh.normalFaces.corners[corner + k] : 0xFFFFFFFF);
        };
        // A fan around corner 0: five corners give (0,1,2), (0,2,3) and (0,3,4). Written as k + 1
        // < corners, the test also holds for a count of 0, where corners - 1 would wrap.
        for (DWORD k = 1; k + 1 < corners; ++k) {
            merged.indices.push_back(cornerVertex(0));
            merged.indices.push_back(cornerVertex(k));
            merged.indices.push_back(cornerVertex(k + 1));
            merged.attributes.push_back(attribute);
        }
        // Faces too small for a triangle are stepped over as well, or later faces would read the
        // wrong corners.
        corner += corners;
    }

    // Another instance brought normals, so this one must supply its own. They come from the
    // already transformed positions and need no normal matrix.
    if (merged.hasNormals && !mesh.hasNormals) {
        std::vector<D3DXVECTOR3> positions;
        for (size_t v = firstVertex; v < merged.vertices.size(); ++v) positions.push_back(merged.vertices[v].position);
        std::vector<DWORD> indices;
        for (size_t i = firstIndex; i < merged.indices.size(); ++i)
            indices.push_back(merged.indices[i] - firstVertex);
        std::vector<DWORD> reps(positions.size());
        // Each vertex is its own point here, so faces are smoothed together only where they share
        // a position index, not where positions merely coincide.
        for (size_t v = 0; v < reps.size(); ++v) reps[v] = (DWORD)v;
        std::vector<D3DXVECTOR3> normals = SmoothNormals(positions, indices, reps);
        for (size_t v = 0; v < normals.size(); ++v) merged.vertices[firstVertex + v].normal = normals[v];
    }
}

} // namespace

bool MergeXScene(const XScene& scene, MergedMesh& merged, std::string& error)
{
    merged = MergedMesh();
    std::vector<size_t> triangles(scene.meshes.size());
    for (size_t m = 0; m < scene.meshes.size(); ++m) {
        // Meshes that no instance uses are validated too, and one bad mesh fails the whole scene.
        if (!Validate(scene.meshes[m], m, error)) return false;
        triangles[m] = TriangleCount(scene.meshes[m].faces);
    }
    // Totals first: instances multiply what the file holds.
    size_t triangleTotal = 0, materialTotal = 0;
    for (const XMeshInstance& instance : scene.instances) {
        const XMesh& mesh = scene.meshes[instance.mesh];
        // A mesh without triangles adds no materials and does not affect the flags; the last loop
        // skips it by the same test.
        if (triangles[instance.mesh] == 0) continue;
        triangleTotal += triangles[instance.mesh];
        materialTotal += mesh.materials.empty() ? 1 : mesh.materials.size();
        // Testing after each instance stops at the first excess, before any vertices are built.
        if (triangleTotal > kMaxXTriangles || materialTotal > kMaxXMaterials) {
            error = "the meshes add up to more than " + std::to_string(kMaxXTriangles) + " triangles or " +
                    std::to_string(kMaxXMaterials) + " materials";
            return false;
        }
        merged.hasNormals = merged.hasNormals || mesh.hasNormals;
        merged.hasTexCoords = merged.hasTexCoords || mesh.hasTexCoords;
    }
    merged.indices.reserve(triangleTotal * 3);
    merged.attributes.reserve(triangleTotal);
    for (const XMeshInstance& instance : scene.instances)
        if (triangles[instance.mesh] > 0) AppendMesh(scene.meshes[instance.mesh], instance.transform, merged);
    return true;
}
