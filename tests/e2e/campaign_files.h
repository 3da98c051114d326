// The campaign's files as a player's run sees them: the locations of map.dat
// or of a saved campaign, the flags the map offers for them, and a saved
// campaign (games.dat with its slot file) written before the program starts.
#pragma once

#include <set>
#include <string>
#include <vector>

struct MapLocation {
    int              index = -1;
    float            mapX = 0.0f, mapY = 0.0f;
    std::vector<int> routes;
    bool             friendly = false, playable = false, won = false;
};

// The location blocks of the text, by index 0 to 34; a location the text
// does not mention keeps index -1.
std::vector<MapLocation> ReadLocations(const std::string& text);

// The locations the map offers flags for, in flag order: playable, not won,
// with a route to a won location.
std::vector<int> FlagLocations(const std::vector<MapLocation>& map);

// Where the flag of a location is, as fractions of the screen.
float FlagX(const MapLocation& location);
float FlagY(const MapLocation& location);

// A saved campaign: map.dat's location blocks with the given locations won
// and held by the player, no medal, no loss, no ship sunk.
std::string CampaignWithWon(const std::string& mapDat, const std::set<int>& won);

// games.dat with one saved slot, its caption, score and campaign file (a
// name below the working folder, '\' separated); the other nine empty with
// files of their own.
std::string GameListWithSlot(int slot, const std::string& caption, int score, const std::string& file);

// The value of a key in a games.dat block ("[game] slot"); "" when missing.
std::string SlotField(const std::string& gamesDat, int slot, const std::string& key);
