#include "g_interface.h"
