// Writes the demo content's generated files (meshes, images, font files and
// their glyph pages, the front end's widget pictures and screens, the levels'
// height maps and path picks, the campaign's map.dat and its generated event
// scripts) below the resource folder given as the first argument; the second
// is the folder of the DejaVu faces. One table line per file.
#include "campaign_gen.h"
#include "file_bytes.h"
#include "font_gen.h"
#include "frontend_gen.h"
#include "image_gen.h"
#include "level_gen.h"
#include "palette.h"
#include "widget_gen.h"
#include "xfile_gen.h"

#include <stdio.h>

#include <filesystem>
#include <string>

namespace {

const ImageSpec kImages[] = {
    // path                       w    h   pattern          colour a              colour b              cell noise
    {"textures/hull.tga",        64,  64, Pattern::Panels, {118, 126, 134, 255}, {72, 78, 86, 255},    16, 6},
    {"textures/deck.bmp",        64,  64, Pattern::Planks, {150, 112, 70, 255},  {88, 60, 34, 255},    8,  10},
    {"textures/hull_bump.tga",   64,  64, Pattern::Bumps,  {0, 0, 0, 255},       {0, 0, 0, 255},       16, 0},
    {"textures/wake.tga",        64,  64, Pattern::Camo,   {60, 110, 160, 40},   {235, 245, 250, 200}, 8,  8},
    {"textures/plane.tga",       64,  64, Pattern::Camo,   {92, 104, 62, 255},   {58, 68, 40, 255},    12, 5},
    {"textures/gun.bmp",         32,  32, Pattern::Noise,  {70, 76, 82, 255},    {0, 0, 0, 255},       8,  12},
    // Particles and muzzle flashes: warm glows (fire, flashes) at the top left
    // and bottom right, pale ones (smoke, spray) in the other two quarters.
    {"textures/f_fx.tga",       128, 128, Pattern::Glows,  {255, 214, 110, 255}, {205, 208, 214, 255}, 64, 0},
    // The sun's flares, pale, at the top left and bottom right; its warm glow
    // and one more flare in the other two quarters.
    {"textures/f_lens.tga",     128, 128, Pattern::Glows,  {170, 200, 255, 200}, {255, 236, 180, 255}, 64, 0},
    {"ui/i_cursor.tga",          32,  32, Pattern::Arrow,  {250, 250, 250, 255}, {0, 0, 0, 255},       0,  0},
    // The gun console: its strip along the bottom of the screen, the radar
    // scope, the blips by side and kind, and the ten steps of its meters.
    {"ui/ui_console.bmp",       800,  90, Pattern::Framed, {44, 52, 46, 255},    {96, 108, 98, 255},   3,  0},
    {"ui/ui_radar.tga",         128, 128, Pattern::Ring,   {110, 230, 130, 255}, {40, 100, 56, 200},   31, 0},
    {"ui/ui_blip_red.tga",        4,   4, Pattern::Noise,  {255, 0, 0, 255},     {0, 0, 0, 255},       0,  0},
    {"ui/ui_blip_orange.tga",     4,   4, Pattern::Noise,  {255, 128, 0, 255},   {0, 0, 0, 255},       0,  0},
    {"ui/ui_blip_yellow.tga",     4,   4, Pattern::Noise,  {255, 255, 0, 255},   {0, 0, 0, 255},       0,  0},
    {"ui/ui_blip_green.tga",      4,   4, Pattern::Noise,  {0, 255, 0, 255},     {0, 0, 0, 255},       0,  0},
    {"ui/ui_blip_teal.tga",       4,   4, Pattern::Noise,  {0, 192, 192, 255},   {0, 0, 0, 255},       0,  0},
    {"ui/ui_blip_blue.tga",       4,   4, Pattern::Noise,  {0, 64, 255, 255},    {0, 0, 0, 255},       0,  0},
    {"ui/ui_meter_01.bmp",        7,  35, Pattern::Gauge,  {240, 200, 40, 255},  {24, 24, 24, 255},    4,  0},
    {"ui/ui_meter_02.bmp",        7,  35, Pattern::Gauge,  {240, 200, 40, 255},  {24, 24, 24, 255},    7,  0},
    {"ui/ui_meter_03.bmp",        7,  35, Pattern::Gauge,  {240, 200, 40, 255},  {24, 24, 24, 255},    11, 0},
    {"ui/ui_meter_04.bmp",        7,  35, Pattern::Gauge,  {240, 200, 40, 255},  {24, 24, 24, 255},    14, 0},
    {"ui/ui_meter_05.bmp",        7,  35, Pattern::Gauge,  {240, 200, 40, 255},  {24, 24, 24, 255},    18, 0},
    {"ui/ui_meter_06.bmp",        7,  35, Pattern::Gauge,  {240, 200, 40, 255},  {24, 24, 24, 255},    21, 0},
    {"ui/ui_meter_07.bmp",        7,  35, Pattern::Gauge,  {240, 200, 40, 255},  {24, 24, 24, 255},    25, 0},
    {"ui/ui_meter_08.bmp",        7,  35, Pattern::Gauge,  {240, 200, 40, 255},  {24, 24, 24, 255},    28, 0},
    {"ui/ui_meter_09.bmp",        7,  35, Pattern::Gauge,  {240, 200, 40, 255},  {24, 24, 24, 255},    32, 0},
    {"ui/ui_meter_10.bmp",        7,  35, Pattern::Gauge,  {240, 200, 40, 255},  {24, 24, 24, 255},    35, 0},
    // The gun sight: a flat bright green.
    {"textures/g_rticle.tga",     8,   8, Pattern::Noise,  {90, 255, 90, 255},   {0, 0, 0, 255},       8,  0},
};

// Test pictures of the widgets: a button's four forms, a check box's four
// states (disabled off, disabled on, enabled off, enabled on), a slider's
// track and knob, and a full-screen background.
const Rgba kWhite = {255, 255, 255, 255};
const Rgba kGold  = {230, 200, 60, 255};
const Rgba kDim   = {150, 150, 150, 255};
const WidgetSpec kWidgets[] = {
    // path                        w    h    face                 frame                ink     frame label      label px
    {"ui/w_button_normal.bmp",     160, 48,  {40, 70, 120, 255},  {20, 30, 60, 255},   kWhite, 4, "START",    28},
    {"ui/w_button_hover.bmp",      160, 48,  {70, 120, 200, 255}, kGold,               kWhite, 4, "START",    28},
    {"ui/w_button_pressed.bmp",    160, 48,  {20, 40, 80, 255},   kGold,               kDim,   4, "START",    28},
    {"ui/w_button_disabled.bmp",   160, 48,  {90, 90, 90, 255},   {60, 60, 60, 255},   kDim,   4, "START",    28},
    {"ui/w_toggle_off_disabled.bmp", 64, 32, {90, 90, 90, 255},   {60, 60, 60, 255},   kDim,   3, "OFF",      20},
    {"ui/w_toggle_on_disabled.bmp",  64, 32, {110, 110, 110, 255}, {60, 60, 60, 255},  kDim,   3, "ON",       20},
    {"ui/w_toggle_off.bmp",        64,  32,  {150, 40, 40, 255},  {70, 20, 20, 255},   kWhite, 3, "OFF",      20},
    {"ui/w_toggle_on.bmp",         64,  32,  {40, 150, 60, 255},  {20, 70, 30, 255},   kWhite, 3, "ON",       20},
    {"ui/w_slider_track.bmp",      400, 16,  {60, 60, 60, 255},   {30, 30, 30, 255},   kWhite, 2, "",         0},
    {"ui/w_slider_knob.bmp",       16,  32,  {220, 180, 40, 255}, {120, 90, 10, 255},  kWhite, 2, "",         0},
    {"ui/w_background.bmp",        800, 600, {16, 32, 64, 255},   {8, 16, 32, 255},    kWhite, 8, "VORLANE",  64},
    // The gun console's gun numbers, red and green for each slot, and its
    // icons of the seven gun kinds.
    {"ui/ui_gunnumber_r1.bmp",     40,  39,  {150, 30, 30, 255},  {70, 12, 12, 255},   kWhite, 3, "1",        26},
    {"ui/ui_gunnumber_g1.bmp",     40,  39,  {30, 140, 40, 255},  {12, 64, 16, 255},   kWhite, 3, "1",        26},
    {"ui/ui_gunnumber_r2.bmp",     40,  39,  {150, 30, 30, 255},  {70, 12, 12, 255},   kWhite, 3, "2",        26},
    {"ui/ui_gunnumber_g2.bmp",     40,  39,  {30, 140, 40, 255},  {12, 64, 16, 255},   kWhite, 3, "2",        26},
    {"ui/ui_gunnumber_r3.bmp",     40,  39,  {150, 30, 30, 255},  {70, 12, 12, 255},   kWhite, 3, "3",        26},
    {"ui/ui_gunnumber_g3.bmp",     40,  39,  {30, 140, 40, 255},  {12, 64, 16, 255},   kWhite, 3, "3",        26},
    {"ui/ui_gunnumber_r4.bmp",     40,  39,  {150, 30, 30, 255},  {70, 12, 12, 255},   kWhite, 3, "4",        26},
    {"ui/ui_gunnumber_g4.bmp",     40,  39,  {30, 140, 40, 255},  {12, 64, 16, 255},   kWhite, 3, "4",        26},
    {"ui/ui_gunnumber_r5.bmp",     40,  39,  {150, 30, 30, 255},  {70, 12, 12, 255},   kWhite, 3, "5",        26},
    {"ui/ui_gunnumber_g5.bmp",     40,  39,  {30, 140, 40, 255},  {12, 64, 16, 255},   kWhite, 3, "5",        26},
    {"ui/ui_gunnumber_r6.bmp",     40,  39,  {150, 30, 30, 255},  {70, 12, 12, 255},   kWhite, 3, "6",        26},
    {"ui/ui_gunnumber_g6.bmp",     40,  39,  {30, 140, 40, 255},  {12, 64, 16, 255},   kWhite, 3, "6",        26},
    {"ui/ui_gunnumber_r7.bmp",     40,  39,  {150, 30, 30, 255},  {70, 12, 12, 255},   kWhite, 3, "7",        26},
    {"ui/ui_gunnumber_g7.bmp",     40,  39,  {30, 140, 40, 255},  {12, 64, 16, 255},   kWhite, 3, "7",        26},
    {"ui/ui_gunnumber_r8.bmp",     40,  39,  {150, 30, 30, 255},  {70, 12, 12, 255},   kWhite, 3, "8",        26},
    {"ui/ui_gunnumber_g8.bmp",     40,  39,  {30, 140, 40, 255},  {12, 64, 16, 255},   kWhite, 3, "8",        26},
    {"ui/ui_gunnumber_r9.bmp",     40,  39,  {150, 30, 30, 255},  {70, 12, 12, 255},   kWhite, 3, "9",        26},
    {"ui/ui_gunnumber_g9.bmp",     40,  39,  {30, 140, 40, 255},  {12, 64, 16, 255},   kWhite, 3, "9",        26},
    {"ui/ui_gunnumber_r0.bmp",     40,  39,  {150, 30, 30, 255},  {70, 12, 12, 255},   kWhite, 3, "0",        26},
    {"ui/ui_gunnumber_g0.bmp",     40,  39,  {30, 140, 40, 255},  {12, 64, 16, 255},   kWhite, 3, "0",        26},
    {"ui/ui_g_30ca.bmp",           69,  39,  {52, 60, 70, 255},   {22, 26, 32, 255},   kGold,  2, "30CA",     16},
    {"ui/ui_g_50ca.bmp",           69,  39,  {52, 60, 70, 255},   {22, 26, 32, 255},   kGold,  2, "50CA",     16},
    {"ui/ui_g_20mm.bmp",           69,  39,  {52, 60, 70, 255},   {22, 26, 32, 255},   kGold,  2, "20MM",     16},
    {"ui/ui_g_40mm.bmp",           69,  39,  {52, 60, 70, 255},   {22, 26, 32, 255},   kGold,  2, "40MM",     16},
    {"ui/ui_g_3in.bmp",            69,  39,  {52, 60, 70, 255},   {22, 26, 32, 255},   kGold,  2, "3IN",      16},
    {"ui/ui_g_155mm.bmp",          69,  39,  {52, 60, 70, 255},   {22, 26, 32, 255},   kGold,  2, "155MM",    16},
    {"ui/ui_g_8in.bmp",            69,  39,  {52, 60, 70, 255},   {22, 26, 32, 255},   kGold,  2, "8IN",      16},
};

const MaterialSpec kHullGrey  = {"HullGrey", 0.55f, 0.58f, 0.62f, 8.0f, "hull.tga"};
const MaterialSpec kDeckWood  = {"DeckWood", 0.60f, 0.45f, 0.28f, 2.0f, "deck.bmp"};
const MaterialSpec kKeelRed   = {"KeelRed", 0.50f, 0.10f, 0.08f, 2.0f, ""};
const MaterialSpec kGunMetal  = {"GunMetal", 0.30f, 0.32f, 0.34f, 20.0f, "gun.bmp"};
const MaterialSpec kCamo      = {"Camo", 0.36f, 0.40f, 0.24f, 4.0f, "plane.tga"};
const MaterialSpec kWingGrey  = {"WingGrey", 0.50f, 0.52f, 0.50f, 4.0f, ""};
const MaterialSpec kFoam      = {"Foam", 0.90f, 0.95f, 1.00f, 0.0f, "wake.tga"};
const MaterialSpec kScorched  = {"Scorched", 0.16f, 0.14f, 0.13f, 1.0f, ""};

const MaterialSpec kReticle  = {"Reticle", 1.00f, 1.00f, 1.00f, 0.0f, "g_rticle.tga"};
const MaterialSpec kConcrete  = {"Concrete", 0.62f, 0.60f, 0.55f, 2.0f, "hull.tga"};
const MaterialSpec kBlood     = {"Blood", 0.80f, 0.05f, 0.05f, 0.0f, ""};
const MaterialSpec kSeaBlue   = {"SeaBlue", 0.10f, 0.28f, 0.42f, 16.0f, ""};
const MaterialSpec kTankWhite = {"TankWhite", 0.80f, 0.80f, 0.76f, 8.0f, ""};

const Vec kZero = {0, 0, 0};

// A destroyer of 40 units, bow at +z, deck at y = 2; the three levels of
// detail share its outline.
const XFileSpec kMeshes[] = {
    {"models/ship_hull_hi.x", true, {kHullGrey, kDeckWood, kKeelRed},
     {{"Ship", -1, kZero, {}},
      {"Hull", 0, kZero, {{Solid::Hull, kZero, {8, 4, 40}, 8, 0}}},
      {"Superstructure", 0, {0, 3.5f, -4}, {{Solid::Box, kZero, {5, 3, 8}, 0, 0}}},
      {"Funnel", 2, {0, 2.5f, -1}, {{Solid::Cylinder, kZero, {2, 3, 2}, 12, 2}}}}},
    {"models/ship_hull_med.x", false, {kHullGrey, kDeckWood, kKeelRed},
     {{"Ship", -1, kZero, {{Solid::Hull, kZero, {8, 4, 40}, 3, 0}}},
      {"Superstructure", 0, {0, 3.5f, -4}, {{Solid::Box, kZero, {5, 3, 8}, 0, 0}}}}},
    {"models/ship_hull_lo.x", true, {kHullGrey},
     {{"Ship", -1, kZero, {{Solid::Box, kZero, {8, 4, 40}, 0, 0}}}}},
    // An armoured cruiser of 60 units, deck at y = 2.5: the bump-mapped plating.
    {"models/ship_armour.x", true, {kHullGrey, kDeckWood, kKeelRed},
     {{"Cruiser", -1, kZero, {}},
      {"Hull", 0, kZero, {{Solid::Hull, kZero, {11, 5, 60}, 10, 0}}},
      {"Citadel", 0, {0, 4.5f, -6}, {{Solid::Box, kZero, {7, 4, 14}, 0, 0}}},
      {"Funnel", 2, {0, 3, 0}, {{Solid::Cylinder, kZero, {2.5f, 3, 2.5f}, 12, 0}}}}},
    {"models/ship_turret.x", true, {kGunMetal},
     {{"Turret", -1, kZero, {{Solid::Cylinder, kZero, {3, 1.5f, 3}, 10, 0}}},
      {"Barrels", 0, {0, 0.3f, 1.5f},
       {{Solid::Barrel, {0.7f, 0, 2.5f}, {0.5f, 0.5f, 5}, 8, 0}, {Solid::Barrel, {-0.7f, 0, 2.5f}, {0.5f, 0.5f, 5}, 8, 0}}}}},
    {"models/ship_radar.x", false, {kGunMetal},
     {{"Radar", -1, kZero, {{Solid::Box, kZero, {3, 0.4f, 0.3f}, 0, 0}, {Solid::Cylinder, {0, -1, 0}, {0.3f, 2, 0.3f}, 6, 0}}}}},
    {"models/ship_wake.x", true, {kFoam},
     {{"Wake", -1, kZero, {{Solid::Box, kZero, {8, 0.05f, 14}, 0, 0}}}}},
    {"models/plane_body.x", false, {kCamo, kWingGrey},
     {{"Plane", -1, kZero, {{Solid::Barrel, kZero, {1.6f, 1.6f, 10}, 8, 0}}},
      {"Wings", 0, {0, 0, 0.5f}, {{Solid::Box, kZero, {14, 0.3f, 2.5f}, 0, 1}}},
      {"Tail", 0, {0, 0.3f, -4.5f},
       {{Solid::Box, kZero, {5, 0.2f, 1.5f}, 0, 1}, {Solid::Box, {0, 0.9f, 0}, {0.2f, 2, 1.5f}, 0, 0}}}}},
    {"models/plane_prop.x", true, {kWingGrey},
     {{"Prop", -1, kZero, {{Solid::Box, kZero, {3.2f, 0.3f, 0.1f}, 0, 0}}}}},
    {"models/gun_base.x", true, {kGunMetal, kDeckWood},
     {{"Base", -1, kZero, {{Solid::Cylinder, kZero, {4, 1.5f, 4}, 16, 0}}},
      {"Sandbags", 0, {0, -0.25f, 0}, {{Solid::Box, kZero, {6, 1, 6}, 0, 1}}}}},
    {"models/gun_barrel.x", false, {kGunMetal},
     {{"Gun", -1, kZero, {{Solid::Box, kZero, {1.2f, 1.2f, 1.5f}, 0, 0}}},
      {"Barrel", 0, {0, 0, 0.75f}, {{Solid::Barrel, {0, 0, 3}, {0.6f, 0.6f, 6}, 10, 0}}}}},
    // Ammunition: a shell, a finned bomb and a torpedo, nose at +z.
    {"models/ammo_shell.x", false, {kGunMetal},
     {{"Shell", -1, kZero, {{Solid::Barrel, kZero, {0.4f, 0.4f, 1.6f}, 6, 0}}}}},
    {"models/ammo_bomb.x", true, {kGunMetal},
     {{"Bomb", -1, kZero, {{Solid::Barrel, kZero, {1.0f, 1.0f, 3.0f}, 8, 0}}},
      {"Fins", 0, {0, 0, -1.5f}, {{Solid::Box, kZero, {1.6f, 0.1f, 0.6f}, 0, 0}, {Solid::Box, kZero, {0.1f, 1.6f, 0.6f}, 0, 0}}}}},
    {"models/ammo_torpedo.x", false, {kGunMetal},
     {{"Torpedo", -1, kZero, {{Solid::Barrel, kZero, {0.7f, 0.7f, 6.0f}, 8, 0}}}}},
    // The enemy fighter in the pieces it breaks into: the fuselage, a wing
    // half (placed to either side by the model) and the tail, nose at +z.
    {"models/zero_fuselage.x", true, {kCamo},
     {{"Fuselage", -1, kZero, {{Solid::Barrel, kZero, {1.6f, 1.6f, 10}, 8, 0}}}}},
    {"models/zero_wing.x", false, {kCamo, kWingGrey},
     {{"Wing", -1, kZero, {{Solid::Box, kZero, {7, 0.3f, 2.5f}, 0, 0}}}}},
    {"models/zero_tail.x", true, {kWingGrey},
     {{"Tail", -1, kZero,
       {{Solid::Box, kZero, {5, 0.2f, 1.5f}, 0, 0}, {Solid::Box, {0, 0.9f, 0}, {0.2f, 2, 1.5f}, 0, 0}}}}},
    // An enemy landing craft of 18 units with its bow ramp.
    {"models/lcs_hull.x", true, {kHullGrey, kDeckWood, kKeelRed},
     {{"Craft", -1, kZero, {{Solid::Hull, kZero, {6, 3, 18}, 4, 0}}},
      {"Ramp", 0, {0, 1.5f, 8.5f}, {{Solid::Box, kZero, {5, 2.5f, 0.4f}, 0, 0}}}}},
    // Shore positions and what is left of them: a concrete bunker with its
    // gun slit, a ring of sandbags.
    {"models/bunker.x", true, {kConcrete, kGunMetal},
     {{"Bunker", -1, kZero, {{Solid::Box, {0, 2.5f, 0}, {14, 5, 10}, 0, 0}}},
      {"Slit", 0, {0, 3.5f, 5}, {{Solid::Box, kZero, {8, 0.8f, 0.4f}, 0, 1}}}}},
    {"models/bunker_wreck.x", true, {kScorched},
     {{"Rubble", -1, kZero,
       {{Solid::Box, {-3, 1, 0}, {7, 2, 9}, 0, 0}, {Solid::Box, {4, 0.6f, 1}, {5, 1.2f, 6}, 0, 0}}}}},
    {"models/sandbags.x", true, {kDeckWood},
     {{"Sandbags", -1, kZero,
       {{Solid::Box, {0, 0.6f, 3}, {7, 1.2f, 1}, 0, 0}, {Solid::Box, {0, 0.6f, -3}, {7, 1.2f, 1}, 0, 0},
        {Solid::Box, {3, 0.6f, 0}, {1, 1.2f, 5}, 0, 0}, {Solid::Box, {-3, 0.6f, 0}, {1, 1.2f, 5}, 0, 0}}}}},
    {"models/sandbags_wreck.x", true, {kScorched},
     {{"Scattered", -1, kZero, {{Solid::Box, {1, 0.3f, 1}, {6, 0.6f, 5}, 0, 0}}}}},
    // A machine gun: a slim barrel on a box that carries its ammunition belt.
    {"models/mg_barrel.x", false, {kGunMetal},
     {{"Barrel", -1, kZero, {{Solid::Barrel, {0, 0, 1}, {0.2f, 0.2f, 2}, 6, 0}}}}},
    {"models/mg_base.x", true, {kGunMetal},
     {{"Mount", -1, kZero, {{Solid::Cylinder, kZero, {0.6f, 0.8f, 0.6f}, 8, 0}}},
      {"Belt", 0, {0.6f, 0.8f, 0}, {{Solid::Box, kZero, {0.4f, 0.3f, 0.8f}, 0, 0}}}}},
    // The gun sight, 10 units ahead of the eye along +z: four bars and a dot.
    {"models/g_rticle.x", false, {kReticle},
     {{"Reticle", -1, kZero,
       {{Solid::Box, {0.45f, 0, 10}, {0.5f, 0.04f, 0.02f}, 0, 0}, {Solid::Box, {-0.45f, 0, 10}, {0.5f, 0.04f, 0.02f}, 0, 0},
        {Solid::Box, {0, 0.45f, 10}, {0.04f, 0.5f, 0.02f}, 0, 0}, {Solid::Box, {0, -0.45f, 10}, {0.04f, 0.5f, 0.02f}, 0, 0},
        {Solid::Box, {0, 0, 10}, {0.06f, 0.06f, 0.02f}, 0, 0}}}}},
    // The player's emplacements about the eye at the origin, the gun's arc
    // ahead (+z): what the crew sees of its own position.
    {"models/e_sandbag.x", true, {kDeckWood},
     {{"Sandbags", -1, kZero,
       {{Solid::Box, {0, -1, 2.5f}, {6, 1, 1}, 0, 0}, {Solid::Box, {-2.5f, -1, 0}, {1, 1, 4}, 0, 0},
        {Solid::Box, {2.5f, -1, 0}, {1, 1, 4}, 0, 0}, {Solid::Box, {0, -1, -2.5f}, {6, 1, 1}, 0, 0}}}}},
    {"models/e_bunker_small.x", true, {kConcrete},
     {{"Bunker", -1, kZero,
       {{Solid::Box, {0, -1.2f, 3}, {7, 1.4f, 1}, 0, 0}, {Solid::Box, {0, 1.3f, 1}, {7, 0.6f, 5}, 0, 0},
        {Solid::Box, {-3.2f, 0, 0}, {0.6f, 3, 6}, 0, 0}, {Solid::Box, {3.2f, 0, 0}, {0.6f, 3, 6}, 0, 0}}}}},
    {"models/e_bunker_large.x", true, {kConcrete},
     {{"Bunker", -1, kZero,
       {{Solid::Box, {0, -1.4f, 4.5f}, {11, 1.6f, 1.2f}, 0, 0}, {Solid::Box, {0, 1.6f, 1.5f}, {11, 0.8f, 8}, 0, 0},
        {Solid::Box, {-5, 0, 0}, {1, 3.6f, 9}, 0, 0}, {Solid::Box, {5, 0, 0}, {1, 3.6f, 9}, 0, 0}}}}},
    {"models/e_deck_low.x", true, {kDeckWood, kHullGrey},
     {{"Deck", -1, kZero, {{Solid::Box, {0, -1.6f, 0}, {10, 0.2f, 10}, 0, 0}}},
      {"Rail", 0, kZero, {{Solid::Box, {0, -1.0f, 4}, {10, 0.1f, 0.1f}, 0, 1}}}}},
    {"models/e_deck_mid.x", true, {kDeckWood, kGunMetal},
     {{"Deck", -1, kZero, {{Solid::Box, {0, -1.6f, 0}, {8, 0.2f, 8}, 0, 0}}},
      {"Shield", 0, kZero, {{Solid::Box, {0, -0.6f, 2}, {4, 1.8f, 0.15f}, 0, 1}}}}},
    {"models/e_main_gun.x", true, {kGunMetal},
     {{"Housing", -1, kZero,
       {{Solid::Box, {0, 1.6f, 1}, {8, 0.4f, 7}, 0, 0}, {Solid::Box, {-3.8f, 0, 1}, {0.4f, 3.6f, 7}, 0, 0},
        {Solid::Box, {3.8f, 0, 1}, {0.4f, 3.6f, 7}, 0, 0}, {Solid::Box, {0, -1.3f, 4.3f}, {8, 1.0f, 0.4f}, 0, 0}}}}},
    {"models/e_tub1.x", true, {kGunMetal},
     {{"Tub", -1, kZero, {{Solid::Cylinder, {0, -1.2f, 0}, {5, 1.2f, 5}, 16, 0}}}}},
    {"models/e_tub2.x", true, {kGunMetal},
     {{"Tub", -1, kZero, {{Solid::Cylinder, {0, -1.3f, 0}, {7, 1.4f, 7}, 20, 0}}}}},
    {"models/e_turret.x", true, {kGunMetal},
     {{"Turret", -1, kZero,
       {{Solid::Box, {0, 1.4f, 0.5f}, {5, 0.3f, 5}, 0, 0}, {Solid::Box, {-2.4f, 0, 0.5f}, {0.3f, 3, 5}, 0, 0},
        {Solid::Box, {2.4f, 0, 0.5f}, {0.3f, 3, 5}, 0, 0}}}}},
    {"models/e_tower.x", true, {kHullGrey, kGunMetal},
     {{"Platform", -1, kZero, {{Solid::Box, {0, -1.4f, 0}, {5, 0.3f, 5}, 0, 0}}},
      {"Legs", 0, kZero,
       {{Solid::Box, {-2.2f, -8, -2.2f}, {0.3f, 13, 0.3f}, 0, 1}, {Solid::Box, {2.2f, -8, -2.2f}, {0.3f, 13, 0.3f}, 0, 1},
        {Solid::Box, {-2.2f, -8, 2.2f}, {0.3f, 13, 0.3f}, 0, 1}, {Solid::Box, {2.2f, -8, 2.2f}, {0.3f, 13, 0.3f}, 0, 1}}}}},
    // The red shade friendly units take while the manned gun position burns.
    {"models/e_blood.x", true, {kBlood},
     {{"Blood", -1, kZero, {{Solid::Cylinder, kZero, {6, 4, 6}, 12, 0}}}}},
    // The friendly side: the sea, bunkers whole (their wrecks are the
    // enemy's) and an oil tank.
    {"models/sea.x", true, {kSeaBlue},
     {{"Sea", -1, kZero, {{Solid::Box, {0, -0.5f, 0}, {8000, 1, 8000}, 0, 0}}}}},
    {"models/bunker_big.x", true, {kConcrete},
     {{"Bunker", -1, kZero, {{Solid::Box, {0, 3, 0}, {16, 6, 12}, 0, 0}}},
      {"Roof", 0, {0, 6.5f, 0}, {{Solid::Box, kZero, {18, 1, 14}, 0, 0}}}}},
    {"models/bunker_small.x", true, {kConcrete},
     {{"Bunker", -1, kZero, {{Solid::Box, {0, 2, 0}, {8, 4, 6}, 0, 0}}}}},
    {"models/oil_tank.x", true, {kTankWhite},
     {{"Tank", -1, kZero, {{Solid::Cylinder, {0, 6, 0}, {14, 12, 14}, 16, 0}}}}},
    // What the game loads ahead of each battle: landing craft of three
    // navies in two low-detail forms, a torpedo and a bomb.
    {"models/a_zo_v1l.x", true, {kHullGrey, kDeckWood, kKeelRed},
     {{"Craft", -1, kZero, {{Solid::Hull, kZero, {6, 3, 18}, 4, 0}}}}},
    {"models/a_kt_v1l.x", true, {kHullGrey, kDeckWood, kKeelRed},
     {{"Craft", -1, kZero, {{Solid::Hull, kZero, {6, 3, 16}, 4, 0}}}}},
    {"models/a_vl_v1l.x", true, {kHullGrey, kDeckWood, kKeelRed},
     {{"Craft", -1, kZero, {{Solid::Hull, kZero, {7, 3, 20}, 4, 0}}}}},
    {"models/a_zo_v2l.x", true, {kHullGrey},
     {{"Craft", -1, kZero, {{Solid::Box, {0, 1.5f, 0}, {6, 3, 18}, 0, 0}}}}},
    {"models/a_kt_v2l.x", true, {kHullGrey},
     {{"Craft", -1, kZero, {{Solid::Box, {0, 1.5f, 0}, {6, 3, 16}, 0, 0}}}}},
    {"models/a_vl_v2l.x", true, {kHullGrey},
     {{"Craft", -1, kZero, {{Solid::Box, {0, 1.5f, 0}, {7, 3, 20}, 0, 0}}}}},
    {"models/w_torp.x", false, {kGunMetal},
     {{"Torpedo", -1, kZero, {{Solid::Barrel, kZero, {0.7f, 0.7f, 6.0f}, 8, 0}}}}},
    {"models/w_bomb.x", false, {kGunMetal},
     {{"Bomb", -1, kZero, {{Solid::Barrel, kZero, {1.0f, 1.0f, 3.0f}, 8, 0}}}}},
};

// Medal kinds k at "0" + k (the map) and at "@" + k (the medal screens);
// count badges 1 to 6 at "9" + n and "I" + n, the one for a single medal
// blank (so is the ":" the map and the high scores show without medals).
const GlyphOverride kMedalGlyphs[] = {
    {48, 0x2605, k_gold}, {49, 0x272A, k_gold}, {50, 0x2720, k_gold}, {51, 0x2693, k_gold}, {52, 0x2666, k_gold},
    {53, 0x2726, k_gold}, {54, 0x2660, k_gold}, {55, 0x2663, k_gold}, {56, 0x2665, k_gold}, {57, 0x25CF, k_gold},
    {58, ' ', k_white},   {59, '2', k_white},   {60, '3', k_white},   {61, '4', k_white},   {62, '5', k_white},
    {63, '6', k_white},
    {64, 0x2605, k_gold}, {65, 0x272A, k_gold}, {66, 0x2720, k_gold}, {67, 0x2693, k_gold}, {68, 0x2666, k_gold},
    {69, 0x2726, k_gold}, {70, 0x2660, k_gold}, {71, 0x2663, k_gold}, {72, 0x2665, k_gold}, {73, 0x25CF, k_gold},
    {74, ' ', k_white},   {75, '2', k_white},   {76, '3', k_white},   {77, '4', k_white},   {78, '5', k_white},
    {79, '6', k_white},   {0, 0, k_white},
};

// Locations (friendly, friendly active or won, enemy, enemy active), the
// marks of routes (enemy supply, side 1, friendly supply, contested) and the
// flags of the locations that can be fought over (friendly, then enemy, each
// plain and under the pointer).
const GlyphOverride kMapGlyphs[] = {
    {'A', 0x25CF, k_blue}, {'B', 0x25C9, k_blue},   {'C', 0x25B2, k_red},    {'D', 0x25B2, k_yellow},
    {'E', 0x2022, k_red},  {'F', 0x2022, k_grey},   {'G', 0x2022, k_blue},   {'H', 0x2022, k_yellow},
    {'I', 0x2691, k_blue}, {'J', 0x2691, k_yellow}, {'K', 0x2691, k_red},    {'L', 0x2691, k_yellow},
    {0, 0, k_white},
};

const FontSpec kFonts[] = {
    // font file          name              glyph page             face                            cols rows cell w, h start cells overrides
    {"data/font01.dat", "game_text",      "textures/font01.tga", "DejaVuSans-Bold.ttf",          16, 16, 16, 16, 32, 95, nullptr},
    {"data/font02.dat", "game_console",   "textures/font02.tga", "DejaVuSansMono-Bold.ttf",      16, 16, 16, 16, 32, 95, nullptr},
    {"data/font03.dat", "load_text",      "textures/font03.tga", "DejaVuSerif-Bold.ttf",         16, 16, 32, 32, 32, 95, nullptr},
    {"data/font04.dat", "highscore_text", "textures/font04.tga", "DejaVuSansCondensed-Bold.ttf", 8,  16, 32, 32, 32, 95, nullptr},
    {"data/font06.dat", "medals",         "textures/font06.tga", "DejaVuSans.ttf",               16, 2,  32, 64, 48, 32, kMedalGlyphs},
    {"data/font07.dat", "map_icons",      "textures/font07.tga", "DejaVuSans.ttf",               16, 1,  32, 32, 65, 12, kMapGlyphs},
    {"data/font08.dat", "game_score",     "textures/font08.tga", "DejaVuSans-Bold.ttf",          16, 4,  16, 16, 48, 64, nullptr},
    {"data/font09.dat", "map_text",       "textures/font09.tga", "DejaVuSans-Bold.ttf",          16, 16, 16, 16, 32, 95, nullptr},
};

// The first battle's atoll: islands with their shore lines, a strait kept
// open between them, and flight circuits that chain into each other.
const LevelSpec kLevels[] = {
    {"data/area_tarn.map", "data/area_tarn.pth", -40, 8,
     // islands: centre x, z, radius, peak
     {{0, 2600, 1200, 120}, {1500, 3400, 600, 80}, {2600, 3900, 500, 60}, {-2600, 1200, 700, 200}, {1800, -2200, 350, 40}},
     // lanes: from x, z to x, z, half width
     {{800, 1000, 2200, 4900, 200}},
     // routes: centre x, z, radii, start angle, altitude, targets, ending markers
     {{0, 2600, 1400, 1100, 270, 450, 6, {-1, 1, 2}},
      {1200, 800, 1800, 1200, 60, 400, 5, {-2, 3}},
      {-2600, 1200, 1200, 1200, 0, 500, 6, {-3}},
      {0, 0, 900, 700, 90, 350, 4, {-2, 0}},
      {0, 1000, 3800, 3200, 0, 600, 8, {-2, 4}},
      {1800, -2200, 800, 800, 180, 300, 5, {-3}}}},
    // The campaign's other terrains. Every path-pick file has paths 0 to 5,
    // the circuits the generated scripts fly, and none starts with -3.
    {"data/sea_atoll.map", "data/sea_atoll.pth", -50, 6,
     {{-400, 2200, 900, 60}, {900, 2800, 500, 40}, {-1800, 3000, 400, 30}},
     {},
     {{0, 2400, 1600, 1200, 270, 450, 6, {-1, 1, 2}},
      {-800, 1200, 1500, 1000, 30, 400, 5, {-2, 3}},
      {900, 2800, 900, 900, 0, 500, 6, {-3}},
      {0, 0, 1000, 800, 90, 350, 4, {-2, 0}},
      {0, 1500, 3500, 3000, 0, 600, 8, {-2, 4}},
      {-1800, 3000, 700, 700, 180, 300, 5, {-3}}}},
    {"data/sea_strait.map", "data/sea_strait.pth", -40, 10,
     {{-1800, 2500, 1500, 180}, {1800, 2500, 1500, 160}, {0, 4200, 800, 90}},
     // the strait ends at the northern island, where the landing craft go ashore
     {{0, 500, 0, 3400, 350}},
     {{0, 2500, 900, 1800, 270, 400, 6, {-1, 1, 2}},
      {-1800, 2500, 1200, 1200, 60, 500, 5, {-2, 3}},
      {1800, 2500, 1200, 1200, 120, 500, 6, {-3}},
      {0, 0, 800, 600, 90, 300, 4, {-2, 0}},
      {0, 2000, 3000, 3000, 0, 650, 8, {-2, 4}},
      {0, 4200, 900, 600, 180, 350, 5, {-3}}}},
    {"data/sea_harbour.map", "data/sea_harbour.pth", -30, 6,
     {{0, 3600, 2600, 140}, {-2400, 1400, 900, 70}, {2400, 1400, 900, 70}},
     {{0, 3000, 0, 1200, 400}},
     {{0, 2000, 1800, 900, 270, 400, 6, {-1, 1, 2}},
      {-2400, 1400, 1100, 1100, 45, 450, 5, {-2, 3}},
      {2400, 1400, 1100, 1100, 135, 450, 6, {-3}},
      {0, 0, 900, 700, 90, 300, 4, {-2, 0}},
      {0, 2000, 3600, 2800, 0, 600, 8, {-2, 4}},
      {0, 3600, 1400, 700, 180, 500, 5, {-3}}}},
    {"data/sea_open.map", "data/sea_open.pth", -60, 4,
     {{2600, 3800, 300, 20}},
     {},
     {{0, 2500, 2000, 1500, 270, 500, 6, {-1, 1, 2}},
      {-1500, 1000, 1600, 1000, 0, 450, 5, {-2, 3}},
      {1500, 1000, 1600, 1000, 180, 450, 6, {-3}},
      {0, 0, 1000, 1000, 90, 400, 4, {-2, 0}},
      {0, 2000, 4000, 3500, 0, 700, 8, {-2, 4}},
      {2600, 3800, 800, 800, 180, 350, 5, {-3}}}},
    // Hell mode's ground: one wide scorched island; its path picks are the
    // first battle's own, so none is written.
    {"data/area_hell.map", nullptr, -40, 14,
     {{0, 3000, 1400, 220}, {-2600, 1200, 900, 150}},
     {{800, 1000, 2200, 4900, 200}},
     {}},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s <resource folder> <DejaVu folder>\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    const std::string faces = argv[2];
    int failures = 0;
    auto place = [&](const char* path) { return (std::filesystem::path(root) / path).string(); };
    for (const ImageSpec& image : kImages) {
        if (!WriteImage(place(image.path), PaintImage(image))) {
            fprintf(stderr, "cannot write %s\n", image.path);
            ++failures;
        }
    }
    for (const WidgetSpec& widget : kWidgets) {
        RgbaPixels picture = PaintWidget(widget, faces);
        if (picture.rgba.empty() || !WriteImage(place(widget.path), picture)) {
            fprintf(stderr, "cannot write %s from the faces in %s\n", widget.path, faces.c_str());
            ++failures;
        }
    }
    for (const XFileSpec& mesh : kMeshes) {
        if (!WriteBytes(place(mesh.path), BuildXFile(mesh))) {
            fprintf(stderr, "cannot write %s\n", mesh.path);
            ++failures;
        }
    }
    for (const FontSpec& font : kFonts) {
        RgbaPixels page;
        if (!PaintFontPage(font, faces, page) || !WriteImage(place(font.page), page) ||
            !WriteBytes(place(font.file), FontFileText(font))) {
            fprintf(stderr, "cannot write the font %s\n", font.name);
            ++failures;
        }
    }
    for (const LevelSpec& level : kLevels) {
        const std::string picks = level.pathPick ? PathPickText(level) : "";
        if ((level.pathPick && (picks.empty() || !WriteBytes(place(level.pathPick), picks))) ||
            !WriteBytes(place(level.heightMap), HeightMapText(level))) {
            fprintf(stderr, "cannot write the level %s\n", level.heightMap);
            ++failures;
        }
    }
    failures += WriteFrontEndPictures(root, faces);
    if (!WriteBytes(place("data/map.dat"), MapDatText())) {
        fprintf(stderr, "cannot write data/map.dat\n");
        ++failures;
    }
    for (int i = 0; i < (int)CampaignLocations().size(); ++i) {
        if (CampaignLocations()[i].handWritten) continue;
        if (!WriteBytes(place(EventScriptPath(i).c_str()), EventScriptText(i))) {
            fprintf(stderr, "cannot write %s\n", EventScriptPath(i).c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
