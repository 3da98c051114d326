#include "g_interface.h"

void cInterface::Render(cRenderer*) {  }
