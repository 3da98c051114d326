// The Windows run time's case-blind comparisons, as it makes them in the "C"
// locale: both strings folded to lower case, ASCII only, compared as unsigned
// bytes.
#include <windows.h>

#include <limits.h>

namespace {

int Lower(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// The run time's answer to a null string: "no order".
const int k_compareError = INT_MAX;

} // namespace

extern "C" {

int _strnicmp(const char* a, const char* b, size_t count)
{
    if (!a || !b) return k_compareError;
    for (size_t i = 0; i < count; ++i) {
        int d = Lower((unsigned char)a[i]) - Lower((unsigned char)b[i]);
        if (d != 0 || a[i] == '\0') return d;
    }
    return 0;
}

int _stricmp(const char* a, const char* b)
{
    return _strnicmp(a, b, (size_t)-1);
}

} // extern "C"
