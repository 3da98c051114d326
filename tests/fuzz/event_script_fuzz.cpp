// An event script: the input is "resource\data\input.dat", loaded into a
// started event manager. Every record's texts must have been cut to their
// 63 characters and every sound name kept inside the resource folder.
#include "fuzz_files.h"
#include "fuzz_folder.h"
#include "g_event_mngr.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

void Check(bool ok, const char* what, const std::string& text)
{
    if (ok) return;
    fprintf(stderr, "event script fuzz: %s: \"%s\"\n", what, text.c_str());
    abort();
}

bool HasParentPart(const std::string& name)
{
    for (size_t start = 0; start <= name.size();) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInputFile("resource/data/input.dat", data, size);
    cFuzzFiles    f;
    cEventManager events;
    events.Startup();
    events.LoadEvents("data\\input.dat");
    for (const cEvent& e : events.GetEvents()) {
        for (const std::string* text : {&e.m_sound, &e.m_name, &e.m_move, &e.m_side, &e.m_text, &e.m_slot})
            Check(text->size() <= 63, "a text longer than 63 characters", *text);
        Check(!HasParentPart(e.m_sound), "a sound name with a parent folder", e.m_sound);
        Check(e.m_sound.empty() || (e.m_sound[0] != '\\' && e.m_sound[0] != '/'), "an absolute sound name", e.m_sound);
    }
    return 0;
}
