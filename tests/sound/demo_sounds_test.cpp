// The demo content's sounds, as the build laid them out for the game: every
// file loads through the sound player, and the engine loops load as 3-D
// sounds (which must be mono).
#include "sound_fixture.h"

#include <dsound.h>

#include <stdlib.h>

#include <filesystem>

namespace {

using DemoSounds = SoundPlayerTest;

TEST_F(DemoSounds, EveryFileLoadsAndTheEnginesIn3D)
{
    const char* game = getenv("VORLANE_GAME_DIR");
    ASSERT_NE(game, nullptr);
    const std::filesystem::path audio = std::filesystem::path(game) / "resource" / "audio";
    ASSERT_TRUE(std::filesystem::is_directory(audio)) << audio << ": build the content target";
    std::filesystem::create_directory_symlink(std::filesystem::path(game) / "resource", "resource");

    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(audio)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() != ".wav") continue;
        ++files;
        const int flags = file.rfind("e_", 0) == 0 ? DSBCAPS_CTRL3D : 0;
        const int handle = m_player->LoadSound("audio\\" + file, flags, 0);
        EXPECT_NE(handle, 0) << file;
        m_player->ReleaseSound(handle);
    }
    EXPECT_GT(files, 0);
    EXPECT_EQ(Log().find("Error"), std::string::npos) << Log();
}

} // namespace
