/*
 * A small software renderer for the shop's pictures. RegisterPortraits builds a skin's model in
 * the scene for a moment and turns it; RenderPortrait collects its triangles in world space, fits
 * them to the picture without perspective, and draws them with a depth test at several samples per
 * texel. The samples are then averaged into colour and alpha, and the picture goes into the sprite
 * library. The model has to be placed and turned before it is drawn, since its world matrices are
 * read at that point.
 */
#include "content/Portraits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "content/GameContent.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace snowbridge::content {
namespace {

using engine::Vec3;
using engine::Vec4;

constexpr int kSupersample = 3;   // Samples a side per texel, for smooth edges.
constexpr int kBandRows = 16;     // Texel rows drawn at a time.
constexpr float kMargin = 0.06f;  // Of the picture, on every side.
constexpr float kTurn = 200.f;    // The stage's turn: facing the viewer, a little to one side.
// Left, up and towards the viewer: z grows away from the viewer, so its negative side is the near
// one.
const Vec3 kLight = glm::normalize(Vec3{-0.45f, 0.75f, -0.5f});  // Towards the light.

struct Vertex {
    Vec3 p;  // x right, y up, z away from the viewer.
    Vec3 n;
    Vec4 c;
};

struct Triangle {
    std::array<Vertex, 3> v;
};

// Flattens the enabled meshes into separate triangles with position, normal and colour already
// worked out, so the drawing code needs no matrices, indices or materials.
std::vector<Triangle> Collect(const engine::GameObject& model) {
    std::vector<Triangle> out;
    for (const engine::MeshRenderer* r : model.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->enabled() || !r->mesh) continue;
        const engine::Mesh& mesh = *r->mesh;
        const engine::Mat4 m = r->transform().localToWorldMatrix();
        // The upper 3x3 of the matrix turns normals correctly under rotation and even scaling,
        // such as a model's height; the scale's length is removed by normalising below.
        const glm::mat3 turn = glm::mat3(m);
        const Vec4 tint = r->material ? r->material->color : Vec4(1.f);
        // Testing i + 2 leaves out an incomplete triple at the end and copes with an empty index
        // list.
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            Triangle t;
            for (std::size_t k = 0; k < 3; ++k) {
                const std::uint32_t at = mesh.indices[i + k];
                Vertex& v = t.v[k];
                v.p = Vec3(m * Vec4(mesh.positions[at], 1.f));
                // A vertex without a normal gets one facing the viewer, and one without a colour
                // counts as white, so the material's tint shows unchanged.
                v.n =
                    at < mesh.normals.size() ? glm::normalize(turn * mesh.normals[at]) : Vec3{0.f, 0.f, -1.f};
                v.c = (at < mesh.colors.size() ? mesh.colors[at] : Vec4(1.f)) * tint;
            }
            out.push_back(t);
        }
    }
    return out;
}

// Twice the signed area of the triangle a, b, p. The sign tells on which side of the line ab the
// point lies, and zero means on the line: a (0, 0), b (4, 0), p (0, 3) gives 12.
float Edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

}  // namespace

std::string PortraitName(const std::string& skinName) {
    return "portrait_" + skinName;
}

