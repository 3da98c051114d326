// Writes the demo content's sounds below the resource folder given as the
// first argument; voices are spoken by the espeak-ng program named by the
// second. One table line per file.
#include "file_bytes.h"
#include "wav_synth.h"

#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The values are channels, samples per second and bits per sample. The rate also sets how many
// samples the synthesis makes, so a change here alters the signal and not just its file header.
const PcmFormat k_mono8Low   = {1, 11025, 8};
const PcmFormat k_mono16Low  = {1, 11025, 16};
const PcmFormat k_mono16     = {1, 22050, 16};
const PcmFormat k_stereo8Low = {2, 11025, 8};
const PcmFormat k_stereo16   = {2, 22050, 16};

// Selects the generator in Synthesise. Shot and Blast share one and differ only in the numbers
// their table rows give it.
enum class Kind { Shot, Blast, Splash, Click, Whistle, Engine, Reload };

// One row of k_sounds. What a, b and c mean depends on kind, and Splash and Reload read none of
// them. The seed matters only to the kinds built from noise: Shot, Blast, Splash and Engine. The
// rest leave it at 0.
struct SoundSpec {
    const char* path;       // below the resource folder
    Kind        kind;
    PcmFormat   format;
    // Length of the whole file, tail included. The sample count is cut to a whole number: 0.25 s
    // at 22050 Hz gives 5512 samples.
    double      seconds;
    double      a, b, c;    // by kind: decay, cutoff, thump (Shot, Blast); frequency (Click);
                            // high, low (Whistle); base, pulse (Engine)
    uint32_t    seed;
};

// Guns by calibre: the bigger the gun, the longer, darker and deeper.
const SoundSpec k_sounds[] = {
    // path                     kind          format         s     a      b       c      seed
    {"audio/g_20.wav",          Kind::Shot,   k_mono16,      0.25, 0.04,  5000.0, 180.0, 20},
    {"audio/g_30.wav",          Kind::Shot,   k_mono16,      0.25, 0.045, 4500.0, 160.0, 30},
    {"audio/g_40.wav",          Kind::Shot,   k_mono16,      0.35, 0.06,  3500.0, 120.0, 40},
    {"audio/g_50.wav",          Kind::Shot,   k_mono16,      0.30, 0.05,  4000.0, 140.0, 50},
    {"audio/g_3in.wav",         Kind::Shot,   k_mono16,      0.60, 0.10,  2500.0, 90.0,  3},
    {"audio/g_hwtz.wav",        Kind::Shot,   k_stereo16,    1.00, 0.18,  1500.0, 60.0,  6},
    {"audio/g_main.wav",        Kind::Shot,   k_stereo16,    1.40, 0.25,  1000.0, 45.0,  7},
    {"audio/g_empty.wav",       Kind::Click,  k_mono8Low,    0.08, 1800.0, 0, 0, 0},
    {"audio/g_reload.wav",      Kind::Reload, k_mono8Low,    0.60, 0, 0, 0, 0},
    {"audio/f_texp_01.wav",     Kind::Blast,  k_stereo16,    2.00, 0.45,  900.0,  40.0,  101},
    {"audio/f_texp_02.wav",     Kind::Blast,  k_mono16,      1.50, 0.35,  1200.0, 50.0,  102},
    {"audio/f_sexp_01.wav",     Kind::Blast,  k_mono16Low,   0.80, 0.15,  2000.0, 70.0,  103},
    {"audio/f_hit_01.wav",      Kind::Blast,  k_mono16,      0.90, 0.12,  3000.0, 80.0,  104},
    {"audio/f_land_01.wav",     Kind::Blast,  k_mono16,      1.10, 0.20,  800.0,  55.0,  105},
    {"audio/f_air_01.wav",      Kind::Blast,  k_mono16Low,   0.70, 0.10,  2500.0, 0.0,   106},
    {"audio/f_bb_fl.wav",       Kind::Whistle, k_mono16,     1.20, 1800.0, 600.0, 0, 0},
    {"audio/f_bb_fl2.wav",      Kind::Whistle, k_mono16,     1.00, 1500.0, 450.0, 0, 0},
    {"audio/f_splash_01.wav",   Kind::Splash, k_mono16,      1.00, 0, 0, 0, 201},
    {"audio/f_splash_02.wav",   Kind::Splash, k_stereo8Low,  1.40, 0, 0, 0, 202},
    {"audio/ui_select.wav",     Kind::Click,  k_mono8Low,    0.06, 1200.0, 0, 0, 0},
    {"audio/ui_press.wav",      Kind::Click,  k_stereo8Low,  0.12, 700.0,  0, 0, 0},
    {"audio/conf_V1_lo2.wav",   Kind::Click,  k_mono16Low,   0.40, 330.0,  0, 0, 0},
    {"audio/type1.wav",         Kind::Click,  k_mono8Low,    0.03, 2400.0, 0, 0, 0},
    {"audio/type2.wav",         Kind::Click,  k_mono8Low,    0.03, 2100.0, 0, 0, 0},
    {"audio/type3.wav",         Kind::Click,  k_mono8Low,    0.03, 2700.0, 0, 0, 0},
    {"audio/type4.wav",         Kind::Click,  k_mono8Low,    0.03, 1900.0, 0, 0, 0},
    // Engines are 3-D sounds, so mono.
    {"audio/e_ship.wav",        Kind::Engine, k_mono16,      2.00, 55.0,  3.0,  0, 301},
    {"audio/e_boat.wav",        Kind::Engine, k_mono16Low,   1.00, 90.0,  8.0,  0, 302},
    {"audio/e_plane.wav",       Kind::Engine, k_mono16,      1.00, 140.0, 25.0, 0, 303},
    {"audio/e_torpedo.wav",     Kind::Engine, k_mono8Low,    1.00, 220.0, 12.0, 0, 304},
};

