#include "g_interface.h"

void cInterface::StepHistory() {  }
void cInterface::RenderHistory(cRenderer*) {  }
