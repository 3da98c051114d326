// The translation overlay's cost: the same text-heavy frames (40 strings of
// 50 glyphs each through the game's text path, then Present) drawn by this
// program started plain and started through the launcher with the overlay
// preloaded, run by run in turn. Prints the time per frame of each and their
// ratio (the overlay should cost at most 1.05 times as much), and the same
// for the processor time of all the process's threads (Mesa's software
// renderer draws on several), which a loaded machine disturbs less. Half the
// strings are in the demo dictionary's first entries' words, half are not.
//
//   overlay_bench [game folder]      (default: the build's game folder)
//   overlay_bench --frames <n>       (one run: prints its milliseconds a frame,
//                                     wall clock and processor)
#include "text_scene.h"

#include "bench_util.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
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

double ProcessorMs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// One run in this process: milliseconds a frame, wall clock and processor.
int RunFrames(int frames)
{
    TextScene scene;
    scene.KeepFrames(false);
    if (!scene.Start()) return 1;
    const std::vector<SceneText> texts = Strings();
    for (int f = 0; f < k_warmUpFrames; ++f) scene.Frame(texts);
    const auto   start     = std::chrono::steady_clock::now();
    const double processor = ProcessorMs();
    for (int f = 0; f < frames; ++f) scene.Frame(texts);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    printf("%.4f %.4f\n", spent.count() / frames, (ProcessorMs() - processor) / frames);
    return 0;
}

struct Run {
    double wall = -1, processor = -1;
};

// A run in a child process, plain or through the launcher; its milliseconds
// a frame, -1 when it failed.
Run ChildRun(const std::string& self, const std::string& launcher, const std::string& game, bool overlay)
{
    std::string command = "cd '" + game + "' && ";
    if (overlay) command += "VORLANE_GAME_DIR='" + game + "' VORLANE_PROGRAM='" + self + "' '" + launcher + "'";
    else command += "'" + self + "'";
    command += " --frames " + std::to_string(k_frames) + " 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    Run   run;
    if (!out) return run;
    if (fscanf(out, "%lf %lf", &run.wall, &run.processor) != 2) run = Run();
    if (pclose(out) != 0) run = Run();
    return run;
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

    std::vector<double> plain, overlay, plainProcessor, overlayProcessor;
    for (int round = 0; round < k_rounds; ++round) {
        const Run p = ChildRun(self, VORLANE_LAUNCHER_PATH, game, false);
        const Run o = ChildRun(self, VORLANE_LAUNCHER_PATH, game, true);
        if (p.wall <= 0 || o.wall <= 0) {
            fprintf(stderr, "overlay_bench: a run failed (plain %.3f, overlay %.3f); is the overlay in %s/overlay?\n",
                    p.wall, o.wall, game.c_str());
            return 1;
        }
        plain.push_back(p.wall);
        overlay.push_back(o.wall);
        plainProcessor.push_back(p.processor);
        overlayProcessor.push_back(o.processor);
    }
    const double p = Median(plain), o = Median(overlay);
    const double pp = Median(plainProcessor), op = Median(overlayProcessor);
    printf("%d strings of %d glyphs a frame, median of %d runs of %d frames\n", k_strings, k_glyphs, k_rounds,
           k_frames);
    printf("plain:   %.3f ms a frame (processor %.3f ms)\n", p, pp);
    printf("overlay: %.3f ms a frame (processor %.3f ms)\n", o, op);
    printf("ratio:   %.3f (target at most 1.05; processor %.3f)\n", o / p, op / pp);
    return 0;
}
