// The guarded heap: the working blocks of the engine's loaders (whole files,
// archive directories, image buffers). Every block is registered, so a null,
// double or foreign free is reported and frees nothing.
#pragma once

// size bytes, uncleared and 16-byte aligned, or null (with the out-of-memory
// banner) when the heap has none or size is negative or too large.
void* SafeMalloc(int size);

// How many of the latest frees the heap remembers: a block freed again within
// them is reported as freed twice; an older one is as foreign as any pointer.
const int SAFE_HEAP_RECENT_FREES = 4096;

// Frees a block of SafeMalloc and nulls the caller's pointer. A null, freed or
// foreign pointer is reported with a banner and left as it is.
void SafeFree(void** pointer);
