#pragma once
// UiBuilder: turns the live canvases into the renderer's UI draw list, back to front: canvases in
// sorting order, and inside each the graphics in hierarchy order. Images become flat quads, or the
// quads of their named sprite (UiSprites, or a picture of the game's SpriteLibrary), cut by their fill; texts
// become one textured quad per glyph from the builder's glyph atlas, at their font size times the canvas's
// scale, in their own font first, and smaller where a text would spill out of its rectangle (`bestFit`).
// Colours carry tint, pressed state and canvas-group alpha. Fully transparent graphics are left out. The
// fonts load the first time a text is drawn.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/UiDraw.h"

namespace engine {
class Engine;
class Text;
struct Font;
}  // namespace engine

namespace platform {

class TextLayout;
class UiSprites;

class UiBuilder {
  public:
    UiBuilder();
    ~UiBuilder();
    UiBuilder(const UiBuilder&) = delete;
    UiBuilder& operator=(const UiBuilder&) = delete;

    // The layout texts are drawn with, made elsewhere (finding and opening the fonts takes a while, so
    // a window does that while it opens); without one, the first text makes it.
    void UseText(std::unique_ptr<TextLayout> text);
    void Build(UiDrawList& out);
    // Makes ahead what texts and images not yet shown will need, hidden ones too: the glyphs of every
    // text as it stands, at its size, and of the words `wordsOf` says it may come to show, in its font
    // and in the one it will take (made smaller where they would spill, as that text would draw
    // them), and every named sprite. `out` gets quads that name every texture made, for the renderer
    // to upload (they are not for drawing). Given `outOfTime`, it asks after each text that made
    // glyphs and stops once it says yes, returning false: a later call goes on from there (what is
    // made stays made). True once everything is made.
    struct Expected {
        std::vector<std::string> words;
        std::shared_ptr<const engine::Font> font;  // Empty: the text keeps its own.
    };
    using WordsOf = std::function<Expected(const engine::Text&)>;
    bool Prepare(engine::Engine& engine, UiDrawList& out, const WordsOf& wordsOf = {},
                 const std::function<bool()>& outOfTime = {});
    // The atlas the texts draw from; empty until a text has been drawn.
    UiTexturePtr glyphTexture() const;

  private:
    void BuildOnce(UiDrawList& out);
    // The texture of a library picture, made the first time it is drawn.
    UiTexturePtr LibraryTexture(const std::string& name);
    std::unique_ptr<TextLayout> text_;
    std::unique_ptr<UiSprites> sprites_;
    struct Made {
        std::shared_ptr<const void> source;  // Keeps the picture alive, so its address names it.
        UiTexturePtr texture;
    };
    std::map<std::string, Made> library_;
};

}  // namespace platform
