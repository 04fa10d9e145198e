#pragma once
// UiSprites: the sprites an Image can name, drawn from small textures made in code the first time
// they are needed (white, the shape in alpha, so the image's colour tints them):
//   "rounded"  a rounded rectangle, corner radius 0.3 of the shorter side, nine-sliced
//   "pill"     a rounded rectangle with fully round ends, nine-sliced
//   "shadow"   a soft dark blur for under a panel (tint it black), nine-sliced
//   "circle"   a disc filling the rectangle
//   "ring"     a ring filling the rectangle, a tenth of its width thick
//   "gradient" light at the top to a little darker at the bottom
//   "fade"     opaque at the top to clear at the bottom
// Nine-sliced sprites keep their corners round and unstretched at any size. Each shape is kept at a
// few resolutions and drawn from the one nearest the size on screen, so edges stay soft and thin.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/UiRect.h"
#include "platform/UiDraw.h"

namespace platform {

class UiSprites {
  public:
    // Appends the quads that draw `name` stretched over `whole` (screen pixels), cut to the part
    // inside `shown` (texture coordinates cut with it). A name it does not know appends nothing and
    // returns false; it is logged the first time.
    bool Append(const std::string& name, const engine::UiRect& whole, const engine::UiRect& shown,
                engine::Vec4 color, std::vector<UiQuad>& out);

    static bool Knows(const std::string& name);

  private:
    UiTexturePtr Texture(int shape, int level);

    std::map<std::pair<int, int>, UiTexturePtr> textures_;
    std::set<std::string> reported_;
};

}  // namespace platform
