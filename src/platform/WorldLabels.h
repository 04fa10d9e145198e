#pragma once
// WorldLabels: texts that stand in the world rather than on a canvas (the names over the racers).
// Each is drawn as screen text at the point where the main camera sees its object, so it always
// faces the camera; its size follows the distance, as a sign of that height in the world would, kept
// between a legible least and a most, in the text's font first. The glyphs are made at a few steps of
// size only, the next step up scaled down to the size wanted, so a race's zooming makes no new glyphs
// once those steps are warm (`Prepare`). A dark outline keeps white names readable on snow. The labels go
// under the canvases' UI; a text behind the camera, outside its view, or under the viewport of a camera drawn
// after it is left out.
#include <memory>
#include <string>
#include <vector>

#include "platform/UiDraw.h"

namespace engine {
class Engine;
}

namespace platform {

class TextLayout;

class WorldLabels {
  public:
    // World height of a label per unit of its font size, times its object's scale.
    static constexpr float kWorldHeightPerFontUnit = 0.01f;
    static constexpr float kMinPixels = 16.f;
    static constexpr float kMaxPixels = 56.f;
    // The sizes glyphs are made at, from kMinPixels to kMaxPixels, each at most a quarter above the one
    // before, so scaling down to a size between two never shows.
    static constexpr int kSizeSteps[] = {16, 20, 24, 28, 34, 40, 48, 56};
    // The step a label `pixels` high is made at: the least step not below it.
    static int SnappedSize(float pixels);

    WorldLabels();
    ~WorldLabels();
    WorldLabels(const WorldLabels&) = delete;
    WorldLabels& operator=(const WorldLabels&) = delete;

    // Puts the labels' quads in front of what `list` holds (so the UI draws over them), for a screen
    // of `width` x `height` pixels.
    void Prepend(engine::Engine& engine, int width, int height, UiDrawList& list);
    // Makes ahead, at every step, the glyphs of every world text as it stands and of each of
    // `wordings` (in every world text's font). `out` gets a quad naming the atlas, for the renderer
    // to upload (not for drawing).
    void Prepare(engine::Engine& engine, const std::vector<std::string>& wordings, UiDrawList& out);
    // The atlas the labels draw from; empty until a label has been drawn or prepared.
    UiTexturePtr glyphTexture() const;

  private:
    void Append(engine::Engine& engine, int width, int height, std::vector<UiQuad>& out);
    std::unique_ptr<TextLayout> text_;
    std::vector<UiQuad> scratch_;
};

}  // namespace platform
