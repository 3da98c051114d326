/*
 * Works out which vertices of a triangle list are one point, then derives neighbours and normals
 * from that. Both PointReps functions return a table from vertex to the lowest vertex of its
 * point. AdjacencyFromPointReps and SmoothNormals look corners up through such a table, so
 * vertices split for other reasons still meet. Indices serve directly as subscripts and must be in
 * range on entry.
 */
#include "mesh_geometry.h"

#include <math.h>
#include <string.h>

#include <map>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace {

struct PositionKey {
    uint32_t bits[3];
    bool operator==(const PositionKey& o) const { return memcmp(bits, o.bits, sizeof(bits)) == 0; }
};

struct PositionHash {
    size_t operator()(const PositionKey& k) const
    {
        return ((size_t)k.bits[0] * 73856093u) ^ ((size_t)k.bits[1] * 19349663u) ^ ((size_t)k.bits[2] * 83492791u);
    }
};

PositionKey KeyOf(const D3DXVECTOR3& p)
{
    // +0 and -0 are one position.
    PositionKey key;
    // Adding +0 turns -0 into +0 and leaves other numbers as they are; the key is hashed and
    // compared by its bits, which differ between the two zeros.
    float c[3] = {p.x + 0.0f, p.y + 0.0f, p.z + 0.0f};
    memcpy(key.bits, c, sizeof(key.bits));
    return key;
}

// Union-find whose representative is the lowest index of its set.
class PointSets {
public:
    explicit PointSets(size_t count) : m_parent(count) { std::iota(m_parent.begin(), m_parent.end(), 0); }

    DWORD Find(DWORD v)
    {
        while (m_parent[v] != v) {
            // Pointing v at its grandparent shortens the path for later lookups without changing
            // the root.
            m_parent[v] = m_parent[m_parent[v]];
            v = m_parent[v];
        }
        return v;
    }

    void Join(DWORD a, DWORD b)
    {
        // Only roots are linked, the higher under the lower. Joining 5 with 2 and then 2 with 1
        // leaves all three under 1.
        a = Find(a);
        b = Find(b);
        if (a < b) m_parent[b] = a;
        else if (b < a) m_parent[a] = b;
    }

    std::vector<DWORD> Reps()
    {
        std::vector<DWORD> reps(m_parent.size());
        for (size_t v = 0; v < reps.size(); ++v) reps[v] = Find((DWORD)v);
        return reps;
    }

private:
    std::vector<DWORD> m_parent;
};

D3DXVECTOR3 Sub(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return D3DXVECTOR3(a.x - b.x, a.y - b.y, a.z - b.z); }

} // namespace

std::vector<DWORD> PointRepsByPosition(const std::vector<D3DXVECTOR3>& positions)
{
    std::unordered_map<PositionKey, DWORD, PositionHash> first;
    std::vector<DWORD> reps(positions.size());
    // Vertices are visited in ascending order and emplace keeps an existing entry, so the stored
    // index is the lowest.
    for (size_t v = 0; v < positions.size(); ++v)
        reps[v] = first.emplace(KeyOf(positions[v]), (DWORD)v).first->second;
    return reps;
}

std::vector<DWORD> PointRepsFromAdjacency(const std::vector<D3DXVECTOR3>& positions,
                                          const std::vector<DWORD>& indices, const DWORD* adjacency)
{
    PointSets sets(positions.size());
    const size_t faces = indices.size() / 3;
    for (size_t f = 0; adjacency && f < faces; ++f) {
        for (int e = 0; e < 3; ++e) {
            DWORD g = adjacency[f * 3 + e];
            // kNoFace is above any face count, so this one test also skips edges without a
            // neighbour.
            if (g >= faces) continue;
            DWORD ends[2] = {indices[f * 3 + e], indices[f * 3 + (e + 1) % 3]};
            // The table does not say which edge of g is the shared one, so both ends are tried
            // against all three of its corners.
            for (DWORD v : ends)
                for (int k = 0; k < 3; ++k) {
                    DWORD w = indices[g * 3 + k];
                    if (positions[w] == positions[v]) sets.Join(v, w);
                }
        }
    }
    return sets.Reps();
}

std::vector<DWORD> AdjacencyFromPointReps(const std::vector<DWORD>& indices, const std::vector<DWORD>& reps)
{
    const size_t faces = indices.size() / 3;
    std::map<std::pair<DWORD, DWORD>, DWORD> edgeFace;   // first face holding each directed edge
    for (size_t f = 0; f < faces; ++f)
        for (int e = 0; e < 3; ++e) {
            DWORD a = reps[indices[f * 3 + e]], b = reps[indices[f * 3 + (e + 1) % 3]];
            // An edge whose ends are one point has no direction and is left out. When several
            // faces hold the same directed edge, the first keeps it.
            if (a != b) edgeFace.emplace(std::make_pair(a, b), (DWORD)f);
        }
    std::vector<DWORD> adjacency(faces * 3, kNoFace);
    for (size_t f = 0; f < faces; ++f)
        for (int e = 0; e < 3; ++e) {
            DWORD a = reps[indices[f * 3 + e]], b = reps[indices[f * 3 + (e + 1) % 3]];
            if (a == b) continue;
            // Faces wound alike run along a shared edge in opposite directions. With faces (0,1,2)
            // and (2,1,3), edge 1 to 2 of face 0 is found as 2 to 1 in face 1, so adjacency[1]
            // becomes 1.
            auto found = edgeFace.find(std::make_pair(b, a));
            // A collapsed face such as (0,1,0) holds both directions of an edge and would
            // otherwise become its own neighbour.
            if (found != edgeFace.end() && found->second != f) adjacency[f * 3 + e] = found->second;
        }
    return adjacency;
}

std::vector<D3DXVECTOR3> SmoothNormals(const std::vector<D3DXVECTOR3>& positions,
                                       const std::vector<DWORD>& indices, const std::vector<DWORD>& reps)
{
    std::vector<D3DXVECTOR3> sums(positions.size(), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
    for (size_t f = 0; f + 2 < indices.size(); f += 3) {
        const DWORD* corner = &indices[f];
        D3DXVECTOR3 e1 = Sub(positions[corner[1]], positions[corner[0]]);
        D3DXVECTOR3 e2 = Sub(positions[corner[2]], positions[corner[0]]);
        D3DXVECTOR3 normal;
        D3DXVec3Cross(&normal, &e1, &e2);
        if (D3DXVec3Length(&normal) == 0.0f) continue;
        D3DXVec3Normalize(&normal, &normal);
        // Angle weights make the result independent of how a flat polygon is cut: two 45 degree
        // corners count as much as one of 90.
        for (int k = 0; k < 3; ++k) {
            D3DXVECTOR3 a = Sub(positions[corner[(k + 1) % 3]], positions[corner[k]]);
            D3DXVECTOR3 b = Sub(positions[corner[(k + 2) % 3]], positions[corner[k]]);
            D3DXVec3Normalize(&a, &a);
            D3DXVec3Normalize(&b, &b);
            float cosine = D3DXVec3Dot(&a, &b);
            // Rounding can push the dot product just past 1, where acosf returns NaN and would
            // spoil the whole sum.
            float angle = acosf(cosine < -1.0f ? -1.0f : cosine > 1.0f ? 1.0f : cosine);
            sums[reps[corner[k]]] += normal * angle;
        }
    }
    std::vector<D3DXVECTOR3> normals(positions.size());
    for (size_t v = 0; v < positions.size(); ++v) D3DXVec3Normalize(&normals[v], &sums[reps[v]]);
    return normals;
}
