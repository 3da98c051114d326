// The gun console over the real renderer, interface images, fonts and screen
// text, the demo content's console pictures and a real player whose guns are
// mounted through its own AddWeapon, in headless 800 x 600 frames read back:
// the meters of every mounted slot, the manned gun's icon, rounds, health and
// the score, the gun numbers, and the radar with its blips, the gun
// positions' labels and the north mark.
#include "arms_fixture.h"
#include "game_state.h"
#include "named_case.h"
#include "probe_entity.h"

#include "file_bytes.h"
#include "g_gun_console.h"
#include "g_player.h"
#include "rndr_ui.h"
#include "tmr_win.h"
#include "ui_font.h"
#include "ui_text.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

const DWORD k_clear = 0xFF000064;

// The demo pictures' colours.
const DWORD k_strip     = 0x2C342E;
const DWORD k_meterFill = 0xF0C828;
const DWORD k_red = 0xFF0000, k_orange = 0xFF8000, k_yellow = 0xFFFF00, k_green = 0x00FF00, k_teal = 0x00C0C0,
            k_blue = 0x0040FF;
// Text colours of the value rule.
const DWORD k_textGreen = 0x00FF00, k_textYellow = 0xFFFF00, k_textRed = 0xFF0000, k_textGrey = 0x7F7F7F;
// Rows a meter step fills, of 35.
const int k_meterRows[CONSOLE_METER_STEPS] = {4, 7, 11, 14, 18, 21, 25, 28, 32, 35};

bool Near(DWORD a, DWORD b, int tolerance)
{
    for (int shift : {16, 8, 0})
        if (abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
    return true;
}

// The pixels of a box, left and top inclusive.
std::vector<DWORD> Box(const EffectFrame& frame, int left, int top, int right, int bottom)
{
    std::vector<DWORD> pixels;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) pixels.push_back(frame.At(x, y));
    return pixels;
}

int CountNear(const EffectFrame& frame, DWORD colour, int left, int top, int right, int bottom)
{
    int count = 0;
    for (DWORD p : Box(frame, left, top, right, bottom)) count += Near(p, colour, 24);
    return count;
}

int Px(float x)
{
    return (int)(x * 800.0f);
}

// The world, the 2-D interface and a player that mans the guns; no console
// started yet.
class ConsoleWorldTest : public GameStateTest<ArmsTest> {
protected:
    void SetUp() override
    {
        GameStateTest<ArmsTest>::SetUp();
        if (HasFatalFailure()) return;
        RestartOnDemoContent();
        m_ui = std::make_unique<cUIManager>();
        ASSERT_TRUE(m_ui->InitSystem());
        m_fonts.Startup();
        ASSERT_TRUE(m_text.Startup()) << Log();
        m_fonts.LoadFont("data\\font02.dat");
        m_fonts.LoadFont("data\\font03.dat");
        Game()->m_friendSupply = 0.0f;
        Game()->m_hellMode     = false;
        m_player.Reset();
        Game()->m_pPlayer = &m_player;
    }
    void TearDown() override
    {
        m_player.ClearAllWeapons();
        m_text.Shutdown();
        m_fonts.Shutdown();
        if (m_ui) m_ui->Shutdown();
        m_ui.reset();
        GameStateTest<ArmsTest>::TearDown();
    }

    // A gun of the kind at a point, with its rounds, then its health.
    int Mount(int kind, const cVector3& at, int rounds, float health, float maxHealth)
    {
        const int slot = m_player.AddWeapon(kind, at, cVector3(0.0f), maxHealth, false, 0);
        EXPECT_GE(slot, 0) << Log();
        if (slot < 0) return slot;
        Game()->m_gunPos[slot].m_health = 1.0f;
        m_player.AddAmmo(slot, rounds, false);
        Game()->m_gunPos[slot].m_health = health;
        return slot;
    }
    ProbeEntity* AddBlip(uint16_t type, const cVector3& at)
    {
        auto* entity    = new ProbeEntity(type, "blip");
        entity->onRadar = true;
        entity->Place(at);
        EXPECT_TRUE(m_entities->AddEntity(entity));
        return entity;
    }
    static void Save(const std::vector<DWORD>& pixels, const std::string& name)
    {
        auto at = [&](int x, int y) { return pixels[(size_t)y * 800 + x] | 0xFF000000; };
        const std::string path = std::string(GAME_TEST_OUTPUT_DIR) + "/gun_console_" + name + ".bmp";
        WriteBytes(path, EncodeBmp(ImageOf(800, 600, at)));
    }

