// What the benchmarks share: their window and the median of their runs.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

// A visible window of the given style whose client area is 800 x 600.
inline HWND MakeBenchWindow(const char* name, DWORD style)
{
    WNDCLASSEXA wc   = {};
    wc.cbSize        = sizeof(wc);
    wc.lpfnWndProc   = DefWindowProcA;
    wc.lpszClassName = name;
    RegisterClassExA(&wc);
    int width = 800, height = 600;
    if (style & WS_CAPTION) {
        width += 2 * GetSystemMetrics(SM_CXSIZEFRAME);
        height += 2 * GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CYCAPTION);
    }
    return CreateWindowExA(0, name, name, style | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr, nullptr,
                           nullptr);
}

inline double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}
