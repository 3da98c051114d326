// Where a back buffer lands on the window that shows it: stretched over all of
// it, or the largest centred box of the back buffer's aspect. The Direct3D
// stand-in draws there; the window layer maps the pointer back through it.
#pragma once

struct PresentBox {
    int x, y, width, height;   // y from the window's top
};

inline PresentBox FitPresentBox(int width, int height, int windowW, int windowH, bool keepAspect)
{
    PresentBox box = {0, 0, windowW, windowH};
    if (!keepAspect || width <= 0 || height <= 0) return box;
    if ((long long)windowW * height > (long long)windowH * width)
        box.width = (int)((long long)width * windowH / height);
    else
        box.height = (int)((long long)height * windowW / width);
    box.x = (windowW - box.width) / 2;
    box.y = (windowH - box.height) / 2;
    return box;
}
