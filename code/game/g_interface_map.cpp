#include "g_interface.h"

int cInterface::CountWonLocations() { return 0; }
float cInterface::CalcRouteStrength(int) { return 0.0f; }
void cInterface::DrawRoute(float, float, float, float, int, float, cRenderer*) {  }
void cInterface::RecomputeMap() {  }
void cInterface::SpreadSupply(bool) {  }
void cInterface::StepBattleMap() {  }
void cInterface::RenderBattleMap(cRenderer*) {  }
void cInterface::StartBattle(int) {  }
void cInterface::AwardCampaignMedals() {  }
