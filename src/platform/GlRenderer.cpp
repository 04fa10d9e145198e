#include "platform/GlRenderer.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace platform {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// Lighting and fog are worked out per vertex: the course is low-poly with flat faces, and a software
// rasteriser on a small machine cannot afford them per pixel.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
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

const char* const kLitFragment = R"(#version 330 core
in vec4 vColor;
out vec4 frag;
void main() { frag = vColor; }
)";

// The sky goes in last at the far plane, so it only fills what nothing else covered. The view ray
// to the far plane is linear across the screen, so it is interpolated rather than unprojected.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uCamPos;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 frag;
void main() {
    float t = smoothstep(-0.02, 0.55, vRay.y * inversesqrt(dot(vRay, vRay)));
    frag = vec4(mix(uHorizon, uZenith, t), 1.0);
}
)";

const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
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

const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 frag;
void main() { frag = texture(uTexture, vUv) * vColor; }
)";

GLuint Compile(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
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
};

struct DrawItem {
    const GpuMesh* mesh;
    const engine::Material* material;
    Mat4 model;
    bool transparent;
};

// A renderer seen standing still: how long since its transform chain last changed.
struct Stillness {
    std::uint64_t stamp = 0;
    int since = 0;
    int seen = 0;
    bool movedBefore = false;
};

// One renderer that goes into a static batch, as it was when the batch was built.
struct BatchEntry {
    std::uint64_t id;
    const engine::MeshRenderer* renderer;
    const engine::Mesh* mesh;
    const engine::Material* material;
    std::uint64_t stamp;
    bool operator==(const BatchEntry&) const = default;
};