    std::unique_ptr<cUIManager> m_ui;
    cFontManager                m_fonts;
    cTextManager                m_text;
    cPlayer                     m_player;
};

// A console of the test's own over the player.
class GunConsoleTest : public ConsoleWorldTest {
protected:
    void SetUp() override
    {
        ConsoleWorldTest::SetUp();
        if (HasFatalFailure()) return;
        m_console.SetPlayer(&m_player);
        m_console.Startup();
        ASSERT_EQ(Log().find("Failed"), std::string::npos) << Log();
        ASSERT_EQ(Log().find("Unable"), std::string::npos) << Log();
        m_reference.Create(m_shaders->GetShaderDesc("console"));
    }

    EffectFrame Frame(float yaw = 0.0f)
    {
        m_console.UpdateRadar(yaw);
        return Draw(k_clear, [&] { m_console.Render(Renderer()); });
    }
    // What the console's own draws should give: the strip, then the draws,
    // with the console's states.
    EffectFrame Reference(const std::function<void()>& draws)
    {
        return Draw(k_clear, [&] {
            m_reference.Set();
            Image("resource\\ui\\ui_console.bmp", 0.5f, 0.925f);
            draws();
        });
    }
    // A picture the console loaded, drawn centred on (x, y).
    void Image(const char* file, float x, float y)
    {
        const int texture = m_textures->LoadTexture(file, 1);
        if (!m_images.count(texture)) m_images[texture] = m_ui->AddUIImage(texture, x, y, 0.0f, 0.0f, 1.0f, 1.0f, 1);
        cDXUIImage* image = m_ui->GetUIImage(m_images[texture]);
        ASSERT_NE(image, nullptr);
        image->SetPos(x, y);
        image->Render(Renderer());
    }
    void Text(const char* text, float x, float y, DWORD colour, float width = 0.025f, float height = 0.0332f)
    {
        m_fonts.SetFont("game_console", width, height, Channel(colour, 16) / 255.0f, Channel(colour, 8) / 255.0f,
                        Channel(colour, 0) / 255.0f, 0.5f);
        m_text.DrawString(text, x, y, Renderer(), TEXT_CENTRE);
    }
    static void Save(const EffectFrame& frame, const std::string& name) { ConsoleWorldTest::Save(frame.pixels, name); }

    // The meter's rows of fill in the column through x.
    static int FilledRows(const EffectFrame& frame, float x)
    {
        return CountNear(frame, k_meterFill, Px(x), 540, Px(x) + 1, 600);
    }

    cGunConsole        m_console;
    cShader            m_reference;
    std::map<int, int> m_images;   // texture id to the reference's image
};

struct MeterCase : NamedCase {
    int   rounds;
    float health, maxHealth;
    int   ammoRows, healthRows;   // 0: no meter
};

class GunConsoleMeterTest : public GunConsoleTest, public ::testing::WithParamInterface<MeterCase> {};

