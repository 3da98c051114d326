#include "g_interface.h"

void cInterface::RenderHiscores(cRenderer*) {  }
void cInterface::RenderMedals(cRenderer*) {  }
void cInterface::RenderReport(cRenderer*) {  }
