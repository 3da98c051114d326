// Text-heavy frames through the game's real text path: the renderer, the
// texture, material and interface-image managers and the font and text managers
// started as the engine starts them, in the working folder (the game's,
// with its demo fonts), on an 800 x 600 window. The translation overlay's
// end-to-end tests and its benchmark draw with it, preloaded or not.
#pragma once

#include "image_writer.h"

#include <memory>
#include <string>
#include <vector>

struct SceneText {
    std::string text;
    float       x, y;   // fractions of the screen, as DrawString takes them
};

class TextScene {
public:
    TextScene();
    ~TextScene();

    // False, with a line on the standard error stream, when the window or
    // the renderer cannot be had.
    bool Start();
    void Stop();

    // An interface image of the texture at (x, y), shown in every frame.
    bool AddImage(const std::string& texture, float x, float y);
    // One frame of the images and the strings in the font "game_text",
    // presented; the read-back is of the frame before the present.
    void Frame(const std::vector<SceneText>& texts);
    const RgbaPixels& LastFrame() const { return m_lastFrame; }
    void KeepFrames(bool keep) { m_keepFrames = keep; }

private:
    struct Engine;
    std::unique_ptr<Engine> m_engine;
    std::vector<int>        m_images;
    RgbaPixels              m_lastFrame;
    bool                    m_keepFrames = true;
};
