// Direct3D 8's value types, with the published names, layouts and values.
#pragma once

#include <objbase.h>

typedef struct _D3DVECTOR {
    float x;
    float y;
    float z;
} D3DVECTOR;

// Row-major: _rc and m[r-1][c-1] name the same element.
typedef struct _D3DMATRIX {
    // The union lets the same sixteen floats be reached by name or by index: _41 is m[3][0], 48
    // bytes in. Direct3D multiplies row vectors from the left, so a translation sits in _41, _42
    // and _43.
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

// ---- Colours and rectangles ----

typedef DWORD D3DCOLOR;

// Each channel is masked to eight bits, so 256 wraps to 0 instead of clamping to 255. Alpha is the
// top byte: D3DCOLOR_XRGB(255, 128, 0) is 0xffff8000.
#define D3DCOLOR_ARGB(a, r, g, b) \
    ((D3DCOLOR)((((a) & 0xff) << 24) | (((r) & 0xff) << 16) | (((g) & 0xff) << 8) | ((b) & 0xff)))
#define D3DCOLOR_RGBA(r, g, b, a) D3DCOLOR_ARGB(a, r, g, b)
#define D3DCOLOR_XRGB(r, g, b)    D3DCOLOR_ARGB(0xff, r, g, b)
// Components must lie in 0 to 1. The cast truncates, so 0.5 gives 127, and 2.0 gives 510, which
// the mask cuts to 254.
#define D3DCOLOR_COLORVALUE(r, g, b, a) \
    D3DCOLOR_RGBA((DWORD)((r) * 255.f), (DWORD)((g) * 255.f), (DWORD)((b) * 255.f), (DWORD)((a) * 255.f))

typedef struct _D3DCOLORVALUE {
    float r;
    float g;
    float b;
    float a;
} D3DCOLORVALUE;

// Two corners, not a corner and a size as in D3DVIEWPORT8: the width is x2 - x1.
typedef struct _D3DRECT {
    LONG x1;
    LONG y1;
    LONG x2;
    LONG y2;
} D3DRECT;

// MinZ and MaxZ are the depth range the scene is mapped to, normally 0 and 1. A zero-filled
// viewport has no area and flattens all depths to 0, so the fields must be set.
typedef struct _D3DVIEWPORT8 {
    DWORD X;
    DWORD Y;
    DWORD Width;
    DWORD Height;
    float MinZ;
    float MaxZ;
} D3DVIEWPORT8;

#define D3DMAXUSERCLIPPLANES 32
// These are bits for D3DRS_CLIPPLANEENABLE, not plane indices: planes 0 and 2 together are 0x5.
#define D3DCLIPPLANE0 (1 << 0)
#define D3DCLIPPLANE1 (1 << 1)
#define D3DCLIPPLANE2 (1 << 2)
#define D3DCLIPPLANE3 (1 << 3)
#define D3DCLIPPLANE4 (1 << 4)
#define D3DCLIPPLANE5 (1 << 5)

// The union is the OR of the vertices' clip flags and the intersection their AND. A non-zero
// intersection means that every vertex lies outside one same plane, so nothing can be visible.
typedef struct _D3DCLIPSTATUS8 {
    DWORD ClipUnion;
    DWORD ClipIntersection;
} D3DCLIPSTATUS8;

// ---- Materials and lights ----

typedef struct _D3DMATERIAL8 {
    D3DCOLORVALUE Diffuse;
    D3DCOLORVALUE Ambient;
    D3DCOLORVALUE Specular;
    D3DCOLORVALUE Emissive;
    float         Power;
} D3DMATERIAL8;

typedef enum _D3DLIGHTTYPE {
    D3DLIGHT_POINT          = 1,
    D3DLIGHT_SPOT           = 2,
    D3DLIGHT_DIRECTIONAL    = 3,
    // Not a usable value. It needs 31 bits, so a compiler that picks small types for enumerations
    // must still give this one four bytes, which keeps the layout of structures such as D3DLIGHT8.
    // The other FORCE_DWORD entries do the same.
    D3DLIGHT_FORCE_DWORD    = 0x7fffffff
} D3DLIGHTTYPE;

// Specular comes before Ambient here, but after it in D3DMATERIAL8, so a positional initialiser
// cannot be carried from one to the other.
typedef struct _D3DLIGHT8 {
    D3DLIGHTTYPE  Type;
    D3DCOLORVALUE Diffuse;
    D3DCOLORVALUE Specular;
    D3DCOLORVALUE Ambient;
    D3DVECTOR     Position;
    D3DVECTOR     Direction;
    float         Range;
    float         Falloff;
    // Direct3D divides the light by A0 + A1 * d + A2 * d * d at distance d. With 1, 0 and 0.25, a
    // distance of 2 gives 1 / (1 + 1), half the light. All three at zero would leave a zero
    // divisor.
    float         Attenuation0;
    float         Attenuation1;
    float         Attenuation2;
    // Theta is the full angle of a spotlight's inner cone and Phi that of the outer one, both in
    // radians, with Theta no larger than Phi.
    float         Theta;
    float         Phi;
} D3DLIGHT8;

// ---- Clear flags ----

#define D3DCLEAR_TARGET  0x00000001L
// The flags combine by or: target and depth together are 0x3. The stencil flag needs a depth
// format that has stencil bits, such as D3DFMT_D24S8.
#define D3DCLEAR_ZBUFFER 0x00000002L
#define D3DCLEAR_STENCIL 0x00000004L

// ---- Render-state values ----

typedef enum _D3DSHADEMODE {
    D3DSHADE_FLAT        = 1,
    D3DSHADE_GOURAUD     = 2,
    D3DSHADE_PHONG       = 3,
    D3DSHADE_FORCE_DWORD = 0x7fffffff
} D3DSHADEMODE;

typedef enum _D3DFILLMODE {
    D3DFILL_POINT       = 1,
    D3DFILL_WIREFRAME   = 2,
    D3DFILL_SOLID       = 3,
    D3DFILL_FORCE_DWORD = 0x7fffffff
} D3DFILLMODE;

// The two halves fill one DWORD, the size of a render-state value. On a little-endian machine the
// repeat factor is the low half: factor 2 with pattern 0xAAAA reads as 0xAAAA0002.
typedef struct _D3DLINEPATTERN {
    WORD wRepeatFactor;
    WORD wLinePattern;
} D3DLINEPATTERN;

typedef enum _D3DBLEND {
    D3DBLEND_ZERO            = 1,
    D3DBLEND_ONE             = 2,
    D3DBLEND_SRCCOLOR        = 3,
    D3DBLEND_INVSRCCOLOR     = 4,
    D3DBLEND_SRCALPHA        = 5,
    D3DBLEND_INVSRCALPHA     = 6,
    D3DBLEND_DESTALPHA       = 7,
    D3DBLEND_INVDESTALPHA    = 8,
    D3DBLEND_DESTCOLOR       = 9,
    D3DBLEND_INVDESTCOLOR    = 10,
    // The factor for colour is the smaller of source alpha and 1 - destination alpha: with 0.8 and
    // 0.5 it is 0.5.
    D3DBLEND_SRCALPHASAT     = 11,
    // As a source factor, the BOTH values set the destination too: this one means SRCALPHA with
    // INVSRCALPHA, and the next one the reverse, so D3DRS_DESTBLEND is overridden.
    D3DBLEND_BOTHSRCALPHA    = 12,
    D3DBLEND_BOTHINVSRCALPHA = 13,
    D3DBLEND_FORCE_DWORD     = 0x7fffffff
} D3DBLEND;

typedef enum _D3DBLENDOP {
    D3DBLENDOP_ADD         = 1,
    // SUBTRACT takes the destination from the source, REVSUBTRACT the source from the destination.
    D3DBLENDOP_SUBTRACT    = 2,
    D3DBLENDOP_REVSUBTRACT = 3,
    D3DBLENDOP_MIN         = 4,
    D3DBLENDOP_MAX         = 5,
    D3DBLENDOP_FORCE_DWORD = 0x7fffffff
} D3DBLENDOP;

// For a coordinate of 1.25, WRAP samples at 0.25, MIRROR at 0.75 and CLAMP at 1.0, while BORDER
// returns the colour set by D3DTSS_BORDERCOLOR.
typedef enum _D3DTEXTUREADDRESS {
    D3DTADDRESS_WRAP        = 1,
    D3DTADDRESS_MIRROR      = 2,
    D3DTADDRESS_CLAMP       = 3,
    D3DTADDRESS_BORDER      = 4,
    D3DTADDRESS_MIRRORONCE  = 5,
    D3DTADDRESS_FORCE_DWORD = 0x7fffffff
} D3DTEXTUREADDRESS;

// The value names the winding that is dropped, not the one that is kept: CCW removes triangles
// that appear counter-clockwise on screen.
typedef enum _D3DCULL {
    D3DCULL_NONE        = 1,
    D3DCULL_CW          = 2,
    D3DCULL_CCW         = 3,
    D3DCULL_FORCE_DWORD = 0x7fffffff
} D3DCULL;

// Shared by the depth, alpha and stencil tests. The new depth, the pixel's alpha or the stencil
// reference is the left operand, so an equal depth passes LESSEQUAL but not LESS. The order is not
// arbitrary: value - 1 is a mask of less (1), equal (2) and greater (4), so LESSEQUAL is 3 + 1.
typedef enum _D3DCMPFUNC {
    D3DCMP_NEVER        = 1,
    D3DCMP_LESS         = 2,
    D3DCMP_EQUAL        = 3,
    D3DCMP_LESSEQUAL    = 4,
    D3DCMP_GREATER      = 5,
    D3DCMP_NOTEQUAL     = 6,
    D3DCMP_GREATEREQUAL = 7,
    D3DCMP_ALWAYS       = 8,
    D3DCMP_FORCE_DWORD  = 0x7fffffff
} D3DCMPFUNC;

typedef enum _D3DSTENCILOP {
    D3DSTENCILOP_KEEP        = 1,
    D3DSTENCILOP_ZERO        = 2,
    D3DSTENCILOP_REPLACE     = 3,
    // The SAT forms stop at the limits, while INCR and DECR wrap: with eight stencil bits, 255
    // stays 255 under INCRSAT and becomes 0 under INCR.
    D3DSTENCILOP_INCRSAT     = 4,
    D3DSTENCILOP_DECRSAT     = 5,
    D3DSTENCILOP_INVERT      = 6,
    D3DSTENCILOP_INCR        = 7,
    D3DSTENCILOP_DECR        = 8,
    D3DSTENCILOP_FORCE_DWORD = 0x7fffffff
} D3DSTENCILOP;

typedef enum _D3DFOGMODE {
    D3DFOG_NONE        = 0,
    D3DFOG_EXP         = 1,
    D3DFOG_EXP2        = 2,
    // Linear fog keeps (end - d) / (end - start) of the pixel's colour: from 10 to 50, a distance
    // of 20 keeps 0.75. The exponential modes use D3DRS_FOGDENSITY in place of the two distances.
    D3DFOG_LINEAR      = 3,
    D3DFOG_FORCE_DWORD = 0x7fffffff
} D3DFOGMODE;

// The first two values equal FALSE and TRUE, so a plain BOOL also works for D3DRS_ZENABLE.
typedef enum _D3DZBUFFERTYPE {
    D3DZB_FALSE       = 0,
    D3DZB_TRUE        = 1,
    D3DZB_USEW        = 2,
    D3DZB_FORCE_DWORD = 0x7fffffff
} D3DZBUFFERTYPE;

// Direct3D's draw calls count primitives, not vertices. For n primitives a triangle list reads 3n
// vertices, a strip or fan n + 2, a line list 2n and a line strip n + 1.
typedef enum _D3DPRIMITIVETYPE {
    D3DPT_POINTLIST     = 1,
    D3DPT_LINELIST      = 2,
    D3DPT_LINESTRIP     = 3,
    D3DPT_TRIANGLELIST  = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN   = 6,
    D3DPT_FORCE_DWORD   = 0x7fffffff
} D3DPRIMITIVETYPE;

// The values are sparse: view and projection are 2 and 3, texture stage i is 16 + i, and world
// matrices start at 256. A table indexed by them must allow for the gaps.
typedef enum _D3DTRANSFORMSTATETYPE {
    D3DTS_VIEW        = 2,
    D3DTS_PROJECTION  = 3,
    D3DTS_TEXTURE0    = 16,
    D3DTS_TEXTURE1    = 17,
    D3DTS_TEXTURE2    = 18,
    D3DTS_TEXTURE3    = 19,
    D3DTS_TEXTURE4    = 20,
    D3DTS_TEXTURE5    = 21,
    D3DTS_TEXTURE6    = 22,
    D3DTS_TEXTURE7    = 23,
    D3DTS_FORCE_DWORD = 0x7fffffff
} D3DTRANSFORMSTATETYPE;

// World matrices run from index 0 to 255, thus from 256 to 511. They are computed here because the
// enumeration does not list them.
#define D3DTS_WORLDMATRIX(index) (D3DTRANSFORMSTATETYPE)((index) + 256)
#define D3DTS_WORLD  D3DTS_WORLDMATRIX(0)
#define D3DTS_WORLD1 D3DTS_WORLDMATRIX(1)
#define D3DTS_WORLD2 D3DTS_WORLDMATRIX(2)
#define D3DTS_WORLD3 D3DTS_WORLDMATRIX(3)

// The numbers are part of the interface and have gaps, so each entry carries its own. An array
// indexed directly by state needs 174 elements to reach D3DRS_NORMALORDER.
typedef enum _D3DRENDERSTATETYPE {
    D3DRS_ZENABLE                  = 7,
    D3DRS_FILLMODE                 = 8,
    D3DRS_SHADEMODE                = 9,
    D3DRS_LINEPATTERN              = 10,
    D3DRS_ZWRITEENABLE             = 14,
    D3DRS_ALPHATESTENABLE          = 15,
    D3DRS_LASTPIXEL                = 16,
    D3DRS_SRCBLEND                 = 19,
    D3DRS_DESTBLEND                = 20,
    D3DRS_CULLMODE                 = 22,
    D3DRS_ZFUNC                    = 23,
    D3DRS_ALPHAREF                 = 24,
    D3DRS_ALPHAFUNC                = 25,
    D3DRS_DITHERENABLE             = 26,
    D3DRS_ALPHABLENDENABLE         = 27,
    D3DRS_FOGENABLE                = 28,
    D3DRS_SPECULARENABLE           = 29,
    D3DRS_ZVISIBLE                 = 30,
    D3DRS_FOGCOLOR                 = 34,
    D3DRS_FOGTABLEMODE             = 35,
    // Render-state values travel as DWORDs, so the floating-point ones, such as this, carry the
    // float's bits: 1.0f is passed as 0x3f800000, not as 1.
    D3DRS_FOGSTART                 = 36,
    D3DRS_FOGEND                   = 37,
    D3DRS_FOGDENSITY               = 38,
    D3DRS_EDGEANTIALIAS            = 40,
    D3DRS_ZBIAS                    = 47,
    D3DRS_RANGEFOGENABLE           = 48,
    D3DRS_STENCILENABLE            = 52,
    D3DRS_STENCILFAIL              = 53,
    D3DRS_STENCILZFAIL             = 54,
    D3DRS_STENCILPASS              = 55,
    D3DRS_STENCILFUNC              = 56,
    D3DRS_STENCILREF               = 57,
    D3DRS_STENCILMASK              = 58,
    D3DRS_STENCILWRITEMASK         = 59,
    D3DRS_TEXTUREFACTOR            = 60,
    D3DRS_WRAP0                    = 128,
    D3DRS_WRAP1                    = 129,
    D3DRS_WRAP2                    = 130,
    D3DRS_WRAP3                    = 131,
    D3DRS_WRAP4                    = 132,
    D3DRS_WRAP5                    = 133,
    D3DRS_WRAP6                    = 134,
    D3DRS_WRAP7                    = 135,
    D3DRS_CLIPPING                 = 136,
    D3DRS_LIGHTING                 = 137,
    D3DRS_AMBIENT                  = 139,
    D3DRS_FOGVERTEXMODE            = 140,
    D3DRS_COLORVERTEX              = 141,
    D3DRS_LOCALVIEWER              = 142,
    D3DRS_NORMALIZENORMALS         = 143,
    // The four source states take D3DMATERIALCOLORSOURCE values and matter when lighting and
    // D3DRS_COLORVERTEX are both on.
    D3DRS_DIFFUSEMATERIALSOURCE    = 145,
    D3DRS_SPECULARMATERIALSOURCE   = 146,
    D3DRS_AMBIENTMATERIALSOURCE    = 147,
    D3DRS_EMISSIVEMATERIALSOURCE   = 148,
    D3DRS_VERTEXBLEND              = 151,
    D3DRS_CLIPPLANEENABLE          = 152,
    D3DRS_SOFTWAREVERTEXPROCESSING = 153,
    D3DRS_POINTSIZE                = 154,
    D3DRS_POINTSIZE_MIN            = 155,
    D3DRS_POINTSPRITEENABLE        = 156,
    D3DRS_POINTSCALEENABLE         = 157,
    // With point scaling on, the size is multiplied by the viewport height and divided by the
    // square root of A + B * d + C * d * d. Size 1 with 0, 0 and 1 at distance 10 on a 480-line
    // viewport gives 48 pixels.
    D3DRS_POINTSCALE_A             = 158,
    D3DRS_POINTSCALE_B             = 159,
    D3DRS_POINTSCALE_C             = 160,
    D3DRS_MULTISAMPLEANTIALIAS     = 161,
    D3DRS_MULTISAMPLEMASK          = 162,
    D3DRS_PATCHEDGESTYLE           = 163,
    D3DRS_PATCHSEGMENTS            = 164,
    D3DRS_DEBUGMONITORTOKEN        = 165,
    D3DRS_POINTSIZE_MAX            = 166,
    D3DRS_INDEXEDVERTEXBLENDENABLE = 167,
    D3DRS_COLORWRITEENABLE         = 168,
    D3DRS_TWEENFACTOR              = 170,
    D3DRS_BLENDOP                  = 171,
    D3DRS_POSITIONORDER            = 172,
    D3DRS_NORMALORDER              = 173,
    D3DRS_FORCE_DWORD              = 0x7fffffff
} D3DRENDERSTATETYPE;

typedef enum _D3DMATERIALCOLORSOURCE {
    D3DMCS_MATERIAL    = 0,
    D3DMCS_COLOR1      = 1,
    D3DMCS_COLOR2      = 2,
    D3DMCS_FORCE_DWORD = 0x7fffffff
} D3DMATERIALCOLORSOURCE;

// Equals D3DRS_WRAP0, so the wrap state of coordinate set i is this plus i.
#define D3DRENDERSTATE_WRAPBIAS 128UL
#define D3DWRAP_U 0x00000001L
#define D3DWRAP_V 0x00000002L
#define D3DWRAP_W 0x00000004L
// The first three share their bits with D3DWRAP_U, V and W; the fourth coordinate has no letter
// form.
#define D3DWRAPCOORD_0 0x00000001L
#define D3DWRAPCOORD_1 0x00000002L
#define D3DWRAPCOORD_2 0x00000004L
#define D3DWRAPCOORD_3 0x00000008L

// Red is the lowest bit here, although blue is the lowest byte of a D3DCOLOR. Colour without alpha
// is 1 | 2 | 4 = 7.
#define D3DCOLORWRITEENABLE_RED   (1L << 0)
#define D3DCOLORWRITEENABLE_GREEN (1L << 1)
#define D3DCOLORWRITEENABLE_BLUE  (1L << 2)
#define D3DCOLORWRITEENABLE_ALPHA (1L << 3)

// n weights blend n + 1 matrices, the last weight being what is left of 1: 0.5 and 0.3 leave 0.2.
// Zero already means disabled, so a single matrix at full weight has its own value, 256.
typedef enum _D3DVERTEXBLENDFLAGS {
    D3DVBF_DISABLE  = 0,
    D3DVBF_1WEIGHTS = 1,
    D3DVBF_2WEIGHTS = 2,
    D3DVBF_3WEIGHTS = 3,
    D3DVBF_TWEENING = 255,
    D3DVBF_0WEIGHTS = 256,
    D3DVBF_FORCE_DWORD = 0x7fffffff
} D3DVERTEXBLENDFLAGS;

// ---- Texture stages ----

typedef enum _D3DTEXTURESTAGESTATETYPE {
    D3DTSS_COLOROP               = 1,
    D3DTSS_COLORARG1             = 2,
    D3DTSS_COLORARG2             = 3,
    D3DTSS_ALPHAOP               = 4,
    D3DTSS_ALPHAARG1             = 5,
    D3DTSS_ALPHAARG2             = 6,
    // The matrix entries are floats passed as their bits, as are the mip bias and the luminance
    // scale and offset.
    D3DTSS_BUMPENVMAT00          = 7,
    D3DTSS_BUMPENVMAT01          = 8,
    D3DTSS_BUMPENVMAT10          = 9,
    D3DTSS_BUMPENVMAT11          = 10,
    D3DTSS_TEXCOORDINDEX         = 11,
    D3DTSS_ADDRESSU              = 13,
    D3DTSS_ADDRESSV              = 14,
    D3DTSS_BORDERCOLOR           = 15,
    D3DTSS_MAGFILTER             = 16,
    D3DTSS_MINFILTER             = 17,
    D3DTSS_MIPFILTER             = 18,
    D3DTSS_MIPMAPLODBIAS         = 19,
    // Index of the largest mip level that may be used: 0 allows them all, and 2 makes a 256-texel
    // texture start at 64.
    D3DTSS_MAXMIPLEVEL           = 20,
    D3DTSS_MAXANISOTROPY         = 21,
    D3DTSS_BUMPENVLSCALE         = 22,
    D3DTSS_BUMPENVLOFFSET        = 23,
    D3DTSS_TEXTURETRANSFORMFLAGS = 24,
    D3DTSS_ADDRESSW              = 25,
    // ARG0 is the third operand, used by D3DTOP_MULTIPLYADD and D3DTOP_LERP; its number lies apart
    // from those of arguments 1 and 2.
    D3DTSS_COLORARG0             = 26,
    D3DTSS_ALPHAARG0             = 27,
    D3DTSS_RESULTARG             = 28,
    D3DTSS_FORCE_DWORD           = 0x7fffffff
} D3DTEXTURESTAGESTATETYPE;

// Values for D3DTSS_TEXCOORDINDEX, or-ed with the coordinate-set index.
#define D3DTSS_TCI_PASSTHRU                    0x00000000
// The mode fills the upper half and the set index the lower: camera-space position with set 1 is
// 0x00020001. As the pass-through mode is 0, a plain index works by itself.
#define D3DTSS_TCI_CAMERASPACENORMAL           0x00010000
#define D3DTSS_TCI_CAMERASPACEPOSITION         0x00020000
#define D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR 0x00030000

typedef enum _D3DTEXTUREOP {
    // As a colour operation this ends the cascade: the stage and those after it are switched off.
    D3DTOP_DISABLE                   = 1,
    D3DTOP_SELECTARG1                = 2,
    D3DTOP_SELECTARG2                = 3,
    D3DTOP_MODULATE                  = 4,
    // The product is doubled or quadrupled: 0.5 by 0.5 gives 0.25 with MODULATE, 0.5 with 2X and
    // 1.0 with 4X.
    D3DTOP_MODULATE2X                = 5,
    D3DTOP_MODULATE4X                = 6,
    D3DTOP_ADD                       = 7,
    // Adds and takes off 0.5, so an argument of 0.5 is neutral: 0.75 and 0.5 give 0.75.
    D3DTOP_ADDSIGNED                 = 8,
    D3DTOP_ADDSIGNED2X               = 9,
    D3DTOP_SUBTRACT                  = 10,
    // Sum less product: 0.5 and 0.5 give 0.75, and inputs within 0 to 1 never pass 1.
    D3DTOP_ADDSMOOTH                 = 11,
    D3DTOP_BLENDDIFFUSEALPHA         = 12,
    D3DTOP_BLENDTEXTUREALPHA         = 13,
    D3DTOP_BLENDFACTORALPHA          = 14,
    D3DTOP_BLENDTEXTUREALPHAPM       = 15,
    D3DTOP_BLENDCURRENTALPHA         = 16,
    D3DTOP_PREMODULATE               = 17,
    D3DTOP_MODULATEALPHA_ADDCOLOR    = 18,
    D3DTOP_MODULATECOLOR_ADDALPHA    = 19,
    D3DTOP_MODULATEINVALPHA_ADDCOLOR = 20,
    D3DTOP_MODULATEINVCOLOR_ADDALPHA = 21,
    D3DTOP_BUMPENVMAP                = 22,
    D3DTOP_BUMPENVMAPLUMINANCE       = 23,
    D3DTOP_DOTPRODUCT3               = 24,
    D3DTOP_MULTIPLYADD               = 25,
    D3DTOP_LERP                      = 26,
    D3DTOP_FORCE_DWORD               = 0x7fffffff
} D3DTEXTUREOP;

// Texture-stage arguments: a source in the low bits, modifiers above.
#define D3DTA_SELECTMASK     0x0000000f
#define D3DTA_DIFFUSE        0x00000000
#define D3DTA_CURRENT        0x00000001
#define D3DTA_TEXTURE        0x00000002
#define D3DTA_TFACTOR        0x00000003
#define D3DTA_SPECULAR       0x00000004
#define D3DTA_TEMP           0x00000005
// The modifiers are or-ed in: an inverted texture is 0x12, and masking with D3DTA_SELECTMASK gives
// back 2, D3DTA_TEXTURE.
#define D3DTA_COMPLEMENT     0x00000010
#define D3DTA_ALPHAREPLICATE 0x00000020

typedef enum _D3DTEXTUREFILTERTYPE {
    D3DTEXF_NONE          = 0,
    D3DTEXF_POINT         = 1,
    D3DTEXF_LINEAR        = 2,
    D3DTEXF_ANISOTROPIC   = 3,
    D3DTEXF_FLATCUBIC     = 4,
    D3DTEXF_GAUSSIANCUBIC = 5,
    D3DTEXF_FORCE_DWORD   = 0x7fffffff
} D3DTEXTUREFILTERTYPE;

typedef enum _D3DTEXTURETRANSFORMFLAGS {
    D3DTTFF_DISABLE     = 0,
    D3DTTFF_COUNT1      = 1,
    D3DTTFF_COUNT2      = 2,
    D3DTTFF_COUNT3      = 3,
    D3DTTFF_COUNT4      = 4,
    // Or-ed with a count, it divides the coordinates by the last one: COUNT3 with PROJECTED is 259
    // and leaves two coordinates for the lookup.
    D3DTTFF_PROJECTED   = 256,
    D3DTTFF_FORCE_DWORD = 0x7fffffff
} D3DTEXTURETRANSFORMFLAGS;

// ---- Flexible vertex format ----

#define D3DFVF_RESERVED0     0x001
// The position is a three-bit field, not a set of flags: XYZB1 (0x006) contains the bits of both
// XYZ and XYZRHW. Mask first and compare for equality; testing a single bit would confuse the
// layouts.
#define D3DFVF_POSITION_MASK 0x00E
#define D3DFVF_XYZ           0x002
#define D3DFVF_XYZRHW        0x004
#define D3DFVF_XYZB1         0x006
#define D3DFVF_XYZB2         0x008
#define D3DFVF_XYZB3         0x00a
#define D3DFVF_XYZB4         0x00c
#define D3DFVF_XYZB5         0x00e
#define D3DFVF_NORMAL        0x010
#define D3DFVF_PSIZE         0x020
#define D3DFVF_DIFFUSE       0x040
#define D3DFVF_SPECULAR      0x080
// The number of sets is a field too. XYZ, NORMAL and TEX1 make 0x112; masked and shifted, that
// gives 1. With a two-float set the vertex takes 12 + 12 + 8 = 32 bytes.
#define D3DFVF_TEXCOUNT_MASK  0xf00
#define D3DFVF_TEXCOUNT_SHIFT 8
#define D3DFVF_TEX0          0x000
#define D3DFVF_TEX1          0x100
#define D3DFVF_TEX2          0x200
#define D3DFVF_TEX3          0x300
#define D3DFVF_TEX4          0x400
#define D3DFVF_TEX5          0x500
#define D3DFVF_TEX6          0x600
#define D3DFVF_TEX7          0x700
#define D3DFVF_TEX8          0x800
#define D3DFVF_LASTBETA_UBYTE4 0x1000
#define D3DFVF_RESERVED2     0xE000

#define D3DFVF_TEXTUREFORMAT1 3
// Two floats is the zero code, so a format that states no sizes has two-component coordinates.
#define D3DFVF_TEXTUREFORMAT2 0
#define D3DFVF_TEXTUREFORMAT3 1
#define D3DFVF_TEXTUREFORMAT4 2
// Each set has two bits from bit 16 up, so eight sets reach bit 31. Three floats for set 1 is 1 <<
// 18, or 0x40000.
#define D3DFVF_TEXCOORDSIZE1(index) (D3DFVF_TEXTUREFORMAT1 << ((index) * 2 + 16))
#define D3DFVF_TEXCOORDSIZE2(index) (D3DFVF_TEXTUREFORMAT2)
#define D3DFVF_TEXCOORDSIZE3(index) (D3DFVF_TEXTUREFORMAT3 << ((index) * 2 + 16))
#define D3DFVF_TEXCOORDSIZE4(index) (D3DFVF_TEXTUREFORMAT4 << ((index) * 2 + 16))

#define D3DDP_MAXTEXCOORD 8

// ---- Resources ----

typedef enum _D3DPOOL {
    D3DPOOL_DEFAULT     = 0,
    D3DPOOL_MANAGED     = 1,
    D3DPOOL_SYSTEMMEM   = 2,
    D3DPOOL_FORCE_DWORD = 0x7fffffff
} D3DPOOL;

#define D3DUSAGE_RENDERTARGET       0x00000001L
#define D3DUSAGE_DEPTHSTENCIL       0x00000002L
#define D3DUSAGE_WRITEONLY          0x00000008L
#define D3DUSAGE_SOFTWAREPROCESSING 0x00000010L
#define D3DUSAGE_DONOTCLIP          0x00000020L
#define D3DUSAGE_POINTS             0x00000040L
#define D3DUSAGE_RTPATCHES          0x00000080L
#define D3DUSAGE_NPATCHES           0x00000100L
#define D3DUSAGE_DYNAMIC            0x00000200L

#define D3DLOCK_READONLY        0x00000010L
#define D3DLOCK_NOSYSLOCK       0x00000800L
// A promise not to touch data already in use by pending draws, whereas DISCARD gives up the whole
// old content. Both are meant for buffers made with D3DUSAGE_DYNAMIC.
#define D3DLOCK_NOOVERWRITE     0x00001000L
#define D3DLOCK_DISCARD         0x00002000L
#define D3DLOCK_NO_DIRTY_UPDATE 0x00008000L

typedef enum _D3DRESOURCETYPE {
    D3DRTYPE_SURFACE       = 1,
    D3DRTYPE_VOLUME        = 2,
    D3DRTYPE_TEXTURE       = 3,
    D3DRTYPE_VOLUMETEXTURE = 4,
    D3DRTYPE_CUBETEXTURE   = 5,
    D3DRTYPE_VERTEXBUFFER  = 6,
    D3DRTYPE_INDEXBUFFER   = 7,
    D3DRTYPE_FORCE_DWORD   = 0x7fffffff
} D3DRESOURCETYPE;

// Faces come in pairs: face / 2 is the axis and an odd number the negative side, so 5 is axis 2,
// negative Z.
typedef enum _D3DCUBEMAP_FACES {
    D3DCUBEMAP_FACE_POSITIVE_X  = 0,
    D3DCUBEMAP_FACE_NEGATIVE_X  = 1,
    D3DCUBEMAP_FACE_POSITIVE_Y  = 2,
    D3DCUBEMAP_FACE_NEGATIVE_Y  = 3,
    D3DCUBEMAP_FACE_POSITIVE_Z  = 4,
    D3DCUBEMAP_FACE_NEGATIVE_Z  = 5,
    D3DCUBEMAP_FACE_FORCE_DWORD = 0x7fffffff
} D3DCUBEMAP_FACES;

#ifndef MAKEFOURCC
// The first character is the lowest byte, so in little-endian memory the code reads in order: DXT1
// is 0x31545844. The BYTE casts keep a negative char from spreading its sign over the other
// characters.
#define MAKEFOURCC(c0, c1, c2, c3) \
    ((DWORD)(BYTE)(c0) | ((DWORD)(BYTE)(c1) << 8) | ((DWORD)(BYTE)(c2) << 16) | ((DWORD)(BYTE)(c3) << 24))
#endif

// Names list channels from the highest bits down, so A8R8G8B8 lies in little-endian memory as
// blue, green, red, alpha. Four-character codes share the range with the small numbers, which
// rules out a plain array over all formats.
typedef enum _D3DFORMAT {
    D3DFMT_UNKNOWN      = 0,
    D3DFMT_R8G8B8       = 20,
    D3DFMT_A8R8G8B8     = 21,
    D3DFMT_X8R8G8B8     = 22,
    D3DFMT_R5G6B5       = 23,
    D3DFMT_X1R5G5B5     = 24,
    D3DFMT_A1R5G5B5     = 25,
    D3DFMT_A4R4G4B4     = 26,
    D3DFMT_R3G3B2       = 27,
    D3DFMT_A8           = 28,
    D3DFMT_A8R3G3B2     = 29,
    D3DFMT_X4R4G4B4     = 30,
    D3DFMT_A2B10G10R10  = 31,
    D3DFMT_G16R16       = 34,
    D3DFMT_A8P8         = 40,
    D3DFMT_P8           = 41,
    D3DFMT_L8           = 50,
    D3DFMT_A8L8         = 51,
    D3DFMT_A4L4         = 52,
    D3DFMT_V8U8         = 60,
    D3DFMT_L6V5U5       = 61,
    D3DFMT_X8L8V8U8     = 62,
    D3DFMT_Q8W8V8U8     = 63,
    D3DFMT_V16U16       = 64,
    D3DFMT_W11V11U10    = 65,
    D3DFMT_A2W10V10U10  = 67,
    D3DFMT_UYVY         = MAKEFOURCC('U', 'Y', 'V', 'Y'),
    D3DFMT_YUY2         = MAKEFOURCC('Y', 'U', 'Y', '2'),
    // The DXT formats store 4 by 4 blocks, 8 bytes each for DXT1 and 16 for the rest. A 256 by 256
    // DXT1 level takes 64 * 64 * 8 = 32768 bytes.
    D3DFMT_DXT1         = MAKEFOURCC('D', 'X', 'T', '1'),
    D3DFMT_DXT2         = MAKEFOURCC('D', 'X', 'T', '2'),
    D3DFMT_DXT3         = MAKEFOURCC('D', 'X', 'T', '3'),
    D3DFMT_DXT4         = MAKEFOURCC('D', 'X', 'T', '4'),
    D3DFMT_DXT5         = MAKEFOURCC('D', 'X', 'T', '5'),
    D3DFMT_D16_LOCKABLE = 70,
    D3DFMT_D32          = 71,
    D3DFMT_D15S1        = 73,
    D3DFMT_D24S8        = 75,
    D3DFMT_D24X8        = 77,
    D3DFMT_D24X4S4      = 79,
    D3DFMT_D16          = 80,
    D3DFMT_VERTEXDATA   = 100,
    D3DFMT_INDEX16      = 101,
    D3DFMT_INDEX32      = 102,
    D3DFMT_FORCE_DWORD  = 0x7fffffff
} D3DFORMAT;

// Each value is its sample count, except that no multisampling is 0; there is no 1.
typedef enum _D3DMULTISAMPLE_TYPE {
    D3DMULTISAMPLE_NONE        = 0,
    D3DMULTISAMPLE_2_SAMPLES   = 2,
    D3DMULTISAMPLE_3_SAMPLES   = 3,
    D3DMULTISAMPLE_4_SAMPLES   = 4,
    D3DMULTISAMPLE_5_SAMPLES   = 5,
    D3DMULTISAMPLE_6_SAMPLES   = 6,
    D3DMULTISAMPLE_7_SAMPLES   = 7,
    D3DMULTISAMPLE_8_SAMPLES   = 8,
    D3DMULTISAMPLE_9_SAMPLES   = 9,
    D3DMULTISAMPLE_10_SAMPLES  = 10,
    D3DMULTISAMPLE_11_SAMPLES  = 11,
    D3DMULTISAMPLE_12_SAMPLES  = 12,
    D3DMULTISAMPLE_13_SAMPLES  = 13,
    D3DMULTISAMPLE_14_SAMPLES  = 14,
    D3DMULTISAMPLE_15_SAMPLES  = 15,
    D3DMULTISAMPLE_16_SAMPLES  = 16,
    D3DMULTISAMPLE_FORCE_DWORD = 0x7fffffff
} D3DMULTISAMPLE_TYPE;

typedef struct _D3DSURFACE_DESC {
    D3DFORMAT           Format;
    D3DRESOURCETYPE     Type;
    DWORD               Usage;
    D3DPOOL             Pool;
    UINT                Size;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    UINT                Width;
    UINT                Height;
} D3DSURFACE_DESC;

typedef struct _D3DVOLUME_DESC {
    D3DFORMAT       Format;
    D3DRESOURCETYPE Type;
    DWORD           Usage;
    D3DPOOL         Pool;
    UINT            Size;
    UINT            Width;
    UINT            Height;
    UINT            Depth;
} D3DVOLUME_DESC;

typedef struct _D3DLOCKED_RECT {
    // Bytes from one row to the next, which may exceed the width times the texel size. Step rows
    // by it, never by the width; for DXT formats a row is a row of blocks.
    INT   Pitch;
    void* pBits;
} D3DLOCKED_RECT;

// Right, Bottom and Back are exclusive, and the depth pair comes last: a whole 64 by 32 by 8
// volume is 0, 0, 64, 32, 0, 8.
typedef struct _D3DBOX {
    UINT Left;
    UINT Top;
    UINT Right;
    UINT Bottom;
    UINT Front;
    UINT Back;
} D3DBOX;

// Texel (x, y, z) is at z * SlicePitch + y * RowPitch + x * texel size. With pitches of 8192 and
// 256 and four-byte texels, (3, 2, 1) is at 8192 + 512 + 12 = 8716.
typedef struct _D3DLOCKED_BOX {
    INT   RowPitch;
    INT   SlicePitch;
    void* pBits;
} D3DLOCKED_BOX;

typedef struct _D3DVERTEXBUFFER_DESC {
    D3DFORMAT       Format;
    D3DRESOURCETYPE Type;
    DWORD           Usage;
    D3DPOOL         Pool;
    UINT            Size;
    DWORD           FVF;
} D3DVERTEXBUFFER_DESC;

typedef struct _D3DINDEXBUFFER_DESC {
    D3DFORMAT       Format;
    D3DRESOURCETYPE Type;
    DWORD           Usage;
    D3DPOOL         Pool;
    // In bytes, so the index count is Size / 2 for INDEX16 and Size / 4 for INDEX32.
    UINT            Size;
} D3DINDEXBUFFER_DESC;

// Higher-order patches are not drawn by this layer; their descriptions are
// only named by the device's table.
typedef struct _D3DRECTPATCH_INFO D3DRECTPATCH_INFO;
// An incomplete type: pointers to it compile, but it cannot be created or sized.
typedef struct _D3DTRIPATCH_INFO D3DTRIPATCH_INFO;

// ---- Devices, displays and presentation ----

typedef enum _D3DDEVTYPE {
    D3DDEVTYPE_HAL         = 1,
    D3DDEVTYPE_REF         = 2,
    D3DDEVTYPE_SW          = 3,
    D3DDEVTYPE_FORCE_DWORD = 0x7fffffff
} D3DDEVTYPE;

typedef enum _D3DSWAPEFFECT {
    // The back buffer's content is undefined after presenting, so each frame must be drawn in
    // full.
    D3DSWAPEFFECT_DISCARD    = 1,
    D3DSWAPEFFECT_FLIP       = 2,
    D3DSWAPEFFECT_COPY       = 3,
    D3DSWAPEFFECT_COPY_VSYNC = 4,
    D3DSWAPEFFECT_FORCE_DWORD = 0x7fffffff
} D3DSWAPEFFECT;

typedef enum _D3DBACKBUFFER_TYPE {
    D3DBACKBUFFER_TYPE_MONO  = 0,
    D3DBACKBUFFER_TYPE_LEFT  = 1,
    D3DBACKBUFFER_TYPE_RIGHT = 2,
    D3DBACKBUFFER_TYPE_FORCE_DWORD = 0x7fffffff
} D3DBACKBUFFER_TYPE;

typedef enum _D3DSTATEBLOCKTYPE {
    D3DSBT_ALL         = 1,
    D3DSBT_PIXELSTATE  = 2,
    D3DSBT_VERTEXSTATE = 3,
    D3DSBT_FORCE_DWORD = 0x7fffffff
} D3DSTATEBLOCKTYPE;

typedef struct _D3DDISPLAYMODE {
    UINT      Width;
    UINT      Height;
    UINT      RefreshRate;
    D3DFORMAT Format;
} D3DDISPLAYMODE;

typedef struct _D3DDEVICE_CREATION_PARAMETERS {
    UINT       AdapterOrdinal;
    D3DDEVTYPE DeviceType;
    HWND       hFocusWindow;
    DWORD      BehaviorFlags;
} D3DDEVICE_CREATION_PARAMETERS;

// Zero-filling is a start but not enough, as SwapEffect has no valid zero value.
// AutoDepthStencilFormat counts when EnableAutoDepthStencil is set, and a windowed device needs
// the default refresh rate, 0.
typedef struct _D3DPRESENT_PARAMETERS_ {
    UINT                BackBufferWidth;
    UINT                BackBufferHeight;
    D3DFORMAT           BackBufferFormat;
    UINT                BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    D3DSWAPEFFECT       SwapEffect;
    HWND                hDeviceWindow;
    BOOL                Windowed;
    BOOL                EnableAutoDepthStencil;
    D3DFORMAT           AutoDepthStencilFormat;
    DWORD               Flags;
    UINT                FullScreen_RefreshRateInHz;
    UINT                FullScreen_PresentationInterval;
} D3DPRESENT_PARAMETERS;

#define D3DPRESENTFLAG_LOCKABLE_BACKBUFFER 0x00000001

#define D3DPRESENT_BACK_BUFFERS_MAX 3L
#define D3DPRESENT_RATE_DEFAULT     0x00000000
#define D3DPRESENT_RATE_UNLIMITED   0x7fffffff

#define D3DPRESENT_INTERVAL_DEFAULT   0x00000000L
#define D3DPRESENT_INTERVAL_ONE       0x00000001L
#define D3DPRESENT_INTERVAL_TWO       0x00000002L
// The intervals are bits, so that a capability mask can hold several: three is 4 and four is 8,
// not the numbers themselves.
#define D3DPRESENT_INTERVAL_THREE     0x00000004L
#define D3DPRESENT_INTERVAL_FOUR      0x00000008L
#define D3DPRESENT_INTERVAL_IMMEDIATE 0x80000000L

// Entries span the full 16 bits, so an unchanged ramp is i * 257, taking 255 to 65535.
typedef struct _D3DGAMMARAMP {
    WORD red[256];
    WORD green[256];
    WORD blue[256];
} D3DGAMMARAMP;

typedef struct _D3DRASTER_STATUS {
    BOOL InVBlank;
    UINT ScanLine;
} D3DRASTER_STATUS;

#define MAX_DEVICE_IDENTIFIER_STRING 512

typedef struct _D3DADAPTER_IDENTIFIER8 {
    char          Driver[MAX_DEVICE_IDENTIFIER_STRING];
    char          Description[MAX_DEVICE_IDENTIFIER_STRING];
    // Four 16-bit parts packed in 64 bits, the most significant first, so versions compare
    // correctly as whole numbers.
    LARGE_INTEGER DriverVersion;
    DWORD         VendorId;
    DWORD         DeviceId;
    DWORD         SubSysId;
    DWORD         Revision;
    GUID          DeviceIdentifier;
    DWORD         WHQLLevel;
} D3DADAPTER_IDENTIFIER8;
