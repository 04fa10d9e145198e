#include "content/HintScreens.h"

#include "content/UiColors.h"
#include "engine/ui/Image.h"
#include "ui/RaceProgressBar.h"
#include "ui/TeachHints.h"
#include "ui/UiWidgets.h"

namespace snowbridge::content {

namespace {

using engine::Vec2;
using engine::Vec4;

const Vec4 kSkin{1.f, 0.9f, 0.8f, 1.f};
const Vec4 kSkinEdge{0.35f, 0.22f, 0.18f, 0.9f};

// A rounded part with a dark edge around it, so the hand reads over white snow.
void Part(engine::GameObject& hand, const char* name, Vec2 size, Vec2 at) {
    auto& edge = widgets::Picture(hand, std::string(name) + "Edge", {0.5f, 1.f}, size + Vec2{10.f},
                                  at + Vec2{0.f, 5.f}, "rounded", kSkinEdge);
    edge.GetComponent<engine::RectTransform>()->pivot = {0.5f, 1.f};
    auto& face = widgets::Picture(hand, name, {0.5f, 1.f}, size, at, "rounded", kSkin);
    face.GetComponent<engine::RectTransform>()->pivot = {0.5f, 1.f};
}

// The line of a hint on a dark pill.
void Line(engine::GameObject& parent, const char* name, Vec2 anchor, Vec2 at, const char* key) {
    widgets::Picture(parent, std::string(name) + "Back", anchor, {900.f, 110.f}, at, "pill", ui_colors::kDim);
    engine::Text& text = widgets::Label(parent, name, anchor, {860.f, 100.f}, at, "", 54.f, key);
    text.bestFit = true;
}

}  // namespace

void BuildTeachHints(engine::GameObject& header) {
    engine::GameObject& root = widgets::Panel(header, "TeachHints");
    auto& hints = root.AddComponent<TeachHints>();

    engine::GameObject& stick = widgets::Panel(root, "StickHint");
    // Where the finger goes down: a ring, as the stick will show.
    widgets::Picture(stick, "PressRing", {0.5f, 0.f}, {150.f, 150.f}, {-60.f, 560.f}, "ring",
                     {0.04f, 0.1f, 0.28f, 0.45f});
    // The hand's fingertip is its pivot, so the drag moves the tip.
    engine::GameObject& hand = widgets::Element(stick, "Hand", {0.5f, 0.f}, {150.f, 250.f}, {-60.f, 560.f});
    auto* handRect = hand.GetComponent<engine::RectTransform>();
    handRect->pivot = {0.35f, 1.f};
    Part(hand, "Finger", {50.f, 130.f}, {-23.f, 0.f});
    Part(hand, "Palm", {130.f, 130.f}, {0.f, -105.f});
    Part(hand, "Thumb", {44.f, 84.f}, {-70.f, -120.f});
    Line(stick, "TxtHoldDrag", {0.5f, 0.f}, {0.f, 330.f}, "hint_hold_drag");

    engine::GameObject& snow = widgets::Panel(root, "SnowHint");
    Line(snow, "TxtBackForSnow", {0.5f, 0.5f}, {0.f, 260.f}, "hint_back_for_snow");

    hints.stickHint = stick;
    hints.hand = *handRect;
    hints.snowHint = snow;
}

void BuildProgressBar(engine::GameObject& header) {
    engine::GameObject& bar =
        widgets::Element(header, "ProgressBar", {0.5f, 1.f}, {640.f, 70.f}, {0.f, -215.f});
    auto& progress = bar.AddComponent<RaceProgressBar>();
    widgets::Picture(bar, "TrackBack", {0.5f, 0.5f}, {680.f, 34.f}, {0.f, 0.f}, "pill", ui_colors::kDim);
    auto& track = widgets::Picture(bar, "Track", {0.5f, 0.5f}, {640.f, 12.f}, {0.f, 0.f}, "pill",
                                   {1.f, 1.f, 1.f, 0.7f});
    // The finish: a little flag post at the right end.
    widgets::Picture(bar, "Finish", {0.5f, 0.5f}, {10.f, 52.f}, {330.f, 0.f}, "rounded",
                     {1.f, 1.f, 1.f, 0.95f});
    progress.track = *track.GetComponent<engine::RectTransform>();
}

}  // namespace snowbridge::content
