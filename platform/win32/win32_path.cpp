// The one resolver from Windows content names to host paths.
#include <winfile.h>

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The working folder as the system gives it: the host part of the names the
// game builds from it, never resolved.
std::string WorkingFolder()
{
    char folder[4096];
    return getcwd(folder, sizeof(folder)) ? std::string(folder) : std::string();
}

// The length of the working folder at the start of name, with the separator
// after it; 0 when name does not start there.
size_t HostPrefixLength(const std::string& name)
{
    std::string folder = WorkingFolder();
    if (folder.empty() || name.compare(0, folder.size(), folder) != 0) return 0;
    if (folder.back() == '/') return folder.size();
    if (name.size() > folder.size() && (name[folder.size()] == '\\' || name[folder.size()] == '/'))
        return folder.size() + 1;
    return 0;
}

// '\' becomes '/' and a trailing CR or LF goes: the name every check and the
// resolver see.
std::string NormalFileName(const std::string& name)
{
    std::string path(name);
    while (!path.empty() && (path.back() == '\r' || path.back() == '\n')) path.pop_back();
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// Resolves path (normalised) component by component inside base ("" for the
// working folder, else a host folder ending in '/').
std::string ResolveIn(const std::string& base, const std::string& path)
{
    if (path.empty() || Exists(base + path)) return base + path;

    std::vector<std::string> parts = Components(path);
    std::string resolved = base;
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

} // namespace

std::string ResolveFileName(const char* name)
{
    std::string text(name);
    size_t host = HostPrefixLength(text);
    std::string base = text.substr(0, host);
    if (host && base.back() != '/') base.back() = '/';
    return ResolveIn(base, NormalFileName(text.substr(host)));
}

bool IsContainedFileName(const char* name)
{
    if (!name) return false;
    std::string path = NormalFileName(name);
    if (path.empty() || path[0] == '/') return false;
    if (path.find(':') != std::string::npos) return false;   // a drive or a stream name
    for (const std::string& part : Components(path))
        if (part == "..") return false;
    return true;
}
