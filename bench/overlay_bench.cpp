// The translation overlay's cost: the same text-heavy frames (40 strings of
// 50 glyphs each through the game's text path, then Present) drawn by this
// program started plain and started through the launcher with the overlay
// preloaded, run by run in turn. Prints the time per frame of each and their
// ratio (the overlay should cost at most 1.05 times as much). Half the
// strings are in the demo dictionary's first entries' words, half are not.
//
//   overlay_bench [game folder]      (default: the build's game folder)
//   overlay_bench --frames <n>       (one run: prints its milliseconds a frame)
#include "text_scene.h"

#include "bench_util.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

const int k_strings      = 40;
const int k_glyphs       = 50;
const int k_warmUpFrames = 20;
const int k_frames       = 200;
const int k_rounds       = 7;

std::vector<SceneText> Strings()
{
    static const char* const k_words[] = {"Options", "Start Game", "Quit", "High Scores", "Load Game",
                                          "Save Game", "Credits", "Back", "Volume", "Resume"};
    std::vector<SceneText> texts;
    for (int i = 0; i < k_strings; ++i) {
        std::string text;
        while (text.size() < (size_t)k_glyphs) text += std::string(k_words[(i + text.size()) % 10]) + " ";
        text.resize(k_glyphs);
        texts.push_back({text, 0.02f, 0.02f + i * 0.024f});
    }
    return texts;
}

// One run in this process: milliseconds a frame.
int RunFrames(int frames)
{
    TextScene scene;
    scene.KeepFrames(false);
    if (!scene.Start()) return 1;
    const std::vector<SceneText> texts = Strings();
    for (int f = 0; f < k_warmUpFrames; ++f) scene.Frame(texts);
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) scene.Frame(texts);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    printf("%.4f\n", spent.count() / frames);
    return 0;
}

// A run in a child process, plain or through the launcher; its milliseconds
// a frame, or -1.
double ChildRun(const std::string& self, const std::string& launcher, const std::string& game, bool overlay)
{
    std::string command = "cd '" + game + "' && ";
    if (overlay) command += "VORLANE_GAME_DIR='" + game + "' VORLANE_PROGRAM='" + self + "' '" + launcher + "'";
    else command += "'" + self + "'";
    command += " --frames " + std::to_string(k_frames) + " 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return -1;
    double ms = -1;
    if (fscanf(out, "%lf", &ms) != 1) ms = -1;
    return pclose(out) == 0 ? ms : -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && strcmp(argv[1], "--frames") == 0) return RunFrames(atoi(argv[2]));
    const std::string game = argc > 1 ? argv[1] : VORLANE_GAME_DIR_PATH;
    char              self[4096];
    const ssize_t     length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return 1;
    self[length] = 0;
    setenv("SDL_VIDEODRIVER", getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 0);

    std::vector<double> plain, overlay;
    for (int round = 0; round < k_rounds; ++round) {
        const double p = ChildRun(self, VORLANE_LAUNCHER_PATH, game, false);
        const double o = ChildRun(self, VORLANE_LAUNCHER_PATH, game, true);
        if (p <= 0 || o <= 0) {
            fprintf(stderr, "overlay_bench: a run failed (plain %.3f, overlay %.3f); is the overlay in %s/overlay?\n", p,
                    o, game.c_str());
            return 1;
        }
        plain.push_back(p);
        overlay.push_back(o);
    }
    const double p = Median(plain), o = Median(overlay);
    printf("%d strings of %d glyphs a frame, median of %d runs of %d frames\n", k_strings, k_glyphs, k_rounds,
           k_frames);
    printf("plain:   %.3f ms a frame\n", p);
    printf("overlay: %.3f ms a frame\n", o);
    printf("ratio:   %.3f (target at most 1.05)\n", o / p);
    return 0;
}