// A tune whose notes share the length equally, so adding a note without adding seconds speeds it
// up: 16 notes in 8.0 s last 0.5 s each.
struct MusicSpec {
    const char*      path;
    double           seconds;
    std::vector<int> notes;
};

// All five tunes come out at half a second a note. The first entry must be a pitch and not the
// rest value -99, because MusicLoop also takes the drone from it.
const MusicSpec k_music[] = {
    {"audio/m_interface.wav", 8.0, {0, 7, 12, 7, 3, 10, 15, 10, 5, 12, 17, 12, 7, 14, 19, 14}},
    {"audio/m_round.wav",     8.0, {-5, 2, 7, 2, -3, 4, 9, 4, 0, 7, 12, 7, -2, 5, 10, 5}},
    {"audio/m_win.wav",       6.0, {0, 4, 7, 12, 7, 12, 16, 19, -99, 19, 24, -99}},
    {"audio/m_lose.wav",      6.0, {0, -99, -2, -99, -4, -99, -5, -7, -99, -9, -12, -99}},
    {"audio/analog.wav",      6.0, {0, 12, 3, 15, 5, 17, 7, 19, 10, 22, 12, 24}},
};

// A spoken line. It has no length of its own, since the speech program decides how long the text
// takes.
struct VoiceSpec {
    const char* path;
    PcmFormat   format;
    const char* text;
};