// Each mounted slot's meters show a tenth of its rounds and of its health in
// percent, up to the tenth step; none without rounds or health.
TEST_P(GunConsoleMeterTest, MetersShowRoundsAndHealthInTenSteps)
{
    const MeterCase& c = GetParam();
    Mount(3, cVector3(0, 0, 100), 100, 100.0f, 100.0f);   // slot 0, full
    ASSERT_EQ(Mount(3, cVector3(0, 0, 200), c.rounds, c.health, c.maxHealth), 1);
    const EffectFrame frame = Frame();
    Save(frame, std::string("meters_") + c.name);
    EXPECT_EQ(FilledRows(frame, 0.223125f), 35) << "slot 0's ammunition";
    EXPECT_EQ(FilledRows(frame, 0.240625f), 35) << "slot 0's health";
    EXPECT_NEAR(FilledRows(frame, 0.223125f + 0.06f), c.ammoRows, 1) << "slot 1's ammunition";
    EXPECT_NEAR(FilledRows(frame, 0.240625f + 0.06f), c.healthRows, 1) << "slot 1's health";
    EXPECT_EQ(FilledRows(frame, 0.223125f + 0.12f) + FilledRows(frame, 0.240625f + 0.12f), 0) << "slot 2 is empty";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GunConsoleMeterTest,
    ::testing::Values(MeterCase{{"nine_rounds_first_step"}, 9, 100.0f, 100.0f, k_meterRows[0], k_meterRows[9]},
                      MeterCase{{"ninety_five_rounds_tenth_step"}, 95, 59.0f, 100.0f, k_meterRows[9], k_meterRows[5]},
                      MeterCase{{"rounds_past_the_meter"}, 999, 450.0f, 1000.0f, k_meterRows[9], k_meterRows[4]},
                      MeterCase{{"no_rounds_no_meter"}, 0, 5.0f, 100.0f, 0, k_meterRows[0]},
                      MeterCase{{"health_past_its_maximum"}, 30, 300.0f, 100.0f, k_meterRows[3], k_meterRows[9]},
                      MeterCase{{"no_maximum_health_no_meter"}, 50, 80.0f, 0.0f, k_meterRows[5], 0},
                      MeterCase{{"destroyed_no_health_meter"}, 50, -10.0f, 100.0f, k_meterRows[5], 0}),
    CaseName());

struct MannedCase : NamedCase {
    int         rounds;
    float       health, maxHealth;
    const char* roundsText;
    DWORD       roundsColour;
    const char* healthText;
    DWORD       healthColour;   // by the percentage
};

class GunConsoleMannedTest : public GunConsoleTest, public ::testing::WithParamInterface<MannedCase> {};

// The manned gun's rounds and health (not its percentage) as numbers in the
// colours of the rounds and the percentage, and the score in green.
TEST_P(GunConsoleMannedTest, MannedGunShowsRoundsHealthAndScore)
{
    const MannedCase& c = GetParam();
    Mount(2, cVector3(0, 0, 100), 100, 100.0f, 100.0f);
    ASSERT_EQ(Mount(2, cVector3(0, 0, 200), c.rounds, c.health, c.maxHealth), 1);
    ASSERT_TRUE(m_player.SetCurSlot(1));
    m_player.SetScore(1234);
    const EffectFrame frame = Frame();
    Save(frame, std::string("manned_") + c.name);
    const EffectFrame expected = Reference([&] {
        Text(c.roundsText, 0.88f, 0.9733333f, c.roundsColour);
        Text(c.healthText, 0.945f, 0.9733333f, c.healthColour);
        Text("1234", 0.09f, 0.8983333f, k_textGreen);
    });
    EXPECT_EQ(Box(frame, 672, 568, 800, 600), Box(expected, 672, 568, 800, 600)) << "rounds and health";
    EXPECT_EQ(Box(frame, 20, 525, 130, 555), Box(expected, 20, 525, 130, 555)) << "score";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GunConsoleMannedTest,
    ::testing::Values(MannedCase{{"full"}, 150, 100.0f, 100.0f, "150", k_textGreen, "100", k_textGreen},
                      MannedCase{{"yellow_rounds_red_health"}, 50, 20.0f, 100.0f, "50", k_textYellow, "20", k_textRed},
                      MannedCase{{"health_as_its_value"}, 10, 300.0f, 400.0f, "10", k_textRed, "300", k_textYellow},
                      MannedCase{{"empty_gun_in_grey"}, 0, 90.0f, 100.0f, "0", k_textGrey, "90", k_textGreen},
                      MannedCase{{"destroyed_shows_zeros_in_grey"}, 50, -30.0f, 100.0f, "0", k_textGrey, "0",
                                 k_textGrey},
                      MannedCase{{"no_maximum_health_is_zero_percent"}, 80, 40.0f, 0.0f, "80", k_textGreen, "40",
                                 k_textGrey}),
    CaseName());

