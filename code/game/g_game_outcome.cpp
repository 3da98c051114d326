// The battle's outcome: the win and loss checks of every play step, the end
// of a battle and its medals.
#include "g_game.h"

#include "g_entity_mngr.h"
#include "g_interface.h"

#include "../engine/dbg_win.h"
#include "../engine/rndr_mesh.h"
#include "../engine/ui_text.h"

namespace {

// The medal kinds a battle awards; 0 and 1 are the campaign's.
enum {
    // The values index the interface's m_medalCount and m_battleMedal, so renumbering one would
    // credit a different medal.
    MEDAL_SHIPS_SUNK_5  = 2,   // the campaign's ships sunk reached a multiple of 5
    MEDAL_HEAVY_LOSSES  = 3,   // three quarters of the friendly units lost
    MEDAL_GUNS_INTACT   = 4,   // all ten gun positions alive
    MEDAL_LOCATION3     = 5,
    MEDAL_SHIPS_SUNK    = 6,
    MEDAL_LANDING_SAFE  = 7,   // at most one friendly landing craft lost
    MEDAL_FEW_GUNS_LEFT = 8,   // fewer than three gun positions alive
    MEDAL_SHIPS_SUNK_25 = 9,   // ... a multiple of 25
};

void Log(const char* text)
{
    if (Debug()) Debug()->Printf("%s", text);
}

// A half of the landing craft needs at least one of them.
bool HalfAshore(int ashore, int total)
{
    // Doubling the count avoids rounding the half down: of 5 craft, 3 ashore pass (6 >= 5) and 2
    // do not (4 < 5), though 5 / 2 would be 2.
    return ashore > 0 && 2 * ashore >= total;
}

int Sum(const int (&counts)[4])
{
    return counts[0] + counts[1] + counts[2] + counts[3];
}

} // namespace

// Runs from the final causes to the provisional ones: no gun left, a loss already flagged, then
// enemy landing craft ashore. Heavy losses of friendly landing craft only note a reason and do not
// end the battle here.
bool cGame::CheckGameLost()
{
    bool anyGun = false;
    // Judged by health and not by m_alive; one position above 0 is enough to go on.
    for (const cGunPos& gun : m_gunPos) anyGun = anyGun || gun.m_health > 0.0f;
    if (!anyGun) {
        Log("cGame::CheckGameLost() - All GunPos Dead.\n");
        m_lossReason = 4;
        m_LevelLost  = true;
        return true;
    }
    if (m_LevelLost) {
        Log("cGame::CheckGameLost() - m_LevelLost == true\n");
        return true;
    }
    const int enemyLcs = m_enemyTotal[GAME_STAT_LANDING_CRAFT];
    // With 8 enemy craft, 4 ashore lose the battle and 3 do not.
    if (enemyLcs > 0 && HalfAshore(m_lcsAshore, enemyLcs)) {
        Log("cGame::CheckGameLost() - .5 EnemyLCS ashore\n");
        m_lossReason = 1;
        // A lost battle earns no victory medals.
        m_LevelLost = true;
        return true;
    }
    const int friendLcs = m_friendTotal[GAME_STAT_LANDING_CRAFT];
    if (friendLcs > 0) {
        const int lost = m_friendLost[GAME_STAT_LANDING_CRAFT];
        // Integer halves: of 5 craft, 5 / 2 is 2, so 3 lost are enough; of 4, it also takes 3. All
        // of them lost gives reason 2, fewer gives reason 3.
        if (lost >= friendLcs || lost > friendLcs / 2) {
            // This check runs each play step, so m_lossNoted keeps the line from being logged
            // again while the losses stand.
            if (!m_lossNoted)
                Log(lost >= friendLcs ? "cGame::CheckGameLost() - All FriendLCS sunk\n"
                                      : "cGame::CheckGameLost() - .5 FriendLCS sunk\n");
            m_lossReason = lost >= friendLcs ? 2 : 3;
            m_lossNoted  = true;
            m_halfDone   = false;
        } else {
            m_lossNoted = false;
        }
    }
    return false;
}

// Only m_LevelWon gives true. The landing craft counts merely set m_halfDone, by craft ashore when
// the player's side has any, otherwise by enemy craft sunk.
bool cGame::CheckGameWon()
{
    if (m_LevelWon) {
        Log("cGame::CheckGameWon() - m_LevelWon == true\n");
        return true;
    }
    const int friendLcs = m_friendTotal[GAME_STAT_LANDING_CRAFT];
    const int enemyLcs  = m_enemyTotal[GAME_STAT_LANDING_CRAFT];
    if (friendLcs > 0) {
        const bool half = HalfAshore(m_lcsAshore, friendLcs);
        if (half && !m_halfDone) Log("cGame::CheckGameWon() - .5 FriendLCS ashore\n");
        m_halfDone = half;
    } else if (enemyLcs > 0 && m_enemyDestroyed[GAME_STAT_LANDING_CRAFT] > enemyLcs / 2) {
        // Sinking needs more than half: of 8 enemy craft, 5 and not 4. The ashore test accepts
        // exactly half.
        if (!m_halfDone) Log("cGame::CheckGameWon() - .5 EnemyLCS sunk\n");
        m_halfDone = true;
    }
    return false;
}

