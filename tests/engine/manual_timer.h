// The fixed-step timer on a clock the test moves by hand.
#pragma once

#include "tmr_win.h"

class cManualTimer : public cTimer {
public:
    bool   Init() override { Reset(); return true; }
    void   Shutdown() override {}
    double GetTime() override { return m_now; }

    double m_now = 0.0;   // seconds
};