// The icon is the manned gun position's weapon kind's.
TEST_F(GunConsoleTest, IconShowsTheMannedGunsKind)
{
    const char* const icons[CONSOLE_GUN_KINDS] = {"30ca", "50ca", "20mm", "40mm", "3in", "155mm", "8in"};
    auto iconBox = [](const EffectFrame& frame) { return Box(frame, 700, 514, 772, 557); };
    std::vector<std::vector<DWORD>> pictures;
    for (const char* icon : icons) {
        const std::string file = "resource\\ui\\ui_g_" + std::string(icon) + ".bmp";
        pictures.push_back(iconBox(Reference([&] { Image(file.c_str(), 0.919375f, 0.8925f); })));
    }
    for (int kind = 0; kind < CONSOLE_GUN_KINDS; ++kind) {
        SCOPED_TRACE(icons[kind]);
        m_player.ClearAllWeapons();
        ASSERT_EQ(Mount(kind, cVector3(0, 0, 100), 0, 100.0f, 100.0f), 0);
        const std::vector<DWORD> shown = iconBox(Frame());
        EXPECT_EQ(shown, pictures[kind]);
        EXPECT_NE(shown, pictures[(kind + 1) % CONSOLE_GUN_KINDS]);
    }
}

// Every mounted slot's number: green while manned, red otherwise; none for
// an empty slot.
TEST_F(GunConsoleTest, GunNumbersShowTheMannedSlotInGreen)
{
    for (int i = 0; i < 3; ++i) Mount(4, cVector3(0, 0, 100.0f * (i + 1)), 20, 100.0f, 100.0f);
    ASSERT_TRUE(m_player.SetCurSlot(1));
    const EffectFrame frame = Frame();
    Save(frame, "gun_numbers");
    const EffectFrame expected = Reference([&] {
        Image("resource\\ui\\ui_gunnumber_r1.bmp", 0.23125f, 0.8825f);
        Image("resource\\ui\\ui_gunnumber_g2.bmp", 0.23125f + 0.06f, 0.8825f);
        Image("resource\\ui\\ui_gunnumber_r3.bmp", 0.23125f + 0.12f, 0.8825f);
    });
    EXPECT_EQ(Box(frame, 160, 505, 400, 552), Box(expected, 160, 505, 400, 552));
}

struct BlipCase : NamedCase {
    uint16_t type;
    cVector3 offset;   // from the camera
    float    yaw;
    float    x, y;     // where it shows
    DWORD    colour;   // 0: not shown
};

class GunConsoleBlipTest : public GunConsoleTest, public ::testing::WithParamInterface<BlipCase> {};

// A blip in the colour of its side and kind, where the radar places it:
// turned by the heading so that what lies ahead is up.
TEST_P(GunConsoleBlipTest, BlipsShowSideAndKindWhereTheyLie)
{
    const BlipCase& c = GetParam();
    const cVector3  camera(300, 20, -500);
    Game()->m_cameraPos = camera;
    const EffectFrame empty = Frame(c.yaw);
    AddBlip(c.type, camera + c.offset);
    const EffectFrame frame = Frame(c.yaw);
    Save(frame, std::string("blip_") + c.name);
    const int x = (int)c.x, y = (int)c.y;
    if (!c.colour) {
        EXPECT_EQ(Box(frame, 640, 0, 800, 160), Box(empty, 640, 0, 800, 160));
        return;
    }
    EXPECT_TRUE(Near(frame.At(x, y), c.colour, 8)) << std::hex << frame.At(x, y);
    EXPECT_EQ(CountNear(frame, c.colour, x - 6, y - 6, x + 7, y + 7), 16) << "a 4 x 4 blip";
}

