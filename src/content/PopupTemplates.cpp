/*
 * Registers a template that builds the popup canvas: a container, a hidden shade inside it, and
 * the manager that holds the list of popup prefabs. Each popup has its own template, whose build
 * function adds the popup component, calls PopupFrame for the parts they share, and then fills the
 * returned box with labels and buttons. Buttons are bound to methods of the popup on the same
 * root, and labels whose text changes are handed to the popup as fields.
 */
#include "content/PopupTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/UiColors.h"
#include "engine/anim/AnimatorController.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiInput.h"
#include "ui/ScrollLines.h"
#include "ui/UiWidgets.h"
#include "ui/popups/PopupAbout.h"
#include "ui/popups/PopupConfirmReset.h"
#include "ui/popups/PopupFade.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupNotice.h"

namespace snowbridge::content {
namespace {

using engine::Vec2;
using engine::Vec4;
using namespace ui_colors;
using namespace PopupSystem;

// Over the game scene's screens (0 to 60), under the loading screen (90) and the scene fade (100).
constexpr int kPopupOrder = 80;
const Vec4 kShade{0.02f, 0.05f, 0.14f, 0.6f};
const Vec4 kRed{0.92f, 0.3f, 0.26f, 1.f};

// The clips carry a length but no events, and no transitions link the states. The names "Show" and
// "Hide" must match the ones PopupFrame gives the popup.
engine::AnimatorControllerPtr PopupClips() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Idle", {"Idle", 0.f, false, {}});
    c->AddState("Show", {"Show", 0.25f, false, {}});
    c->AddState("Hide", {"Hide", 0.2f, false, {}});
    return c;
}

using widgets::Bind;

// The literal text is left empty because the label comes from `key`. The sprite is set afterwards,
// replacing whatever widgets::Button chose.
engine::Button& RoundButton(engine::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size,
                            Vec2 position, const std::string& key, Vec4 color) {
    engine::Button& b = widgets::Button(parent, name, anchor, size, position, "", color, key);
    b.GetComponent<engine::Image>()->sprite = "rounded";
    return b;
}

// A popup's root fills the container; its box is the card in the middle. Returns the box.
template <class T>
engine::GameObject& PopupFrame(engine::GameObject& root, T& popup, Vec2 boxSize) {
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& animator = root.AddComponent<engine::Animator>(PopupClips());
    // Unscaled time lets a popup open and close while the game's time is stopped.
    animator.unscaledTime = true;
    auto& group = root.AddComponent<engine::CanvasGroup>();
    // Starts clear, so the popup isn't seen at full strength before its fade begins.
    group.groupAlpha = 0.f;
    popup.showAnimationClip = "Show";
    popup.hideAnimationClip = "Hide";
    engine::GameObject& box = widgets::Element(root, "Box", {0.5f, 0.5f}, boxSize);
    auto& back = box.AddComponent<engine::Image>();
    back.color = kSheet;
    back.sprite = "rounded";
    // The fade needs the animator, the group and the box, so it is added once they exist.
    auto& fade = root.AddComponent<PopupFade>();
    fade.animator = animator;
    fade.group = group;
    fade.box = box;
    return box;
}

// Title and body hang from the top edge of the box, with negative offsets going down; the buttons
// stand on the bottom edge. The button centres lie 200 to either side of the middle and each is
// 340 wide, which leaves a gap of 60 between them.
engine::TemplatePtr ConfirmResetTemplate() {
    return engine::Template::Make("PopupConfirmReset", [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupConfirmReset>();
        engine::GameObject& box = PopupFrame(root, popup, {900.f, 640.f});
        widgets::Label(box, "Title", {0.5f, 1.f}, {800.f, 130.f}, {0.f, -110.f}, "", 76.f, "reset_title")
            .color = kInk;
        widgets::Label(box, "Body", {0.5f, 1.f}, {800.f, 180.f}, {0.f, -290.f}, "", 52.f, "reset_body")
            .color = kInk;
        Bind(RoundButton(box, "BtnCancel", {0.5f, 0.f}, {340.f, 130.f}, {-200.f, 110.f}, "cancel", kBlue),
             popup, &PopupConfirmReset::OnCancel);
        Bind(RoundButton(box, "BtnConfirm", {0.5f, 0.f}, {340.f, 130.f}, {200.f, 110.f}, "reset_confirm",
                         kRed),
             popup, &PopupConfirmReset::OnConfirm);
    });
}

// The box is filled from the top down by fixed offsets: title, game name, version line, licences
// heading, the scrolling list and its hint. Making one part taller means moving the ones below it
// by hand.
engine::TemplatePtr AboutTemplate() {
    return engine::Template::Make("PopupAbout", [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupAbout>();
        engine::GameObject& box = PopupFrame(root, popup, {940.f, 1300.f});
        widgets::Label(box, "Title", {0.5f, 1.f}, {800.f, 120.f}, {0.f, -100.f}, "", 80.f, "about_title")
            .color = kInk;
        widgets::Label(box, "Name", {0.5f, 1.f}, {800.f, 110.f}, {0.f, -215.f}, "Snowbridge", 70.f).color =
            kBlue;

        // The version line: seven taps on it switch the developer mode.
        auto& version = widgets::Button(box, "BtnVersion", {0.5f, 1.f}, {640.f, 90.f}, {0.f, -320.f}, "",
                                        Vec4{0.9f, 0.93f, 0.98f, 1.f});
        version.GetComponent<engine::Image>()->sprite = "pill";
        Bind(version, popup, &PopupAbout::OnClickVersion);
        // The version line is two labels side by side on one button: the translated word on the
        // left, the number on the right.
        widgets::Label(version.gameObject(), "Label", {0.5f, 0.5f}, {300.f, 80.f}, {-110.f, 0.f}, "", 48.f,
                       "about_version")
            .color = kInk;
        auto& number = widgets::Label(version.gameObject(), "TxtVersion", {0.5f, 0.5f}, {200.f, 80.f},
                                      {140.f, 0.f}, "", 48.f);
        number.color = kInk;
        // The number has neither text nor key here; the popup gets the label so that it can fill
        // it in.
        popup.txtVersion = number;

        widgets::Label(box, "Licences", {0.5f, 1.f}, {800.f, 90.f}, {0.f, -440.f}, "", 54.f, "about_licences")
            .color = kInk;
        // Names and licences are the same in every language.
        const std::vector<std::pair<std::string, std::string>> credits = {
            {"DejaVu Sans", "Bitstream Vera and DejaVu font licence"},
            {"WenQuanYi Micro Hei", "Apache License 2.0 or GPL 3"},
            {"SDL2", "zlib License"},
            {"FreeType", "FreeType License (FTL)"},
            {"libpng", "PNG Reference Library License v2"},
            {"nlohmann-json", "MIT License"},
            {"GLM", "MIT License (Happy Bunny)"},
            {"libepoxy", "MIT License"},
            {"Fontconfig", "MIT-style license"},
        };
        // The list is 560 high and centred 800 below the top of the box, so it covers 520 to 1080
        // there, just above the hint.
        engine::GameObject& list =
            widgets::Element(box, "Credits", {0.5f, 1.f}, {820.f, 560.f}, {0.f, -800.f});
        auto& back = list.AddComponent<engine::Image>();
        back.color = {0.88f, 0.92f, 0.98f, 1.f};
        back.sprite = "rounded";
        auto& scroll = list.AddComponent<ScrollLines>();
        // Eight rows of 70 fill the list's height of 560 exactly, so these two values, the height
        // of the list and that of a line must change together. The nine credits make 18 lines, of
        // which ten are out of view at a time.
        scroll.lineHeight = 70.f;
        scroll.visible = 8;
        // Counts lines, not credits, so that object names stay unique: credit 0 makes Line0 (name)
        // and Line1 (licence), credit 1 makes Line2 and Line3.
        int i = 0;
        for (const auto& [name, licence] : credits) {
            for (int part = 0; part < 2; ++part) {
                // The lines are created at the same offset, one on top of another; their order in
                // scroll.lines is what tells their rows apart.
                auto& line = widgets::Label(list, "Line" + std::to_string(i++), {0.5f, 1.f}, {780.f, 70.f},
                                            {0.f, 0.f}, part == 0 ? name : licence, part == 0 ? 46.f : 38.f);
                line.color = part == 0 ? kInk : Vec4{0.32f, 0.4f, 0.55f, 1.f};
                // Lines don't catch the pointer, so a touch on the text reaches the list behind
                // it.
                line.raycastTarget = false;
                scroll.lines.emplace_back(line.gameObject());
            }
        }
        widgets::Label(box, "Hint", {0.5f, 1.f}, {800.f, 70.f}, {0.f, -1110.f}, "", 40.f, "about_scroll")
            .color = Vec4{0.45f, 0.5f, 0.62f, 1.f};
        Bind(RoundButton(box, "BtnClose", {0.5f, 0.f}, {360.f, 120.f}, {0.f, 90.f}, "close", kBlue), popup,
             &PopupAbout::OnCloseClick);
    });
}

// A message without buttons: nothing built here lets the player answer it, and its text comes in
// through txtMessage.
engine::TemplatePtr NoticeTemplate() {
    return engine::Template::Make("PopupNotice", [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupNotice>();
        engine::GameObject& box = PopupFrame(root, popup, {820.f, 220.f});
        // Replaces the sheet colour set by PopupFrame, so it has to follow that call; the white
        // text needs a dark ground.
        box.GetComponent<engine::Image>()->color = kInk;
        auto& text = widgets::Label(box, "TxtMessage", {0.5f, 0.5f}, {760.f, 160.f}, {0.f, 0.f}, "", 56.f);
        text.color = Vec4{1.f};
        popup.txtMessage = text;
    });
}

}  // namespace

