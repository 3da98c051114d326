/*
 * Prepares a game folder in the working directory, runs programs there and examines what they
 * leave behind. MakeOverlayGame has to succeed before a run with the overlay, because StartProgram
 * points the launcher at the copy it makes. StartProgram returns at once with the process id,
 * while RunTextDemo also waits for the end. The frame is then loaded with ReadFrame and measured
 * with InkIn, and the dictionary functions supply strings whose drawing can be predicted.
 */
#include "overlay_run.h"

#include "file_bytes.h"
#include "game_process.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#include <stb/stb_image.h>

extern char** environ;

namespace fs = std::filesystem;

const char* OverlayDataDir() { return OVERLAY_DIR_PATH; }

std::string MakeOverlayGame(bool withData)
{
    const char* game = getenv("VORLANE_GAME_DIR");
    if (!game) return "VORLANE_GAME_DIR is not set";
    const fs::path from = fs::path(OVERLAY_DIR_PATH);
    if (!fs::exists(from / "libKDKernel_dx8.so")) return "no overlay library in " + from.string();
    if (withData && !fs::exists(from / "KDKernel_dx8.sp")) return "no overlay data in " + from.string();
    // The old copy goes first, so files from an earlier layout cannot remain.
    fs::remove_all("overlay");
    fs::create_directory("overlay");
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const std::string name = entry.path().filename().string();
        // The build folder's own log and lock stay behind; otherwise a test would read messages
        // from another run.
        if (name == "KD_Try_Error.log" || name == "KDDX8Hook.lock") continue;
        if (withData || name == "libKDKernel_dx8.so") fs::copy(entry.path(), fs::path("overlay") / name);
    }
    if (!fs::exists("resource")) fs::create_directory_symlink(fs::path(game) / "resource", "resource");
    return "";
}