// 1000 units across the radar is 0.02875 of the width, 1000 along it 0.0375
// of the height.
INSTANTIATE_TEST_SUITE_P(
    Cases, GunConsoleBlipTest,
    ::testing::Values(BlipCase{{"enemy_plane_east"}, ENT_TYPE_ENEMY_PLANE, cVector3(1000, 0, 0), 0.0f, 743.0f, 81.0f,
                               k_red},
                      BlipCase{{"enemy_ship_north"}, ENT_TYPE_ENEMY_SHIP, cVector3(0, 50, 1000), 0.0f, 720.0f, 58.5f,
                               k_orange},
                      BlipCase{{"enemy_structure_west"}, ENT_TYPE_ENEMY_STRUCTURE, cVector3(-1000, 0, 0), 0.0f, 697.0f,
                               81.0f, k_yellow},
                      BlipCase{{"friend_south"}, ENT_TYPE_FRIEND, cVector3(0, 0, -1000), 0.0f, 720.0f, 103.5f, k_green},
                      BlipCase{{"friend_plane"}, ENT_TYPE_FRIEND_PLANE, cVector3(1500, 0, 1500), 0.0f, 754.5f, 47.25f,
                               k_green},
                      BlipCase{{"friend_ship"}, ENT_TYPE_FRIEND_SHIP, cVector3(-2000, 0, -1000), 0.0f, 674.0f, 103.5f,
                               k_blue},
                      BlipCase{{"friend_structure"}, ENT_TYPE_FRIEND_STRUCTURE, cVector3(500, 0, 0), 0.0f, 731.5f,
                               81.0f, k_teal},
                      // Heading 90 looks along -x: what lies there is ahead.
                      BlipCase{{"turned_ahead_is_up"}, ENT_TYPE_ENEMY_PLANE, cVector3(-1000, 0, 0), 90.0f, 720.0f,
                               58.5f, k_red},
                      BlipCase{{"turned_east_is_behind"}, ENT_TYPE_ENEMY_SHIP, cVector3(1000, 0, 0), 90.0f, 720.0f,
                               103.5f, k_orange},
                      BlipCase{{"resupply_not_shown"}, ENT_TYPE_FRIEND_RESUPPLY, cVector3(1000, 0, 0), 0.0f, 743.0f,
                               81.0f, 0}),
    CaseName());

// The enemy's shells and torpedoes blink red and orange, three frames each.
TEST_F(GunConsoleTest, EnemyShellsBlinkWithAPeriodOfSixFrames)
{
    AddBlip(ENT_TYPE_ENEMY_AMMO, cVector3(1000, 0, 0));
    AddBlip(ENT_TYPE_ENEMY_TORPEDO, cVector3(-1000, 0, 0));
    std::vector<DWORD> shell, torpedo;
    for (int i = 0; i < 12; ++i) {
        const EffectFrame frame = Frame();
        shell.push_back(frame.At(743, 81));
        torpedo.push_back(frame.At(697, 81));
    }
    int red = 0;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Near(shell[i], k_red, 8) || Near(shell[i], k_orange, 8)) << std::hex << shell[i];
        EXPECT_EQ(shell[i], torpedo[i]);
        if (i + 6 < 12) {
            EXPECT_EQ(shell[i], shell[i + 6]);
        }
        if (i + 3 < 12) {
            EXPECT_NE(shell[i], shell[i + 3]);
        }
        red += Near(shell[i], k_red, 8);
    }
    EXPECT_EQ(red, 6);
}

// Each mounted gun position's number on the radar, in the colour of the lower
// of its rounds (to 100) and its health in percent; a label far out sticks to
// the screen's right or top edge. The north mark lies 3000 units north of
// the manned gun position.
TEST_F(GunConsoleTest, RadarLabelsTheGunPositionsAndNorth)
{
    const cVector3 camera(0, 10, 0);
    Game()->m_cameraPos = camera;
    Mount(5, camera + cVector3(1000, 0, 1000), 150, 100.0f, 100.0f);   // green
    Mount(5, camera + cVector3(-1000, 0, 1000), 50, 100.0f, 100.0f);   // yellow
    Mount(5, camera + cVector3(-1000, 0, -1000), 100, 10.0f, 100.0f);  // red
    Mount(5, camera + cVector3(1000, 0, -1000), 0, 100.0f, 100.0f);    // grey
    Mount(5, camera + cVector3(100000, 0, -1000), 100, 100.0f, 100.0f);   // off to the right
    Mount(5, camera + cVector3(-1000, 0, 100000), 100, 100.0f, 100.0f);   // off the top
    ASSERT_TRUE(m_player.SetCurSlot(3));
    const EffectFrame frame = Frame();
    Save(frame, "radar_labels");

    struct Label {
        float x, y;
        DWORD colour;
    };
    const Label labels[] = {{743.0f, 58.5f, k_textGreen}, {697.0f, 58.5f, k_textYellow},
                            {697.0f, 103.5f, k_textRed},  {743.0f, 103.5f, k_textGrey},
                            {794.0f, 103.5f, k_textGreen}, {697.0f, 4.5f, k_textGreen}};
    for (const Label& label : labels) {
        SCOPED_TRACE(testing::Message() << label.x << ", " << label.y);
        const int x = (int)label.x, y = (int)label.y;
        EXPECT_GT(CountNear(frame, label.colour, x - 8, std::max(y - 8, 0), std::min(x + 8, 800), y + 8), 6);
    }
    // Gun position 3 (grey) is manned: north lies 3000 units beyond it, in
    // black.
    EXPECT_GT(CountNear(frame, 0x000000, 735, 28, 752, 45), 6);
}

