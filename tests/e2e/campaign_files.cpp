/*
 * Reads and builds the campaign's line-based texts in memory: callers pass file contents in and
 * store what comes back. ReadLocations turns a text into records whose position is the location's
 * index, FlagLocations picks from those records, and FlagX and FlagY place a pick on the screen.
 * The two builders return text in the form the readers take, so a test can work out from its own
 * input what the map will offer.
 */
#include "campaign_files.h"

#include <stdlib.h>

#include <sstream>

namespace {

const int k_locations = 35;

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

std::string After(const std::string& line, const std::string& key)
{
    // Skips the key and one separator: "score: 5000" with the key "score:" gives "5000". A line no
    // longer than the key gives "", which also keeps substr within the line.
    return line.size() > key.size() ? line.substr(key.size() + 1) : "";
}

bool IsTrue(const std::string& line)
{
    return line.find("TRUE") != std::string::npos;
}

} // namespace

std::vector<MapLocation> ReadLocations(const std::string& text)
{
    std::vector<MapLocation> map(k_locations);
    std::istringstream in(text);
    std::string line;
    MapLocation* at = nullptr;
    int routesLeft = 0;
    while (std::getline(in, line)) {
        // Route lines are bare numbers, so they are counted off before any key is looked for.
        if (routesLeft > 0 && at) {
            at->routes.push_back(atoi(line.c_str()));
            --routesLeft;
        } else if (StartsWith(line, "[loc] ")) {
            const int index = atoi(line.c_str() + 6);
            // An index outside 0 to 34 clears the target, and the block's lines are then skipped
            // until the next "[loc] ".
            at = index >= 0 && index < k_locations ? &map[index] : nullptr;
            if (at) at->index = index;
        } else if (!at) {
            continue;
        } else if (StartsWith(line, "mapX: ")) {
            at->mapX = (float)atoi(line.c_str() + 6);
        } else if (StartsWith(line, "mapY: ")) {
            at->mapY = (float)atoi(line.c_str() + 6);
        } else if (StartsWith(line, "numroutes: ")) {
            routesLeft = atoi(line.c_str() + 11);
            at->routes.clear();
        } else if (StartsWith(line, "friend: ")) {
            at->friendly = IsTrue(line);
        } else if (StartsWith(line, "playable: ")) {
            at->playable = IsTrue(line);
        } else if (StartsWith(line, "won: ")) {
            at->won = IsTrue(line);
        }
    }
    return map;
}

std::vector<int> FlagLocations(const std::vector<MapLocation>& map)
{
    std::vector<int> flags;
    for (const MapLocation& l : map) {
        if (l.index < 0 || !l.playable || l.won) continue;
        for (int to : l.routes) {
            // One won neighbour is enough, and the break keeps a location from being listed twice.
            if (to >= 0 && to < (int)map.size() && map[to].won) {
                flags.push_back(l.index);
                break;
            }
        }
        if (flags.size() == 40) break;
    }
    return flags;
}

float FlagX(const MapLocation& location)
{
    // A mapX of 390 gives 400 / 800 = 0.5; FlagY moves 10 pixels up instead.
    return (location.mapX + 10.0f) / 800.0f;
}

float FlagY(const MapLocation& location)
{
    return (location.mapY - 10.0f) / 600.0f;
}

std::string CampaignWithWon(const std::string& mapDat, const std::set<int>& won)
{
    std::string out = "[skil] 0\n[tlos] 0\n";
    std::istringstream in(mapDat);
    std::string line;
    bool marked = false;
    while (std::getline(in, line)) {
        // The mark holds until the next "[loc] " line, so it covers the whole block; "playable"
        // stays as map.dat has it.
        if (StartsWith(line, "[loc] ")) marked = won.count(atoi(line.c_str() + 6)) > 0;
        if (marked && StartsWith(line, "friend: ")) line = "friend: TRUE";
        if (marked && StartsWith(line, "won: ")) line = "won: TRUE";
        out += line + "\n";
    }
    return out;
}

std::string GameListWithSlot(int slot, const std::string& caption, int score, const std::string& file)
{
    std::string out;
    for (int i = 0; i < 10; ++i) {
        const bool saved = i == slot;
        out += "[game] " + std::to_string(i) + "\n";
        out += "name: " + (saved ? caption : std::string()) + "\n";
        out += std::string("saved: ") + (saved ? "TRUE" : "FALSE") + "\n";
        out += "score: " + std::to_string(saved ? score : 0) + "\n";
        out += "file: " + (saved ? file : "resource\\data\\game" + std::to_string(i) + ".dat") + "\n\n";
    }
    return out;
}

std::string SlotField(const std::string& gamesDat, int slot, const std::string& key)
{
    std::istringstream in(gamesDat);
    std::string line;
    int at = -1;
    while (std::getline(in, line)) {
        // The key is passed with its colon, as "saved:". An empty value and a missing key both
        // give "".
        if (StartsWith(line, "[game] ")) at = atoi(line.c_str() + 7);
        else if (at == slot && StartsWith(line, key + " ")) return After(line, key);
    }
    return "";
}
