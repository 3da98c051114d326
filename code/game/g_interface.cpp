#include "g_interface.h"

void cInterface::Startup() {  }
void cInterface::Shutdown() {  }
void cInterface::SetActive(bool, bool, int, bool) {  }
void cInterface::Update() {  }
void cInterface::OnInput(cInputEvent*) {  }
void cInterface::OnChar(char) {  }

int32_t g_interfaceState = INTERFACE_STATE_LOGOS;
int32_t g_battleBonus = 0;
int32_t g_prevHistoryPage = 0;