engine::SpriteImagePtr RenderPortrait(const engine::GameObject& model, int size) {
    auto image = std::make_shared<engine::SpriteImage>();
    image->width = image->height = size;
    // Starts fully clear; texels the figure doesn't touch are left this way.
    image->rgba.assign(static_cast<std::size_t>(size * size * 4), 0);
    const std::vector<Triangle> triangles = Collect(model);
    if (triangles.empty() || size <= 0) return image;

    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Triangle& t : triangles)
        for (const Vertex& v : t.v) {
            lo = glm::min(lo, v.p);
            hi = glm::max(hi, v.p);
        }
    const int n = size * kSupersample;
    // The larger of width and height sets one scale for both axes, so the figure keeps its
    // proportions. At size 160, n is 480, and a figure 2 units tall gets 480 * 0.88 / 2 = 211.2
    // samples per unit. The lower bound on the span avoids a division by zero.
    const float span = std::max(hi.x - lo.x, hi.y - lo.y);
    const float scale = static_cast<float>(n) * (1.f - 2.f * kMargin) / std::max(span, 1e-4f);
    const Vec3 mid = (lo + hi) * 0.5f;
    // Picture coordinates: x right, y down from the top row.
    auto toPicture = [&](Vec3 p) {
        return Vec3{static_cast<float>(n) * 0.5f + (p.x - mid.x) * scale,
                    static_cast<float>(n) * 0.5f - (p.y - mid.y) * scale, p.z};
    };

    // The triangles in picture coordinates, with the sample rows they can reach; the degenerate left out.
    struct Placed {
        // Points into `triangles`, which must not change while `placed` is in use.
        const Triangle* source;
        Vec3 a, b, c;
        float area;
        int x0, x1, y0, y1;
    };
    std::vector<Placed> placed;
    placed.reserve(triangles.size());
    for (const Triangle& t : triangles) {
        const Vec3 a = toPicture(t.v[0].p), b = toPicture(t.v[1].p), c = toPicture(t.v[2].p);
        const float area = Edge(a.x, a.y, b.x, b.y, c.x, c.y);
        // A triangle seen edge-on covers no samples, and its area would be a divisor near zero.
        if (std::abs(area) < 1e-6f) continue;
        // The bounds are rounded outwards and cut to the picture; the inside test later decides on
        // the extra samples.
        placed.push_back({&t, a, b, c, area,
                          std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x})))),
                          std::min(n - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x})))),
                          std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y})))),
                          std::min(n - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))))});
    }

    // Drawn a band of texel rows at a time, so the samples held at once stay a small part of the
    // picture; each sample sees the triangles in the same order as if drawn whole.
    const int bandSamples = kBandRows * kSupersample;
    // One band's worth of samples, reused for each band: at size 160 that is 480 * 48 = 23040
    // instead of 230400.
    std::vector<float> depth(static_cast<std::size_t>(n * bandSamples));
    std::vector<Vec3> colour(static_cast<std::size_t>(n * bandSamples));
    for (int bandTop = 0; bandTop < size; bandTop += kBandRows) {
        const int rows = std::min(kBandRows, size - bandTop);
        // First and last sample row of the band, both included. The last band may be shorter: at
        // size 40 the third has 8 rows, so s0 = 96 and s1 = 119.
        const int s0 = bandTop * kSupersample, s1 = s0 + rows * kSupersample - 1;
        // The largest float also marks a sample nothing was drawn on, which the averaging below
        // looks for.
        std::fill(depth.begin(), depth.end(), std::numeric_limits<float>::max());
        std::fill(colour.begin(), colour.end(), Vec3(0.f));
        for (const Placed& p : placed) {
            const int y0 = std::max(p.y0, s0), y1 = std::min(p.y1, s1);
            const Triangle& t = *p.source;
            const Vec3 &a = p.a, &b = p.b, &c = p.c;
            for (int y = y0; y <= y1; ++y) {
                for (int x = p.x0; x <= p.x1; ++x) {
                    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                    // Either winding: the nearest surface wins by depth.
                    const float w0 = Edge(b.x, b.y, c.x, c.y, px, py) / p.area;
                    const float w1 = Edge(c.x, c.y, a.x, a.y, px, py) / p.area;
                    // The weights are shares of the signed area, so they are positive inside for
                    // both windings. Taking the third from the other two makes them add up to 1.
                    const float w2 = 1.f - w0 - w1;
                    // Zero counts as inside, so a sample exactly on an edge shared by two
                    // triangles isn't lost between them.
                    if (w0 < 0.f || w1 < 0.f || w2 < 0.f) continue;
                    const float z = w0 * a.z + w1 * b.z + w2 * c.z;
                    const auto at = static_cast<std::size_t>((y - s0) * n + x);
                    // At equal depth the triangle drawn first stays, which is why their order
                    // matters.
                    if (z >= depth[at]) continue;
                    depth[at] = z;
                    Vec3 normal = glm::normalize(w0 * t.v[0].n + w1 * t.v[1].n + w2 * t.v[2].n);
                    if (normal.z > 0.f) normal = -normal;  // The side facing the viewer.
                    const Vec4 base = w0 * t.v[0].c + w1 * t.v[1].c + w2 * t.v[2].c;
                    // Ranges from 0.5 facing away from the light to 1.12 facing it, hence the cap
                    // at 1 on the next line.
                    const float light = 0.5f + 0.62f * std::max(0.f, glm::dot(normal, kLight));
                    colour[at] = glm::min(Vec3(base) * light, Vec3(1.f));
                }
            }
        }

        // Each texel is the average of its samples; the share of samples the figure covers is its alpha.
        for (int y = bandTop; y < bandTop + rows; ++y) {
            for (int x = 0; x < size; ++x) {
                Vec3 sum(0.f);
                int covered = 0;
                for (int sy = 0; sy < kSupersample; ++sy)
                    for (int sx = 0; sx < kSupersample; ++sx) {
                        const auto at = static_cast<std::size_t>(((y - bandTop) * kSupersample + sy) * n +
                                                                 x * kSupersample + sx);
                        if (depth[at] == std::numeric_limits<float>::max()) continue;
                        sum += colour[at];
                        ++covered;
                    }
                const auto out = static_cast<std::size_t>((y * size + x) * 4);
                if (covered == 0) continue;
                // Linear colour to the screen's gamma, as the renderer shows the stage.
                const Vec3 shown = glm::pow(sum / static_cast<float>(covered), Vec3(1.f / 2.2f));
                for (int k = 0; k < 3; ++k)
                    image->rgba[out + static_cast<std::size_t>(k)] =
                        static_cast<std::uint8_t>(std::lround(255.f * std::clamp(shown[k], 0.f, 1.f)));
                // Three covered samples of nine give 255 * 3 / 9 = 85.
                image->rgba[out + 3] = static_cast<std::uint8_t>(std::lround(
                    255.f * static_cast<float>(covered) / static_cast<float>(kSupersample * kSupersample)));
            }
        }
    }
    return image;
}

