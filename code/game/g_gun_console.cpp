/*
 * Draws the player's panel from images that Startup makes once and Render moves and retextures at
 * each draw. Update fetches the radar list and turns it, the gun marks and the north mark into
 * space relative to the camera; Render combines those positions with the player's ammunition and
 * the health of the game's gun positions, read live. Startup has to run first, because an image or
 * texture id of 0 is skipped silently at the draw. The strip and the radar picture go down before
 * the items that lie on them.
 */
#include "g_gun_console.h"

#include "g_entity.h"
#include "g_player.h"

#include "../engine/m_matrix.h"
#include "../engine/rndr_texture.h"
#include "../engine/rndr_ui.h"
#include "../engine/ui_font.h"
#include "../engine/ui_text.h"

#include <algorithm>
#include <stdio.h>

namespace {

// Every Render advances it; the enemy's shells blink by it.
int g_consoleFrames = 0;

// These values index k_blipFiles and m_blipTextures, so this order and the order of the files must
// change together.
enum { BLIP_RED, BLIP_ORANGE, BLIP_YELLOW, BLIP_GREEN, BLIP_TEAL, BLIP_BLUE };

const char* const k_blipFiles[CONSOLE_BLIPS] = {
    "resource\\ui\\ui_blip_red.tga",   "resource\\ui\\ui_blip_orange.tga", "resource\\ui\\ui_blip_yellow.tga",
    "resource\\ui\\ui_blip_green.tga", "resource\\ui\\ui_blip_teal.tga",   "resource\\ui\\ui_blip_blue.tga",
};
// Indexed by a gun's m_weaponKind, which DrawManned checks against CONSOLE_GUN_KINDS before the
// lookup.
const char* const k_gunIconFiles[CONSOLE_GUN_KINDS] = {
    "resource\\ui\\ui_g_30ca.bmp", "resource\\ui\\ui_g_50ca.bmp",  "resource\\ui\\ui_g_20mm.bmp",
    "resource\\ui\\ui_g_40mm.bmp", "resource\\ui\\ui_g_3in.bmp",   "resource\\ui\\ui_g_155mm.bmp",
    "resource\\ui\\ui_g_8in.bmp",
};

// Images are made here and moved to their place at each draw.
const float k_parkX = 0.85f, k_parkY = 0.15f;

// Slot i's column along the strip.
float SlotX(float first, int slot)
{
    // Slots are 0.06 of the screen apart, 48 pixels on a width of 800: slot 3 counted from
    // 0.223125 lands at 0.403125.
    return first + slot * 0.06f;
}

// Radar space to the screen.
float RadarX(const cVector3& p)
{
    // 0.9 is the centre of the radar image placed in Startup. A point 1000 units along x is drawn
    // 0.02875 further right, at 0.92875.
    return 0.9f + p.x * 0.0000575f * 0.5f;
}

float RadarY(const cVector3& p)
{
    // Screen y grows downward, so z is subtracted: 1000 units ahead gives 0.135 - 0.0375 = 0.0975.
    return 0.135f - p.z * 0.000075f * 0.5f;
}

// Within int range, so that a wild value cannot make the conversion undefined.
int Truncate(float value)
{
    // The argument order settles a NaN too: min hands it through, then max finds the comparison
    // false and keeps -1.0e9, so the cast still gets a number.
    return (int)std::max(-1.0e9f, std::min(value, 1.0e9f));
}

// A gun position without a maximum has no health to show.
int HealthPercent(const cGunPos& gun)
{
    // The fraction is dropped, so 2 of 300 is 0.67 and counts as 0 percent; DrawSlots then draws
    // no health meter for that gun. Health below zero gives a negative or zero percentage.
    return gun.m_maxHealth > 0.0f ? Truncate(gun.m_health / gun.m_maxHealth * 100.0f) : 0;
}

// A value of 0 to 100: green from 76, yellow from 26, red from 1, else grey.
void SetValueFont(const char* font, float width, float height, int value)
{
    float r = 0.5f, g = 0.5f, b = 0.5f;
    if (value >= 76)
        r = 0.0f, g = 1.0f, b = 0.0f;
    else if (value >= 26)
        r = 1.0f, g = 1.0f, b = 0.0f;
    else if (value >= 1)
        r = 1.0f, g = 0.0f, b = 0.0f;
    // DrawString is given no font or colour, so this call has to come before the text it is meant
    // for.
    FontManager()->SetFont(font, width, height, r, g, b, 0.5f);
}

void DrawNumber(cRenderer* renderer, int value, float x, float y)
{
    // Room for any 32-bit value: a sign, ten digits and the terminator take 12.
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    TextManager()->DrawString(text, x, y, renderer, TEXT_CENTRE);
}

// The blip of a radar entry's type; -1 for a type the radar does not show.
int BlipOf(int type, int frame)
{
    switch (type) {
    case ENT_TYPE_FRIEND:
    case ENT_TYPE_FRIEND_PLANE:     return BLIP_GREEN;
    case ENT_TYPE_FRIEND_SHIP:      return BLIP_BLUE;
    case ENT_TYPE_FRIEND_STRUCTURE: return BLIP_TEAL;
    case ENT_TYPE_ENEMY_PLANE:      return BLIP_RED;
    case ENT_TYPE_ENEMY_SHIP:       return BLIP_ORANGE;
    case ENT_TYPE_ENEMY_STRUCTURE:  return BLIP_YELLOW;
    case ENT_TYPE_ENEMY_AMMO:
    // Of every six frames the first three give 0 and the next three give 1, so the blip holds each
    // colour for three renders.
    case ENT_TYPE_ENEMY_TORPEDO:    return frame % 6 / 3 == 0 ? BLIP_RED : BLIP_ORANGE;
    default:                        return -1;
    }
}

// The texture at a nominal size, which the interface images are drawn at.
int LoadSized(const char* file, unsigned width, unsigned height)
{
    const int id = TextureManager() ? TextureManager()->LoadTexture(file, 1) : 0;
    // The 0 travels on: AddImage makes no image from it and DrawImage skips it, so a missing file
    // costs only its own picture.
    if (!id) return 0;
    cTexture* texture = TextureManager()->GetTexture(id);
    texture->SetWidth(width);
    texture->SetHeight(height);
    return id;
}

// None on a texture that failed to load: its file is logged already.
int AddImage(int texture, float x, float y)
{
    return texture && UIManager() ? UIManager()->AddUIImage(texture, x, y, 0.0f, 0.0f, 1.0f, 1.0f, 1) : 0;
}

// An image drawn with the texture at (x, y); nothing without either.
void DrawImage(cRenderer* renderer, int image, int texture, float x, float y)
{
    if (!image || !texture) return;
    // Texture and place are replaced at each draw, which is why one image can serve every texture
    // its slot or radar entry may need.
    cDXUIImage* ui = UIManager()->GetUIImage(image);
    ui->SetTexture(texture);
    ui->SetPos(x, y);
    ui->Render(renderer);
}

void DrawImage(cRenderer* renderer, int image)
{
    if (image) UIManager()->GetUIImage(image)->Render(renderer);
}

} // namespace

