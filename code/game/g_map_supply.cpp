// The campaign map's data: the supply each side spreads along the routes from
// its home, the contested routes, the locations that can be fought over, and
// the supply that reaches a location from the other side.
#include "g_game.h"
#include "g_interface.h"

#include "../engine/dbg_win.h"

namespace {

const int k_friendHome = 0;
const int k_enemyHome  = 2;

const float k_homeStrength     = 200.0f;
const float k_wonStrengthStep  = 25.0f;   // for every five won locations, up to five times
const float k_hellHomeStrength = 400.0f;
const float k_spreadShare      = 0.75f;   // passed on at each step away from the home
const int   k_unchangedPasses  = 2;       // the spread ends when more passes change nothing

void Log(const char* text)
{
    if (Debug()) Debug()->Printf("%s", text);
}

// The neighbour along a route slot, -1 for an empty slot.
int Neighbour(const cLocation& at, int slot)
{
    int t = at.route[slot];
    return t >= 0 && t < LOCATION_COUNT ? t : -1;
}

// Each threshold below the won count adds one step, and the comparison is strict: 5 won locations
// give 200, 6 give 225, and from 26 on it is 325.
float FriendHomeStrength(int won)
{
    float strength = k_homeStrength;
    for (int threshold = 5; threshold <= 25; threshold += 5)
        if (won > threshold) strength += k_wonStrengthStep;
    return strength;
}

} // namespace

int cInterface::CountWonLocations()
{
    int won = 0;
    for (const cLocation& at : location)
        if (at.won) ++won;
    return won;
}

// Rates the strongest supply a neighbour of the other side could bring, plus one for each such
// route beyond the first, in hundredths. Strengths 150 and 80 over weights 1 and 0.5 bring 150 and
// 40, so the result is (150 + 2 - 1) / 100 = 1.51. Without an opposing neighbour it is -0.01, as
// for an index out of range.
float cInterface::CalcRouteStrength(int index)
{
    if (index < 0 || index >= LOCATION_COUNT) return -0.01f;
    const cLocation& at = location[index];
    float largest = 0.0f;
    int   routes  = 0;
    for (int j = 0; j < LOCATION_ROUTES; ++j) {
        int t = Neighbour(at, j);
        if (t < 0 || location[t].friendly == at.friendly) continue;
        float brought = location[t].supplyStrength * at.routeWeight[j];
        if (brought > largest) largest = brought;
        ++routes;
    }
    return (largest + routes - 1) / 100.0f;
}

// Packs the valid routes to the front in place, each with its weight: 4, -1, 99, 7 becomes 4, 7
// and then -1. The write slot cannot pass the read slot, so nothing unread is lost.
void cInterface::DropBadRoutes(int index)
{
    if (index < 0 || index >= LOCATION_COUNT) return;
    cLocation& at   = location[index];
    int        kept = 0;
    for (int j = 0; j < LOCATION_ROUTES; ++j) {
        if (at.route[j] == -1) continue;
        if (at.route[j] < 0 || at.route[j] >= LOCATION_COUNT) {
            if (Debug()) Debug()->Printf("Location %d: route to %d dropped, no such location.\n", index, at.route[j]);
            continue;
        }
        at.route[kept]       = at.route[j];
        at.routeWeight[kept] = at.routeWeight[j];
        ++kept;
    }
    for (int j = kept; j < LOCATION_ROUTES; ++j) {
        at.route[j]       = -1;
        at.routeWeight[j] = 0.0f;
    }
}

