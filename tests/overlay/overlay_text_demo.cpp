// Draws strings and interface images through the game's text path and
// writes the last frame as a BMP: the program the overlay's end-to-end tests
// start through the launcher, preloaded or not, in a game folder.
//   overlay_text_demo <frame.bmp> [--image <texture> <x> <y>]... [--text <string> <x> <y>]...
//                     [--frames <n>]
// Positions are fractions of the 800 x 600 screen. A quit message ends the
// frames early. Exit code 0 when the frame was written.
#include "text_scene.h"

#include "file_bytes.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s <frame.bmp> [--image <texture> <x> <y>]... [--text <string> <x> <y>]... "
                        "[--frames <n>]\n", argv[0]);
        return 2;
    }
    std::vector<SceneText>   texts;
    std::vector<SceneText>   images;
    int                      frames = 3;
    for (int i = 2; i < argc; ++i) {
        const bool image = strcmp(argv[i], "--image") == 0, text = strcmp(argv[i], "--text") == 0;
        if ((image || text) && i + 3 < argc) {
            (image ? images : texts).push_back({argv[i + 1], (float)atof(argv[i + 2]), (float)atof(argv[i + 3])});
            i += 3;
        } else if (strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = atoi(argv[++i]);
        } else {
            fprintf(stderr, "%s: unknown argument %s\n", argv[0], argv[i]);
            return 2;
        }
    }
    TextScene scene;
    if (!scene.Start()) return 1;
    for (const SceneText& image : images)
        if (!scene.AddImage(image.text, image.x, image.y)) {
            fprintf(stderr, "%s: no image %s\n", argv[0], image.text.c_str());
            return 1;
        }
    // Messages are pumped as the game pumps them: a window manager maps the
    // window, and a quit (the window closed) ends the run early.
    bool quit = false;
    for (int f = 0; f < frames && !quit; ++f) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            quit = quit || msg.message == WM_QUIT;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        scene.Frame(texts);
    }
    const bool written = WriteBytes(argv[1], BmpBytes(scene.LastFrame()));
    scene.Stop();
    if (!written) fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return written ? 0 : 1;
}
