// Drawing an entity's model at a world transform: the device's world
// transform is set (a failure writes the error banner the caller names and
// drawing goes on), then the model draws at the level of detail given.
#pragma once

#include "../engine/m_matrix.h"
#include "../engine/r_model.h"

class cRenderer;

struct cDrawSite {
    const char* function;
    const char* message;
    const char* sourceFile;
    int         line;
};

void DrawModelAt(cRenderer* renderer, cModel& model, const cMatrix& world, const cDrawSite& site,
                 int lod = MODEL_LOD_HIGH);
