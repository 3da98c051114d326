// The front end's input state that the widgets read.
#pragma once

// The type of the last left-button event the front end's input callback saw:
// 2 pressed, 3 held, 4 released (the input event types); a click is a step at
// which it is 2.
extern unsigned char g_interfaceMouseButton;
