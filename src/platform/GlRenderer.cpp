#include "platform/GlRenderer.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "platform/Gl.h"
#include "platform/SceneTarget.h"
#include "platform/StreamBuffer.h"
#include "platform/TextureCoverage.h"

namespace platform {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// Lighting and fog are worked out per vertex: the course is low-poly with flat faces, and a software
// rasteriser on a small machine cannot afford them per pixel.
const char* const kLitVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uColor;
uniform int uUnlit;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vec4 base = aColor * uColor;
    vec3 c = base.rgb;
    float dist = distance(world.xyz, uCamPos);
    if (uUnlit == 0) {
        vec3 n = normalize(uNormalMat * aNormal);
        float sun = max(dot(n, uSunDir), 0.0);
        vec3 ambient = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
        vec3 toEye = (uCamPos - world.xyz) / max(dist, 1e-4);
        float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.15;
        c = base.rgb * (ambient + uSunColor * sun) + vec3(rim);
    }
    float fog = clamp((dist - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    vColor = vec4(mix(c, uFogColor, fog * fog * 0.8), base.a);
    gl_Position = uViewProj * world;
}
)";

const char* const kLitFragment = R"(in vec4 vColor;
out vec4 frag;
void main() { frag = vColor; }
)";

// The sky goes in last at the far plane, so it only fills what nothing else covered. The view ray
// to the far plane is linear across the screen, so it is interpolated rather than unprojected.
const char* const kSkyVertex = R"(uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uCamPos;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 frag;
void main() {
    float t = smoothstep(-0.02, 0.55, vRay.y * inversesqrt(dot(vRay, vRay)));
    frag = vec4(mix(uHorizon, uZenith, t), 1.0);
}
)";

const char* const kUiVertex = R"(layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 frag;
void main() { frag = texture(uTexture, vUv) * vColor; }
)";

GLuint Compile(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    const char* parts[] = {kGlslHeader, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return s;
}

GLuint Link(const char* vertex, const char* fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
    return p;
}

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec4 color;
};

struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Vec4 color;
};

void VertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
}

// One mesh on the GPU, kept while the Mesh it came from lives.
struct GpuMesh {
    std::weak_ptr<const engine::Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    // A sphere round the vertices, in the mesh's own space, for culling.
    Vec3 center{0.f};
    float radius = 0.f;

    void Release() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        vao = vbo = ibo = 0;
    }
};

struct GpuTexture {
    std::weak_ptr<const UiTexture> source;
    std::uint64_t version = 0;
    GLuint id = 0;
    // Built the first time a large quad shows the texture.
    std::optional<TextureCoverage> coverage;
};

struct DrawItem {
    const GpuMesh* mesh;
    const engine::Material* material;
    Mat4 model;
    bool transparent;
    int layer;
};

struct Shadow {
    Mat4 model;
    int layer;
};

// The planes of a view volume, normals pointing in; something wholly behind one of them is not seen.
struct Frustum {
    Vec4 planes[6];

    explicit Frustum(const Mat4& viewProj) {
        const auto row = [&](int i) { return Vec4(viewProj[0][i], viewProj[1][i], viewProj[2][i], viewProj[3][i]); };
        const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        const Vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (int i = 0; i < 6; ++i) planes[i] = p[i] / std::max(glm::length(Vec3(p[i])), 1e-12f);
    }
    bool SeesSphere(Vec3 c, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -radius) return false;
        return true;
    }
    bool SeesBox(Vec3 lo, Vec3 hi) const {
        for (const Vec4& p : planes) {
            const Vec3 far(p.x >= 0.f ? hi.x : lo.x, p.y >= 0.f ? hi.y : lo.y, p.z >= 0.f ? hi.z : lo.z);
            if (glm::dot(Vec3(p), far) + p.w < 0.f) return false;
        }
        return true;
    }
};

// A renderer seen standing still: how long since its transform chain last changed.
struct Stillness {
    std::uint64_t stamp = 0;
    int since = 0;
    int seen = 0;
    bool movedBefore = false;
};

// Still meshes merge by material and layer within a stretch of the course, so that a camera can
// leave out the stretches it does not see and a change rebuilds only its own stretch.
struct BatchKey {
    const engine::Material* material;
    int layer;
    int chunk;
    bool operator==(const BatchKey&) const = default;
};

struct BatchKeyLess {
    bool operator()(const BatchKey& a, const BatchKey& b) const {
        if (a.material != b.material) return std::less<const engine::Material*>()(a.material, b.material);
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.chunk < b.chunk;
    }
};

