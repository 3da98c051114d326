/*
 * Time is seconds since a start count that Init takes from the performance counter, and elapsed
 * time, frame delta and frame rate come from differences between such readings. Step counting is
 * separate from the clock: IsFrameDue compares the two, so a loop that runs and counts steps until
 * it answers false catches up with real time.
 */
#include "tmr_win.h"

#include <windows.h>

namespace {
const int k_fpsFrames = 60;
}

cTimer::~cTimer() = default;

void cTimer::Update()
{
    m_elapsed     = GetTime() - m_resetTime;
    m_frameDelta  = m_elapsed - m_prevElapsed;
    m_prevElapsed = m_elapsed;
}

void cTimer::CountFrame()
{
    ++m_stepCounter;
}

void cTimer::Reset()
{
    m_resetTime    = GetTime();
    m_elapsed      = 0.0;
    m_frameDelta   = 0.0;
    m_prevElapsed  = 0.0;
    m_frameCounter = 0;
    m_stepCounter  = 0;
}

bool cTimer::IsFrameDue(double rate)
{
    // At a rate of 60, 30 counted steps make 0.5, so the next is due half a second after the
    // reset. Without a CountFrame for each step run, this stays true.
    return m_stepCounter / rate <= GetTime() - m_resetTime;
}

void cTimer::UpdateFPS()
{
    if (++m_frameCounter < k_fpsFrames) return;
    // A clock that has not moved gives no measurement rather than a division by zero.
    double span = GetTime() - m_lastMeasureTime;
    if (span > 0.0) m_fps = k_fpsFrames / span;
    m_lastMeasureTime = GetTime();
    m_frameCounter    = 0;
}

bool cWinTimer::Init()
{
    LARGE_INTEGER frequency, count;
    if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0 && QueryPerformanceCounter(&count)) {
        m_startCount     = count.QuadPart;
        m_secondsPerTick = 1.0 / (double)frequency.QuadPart;
    }
    // Reset reads the clock, so the start count and tick length must be set first.
    Reset();
    return true;
}

void cWinTimer::Shutdown()
{
}

double cWinTimer::GetTime()
{
    LARGE_INTEGER count;
    if (!QueryPerformanceCounter(&count)) return 0.0;
    return (double)(count.QuadPart - m_startCount) * m_secondsPerTick;
}
