#include "g_interface.h"

void cInterface::LoadScreens() {  }
