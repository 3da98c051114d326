/*
 * Computes a sine frame by frame, writing each value once per channel; part frames are dropped, so
 * 0.01 s at 22050 Hz gives 220.
 */
#include "wav_fixture.h"

#include <math.h>

std::string ToneData(const PcmFormat& format, double frequency, double seconds, double amplitude)
{
    std::string data;
    const int frames = (int)(seconds * format.rate);
    for (int i = 0; i < frames; ++i) {
        const double v = amplitude * sin(2.0 * M_PI * frequency * i / format.rate);
        for (int c = 0; c < format.channels; ++c) PutSample(data, format.bits, v);
    }
    return data;
}
