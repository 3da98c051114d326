// The message queue: letters typed one every four steps, messages aged 16 ms
// a step and removed when their time is spent, seen as the glyphs Render
// draws through the hooked tables; and the typing clicks, heard through the
// real sound player on OpenAL's wave driver.
#include "draw_hooks.h"
#include "named_case.h"
#include "text_fixture.h"
#include "wav_fixture.h"
#include "wave_capture.h"

#include "snd_main.h"

#include <time.h>

#include <vector>

namespace {

const int k_removed = -1;

struct Checkpoint {
    int updates;   // since posting
    int letters;   // drawn, or k_removed
};

struct MessageCase : NamedCase {
    const char*             text;
    unsigned int            milliseconds;
    int                     flags;
    std::vector<Checkpoint> checkpoints;   // in update order
};

const MessageCase k_messageCases[] = {
    {"TypewriterShowsALetterEveryFourSteps", "ABC", 1000, TEXT_TYPEWRITER,
     {{0, 1}, {3, 1}, {4, 2}, {7, 2}, {8, 3}, {40, 3}, {62, 3}, {63, k_removed}}},
    {"TypewriterRemovedBeforeItsTextHasAppeared", "ABCDEFGH", 100, TEXT_TYPEWRITER | TEXT_CENTRE,
     {{0, 1}, {4, 2}, {6, 2}, {7, k_removed}}},
    {"PlainTextShowsWhole", "Hello", 100, 0, {{0, 5}, {6, 5}, {7, k_removed}}},
    {"SixteenMillisecondsLastOneStep", "Hi", 16, TEXT_RIGHT, {{0, 2}, {1, k_removed}}},
    {"SeventeenMillisecondsLastTwoSteps", "Hi", 17, 0, {{1, 2}, {2, k_removed}}},
    {"NoTimeAtAllLastsOneStep", "Hi", 0, 0, {{0, 2}, {1, k_removed}}},
    {"AnEmptyTypewriterMessageDrawsNoGlyph", "", 100, TEXT_TYPEWRITER, {{0, 0}, {6, 0}, {7, k_removed}}},
};

class TextMessages : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(m_fonts.SetFont("game_text", 0.025f, 0.033f, 1, 1, 1, 0.6f));
        ASSERT_TRUE(m_hooks.Install(Device()));
    }
    void TearDown() override
    {
        m_hooks.Remove();
        TextTest::TearDown();
    }

    // The glyphs of each message Render draws, oldest first.
    std::vector<int> Drawn()
    {
        m_hooks.calls.clear();
        m_renderer->StartScene();
        m_text.Render(m_renderer.get());
        m_renderer->EndScene();
        std::vector<int> glyphs;
        for (const HookedCall& call : m_hooks.calls) {
            if (call.kind == HookedCall::StreamSource) glyphs.push_back(0);
            if (call.kind == HookedCall::Draw && !glyphs.empty()) glyphs.back() += (int)call.c / 2;
        }
        return glyphs;
    }

    DrawHooks m_hooks;
};

class MessageTable : public TextMessages, public testing::WithParamInterface<MessageCase> {};

} // namespace

TEST_P(MessageTable, TypesAgesAndRemoves)
{
    const MessageCase& c = GetParam();
    m_text.AddMessage(c.text, 0.5f, 0.5f, c.milliseconds, c.flags);
    int updates = 0;
    for (const Checkpoint& at : c.checkpoints) {
        for (; updates < at.updates; ++updates) m_text.Update();
        SCOPED_TRACE("after " + std::to_string(updates) + " updates");
        EXPECT_EQ(Drawn(), at.letters == k_removed ? std::vector<int>{} : std::vector<int>{at.letters});
    }
}
INSTANTIATE_TEST_SUITE_P(Text, MessageTable, testing::ValuesIn(k_messageCases), CaseName());

TEST_F(TextMessages, NewerMessagesDrawOverOlderOnesAndAllCanBeDeleted)
{
    m_text.AddMessage("first", 0.5f, 0.3f, 32, 0);
    m_text.AddMessage("second one", 0.5f, 0.5f, 1000, 0);
    m_text.AddMessage("3", 0.5f, 0.7f, 1000, 0);
    EXPECT_EQ(Drawn(), (std::vector<int>{5, 10, 1}));
    m_text.Update();
    m_text.Update();
    EXPECT_EQ(Drawn(), (std::vector<int>{10, 1})) << "the oldest went first";
    m_text.DeleteAllMessages();
    EXPECT_EQ(Drawn(), std::vector<int>{});
}

