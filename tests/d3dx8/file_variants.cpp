/*
 * Builds input files for the loader tests as byte strings or text. The image variants start from
 * the plain encoders' output and patch or replace parts of it, so each differs from a well-formed
 * file only where intended; both the top-down BMP and the run-length TGA use the row reversal. The
 * X-file builders only join text, and their counts multiply: a short file can stand for very many
 * mesh instances.
 */
#include "file_variants.h"

#include <algorithm>
#include <vector>

TestImage Flipped(const TestImage& image)
{
    TestImage flipped = image;
    const size_t row = (size_t)image.width * 4;
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&image.rgba[(size_t)(image.height - 1 - y) * row], row, &flipped.rgba[(size_t)y * row]);
    return flipped;
}

TestImage Solid(int width, int height, const uint8_t* rgba)
{
    TestImage image;
    image.width = width;
    image.height = height;
    for (size_t p = 0; p < (size_t)width * height; ++p) image.rgba.insert(image.rgba.end(), rgba, rgba + 4);
    return image;
}

std::string TopDownBmp(const TestImage& image)
{
    std::string bmp = EncodeBmp(Flipped(image));
    const uint32_t height = (uint32_t)-image.height;
    // Bytes 22 to 25 hold the height, low byte first. A height of 2 becomes FE FF FF FF, which is
    // -2.
    for (int i = 0; i < 4; ++i) bmp[22 + i] = (char)(height >> (8 * i));
    return bmp;
}

std::string RunLengthTga(const TestImage& image)
{
    // The 18-byte header keeps the size fields of the plain encoding; type 10 marks run-length
    // true colour.
    std::string tga = EncodeTga(image).substr(0, 18);
    tga[2] = 10;
    const std::vector<uint8_t> bgra = [&] {
        std::vector<uint8_t> out;
        const TestImage bottomUp = Flipped(image);
        for (size_t p = 0; p < bottomUp.rgba.size(); p += 4)
            out.insert(out.end(), {bottomUp.rgba[p + 2], bottomUp.rgba[p + 1], bottomUp.rgba[p], bottomUp.rgba[p + 3]});
        return out;
    }();
    const size_t pixels = bgra.size() / 4;
    auto same = [&](size_t a, size_t b) { return std::equal(&bgra[a * 4], &bgra[a * 4 + 4], &bgra[b * 4]); };
    // A packet holds at most 128 pixels, its count stored less one. Since a raw packet ends only
    // at a pixel equal to the one before, A B C C C becomes raw A B C, then a repeat of two C.
    for (size_t p = 0; p < pixels;) {
        size_t run = 1;
        while (p + run < pixels && run < 128 && same(p, p + run)) ++run;
        if (run >= 2) {
            tga += (char)(0x80 | (run - 1));
            tga.append((const char*)&bgra[p * 4], 4);
        } else {
            while (p + run < pixels && run < 128 && !same(p + run - 1, p + run)) ++run;
            tga += (char)(run - 1);
            tga.append((const char*)&bgra[p * 4], run * 4);
        }
        p += run;
    }
    return tga;
}

std::string RunLengthBmp()
{
    std::string bmp = EncodeBmp(TestImage::Numbered(2, 2)).substr(0, 54);
    // The explicit lengths keep the zero bytes, at which a plain literal would end.
    const std::string palette("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);
    const std::string runs("\x02\x00\x00\x00\x02\x01\x00\x01", 8);   // two of 0, end of line, two of 1, end
    // Pairs of header offset and value; the bit count at 28 is two bytes wide, the others four.
    const uint32_t fields[][2] = {{2, 54 + 8 + 8}, {10, 54 + 8}, {28, 8}, {30, 1}, {34, 8}, {46, 2}};
    for (const auto& f : fields)
        for (int i = 0; i < (f[0] == 28 ? 2 : 4); ++i) bmp[f[0] + i] = (char)(f[1] >> (8 * i));
    return bmp + palette + runs;
}

std::string ReferencedMeshFile(int triangles, int outer, int refs, const std::string& materialList)
{
    // The mesh itself counts as an instance too, so a file holds outer x refs + 1 of them.
    std::string file = "Mesh Many { 3; 0;0;0;, 0;1;0;, 1;0;0;; " + std::to_string(triangles) + ";";
    for (int t = 0; t < triangles; ++t) file += t + 1 < triangles ? " 3;0,1,2;," : " 3;0,1,2;;";
    file += materialList + " }\n";
    for (int f = 0; f < outer; ++f) {
        file += "Frame { Frame {";
        for (int r = 0; r < refs; ++r) file += " { Many }";
        file += " } }\n";
    }
    return file;
}

std::string ReferencedMaterials(int count)
{
    std::string list = " MeshMaterialList { " + std::to_string(count) + "; 1; 0;;";
    for (int m = 0; m < count; ++m) list += " { Red }";
    return list + " }";
}
