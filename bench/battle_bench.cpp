// One play step of a full battle through the game's own step, under Google
// Benchmark: 60 enemy planes flying a square path in formations of four over
// two lines of 30 warships each, friends and enemies 300 apart and facing each
// other, all of them firing in bursts at what is in range; player shells in
// flight trailing smoke and smoke emitters fill the table of 300 entities but
// for 60 slots left to the two sides' shells, on the demo content. Nobody's life runs out, so every timed step sees the
// same fight, and shells that end are replaced between timed steps. The
// counter "step_share_%" is the step's cost as a share of the 1/60 s step.
#include "bench_world.h"

#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

const double k_stepSeconds = 1.0 / 60.0;
const int    k_planes      = 60;
const int    k_shipsASide  = 30;
const int    k_formations  = 15;
const float  k_endless     = 1.0e9f;
const float  k_friendLine  = 700.0f;   // z of the friendly line, the enemy's 300 beyond
const int    k_roomToFire  = 60;       // table slots the filler leaves free

const char* const k_planeNames[] = {"zero", "zero2", "val"};
const char* const k_enemyShips[] = {"j_destroyer", "j_cruiser"};
const char* const k_friendShips[] = {"a_destroyer", "a_cruiser", "a_escort"};

// The battle: its world and the table filled.
class cBattle {
public:
    bool Start()
    {
        if (!m_bench.Start("battle_bench")) return false;
        m_shell = AmmoManager()->GetAmmoDesc("40mm");
        m_smoke = EmitterManager()->GetEmitterDesc("smoke");
        const cMoveDesc* flight = MoveManager()->GetMoveDesc("fs2_fr3");
        if (!m_shell || !m_smoke || !flight || !TakeDescriptions()) {
            fprintf(stderr, "battle_bench: the demo content lacks \"40mm\", \"smoke\", \"fs2_fr3\" or a plane or ship\n");
            return false;
        }
        cGame* game = Game();
        for (auto& row : game->m_heightGrid)
            for (int& cell : row) cell = -10;
        // One square of four targets; each formation starts at its own corner.
        const cVector3 corners[4] = {cVector3(-1500, 300, 3000), cVector3(1500, 300, 3000), cVector3(1500, 300, 500),
                                     cVector3(-1500, 300, 500)};
        for (int i = 0; i < 4; ++i) game->m_pathTargets[i] = corners[i];
        const int path[] = {0, 1, 2, 3, -1, 0, 0};
        for (int i = 0; i < 7; ++i) game->m_paths[0][i] = path[i];
        for (int i = 0; i < k_planes; ++i) {
            const int f = i % k_formations;
            const cVector3 at = corners[f % 4] + cVector3(0.0f, (float)f * 10.0f, -(float)(i / k_formations) * 60.0f);
            auto* plane = new cEnemy;
            cMoveDesc move = *flight;
            plane->Init(&m_planes[i % 3], &move);
            plane->GetMove().SetFnum(f);
            plane->GetMove().SetOffset(cVector3((float)(i / k_formations) * 40.0f, 0.0f, -40.0f));
            plane->GetMove().Place(at, cVector3(0.0f, 0.0f, 2.5f));
            EntityManager()->AddEntity(plane);
        }
        for (int i = 0; i < k_shipsASide; ++i) {
            const float x = -1450.0f + 100.0f * (float)i;
            auto* friendShip = new cFriend;
            friendShip->Init(&m_friendShips[i % 3], Anchor(2 * i, cVector3(x, 0.0f, k_friendLine), 0.0f));
            EntityManager()->AddEntity(friendShip);
            auto* enemyShip = new cEnemy;
            cMoveDesc anchor = *Anchor(2 * i + 1, cVector3(x, 0.0f, k_friendLine + 300.0f), 180.0f);
            enemyShip->Init(&m_enemyShips[i % 2], &anchor);
            EntityManager()->AddEntity(enemyShip);
        }
        return true;
    }

