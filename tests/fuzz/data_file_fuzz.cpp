// A typed data file: the input is "resource\data\fuzz.dat", read through the
// file API. Every statement is parsed and every entry converted as its own
// type and as every other, into a destination that holds it and
// into ones too small.
#include "dat_file.h"
#include "fuzz_files.h"
#include "fuzz_folder.h"

#include <string.h>

namespace {

void ConvertEntry(const cDataFile& file, int i)
{
    alignas(8) unsigned char out[256];
    int count = 0;
    file.GetValue(i, out, 1, &count);
    file.GetValue(i, out, 12, nullptr);
    file.GetValue(i, out, (int)sizeof(out), &count);
    for (int type = DATA_TYPE_NONE; type <= DATA_TYPE_UV_ARRAY + 1; ++type)
        file.GetValueAs(i, type, out, (int)sizeof(out), &count);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInputFile("resource/data/fuzz.dat", data, size);
    cFuzzFiles f;
    cDataFile file("data\\fuzz.dat");
    for (;;) {
        int result = file.ParseNext();
        if (result == DATA_PARSE_END || result == DATA_PARSE_NO_TEXT) break;
        for (int i = -1;; ++i) {
            file.GetEntryType(i);
            bool valid = i < 0 || strcmp(file.GetEntryName(i), "void") != 0 || file.GetEntryType(i) != DATA_TYPE_NONE;
            ConvertEntry(file, i);
            if (!valid) break;
        }
    }
    return 0;
}