// One renderer that goes into a static batch, as it was when the batch was built.
struct BatchEntry {
    BatchKey key;
    std::uint64_t id;
    const engine::MeshRenderer* renderer;
    const engine::Mesh* mesh;
    std::uint64_t stamp;
    bool operator==(const BatchEntry&) const = default;
};

// The meshes of still objects of one key, merged in world space into one buffer.
struct StaticBatch {
    std::vector<BatchEntry> entries;  // As they were when merged.
    GpuMesh gpu;
    Vec3 lo{0.f}, hi{0.f};  // World bounds of the merged vertices.
    int seen = 0;
};

constexpr float kChunkLength = 40.f;
// UI quads of at least this many pixels are drawn in cells of about kCellPixels on a side.
constexpr float kSplitArea = 64.f * 64.f;
constexpr float kCellPixels = 32.f;
constexpr int kMaxCells = 24;

// A camera's viewport in whole pixels of the screen, from its bottom-left corner.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    static PixelRect Of(const engine::ViewportRect& r, int width, int height) {
        const auto px = [](float f, int size) { return static_cast<int>(std::lround(f * static_cast<float>(size))); };
        PixelRect p;
        p.x = std::clamp(px(r.x, width), 0, width);
        p.y = std::clamp(px(r.y, height), 0, height);
        p.w = std::clamp(px(r.x + r.width, width), 0, width) - p.x;
        p.h = std::clamp(px(r.y + r.height, height), 0, height) - p.y;
        return p;
    }
};

// The light of the course: a warm sun from the upper right behind the camera, a cool sky fill.
constexpr Vec3 kSunColor{0.62f, 0.58f, 0.52f};
constexpr Vec3 kSkyLight{0.44f, 0.48f, 0.58f};
constexpr Vec3 kGroundLight{0.30f, 0.30f, 0.34f};
constexpr int kEvictEveryFrames = 300;
// Frames a renderer must stand still before it is merged; longer for one that has moved before, so
// something that stops now and then does not keep the batches rebuilding.
constexpr int kStillFrames = 3;
constexpr int kStillFramesAfterMoving = 120;

}  // namespace

struct GlRenderer::Impl {
    GLuint lit = 0, sky = 0, ui = 0;
    GLuint emptyVao = 0;
    GLuint trailVao = 0;
    GLuint uiVao = 0;
    StreamBuffer trailBuffer, uiBuffer;
    SceneTarget sceneTarget;
    GLsync lastFrameDone = nullptr;
    GLuint whiteTexture = 0;
    GpuMesh disc;
    std::unordered_map<const engine::Mesh*, GpuMesh> meshes;
    std::unordered_map<const UiTexture*, GpuTexture> textures;
    std::vector<DrawItem> items;
    std::vector<Vertex> trailVertices;
    struct TrailRun {
        std::size_t first, count;
        int layer;
    };
    std::vector<TrailRun> trailRuns;
    std::vector<UiVertex> uiVertices;
    // Quads in a row that share a texture and whether they hide what lies under them go out in one draw.
    struct UiRun {
        GLuint texture;
        bool opaque;
        std::size_t first, count;
    };
    std::vector<UiRun> uiRuns;
    // The draws of the camera being drawn, nearest first for the opaque ones so the depth test spares
    // the pixels behind them.
    struct Ranked {
        float distance;
        std::size_t index;
    };
    std::vector<Ranked> rankedBatches, rankedItems;
    std::vector<const StaticBatch*> batchList;
    std::vector<Shadow> shadows;
    std::unordered_map<std::uint64_t, Stillness> stillness;  // By renderer instance.
    std::vector<BatchEntry> batchEntries;
    std::map<BatchKey, StaticBatch, BatchKeyLess> batches;
    int frames = 0;

    struct LitUniforms {
        GLint model, viewProj, normalMat, color, unlit, sunDir, sunColor, skyLight, groundLight, camPos, fogColor, fog;
    } u{};
    GLint skyInvViewProj = 0, skyCamPos = 0, skyZenith = 0, skyHorizon = 0;
    GLint uiScreen = 0, uiTextureSlot = 0;

