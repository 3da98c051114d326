// The kernel: the overlay's global objects and its handlers inside the game's
// Direct3D calls, which learn the game's glyph pages, recognise its text draws
// and draw each string's translation in their place.
#pragma once

#include "KDCDX8StringShow.h"
#include "kd_string_dict.h"
#include "kd_texture_identify.h"
#include "kd_try.h"
#include "kd_vertex_identify.h"

#include <d3d8.h>

// The global objects, built in this order before the start-up runs.
extern KD_Try               g_KDKernel_Try;
extern KDCDX8StringShow     g_KDCDX8StringShow_Blank;      // never given a font: does nothing
extern KDCDX8StringShow     g_KDCDX8StringShow_HeiTi_b20;  // draws every string
extern KDCDXTextureIdentify g_KDCDXTextureIdentify;        // the replacement list
extern KDCDXVertexIdentify  g_KDCDXVertexIdentify[KD_MAX_GLYPH_TABLES];
extern KDCStringDict        g_KDCStringDict;               // plain
extern KDCStringDict        g_KDCStringDict_bfh;           // percent
extern KDCStringDict        g_KDCStringDict_bfh_ss;        // split
extern int                  g_vertexTableCount;            // glyph tables loaded

enum KD_StartResult {
    KD_START_OK,
    KD_START_FAILED,             // a data file the overlay cannot go without
    KD_START_HOOK_CORE_FAILED,   // another copy runs, or a creation function is missing
};
// Reads every data file of the folder (the settings script, the glyph tables
// and signatures it names, the dictionaries, the font image), takes the hook
// core and registers the handlers. Reports and message boxes say what failed.
KD_StartResult KDKernel_Start(const char* folder);

// Registers the kernel's handlers with SetComFuncTrap (after
// KDDX8Hook_Initialize); false when one could not be registered.
bool Kernel_RegisterHandlers();

// Empties the collector and resets the string rectangle.
void Kernel_ResetText();
// Looks the collected string up and draws it (its translation, or itself),
// then resets. The vertex format says whether the game's text was
// pre-transformed.
void Kernel_FlushText(IDirect3DDevice8* device, D3DCOLOR colour, DWORD fvf);

// The collector's capacity, less its terminator.
constexpr int KD_COLLECTOR_MAX = 4095;
// What has been collected since the last flush (for tests).
const char* Kernel_CollectedText();
