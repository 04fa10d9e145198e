#include "platform/render/ShaderPrograms.h"

#include <stdexcept>
#include <string>

namespace platform::render {

namespace {

int linkedCount = 0;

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

// Plain colours and ramps: no texture read, which a software rasteriser pays for in every pixel.
const char* const kUiFlatFragment = R"(in vec2 vUv;
in vec4 vColor;
out vec4 frag;
void main() { frag = vColor; }
)";

// The 3D view's picture stretched over the screen: every pixel of the screen, so nothing is read or
// worked out that a plain copy does not need.
const char* const kUiCopyFragment = R"(in vec2 vUv;
uniform sampler2D uTexture;
out vec4 frag;
void main() { frag = texture(uTexture, vUv); }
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
    ++linkedCount;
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

// A picture of one pixel with a depth buffer, like the 3D view's, bound while it lives; the default
// framebuffer is bound again after it.
class WarmTarget {
  public:
    WarmTarget() {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1, 1);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 1, 1);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glViewport(0, 0, 1, 1);
    }
    ~WarmTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
    WarmTarget(const WarmTarget&) = delete;
    WarmTarget& operator=(const WarmTarget&) = delete;

  private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
};

struct WarmState {
    GLuint program;
    bool depthTest, depthWrite, blend, offset;
};

void Toggle(GLenum capability, bool on) {
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

// One triangle with `state`'s program in its state.
void DrawIn(const WarmState& state) {
    glUseProgram(state.program);
    Toggle(GL_DEPTH_TEST, state.depthTest);
    glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
    Toggle(GL_BLEND, state.blend);
    Toggle(GL_POLYGON_OFFSET_FILL, state.offset);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace

ShaderPrograms::ShaderPrograms() {
    lit_.id = Link(kLitVertex, kLitFragment);
    sky_.id = Link(kSkyVertex, kSkyFragment);
    ui_.id = Link(kUiVertex, kUiFragment);
    uiFlat_.id = Link(kUiVertex, kUiFlatFragment);
    uiCopy_.id = Link(kUiVertex, kUiCopyFragment);
    const GLuint l = lit_.id;
    lit_.model = glGetUniformLocation(l, "uModel");
    lit_.viewProj = glGetUniformLocation(l, "uViewProj");
    lit_.normalMat = glGetUniformLocation(l, "uNormalMat");
    lit_.color = glGetUniformLocation(l, "uColor");
    lit_.unlit = glGetUniformLocation(l, "uUnlit");
    lit_.sunDir = glGetUniformLocation(l, "uSunDir");
    lit_.sunColor = glGetUniformLocation(l, "uSunColor");
    lit_.skyLight = glGetUniformLocation(l, "uSkyLight");
    lit_.groundLight = glGetUniformLocation(l, "uGroundLight");
    lit_.camPos = glGetUniformLocation(l, "uCamPos");
    lit_.fogColor = glGetUniformLocation(l, "uFogColor");
    lit_.fog = glGetUniformLocation(l, "uFog");
    sky_.invViewProj = glGetUniformLocation(sky_.id, "uInvViewProj");
    sky_.camPos = glGetUniformLocation(sky_.id, "uCamPos");
    sky_.zenith = glGetUniformLocation(sky_.id, "uZenith");
    sky_.horizon = glGetUniformLocation(sky_.id, "uHorizon");
    ui_.screen = glGetUniformLocation(ui_.id, "uScreen");
    ui_.texture = glGetUniformLocation(ui_.id, "uTexture");
    uiFlat_.screen = glGetUniformLocation(uiFlat_.id, "uScreen");
    uiCopy_.screen = glGetUniformLocation(uiCopy_.id, "uScreen");
    uiCopy_.texture = glGetUniformLocation(uiCopy_.id, "uTexture");
}

ShaderPrograms::~ShaderPrograms() {
    glDeleteProgram(lit_.id);
    glDeleteProgram(sky_.id);
    glDeleteProgram(ui_.id);
    glDeleteProgram(uiFlat_.id);
    glDeleteProgram(uiCopy_.id);
}

int ShaderPrograms::linkedSoFar() {
    return linkedCount;
}

void ShaderPrograms::Warm(GLuint emptyVao) {
    const WarmTarget target;
    glBindVertexArray(emptyVao);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    // The states the passes draw in: opaque with depth, see-through without depth writes, the ground
    // layer pulled towards the eye, the sky, and the UI without depth, opaque and blended.
    const WarmState states[] = {
        {lit_.id, true, true, false, false},     {lit_.id, true, false, true, false},
        {lit_.id, true, false, true, true},      {sky_.id, true, false, false, false},
        {ui_.id, false, true, false, false},     {ui_.id, false, true, true, false},
        {uiFlat_.id, false, true, false, false}, {uiFlat_.id, false, true, true, false},
        {uiCopy_.id, false, true, false, false},
    };
    for (const WarmState& state : states) DrawIn(state);
    glFinish();
    glUseProgram(0);
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

}  // namespace platform::render
