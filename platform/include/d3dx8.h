// The Direct3D 8 extension library: maths, buffers, meshes from X files and
// textures and surfaces from image files, over the Direct3D 8 stand-in.
#pragma once

#include <d3d8.h>

#include <limits.h>

// "Take it from the file" for sizes and levels; the default filter.
#define D3DX_DEFAULT ((UINT)-1)

#define _FACDD 0x876
#define MAKE_DDHRESULT(code) MAKE_HRESULT(1, _FACDD, code)

#define D3DXERR_CANNOTMODIFYINDEXBUFFER MAKE_DDHRESULT(2900)
#define D3DXERR_INVALIDMESH             MAKE_DDHRESULT(2901)
#define D3DXERR_CANNOTATTRSORT          MAKE_DDHRESULT(2902)
#define D3DXERR_SKINNINGNOTSUPPORTED    MAKE_DDHRESULT(2903)
#define D3DXERR_TOOMANYINFLUENCES       MAKE_DDHRESULT(2904)
#define D3DXERR_INVALIDDATA             MAKE_DDHRESULT(2905)
#define D3DXERR_LOADEDMESHASNODATA      MAKE_DDHRESULT(2906)

#include <d3dx8core.h>
#include <d3dx8math.h>
#include <d3dx8mesh.h>
#include <d3dx8tex.h>
