#pragma once
// WorldLabels: texts that stand in the world rather than on a canvas (the names over the racers).
// Each is drawn as screen text at the point where the main camera sees its object, so it always
// faces the camera; its size follows the distance, as a sign of that height in the world would, kept
// between a legible least and a most, in the text's font first. A dark outline keeps white names
// readable on snow. The labels go under the canvases' UI; a text behind the camera, outside its view,
// or under the viewport of a camera drawn after it is left out.
#include <memory>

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

    WorldLabels();
    ~WorldLabels();
    WorldLabels(const WorldLabels&) = delete;
    WorldLabels& operator=(const WorldLabels&) = delete;

    // Puts the labels' quads in front of what `list` holds (so the UI draws over them), for a screen
    // of `width` x `height` pixels.
    void Prepend(engine::Engine& engine, int width, int height, UiDrawList& list);

private:
    void Append(engine::Engine& engine, int width, int height, std::vector<UiQuad>& out);
    std::unique_ptr<TextLayout> text_;
    std::vector<UiQuad> scratch_;
};

}  // namespace platform