void cGame::SetGameOver()
{
    Log("cGame::SetGameOver(); [RUN]\n");
    if (m_pInterface) m_pInterface->m_losses += 1;
    // The medals come before ClearAll, because they read the enemy plane count from the entity
    // manager, and ClearAll deletes the entities.
    CalcMedals();
    m_paused = true;
    m_phase  = GAME_PHASE_INTERFACE;
    if (m_pInterface) m_pInterface->SetActive(true, false, INTERFACE_STATE_GAME_OVER, false);
    if (TextManager()) TextManager()->DeleteAllMessages();
    ClearAll();
    if (MeshManager()) MeshManager()->DeleteAllMeshes();
}

// The battle's entities and events stay until the end screen quits the game.
void cGame::SetGameWon()
{
    Log("cGame::SetGameWon(); [RUN]\n");
    CalcMedals();
    m_paused = true;
    AddScore(10000);
    if (m_pInterface) m_pInterface->SetActive(true, false, INTERFACE_STATE_GAME_WON, false);
    if (TextManager()) TextManager()->DeleteAllMessages();
    m_phase = GAME_PHASE_INTERFACE;
    if (MeshManager()) MeshManager()->DeleteAllMeshes();
}

void cGame::CalcMedals()
{
    Log("cGame::CalcMedals(); [RUN]\n");
    // Counts m_alive, while the loss check goes by m_health.
    int alive = 0;
    for (const cGunPos& gun : m_gunPos) alive += gun.m_alive ? 1 : 0;
    cInterface* record = m_pInterface;
    // Needs an interface: callers test record first. One count runs on across battles, the other
    // flag marks the current battle.
    auto award = [record](int kind) {
        record->m_medalCount[kind] += 1;
        record->m_battleMedal[kind] = 1;
    };
    if (record)
        for (uint8_t& medal : record->m_battleMedal) medal = 0;

    const int sunk = m_enemyDestroyed[GAME_STAT_SHIPS];
    if (record && sunk > 0) {
        const int before = record->m_shipsSunk;
        record->m_shipsSunk = before + sunk;
        // The quotient finds the next multiple above the old total. From 23, 3 more make 26 and
        // pass 25; from 12, 4 more make 16 and pass 15; from 11, 2 more make 13 and pass neither.
        // The 25 is tested first because its multiples are multiples of 5 too, and only one of the
        // three is awarded.
        if (record->m_shipsSunk >= (before / 25 + 1) * 25)
            award(MEDAL_SHIPS_SUNK_25);
        else if (record->m_shipsSunk >= (before / 5 + 1) * 5)
            award(MEDAL_SHIPS_SUNK_5);
        else
            award(MEDAL_SHIPS_SUNK);
    }
    const int planesLeft = EntityManager() ? EntityManager()->GetEnemyPlaneCount() : 0;
    // Planes destroyed are worked out from those remaining: 20 in total with 6 left gives 14. This
    // stands before the return below so that a lost battle gets the figure too.
    m_enemyDestroyed[GAME_STAT_PLANES] = m_enemyTotal[GAME_STAT_PLANES] - planesLeft;
    // A lost battle keeps the ship medal given above; the medals below are for battles not lost.
    if (m_LevelLost || !record) return;

    if (record->m_selected == 3) award(MEDAL_LOCATION3);
    if (alive < 3)
        award(MEDAL_FEW_GUNS_LEFT);
    else if (alive == GAME_GUN_POSITIONS)
        award(MEDAL_GUNS_INTACT);
    const int friends = Sum(m_friendTotal);
    // The casts matter, since integer division would give 0 for any loss short of the total. 9 of
    // 12 units is 0.75 and earns the medal.
    if (friends > 0 && (float)Sum(m_friendLost) / (float)friends >= 0.75f) award(MEDAL_HEAVY_LOSSES);
    const int friendLcs = m_friendTotal[GAME_STAT_LANDING_CRAFT];
    if (friendLcs > 0 && m_friendLost[GAME_STAT_LANDING_CRAFT] <= 1) award(MEDAL_LANDING_SAFE);
}
