/*
 * Turns tables of solids into the text of an X file. BuildXFile writes the header and materials,
 * then assembles the frames from last to first, calling WriteMesh for those with solids. WriteMesh
 * collects the solids' faces in one list and prints tables that refer to each other by position,
 * so their order must agree. All faces pass through AddFace, which settles the winding; the shape
 * builders only have to list corners in order around the face.
 */
#include "xfile_gen.h"

#include <math.h>
#include <stdio.h>

namespace {

const float kPi = 3.14159265f;

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// A vector of zero length becomes straight up, which avoids a division by zero.
Vec Normalised(Vec v)
{
    float l = sqrtf(Dot(v, v));
    return l > 0 ? Vec{v.x / l, v.y / l, v.z / l} : Vec{0, 1, 0};
}

// A flat polygon with its own copies of its corners, at least three. material indexes the file's
// whole material table.
struct Face {
    std::vector<Vec> corners;
    int              material;
};

// Every solid is convex: a face is turned, where needed, so that it winds
// clockwise seen from outside (Direct3D's front side), its normal pointing
// away from the solid's centre.
void AddFace(std::vector<Face>& faces, std::vector<Vec> corners, int material, Vec centre)
{
    // Only the first three corners give the normal, so they must not lie on one line.
    Vec n = Cross(corners[1] - corners[0], corners[2] - corners[0]);
    Vec mid{0, 0, 0};
    for (const Vec& c : corners) mid = mid + c;
    mid = {mid.x / corners.size(), mid.y / corners.size(), mid.z / corners.size()};
    // Reversing the corners flips the normal. A top face whose normal came out as (0, -1, 0) while
    // its middle lies above the centre gives a negative product and is turned.
    if (Dot(n, mid - centre) < 0) std::vector<Vec>(corners.rbegin(), corners.rend()).swap(corners);
    faces.push_back({corners, material});
}

void AddBox(std::vector<Face>& faces, const SolidSpec& s)
{
    Vec h{s.size.x / 2, s.size.y / 2, s.size.z / 2};
    // The bits of i choose the corner's side: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
    // +x, -y, +z.
    auto p = [&](int i) {
        return s.centre + Vec{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
    };
    // Each row holds the four corners that share one bit, and neighbours in a row differ in one
    // bit, so the path runs round the edge and never crosses the face: 0, 2, 3, 1 is the -z side.
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads) AddFace(faces, {p(q[0]), p(q[1]), p(q[2]), p(q[3])}, s.material, s.centre);
}

// Rings of points around an axis; the caps are single polygons.
void AddCylinder(std::vector<Face>& faces, const SolidSpec& s, bool alongZ)
{
    const int   n = s.segments < 3 ? 3 : s.segments;
    const float r = s.size.x / 2, half = (alongZ ? s.size.z : s.size.y) / 2;
    auto point = [&](int i, float end) {
        // i = n comes back to the start of the circle within float rounding, which closes the last
        // side. Eight segments give 8 sides and 2 caps.
        float a = 2 * kPi * i / n;
        return alongZ ? s.centre + Vec{r * cosf(a), r * sinf(a), end} : s.centre + Vec{r * cosf(a), end, r * sinf(a)};
    };
    std::vector<Vec> top, bottom;
    for (int i = 0; i < n; ++i) {
        AddFace(faces, {point(i, -half), point(i + 1, -half), point(i + 1, half), point(i, half)}, s.material,
                s.centre);
        top.push_back(point(i, half));
        bottom.push_back(point(i, -half));
    }
    AddFace(faces, top, s.material, s.centre);
    AddFace(faces, bottom, s.material, s.centre);
}

// The deck outline: full beam amidships, a narrower stern, a point at the bow.
std::vector<Vec> HullOutline(const SolidSpec& s, float y, float beamScale)
{
    const int n = s.segments < 2 ? 2 : s.segments;
    auto halfBeam = [&](float t) {
        // t runs from stern to bow. The width grows from 0.8 to 1 at t = 0.2, holds to 0.65 and
        // shrinks to 0 at 1; the pieces meet without a step, and t = 0.825 gives 0.5.
        float w = t < 0.2f ? 0.8f + t : t < 0.65f ? 1.0f : (1 - t) / 0.35f;
        return w * s.size.x / 2 * beamScale;
    };
    std::vector<Vec> outline;
    for (int i = 0; i <= n; ++i) {
        float t = (float)i / n;
        outline.push_back(s.centre + Vec{halfBeam(t), y, (t - 0.5f) * s.size.z});
    }
    // Returns along the -x side from n - 1, because the bow has no width and its point is already
    // listed. Eight segments give 17 points.
    for (int i = n - 1; i >= 0; --i) {
        float t = (float)i / n;
        outline.push_back(s.centre + Vec{-halfBeam(t), y, (t - 0.5f) * s.size.z});
    }
    return outline;
}

void AddHull(std::vector<Face>& faces, const SolidSpec& s)
{
    // Both outlines have the same number of points, so equal indices lie one above the other and
    // can be joined by side faces.
    std::vector<Vec> deck = HullOutline(s, s.size.y / 2, 1.0f), keel = HullOutline(s, -s.size.y / 2, 0.5f);
    const size_t n = deck.size();
    for (size_t i = 0; i < n; ++i) {
        // The wrap joins the last point to the first, which closes the stern.
        size_t j = (i + 1) % n;
        AddFace(faces, {keel[i], keel[j], deck[j], deck[i]}, s.material, s.centre);
    }
    AddFace(faces, deck, s.material + 1, s.centre);
    AddFace(faces, keel, s.material + 2, s.centre);
}

std::string Num(float v)
{
    char text[32];
    // Tiny negative values would print as -0.000000; they are written as plain zero.
    snprintf(text, sizeof(text), "%.6f", fabsf(v) < 5e-7f ? 0.0f : v);
    return text;
}

// Texture coordinates by projection onto the face's main plane, one unit of
// texture over the solid's largest extent.
void TexCoord(const Vec& p, const Vec& normal, float scale, float uv[2])
{
    Vec a{fabsf(normal.x), fabsf(normal.y), fabsf(normal.z)};
    // Drops the axis the normal points along most; on a tie y wins, then x. Side faces negate y
    // because v grows downwards in a texture.
    if (a.y >= a.x && a.y >= a.z) uv[0] = p.x, uv[1] = p.z;
    else if (a.x >= a.z) uv[0] = p.z, uv[1] = -p.y;
    else uv[0] = p.x, uv[1] = -p.y;
    // Moves the frame's origin to the middle of the texture: with scale 10, -5 maps to 0 and 5 to
    // 1.
    uv[0] = uv[0] / scale + 0.5f;
    uv[1] = uv[1] / scale + 0.5f;
}

float LargestExtent(const std::vector<SolidSpec>& solids)
{
    // Starting at 1 keeps the later division away from zero; solids smaller than 1 cover only part
    // of the texture.
    float e = 1;
    for (const SolidSpec& s : solids) e = fmaxf(e, fmaxf(s.size.x, fmaxf(s.size.y, s.size.z)));
    return e;
}

void WriteMesh(std::string& out, const FrameSpec& frame, const XFileSpec& spec, const std::string& indent)
{
    std::vector<Face> faces;
    for (const SolidSpec& s : frame.solids) {
        switch (s.kind) {
        case Solid::Box:      AddBox(faces, s); break;
        case Solid::Cylinder: AddCylinder(faces, s, false); break;
        case Solid::Barrel:   AddCylinder(faces, s, true); break;
        case Solid::Hull:     AddHull(faces, s); break;
        }
    }
    // Counted ahead because the last corner of the whole mesh takes a semicolon where the others
    // take a comma.
    size_t corners = 0;
    for (const Face& f : faces) corners += f.corners.size();
    const float scale = LargestExtent(frame.solids);

    std::string positions, polygons, uvs, faceNormals, normalPolygons, materials;
    // Runs on across faces and never reuses a corner, so each face keeps its own normal and
    // texture coordinates.
    size_t next = 0;
    for (size_t i = 0; i < faces.size(); ++i) {
        const Face& f = faces[i];
        Vec n = Normalised(Cross(f.corners[1] - f.corners[0], f.corners[2] - f.corners[0]));
        // Both lists start with the corner count. The third of several quads becomes 4;8,9,10,11;
        // in the polygons and 4;2,2,2,2; in the normals, as all its corners share one normal.
        std::string list = std::to_string(f.corners.size()) + ";", normalList = list;
        for (size_t k = 0; k < f.corners.size(); ++k, ++next) {
            const Vec& p = f.corners[k];
            float uv[2];
            TexCoord(p, n, scale, uv);
            const char* sep = next + 1 < corners ? ",\n" : ";\n";
            positions += indent + "  " + Num(p.x) + ";" + Num(p.y) + ";" + Num(p.z) + ";" + sep;
            uvs += indent + "   " + Num(uv[0]) + ";" + Num(uv[1]) + ";" + sep;
            list += (k ? "," : "") + std::to_string(next);
            normalList += (k ? "," : "") + std::to_string(i);
        }
        const char* sep = i + 1 < faces.size() ? ",\n" : ";\n";
        polygons += indent + "  " + list + ";" + sep;
        normalPolygons += indent + "   " + normalList + ";" + sep;
        faceNormals += indent + "   " + Num(n.x) + ";" + Num(n.y) + ";" + Num(n.z) + ";" + sep;
        materials += indent + "   " + std::to_string(f.material) + (i + 1 < faces.size() ? ",\n" : ";;\n");
    }

    out += indent + "Mesh " + frame.name + "Mesh {\n";
    out += indent + "  " + std::to_string(corners) + ";\n" + positions;
    out += indent + "  " + std::to_string(faces.size()) + ";\n" + polygons;
    if (spec.normals) {
        out += indent + "  MeshNormals {\n" + indent + "   " + std::to_string(faces.size()) + ";\n" + faceNormals;
        out += indent + "   " + std::to_string(faces.size()) + ";\n" + normalPolygons + indent + "  }\n";
    }
    out += indent + "  MeshTextureCoords {\n" + indent + "   " + std::to_string(corners) + ";\n" + uvs +
           indent + "  }\n";
    out += indent + "  MeshMaterialList {\n";
    // Every mesh references all the file's materials in table order, so a face's index needs no
    // remapping per mesh.
    out += indent + "   " + std::to_string(spec.materials.size()) + ";\n";
    out += indent + "   " + std::to_string(faces.size()) + ";\n" + materials;
    for (const MaterialSpec& m : spec.materials) out += indent + "   { " + m.name + " }\n";
    out += indent + "  }\n" + indent + "}\n";
}

} // namespace

