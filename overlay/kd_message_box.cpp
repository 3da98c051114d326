// The overlay's texts are GBK; only what the user is shown is converted.
#include "kd_try.h"

#include <SDL.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iconv.h>

std::string KD_GbkToUtf8(const char* gbk)
{
    std::string result;
    if (!gbk) return result;
    iconv_t convert = iconv_open("UTF-8", "GBK");
    if (convert == (iconv_t)-1) return gbk;
    char*  in       = const_cast<char*>(gbk);
    size_t inLeft   = strlen(gbk);
    char   chunk[256];
    while (inLeft > 0) {
        char*  out     = chunk;
        size_t outLeft = sizeof(chunk);
        const size_t done = iconv(convert, &in, &inLeft, &out, &outLeft);
        result.append(chunk, sizeof(chunk) - outLeft);
        if (done == (size_t)-1 && errno != E2BIG) {
            // A byte that is no GBK character, or a pair cut short.
            result += '?';
            ++in;
            --inLeft;
        }
    }
    iconv_close(convert);
    return result;
}

void KD_MessageBox(const char* textGbk, const char* captionGbk)
{
    const std::string text    = KD_GbkToUtf8(textGbk);
    const std::string caption = KD_GbkToUtf8(captionGbk);
    fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    // A box only where a display exists: the one the game's window opened,
    // or before that (at the overlay's start-up) the one the environment
    // names. Headless, the standard error stream is all there is.
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : getenv("SDL_VIDEODRIVER");
    const bool  headless = driver && (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0);
    const bool  display  = SDL_WasInit(SDL_INIT_VIDEO) || getenv("DISPLAY") || getenv("WAYLAND_DISPLAY");
    if (display && !headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr);
}