    Impl() {
        lit = Link(kLitVertex, kLitFragment);
        sky = Link(kSkyVertex, kSkyFragment);
        ui = Link(kUiVertex, kUiFragment);
        u = {glGetUniformLocation(lit, "uModel"),    glGetUniformLocation(lit, "uViewProj"),
             glGetUniformLocation(lit, "uNormalMat"), glGetUniformLocation(lit, "uColor"),
             glGetUniformLocation(lit, "uUnlit"),    glGetUniformLocation(lit, "uSunDir"),
             glGetUniformLocation(lit, "uSunColor"), glGetUniformLocation(lit, "uSkyLight"),
             glGetUniformLocation(lit, "uGroundLight"), glGetUniformLocation(lit, "uCamPos"),
             glGetUniformLocation(lit, "uFogColor"), glGetUniformLocation(lit, "uFog")};
        skyInvViewProj = glGetUniformLocation(sky, "uInvViewProj");
        skyCamPos = glGetUniformLocation(sky, "uCamPos");
        skyZenith = glGetUniformLocation(sky, "uZenith");
        skyHorizon = glGetUniformLocation(sky, "uHorizon");
        uiScreen = glGetUniformLocation(ui, "uScreen");
        uiTextureSlot = glGetUniformLocation(ui, "uTexture");
        glGenVertexArrays(1, &emptyVao);

        glGenVertexArrays(1, &trailVao);
        glBindVertexArray(trailVao);
        glBindBuffer(GL_ARRAY_BUFFER, trailBuffer.id());
        VertexLayout();

        glGenVertexArrays(1, &uiVao);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiBuffer.id());
        const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
        glBindVertexArray(0);