pid_t StartProgram(const std::string& program, const std::vector<std::string>& args, bool overlay,
                   const char* videoDriver, const char* stderrFile)
{
    std::vector<std::string> words;
    // The launcher takes the program from VORLANE_PROGRAM, so here argv[0] is the launcher and the
    // arguments follow directly.
    if (overlay) words.push_back(VORLANE_LAUNCHER_PATH);
    else words.push_back(program);
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must not change from here until the spawn.
    for (std::string& w : words) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    // setenv changes this process too and lasts beyond the call, so a null driver has to remove
    // what an earlier call set. These changes must also come before environ is copied below.
    if (videoDriver) setenv("SDL_VIDEODRIVER", videoDriver, 1);
    else unsetenv("SDL_VIDEODRIVER");
    setenv("VORLANE_PROGRAM", program.c_str(), 1);
    setenv("VORLANE_OVERLAY_DIR", (fs::current_path() / "overlay").c_str(), 1);
    // The launcher starts the program in the game folder: here.
    const std::string game = fs::current_path().string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, stderrFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // VORLANE_GAME_DIR names the build's demo content for the tests; the
    // launcher gets this folder.
    std::vector<std::string> env;
    // The 17 characters compared include the equals sign, so only this exact name is dropped.
    // Changing the copy rather than this process keeps the original value for later calls of
    // MakeOverlayGame.
    for (char** e = environ; *e; ++e)
        if (strncmp(*e, "VORLANE_GAME_DIR=", 17) != 0) env.push_back(*e);
    env.push_back("VORLANE_GAME_DIR=" + game);
    std::vector<char*> envp;
    // Pointers are taken only once env is complete, since growing it could move the strings.
    for (std::string& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn does not search PATH and returns an error number, not -1, on failure.
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

int RunTextDemo(const std::vector<std::pair<std::string, float>>& texts, const std::string& frame, bool overlay,
                const std::vector<std::string>& extra)
{
    std::vector<std::string> args = {frame};
    // Each text adds four arguments, the last being y with six decimals: 0.5 is passed as
    // "0.500000".
    for (const auto& t : texts) args.insert(args.end(), {"--text", t.first, "0.1", std::to_string(t.second)});
    args.insert(args.end(), extra.begin(), extra.end());
    const pid_t pid = StartProgram(TEXT_DEMO_PATH, args, overlay);
    // A failed start gives the same -1 as a hang.
    if (pid < 0) return -1;
    return WaitFor(pid, std::chrono::seconds(60));
}

InkSpan InkIn(const TestImage& image, int top, int bottom)
{
    InkSpan span;
    // The bottom row is included and rows below the image are skipped; top must not be negative.
    for (int y = top; y <= bottom && y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = &image.rgba[((size_t)y * image.width + x) * 4];
            // A pixel is ink when its colour sum exceeds 60, so (20, 20, 20) is background and
            // (21, 20, 20) is ink. Alpha plays no part.
            if (p[0] + p[1] + p[2] <= 60) continue;
            if (span.left < 0 || x < span.left) span.left = x;
            if (x > span.right) span.right = x;
        }
    return span;
}

std::pair<std::string, std::string> FirstTranslatedKey(const std::string& dictionary)
{
    // The leading line feed ties each label to the start of a line.
    const std::string eng = "\nkvdzt_ENG:", chi = "\nkvdzt_CHI:";
    for (size_t at = dictionary.find(eng); at != std::string::npos; at = dictionary.find(eng, at + 1)) {
        const size_t keyStart = at + eng.size(), keyEnd = dictionary.find('\r', keyStart);
        // Searching from npos finds nothing, so a missing key end also leaves chiAt at npos and
        // one test afterwards covers both.
        const size_t chiAt = dictionary.find(chi, keyEnd);
        if (keyEnd == std::string::npos || chiAt == std::string::npos) break;
        const size_t      textStart = chiAt + chi.size(), textEnd = dictionary.find('\r', textStart);
        const std::string key = dictionary.substr(keyStart, keyEnd - keyStart);
        const std::string text = dictionary.substr(textStart, textEnd - textStart);
        // Searching backwards finds the nearest record head, so the text up to the key holds this
        // record's flag words and no other's.
        const size_t      recordAt = dictionary.rfind("kvdzt_res_No.", at);
        const std::string record = dictionary.substr(recordAt, at - recordAt);
        // Drawn from where the game's string starts (no centring), in one draw
        // call of the game, and ending in a character that fills its cell
        // (full-width punctuation, rows 0xA1 to 0xA9, does not).
        bool plain = key.size() >= 8 && key.size() <= 50 && text.size() >= 2 && text.size() % 2 == 0 &&
                     record.find(" DT_CENTER ") == std::string::npos && record.find(" DT_RIGHT ") == std::string::npos &&
                     record.find(" DT_VCENTER ") == std::string::npos && (unsigned char)text[text.size() - 2] >= 0xB0;
        for (unsigned char c : key) plain = plain && c >= 0x20 && c < 0x7F && c != '%';
        // With an even length and every byte at 0xA1 or above, the text is made of whole
        // double-byte characters. The bytes BC D7 D2 D2 pass, with 0xD2 as the last lead byte, but
        // a key "AB" would fail for being under 8 bytes.
        for (unsigned char c : text) plain = plain && c >= 0xA1;
        if (plain) return {key, text};
    }
    return {};
}

std::string TranslationOf(const std::string& dictionary, const std::string& key)
{
    // The line feed before the key and the line end after it make the match exact: "AB" finds
    // neither "ABC" nor "XAB".
    const std::string record = "\nkvdzt_ENG:" + key + "\r\nkvdzt_CHI:";
    const size_t      at     = dictionary.find(record);
    if (at == std::string::npos) return "";
    const size_t start = at + record.size();
    return dictionary.substr(start, dictionary.find('\r', start) - start);
}

void KeepFrame(const TestImage& image, const std::string& what)
{
    // There is a current test only while one is running, so this must be called from inside a
    // test.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = std::string(OVERLAY_TEST_OUTPUT_DIR) + "/" + test->test_suite_name() + "." +
                             test->name() + "." + what + ".bmp";
    EXPECT_TRUE(WriteBytes(path, EncodeBmp(image))) << path;
    printf("frame kept as %s\n", path.c_str());
}

TestImage ReadFrame(const std::string& path)
{
    TestImage image;
    int       channels = 0;
    // Asking for 4 channels gives RGBA whatever the file stores, which is the layout InkIn
    // indexes.
    stbi_uc*  pixels   = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    // A new empty image is returned, as the failed load may already have set the width and height.
    if (!pixels) return TestImage{};
    image.rgba.assign(pixels, pixels + (size_t)image.width * image.height * 4);
    stbi_image_free(pixels);
    return image;
}
