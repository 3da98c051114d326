#include "ui_font.h"

#include "dat_walk.h"
#include "dbg_win.h"
#include "rndr_texture.h"

namespace {

// Index differences are 8-bit, so no row holds more than 256 useful cells;
// the cap keeps a tiny uv size from overflowing the conversion.
const int k_maxCellsPerRow = 256;

} // namespace

cFont::cFont()
{
    m_kind = BASE_OBJECT_FONT;
}

cFont::cFont(const std::string& fileName) : m_fileName(fileName)
{
    m_kind   = BASE_OBJECT_FONT;
    m_active = 1;
    Load();
}

cFont::~cFont()
{
    m_active = 0;
}

// The "font" struct; a second one in the file overwrites the first key by key.
void cFont::Load()
{
    ForEachStruct(m_fileName.c_str(), "font", [&](const cDataFile& file) {
        ForEachMember(file, 0, [&](int i, const std::string& member) {
            if (member == "name") m_name = DataString(file, i);
            else if (member == "texture") m_textureName = DataString(file, i);
            else if (member == "uv_size") DataUV(file, i, m_uvSize);
            else if (member == "uv_start") DataUV(file, i, m_uvStart);
            else if (member == "start_char") m_startChar = DataInt(file, i);
        });
    });
    if (!m_textureName.empty() && TextureManager()) m_textureId = TextureManager()->LoadTexture(m_textureName, 1);
}

// 1 / uv width, truncated. A width above 1 or negative still gives one cell a
// row; a width of 0 or nearly 0 puts the whole code range in one row.
int cFont::CellsPerRow() const
{
    float cells = 1.0f / m_uvSize[0];
    if (!(cells >= 1.0f)) return 1;
    if (cells >= (float)k_maxCellsPerRow) return k_maxCellsPerRow;
    return (int)cells;
}

void cFont::GetGlyphUV(char c, float& startU, float& startV, float& endU, float& endV) const
{
    const int n      = CellsPerRow();
    const int index  = (signed char)(unsigned char)((unsigned char)c - (unsigned char)m_startChar);
    const int column = index % n;
    const int row    = index / n;
    startU = (float)column * m_uvSize[0] + m_uvStart[0];
    startV = (float)row * m_uvSize[1] + m_uvStart[1];
    endU   = startU + m_uvSize[0];
    endV   = startV + m_uvSize[1];
}

cFontManager::~cFontManager()
{
    DeleteAllFonts();
}

bool cFontManager::Startup()
{
    m_initialised = true;
    m_current     = cCurrentFont();
    return true;
}

void cFontManager::Shutdown()
{
    if (!m_initialised) return;
    DeleteAllFonts();
    m_initialised = false;
}

bool cFontManager::LoadFont(const std::string& fileName)
{
    if (m_initialised) m_fonts.push_back(new cFont(fileName));
    return false;
}

cFont* cFontManager::GetFont(const std::string& name)
{
    if (!m_initialised) return nullptr;
    for (cFont* font : m_fonts)
        if (!font->GetName().empty() && font->GetName() == name) return font;   // an unread file has no name
    if (Debug()) Debug()->Printf("\n<< cFontManager::GetFont() - Error opening <%s> >>\n", name.c_str());
    return nullptr;
}

bool cFontManager::SetFont(const std::string& name, float width, float height, float red, float green, float blue,
                           float spacing)
{
    m_current = cCurrentFont{GetFont(name), width, height, red, green, blue, spacing};
    return m_current.font != nullptr;
}

// Taken out of the list, so no empty entry is left for lookups to meet.
bool cFontManager::RemoveFont(const std::string& name)
{
    for (auto it = m_fonts.begin(); it != m_fonts.end(); ++it) {
        if ((*it)->GetName() != name) continue;
        if (m_current.font == *it) m_current.font = nullptr;
        delete *it;
        m_fonts.erase(it);
        return true;
    }
    return false;
}

void cFontManager::DeleteAllFonts()
{
    for (cFont* font : m_fonts) {
        font->SetActive(0);
        delete font;
    }
    m_fonts.clear();
    m_current.font = nullptr;
}
