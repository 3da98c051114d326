#include "KDKernel.h"

// One translation unit and one priority keep the construction order; the hook
// layer's logger follows (1002) and the start-up runs last (1003).
#define KD_GLOBAL __attribute__((init_priority(1001)))

KD_Try               g_KDKernel_Try KD_GLOBAL;
KDCDX8StringShow     g_KDCDX8StringShow_Blank KD_GLOBAL;
KDCDX8StringShow     g_KDCDX8StringShow_HeiTi_b20 KD_GLOBAL;
KDCDXTextureIdentify g_KDCDXTextureIdentify KD_GLOBAL;
KDCDXVertexIdentify  g_KDCDXVertexIdentify[KD_MAX_GLYPH_TABLES] KD_GLOBAL;
KDCStringDict        g_KDCStringDict KD_GLOBAL;
KDCStringDict        g_KDCStringDict_bfh KD_GLOBAL;
KDCStringDict        g_KDCStringDict_bfh_ss KD_GLOBAL;
int                  g_vertexTableCount;
