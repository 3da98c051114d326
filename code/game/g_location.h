// One place of the campaign map: its files, its place on the map, its routes
// to its neighbours and the supply that reaches it along them.
#pragma once

#include <stdint.h>

#define LOCATION_COUNT  35
#define LOCATION_ROUTES 6

// The sides of a supply line (routeSide).
enum {
    LOCATION_SIDE_ENEMY     = 0,
    LOCATION_SIDE_FRIEND    = 2,
    LOCATION_SIDE_CONTESTED = 3,
};

// The supply spread's progress at a location (searchState).
enum {
    SEARCH_PENDING = 0,
    SEARCH_SPREAD_FROM = 1,
    SEARCH_REACHED = 2,
    SEARCH_SPREAD = 3,
    SEARCH_BLOCKED = 4,
};

// A plain record: no constructor; the front end clears it.
struct cLocation {
    char     name[32];
    char     config[64];      // the event script
    char     path[64];        // the path picks
    char     height[64];      // the height map
    float    mapX, mapY;      // pixels of the 800 x 600 screen
    int32_t  route[LOCATION_ROUTES];        // neighbours, -1 empty; filled slots first
    float    routeWeight[LOCATION_ROUTES];  // the share of supply along each route
    uint8_t  supplyLine[LOCATION_ROUTES];   // computed
    uint8_t  routeSide[LOCATION_ROUTES];    // LOCATION_SIDE_*, computed
    float    supplyStrength;                // computed
    int32_t  searchState;                   // SEARCH_*, computed
    uint8_t  friendly;                      // held by the player's side ("friend" is a keyword)
    uint8_t  playable;
    uint8_t  won;
    uint8_t  active;                        // fought over or attacked
};