// Without its pictures the console logs each missing file once, at its
// start, and still draws its numbers.
TEST_F(ConsoleWorldTest, MissingPicturesAreLoggedAndLeftOut)
{
    std::filesystem::remove_all("resource/ui");
    cGunConsole console;
    console.SetPlayer(&m_player);
    console.Startup();
    EXPECT_NE(Log().find("Texture Load Failed: resource\\ui\\ui_console.bmp"), std::string::npos) << Log();
    EXPECT_NE(Log().find("Texture Load Failed: resource\\ui\\ui_g_8in.bmp"), std::string::npos);
    EXPECT_EQ(Log().find("no UI Image"), std::string::npos) << "a missing file is logged once";
    Mount(3, cVector3(0, 0, 100), 50, 100.0f, 100.0f);
    AddBlip(ENT_TYPE_ENEMY_PLANE, cVector3(1000, 0, 0));
    ClearLog();
    console.UpdateRadar(0.0f);
    const EffectFrame frame = Draw(k_clear, [&] { console.Render(Renderer()); });
    EXPECT_EQ(Log(), "") << "nothing more is logged at a draw";
    EXPECT_TRUE(frame.IsClear(20, 560)) << "no strip";
    EXPECT_TRUE(frame.IsClear(743, 81)) << "no blip";
    EXPECT_GT(CountNear(frame, k_textYellow, 680, 572, 730, 596), 10) << "the rounds";
}

// The player's own console through the game: the play step rebuilds the
// radar every step, without a player ship too, and the play frame draws the
// console over the scene.
class PlayerConsoleTest : public ConsoleWorldTest {
protected:
    void SetUp() override
    {
        ConsoleWorldTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(m_timer.Init());
        // The play frame's lights, off.
        for (const char* name : {"sunlight", "gunflash", "tracer0", "tracer1", "explode"})
            m_lights->GetLight(name)->CreatePoint({}, {}, {}, cVector3(0.0f), 0.0f, 0.0f);
        m_player.Startup();
        Game()->m_phase      = GAME_PHASE_PLAY;
        Game()->m_paused     = false;
        Game()->m_clearColor = cVector3(0.0f, 0.0f, 100.0f);
    }
    void TearDown() override
    {
        Game()->m_phase = GAME_PHASE_CREATE;
        m_timer.Shutdown();
        ConsoleWorldTest::TearDown();
    }

    cWinTimer m_timer;
};

TEST_F(PlayerConsoleTest, TheStepUpdatesTheRadarAndTheFrameDrawsTheConsole)
{
    const cVector3 gun(0, 10, 0);
    ASSERT_EQ(Mount(3, gun, 50, 100.0f, 100.0f), 0);
    AddBlip(ENT_TYPE_ENEMY_PLANE, gun + cVector3(1000, 0, 0));
    ASSERT_EQ(m_entities->FindEntity("player_ship"), nullptr);
    Game()->UpdateFrame();
    Game()->RenderFrame();
    const std::vector<DWORD> pixels = ReadBackBuffer();
    ASSERT_EQ(pixels.size(), 800u * 600u);
    Save(pixels, "play_frame");
    auto at = [&](int x, int y) { return pixels[(size_t)y * 800 + x]; };
    EXPECT_TRUE(Near(at(743, 81), k_red, 8)) << std::hex << at(743, 81);
    EXPECT_TRUE(Near(at(20, 560), k_strip, 8)) << "the strip";
    int filled = 0;
    for (int y = 540; y < 600; ++y) filled += Near(at(178, y), k_meterFill, 24);
    EXPECT_NEAR(filled, k_meterRows[5], 1) << "50 rounds";
}

} // namespace
