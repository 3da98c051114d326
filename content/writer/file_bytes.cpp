#include "file_bytes.h"

#include <filesystem>
#include <fstream>
#include <system_error>

void PutLittleEndian(std::string& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) out += (char)((v >> (8 * i)) & 0xFF);
}

// Through a C++ stream: programs linked with the Windows stand-in have an
// fopen that resolves Windows names, and these are host paths.
bool WriteBytes(const std::string& path, const std::string& bytes)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), (std::streamsize)bytes.size());
    out.close();
    return !out.fail();
}
