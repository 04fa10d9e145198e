#pragma once
// LoadingWarmUp: what the loading screen makes ahead so that play later makes no glyph: every text of
// the current language at the size of each text that shows them (a text takes its final words only
// when it shows), the figures counters show; and the computer racers' names at every size a
// name over a racer is drawn.
#include <functional>
#include <string>
#include <vector>

#include "platform/UiBuilder.h"

namespace engine {
class Engine;
class Text;
}  // namespace engine

namespace platform {
class GlRenderer;
class WorldLabels;
}  // namespace platform

namespace snowbridge::app {

// The words a screen text may come to show: its key's text in the current language; a text without a
// key (counters, the level, the winner's line) what such texts show now, and the figures.
platform::UiBuilder::Expected WordsOf(const engine::Text& text, const std::vector<std::string>& keyless);
// What the screen texts without a key show now.
std::vector<std::string> KeylessTexts(engine::Engine& engine);
// The names that may stand over the racers.
std::vector<std::string> LabelWordings();

// Makes all of it in `ui`'s and `labels`' atlases (and `ui`'s sprites); `out` names every texture made,
// for the renderer to upload. Given `outOfTime`, it stops once that says yes after some of the work
// and returns false, so a loading screen can spread the work over its frames: call it again (each
// call goes further) until it returns true.
bool PrepareAhead(engine::Engine& engine, platform::UiBuilder& ui, platform::WorldLabels& labels,
                  platform::UiDrawList& out, const std::function<bool()>& outOfTime = {});

// Draws the loaded world without the screens over it, once at full resolution and once into the smaller
// picture a slow machine draws it in: a software GL makes the code for each way it draws on the first
// draw that needs it, a frame's worth of time. The frame drawn after this covers it.
void DrawWorldAhead(engine::Engine& engine, platform::GlRenderer& renderer, int width, int height);

}  // namespace snowbridge::app
