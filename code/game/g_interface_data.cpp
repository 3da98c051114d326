#include "g_interface.h"

void cInterface::SetDefaults() {  }
bool cInterface::LoadConfig() { return false; }
bool cInterface::SaveConfig() { return false; }
bool cInterface::LoadHiscores() { return false; }
bool cInterface::SaveHiscores() { return false; }
bool cInterface::LoadStartConditions() { return false; }
bool cInterface::LoadGameList() { return false; }
bool cInterface::LoadGame(int) { return false; }
bool cInterface::SaveGame(int) { return false; }
bool cInterface::InsertHiscore(unsigned int) { return false; }
