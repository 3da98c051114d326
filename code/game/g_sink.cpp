#include "g_sink.h"

#include <stdlib.h>

namespace {

// A box's truncated extent, from 1 up to a size no level reaches.
int Extent(float extent)
{
    if (!(extent >= 1.0f)) return 1;
    return extent < 1.0e6f ? (int)extent : 1000000;
}

} // namespace

cVector3 SinkSprayOffset(const cVector3& boxMin, const cVector3& boxMax)
{
    const int w = Extent(boxMax.x - boxMin.x);
    const int d = Extent(boxMax.z - boxMin.z);
    const float x = boxMin.x + (float)(rand() % w);
    return cVector3(x, 0.0f, boxMin.z + (float)(rand() % d));
}

bool SinkBlastDue(float y)
{
    // From y = 25 on the odds would be 0 or less.
    if (!(y > SINK_BLAST_DEPTH && y < 25.0f)) return false;
    return rand() % (100 - (int)(4.0f * y)) == 0;
}

cVector3 SinkBlastPoint(const cVector3& spray, const cMatrix& world)
{
    return cVector3(spray.x / 3.0f, 0.0f, spray.z / 3.0f) * world;
}
