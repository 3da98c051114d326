/*
 * Builds sounds sample by sample as float signals, turns them into WAV bytes and reads such bytes
 * back. Each generator makes seconds times rate samples, shapes them with an envelope and ends in
 * Normalise, so the gains inside it only set the balance between its parts. Mix and Resample work
 * on finished signals, and WavBytes comes last because it fixes the channels and the bit depth. No
 * state outlives a call, apart from what a Noise object carries from one sample to the next.
 */
#include "wav_synth.h"

#include <math.h>

#include <algorithm>

namespace {

const double k_pi = 3.14159265358979323846;

// Reads a little-endian number by starting at its last byte: 22 56 00 00 in hex becomes 0x5622, or
// 22050. The cast to uint8_t keeps bytes above 127 from turning negative. The caller checks that
// the bytes exist.
uint32_t ReadLe(const std::string& s, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | (uint8_t)s[at + i];
    return v;
}

// One-pole low-pass, run in place.
void LowPass(Signal& s, int rate, double cutoff)
{
    // The share of the gap to the input that each sample closes. A cutoff of 1000 Hz at a rate of
    // 22050 gives about 0.25; a higher cutoff brings it nearer 1 and lets more treble through.
    const float a = (float)(1.0 - exp(-2.0 * k_pi * cutoff / rate));
    float y = 0.0f;
    for (float& x : s) x = y += a * (x - y);
}

} // namespace

float Noise::Next()
{
    // These shifts turn zero into zero, so the state must never start there; the constructor
    // replaces a seed of 0 with 1.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // The divisor is half the largest 32-bit value, which maps the state onto 0 to 2 before the 1
    // is taken off.
    return (float)(m_state / 2147483647.5 - 1.0);
}

Signal Blast(int rate, double seconds, double decaySeconds, double cutoff, double thumpHz, uint32_t seed)
{
    Noise noise(seed);
    Signal s((size_t)(seconds * rate));
    for (float& x : s) x = noise.Next();
    // Filtered before the envelope is applied, since the filter would otherwise soften the instant
    // attack.
    LowPass(s, rate, cutoff);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = (double)i / rate;
        const double body = sin(2.0 * k_pi * thumpHz * t) * exp(-t / (decaySeconds * 0.5));
        // The body has its own decay and takes this one too, so it dies three times as fast: after
        // decaySeconds the noise is at 37 percent and the body at 5. A thumpHz of 0 leaves only
        // noise.
        s[i] = (float)((s[i] * 3.0 + body * 0.6) * exp(-t / decaySeconds));
    }
    Normalise(s, 0.9);
    return s;
}

Signal Splash(int rate, double seconds, uint32_t seed)
{
    Noise noise(seed);
    Signal s((size_t)(seconds * rate));
    float prev = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = (double)i / rate;
        const float white = noise.Next();
        const float hiss = white - prev;     // a first difference: bright
        prev = white;
        // Rises to about 63 percent in 0.03 s, while the fade stretches with the length and is
        // down to about 6 percent at the end.
        const double envelope = (1.0 - exp(-t / 0.03)) * exp(-t / (seconds * 0.35));
        s[i] = (float)((hiss * 0.7 + white * 0.3) * envelope);
    }
    Normalise(s, 0.7);
    return s;
}

Signal Click(int rate, double frequency, double seconds)
{
    Signal s((size_t)(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = (double)i / rate;
        // Four decay times fit into the length, so the tone is below 2 percent where it is cut
        // off.
        s[i] = (float)(sin(2.0 * k_pi * frequency * t) * exp(-t / (seconds * 0.25)));
    }
    Normalise(s, 0.6);
    return s;
}

Signal Whistle(int rate, double seconds, double high, double low)
{
    Signal s((size_t)(seconds * rate));
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double u = (double)i / s.size();
        // The phase is summed step by step because the pitch changes; multiplying the current
        // pitch by the time would make it fall too fast.
        phase += 2.0 * k_pi * (high + (low - high) * u) / rate;
        // Fades over the first and last twentieth, 0.06 s of a 1.2 s whistle.
        const double envelope = std::min(1.0, u * 20.0) * std::min(1.0, (1.0 - u) * 20.0);
        s[i] = (float)(sin(phase) * envelope * (0.4 + 0.6 * u));
    }
    Normalise(s, 0.5);
    return s;
}

Signal EngineLoop(int rate, double seconds, double baseHz, double pulseHz, uint32_t seed)
{
    const size_t n = (size_t)(seconds * rate);
    // Whole cycles over the loop, so its end meets its start.
    const double base  = std::max(1.0, round(baseHz * seconds)) / seconds;
    // At least one full cycle, so a slow pulse doesn't round to none. 3 Hz over 2 s gives 6
    // cycles.
    const double pulse = std::max(1.0, round(pulseHz * seconds)) / seconds;
    Noise noise(seed);
    Signal rumble(n);
    for (float& x : rumble) x = noise.Next();
    LowPass(rumble, rate, 400.0);
    Signal s(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = (double)i / rate;
        const double beat = 0.6 + 0.4 * sin(2.0 * k_pi * pulse * t);
        const double hum = sin(2.0 * k_pi * base * t) + 0.5 * sin(4.0 * k_pi * base * t) + 0.25 * sin(6.0 * k_pi * base * t);
        // The noise fades in and out over a short stretch at the seam.
        const double edge = std::min(1.0, std::min(t, seconds - t) / 0.02);
        s[i] = (float)(beat * (hum * 0.5 + rumble[i] * 2.0 * edge));
    }
    Normalise(s, 0.7);
    return s;
}

