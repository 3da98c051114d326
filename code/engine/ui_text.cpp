/*
 * Keeps a linked list of timed messages and draws text as textured quads through one dynamic
 * vertex buffer. AddMessage appends to the list, Update advances typing and lifetimes by one fixed
 * step, and Render hands the visible part of each message to DrawString. Font, size, colour and
 * spacing come from the font manager's current font at the moment of drawing, so a message does
 * not keep those in force when it was added. Drawing needs a successful Startup, while queuing and
 * ageing messages do not.
 */
#include "ui_text.h"

#include "dbg_win.h"
#include "r_maindx.h"
#include "rndr_texture.h"
#include "ui_font.h"

#include "../game/g_game.h"

#include <stdlib.h>
#include <string.h>

namespace {

const char k_sourceFile[] = "Code\\Engine\\ui_text";

const int k_screenWidth  = 800;
const int k_screenHeight = 600;
const int k_longestLine  = 255;   // characters of a message drawn

DWORD Channel(float c)
{
    // Expects 0 to 1: 0.5 gives 127. The mask keeps a channel out of its neighbours' bits, but a
    // value above 1 wraps instead of stopping at 255.
    return (DWORD)(int)(c * 255.0f) & 0xFF;
}

} // namespace

cTextManager::~cTextManager()
{
    DeleteAllMessages();
    if (m_pVertices) m_pVertices->Release();
}

bool cTextManager::Startup()
{
    // Set before the buffer is created, so Shutdown still clears the messages after a failure
    // here. DrawString therefore tests the buffer as well as this flag.
    m_initialised = true;
    IDirect3DDevice8* device = Renderer() ? Renderer()->GetDevice() : nullptr;
    // The dynamic usage is what permits the discarding locks in DrawString, and Direct3D does not
    // allow it in the managed pool.
    if (!device || FAILED(device->CreateVertexBuffer(TEXT_BUFFER_VERTICES * sizeof(cTextVertex),
                                                     D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT,
                                                     &m_pVertices))) {
        m_pVertices = nullptr;
        ErrorBanner("cTextManager::Startup()", "Error creating vertex buffer.", k_sourceFile, __LINE__);
        return false;
    }
    return true;
}

void cTextManager::Shutdown()
{
    if (!m_initialised) return;
    DeleteAllMessages();
    if (m_pVertices) m_pVertices->Release();
    // Nulled so that the destructor does not release the buffer a second time.
    m_pVertices   = nullptr;
    m_initialised = false;
}

void cTextManager::AddMessage(const char* text, float x, float y, unsigned int milliseconds, int flags)
{
    cTextMessage* message = new cTextMessage;
    message->text      = text ? text : "";
    // One more than the length marks a message as fully shown: Update finds nothing to reveal and
    // Render cuts the count back to the length. A typewriter message starts with its first letter
    // visible.
    message->visible   = (flags & TEXT_TYPEWRITER) ? 1 : (int)message->text.size() + 1;
    message->x         = x;
    message->y         = y;
    message->countdown = TEXT_TYPING_STEPS;
    message->timeLeft  = milliseconds;
    message->flags     = flags;
    message->prev      = m_last;
    message->next      = nullptr;
    if (m_last) m_last->next = message;
    else m_first = message;
    m_last = message;
}

void cTextManager::DeleteAllMessages()
{
    while (m_first) {
        cTextMessage* message = m_first;
        // Unlinking moves m_first on to the next message, which is what ends the loop.
        Unlink(message);
        delete message;
    }
}

void cTextManager::Unlink(cTextMessage* message)
{
    // A missing neighbour means the message is at that end of the list, so the list's own pointer
    // moves instead. The message is not freed; the caller deletes it.
    if (message->prev) message->prev->next = message->next;
    else m_first = message->next;
    if (message->next) message->next->prev = message->prev;
    else m_last = message->prev;
}

void cTextManager::AddTypingSound(int handle)
{
    // Handles beyond the array's capacity are dropped silently.
    if (m_soundCount < TEXT_TYPING_SOUNDS) m_sounds[m_soundCount++] = handle;
}

// A typewriter message shows one more letter every four steps, each with a
// click; every message ages 16 ms a step and goes when its time is spent.
void cTextManager::Update()
{
    for (cTextMessage* message = m_first; message;) {
        // Read first, because the message may be deleted before the loop advances.
        cTextMessage* next = message->next;
        if (message->countdown > 0) --message->countdown;
        // A five-letter message starts with one letter, so the other four take 16 updates.
        if ((message->flags & TEXT_TYPEWRITER) && message->countdown == 0 &&
            message->visible < (int)message->text.size()) {
            if (m_soundCount > 0 && Game()) Game()->PlaySfx(m_sounds[rand() % m_soundCount], false, 1.0f);
            ++message->visible;
            message->countdown = TEXT_TYPING_STEPS;
        }
        // Comparing before subtracting keeps the time from running below zero. A message of 40 ms
        // goes to 24, then 8, and is removed on the third update; one of 0 ms goes on the first.
        if (message->timeLeft > TEXT_STEP_MS) {
            message->timeLeft -= TEXT_STEP_MS;
        } else {
            Unlink(message);
            delete message;
        }
        message = next;
    }
}

