/*
 * Holds the shared mouse button event, 0 until one is stored.
 */
#include "g_interface_input.h"

unsigned char g_interfaceMouseButton = 0;