TEST_F(TextMessages, AMessageDrawsAtMostTwoHundredAndFiftyFiveCharacters)
{
    m_text.AddMessage(std::string(300, 'x').c_str(), 0.0f, 0.5f, 1000, 0);
    EXPECT_EQ(Drawn(), std::vector<int>{255});
}

namespace {

const PcmFormat k_mono16 = {1, 22050, 16};

// The text manager with the engine's sound player on the wave driver.
class TypingSounds : public TextTest {
protected:
    void SetUp() override
    {
        UseWaveOutput();
        TextTest::SetUp();
        if (HasFatalFailure()) return;
        m_player = std::make_unique<cSoundPlayer>();
        ASSERT_TRUE(m_player->InitSystem(2, 22050, 16))
            << "no sound device: OpenAL's wave driver did not open (writing " << WaveOutputFile() << ")";
    }
    void TearDown() override
    {
        if (m_player) m_player->Shutdown();
        m_player.reset();
        TextTest::TearDown();
    }

    // A click of 20 ms at a frequency, loaded as the front end loads its sounds.
    int LoadClick(const std::string& file, double frequency)
    {
        WriteFile("resource/audio/" + file, PcmWav(k_mono16, ToneData(k_mono16, frequency, 0.02)));
        return m_player->LoadSound("audio\\" + file, 0, 0);
    }

    // One game step in real time, so each click is heard apart.
    static void Step()
    {
        struct timespec ts = {0, 1000000000L / 60};
        nanosleep(&ts, nullptr);
    }

    // A loaded machine can hold the mixer back until two clicks start in one
    // mix; waiting for each click to end keeps them apart, as real time would.
    void WaitUntilSilent(const std::vector<int>& handles)
    {
        for (int ms = 0; ms < 2000; ++ms) {
            bool playing = false;
            for (int h : handles) playing = playing || m_player->IsPlaying(h);
            if (!playing) return;
            struct timespec ts = {0, 1000000L};
            nanosleep(&ts, nullptr);
        }
    }

    std::unique_ptr<cSoundPlayer> m_player;
};

} // namespace

// Five sounds are held and a sixth is ignored: every typed letter after the
// first clicks with one of the five.
TEST_F(TypingSounds, EachTypedLetterClicksWithOneOfFiveSounds)
{
    const double k_held[] = {500, 600, 700, 800, 900};
    std::vector<int> handles;
    for (int i = 0; i < 5; ++i) {
        int handle = LoadClick("click" + std::to_string(i) + ".wav", k_held[i]);
        ASSERT_GT(handle, 0) << Log();
        m_text.AddTypingSound(handle);
        handles.push_back(handle);
    }
    int ignored = LoadClick("ignored.wav", 3000);
    ASSERT_GT(ignored, 0);
    m_text.AddTypingSound(ignored);

    m_text.AddMessage("ABCDEFGHIJ", 0.5f, 0.5f, 2000, TEXT_TYPEWRITER);
    for (int i = 0; i < 9 * TEXT_TYPING_STEPS + 10; ++i) {
        m_text.Update();
        Step();
        WaitUntilSilent(handles);
    }
    m_player->Shutdown();
    Capture capture = ReadCapture(WaveOutputFile());
    ASSERT_GT(capture.Frames(), 0u) << WaveOutputFile();

    std::vector<Burst> bursts = FindBursts(capture, 0, 0.02);
    EXPECT_EQ(bursts.size(), 9u) << "one click for each letter after the first";
    for (const Burst& burst : bursts) {
        double held = 0;
        for (double f : k_held) held = std::max(held, PowerAt(capture, 0, burst, f));
        EXPECT_GT(held, 100 * PowerAt(capture, 0, burst, 3000)) << "the sixth sound never plays";
        EXPECT_GT(MiddleRms(capture, 0, burst), 0.1) << "full effects level";
    }
}

// Without registered sounds the letters still appear, silently.
TEST_F(TypingSounds, NoSoundsTypeSilently)
{
    m_text.AddMessage("AB", 0.5f, 0.5f, 1000, TEXT_TYPEWRITER);
    for (int i = 0; i < 8; ++i) m_text.Update();
    EXPECT_FALSE(m_player->IsPlaying(3));
    m_player->Shutdown();
    EXPECT_TRUE(FindBursts(ReadCapture(WaveOutputFile()), 0).empty());
}
