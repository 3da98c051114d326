/*
 * Intercepts a sound buffer's Lock, Unlock, Play and Stop, where a handler can follow sample data
 * being written and playback starting or ending.
 */
#include "hook_unit.h"

#define U g_unit_IDirectSoundBuffer8
#define NAME(method) "my_KD_IDirectSoundBuffer8_" #method
DEFINE_HOOK_UNIT(IDirectSoundBuffer8, 24,
                 HOOK_SLOT(U, IDirectSoundBuffer8, Lock, 11, NAME(Lock)),
                 HOOK_SLOT(U, IDirectSoundBuffer8, Play, 12, NAME(Play)),
                 HOOK_SLOT(U, IDirectSoundBuffer8, Stop, 18, NAME(Stop)),
                 HOOK_SLOT(U, IDirectSoundBuffer8, Unlock, 19, NAME(Unlock)))
