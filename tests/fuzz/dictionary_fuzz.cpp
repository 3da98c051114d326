// A dictionary: the input is "dict.res", loaded and then searched by all
// three methods with its own keys, their pieces and the input's first bytes.
#include "fuzz_folder.h"
#include "kd_string_dict.h"

#include <string>

namespace {

void SearchAll(KDCStringDict& dict, const std::string& input)
{
    char output[2048];
    const uint8_t* flags = nullptr;
    dict.Search_subsection_immediately(input.c_str(), output, sizeof(output), &flags);
    dict.Search_bfh_ss(input.c_str(), output, sizeof(output), &flags);
    dict.Search_percent(input.c_str(), output, sizeof(output), &flags);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnterFuzzFolder();
    WriteInputFile("dict.res", data, size);
    KDCStringDict dict;
    dict.Initialize_txt("dict.res");
    for (int i = 0; i < dict.GetCount() && i < 8; ++i) {
        const std::string key = dict.GetEntry(i)->key;
        SearchAll(dict, key);
        SearchAll(dict, " " + key + "x ");
        SearchAll(dict, key.substr(0, KD_PIECE_GLYPHS));
        if (key.size() > KD_PIECE_GLYPHS) SearchAll(dict, key.substr(KD_PIECE_GLYPHS));
        char output[8];
        dict.ExtractSubrange(i, (int)(key.size() / 2), (int)key.size(), output, sizeof(output));
    }
    SearchAll(dict, std::string(reinterpret_cast<const char*>(data), size < 64 ? size : 64).c_str());
    RemoveFromFuzzFolder("KD_Try_Error.log");
    return 0;
}
