// The sun's glare: a glow where the sun stands on the screen and six flares
// strung along the line from it through the screen's centre, fading as the
// sun moves away from the centre. Placed each step, drawn in the frame.
#pragma once

#include "../engine/m_vector.h"
#include "../engine/r_shader.h"

class cRenderer;

#define LENS_FLARE_COUNT 7   // flare 0 is the glow

class cLensFlare {
public:
    // Loads the flare texture, makes the seven interface images and takes the
    // "lens_flare" shader.
    void Startup();
    // Places the images for a sun at that point; the flare is visible when
    // the sun lies ahead of the view.
    void Render(cVector3 sun);
    // Each draws only while visible, then sets the game's default shader.
    void DrawGlow(cRenderer* renderer);
    void DrawFlares(cRenderer* renderer);

    bool IsVisible() const { return m_visible; }
    int  GetImage(int flare) const { return m_flares[flare].m_image; }

private:
    struct cFlare {
        int   m_image  = 0;      // interface image id
        float m_offset = 0.0f;   // along the line from the sun through the centre, in sun distances
    };

    void Draw(cRenderer* renderer, int first, int last);

    cFlare  m_flares[LENS_FLARE_COUNT];
    cShader m_shader;
    bool    m_visible  = false;
    float   m_cosLimit = 0.0f;   // of the angle between the view and the sun
};