cGunConsole::cGunConsole() : m_northMark(0.0f)
{
    for (cVector3& mark : m_gunPosMarks) mark = 0.0f;
}

void cGunConsole::Startup()
{
    const int strip = LoadSized("resource\\ui\\ui_console.bmp", 800, 90);
    m_consoleImage  = AddImage(strip, 0.5f, 0.925f);
    const int radar = LoadSized("resource\\ui\\ui_radar.tga", 128, 128);
    m_radarImage    = AddImage(radar, 0.9f, 0.135f);

    for (int k = 0; k < CONSOLE_BLIPS; ++k) m_blipTextures[k] = LoadSized(k_blipFiles[k], 4, 4);
    // Red is only a starting texture; DrawRadar picks the one for the entry's type.
    for (cRadarEntry& entry : m_radar) entry.m_image = AddImage(m_blipTextures[BLIP_RED], k_parkX, k_parkY);

    for (int k = 0; k < CONSOLE_METER_STEPS; ++k) {
        char file[40];
        // Files count from 01 and the array from 0, so the texture for values 30 to 39 is index 3,
        // file 04.
        snprintf(file, sizeof file, "resource\\ui\\ui_meter_%02d.bmp", k + 1);
        m_meterTextures[k] = LoadSized(file, 7, 35);
    }
    for (int i = 0; i < GAME_GUN_POSITIONS; ++i) {
        m_ammoMeters[i]   = AddImage(m_meterTextures[0], k_parkX, k_parkY);
        m_healthMeters[i] = AddImage(m_meterTextures[0], k_parkX, k_parkY);
    }

    // Slots 0 to 8 are numbered 1 to 9, slot 9 is 0.
    for (int i = 0; i < GAME_GUN_POSITIONS; ++i) {
        // Index 0 is red and 1 is green, which lets DrawSlots use the result of i == manned as the
        // index.
        for (int green = 0; green < 2; ++green) {
            char file[40];
            snprintf(file, sizeof file, "resource\\ui\\ui_gunnumber_%c%d.bmp", green ? 'g' : 'r', (i + 1) % 10);
            m_gunNumberTextures[i][green] = LoadSized(file, 40, 39);
        }
        m_gunNumbers[i] = AddImage(m_gunNumberTextures[i][0], 0.223125f + i * 48.0f / 800.0f, 0.9f);
    }

    for (int k = 0; k < CONSOLE_GUN_KINDS; ++k) m_gunIconTextures[k] = LoadSized(k_gunIconFiles[k], 69, 39);
    m_gunIcon = AddImage(m_gunIconTextures[0], 0.919375f, 0.8925f);

    if (ShaderManager()) m_shader.Create(ShaderManager()->GetShaderDesc("console"));
}