// All the lines are mono. Speak is given only the rate of the format; the bit depth comes into
// play when WavBytes writes the result.
const VoiceSpec k_voices[] = {
    {"audio/defend_01_06.wav", k_mono16,    "Enemy landing craft on the beach!"},
    {"audio/defend_02_06.wav", k_mono8Low,  "They have landed! Stop them!"},
    {"audio/attack_01_05.wav", k_mono16,    "Landing craft under fire!"},
    {"audio/attack_02_05.wav", k_mono8Low,  "Cover the landing craft!"},
    {"audio/dam_01_ffire.wav", k_mono16,    "Check your fire!"},
    {"audio/dam_02_ffire.wav", k_mono8Low,  "Cease fire! That is a friendly!"},
    {"audio/dam_03_ffire.wav", k_mono16Low, "You are hitting our own ships!"},
    {"audio/dam_04_ffire.wav", k_mono16,    "Friendly fire! Hold your fire!"},
    {"audio/dam_01_bshp.wav",  k_mono16,    "Battleship hit!"},
    {"audio/dam_02_bshp.wav",  k_mono8Low,  "The battleship is taking damage!"},
    {"audio/dam_03_bshp.wav",  k_mono16Low, "Battleship under heavy fire!"},
    {"audio/dam_04_bshp.wav",  k_mono16,    "Protect the battleship!"},
    {"audio/dam_01_cruz.wav",  k_mono16,    "Cruiser hit!"},
    {"audio/dam_02_cruz.wav",  k_mono8Low,  "The cruiser is taking damage!"},
    {"audio/dam_03_cruz.wav",  k_mono16Low, "Cruiser under heavy fire!"},
    {"audio/dam_04_cruz.wav",  k_mono16,    "Protect the cruiser!"},
    {"audio/dam_02_dest.wav",  k_mono8Low,  "Destroyer hit!"},
    {"audio/dam_03_dest.wav",  k_mono16Low, "The destroyer is taking damage!"},
    {"audio/dam_04_dest.wav",  k_mono16,    "Protect the destroyer!"},
    {"audio/dam_02_scrt.wav",  k_mono8Low,  "Escort hit!"},
    {"audio/dam_03_scrt.wav",  k_mono16Low, "The escort is taking damage!"},
    {"audio/dam_04_scrt.wav",  k_mono16,    "Protect the escort!"},
    {"audio/dam_01_help.wav",  k_mono16,    "We need help out here!"},
    {"audio/dam_02_help.wav",  k_mono8Low,  "We are under attack!"},
    {"audio/dam_03_help.wav",  k_mono16Low, "Requesting support!"},
    {"audio/dam_04_help.wav",  k_mono16,    "Help us!"},
    // A destroyed gun position, by its weapon's kind.
    {"audio/dam_01_20.wav",    k_mono16,    "Twenty millimetre gun lost!"},
    {"audio/dam_02_20.wav",    k_mono8Low,  "The twenty millimetre is down!"},
    {"audio/dam_03_20.wav",    k_mono16Low, "We lost the twenty millimetre!"},
    {"audio/dam_04_20.wav",    k_mono16,    "Twenty millimetre position destroyed!"},
    {"audio/dam_01_30.wav",    k_mono16,    "Thirty calibre gun lost!"},
    {"audio/dam_02_30.wav",    k_mono8Low,  "The thirty calibre is down!"},
    {"audio/dam_03_30.wav",    k_mono16Low, "We lost the thirty calibre!"},
    {"audio/dam_04_30.wav",    k_mono16,    "Thirty calibre position destroyed!"},
    {"audio/dam_01_40.wav",    k_mono16,    "Forty millimetre gun lost!"},
    {"audio/dam_02_40.wav",    k_mono8Low,  "The forty millimetre is down!"},
    {"audio/dam_03_40.wav",    k_mono16Low, "We lost the forty millimetre!"},
    {"audio/dam_04_40.wav",    k_mono16,    "Forty millimetre position destroyed!"},
    {"audio/dam_01_50.wav",    k_mono16,    "Fifty calibre gun lost!"},
    {"audio/dam_02_50.wav",    k_mono8Low,  "The fifty calibre is down!"},
    {"audio/dam_03_50.wav",    k_mono16Low, "We lost the fifty calibre!"},
    {"audio/dam_04_50.wav",    k_mono16,    "Fifty calibre position destroyed!"},
    {"audio/dam_01_3in.wav",   k_mono16,    "Three inch gun lost!"},
    {"audio/dam_02_3in.wav",   k_mono8Low,  "The three inch gun is down!"},
    {"audio/dam_03_3in.wav",   k_mono16Low, "We lost the three inch gun!"},
    {"audio/dam_04_3in.wav",   k_mono16,    "Three inch position destroyed!"},
    {"audio/dam_01_hwtz.wav",  k_mono16,    "Howitzer lost!"},
    {"audio/dam_02_hwtz.wav",  k_mono8Low,  "The howitzer is down!"},
    {"audio/dam_03_hwtz.wav",  k_mono16Low, "We lost the howitzer!"},
    {"audio/dam_04_hwtz.wav",  k_mono16,    "Howitzer position destroyed!"},
    {"audio/dam_01_main.wav",  k_mono16,    "Main gun lost!"},
    {"audio/dam_02_main.wav",  k_mono8Low,  "The main gun is down!"},
    {"audio/dam_03_main.wav",  k_mono16Low, "We lost the main gun!"},
    {"audio/dam_04_main.wav",  k_mono16,    "Main battery destroyed!"},
    // A friend destroyed, as its description names it.
    {"audio/lost_01_ship.wav", k_mono16,    "We have lost a ship!"},
    {"audio/lost_01_bnkr.wav", k_mono8Low,  "The bunker is gone!"},
};

// Metal on metal: a few clicks of falling pitch.
Signal Reload(int rate, double seconds)
{
    // The buffer starts silent and sets the length, because Mix adds into it and never extends it.
    // The last click starts at 0.45 s and lasts 0.06 s, so it ends at 0.51 s; a length below that
    // would cut it off.
    Signal s((size_t)(seconds * rate), 0.0f);
    Mix(s, Click(rate, 900.0, 0.08), rate, 0.0, 1.0);
    Mix(s, Click(rate, 650.0, 0.10), rate, 0.22, 0.9);
    Mix(s, Click(rate, 1300.0, 0.06), rate, 0.45, 1.0);
    return s;
}