std::string BuildXFile(const XFileSpec& spec)
{
    std::string out = "xof 0302txt 0032\n";
    for (const MaterialSpec& m : spec.materials) {
        out += std::string("Material ") + m.name + " {\n ";
        out += Num(m.r) + ";" + Num(m.g) + ";" + Num(m.b) + ";1.000000;;\n ";
        out += Num(m.power) + ";\n 0.300000;0.300000;0.300000;;\n 0.000000;0.000000;0.000000;;\n";
        // The texture name is read without a null check: no texture must be "", not null.
        if (*m.texture) out += std::string(" TextureFilename { \"") + m.texture + "\"; }\n";
        out += "}\n";
    }

    // Frames are written depth first: each frame's children inside it.
    std::vector<std::string> body(spec.frames.size());
    // A parent must have a lower index than its children. Counting down then finishes each child
    // before its parent reads body[f]; the test before the decrement ends the loop at 0 without
    // wrapping.
    for (size_t f = spec.frames.size(); f-- > 0;) {
        const FrameSpec& frame = spec.frames[f];
        int depth = 0;
        for (int p = frame.parent; p >= 0; p = spec.frames[p].parent) ++depth;
        const std::string indent(depth + 1, ' ');
        std::string text = std::string(depth, ' ') + "Frame " + frame.name + " {\n";
        // The translation stands in the last row, as Direct3D's row vectors need it.
        text += indent + "FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, " + Num(frame.offset.x) + "," +
                Num(frame.offset.y) + "," + Num(frame.offset.z) + ",1;; }\n";
        if (!frame.solids.empty()) {
            std::string mesh;
            WriteMesh(mesh, frame, spec, indent);
            text += mesh;
        }
        text += body[f] + std::string(depth, ' ') + "}\n";
        // Put in front because the loop runs backwards: of children 1 and 2, frame 2 is added
        // first and frame 1 then goes before it, as listed.
        if (frame.parent >= 0) body[frame.parent] = text + body[frame.parent];
        else body[f] = text;
    }
    for (size_t f = 0; f < spec.frames.size(); ++f)
        if (spec.frames[f].parent < 0) out += body[f];
    return out;
}