void cGunConsole::Update(int, float yaw)
{
    UpdateRadar(yaw);
}

void cGunConsole::UpdateRadar(float yaw)
{
    cGame* game = Game();
    // Type 0 marks a free entry. Clearing first means that without an entity manager the radar
    // goes empty instead of keeping the last step's blips.
    for (cRadarEntry& entry : m_radar) entry.m_type = 0;
    if (EntityManager()) EntityManager()->GetRadarList(m_radar);

    for (int i = 0; i < GAME_GUN_POSITIONS; ++i) m_gunPosMarks[i] = game->GetGunPosLocation(i);
    // The mark lies 3000 units along z from the manned gun, not from the camera. Unturned, that
    // distance is 0.1125 of the screen height on the radar.
    m_northMark = game->GetGunPosLocation(game->GetCurrentGunPos()) + cVector3(0.0f, 0.0f, 3000.0f);

    // The matrix turns about the origin, so the camera is subtracted before the multiplication;
    // the other way round, the points would swing round the world's origin. Blips and marks must
    // take the same turn to stay in line with each other.
    cMatrix turn;
    turn.RotateY(yaw);
    const cVector3 camera = game->m_cameraPos;
    for (cRadarEntry& entry : m_radar)
        if (entry.m_type != 0) entry.m_position = (entry.m_position - camera) * turn;
    for (cVector3& mark : m_gunPosMarks) mark = (mark - camera) * turn;
    m_northMark = (m_northMark - camera) * turn;
}

void cGunConsole::Render(cRenderer* renderer)
{
    const int frame = ++g_consoleFrames;
    if (!m_pPlayer) return;
    m_shader.Set();
    DrawImage(renderer, m_consoleImage);

    const int manned = Game()->GetCurrentGunPos();
    // A manned number outside the slots skips the icon and the large numbers, and as it then
    // equals no slot in DrawSlots, every gun number stays red.
    if (manned >= 0 && manned < GAME_GUN_POSITIONS) DrawManned(renderer, manned);
    DrawSlots(renderer, manned);
    FontManager()->SetFont("game_console", 0.025f, 0.0332f, 0.0f, 1.0f, 0.0f, 0.5f);
    DrawNumber(renderer, m_pPlayer->GetScore(), 0.09f, 0.8983333f);

    DrawImage(renderer, m_radarImage);
    DrawRadar(renderer, frame);
    DrawRadarLabels(renderer);
}