// Turns a table row into a signal at the row's own rate, so no resampling follows. Each case gives
// a, b and c their meaning by the place it passes them in, and Click takes its frequency before
// the length, unlike the others.
Signal Synthesise(const SoundSpec& s)
{
    const int rate = s.format.rate;
    switch (s.kind) {
    case Kind::Shot:
    case Kind::Blast:   return Blast(rate, s.seconds, s.a, s.b, s.c, s.seed);
    case Kind::Splash:  return Splash(rate, s.seconds, s.seed);
    case Kind::Click:   return Click(rate, s.a, s.seconds);
    case Kind::Whistle: return Whistle(rate, s.seconds, s.a, s.b);
    case Kind::Engine:  return EngineLoop(rate, s.seconds, s.a, s.b, s.seed);
    case Kind::Reload:  return Reload(rate, s.seconds);
    }
    // Reached only by a value outside the enum. The switch has no default, which lets a compiler
    // warn when a new Kind lacks a case.
    return {};
}

// A file that can't be opened gives an empty string rather than an error; ReadMono16 rejects that
// as too short, so Speak needs no check of its own.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Speaks text into a 16-bit mono signal at rate; empty on failure.
Signal Speak(const char* espeak, const char* text, const std::filesystem::path& scratch, int rate)
{
    // Made before the fork, so the child only has to use the finished string.
    const std::string out = scratch.string();
    pid_t child = fork();
    if (child == 0) {
        // The text goes over as one argument with no shell between, so its spaces and exclamation
        // marks need no quoting. A program name without a slash is looked up in PATH. The closing
        // null needs its cast because the arguments are variadic.
        execlp(espeak, espeak, "-v", "en-gb", "-s", "165", "-w", out.c_str(), text, (char*)nullptr);
        // Reached only if the program couldn't be started. _exit skips the exit handlers and stdio
        // flushing that belong to the parent, and the non-zero status makes the parent return an
        // empty signal.
        _exit(127);
    }
    int status = 0;
    // The order counts: a failed fork gives -1, which waitpid would take to mean any child, so it
    // is tested first. WEXITSTATUS has a meaning only once WIFEXITED holds.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    int spokenRate = 0;
    Signal s = ReadMono16(ReadAll(scratch), &spokenRate);
    // Removed once its bytes are in memory, so the next line can't pick up this line's speech and
    // no scratch file is left among the sounds.
    std::filesystem::remove(scratch);
    // Resample divides by the spoken rate, so a rate of zero must not get through.
    if (s.empty() || spokenRate <= 0) return {};
    s = Resample(s, spokenRate, rate);
    // Comes after the resampling, since interpolating between samples can lower the peak. It
    // brings the lines to the same peak of 0.8 however loudly they were spoken.
    Normalise(s, 0.8);
    return s;
}

} // namespace

// Writes the effects, then the music, then the voices. A file that fails is reported and counted
// while the others are still made. The exit status is 0 if all went well, 1 if something failed
// and 2 for wrong arguments.
int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s <resource folder> <espeak-ng>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    int failures = 0;
    // Captures by reference so that failures counts across all three loops. The paths in the
    // tables are relative and are joined to root here.
    auto write = [&](const char* path, const std::string& bytes) {
        if (!WriteBytes((root / path).string(), bytes)) {
            fprintf(stderr, "sound_gen: cannot write %s\n", (root / path).string().c_str());
            ++failures;
        }
    };

    // The spread of 0.5 affects only the stereo rows; a mono format has no second channel to lean.
    for (const SoundSpec& s : k_sounds) write(s.path, WavBytes(Synthesise(s), s.format, 0.5));
    // The tunes are all stereo and get the full spread. The rate passed to MusicLoop must be that
    // of the format written, or pitch and length would both shift.
    for (const MusicSpec& m : k_music) write(m.path, WavBytes(MusicLoop(k_stereo16.rate, m.seconds, m.notes), k_stereo16, 1.0));

    // One scratch name is enough because Speak waits for its child and the lines are spoken one
    // after another.
    const std::filesystem::path scratch = root / "audio" / ".voice.wav";
    for (const VoiceSpec& v : k_voices) {
        // Asks for the rate of the target format, so the signal can be written as it comes back.
        Signal spoken = Speak(argv[2], v.text, scratch, v.format.rate);
        if (spoken.empty()) {
            fprintf(stderr, "sound_gen: %s could not speak \"%s\"\n", argv[2], v.text);
            ++failures;
            // Skips the write, so a line that couldn't be spoken doesn't leave a silent file that
            // looks finished.
            continue;
        }
        write(v.path, WavBytes(spoken, v.format));
    }
    return failures ? 1 : 0;
}
