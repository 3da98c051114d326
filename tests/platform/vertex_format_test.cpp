// The one decoder of vertex and index formats the device and D3DX share.
#include <vertex_format.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Offsets and stride are in bytes, and -1 means the element is absent. In "sprite" the three
// position floats fill bytes 0 to 11, the diffuse colour sits at 12, and two texture floats run
// from 16 to the stride of 24. In the last entry the sets start at 12, 12 + 4 = 16 and 16 + 12 =
// 28, and end at 44.
struct Decoded {
    const char* what;
    DWORD       fvf;
    DWORD       stride;
    int         normal, diffuse, specular;
    std::vector<int>   tex;         // offsets of the sets
    std::vector<DWORD> texFloats;
};

const Decoded k_formats[] = {
    {"mesh", D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, 32, 12, -1, -1, {24}, {2}},
    {"sprite", D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1, 24, -1, 12, -1, {16}, {2}},
    {"screen quad", D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, 28, -1, 16, -1, {20}, {2}},
    {"trail", D3DFVF_XYZ | D3DFVF_DIFFUSE, 16, -1, 12, -1, {}, {}},
    {"two blend weights", D3DFVF_XYZB2 | D3DFVF_NORMAL, 32, 20, -1, -1, {}, {}},
    {"point size", D3DFVF_XYZ | D3DFVF_PSIZE | D3DFVF_DIFFUSE | D3DFVF_SPECULAR, 24, -1, 16, 20, {}, {}},
    {"sets of 1, 3 and 4 floats",
     D3DFVF_XYZ | D3DFVF_TEX3 | D3DFVF_TEXCOORDSIZE1(0) | D3DFVF_TEXCOORDSIZE3(1) | D3DFVF_TEXCOORDSIZE4(2), 44, -1,
     -1, -1, {12, 16, 28}, {1, 3, 4}},
};

} // namespace

TEST(VertexFormat, PlacesEveryElement)
{
    for (const Decoded& d : k_formats) {
        VertexFormat format;
        ASSERT_TRUE(DecodeVertexFormat(d.fvf, format)) << d.what;
        EXPECT_EQ(format.stride, d.stride) << d.what;
        // The position type is a value within a masked field, so it has to be compared whole and
        // not tested as a single flag.
        EXPECT_EQ(format.pretransformed, (d.fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW) << d.what;
        // Blend weights are not counted: XYZB2 still has 3 position floats, and its two weights
        // push the normal to 12 + 8 = 20.
        EXPECT_EQ(format.positionFloats, format.pretransformed ? 4u : 3u) << d.what;
        EXPECT_EQ(format.normal, d.normal) << d.what;
        EXPECT_EQ(format.diffuse, d.diffuse) << d.what;
        EXPECT_EQ(format.specular, d.specular) << d.what;
        // Stops the test on a wrong count, because the loop below indexes the decoded sets by the
        // expected number.
        ASSERT_EQ(format.texSets, d.tex.size()) << d.what;
        for (size_t i = 0; i < d.tex.size(); ++i) {
            EXPECT_EQ(format.tex[i], d.tex[i]) << d.what << " set " << i;
            EXPECT_EQ(format.texFloats[i], d.texFloats[i]) << d.what << " set " << i;
        }
    }
}

TEST(VertexFormat, RefusesCodesThatAreNoFormat)
{
    // Among these are codes with no position at all, a pretransformed position with a normal, and
    // 0x900, whose texture count field asks for 9 sets where Direct3D allows 8.
    const DWORD refused[] = {0, D3DFVF_NORMAL | D3DFVF_TEX1, D3DFVF_XYZRHW | D3DFVF_NORMAL, D3DFVF_XYZ | D3DFVF_RESERVED0,
                             D3DFVF_XYZ | 0x2000, D3DFVF_XYZ | 0x900};
    for (DWORD fvf : refused) {
        VertexFormat format;
        EXPECT_FALSE(DecodeVertexFormat(fvf, format)) << std::hex << fvf;
    }
}

TEST(VertexFormat, IndicesOfBothSizes)
{
    EXPECT_EQ(IndexSize(D3DFMT_INDEX16), 2u);
    EXPECT_EQ(IndexSize(D3DFMT_INDEX32), 4u);
    // Size 0 is the answer for a format that holds no indices.
    EXPECT_EQ(IndexSize(D3DFMT_A8R8G8B8), 0u);
    for (UINT size : {2u, 4u}) {
        std::vector<BYTE> bytes(3 * size, 0xEE);
        // Index 1 goes in before index 0, so a write wider than the index size would spoil a
        // neighbour that is read back below.
        WriteIndex(bytes.data(), 1, size, 0x12345678u);
        WriteIndex(bytes.data(), 0, size, 7);
        EXPECT_EQ(ReadIndex(bytes.data(), 0, size), 7u) << size;
        // A 16-bit index keeps only the low half of the value: 0x12345678 is read back as 0x5678.
        EXPECT_EQ(ReadIndex(bytes.data(), 1, size), size == 4 ? 0x12345678u : 0x5678u) << size;
        EXPECT_EQ(ReadIndex(bytes.data(), 2, size), size == 4 ? 0xEEEEEEEEu : 0xEEEEu) << size;   // untouched
    }
}
