// Levels of the demo content: a 200 x 200 height map of islands in the sea
// and a path-pick file of flight circuits over them, both plain text. The
// cells are 50 units wide, cell 99 at the world's origin; heights below 0 are
// sea. Deterministic: the same table line gives the same bytes.
#pragma once

#include <string>
#include <vector>

struct IslandSpec {
    float x, z;      // centre
    float radius;    // out to where the sea floor starts
    int   peak;      // height at the centre
};

// A strait kept at the sea floor between two points, across any island.
struct LaneSpec {
    float x0, z0, x1, z1;
    float halfWidth;
};

// One path: targets on an ellipse about a centre, starting at the given angle
// and flown anticlockwise seen from above, then the markers that end the list
// (-1 a b: branch to path a or b; -2 p: jump to path p; -3: the next path).
struct RouteSpec {
    float            x, z;
    float            radiusX, radiusZ;
    float            startDegrees;
    float            altitude;
    int              targets;
    std::vector<int> tail;
};

struct LevelSpec {
    const char*             heightMap;   // below the resource folder, '/' separated
    const char*             pathPick;    // null: a height map only
    int                     seaFloor;    // height of the open sea, below 0
    int                     roughness;   // +- noise on every cell
    std::vector<IslandSpec> islands;
    std::vector<LaneSpec>   lanes;
    std::vector<RouteSpec>  routes;      // path i is route i; targets numbered in order
};

std::string HeightMapText(const LevelSpec& spec);
// Empty when a route does not fit a path's ten entries or the target table.
std::string PathPickText(const LevelSpec& spec);
