// The demo campaign: map.dat's 35 location blocks and the event script of
// every location but those written by hand, from one table. Scripts are made
// from a few battle templates, varied by the location's index so no two play
// alike. Deterministic: the same table gives the same bytes.
#pragma once

#include <string>
#include <vector>

enum class Battle {
    AirRaid,      // flights of planes on the circuits, no landing craft
    Surface,      // enemy ships at anchor and a flight overhead
    BeachDefence, // enemy landing craft run for the beach
    Landing,      // our landing craft go ashore under the bunkers
};

struct LocationSpec {
    const char* name;
    const char* code;     // the script is "data\area_<code>.dat"
    const char* terrain;  // "data\<terrain>.map" and ".pth"
    int         mapX, mapY;
    bool        friendSide;
    bool        playable;
    bool        handWritten; // the script is in content/resource/data
    Battle      battle;
};

// The campaign's locations, 0 to 34.
const std::vector<LocationSpec>& CampaignLocations();

std::string MapDatText();
std::string EventScriptText(int location);
// The script's file name below the resource folder, '/' separated.
std::string EventScriptPath(int location);