        const std::uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &whiteTexture);
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        // The blob shadow: dark in the middle, fading out to the rim.
        std::vector<Vertex> v{{Vec3(0.f), Vec3(0.f, 1.f, 0.f), Vec4(1.f, 1.f, 1.f, 0.42f)}};
        std::vector<std::uint32_t> idx;
        constexpr int kRim = 24;
        for (int i = 0; i <= kRim; ++i) {
            const float a = static_cast<float>(i) / kRim * 6.2831853f;
            v.push_back({Vec3(std::cos(a), 0.f, std::sin(a)), Vec3(0.f, 1.f, 0.f), Vec4(1.f, 1.f, 1.f, 0.f)});
            if (i > 0) idx.insert(idx.end(), {0u, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + 1)});
        }
        Upload(disc, v, idx);
    }

    ~Impl() {
        for (auto& [key, m] : meshes) m.Release();
        for (auto& [key, b] : batches) b.gpu.Release();
        disc.Release();
        for (auto& [key, t] : textures) glDeleteTextures(1, &t.id);
        glDeleteTextures(1, &whiteTexture);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteVertexArrays(1, &trailVao);
        glDeleteVertexArrays(1, &uiVao);
        if (lastFrameDone) glDeleteSync(lastFrameDone);
        glDeleteProgram(lit);
        glDeleteProgram(sky);
        glDeleteProgram(ui);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    static void Upload(GpuMesh& g, const std::vector<Vertex>& v, const std::vector<std::uint32_t>& idx) {
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                     GL_STATIC_DRAW);
        VertexLayout();
        glBindVertexArray(0);
        g.indexCount = static_cast<GLsizei>(idx.size());
    }

    static void Bound(GpuMesh& g, const std::vector<Vertex>& v) {
        if (v.empty()) return;
        Vec3 lo = v[0].position, hi = v[0].position;
        for (const Vertex& x : v) {
            lo = glm::min(lo, x.position);
            hi = glm::max(hi, x.position);
        }
        g.center = (lo + hi) * 0.5f;
        g.radius = glm::length(hi - lo) * 0.5f;
    }

    const GpuMesh* MeshFor(const engine::MeshPtr& mesh, FrameStats& stats) {
        GpuMesh& g = meshes[mesh.get()];
        // A new mesh may live at the address of one that died: the weak link tells them apart.
        if (g.vao && !g.source.expired()) return &g;
        std::vector<Vertex> v(mesh->positions.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = {mesh->positions[i], i < mesh->normals.size() ? mesh->normals[i] : Vec3(0.f, 1.f, 0.f),
                    i < mesh->colors.size() ? mesh->colors[i] : Vec4(1.f)};
        Upload(g, v, mesh->indices);
        Bound(g, v);
        g.source = mesh;
        ++stats.meshesUploaded;
        return &g;
    }

    // True once `mr` has stood still long enough to be merged with the other still meshes.
    bool StandsStill(const engine::MeshRenderer& mr) {
        const std::uint64_t stamp = mr.transform().chainStamp();
        Stillness& s = stillness[mr.instanceId()];
        if (s.seen == 0 || s.stamp != stamp) {
            s.movedBefore = s.seen != 0;
            s.stamp = stamp;
            s.since = frames;
        }
        s.seen = frames;
        return frames - s.since >= (s.movedBefore ? kStillFramesAfterMoving : kStillFrames);
    }

    // Merges the meshes of `batchEntries` (sorted by key) per key; a key whose entries are just what
    // was merged last keeps its buffer, and keys no longer seen are dropped.
    void BuildBatches() {
        std::vector<Vertex> v;
        std::vector<std::uint32_t> idx;
        for (std::size_t i = 0; i < batchEntries.size();) {
            std::size_t end = i;
            while (end < batchEntries.size() && batchEntries[end].key == batchEntries[i].key) ++end;
            StaticBatch& b = batches[batchEntries[i].key];
            b.seen = frames;
            const bool same = b.entries.size() == end - i && std::equal(b.entries.begin(), b.entries.end(), batchEntries.begin() + static_cast<std::ptrdiff_t>(i));
            if (!same) {
                v.clear();
                idx.clear();
                for (std::size_t k = i; k < end; ++k) {
                    const engine::MeshRenderer& mr = *batchEntries[k].renderer;
                    const engine::Mesh& mesh = *mr.mesh;
                    const Mat4 model = mr.transform().localToWorldMatrix();
                    const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
                    const auto base = static_cast<std::uint32_t>(v.size());
                    for (std::size_t n = 0; n < mesh.positions.size(); ++n)
                        v.push_back({Vec3(model * Vec4(mesh.positions[n], 1.f)),
                                     normalMat * (n < mesh.normals.size() ? mesh.normals[n] : Vec3(0.f, 1.f, 0.f)),
                                     n < mesh.colors.size() ? mesh.colors[n] : Vec4(1.f)});
                    for (std::uint32_t index : mesh.indices) idx.push_back(base + index);
                }
                Upload(b.gpu, v, idx);
                b.lo = b.hi = v.empty() ? Vec3(0.f) : v[0].position;
                for (const Vertex& x : v) {
                    b.lo = glm::min(b.lo, x.position);
                    b.hi = glm::max(b.hi, x.position);
                }
                b.entries.assign(batchEntries.begin() + static_cast<std::ptrdiff_t>(i), batchEntries.begin() + static_cast<std::ptrdiff_t>(end));
            }
            i = end;
        }
        for (auto it = batches.begin(); it != batches.end();) {
            if (it->second.seen != frames) {
                it->second.gpu.Release();
                it = batches.erase(it);
            } else {
                ++it;
            }
        }
    }

    void EvictDeadMeshes() {
        for (auto it = stillness.begin(); it != stillness.end();) {
            if (it->second.seen < frames - 1) it = stillness.erase(it);
            else ++it;
        }
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.source.expired()) {
                it->second.Release();
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.source.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    GpuTexture& Upload(const UiTexturePtr& tex) {
        GpuTexture& g = textures[tex.get()];
        if (g.id && !g.source.expired() && g.version == tex->version) return g;
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width, tex->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, tex->rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        g.source = tex;
        g.version = tex->version;
        g.coverage.reset();
        return g;
    }

    void AddTrail(const engine::TrailRenderer& trail, double now) {
        const auto& pts = trail.points();
        if (pts.size() < 2) return;
        trailRuns.push_back({trailVertices.size(), 0, trail.gameObject().layer()});
        const Vec4 tint = trail.material ? trail.material->color : Vec4(1.f);
        const float half = trail.width * 0.5f;
        const float life = trail.time > 0.f ? trail.time : 1.f;
        auto edge = [&](std::size_t i, Vec3 dir, Vertex out[2]) {
            Vec3 side = glm::cross(Vec3(0.f, 1.f, 0.f), dir);
            const float len = glm::length(side);
            side = len > 1e-5f ? side / len * half : Vec3(half, 0.f, 0.f);
            const float age = static_cast<float>(now - pts[i].born) / life;
            const Vec4 c(Vec3(tint), tint.a * std::clamp(1.f - age, 0.f, 1.f) * 0.9f);
            out[0] = {pts[i].position - side, Vec3(0.f, 1.f, 0.f), c};
            out[1] = {pts[i].position + side, Vec3(0.f, 1.f, 0.f), c};
        };
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vec3 dir = pts[i + 1].position - pts[i].position;
            Vertex a[2], b[2];
            edge(i, dir, a);
            edge(i + 1, dir, b);
            trailVertices.insert(trailVertices.end(), {a[0], a[1], b[1], a[0], b[1], b[0]});
        }
        trailRuns.back().count = trailVertices.size() - trailRuns.back().first;
    }

    // Everything that draws this frame, whichever cameras see it.
    void Gather(engine::Engine& engine, FrameStats& stats) {
        const double now = engine.clock().time;
        items.clear();
        batchEntries.clear();
        trailVertices.clear();
        trailRuns.clear();
        shadows.clear();
        for (engine::Component* c : engine.registry().all()) {
            if (!c || !c->enabled()) continue;
            if (auto* mr = dynamic_cast<engine::MeshRenderer*>(c)) {
                if (!mr->mesh || !mr->material || mr->mesh->indices.empty() || !mr->gameObject().activeInHierarchy()) continue;
                const Mat4 model = mr->transform().localToWorldMatrix();
                if (std::abs(glm::determinant(Mat4(model))) < 1e-9f) continue;
                const bool transparent = mr->material->color.a < 0.999f;
                const int layer = mr->gameObject().layer();
                // Still opaque meshes are merged; bodies and see-through ones stay apart.
                if (!transparent && !mr->gameObject().GetComponent<engine::Rigidbody>() && StandsStill(*mr)) {
                    const int chunk = static_cast<int>(std::floor(model[3].z / kChunkLength));
                    batchEntries.push_back({{mr->material.get(), layer, chunk}, mr->instanceId(), mr, mr->mesh.get(),
                                            mr->transform().chainStamp()});
                    continue;
                }
                items.push_back({MeshFor(mr->mesh, stats), mr->material.get(), model, transparent, layer});
            } else if (auto* tr = dynamic_cast<engine::TrailRenderer*>(c)) {
                if (tr->gameObject().activeInHierarchy()) AddTrail(*tr, now);
            } else if (auto* rb = dynamic_cast<engine::Rigidbody*>(c)) {
                if (rb->gameObject().activeInHierarchy()) AddShadow(*rb);
            }
        }
        const BatchKeyLess less;
        std::sort(batchEntries.begin(), batchEntries.end(), [&](const BatchEntry& a, const BatchEntry& b) {
            if (!(a.key == b.key)) return less(a.key, b.key);
            return a.id < b.id;
        });
        BuildBatches();
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.transparent != b.transparent) return b.transparent;
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            return a.material < b.material;
        });
        if (!trailVertices.empty()) trailBuffer.Fill(trailVertices.data(), trailVertices.size() * sizeof(Vertex));
    }

    void DrawCamera(engine::Engine& engine, const engine::Camera& cam, int width, int height, FrameStats& stats) {
        const PixelRect viewport = PixelRect::Of(cam.rect, width, height);
        const int vx = viewport.x, vy = viewport.y, vw = viewport.w, vh = viewport.h;
        if (vw <= 0 || vh <= 0) return;
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
        glViewport(vx, vy, vw, vh);

        const engine::Material* skyMat = engine.scenes().activeScene().skybox.get();
        const Vec3 zenith = skyMat ? Vec3(skyMat->color) : Vec3(0.38f, 0.62f, 0.92f);
        Vec3 horizon = skyMat ? Vec3(skyMat->secondColor) : Vec3(0.82f, 0.90f, 0.98f);
        if (cam.clearFlags == engine::CameraClearFlags::SolidColor) horizon = Vec3(cam.backgroundColor);
        glDepthMask(GL_TRUE);
        if (cam.clearFlags != engine::CameraClearFlags::SolidColor) {
            // The sky pass paints every pixel nothing else covers, so only the depth needs clearing.
            glClear(GL_DEPTH_BUFFER_BIT);
        } else {
            glClearColor(horizon.r, horizon.g, horizon.b, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        const bool wantSky = cam.clearFlags == engine::CameraClearFlags::Skybox;
        const auto sees = [&](int layer) { return (cam.cullingMask & engine::Layers::Bit(layer)) != 0; };

        const engine::Transform& ct = cam.transform();
        const Vec3 camPos = ct.position();
        // Our view space looks down +z; OpenGL's looks down -z, so the view flips z.
        const Mat4 camWorld = glm::translate(Mat4(1.f), camPos) * glm::mat4_cast(ct.rotation());
        const Mat4 view = glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(camWorld);
        const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
        const Mat4 proj = glm::perspective(glm::radians(cam.fieldOfView), aspect, cam.nearClip, cam.farClip);
        const Mat4 viewProj = proj * view;
        const Frustum frustum(viewProj);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(lit);
        const Vec3 sunDir = glm::normalize(Vec3(0.45f, 0.85f, -0.35f));
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(u.sunDir, 1, glm::value_ptr(sunDir));
        glUniform3fv(u.sunColor, 1, glm::value_ptr(kSunColor));
        glUniform3fv(u.skyLight, 1, glm::value_ptr(kSkyLight));
        glUniform3fv(u.groundLight, 1, glm::value_ptr(kGroundLight));
        glUniform3fv(u.camPos, 1, glm::value_ptr(camPos));
        glUniform3fv(u.fogColor, 1, glm::value_ptr(horizon));
        glUniform2f(u.fog, cam.farClip * 0.15f, cam.farClip * 0.8f);

        const GpuMesh* boundMesh = nullptr;
        const engine::Material* boundMaterial = nullptr;
        bool skyDrawn = !wantSky;
        auto drawSky = [&] {
            glDepthMask(GL_FALSE);
            glUseProgram(sky);
            glUniformMatrix4fv(skyInvViewProj, 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
            glUniform3fv(skyCamPos, 1, glm::value_ptr(camPos));
            glUniform3fv(skyZenith, 1, glm::value_ptr(zenith));
            glUniform3fv(skyHorizon, 1, glm::value_ptr(horizon));
            glBindVertexArray(emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats.drawCalls;
            ++stats.triangles;
            glUseProgram(lit);
            boundMesh = nullptr;
            skyDrawn = true;
        };
        const Mat4 identity(1.f);
        const glm::mat3 identity3(1.f);
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(identity));
        glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, glm::value_ptr(identity3));
        batchList.clear();
        rankedBatches.clear();
        for (const auto& [key, b] : batches) {
            if (!sees(key.layer)) continue;
            stats.staticBatched += static_cast<int>(b.entries.size());
            if (!frustum.SeesBox(b.lo, b.hi)) {
                ++stats.culled;
                continue;
            }
            const Vec3 nearest = glm::clamp(camPos, b.lo, b.hi);
            rankedBatches.push_back({glm::distance(nearest, camPos), batchList.size()});
            batchList.push_back(&b);
        }
        const auto nearer = [](const Ranked& a, const Ranked& b) {
            return a.distance != b.distance ? a.distance < b.distance : a.index < b.index;
        };
        std::sort(rankedBatches.begin(), rankedBatches.end(), nearer);
        for (const Ranked& r : rankedBatches) {
            const StaticBatch& b = *batchList[r.index];
            const BatchKey& key = b.entries.front().key;
            glBindVertexArray(b.gpu.vao);
            glUniform4fv(u.color, 1, glm::value_ptr(key.material->color));
            glUniform1i(u.unlit, key.material->kind == engine::Material::Kind::Lit ? 0 : 1);
            glDrawElements(GL_TRIANGLES, b.gpu.indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
            stats.triangles += b.gpu.indexCount / 3;
        }
        // Opaque draws nearest first, then the see-through ones in their own order.
        rankedItems.clear();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const DrawItem& item = items[i];
            if (!sees(item.layer)) continue;
            const Vec3 center(item.model * Vec4(item.mesh->center, 1.f));
            const float scale = std::max({glm::length(Vec3(item.model[0])), glm::length(Vec3(item.model[1])),
                                          glm::length(Vec3(item.model[2]))});
            const float radius = item.mesh->radius * scale;
            if (!frustum.SeesSphere(center, radius)) {
                ++stats.culled;
                continue;
            }
            const float distance = item.transparent ? 1e30f : std::max(glm::distance(center, camPos) - radius, 0.f);
            rankedItems.push_back({distance, i});
        }
        std::stable_sort(rankedItems.begin(), rankedItems.end(), [](const Ranked& a, const Ranked& b) {
            return a.distance < b.distance;
        });
        bool blending = false;
        for (const Ranked& r : rankedItems) {
            const DrawItem& item = items[r.index];
            if (item.transparent && !blending) {
                if (!skyDrawn) drawSky();
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
                blending = true;
            }
            if (item.mesh != boundMesh) {
                glBindVertexArray(item.mesh->vao);
                boundMesh = item.mesh;
            }
            if (item.material != boundMaterial) {
                glUniform4fv(u.color, 1, glm::value_ptr(item.material->color));
                glUniform1i(u.unlit, item.material->kind == engine::Material::Kind::Lit ? 0 : 1);
                boundMaterial = item.material;
            }
            const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
            glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
            glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
            glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
            stats.triangles += item.mesh->indexCount / 3;
        }
        if (!skyDrawn) drawSky();

        // Shadows and trails lie on the ground: blended, no depth writes, pulled towards the eye.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.f, -4.f);
        glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, glm::value_ptr(identity3));
        if (!trailRuns.empty()) {
            glBindVertexArray(trailVao);
            glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(identity));
            glUniform4f(u.color, 1.f, 1.f, 1.f, 1.f);
            glUniform1i(u.unlit, 0);
            for (const TrailRun& run : trailRuns) {
                if (!sees(run.layer) || run.count == 0) continue;
                glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
                ++stats.drawCalls;
                stats.triangles += static_cast<int>(run.count / 3);
            }
        }
        if (!shadows.empty()) {
            glBindVertexArray(disc.vao);
            glUniform4f(u.color, 0.05f, 0.08f, 0.18f, 1.f);
            glUniform1i(u.unlit, 1);
            for (const Shadow& sh : shadows) {
                if (!sees(sh.layer)) continue;
                glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(sh.model));
                glDrawElements(GL_TRIANGLES, disc.indexCount, GL_UNSIGNED_INT, nullptr);
                ++stats.drawCalls;
                stats.triangles += disc.indexCount / 3;
            }
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDepthMask(GL_TRUE);
    }

    void AddShadow(const engine::Rigidbody& body) {
        const engine::Transform& t = body.transform();
        const Vec3 s = t.lossyScale();
        const float size = std::max(std::abs(s.x), std::abs(s.z));
        if (size < 0.05f) return;
        // The shadow is as wide as what the body stands for: its collider's footprint when it has one.
        float footprint = 0.5f;
        if (const auto* sphere = body.gameObject().GetComponent<engine::SphereCollider>())
            footprint = sphere->radius;
        else if (const auto* box = body.gameObject().GetComponent<engine::BoxCollider>())
            footprint = 0.5f * std::max(box->size.x, box->size.z);
        const float radius = std::max(0.3f, 1.1f * footprint * size);
        Mat4 m = glm::translate(Mat4(1.f), t.position() + Vec3(0.f, 0.04f, 0.f));
        shadows.push_back({glm::scale(m, Vec3(radius, 1.f, radius)), body.gameObject().layer()});
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::Finish() { glFinish(); }

void GlRenderer::Prepare(engine::Engine& engine, const UiDrawList* uiList) {
    Impl& r = *impl_;
    for (engine::Component* c : engine.registry().all())
        if (auto* mr = dynamic_cast<engine::MeshRenderer*>(c))
            if (mr->mesh && !mr->mesh->indices.empty()) r.MeshFor(mr->mesh, stats_);
    if (uiList)
        for (const UiQuad& q : uiList->quads)
            if (q.texture && q.texture->width > 0 && q.texture->height > 0) r.Upload(q.texture);
    glBindVertexArray(0);
}

void GlRenderer::setRenderScale(float scale) { renderScale_ = std::clamp(scale, kMinRenderScale, 1.f); }

void GlRenderer::Render(engine::Engine& engine, int width, int height, const UiDrawList* uiList) {
    Impl& r = *impl_;
    stats_ = {};
#ifndef __EMSCRIPTEN__
    // A frame starts once the one before it is drawn: a software rasteriser otherwise falls frames
    // behind, holding each queued frame's work in memory, and the frame times say less than they cost.
    if (r.lastFrameDone) {
        glClientWaitSync(r.lastFrameDone, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
        glDeleteSync(r.lastFrameDone);
        r.lastFrameDone = nullptr;
    }
#endif
    if (++r.frames % kEvictEveryFrames == 0) r.EvictDeadMeshes();

    // The 3D view goes into a smaller picture when drawn below full resolution, stretched over the
    // screen before the UI goes on top at full resolution.
    const int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * renderScale_)));
    const int sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * renderScale_)));
    const bool scaled = (sceneWidth < width || sceneHeight < height) && r.sceneTarget.Bind(sceneWidth, sceneHeight);
    const int drawWidth = scaled ? sceneWidth : width, drawHeight = scaled ? sceneHeight : height;
    stats_.sceneWidth = drawWidth;
    stats_.sceneHeight = drawHeight;

    // Outside the cameras' viewports the screen stays black (each camera clears its own depth).
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawWidth, drawHeight);
    glDepthMask(GL_TRUE);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);

    const std::vector<engine::Camera*> cameras = engine::Camera::AllInOrder();
    if (!cameras.empty()) {
        r.Gather(engine, stats_);
        for (const engine::Camera* cam : cameras) r.DrawCamera(engine, *cam, drawWidth, drawHeight, stats_);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    if (scaled) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);

    r.uiVertices.clear();
    r.uiRuns.clear();
    const auto addQuad = [&](Vec2 min, Vec2 max, Vec2 uv0, Vec2 uv1, Vec4 color, GLuint tex, bool opaque) {
        if (r.uiRuns.empty() || r.uiRuns.back().texture != tex || r.uiRuns.back().opaque != opaque)
            r.uiRuns.push_back({tex, opaque, r.uiVertices.size(), 0});
        const UiVertex a{min, uv0, color}, b{{max.x, min.y}, {uv1.x, uv0.y}, color}, c{max, uv1, color},
            d{{min.x, max.y}, {uv0.x, uv1.y}, color};
        r.uiVertices.insert(r.uiVertices.end(), {a, b, c, a, c, d});
        r.uiRuns.back().count += 6;
    };
    if (scaled) addQuad({0.f, 0.f}, {static_cast<float>(width), static_cast<float>(height)}, {0.f, 0.f}, {1.f, 1.f},
                        Vec4(1.f), r.sceneTarget.colorTexture(), true);
    if (uiList && width > 0 && height > 0) {
        for (const UiQuad& q : uiList->quads) {
            const bool solid = q.color.a >= 1.f;
            if (!q.texture || q.texture->width <= 0 || q.texture->height <= 0) {
                addQuad(q.min, q.max, q.uv0, q.uv1, q.color, r.whiteTexture, solid);
                continue;
            }
            GpuTexture& g = r.Upload(q.texture);
            const Vec2 size = q.max - q.min;
            if (size.x * size.y < kSplitArea) {
                addQuad(q.min, q.max, q.uv0, q.uv1, q.color, g.id, false);
                continue;
            }
            // A large quad goes out in cells: clear ones are left out, plain white ones filled flat,
            // and only the rest read the texture.
            if (!g.coverage) g.coverage.emplace(*q.texture);
            const int nx = std::clamp(static_cast<int>(std::ceil(size.x / kCellPixels)), 1, kMaxCells);
            const int ny = std::clamp(static_cast<int>(std::ceil(size.y / kCellPixels)), 1, kMaxCells);
            const auto corner = [&](int i, int j, Vec2& at, Vec2& uv) {
                const Vec2 f(static_cast<float>(i) / static_cast<float>(nx), static_cast<float>(j) / static_cast<float>(ny));
                at = Vec2(i == nx ? q.max.x : q.min.x + size.x * f.x, j == ny ? q.max.y : q.min.y + size.y * f.y);
                uv = Vec2(i == nx ? q.uv1.x : q.uv0.x + (q.uv1.x - q.uv0.x) * f.x,
                          j == ny ? q.uv1.y : q.uv0.y + (q.uv1.y - q.uv0.y) * f.y);
            };
            // White cells first, then the textured ones: cells of one quad never overlap.
            for (int pass = 0; pass < 3; ++pass) {
                for (int j = 0; j < ny; ++j) {
                    for (int i = 0; i < nx; ++i) {
                        Vec2 lo, hi, uvLo, uvHi;
                        corner(i, j, lo, uvLo);
                        corner(i + 1, j + 1, hi, uvHi);
                        const TextureCoverage::Kind kind = g.coverage->Within(uvLo, uvHi);
                        if (pass == 0 && kind == TextureCoverage::Kind::White)
                            addQuad(lo, hi, Vec2(0.5f), Vec2(0.5f), q.color, r.whiteTexture, solid);
                        else if (pass == 1 && kind == TextureCoverage::Kind::Opaque)
                            addQuad(lo, hi, uvLo, uvHi, q.color, g.id, solid);
                        else if (pass == 2 && kind == TextureCoverage::Kind::Mixed)
                            addQuad(lo, hi, uvLo, uvHi, q.color, g.id, false);
                    }
                }
            }
        }
    }
    if (!r.uiRuns.empty()) {
        glUseProgram(r.ui);
        glUniform2f(r.uiScreen, static_cast<float>(width), static_cast<float>(height));
        glUniform1i(r.uiTextureSlot, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(r.uiVao);
        r.uiBuffer.Fill(r.uiVertices.data(), r.uiVertices.size() * sizeof(UiVertex));
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // What hides everything under it needs no blending, which a software rasteriser pays for per pixel.
        for (const Impl::UiRun& run : r.uiRuns) {
            if (run.opaque) glDisable(GL_BLEND);
            else glEnable(GL_BLEND);
            glBindTexture(GL_TEXTURE_2D, run.texture);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
            ++stats_.drawCalls;
            stats_.triangles += static_cast<int>(run.count / 3);
        }
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
#ifndef __EMSCRIPTEN__
    r.lastFrameDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#endif
}

}  // namespace platform
