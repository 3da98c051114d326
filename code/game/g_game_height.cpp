// The level's ground height: a 200 x 200 grid of cells 50 units wide about
// the origin. The cell index truncates toward zero, so the middle cells reach
// from -50 to 50.
#include "g_game.h"

#include <math.h>

namespace {

const float k_cellSize = 50.0f;
const int   k_centre = 99;

// Clamped in floating point first, so that far or bad coordinates never
// overflow the conversion.
int CellIndex(float coordinate)
{
    float cells = truncf(coordinate / k_cellSize) + k_centre;
    if (!(cells > 0.0f)) return 0;   // also NaN
    if (cells > GAME_HEIGHT_GRID - 1) return GAME_HEIGHT_GRID - 1;
    return (int)cells;
}

} // namespace

int& cGame::HeightCell(const cVector3& position)
{
    return m_heightGrid[CellIndex(position.x)][CellIndex(position.z)];
}

int cGame::GetHeight(cVector3 position)
{
    return HeightCell(position);
}

void cGame::SetHeight(cVector3 position)
{
    float y = position.y;
    // The grid holds integers; a height beyond their range is held at its end.
    if (!(y == y)) y = 0.0f;
    if (y > 2.0e9f) y = 2.0e9f;
    if (y < -2.0e9f) y = -2.0e9f;
    HeightCell(position) = (int)y;
}
