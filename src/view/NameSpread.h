#pragma once
// NameSpread: keeps the racers' names from piling on top of each other. Every frame it looks at where
// each name stands in the main camera's picture; where two would overlap, the one farther from the
// camera is raised above the nearer one. Names ease back down once there is room again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace snowbridge {

class NameSpread : public engine::Component {
  public:
    // The names' own height above their racers, world units.
    float baseHeight = 2.3f;
    // A name's box in the picture, in half-heights of the picture: its height and the width of one
    // character.
    float labelHeight = 0.075f;
    float charWidth = 0.042f;
    // How fast a raised name moves to its place, world units a second.
    float ease = 6.f;

    struct Label {
        engine::Ref<engine::GameObject> name;
        float lift = 0.f;
    };
    const std::vector<Label>& labels() const { return labels_; }

    // Where the names would stand without overlap: for boxes at picture positions (u, v) with widths
    // `widths`, nearest first, how far up (in picture units) each has to go. Pure, for tests.
    static std::vector<float> Lifts(const std::vector<float>& u, const std::vector<float>& v,
                                    const std::vector<float>& widths, float height);

    // Names only move in the picture: a run that draws nothing skips this.
    bool viewOnly() const override { return true; }

  protected:
    void LateUpdate() override;

  private:
    void Collect();
    std::vector<Label> labels_;
};

}  // namespace snowbridge
