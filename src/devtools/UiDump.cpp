/*
 * Walks the object trees under the root canvases and either writes each UI element out as JSON or
 * picks one by its path. Both jobs share the same canvas order and the same way of building paths,
 * so a path taken from a dump can be handed back to the search. Nothing is cached: each call walks
 * the trees afresh.
 */
#include "devtools/UiDump.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace snowbridge {

namespace {

// Every canvas that is the root of its tree, shown ones first in drawing order, then hidden ones.
std::vector<engine::Canvas*> RootCanvases() {
    std::vector<engine::Canvas*> shown = engine::Canvas::AllInOrder();
    std::vector<engine::Canvas*> out;
    // A canvas nested in another is left out here because Walk reaches it from its root; listing
    // it as well would visit its elements twice.
    for (engine::Canvas* c : shown)
        if (!c->transform().parent()) out.push_back(c);
    for (engine::Canvas* c : engine::FindObjectsOfType<engine::Canvas>(true))
        if (!c->transform().parent() && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return out;
}

// Visits a parent before its children and extends the path by one name per level, which gives the
// depth-first order of the dump.
template <class Visit>
void Walk(engine::GameObject& object, const std::string& path, Visit& visit) {
    visit(object, path);
    for (engine::Transform* child : object.transform().children())
        Walk(child->gameObject(), path + "/" + child->gameObject().name(), visit);
}

// Keeps one decimal, so 12.34 becomes 12.3.
double Round(float v) {
    return std::round(static_cast<double>(v) * 10.0) / 10.0;
}

bool EndsWithPath(std::string_view path, std::string_view tail) {
    if (tail.size() > path.size()) return false;
    if (path.substr(path.size() - tail.size()) != tail) return false;
    // The tail must start at a whole name: "BtnStart" matches "PanelHome/BtnStart", where the
    // character before it is a slash, but not "PanelHome/BigBtnStart".
    return tail.size() == path.size() || path[path.size() - tail.size() - 1] == '/';
}

}  // namespace

// Climbs to the topmost parent, putting each name in front, so the result has the same form as the
// paths Walk builds.
std::string UiPathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

nlohmann::ordered_json DumpUi(engine::Engine& engine, const std::string& language) {
    nlohmann::ordered_json out;
    out["time"] = std::round(engine.clock().unscaledTime * 1000.0) / 1000.0;
    out["screen"] = {engine.device().screenWidth(), engine.device().screenHeight()};
    out["language"] = language;
    nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
    auto visit = [&nodes](engine::GameObject& o, const std::string& path) {
        const auto* rect = o.GetComponent<engine::RectTransform>();
        const auto* canvas = o.GetComponent<engine::Canvas>();
        if (!rect && !canvas) return;
        // A canvas covers the whole screen.
        const engine::UiRect r =
            rect ? rect->screenRect() : engine::UiRect{engine::Vec2{0.f}, canvas->screenSize()};
        nlohmann::ordered_json node;
        node["path"] = path;
        node["active"] = o.activeInHierarchy();
        node["rect"] = {Round(r.min.x), Round(r.min.y), Round(r.size().x), Round(r.size().y)};
        if (const auto* text = o.GetComponent<engine::Text>()) node["text"] = text->text;
        if (const auto* image = o.GetComponent<engine::Image>();
            image && image->fillMethod != engine::FillMethod::None)
            node["fill"] = std::round(static_cast<double>(image->fillAmount) * 1000.0) / 1000.0;
        if (const auto* control = o.GetComponent<engine::Selectable>())
            node["interactable"] = control->IsInteractable();
        nodes.push_back(std::move(node));
    };
    for (engine::Canvas* canvas : RootCanvases())
        Walk(canvas->gameObject(), canvas->gameObject().name(), visit);
    out["nodes"] = std::move(nodes);
    return out;
}

engine::GameObject* FindUiElement(std::string_view path) {
    engine::GameObject* found = nullptr;
    for (engine::Canvas* canvas : RootCanvases()) {
        auto visit = [&](engine::GameObject& o, const std::string& p) {
            if (!o.GetComponent<engine::RectTransform>() || !EndsWithPath(p, path)) return;
            // The first match is kept unless it is inactive and a later one is active. Once an
            // active match is held nothing replaces it, so the walk order decides among active
            // ones.
            if (!found || (!found->activeInHierarchy() && o.activeInHierarchy())) found = &o;
        };
        Walk(canvas->gameObject(), canvas->gameObject().name(), visit);
    }
    return found;
}

}  // namespace snowbridge
