// Synthesised sounds for the demo content: mono float signals built from
// noise, tones and envelopes, and written as PCM WAV files of any of the
// formats the game plays. Deterministic: the same call gives the same bytes.
#pragma once

#include "wav_writer.h"

#include <stdint.h>

#include <string>
#include <vector>

using Signal = std::vector<float>;

// A repeatable noise source (xorshift), uniform in -1 to 1.
class Noise {
public:
    explicit Noise(uint32_t seed) : m_state(seed ? seed : 1) {}
    float Next();

private:
    uint32_t m_state;
};

// A gunshot or blast: a noise burst with an instant attack and an exponential
// decay of decaySeconds, low-passed at cutoff Hz, with a body thump at thumpHz.
Signal Blast(int rate, double seconds, double decaySeconds, double cutoff, double thumpHz, uint32_t seed);
// Water thrown up: a soft attack, hiss that fades over the length.
Signal Splash(int rate, double seconds, uint32_t seed);
// A short click of a tone burst (interface, typing, dry guns).
Signal Click(int rate, double frequency, double seconds);
// A falling whistle from high to low Hz over the length (a dropped bomb).
Signal Whistle(int rate, double seconds, double high, double low);
// A seamless loop of an engine: harmonics of a whole number of cycles over
// the length, with noise shaped by the firing rate.
Signal EngineLoop(int rate, double seconds, double baseHz, double pulseHz, uint32_t seed);
// A seamless music loop: the notes (semitones above A 220 Hz, -99 a rest) in
// equal steps over a drone of the first note.
Signal MusicLoop(int rate, double seconds, const std::vector<int>& notes);

// Adds b into a from start seconds on, scaled.
void Mix(Signal& a, const Signal& b, int rate, double start, double scale);
// Scales the signal so its peak is peak.
void Normalise(Signal& s, double peak);
// Linear resampling from one rate to another.
Signal Resample(const Signal& s, int from, int to);

// The RIFF WAVE bytes of the signal in the format. Stereo copies the signal
// to both channels, leaning it by spread (0 centre, 1 fully apart: the right
// channel lags a little) so the two differ.
std::string WavBytes(const Signal& s, const PcmFormat& format, double spread = 0.0);
// Reads a 16-bit mono PCM WAV image (what espeak-ng writes); empty on error.
Signal ReadMono16(const std::string& bytes, int* rate);
