// Bitmap fonts: a texture holding a grid of equal glyph cells in character
// order, described by a font file. The font manager keeps the fonts by name
// and the current font with the size, colour and spacing that the next
// strings are drawn with.
#pragma once

#include "rndr_base.h"
#include "vorlane.h"

#include <string>
#include <vector>

class cFont : public cBaseObject {
public:
    // Inactive, with no texture.
    cFont();
    // Active, loaded from the font file at once. A file that cannot be read
    // leaves an empty name, which no lookup finds.
    explicit cFont(const std::string& fileName);
    ~cFont() override;

    // The cell of a character: (startU, startV)-(endU, endV). Characters
    // outside the sheet give coordinates outside it.
    void GetGlyphUV(char c, float& startU, float& startV, float& endU, float& endV) const;
    int  GetTextureId() const { return m_textureId; }
    const std::string& GetName() const { return m_name; }

private:
    void Load();
    int  CellsPerRow() const;

    std::string m_name;
    std::string m_fileName;
    std::string m_textureName;
    int         m_textureId = 0;               // 0 until loaded
    float       m_uvSize[2]  = {1.0f, 1.0f};   // one cell, in texture coordinates
    float       m_uvStart[2] = {0.0f, 0.0f};   // the first cell's top-left corner
    int         m_startChar  = 32;             // low byte: the first cell's character
};

// What DrawString draws with: sizes are fractions of the screen, colours 0 to
// 1, spacing the advance as a multiple of the glyph width.
struct cCurrentFont {
    cFont* font    = nullptr;   // null: text draws nothing
    float  width   = 0.0f;
    float  height  = 0.0f;
    float  red     = 0.0f;
    float  green   = 0.0f;
    float  blue    = 0.0f;
    float  spacing = 0.0f;
};

class cFontManager : public cSingleton<cFontManager> {
public:
    virtual ~cFontManager();

    bool Startup();
    void Shutdown();

    // Appends the font of the file; a name that already exists is never
    // reached by lookups. The result carries no meaning.
    bool   LoadFont(const std::string& fileName);
    // The first font of that name; null with a log line otherwise.
    cFont* GetFont(const std::string& name);
    // Makes the named font current with these values; when it is not found
    // there is no current font until the next successful SetFont.
    bool   SetFont(const std::string& name, float width, float height, float red, float green, float blue,
                   float spacing);
    bool   RemoveFont(const std::string& name);
    void   DeleteAllFonts();

    const cCurrentFont& GetCurrentFont() const { return m_current; }

private:
    std::vector<cFont*> m_fonts;   // owned, in load order
    cCurrentFont        m_current;
    bool                m_initialised = false;
};

inline cFontManager* FontManager() { return cFontManager::m_singleton; }
