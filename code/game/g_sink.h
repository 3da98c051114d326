// What a sinking ship's wreck does, for either side: its spray wanders over
// its first collision box and, while it is not too deep, an explosion now
// and then breaks from it.
#pragma once

#include "../engine/m_matrix.h"
#include "../engine/m_vector.h"

#define SINK_REMOVE_DEPTH -200.0f   // a sunk wreck below this is removed
#define SINK_BLAST_DEPTH  -50.0f    // no explosions below this
#define SINK_LIGHT_DEPTH  -25.0f    // explosions below this light nothing

// A random point (minx + rand() % w, 0, minz + rand() % d) over the box, w and
// d its truncated width and depth; a box narrower than 1 counts as 1 wide.
cVector3 SinkSprayOffset(const cVector3& boxMin, const cVector3& boxMax);
// One chance in 100 - trunc(4 y) at height y while above SINK_BLAST_DEPTH;
// none where that is 0 or less (y of 25 and above).
bool     SinkBlastDue(float y);
// Where an explosion breaks out: a third of the way from the centre to the
// spray, at the waterline of the wreck's frame.
cVector3 SinkBlastPoint(const cVector3& spray, const cMatrix& world);
