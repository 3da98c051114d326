// Writes the demo content's generated files (meshes, images and the front
// end's widget pictures) below the resource folder given as the first
// argument; labels are drawn with the TrueType font file given second. One
// table line per file.
#include "file_bytes.h"
#include "image_gen.h"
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
    {"ui/i_cursor.tga",          32,  32, Pattern::Arrow,  {250, 250, 250, 255}, {0, 0, 0, 255},       0,  0},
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
};

const MaterialSpec kHullGrey  = {"HullGrey", 0.55f, 0.58f, 0.62f, 8.0f, "hull.tga"};
const MaterialSpec kDeckWood  = {"DeckWood", 0.60f, 0.45f, 0.28f, 2.0f, "deck.bmp"};
const MaterialSpec kKeelRed   = {"KeelRed", 0.50f, 0.10f, 0.08f, 2.0f, ""};
const MaterialSpec kGunMetal  = {"GunMetal", 0.30f, 0.32f, 0.34f, 20.0f, "gun.bmp"};
const MaterialSpec kCamo      = {"Camo", 0.36f, 0.40f, 0.24f, 4.0f, "plane.tga"};
const MaterialSpec kWingGrey  = {"WingGrey", 0.50f, 0.52f, 0.50f, 4.0f, ""};
const MaterialSpec kFoam      = {"Foam", 0.90f, 0.95f, 1.00f, 0.0f, "wake.tga"};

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
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s <resource folder> <font file>\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    const std::string font = argv[2];
    int failures = 0;
    auto place = [&](const char* path) { return (std::filesystem::path(root) / path).string(); };
    for (const ImageSpec& image : kImages) {
        if (!WriteImage(place(image.path), PaintImage(image))) {
            fprintf(stderr, "cannot write %s\n", image.path);
            ++failures;
        }
    }
    for (const WidgetSpec& widget : kWidgets) {
        RgbaPixels picture = PaintWidget(widget, font);
        if (picture.rgba.empty() || !WriteImage(place(widget.path), picture)) {
            fprintf(stderr, "cannot write %s with the font %s\n", widget.path, font.c_str());
            ++failures;
        }
    }
    for (const XFileSpec& mesh : kMeshes) {
        if (!WriteBytes(place(mesh.path), BuildXFile(mesh))) {
            fprintf(stderr, "cannot write %s\n", mesh.path);
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