Signal MusicLoop(int rate, double seconds, const std::vector<int>& notes)
{
    const size_t n = (size_t)(seconds * rate);
    const size_t step = n / notes.size();
    auto hz = [](int semitones) { return 220.0 * pow(2.0, semitones / 12.0); };
    Signal s(n, 0.0f);
    // Whole drone cycles over the loop.
    const double drone = round(hz(notes[0]) / 2.0 * seconds) / seconds;
    // The drone lies an octave below the first note: 110 Hz for note 0, 880 cycles in 8 s.
    for (size_t i = 0; i < n; ++i) s[i] = (float)(0.25 * sin(2.0 * k_pi * drone * i / rate));
    for (size_t k = 0; k < notes.size(); ++k) {
        if (notes[k] == -99) continue;
        const double f = hz(notes[k]);
        for (size_t j = 0; j < step; ++j) {
            const double t = (double)j / rate;
            // Ten milliseconds of rise and of release bring each note to near silence at its
            // edges, which avoids clicks between notes and at the loop's seam.
            const double envelope = std::min(1.0, t / 0.01) * exp(-t / 0.25) * std::min(1.0, (double)(step - j) / (0.01 * rate));
            s[k * step + j] += (float)(envelope * (sin(2.0 * k_pi * f * t) + 0.3 * sin(4.0 * k_pi * f * t)));
        }
    }
    Normalise(s, 0.6);
    return s;
}

void Mix(Signal& a, const Signal& b, int rate, double start, double scale)
{
    const size_t from = (size_t)(start * rate);
    if (from >= a.size()) return;
    for (size_t i = 0; i < b.size() && from + i < a.size(); ++i) a[from + i] += (float)(b[i] * scale);
}

void Normalise(Signal& s, double peak)
{
    float top = 0.0f;
    for (float x : s) top = std::max(top, fabsf(x));
    // Silence stays as it is; scaling it would divide by zero.
    if (top == 0.0f) return;
    const float k = (float)(peak / top);
    for (float& x : s) x *= k;
}

Signal Resample(const Signal& s, int from, int to)
{
    if (from == to || s.empty()) return s;
    Signal out((size_t)((double)s.size() * to / from));
    for (size_t i = 0; i < out.size(); ++i) {
        const double at = (double)i * from / to;
        const size_t j = (size_t)at;
        const double f = at - j;
        // The last sample has no successor, so it stands in for its own. Going from 11025 to 22050
        // Hz, output 3 falls at 1.5, halfway between samples 1 and 2.
        const float next = j + 1 < s.size() ? s[j + 1] : s[j];
        out[i] = (float)(s[j] * (1.0 - f) + next * f);
    }
    return out;
}

std::string WavBytes(const Signal& s, const PcmFormat& format, double spread)
{
    // The right channel's delay in whole samples: 7 for a spread of 0.5 at 22050 Hz, 15 for 1.0. A
    // spread of 0 gives no lag, and both channels are then alike.
    const size_t lag = (size_t)(spread * 0.0007 * format.rate);
    std::string data;
    data.reserve(s.size() * format.channels * format.bits / 8);
    for (size_t i = 0; i < s.size(); ++i) {
        for (int c = 0; c < format.channels; ++c) {
            const float x = c == 1 && lag ? (i >= lag ? s[i - lag] : 0.0f) * (float)(1.0 - 0.3 * spread) : s[i];
            PutSample(data, format.bits, x);
        }
    }
    return PcmWav(format, data);
}

Signal ReadMono16(const std::string& bytes, int* rate)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return {};
    bool mono16 = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        size_t size = ReadLe(bytes, at + 4, 4);
        const size_t data = at + 8;
        if (id == "fmt " && data + 16 <= bytes.size()) {
            mono16 = ReadLe(bytes, data, 2) == 1 && ReadLe(bytes, data + 2, 2) == 1 && ReadLe(bytes, data + 14, 2) == 16;
            *rate = (int)ReadLe(bytes, data + 4, 4);
        } else if (id == "data" && mono16) {
            // A writer to a pipe cannot know the size: take what is there.
            size = std::min(size, bytes.size() - data);
            Signal s(size / 2);
            for (size_t i = 0; i < s.size(); ++i) s[i] = (int16_t)ReadLe(bytes, data + 2 * i, 2) / 32768.0f;
            return s;
        }
        // RIFF pads chunks of odd size to an even length, so the pad byte is stepped over as well.
        // A data chunk met before a suitable fmt chunk is passed over in the same way.
        at = data + size + (size & 1);
    }
    return {};
}
