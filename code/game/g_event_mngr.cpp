/*
 * Starts, fills and empties the level's list of script records. Startup has to come before
 * DeleteAllEvents, which does nothing until the started flag is set; LoadEvents does not look at
 * the flag.
 */
#include "g_event_mngr.h"

#include "g_game.h"
#include "g_text_file.h"

#include "../engine/dbg_win.h"

namespace {

// Far more than any level's script.
const int k_maxScriptSize = 4 << 20;

} // namespace

cEventManager::~cEventManager()
{
    Shutdown();
}

bool cEventManager::Startup()
{
    if (Debug()) Debug()->Printf("cEventManager::Startup(); [RUN]\n");
    m_clock = 0.0f;
    m_subtitle.clear();
    m_started = true;
    return true;
}

void cEventManager::Shutdown()
{
    if (Debug()) Debug()->Printf("cEventManager::Shutdown(); [RUN]\n");
    if (!m_started) return;
    // Must run before the flag is cleared, because DeleteAllEvents returns at once when the
    // manager is not started.
    DeleteAllEvents();
    m_started = false;
}

void cEventManager::DeleteAllEvents()
{
    if (!m_started) return;
    m_events.clear();
    for (int handle : m_loopingSounds) Game()->StopSound(handle);
    m_loopingSounds.clear();
}

bool cEventManager::LoadEvents(const std::string& fileName)
{
    char* text = LoadTextFile(fileName, "cEventManager::LoadEvents()", k_maxScriptSize);
    if (!text) return false;
    ParseEvents(text);
    FreeTextFile(text);
    return true;
}
