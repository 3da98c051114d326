/*
 * Turns a LevelSpec into two texts. HeightMapText samples Height at the middle of every cell, row
 * by row along z; PathPickText places each route's targets on its ellipse and lists their numbers
 * per path. Both only read the spec and return a string, so they can be called in either order.
 */
#include "level_gen.h"

#include "image_gen.h"

#include <math.h>
#include <stdio.h>

namespace {

const int   k_cells      = 200;
const int   k_originCell = 99;
const float k_cellSize   = 50.0f;
const int   k_pathLength = 10;
const int   k_maxTargets = 300;

// The world position of a cell's middle (cell 99 spans -50 to 50).
float CellMiddle(int cell)
{
    // Cell 99 is twice as wide as its neighbours, so the others shift by half a cell: cell 100
    // gives 50 + 25 = 75, cell 98 gives -75.
    return cell == k_originCell ? 0.0f : (cell - k_originCell) * k_cellSize + (cell > k_originCell ? 25.0f : -25.0f);
}

float DistanceToSegment(float x, float z, const LaneSpec& lane)
{
    float dx = lane.x1 - lane.x0, dz = lane.z1 - lane.z0;
    float length2 = dx * dx + dz * dz;
    // The clamp below keeps the nearest point between the ends; a lane of zero length acts as a
    // single point.
    float t = length2 > 0 ? ((x - lane.x0) * dx + (z - lane.z0) * dz) / length2 : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    float px = lane.x0 + t * dx - x, pz = lane.z0 + t * dz - z;
    return sqrtf(px * px + pz * pz);
}

// Islands rise from the sea floor to their peak with a rounded top; lanes
// cut through; the noise roughens land and sea alike.
int Height(const LevelSpec& spec, float x, float z)
{
    float h = (float)spec.seaFloor;
    for (const IslandSpec& island : spec.islands) {
        float d = sqrtf((x - island.x) * (x - island.x) + (z - island.z) * (z - island.z)) / island.radius;
        if (d >= 1) continue;
        float rise = (1 - d * d) * (1 - d * d);
        float top  = spec.seaFloor + (island.peak - spec.seaFloor) * rise;
        // Overlapping islands take the higher surface and do not add up. Floor -40, peak 100 and d
        // = 0.5 give -40 + 140 * 0.5625 = 38.75.
        if (top > h) h = top;
    }
    for (const LaneSpec& lane : spec.lanes)
        if (DistanceToSegment(x, z, lane) < lane.halfWidth && h > spec.seaFloor) h = (float)spec.seaFloor;
    // Comes after the lanes so that their beds are roughened too. Cell middles run from -4975 to
    // 5025, so the offset keeps the sampled coordinates positive.
    h += (ValueNoise(x + 10000, z + 10000, 150) * 2 - 1) * spec.roughness;
    return (int)lroundf(h);
}

} // namespace

std::string HeightMapText(const LevelSpec& spec)
{
    std::string text;
    char        number[16];
    for (int j = 0; j < k_cells; ++j) {
        for (int i = 0; i < k_cells; ++i) {
            snprintf(number, sizeof(number), i ? " %d" : "%d", Height(spec, CellMiddle(i), CellMiddle(j)));
            text += number;
        }
        text += "\n";
    }
    return text;
}

std::string PathPickText(const LevelSpec& spec)
{
    std::string targets = "targets:\n", paths = "paths:\n";
    char        line[128];
    int         next = 0;
    for (size_t p = 0; p < spec.routes.size(); ++p) {
        const RouteSpec& route = spec.routes[p];
        // Tail markers count towards the ten entries: 7 targets with -1 a b just fit, 8 do not.
        // One route that fails empties the whole text.
        if (route.targets + (int)route.tail.size() > k_pathLength || next + route.targets > k_maxTargets) return "";
        snprintf(line, sizeof(line), "path: %d list:", (int)p);
        paths += line;
        // next runs on across routes: if path 0 has 7 targets, path 1 starts at target 7.
        for (int t = 0; t < route.targets; ++t, ++next) {
            float a = (route.startDegrees + 360.0f * t / route.targets) * 3.14159265f / 180.0f;
            // + 0 writes -0 as 0.
            snprintf(line, sizeof(line), "target: %d %.1f %.1f %.1f\n", next, route.x + route.radiusX * cosf(a) + 0.0f,
                     route.altitude, route.z + route.radiusZ * sinf(a) + 0.0f);
            targets += line;
            snprintf(line, sizeof(line), " %d", next);
            paths += line;
        }
        for (int marker : route.tail) {
            snprintf(line, sizeof(line), " %d", marker);
            paths += line;
        }
        paths += "\n";
    }
    return targets + paths + "done\n";
}
