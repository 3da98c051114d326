// Direct3D 8's value types, with the published names and layouts.
#pragma once

#include <windows.h>

typedef struct _D3DVECTOR {
    float x;
    float y;
    float z;
} D3DVECTOR;

// Row-major: _rc and m[r-1][c-1] name the same element.
typedef struct _D3DMATRIX {
    union {
        struct {
            float _11, _12, _13, _14;
            float _21, _22, _23, _24;
            float _31, _32, _33, _34;
            float _41, _42, _43, _44;
        };
        float m[4][4];
    };
} D3DMATRIX;
