// For test programs that open a GL context or the audio driver: their
// drivers' allocations are reported from modules unloaded at exit.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
