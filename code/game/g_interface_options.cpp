#include "g_interface.h"

void cInterface::StepOptions() {  }
void cInterface::StepLoadGame() {  }
void cInterface::StepSaveGame() {  }
void cInterface::RenderFileScreen(bool, cRenderer*) {  }
