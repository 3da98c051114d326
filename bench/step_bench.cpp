// One play step of a full entity table: 100 ships under way, 100 player
// shells in flight over them and 100 smoke emitters, through the game's own
// step (particles, trails, texts, entity update and the collision pass over
// all 44,850 pairs, sounds). Prints the step's median cost and its share of
// the 1/60 s step. The table is topped up to 300 between timed steps.
#include "bench_world.h"

#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <utility>

namespace {

const int    k_warmSteps  = 120;
const int    k_timedSteps = 1200;
const double k_stepMs     = 1000.0 / 60.0;

// A ship under way in a straight line, boxed as the game's ships are.
class cBenchShip : public cEntity {
public:
    explicit cBenchShip(int i)
    {
        m_name          = "ship";
        m_type          = ENT_TYPE_ENEMY_SHIP;
        m_state         = ENT_STATE_ACTIVE;
        m_flags         = ENT_FLAG_COLLIDABLE;
        m_radius        = 60.0f;
        m_collisionMode = 2;
        m_life          = 1.0e9f;
        m_boxMin[0]     = cVector3(-8.0f, -5.0f, -50.0f);
        m_boxMax[0]     = cVector3(8.0f, 10.0f, 50.0f);
        m_boxMin[1]     = cVector3(-2.0f, 10.0f, -2.0f);
        m_boxMax[1]     = cVector3(2.0f, 30.0f, 2.0f);
        const cVector3 at((float)(i % 10) * 150.0f - 700.0f, 0.0f, (float)(i / 10) * 150.0f + 500.0f);
        m_move.Launch(at, cVector3(0.3f, 0.0f, 0.1f), 0.0f, false, true, true);
        m_world = m_move.GetTransform();
    }
    void Update() override { m_world = m_move.Update(-1, false); }
};

// This thread's processor time: what a step costs, whatever else the
// machine runs.
double ThreadCpuMs()
{
    timespec t = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1.0e6;
}

class StepBench {
public:
    bool Start()
    {
        if (!m_bench.Start("step_bench")) return false;
        m_shell = AmmoManager()->GetAmmoDesc("30ca");
        m_smoke = EmitterManager()->GetEmitterDesc("smoke");
        if (!m_shell || !m_smoke) {
            fprintf(stderr, "step_bench: the demo content lacks the ammunition \"30ca\" or the emitter \"smoke\"\n");
            return false;
        }
        for (int i = 0; i < 100; ++i) EntityManager()->AddEntity(new cBenchShip(i));
        return true;
    }

    void TopUp() { m_bench.TopUp(m_shell, m_smoke); }

    void Run()
    {
        for (int i = 0; i < k_warmSteps; ++i) {
            TopUp();
            Game()->UpdateFrame();
        }
        std::vector<double> wall, cpu;
        for (int i = 0; i < k_timedSteps; ++i) {
            TopUp();
            const auto   start    = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuMs();
            Game()->UpdateFrame();
            cpu.push_back(ThreadCpuMs() - cpuStart);
            wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        printf("play step, %d entities (100 ships, shells and smoke emitters in turn), median of %d steps:\n",
               ENT_TABLE_SIZE, k_timedSteps);
        for (const auto& [what, ms] : {std::pair{"wall", Median(wall)}, std::pair{"cpu", Median(cpu)}})
            printf("  %-4s %.4f ms = %.2f%% of the %.1f ms step\n", what, ms, 100.0 * ms / k_stepMs, k_stepMs);
    }

    void Stop() { m_bench.Stop(); }

private:
    cBenchWorld         m_bench;
    const cAmmoDesc*    m_shell   = nullptr;
    const cEmitterDesc* m_smoke   = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    const char* folder = argc > 1 ? argv[1] : VORLANE_GAME_DIR_PATH;
    if (chdir(folder) != 0) {
        fprintf(stderr, "step_bench: no game folder %s\n", folder);
        return 1;
    }
    StepBench bench;
    if (!bench.Start()) return 1;
    bench.Run();
    bench.Stop();
    return 0;
}
