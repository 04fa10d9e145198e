/*
 * Turns the scene's components into what the passes draw: meshes, trail triangles and blob
 * shadows. Gather starts from empty lists and sends each mesh renderer either to the batcher or to
 * the item list; AddTrail then appends to one vertex array shared by the trails, and AddShadow
 * adds a matrix per body. The batches are built and the trail vertices uploaded only once
 * everything has been collected. A GL context must be current from construction to destruction.
 */
#include "platform/render/FrameContents.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"

namespace platform::render {

namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

constexpr Vec3 kUp{0.f, 1.f, 0.f};
// A trail is this opaque where it is newest, fading to nothing at its age limit.
constexpr float kTrailOpacity = 0.9f;
// A blob shadow spreads a little wider than the body's footprint, and never below a least radius; it
// lies just above the ground it is cast on. Bodies narrower than kLeastShadowedSize cast none.
constexpr float kShadowSpread = 1.1f;
constexpr float kLeastShadowRadius = 0.3f;
constexpr float kShadowLift = 0.04f;
constexpr float kLeastShadowedSize = 0.05f;
constexpr float kDefaultFootprint = 0.5f;

}  // namespace

// The vertex array records whichever buffer is bound when the attributes are set, so the trail
// buffer has to be bound before VertexLayout.
FrameContents::FrameContents() {
    glGenVertexArrays(1, &trailVao_);
    glBindVertexArray(trailVao_);
    glBindBuffer(GL_ARRAY_BUFFER, trailBuffer_.id());
    VertexLayout();
    glBindVertexArray(0);
}

FrameContents::~FrameContents() {
    glDeleteVertexArrays(1, &trailVao_);
}

void FrameContents::Gather(engine::Engine& engine, MeshCache& meshes, StaticBatcher& batcher,
                           FrameStats& stats) {
    const double now = engine.clock().time;
    items_.clear();
    trailVertices_.clear();
    trailRuns_.clear();
    shadows_.clear();
    const engine::ComponentRegistry& registry = engine.registry();
    for (engine::MeshRenderer* mr : engine::ComponentsOfType<engine::MeshRenderer>(registry)) {
        if (!mr->enabled() || !mr->mesh || !mr->material || mr->mesh->indices.empty() ||
            !mr->gameObject().activeInHierarchy())
            continue;
        const Mat4 model = mr->transform().localToWorldMatrix();
        // Skips meshes squashed to nearly no volume, including any flattened to zero along one
        // axis. A uniform scale of 0.0005 gives a determinant of about 1.25e-10 and is dropped.
        if (std::abs(glm::determinant(Mat4(model))) < 1e-9f) continue;
        const bool transparent = mr->material->color.a < 0.999f;
        // Still opaque meshes are merged; bodies and see-through ones stay apart.
        if (!transparent && !mr->gameObject().GetComponent<engine::Rigidbody>() && batcher.StandsStill(*mr)) {
            batcher.Add(*mr, model);
            continue;
        }
        // Items hold bare pointers to the mesh entry and the material and own neither, so they are
        // good only while both live.
        items_.push_back({&meshes.For(mr->mesh, stats.meshesUploaded), mr->material.get(), model, transparent,
                          mr->gameObject().layer()});
    }
    for (engine::TrailRenderer* tr : engine::ComponentsOfType<engine::TrailRenderer>(registry))
        if (tr->enabled() && tr->gameObject().activeInHierarchy()) AddTrail(*tr, now);
    for (engine::Rigidbody* rb : engine::ComponentsOfType<engine::Rigidbody>(registry))
        if (rb->enabled() && rb->gameObject().activeInHierarchy()) AddShadow(*rb);
    batcher.Build();
    // Puts opaque items first and brings equal meshes and materials together. The addresses serve
    // only for grouping. DrawOrder keeps this order among see-through items and among opaque ones
    // at equal distance.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent) return b.transparent;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.material < b.material;
    });
    // With no trail vertices there are no runs either, so whatever the buffer still holds goes
    // unused.
    if (!trailVertices_.empty())
        trailBuffer_.Fill(trailVertices_.data(), trailVertices_.size() * sizeof(Vertex));
}

void FrameContents::AddTrail(const engine::TrailRenderer& trail, double now) {
    const auto& pts = trail.points();
    if (pts.size() < 2) return;
    // The run is opened with a count of 0 and completed after the loop, once its vertices are in.
    trailRuns_.push_back({trailVertices_.size(), 0, trail.gameObject().layer()});
    const Vec4 tint = trail.material ? trail.material->color : Vec4(1.f);
    const float half = trail.width * 0.5f;
    // A trail time of zero or less counts as 1 second, which keeps the division for the age valid.
    const float life = trail.time > 0.f ? trail.time : 1.f;
    auto edge = [&](std::size_t i, Vec3 dir, Vertex out[2]) {
        // Level and at right angles to the segment: one heading along +z with width 0.4 gets edges
        // 0.2 either way along x. A vertical segment has no such direction, so it falls back to x.
        Vec3 side = glm::cross(kUp, dir);
        const float len = glm::length(side);
        side = len > 1e-5f ? side / len * half : Vec3(half, 0.f, 0.f);
        // A point born 0.5 seconds ago in a trail lasting 2 has age 0.25, so it keeps 0.75 x 0.9 =
        // 0.675 of the tint's alpha.
        const float age = static_cast<float>(now - pts[i].born) / life;
        const Vec4 c(Vec3(tint), tint.a * std::clamp(1.f - age, 0.f, 1.f) * kTrailOpacity);
        out[0] = {pts[i].position - side, kUp, c};
        out[1] = {pts[i].position + side, kUp, c};
    };
    // Two triangles per segment, so 4 points make 18 vertices. Both ends use the segment's own
    // direction, so at a bend neighbouring segments have separate edges.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec3 dir = pts[i + 1].position - pts[i].position;
        Vertex a[2], b[2];
        edge(i, dir, a);
        edge(i + 1, dir, b);
        trailVertices_.insert(trailVertices_.end(), {a[0], a[1], b[1], a[0], b[1], b[0]});
    }
    trailRuns_.back().count = trailVertices_.size() - trailRuns_.back().first;
}

void FrameContents::AddShadow(const engine::Rigidbody& body) {
    const engine::Transform& t = body.transform();
    const Vec3 s = t.lossyScale();
    const float size = std::max(std::abs(s.x), std::abs(s.z));
    if (size < kLeastShadowedSize) return;
    // The shadow is as wide as what the body stands for: its collider's footprint when it has one.
    float footprint = kDefaultFootprint;
    // A sphere collider takes precedence over a box when a body has both.
    if (const auto* sphere = body.gameObject().GetComponent<engine::SphereCollider>())
        footprint = sphere->radius;
    else if (const auto* box = body.gameObject().GetComponent<engine::BoxCollider>())
        footprint = 0.5f * std::max(box->size.x, box->size.z);
    // A sphere of radius 0.5 at scale 2 gives 1.1; at scale 0.4 it would give 0.22 and is raised
    // to 0.3.
    const float radius = std::max(kLeastShadowRadius, kShadowSpread * footprint * size);
    // The body's rotation is left out, so the shadow stays level however the body tumbles.
    Mat4 m = glm::translate(Mat4(1.f), t.position() + Vec3(0.f, kShadowLift, 0.f));
    shadows_.push_back({glm::scale(m, Vec3(radius, 1.f, radius)), body.gameObject().layer()});
}

}  // namespace platform::render
