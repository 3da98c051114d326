// The Direct3D 8 extension library.
#pragma once

#include <d3dx8math.h>
