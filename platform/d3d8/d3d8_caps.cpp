#include "d3d8_caps.h"

#include "d3d8_state.h"

#include <string.h>

namespace {

const DWORD k_emulatedOps[] = {
    D3DTOP_DISABLE, D3DTOP_SELECTARG1, D3DTOP_SELECTARG2, D3DTOP_MODULATE, D3DTOP_MODULATE2X,
    D3DTOP_MODULATE4X, D3DTOP_ADD, D3DTOP_ADDSIGNED, D3DTOP_SUBTRACT, D3DTOP_DOTPRODUCT3,
};

} // namespace

bool IsEmulatedTextureOp(DWORD op)
{
    for (DWORD o : k_emulatedOps)
        if (o == op) return true;
    return false;
}

void FillDeviceCaps(D3DCAPS8& caps)
{
    memset(&caps, 0, sizeof(caps));
    caps.DeviceType            = D3DDEVTYPE_HAL;
    caps.AdapterOrdinal        = 0;
    caps.Caps2                 = D3DCAPS2_CANRENDERWINDOWED | D3DCAPS2_DYNAMICTEXTURES;
    caps.PresentationIntervals = D3DPRESENT_INTERVAL_ONE | D3DPRESENT_INTERVAL_IMMEDIATE;
    caps.DevCaps = D3DDEVCAPS_EXECUTEVIDEOMEMORY | D3DDEVCAPS_TLVERTEXVIDEOMEMORY | D3DDEVCAPS_TEXTUREVIDEOMEMORY |
                   D3DDEVCAPS_DRAWPRIMTLVERTEX | D3DDEVCAPS_CANRENDERAFTERFLIP | D3DDEVCAPS_DRAWPRIMITIVES2 |
                   D3DDEVCAPS_DRAWPRIMITIVES2EX | D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_HWRASTERIZATION;
    caps.PrimitiveMiscCaps = D3DPMISCCAPS_MASKZ | D3DPMISCCAPS_CULLNONE | D3DPMISCCAPS_CULLCW |
                             D3DPMISCCAPS_CULLCCW | D3DPMISCCAPS_COLORWRITEENABLE | D3DPMISCCAPS_BLENDOP;
    caps.RasterCaps    = D3DPRASTERCAPS_DITHER | D3DPRASTERCAPS_ZTEST;
    caps.ZCmpCaps      = 0xFF;     // every D3DCMPFUNC
    caps.AlphaCmpCaps  = 0xFF;
    caps.SrcBlendCaps  = 0x1FFF;   // every D3DBLEND
    caps.DestBlendCaps = 0x1FFF;
    caps.ShadeCaps     = D3DPSHADECAPS_COLORGOURAUDRGB | D3DPSHADECAPS_SPECULARGOURAUDRGB |
                     D3DPSHADECAPS_ALPHAGOURAUDBLEND;
    caps.TextureCaps       = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_MIPMAP;
    caps.TextureFilterCaps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MIPFPOINT |
                             D3DPTFILTERCAPS_MIPFLINEAR | D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MAGFLINEAR;
    caps.TextureAddressCaps = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_MIRROR | D3DPTADDRESSCAPS_CLAMP |
                              D3DPTADDRESSCAPS_BORDER | D3DPTADDRESSCAPS_INDEPENDENTUV;
    caps.LineCaps = D3DLINECAPS_TEXTURE | D3DLINECAPS_ZTEST | D3DLINECAPS_BLEND | D3DLINECAPS_ALPHACMP;
    caps.MaxTextureWidth       = 2048;
    caps.MaxTextureHeight      = 2048;
    caps.MaxTextureRepeat      = 8192;
    caps.MaxTextureAspectRatio = 2048;
    caps.MaxAnisotropy         = 1;
    caps.MaxVertexW            = 1e10f;
    caps.GuardBandLeft         = -1e8f;
    caps.GuardBandTop          = -1e8f;
    caps.GuardBandRight        = 1e8f;
    caps.GuardBandBottom       = 1e8f;
    caps.FVFCaps               = k_stageCount;   // texture coordinate sets
    for (DWORD op : k_emulatedOps) caps.TextureOpCaps |= 1u << (op - 1);
    caps.MaxTextureBlendStages   = k_stageCount;
    caps.MaxSimultaneousTextures = k_stageCount;
    caps.VertexProcessingCaps    = D3DVTXPCAPS_MATERIALSOURCE7 | D3DVTXPCAPS_DIRECTIONALLIGHTS |
                                D3DVTXPCAPS_POSITIONALLIGHTS | D3DVTXPCAPS_LOCALVIEWER;
    caps.MaxActiveLights   = k_maxActiveLights;
    caps.MaxPointSize      = 1.0f;
    caps.MaxPrimitiveCount = 0xFFFFF;
    caps.MaxVertexIndex    = 0xFFFFFF;
    caps.MaxStreams        = 1;
    caps.MaxStreamStride   = 255;
}