void RegisterPopupTemplates(const GameContent& /*content*/) {
    const std::vector<PopupPrefab> prefabs = {PopupPrefab::Of<PopupConfirmReset>(ConfirmResetTemplate()),
                                              PopupPrefab::Of<PopupAbout>(AboutTemplate()),
                                              PopupPrefab::Of<PopupNotice>(NoticeTemplate())};
    // The build function holds its own copy of the prefab list, because it runs when the manager
    // is first loaded, after this function has returned.
    engine::Resources::Register(
        PopupManager::kResourceName,
        engine::Template::Make(PopupManager::kResourceName, [prefabs](engine::GameObject& root) {
            auto& canvas = root.AddComponent<engine::Canvas>();
            canvas.sortingOrder = kPopupOrder;
            root.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.f;
            root.AddComponent<engine::UiInput>();
            engine::GameObject& container = widgets::Panel(root, "Popups");
            // The shade is made as the first child of the same container that the manager gets as
            // the parent of its popups.
            engine::GameObject& overlay = widgets::Panel(container, "Overlay");
            auto& shade = overlay.AddComponent<engine::Image>();
            shade.color = kShade;
            // Off at the start, so that the screen isn't darkened while no popup is open.
            overlay.SetActive(false);
            auto& manager = root.AddComponent<PopupManager>();
            manager.canvas = canvas;
            manager.parent = container;
            manager.transparent = shade;
            manager.prefabs = prefabs;
        }));
}

}  // namespace snowbridge::content
