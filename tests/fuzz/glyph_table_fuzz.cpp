// A glyph table: the input is "font.tab", read with the points per line of
// the demo's tables and a few others, then asked for glyphs at the corners of
// every box it made.
#include "fuzz_folder.h"
#include "kd_vertex_identify.h"

namespace {

const uint8_t k_page[] = "00000015 00000010 00000010 00000000 000000FF\r\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnterFuzzFolder();
    WriteInputFile("font.tab", data, size);
    std::string page(reinterpret_cast<const char*>(k_page));
    page.resize(KD_SIGNATURE_FILE_SIZE, '0');
    WriteInputFile("font._000.ti", reinterpret_cast<const uint8_t*>(page.data()), page.size());
    for (int points : {1, 4, 16}) {
        KDCDXVertexIdentify table;
        if (table.Initialize_vertex_tab("font.tab", points) == 0) continue;
        table.LoadPageSignatures("font.tab");
        for (int c = 0; c < 256; ++c) {
            const KDGlyphBox& box = table.GetBox((uint8_t)c);
            const float lo[2] = {box.uMin, box.vMin}, hi[2] = {box.uMax, box.vMax};
            table.FindGlyph(lo, hi, 0);
        }
    }
    RemoveFromFuzzFolder("KD_Try_Error.log");
    return 0;
}