    // Room is kept for the shells both sides fire.
    void TopUp() { m_bench.TopUp(m_shell, m_smoke, k_roomToFire); }
    // The friends' and the enemies' shells in flight: the fight goes on.
    void CountFire(double* friendShells, double* enemyShells) const
    {
        for (int i = 0; i < EntityManager()->GetCapacity(); ++i) {
            const cEntity* e = EntityManager()->GetEntityAt(i);
            if (!e) continue;
            *friendShells += e->GetType() == ENT_TYPE_FRIEND_AMMO;
            *enemyShells += e->GetType() == ENT_TYPE_ENEMY_AMMO || e->GetType() == ENT_TYPE_ENEMY_TORPEDO;
        }
    }

    void Stop() { m_bench.Stop(); }

private:
    // The demo's descriptions, copied with a life that never runs out.
    bool TakeDescriptions()
    {
        for (int i = 0; i < 3; ++i) {
            const cEnemyDesc* plane = EnemyManager()->GetEnemyDesc(k_planeNames[i]);
            const cFriendDesc* ship = FriendManager()->GetFriendDesc(k_friendShips[i]);
            const cEnemyDesc* enemy = EnemyManager()->GetEnemyDesc(k_enemyShips[i % 2]);
            if (!plane || !ship || !enemy) return false;
            m_planes[i]      = *plane;
            m_friendShips[i] = *ship;
            m_planes[i].life = m_friendShips[i].life = k_endless;
            if (i < 2) {
                m_enemyShips[i]      = *enemy;
                m_enemyShips[i].life = k_endless;
            }
        }
        return true;
    }

    // Ship n's own float move at the point, turned to the heading (degrees).
    const cMoveDesc* Anchor(int n, const cVector3& at, float heading)
    {
        m_anchorPoints[n][0] = at;
        m_anchorPoints[n][1] = cVector3(0.0f, heading, 0.0f);
        cMoveDesc& move = m_anchors[n];
        move.m_name   = "anchor";
        move.m_type   = MOVE_TYPE_FLOAT;
        move.m_count  = 2;
        move.m_points = m_anchorPoints[n];
        return &move;
    }

    cBenchWorld         m_bench;
    const cAmmoDesc*    m_shell   = nullptr;
    const cEmitterDesc* m_smoke   = nullptr;
    cEnemyDesc          m_planes[3];
    cEnemyDesc          m_enemyShips[2];
    cFriendDesc         m_friendShips[3];
    cMoveDesc           m_anchors[2 * k_shipsASide];
    cVector3            m_anchorPoints[2 * k_shipsASide][2];
};

cBattle* g_battle = nullptr;

void BM_PlayStep(benchmark::State& state)
{
    for (int i = 0; i < 120; ++i) {   // the emitters fill the particle pool
        g_battle->TopUp();
        Game()->UpdateFrame();
    }
    double seconds = 0.0, friendShells = 0.0, enemyShells = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        g_battle->CountFire(&friendShells, &enemyShells);
        g_battle->TopUp();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        Game()->UpdateFrame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["step_share_%"]  = 100.0 * seconds / (double)state.iterations() / k_stepSeconds;
    state.counters["friend_shells"] = friendShells / (double)state.iterations();
    state.counters["enemy_shells"]  = enemyShells / (double)state.iterations();
}
BENCHMARK(BM_PlayStep)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    benchmark::Initialize(&argc, argv);
    const char* folder = argc > 1 ? argv[1] : VORLANE_GAME_DIR_PATH;
    if (chdir(folder) != 0) {
        fprintf(stderr, "battle_bench: no game folder %s\n", folder);
        return 1;
    }
    cBattle battle;
    if (!battle.Start()) return 1;
    g_battle = &battle;
    benchmark::RunSpecifiedBenchmarks();
    battle.Stop();
    return 0;
}