// Works outward from the home in passes. The caller must have set the home's strength and
// SEARCH_SPREAD_FROM and put the other locations at SEARCH_PENDING.
void cInterface::SpreadSupply(bool friendSide)
{
    const uint8_t side     = friendSide ? 1 : 0;
    const uint8_t lineSide = friendSide ? LOCATION_SIDE_FRIEND : LOCATION_SIDE_ENEMY;
    auto ofSide = [&](int t) { return t >= 0 && location[t].friendly == side; };

    // The pending count never rises (nothing returns to pending), so it can
    // change at most 35 times and the unchanged passes always end the spread.
    int  previousPending = -1;
    int  unchanged       = 0;
    bool last            = false;
    while (!last) {
        int pending = 0;
        for (const cLocation& at : location)
            if (at.searchState == SEARCH_PENDING) ++pending;
        last = true;

        for (cLocation& at : location) {
            bool linked = false;
            for (int j = 0; j < LOCATION_ROUTES; ++j) linked = linked || ofSide(Neighbour(at, j));
            // Overrides whatever state the location had, so a home the side does not hold, or one
            // with no neighbour of its side, spreads nothing.
            if (at.friendly != side || !linked) at.searchState = SEARCH_BLOCKED;
            if (at.searchState == SEARCH_PENDING) last = false;
            if (at.searchState != SEARCH_SPREAD_FROM) continue;

            at.searchState = SEARCH_SPREAD;
            float passed   = k_spreadShare * at.supplyStrength;
            for (int j = 0; j < LOCATION_ROUTES; ++j) {
                int t = Neighbour(at, j);
                if (!ofSide(t) || location[t].searchState >= SEARCH_SPREAD) continue;
                float reached = passed * at.routeWeight[j];
                // The largest supply counts, not the sum. A home at 200 passes 0.75 * 200 * 0.5 =
                // 75 over a weight of 0.5.
                if (reached > location[t].supplyStrength) location[t].supplyStrength = reached;
                // Not SEARCH_SPREAD_FROM yet, or a location later in the table would spread within
                // the same pass. One still due to spread in this pass is put back and waits for
                // the next.
                location[t].searchState = SEARCH_REACHED;
                at.supplyLine[j]        = 1;
                at.routeSide[j]         = lineSide;
            }
        }

        if (pending == previousPending) ++unchanged;
        else unchanged = 0;
        previousPending = pending;
        // Locations linked to each other but cut off from the home stay pending and would keep the
        // loop going; the third repeat of the same count ends it.
        if (unchanged > k_unchangedPasses) last = true;
        for (cLocation& at : location)
            if (at.searchState == SEARCH_REACHED) at.searchState = SEARCH_SPREAD_FROM;
    }
}

void cInterface::RecomputeMap()
{
    Log("Battlemap data invalid, recomputing.\n");
    m_mapDirty = 0;
    for (cLocation& at : location) {
        at.supplyStrength = 0.0f;
        at.searchState    = SEARCH_PENDING;
        for (uint8_t& line : at.supplyLine) line = 0;
    }

    Log("  Generating US supply lines.\n");
    location[k_friendHome].supplyStrength = FriendHomeStrength(CountWonLocations());
    location[k_friendHome].searchState    = SEARCH_SPREAD_FROM;
    SpreadSupply(true);

    // The first spread left the other side's locations blocked, so the states start over.
    // Strengths and lines stay, as they hold the friendly side's result.
    for (cLocation& at : location) at.searchState = SEARCH_PENDING;
    Log("  Generating JAPANESE supply lines.\n");
    location[k_enemyHome].supplyStrength = Game() && Game()->m_hellMode ? k_hellHomeStrength : k_homeStrength;
    location[k_enemyHome].searchState    = SEARCH_SPREAD_FROM;
    SpreadSupply(false);

    Log("  Calculating contested routes.\n");
    for (int i = 0; i < LOCATION_COUNT; ++i) {
        cLocation& at = location[i];
        for (int j = 0; j < LOCATION_ROUTES; ++j) {
            int t = Neighbour(at, j);
            if (t < 0) continue;
            int back = 0;
            for (int k = 0; k < LOCATION_ROUTES; ++k)
                if (location[t].route[k] == i) back = k;
            // A route that no supply ran along from either end is contested, even between two
            // locations of one side. Where both list each other, marking it here keeps the far end
            // from marking it again.
            if (at.supplyLine[j] || location[t].supplyLine[back]) continue;
            at.supplyLine[j] = 1;
            at.routeSide[j]  = LOCATION_SIDE_CONTESTED;
        }
    }

    Log("  Generating clickables.\n");
    GenerateFlags();
    Log("  Done.\n");
}

// Offers playable locations not yet won that border a won one, in table order, until the flags run
// out. Entries in use are packed at the front.
void cInterface::GenerateFlags()
{
    for (int n = 0; n < INTERFACE_FLAGS; ++n) {
        m_clickable[n]     = 0;
        m_clickLocation[n] = -1;
    }
    int n = 0;
    for (int i = 0; i < LOCATION_COUNT && n < INTERFACE_FLAGS; ++i) {
        const cLocation& at = location[i];
        if (!at.playable || at.won) continue;
        bool nearWon = false;
        for (int j = 0; j < LOCATION_ROUTES && !nearWon; ++j) {
            int t   = Neighbour(at, j);
            nearWon = t >= 0 && location[t].won;
        }
        if (!nearWon) continue;
        m_clickable[n]     = 1;
        m_clickLocation[n] = i;
        // The flag sits 10 pixels right of and above the map point, as fractions of the screen:
        // 390, 310 gives 0.5, 0.5.
        m_flag[n].SetPos((at.mapX + 10.0f) / 800.0f, (at.mapY - 10.0f) / 600.0f);
        ++n;
    }
}
