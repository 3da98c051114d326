// WAV images for the sound tests: PCM tones, and RIFF files built chunk by
// chunk (wav_writer.h) so a test can add, pad, shorten or break any part.
#pragma once

#include "wav_writer.h"

#include <string>

// A sine tone of the format's samples, every channel alike; amplitude is a
// fraction of full scale.
std::string ToneData(const PcmFormat& format, double frequency, double seconds, double amplitude = 0.5);
