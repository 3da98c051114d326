// The screens over the demo content, as the game's first step starts them:
// every picture and sound the screens name is there under its name, and so
// are the history's numbered pages, entries and markers.
#include "frontend_fixture.h"

#include "snd_main.h"

#include <stdio.h>

TEST_F(FrontEndTest, TheDemoContentHoldsEveryPictureAndSoundOfTheScreens)
{
    cInterface* face = Face();
    for (int i = 0; i < SURF_COUNT; ++i) EXPECT_EQ(face->m_surface[i], i) << "slot " << i;
    for (int handle : {face->m_sndMenuMusic, face->m_sndCampaignMusic, face->m_sndWin, face->m_sndLose,
                       face->m_sndSelect, face->m_sndPress, face->m_sndClick, face->m_sndDefeat, face->m_sndAnalog,
                       face->m_sndHidden, face->m_sndType[0], face->m_sndType[1], face->m_sndType[2],
                       face->m_sndType[3]})
        EXPECT_GT(handle, 0);

    for (int page = 1; page <= 3; ++page) face->ReloadTimeline(page);
    for (int entry = 1; entry <= 39; ++entry) face->ShowHistoryEntry(entry, (entry - 1) % INTERFACE_HISTORY_ROWS);
    const std::string log = Log();
    EXPECT_EQ(log.find("ERR: cSurfaceManager"), std::string::npos) << log;
    EXPECT_EQ(log.find("Error loading sound"), std::string::npos) << log;
}