void cTextManager::Render(cRenderer* renderer)
{
    char line[k_longestLine + 1];
    for (cTextMessage* message = m_first; message; message = message->next) {
        // The count is limited to the text and then to the buffer, leaving room for the NUL that
        // DrawString needs to find the end.
        size_t length = message->visible < 0 ? 0 : (size_t)message->visible;
        if (length > message->text.size()) length = message->text.size();
        if (length > (size_t)k_longestLine) length = k_longestLine;
        memcpy(line, message->text.data(), length);
        line[length] = '\0';
        DrawString(line, message->x, message->y, renderer, message->flags);
    }
}

// Six vertices a glyph (top-left, top-right, bottom-left, bottom-left,
// top-right, bottom-right) into the discarded buffer; every 50 glyphs the
// batch is drawn from vertex 0 and the buffer discarded again.
bool cTextManager::DrawString(const char* text, float x, float y, cRenderer* renderer, int flags)
{
    if (!m_initialised || !m_pVertices || !text || !renderer || !FontManager()) return false;
    const cCurrentFont& current = FontManager()->GetCurrentFont();
    if (!current.font || current.font->GetTextureId() == 0) return false;
    cTexture* texture = TextureManager() ? TextureManager()->GetTexture(current.font->GetTextureId()) : nullptr;
    IDirect3DDevice8* device = renderer->GetDevice();
    if (!texture || !device) return false;

    // Direct3D 8 takes a vertex format code here in place of a shader handle, which selects the
    // fixed-function pipeline.
    device->SetVertexShader(TEXT_FVF);
    device->SetStreamSource(0, m_pVertices, sizeof(cTextVertex));
    texture->Set(renderer, TEXTURE_OWN_STAGE);

    BYTE* locked = nullptr;
    // Discarding hands back fresh memory, so the device can still be reading the previous batch
    // while this one is written.
    if (FAILED(m_pVertices->Lock(0, 0, &locked, D3DLOCK_DISCARD))) return false;
    cTextVertex* vertex = (cTextVertex*)locked;

    const DWORD colour = 0xFF000000 | Channel(current.red) << 16 | Channel(current.green) << 8 | Channel(current.blue);
    const float advance = current.width * current.spacing;
    const int   length  = (int)strlen(text);
    float pen = x;
    // Ten characters with an advance of 0.02 span 0.2, so centred on 0.5 they start at 0.4, and
    // right-aligned there at 0.3. Centring wins when both flags are set.
    if (flags & TEXT_CENTRE) pen = x - (float)length * 0.5f * advance;
    else if (flags & TEXT_RIGHT) pen = x - (float)length * advance;

    // y is the middle of the line: 0.5 with a height of 0.04 gives rows 288 to 312.
    const float top    = (y - current.height * 0.5f) * (float)k_screenHeight;
    const float bottom = (y + current.height * 0.5f) * (float)k_screenHeight;
    int vertices = 0;
    for (int i = 0; i < length; ++i) {
        const float left  = pen * (float)k_screenWidth;
        const float right = (pen + current.width) * (float)k_screenWidth;
        float ua, va, ub, vb;
        current.font->GetGlyphUV(text[i], ua, va, ub, vb);
        const cTextVertex quad[6] = {
            {left, top, 0.0f, 1.0f, colour, ua, va},     {right, top, 0.0f, 1.0f, colour, ub, va},
            {left, bottom, 0.0f, 1.0f, colour, ua, vb},  {left, bottom, 0.0f, 1.0f, colour, ua, vb},
            {right, top, 0.0f, 1.0f, colour, ub, va},    {right, bottom, 0.0f, 1.0f, colour, ub, vb},
        };
        memcpy(vertex + vertices, quad, sizeof(quad));
        vertices += 6;
        pen += advance;

        // The equality is met only because the buffer size is a multiple of six; any other size
        // would let the copy above run past the end.
        if (vertices == TEXT_BUFFER_VERTICES) {
            // The buffer must be unlocked before it is drawn from.
            m_pVertices->Unlock();
            device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, TEXT_BUFFER_VERTICES / 3);
            // On failure the batches already drawn stay on the screen although the result is
            // false.
            if (FAILED(m_pVertices->Lock(0, 0, &locked, D3DLOCK_DISCARD))) return false;
            vertex   = (cTextVertex*)locked;
            vertices = 0;
        }
    }
    m_pVertices->Unlock();
    // Empty text, or a length that is a multiple of 50, leaves nothing to draw here.
    if (vertices > 0) device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, vertices / 3);
    return true;
}
