// The demo content's named colours, shared by the pictures, fonts and screens.
#pragma once

#include "image_gen.h"

// Compile-time colours, all with alpha 255, so a pattern that scales alpha starts from full
// opacity and the others paint opaque pixels. Being inline, each constant is one object however
// many sources include the header, and a changed value reaches every picture that uses it.
inline constexpr Rgba k_white  = {255, 255, 255, 255};
inline constexpr Rgba k_black  = {0, 0, 0, 255};
inline constexpr Rgba k_grey   = {160, 160, 160, 255};
inline constexpr Rgba k_pale   = {214, 222, 234, 255};
inline constexpr Rgba k_gold   = {236, 196, 64, 255};
inline constexpr Rgba k_yellow = {255, 224, 64, 255};
inline constexpr Rgba k_red    = {235, 64, 48, 255};
inline constexpr Rgba k_rust   = {120, 36, 30, 255};
inline constexpr Rgba k_brown  = {78, 52, 30, 255};
inline constexpr Rgba k_blue   = {90, 150, 255, 255};
inline constexpr Rgba k_navy   = {18, 34, 62, 255};
inline constexpr Rgba k_deep   = {6, 12, 26, 255};
inline constexpr Rgba k_steel  = {70, 90, 120, 255};
inline constexpr Rgba k_paper  = {236, 226, 198, 255};
inline constexpr Rgba k_land   = {112, 124, 74, 255};
inline constexpr Rgba k_sand   = {196, 184, 140, 255};
