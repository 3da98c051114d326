#include "preload_list.h"

namespace {

std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

} // namespace

std::string PreloadWithout(const std::string& list, const std::string& library)
{
    const std::string name = FileName(library);
    std::string       kept, entry;
    for (char c : list + " ") {
        if (c != ' ' && c != ':') {
            entry += c;
            continue;
        }
        if (!entry.empty() && FileName(entry) != name) kept += (kept.empty() ? "" : " ") + entry;
        entry.clear();
    }
    return kept;
}
