#include "g_interface.h"

void cInterface::RunState() {  }
bool cInterface::StepRule() { return false; }
void cInterface::PlayMusic(int) {  }
void cInterface::PlayClick() {  }
void cInterface::ReloadDimBackground() {  }
void cInterface::ShowFinalPicture() {  }
bool cInterface::IsCampaignComplete() { return false; }
bool cInterface::EndFade(bool) { return false; }
