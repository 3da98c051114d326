#include "hook_unit.h"

// SetComFuncTrap has no entry for this unit: its hook only installs the
// sound-buffer unit on the buffers it creates.
#define U g_unit_IDirectSound8
DEFINE_HOOK_UNIT(IDirectSound8, 12,
                 HOOK_SLOT_CHAINED(U, IDirectSound8, CreateSoundBuffer, 3, "my_KD_IDirectSound8_CreateSoundBuffer",
                                   1, g_unit_IDirectSoundBuffer8))
