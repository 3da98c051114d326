/*
 * Sets the device's world transform before the model draws; a missing renderer or device is
 * reported in the same way as a failed call.
 */
#include "g_model_draw.h"

#include "../engine/dbg_win.h"
#include "../engine/r_maindx.h"
#include "../engine/r_model.h"

void DrawModelAt(cRenderer* renderer, cModel& model, const cMatrix& world, const cDrawSite& site, int lod)
{
    IDirect3DDevice8* device = renderer ? renderer->GetDevice() : nullptr;
    if (!device || FAILED(device->SetTransform(D3DTS_WORLD, world)))
        ErrorBanner(site.function, site.message, site.sourceFile, site.line);
    model.Render(renderer, lod);
}