// The manned gun's rounds and health as numbers, 0 for both once it is
// destroyed, and the icon of its kind.
void cGunConsole::DrawManned(cRenderer* renderer, int slot)
{
    const cGunPos& gun     = Game()->m_gunPos[slot];
    if (gun.m_weaponKind >= 0 && gun.m_weaponKind < CONSOLE_GUN_KINDS)
        DrawImage(renderer, m_gunIcon, m_gunIconTextures[gun.m_weaponKind], 0.919375f, 0.8925f);
    int            percent = HealthPercent(gun);
    int            rounds  = m_pPlayer->GetAmmo(slot);
    int            health  = Truncate(gun.m_health);
    // All three values drop to 0 together, which also makes both numbers grey. The test is for
    // below zero, so at exactly 0 the rounds are still shown.
    if (gun.m_health < 0.0f) percent = rounds = health = 0;
    SetValueFont("game_console", 0.025f, 0.0332f, rounds);
    DrawNumber(renderer, rounds, 0.88f, 0.9733333f);
    // The number shows health points but takes its colour from the percentage: 150 of 300 prints
    // 150 in yellow. The rounds above are coloured by their plain count.
    SetValueFont("game_console", 0.025f, 0.0332f, percent);
    DrawNumber(renderer, health, 0.945f, 0.9733333f);
}

// A step for every ten, the last from 90 on.
int cGunConsole::MeterTexture(int value) const
{
    // 35 gives index 3, and 250 rounds give 25, which is held to 9. Only the upper end is held, so
    // callers must keep negative values out, as DrawSlots does.
    return m_meterTextures[std::min(value / 10, CONSOLE_METER_STEPS - 1)];
}

void cGunConsole::DrawSlots(cRenderer* renderer, int manned)
{
    for (int i = 0; i < GAME_GUN_POSITIONS; ++i) {
        // A slot without a weapon leaves a gap, as the others keep the column of their own number.
        if (!m_pPlayer->HasWeapon(i)) continue;
        const int rounds  = m_pPlayer->GetAmmo(i);
        const int percent = HealthPercent(Game()->m_gunPos[i]);
        // At 0 the meter is left out altogether, since the lowest step already stands for 1 to 9.
        if (rounds > 0)
            DrawImage(renderer, m_ammoMeters[i], MeterTexture(rounds), SlotX(0.223125f, i), 0.955f);
        if (percent > 0)
            DrawImage(renderer, m_healthMeters[i], MeterTexture(percent), SlotX(0.240625f, i), 0.955f);
        DrawImage(renderer, m_gunNumbers[i], m_gunNumberTextures[i][i == manned], SlotX(0.23125f, i), 0.8825f);
    }
}

// Blips are not held to the radar; the labels are held on the screen.
void cGunConsole::DrawRadar(cRenderer* renderer, int frame)
{
    for (const cRadarEntry& entry : m_radar) {
        // A free entry and a type without a blip both end as -1 and are not drawn.
        const int blip = entry.m_type != 0 ? BlipOf(entry.m_type, frame) : -1;
        if (blip >= 0)
            DrawImage(renderer, entry.m_image, m_blipTextures[blip], RadarX(entry.m_position),
                      RadarY(entry.m_position));
    }
}

void cGunConsole::DrawRadarLabels(cRenderer* renderer)
{
    // Only the right and top edges hold the labels, the two the radar lies against. A mark 5000
    // units ahead would be at -0.0525 and is drawn at 0.0075.
    auto labelX = [](const cVector3& p) { return std::min(RadarX(p), 0.9925f); };
    auto labelY = [](const cVector3& p) { return std::max(RadarY(p), 0.0075f); };
    for (int i = 0; i < GAME_GUN_POSITIONS; ++i) {
        if (!m_pPlayer->HasWeapon(i)) continue;
        // The worse of rounds and health percentage decides the colour: 80 rounds with 20 percent
        // health give red. A gun out of rounds, or at no health, turns grey.
        const int value = std::min({m_pPlayer->GetAmmo(i), 100, HealthPercent(Game()->m_gunPos[i])});
        SetValueFont("game_console", 0.0187f, 0.0249f, value);
        DrawNumber(renderer, (i + 1) % 10, labelX(m_gunPosMarks[i]), labelY(m_gunPosMarks[i]));
    }
    FontManager()->SetFont("load_text", 0.0187f, 0.0249f, 0.0f, 0.0f, 0.0f, 0.55f);
    TextManager()->DrawString("N", labelX(m_northMark), labelY(m_northMark), renderer, TEXT_CENTRE);
}
