// The fixed-step timer: real time from the performance counter, the count of
// fixed steps since the last reset, and a frame-rate measurement.
#pragma once

#include "vorlane.h"

#include <stdint.h>

class cTimer : public cSingleton<cTimer> {
public:
    virtual ~cTimer();
    virtual bool Init() = 0;
    virtual void Shutdown() = 0;
    // elapsed := time since the reset; frame delta := its growth since the last Update.
    virtual void Update();
    virtual void CountFrame();
    // Restarts the clock and both counters.
    virtual void Reset();
    // Whether the next fixed step is due: steps / rate <= seconds since the reset,
    // with the clock read anew.
    virtual bool IsFrameDue(double rate);
    // Measures the frame rate over every 60 calls.
    virtual void UpdateFPS();
    // Seconds since Init.
    virtual double GetTime() = 0;

    double GetElapsed() const { return m_elapsed; }
    double GetFrameDelta() const { return m_frameDelta; }
    double GetFPS() const { return m_fps; }
    int    GetStepCount() const { return m_stepCounter; }

protected:
    int64_t m_startCount      = 0;
    double  m_secondsPerTick  = 0.0;
    double  m_resetTime       = 0.0;
    double  m_elapsed         = 0.0;
    double  m_frameDelta      = 0.0;
    double  m_prevElapsed     = 0.0;
    int     m_frameCounter    = 0;
    int     m_stepCounter     = 0;
    double  m_lastMeasureTime = 0.0;
    double  m_fps             = 0.0;
};

class cWinTimer : public cTimer {
public:
    bool   Init() override;
    void   Shutdown() override;
    double GetTime() override;
};

inline cTimer* Timer() { return cTimer::m_singleton; }
