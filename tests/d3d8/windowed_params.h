// Windowed 800 x 600 presentation parameters as the renderer fills them,
// for every test and fuzz target that creates a device.
#pragma once

#include <d3d8.h>

inline D3DPRESENT_PARAMETERS WindowedParams()
{
    D3DPRESENT_PARAMETERS params  = {};
    params.Windowed               = TRUE;
    params.BackBufferCount        = 1;
    params.BackBufferFormat       = D3DFMT_X8R8G8B8;
    params.SwapEffect             = D3DSWAPEFFECT_FLIP;
    params.EnableAutoDepthStencil = TRUE;
    params.AutoDepthStencilFormat = D3DFMT_D16;
    return params;
}
