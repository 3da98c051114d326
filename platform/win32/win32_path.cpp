// The one resolver from Windows content names to host paths.
#include <winfile.h>

#include <dirent.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>

#include <vector>

namespace {

bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::vector<std::string> Components(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The entry of folder whose name equals name without regard to case, or "".
std::string MatchInFolder(const std::string& folder, const std::string& name)
{
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return std::string();
    std::string found;
    while (dirent* e = readdir(dir)) {
        if (strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

} // namespace

std::string ResolveFileName(const char* name)
{
    std::string path(name);
    while (!path.empty() && (path.back() == '\r' || path.back() == '\n')) path.pop_back();
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty() || Exists(path)) return path;

    std::vector<std::string> parts = Components(path);
    std::string resolved;
    bool matching = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        std::string next = part;
        if (matching && !part.empty() && part != "." && part != "..") {
            std::string candidate = resolved + part;
            if (!Exists(candidate)) {
                std::string match = MatchInFolder(resolved, part);
                if (match.empty()) matching = false;
                else next = match;
            }
        }
        resolved += next;
        if (i + 1 < parts.size()) resolved += '/';
    }
    return resolved;
}

bool IsContainedFileName(const char* name)
{
    if (!name || !*name) return false;
    if (name[0] == '/' || name[0] == '\\') return false;
    if (strchr(name, ':')) return false;   // a drive or a stream name
    const char* p = name;
    while (*p) {
        const char* end = p + strcspn(p, "/\\");
        if (end - p == 2 && p[0] == '.' && p[1] == '.') return false;
        p = *end ? end + 1 : end;
    }
    return true;
}
