// The options saved while a battle is paused, over the whole game headless:
// the pause silences the effects through the sound player's volumes, and
// config.dat keeps the player's own effects level.
#include "game_fixture.h"

#include "g_interface.h"

#include <memory>

namespace {

TEST_F(GameTest, PausedSaveWritesTheRealEffectsLevel)
{
    std::unique_ptr<cInterface> ui(new cInterface());
    ui->SetDefaults();
    ui->m_sfxLevel = 0.6f;
    ui->SetActive(true, true, INTERFACE_STATE_PAUSED, true);
    ASSERT_TRUE(ui->SaveConfig());
    ui->SetActive(false, true, INTERFACE_STATE_NULL, true);
    EXPECT_EQ(ReadFile("config.dat").substr(0, 14), "sfx_level: 60\n");
}

} // namespace
