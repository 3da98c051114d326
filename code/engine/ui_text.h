// Screen text: DrawString turns a line into textured glyph quads of the
// current font and sends them in batches of 50 glyphs; the manager also keeps
// the queue of timed messages, typed out letter by letter when asked. The
// translation overlay recognises the game's text by the shape of these draws:
// vertex format, glyph layout, batch size and locking pattern are fixed.
#pragma once

#include "vorlane.h"

#include <d3d8.h>

#include <string>

class cRenderer;

enum {
    TEXT_CENTRE     = 1,
    TEXT_RIGHT      = 2,
    TEXT_TYPEWRITER = 4,
};

#define TEXT_FVF              (D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1)
#define TEXT_BATCH_GLYPHS     50
#define TEXT_BUFFER_VERTICES  (TEXT_BATCH_GLYPHS * 6)
#define TEXT_TYPING_SOUNDS    5
#define TEXT_TYPING_STEPS     4    // steps between two typed letters
#define TEXT_STEP_MS          16   // a message's time counts 16 ms a step

struct cTextVertex {
    float x, y, z, rhw;   // pixels; z 0, rhw 1
    DWORD diffuse;
    float u, v;
};

struct cTextMessage {
    std::string   text;
    int           visible;     // leading characters drawn
    float         x, y;        // fractions of the screen, as for DrawString
    int           countdown;   // steps to the next typed letter
    unsigned int  timeLeft;    // milliseconds
    int           flags;       // TEXT_*
    cTextMessage* prev;
    cTextMessage* next;
};

class cTextManager : public cSingleton<cTextManager> {
public:
    virtual ~cTextManager();

    bool Startup();
    void Shutdown();

    // Appended after (drawn over) the older messages.
    void AddMessage(const char* text, float x, float y, unsigned int milliseconds, int flags);
    void DeleteAllMessages();
    // A sixth and later sound is ignored.
    void AddTypingSound(int handle);
    // One game step: typing and ageing of every message.
    void Update();
    void Render(cRenderer* renderer);
    // One line at (x, y), fractions of the 800 x 600 screen, y the line's
    // vertical centre; flags TEXT_CENTRE or TEXT_RIGHT place it about x. The
    // caller's render states apply. False when nothing could be drawn.
    bool DrawString(const char* text, float x, float y, cRenderer* renderer, int flags);

private:
    void Unlink(cTextMessage* message);

    cTextMessage*           m_first       = nullptr;   // oldest
    cTextMessage*           m_last        = nullptr;   // newest
    IDirect3DVertexBuffer8* m_pVertices   = nullptr;
    bool                    m_initialised = false;
    int                     m_soundCount  = 0;
    int                     m_sounds[TEXT_TYPING_SOUNDS] = {};
};

inline cTextManager* TextManager() { return cTextManager::m_singleton; }