// The meshes of still objects that share a material, merged in world space into one buffer.
struct StaticBatch {
    std::size_t first = 0;  // Its first entry; the material is read from there each frame.
    GpuMesh gpu;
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
    GLuint trailVao = 0, trailVbo = 0;
    GLuint uiVao = 0, uiVbo = 0;
    GLuint whiteTexture = 0;
    GpuMesh disc;
    std::unordered_map<const engine::Mesh*, GpuMesh> meshes;
    std::unordered_map<const UiTexture*, GpuTexture> textures;
    std::vector<DrawItem> items;
    std::vector<Vertex> trailVertices;
    std::vector<UiVertex> uiVertices;
    std::vector<Mat4> shadows;
    std::unordered_map<std::uint64_t, Stillness> stillness;  // By renderer instance.
    std::vector<BatchEntry> batchEntries, builtEntries;
    std::vector<StaticBatch> batches;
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
        glGenBuffers(1, &trailVbo);
        glBindVertexArray(trailVao);
        glBindBuffer(GL_ARRAY_BUFFER, trailVbo);
        VertexLayout();

        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiVbo);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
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
        for (StaticBatch& b : batches) b.gpu.Release();
        disc.Release();
        for (auto& [key, t] : textures) glDeleteTextures(1, &t.id);
        glDeleteTextures(1, &whiteTexture);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteVertexArrays(1, &trailVao);
        glDeleteBuffers(1, &trailVbo);
        glDeleteVertexArrays(1, &uiVao);
        glDeleteBuffers(1, &uiVbo);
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

    const GpuMesh* MeshFor(const engine::MeshPtr& mesh, FrameStats& stats) {
        GpuMesh& g = meshes[mesh.get()];
        // A new mesh may live at the address of one that died: the weak link tells them apart.
        if (g.vao && !g.source.expired()) return &g;
        std::vector<Vertex> v(mesh->positions.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = {mesh->positions[i], i < mesh->normals.size() ? mesh->normals[i] : Vec3(0.f, 1.f, 0.f),
                    i < mesh->colors.size() ? mesh->colors[i] : Vec4(1.f)};
        Upload(g, v, mesh->indices);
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

    // Merges the meshes of `batchEntries` per material, unless they are just what was merged last.
    void BuildBatches() {
        if (batchEntries == builtEntries) return;
        for (StaticBatch& b : batches) b.gpu.Release();
        batches.clear();
        std::vector<Vertex> v;
        std::vector<std::uint32_t> idx;
        for (std::size_t i = 0; i < batchEntries.size();) {
            const std::size_t first = i;
            const engine::Material* material = batchEntries[i].material;
            v.clear();
            idx.clear();
            for (; i < batchEntries.size() && batchEntries[i].material == material; ++i) {
                const engine::MeshRenderer& mr = *batchEntries[i].renderer;
                const engine::Mesh& mesh = *mr.mesh;
                const Mat4 model = mr.transform().localToWorldMatrix();
                const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
                const auto base = static_cast<std::uint32_t>(v.size());
                for (std::size_t k = 0; k < mesh.positions.size(); ++k)
                    v.push_back({Vec3(model * Vec4(mesh.positions[k], 1.f)),
                                 normalMat * (k < mesh.normals.size() ? mesh.normals[k] : Vec3(0.f, 1.f, 0.f)),
                                 k < mesh.colors.size() ? mesh.colors[k] : Vec4(1.f)});
                for (std::uint32_t index : mesh.indices) idx.push_back(base + index);
            }
            StaticBatch& b = batches.emplace_back();
            b.first = first;
            Upload(b.gpu, v, idx);
        }
        builtEntries = batchEntries;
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

    GLuint TextureFor(const UiTexturePtr& tex) {
        if (!tex || tex->width <= 0 || tex->height <= 0) return whiteTexture;
        GpuTexture& g = textures[tex.get()];
        if (g.id && !g.source.expired() && g.version == tex->version) return g.id;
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
        return g.id;
    }

    void AddTrail(const engine::TrailRenderer& trail, double now) {
        const auto& pts = trail.points();
        if (pts.size() < 2) return;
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
        shadows.push_back(glm::scale(m, Vec3(radius, 1.f, radius)));
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::Finish() { glFinish(); }

void GlRenderer::Render(engine::Engine& engine, int width, int height, const UiDrawList* uiList) {
    Impl& r = *impl_;
    stats_ = {};
    const double now = engine.clock().time;
    if (++r.frames % kEvictEveryFrames == 0) r.EvictDeadMeshes();

    const engine::Material* skyMat = engine.scenes().activeScene().skybox.get();
    const Vec3 zenith = skyMat ? Vec3(skyMat->color) : Vec3(0.38f, 0.62f, 0.92f);
    const Vec3 horizon = skyMat ? Vec3(skyMat->secondColor) : Vec3(0.82f, 0.90f, 0.98f);

    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    const engine::Camera* cam = engine::Camera::main();
    // Outside a fitted camera's band the screen stays black; inside, the sky's horizon is the backdrop.
    int vx = 0, vy = 0, vw = width, vh = height;
    if (cam) {
        const auto px = [](float f, int size) { return static_cast<int>(std::lround(f * static_cast<float>(size))); };
        vx = std::clamp(px(cam->rect.x, width), 0, width);
        vy = std::clamp(px(cam->rect.y, height), 0, height);
        vw = std::clamp(px(cam->rect.x + cam->rect.width, width), 0, width) - vx;
        vh = std::clamp(px(cam->rect.y + cam->rect.height, height), 0, height) - vy;
    }
    const bool fitted = vx != 0 || vy != 0 || vw != width || vh != height;
    if (fitted) {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, std::max(vw, 0), std::max(vh, 0));
        glViewport(vx, vy, std::max(vw, 0), std::max(vh, 0));
    }
    glClearColor(horizon.r, horizon.g, horizon.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (cam && vw > 0 && vh > 0) {
        const engine::Transform& ct = cam->transform();
        const Vec3 camPos = ct.position();
        // Our view space looks down +z; OpenGL's looks down -z, so the view flips z.
        const Mat4 camWorld = glm::translate(Mat4(1.f), camPos) * glm::mat4_cast(ct.rotation());
        const Mat4 view = glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(camWorld);
        const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
        const Mat4 proj = glm::perspective(glm::radians(cam->fieldOfView), aspect, cam->nearClip, cam->farClip);
        const Mat4 viewProj = proj * view;

        r.items.clear();
        r.batchEntries.clear();
        r.trailVertices.clear();
        r.shadows.clear();
        for (engine::Component* c : engine.registry().all()) {
            if (!c || !c->enabled()) continue;
            if (auto* mr = dynamic_cast<engine::MeshRenderer*>(c)) {
                if (!mr->mesh || !mr->material || mr->mesh->indices.empty() || !mr->gameObject().activeInHierarchy()) continue;
                const Mat4 model = mr->transform().localToWorldMatrix();
                if (std::abs(glm::determinant(Mat4(model))) < 1e-9f) continue;
                const bool transparent = mr->material->color.a < 0.999f;
                // Still opaque meshes are merged per material; bodies and see-through ones stay apart.
                if (!transparent && !mr->gameObject().GetComponent<engine::Rigidbody>() && r.StandsStill(*mr)) {
                    r.batchEntries.push_back({mr->instanceId(), mr, mr->mesh.get(), mr->material.get(), mr->transform().chainStamp()});
                    continue;
                }
                r.items.push_back({r.MeshFor(mr->mesh, stats_), mr->material.get(), model, transparent});
            } else if (auto* tr = dynamic_cast<engine::TrailRenderer*>(c)) {
                if (tr->gameObject().activeInHierarchy()) r.AddTrail(*tr, now);
            } else if (auto* rb = dynamic_cast<engine::Rigidbody*>(c)) {
                if (rb->gameObject().activeInHierarchy()) r.AddShadow(*rb);
            }
        }
        std::sort(r.batchEntries.begin(), r.batchEntries.end(), [](const BatchEntry& a, const BatchEntry& b) {
            if (a.material != b.material) return a.material < b.material;
            return a.id < b.id;
        });
        r.BuildBatches();
        stats_.staticBatched = static_cast<int>(r.batchEntries.size());
        std::sort(r.items.begin(), r.items.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.transparent != b.transparent) return b.transparent;
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            return a.material < b.material;
        });

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glUseProgram(r.lit);
        const Vec3 sunDir = glm::normalize(Vec3(0.45f, 0.85f, -0.35f));
        glUniformMatrix4fv(r.u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(r.u.sunDir, 1, glm::value_ptr(sunDir));
        glUniform3fv(r.u.sunColor, 1, glm::value_ptr(kSunColor));
        glUniform3fv(r.u.skyLight, 1, glm::value_ptr(kSkyLight));
        glUniform3fv(r.u.groundLight, 1, glm::value_ptr(kGroundLight));
        glUniform3fv(r.u.camPos, 1, glm::value_ptr(camPos));
        glUniform3fv(r.u.fogColor, 1, glm::value_ptr(horizon));
        glUniform2f(r.u.fog, cam->farClip * 0.15f, cam->farClip * 0.8f);

        const GpuMesh* boundMesh = nullptr;
        const engine::Material* boundMaterial = nullptr;
        bool skyDrawn = false;
        auto drawSky = [&] {
            glDepthMask(GL_FALSE);
            glUseProgram(r.sky);
            glUniformMatrix4fv(r.skyInvViewProj, 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
            glUniform3fv(r.skyCamPos, 1, glm::value_ptr(camPos));
            glUniform3fv(r.skyZenith, 1, glm::value_ptr(zenith));
            glUniform3fv(r.skyHorizon, 1, glm::value_ptr(horizon));
            glBindVertexArray(r.emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats_.drawCalls;
            glUseProgram(r.lit);
            boundMesh = nullptr;
            skyDrawn = true;
        };
        const Mat4 identity(1.f);
        const glm::mat3 identity3(1.f);
        glUniformMatrix4fv(r.u.model, 1, GL_FALSE, glm::value_ptr(identity));
        glUniformMatrix3fv(r.u.normalMat, 1, GL_FALSE, glm::value_ptr(identity3));
        for (const StaticBatch& b : r.batches) {
            const engine::Material& material = *r.batchEntries[b.first].material;
            glBindVertexArray(b.gpu.vao);
            glUniform4fv(r.u.color, 1, glm::value_ptr(material.color));
            glUniform1i(r.u.unlit, material.kind == engine::Material::Kind::Lit ? 0 : 1);
            glDrawElements(GL_TRIANGLES, b.gpu.indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats_.drawCalls;
            stats_.triangles += b.gpu.indexCount / 3;
        }
        bool blending = false;
        for (const DrawItem& item : r.items) {
            if (item.transparent && !blending) {
                drawSky();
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
                glUniform4fv(r.u.color, 1, glm::value_ptr(item.material->color));
                glUniform1i(r.u.unlit, item.material->kind == engine::Material::Kind::Lit ? 0 : 1);
                boundMaterial = item.material;
            }
            const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
            glUniformMatrix4fv(r.u.model, 1, GL_FALSE, glm::value_ptr(item.model));
            glUniformMatrix3fv(r.u.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
            glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats_.drawCalls;
            stats_.triangles += item.mesh->indexCount / 3;
        }

        if (!skyDrawn) drawSky();

        // Shadows and trails lie on the ground: blended, no depth writes, pulled towards the eye.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.f, -4.f);
        glUniformMatrix3fv(r.u.normalMat, 1, GL_FALSE, glm::value_ptr(identity3));
        if (!r.trailVertices.empty()) {
            glBindVertexArray(r.trailVao);
            glBindBuffer(GL_ARRAY_BUFFER, r.trailVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(r.trailVertices.size() * sizeof(Vertex)),
                         r.trailVertices.data(), GL_STREAM_DRAW);
            glUniformMatrix4fv(r.u.model, 1, GL_FALSE, glm::value_ptr(identity));
            glUniform4f(r.u.color, 1.f, 1.f, 1.f, 1.f);
            glUniform1i(r.u.unlit, 0);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(r.trailVertices.size()));
            ++stats_.drawCalls;
        }
        if (!r.shadows.empty()) {
            glBindVertexArray(r.disc.vao);
            glUniform4f(r.u.color, 0.05f, 0.08f, 0.18f, 1.f);
            glUniform1i(r.u.unlit, 1);
            for (const Mat4& m : r.shadows) {
                glUniformMatrix4fv(r.u.model, 1, GL_FALSE, glm::value_ptr(m));
                glDrawElements(GL_TRIANGLES, r.disc.indexCount, GL_UNSIGNED_INT, nullptr);
                ++stats_.drawCalls;
            }
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (fitted) {
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, width, height);
    }

    if (uiList && !uiList->quads.empty() && width > 0 && height > 0) {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(r.ui);
        glUniform2f(r.uiScreen, static_cast<float>(width), static_cast<float>(height));
        glUniform1i(r.uiTextureSlot, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(r.uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, r.uiVbo);
        // Quads in a row that share a texture go out in one draw.
        std::size_t i = 0;
        const auto& quads = uiList->quads;
        while (i < quads.size()) {
            const GLuint tex = r.TextureFor(quads[i].texture);
            r.uiVertices.clear();
            std::size_t j = i;
            for (; j < quads.size() && r.TextureFor(quads[j].texture) == tex; ++j) {
                const UiQuad& q = quads[j];
                const UiVertex a{q.min, q.uv0, q.color}, b{{q.max.x, q.min.y}, {q.uv1.x, q.uv0.y}, q.color},
                    c{q.max, q.uv1, q.color}, d{{q.min.x, q.max.y}, {q.uv0.x, q.uv1.y}, q.color};
                r.uiVertices.insert(r.uiVertices.end(), {a, b, c, a, c, d});
            }
            glBindTexture(GL_TEXTURE_2D, tex);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(r.uiVertices.size() * sizeof(UiVertex)),
                         r.uiVertices.data(), GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(r.uiVertices.size()));
            ++stats_.drawCalls;
            i = j;
        }
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace platform