void RegisterPortraits(const GameContent& content, engine::Scene& scene) {
    if (!content.skins) return;
    // Drawn once per model: a scene reload finds them made.
    static std::map<std::string, const engine::Template*> made;
    for (const SkinInfo& skin : content.skins->listSkin) {
        if (!skin.model) continue;
        std::string skinName;
        // Looks and skins are matched by id. A skin without a named look gets no portrait.
        for (const SkinLook& look : content.skinLooks)
            if (look.id == skin.id) skinName = look.name;
        if (skinName.empty()) continue;
        const std::string name = PortraitName(skinName);
        // Skipped if the name was last drawn from this same template and the sprite is still in
        // the library. A new name starts with a null entry in `made`, so it gets drawn.
        if (made[name] == skin.model.get() && engine::SpriteLibrary::Find(name)) continue;
        engine::GameObject& holder = scene.CreateGameObject("PortraitSitter");
        engine::GameObject& model = engine::Instantiate(*skin.model, &holder.transform());
        // Must come before RenderPortrait, which draws the model as it stands.
        model.transform().setLocalEulerAngles({0.f, kTurn, 0.f});
        engine::SpriteLibrary::Set(name, RenderPortrait(model, kPortraitSize));
        made[name] = skin.model.get();
        // Takes the model away with its holder at once, before this call returns, so it isn't left
        // standing in the scene.
        engine::DestroyImmediate(holder);
    }
}

}  // namespace snowbridge::content
