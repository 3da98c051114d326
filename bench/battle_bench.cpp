// One play step of a full battle through the game's own step, under Google
// Benchmark: 60 planes flying a square path in formations of four, 60 ships
// riding at anchor, 90 player shells in flight trailing smoke and 90 smoke
// emitters, 300 entities, on the demo content. Shells that end are replaced
// between timed steps, so every timed step sees a full table. The counter
// "step_share_%" is the step's cost as a share of the 1/60 s step.
#include "bench_world.h"

#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>

namespace {

const double k_stepSeconds = 1.0 / 60.0;
const int    k_planes      = 60;
const int    k_ships       = 60;
const int    k_formations  = 15;

// A plane or a ship moved by its move description.
class cMover : public cEntity {
public:
    cMover(uint16_t type, const cMoveDesc* desc, const cVector3& at, const cVector3& velocity)
    {
        m_name   = type == ENT_TYPE_ENEMY_PLANE ? "plane" : "ship";
        m_type   = type;
        m_state  = ENT_STATE_ACTIVE;
        m_flags  = ENT_FLAG_COLLIDABLE;
        m_radius = 20.0f;
        m_life   = 1.0e9f;
        SetMove(desc);
        m_move.Place(at, velocity);
        m_world = m_move.GetTransform();
    }
    cMove& Move() { return m_move; }
    void   Update() override { m_world = m_move.Update(-1, false); }
};

// The battle: its world and the table filled.
class cBattle {
public:
    bool Start()
    {
        if (!m_bench.Start("battle_bench")) return false;
        m_shell = m_bench.m_ammo.GetAmmoDesc("40mm");
        m_smoke = m_bench.m_emitters.GetEmitterDesc("smoke");
        const cMoveDesc* flight = m_bench.m_moves.GetMoveDesc("fs2_fr3");
        const cMoveDesc* anchor = m_bench.m_moves.GetMoveDesc("ship_anchor_east");
        if (!m_shell || !m_smoke || !flight || !anchor) {
            fprintf(stderr, "battle_bench: the demo content lacks \"40mm\", \"smoke\", \"fs2_fr3\" or \"ship_anchor_east\"\n");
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
            auto* plane = new cMover(ENT_TYPE_ENEMY_PLANE, flight, at, cVector3(0.0f, 0.0f, 2.5f));
            plane->Move().SetFnum(f);
            plane->Move().SetOffset(cVector3((float)(i / k_formations) * 40.0f, 0.0f, -40.0f));
            m_bench.m_entities.AddEntity(plane);
        }
        for (int i = 0; i < k_ships; ++i)
            m_bench.m_entities.AddEntity(new cMover(ENT_TYPE_ENEMY_SHIP, anchor, cVector3(0.0f), cVector3(0.0f)));
        return true;
    }

    void TopUp() { m_bench.TopUp(m_shell, m_smoke); }

    void Stop() { m_bench.Stop(); }

private:
    cBenchWorld         m_bench;
    const cAmmoDesc*    m_shell   = nullptr;
    const cEmitterDesc* m_smoke   = nullptr;
};

cBattle* g_battle = nullptr;

void BM_PlayStep(benchmark::State& state)
{
    for (int i = 0; i < 120; ++i) {   // the emitters fill the particle pool
        g_battle->TopUp();
        Game()->UpdateFrame();
    }
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        g_battle->TopUp();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        Game()->UpdateFrame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["step_share_%"] = 100.0 * seconds / (double)state.iterations() / k_stepSeconds;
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
