/*
 * Draws the engine's current scene with a small, direct OpenGL loop into an offscreen framebuffer.
 * Create takes a snapshot: it copies the camera, light, sky, visible meshes, blob shadows and UI
 * into GPU objects. DrawFrame then replays that snapshot, reading only the particles anew, and
 * SavePicture writes the last drawn frame to a PNG. Anything else that moves or changes after
 * Create does not show. The GL context used in Create must be current for every later call, the
 * destructor included.
 */
#include "ReferenceLoop.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/BlobShadow.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/SkyMaterial.h"

namespace renderdemo {
namespace {

// Locations 2 to 5 take the four columns of the model matrix and 6 the colour, in the memory order
// of Instance. Normals go through the plain model matrix, which keeps their direction right under
// rotation and uniform scale; the fragment shader restores their length.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 i_model0;
layout(location = 3) in vec4 i_model1;
layout(location = 4) in vec4 i_model2;
layout(location = 5) in vec4 i_model3;
layout(location = 6) in vec4 i_color;
uniform mat4 u_viewProj;
out vec3 v_normal;
out vec4 v_color;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    v_normal = mat3(model) * a_normal;
    v_color = i_color;
    gl_Position = u_viewProj * (model * vec4(a_position, 1.0));
}
)";

// Ambient light is blended by the normal's height: n.y = 1 takes the sky colour alone, 0 the
// equator and -1 the ground. u_lightDir points away from the light, hence the minus sign. A face
// turned straight at the light and up gets its colour times (sky * 0.62 + light * 0.58).
const char* kMeshFragment = R"(#version 330 core
in vec3 v_normal;
in vec4 v_color;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientEquator;
uniform vec3 u_ambientGround;
out vec4 o_color;
void main() {
    vec3 n = normalize(v_normal);
    float direct = max(dot(n, -u_lightDir), 0.0);
    vec3 ambient = mix(u_ambientEquator, n.y >= 0.0 ? u_ambientSky : u_ambientGround, abs(n.y));
    o_color = vec4(v_color.rgb * (ambient * 0.62 + u_lightColor * direct * 0.58), v_color.a);
}
)";

// Makes one triangle over the whole screen from the vertex number alone: 0, 1 and 2 give (-1,-1),
// (3,-1) and (-1,3). Setting z equal to w puts it at depth 1. Only the direction matters later, so
// the sign of w is applied in place of a division.
const char* kSkyVertex = R"(#version 330 core
uniform mat4 u_inverseViewProj;
out vec3 v_direction;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vec4 far = u_inverseViewProj * vec4(p, 1.0, 1.0);
    v_direction = far.xyz * sign(far.w);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// t is 0 at the horizon and 1 straight up or down. With an exponent of 0.5, a direction with y =
// 0.25 is already halfway to the top colour.
const char* kSkyFragment = R"(#version 330 core
in vec3 v_direction;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform float u_exponent;
out vec4 o_color;
void main() {
    vec3 dir = normalize(v_direction);
    float t = pow(abs(dir.y), u_exponent);
    o_color = vec4(mix(u_horizon, dir.y >= 0.0 ? u_top : u_bottom, t), 1.0);
}
)";

// Soft discs: the blob shadows and the dust.
const char* kDiscVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// Alpha is full up to u_inner and fades to nothing at distance 1, the middle of the quad's sides,
// so the corners are dropped. With u_inner at 0.15, a point at distance 0.575 is halfway and has
// half the alpha.
const char* kDiscFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform float u_inner;
out vec4 o_color;
void main() {
    float a = v_color.a * (1.0 - smoothstep(u_inner, 1.0, length(v_uv * 2.0 - 1.0)));
    if (a <= 0.002) discard;
    o_color = vec4(v_color.rgb, a);
}
)";

// Maps pixels counted from the lower left corner to clip space: in a 1080 wide picture x = 540
// becomes 0. The colour sits at location 2 to agree with the attributes set up in Create.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFragment = R"(#version 330 core
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

// A failed compile is logged, with the message cut to the buffer's size, and the shader name is
// returned all the same, so the caller carries on.
GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        engine::Log::Error("Reference loop: a shader failed to compile: {}", log);
    }
    return shader;
}

// Shaders deleted while attached are only marked; GL frees them together with the program, so the
// program is all the caller has to delete.
GLuint Link(const char* vs, const char* fs) {
    GLuint program = glCreateProgram();
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    glDeleteShader(v);
    glDeleteShader(f);
    return program;
}

// Must stay five vec4 in a row, 80 bytes: Create hands it to the GPU in steps of one vec4, the
// matrix columns first and the colour last.
struct Instance {
    glm::mat4 Model;
    glm::vec4 Color;
};

// Positions are already in world space, so shadows and dust share one shader and one layout.
// DiscAttributes takes the offsets from this struct.
struct DiscVertex {
    glm::vec3 Position;
    glm::vec2 Uv;
    glm::vec4 Color;
};

/// Six corners of a quad about the centre, spanned by two half axes.
void AddQuad(std::vector<DiscVertex>& out, glm::vec3 c, glm::vec3 a, glm::vec3 b, glm::vec4 color) {
    // Each corner is the centre plus or minus both half axes, so a and b are half the quad's width
    // and height.
    const DiscVertex v[4] = {{c - a - b, {0, 0}, color},
                             {c + a - b, {1, 0}, color},
                             {c + a + b, {1, 1}, color},
                             {c - a + b, {0, 1}, color}};
    // The discs are drawn without an index buffer, so the two corners on the shared diagonal are
    // written twice.
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(v[i]);
}

// Tests a sphere against the six clip planes, each the matrix's fourth row plus or minus another
// row; the transpose is there because glm stores columns. The planes are not normalized, so the
// radius is scaled by the length of the plane's normal instead. A sphere that touches a plane is
// kept, and one just outside a corner of the view can pass too, which costs a draw but loses
// nothing.
bool InFrustum(const glm::mat4& viewProj, glm::vec3 centre, float radius) {
    const glm::mat4 m = glm::transpose(viewProj);
    const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                 m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (const glm::vec4& p : planes) {
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius * glm::length(glm::vec3(p))) return false;
    }
    return true;
}

}  // namespace

// Holds the GL objects the loop owns along with what DrawFrame needs to use them. Names start at
// 0, which the GL delete calls ignore, so a partly filled struct can still be torn down.
struct ReferenceLoop::Gl {
    // One group per distinct mesh, drawn with a single instanced call.
    struct Group {
        GLuint Vao = 0, Vbo = 0, Ibo = 0, Instances = 0;
        GLsizei IndexCount = 0, InstanceCount = 0;
    };
    glm::ivec2 Size{0};
    GLuint Fbo = 0, Color = 0, Depth = 0;
    GLuint MeshProgram = 0, SkyProgram = 0, DiscProgram = 0, UiProgram = 0;
    // Looked up once and kept, because this uniform is the one that changes within a frame.
    GLint DiscInner = -1;
    std::vector<Group> Groups;
    GLuint EmptyVao = 0;
    GLuint ShadowVao = 0, ShadowVbo = 0;
    GLsizei ShadowVertices = 0;
    GLuint DustVao = 0, DustVbo = 0;
    // Kept between frames so that its memory is reused once it has grown to the usual particle
    // count.
    std::vector<DiscVertex> Dust;
    GLuint UiVao = 0, UiVbo = 0, UiIbo = 0;
    GLsizei UiIndices = 0;
    glm::mat4 ViewProj{1.0f};
    // The camera's axes in world space, which turn the dust quads to face the viewer.
    glm::vec3 Right{1, 0, 0}, Up{0, 1, 0};
    // Borrowed pointers, collected once: these particle systems must outlive the loop, and systems
    // added after Create are not drawn.
    std::vector<const engine::ParticleSystem*> Effects;
};

namespace {
// Writes into whichever vertex array is bound and reads from whichever array buffer is bound, so
// both must be bound before the call.
void DiscAttributes() {
    const auto stride = static_cast<GLsizei>(sizeof(DiscVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(DiscVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(DiscVertex, Uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(DiscVertex, Color)));
}
}  // namespace

// Returns null when there is no render system or no main camera. The scene needs a skybox, which
// is dereferenced below. The UI list is copied into GPU buffers, so the caller may change it
// afterwards without effect on the loop. On return the offscreen framebuffer is still bound.
std::unique_ptr<ReferenceLoop> ReferenceLoop::Create(glm::ivec2 size, const engine::DrawList2D& ui) {
    using namespace engine;
    RenderSystem* system = RenderSystem::Find();
    Camera* camera = Camera::Main();
    if (!system || !camera) return nullptr;
    std::unique_ptr<ReferenceLoop> loop(new ReferenceLoop());
    loop->_gl = std::make_unique<Gl>();
    Gl& g = *loop->_gl;
    g.Size = size;

    glGenTextures(1, &g.Color);
    glBindTexture(GL_TEXTURE_2D, g.Color);
    // Passing no data only reserves the texture; its pixels are undefined until the first
    // DrawFrame.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenRenderbuffers(1, &g.Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, g.Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &g.Fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.Fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.Color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.Depth);

    g.MeshProgram = Link(kMeshVertex, kMeshFragment);
    g.SkyProgram = Link(kSkyVertex, kSkyFragment);
    g.DiscProgram = Link(kDiscVertex, kDiscFragment);
    g.UiProgram = Link(kUiVertex, kUiFragment);
    g.DiscInner = glGetUniformLocation(g.DiscProgram, "u_inner");

    // The camera, light, ambient and sky hold still: their uniforms are set once.
    const glm::mat4 view = camera->ViewMatrix();
    const glm::mat4 proj = camera->ProjectionMatrix();
    g.ViewProj = proj * view;
    // The rows of the view matrix's rotation are the camera's right and up axes in the world. glm
    // indexes by column first, so a row is gathered across three columns; an unturned camera gives
    // (1,0,0) and (0,1,0).
    g.Right = {view[0][0], view[1][0], view[2][0]};
    g.Up = {view[0][1], view[1][1], view[2][1]};
    const glm::vec3 cameraPos = camera->GetTransform().Position();
    glUseProgram(g.MeshProgram);
    glUniformMatrix4fv(glGetUniformLocation(g.MeshProgram, "u_viewProj"), 1, GL_FALSE,
                       glm::value_ptr(g.ViewProj));
    // Without a main light the colour stays black, so the meshes show ambient light alone.
    glm::vec3 lightDir(0, -1, 0), lightColor(0.0f);
    if (Light* light = Light::Main()) {
        lightDir = glm::normalize(light->Direction());
        lightColor = light->Color * light->Intensity;
    }
    glUniform3fv(glGetUniformLocation(g.MeshProgram, "u_lightDir"), 1, glm::value_ptr(lightDir));
    glUniform3fv(glGetUniformLocation(g.MeshProgram, "u_lightColor"), 1, glm::value_ptr(lightColor));
    const glm::vec3 sky = RenderSettings::AmbientSkyColor(), eq = RenderSettings::AmbientEquatorColor(),
                    ground = RenderSettings::AmbientGroundColor();
    glUniform3fv(glGetUniformLocation(g.MeshProgram, "u_ambientSky"), 1, glm::value_ptr(sky));
    glUniform3fv(glGetUniformLocation(g.MeshProgram, "u_ambientEquator"), 1, glm::value_ptr(eq));
    glUniform3fv(glGetUniformLocation(g.MeshProgram, "u_ambientGround"), 1, glm::value_ptr(ground));

    glUseProgram(g.SkyProgram);
    // The camera's position is taken out so that the inverse yields pure directions and the sky
    // does not shift as the camera moves.
    glm::mat4 rotationOnly = view;
    rotationOnly[3] = glm::vec4(0, 0, 0, 1);
    const glm::mat4 inverse = glm::inverse(proj * rotationOnly);
    const SkyMaterial& skybox = *RenderSettings::Skybox();
    glUniformMatrix4fv(glGetUniformLocation(g.SkyProgram, "u_inverseViewProj"), 1, GL_FALSE,
                       glm::value_ptr(inverse));
    glUniform3fv(glGetUniformLocation(g.SkyProgram, "u_top"), 1, glm::value_ptr(skybox.Top));
    glUniform3fv(glGetUniformLocation(g.SkyProgram, "u_horizon"), 1, glm::value_ptr(skybox.Horizon));
    glUniform3fv(glGetUniformLocation(g.SkyProgram, "u_bottom"), 1, glm::value_ptr(skybox.Bottom));
    // GLSL leaves pow undefined for a base of 0 with an exponent of 0 or less, and the base is 0
    // at the horizon, so the exponent is kept above zero.
    glUniform1f(glGetUniformLocation(g.SkyProgram, "u_exponent"), std::max(skybox.Exponent, 0.01f));

    glUseProgram(g.DiscProgram);
    glUniformMatrix4fv(glGetUniformLocation(g.DiscProgram, "u_viewProj"), 1, GL_FALSE,
                       glm::value_ptr(g.ViewProj));
    glUseProgram(g.UiProgram);
    glUniform2f(glGetUniformLocation(g.UiProgram, "u_screen"), static_cast<float>(size.x),
                static_cast<float>(size.y));

    // Meshes: what the camera sees, one instance buffer per shape, near to far inside it.
    std::map<const Mesh*, std::vector<std::pair<float, Instance>>> byMesh;
    for (MeshRenderer* mr : system->MeshRenderers()) {
        const Mesh* mesh = mr->Mesh().get();
        if (!mesh) continue;
        const glm::mat4& model = mr->GetTransform().LocalToWorldMatrix();
        const glm::vec4 sphere = mesh->BoundingSphere();
        const glm::vec3 centre = glm::vec3(model * glm::vec4(glm::vec3(sphere), 1.0f));
        // The longest axis of the model matrix scales the radius, so the sphere still covers a
        // mesh stretched one way: scale (1, 2, 1) turns a radius of 0.5 into 1.
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        if (!InFrustum(g.ViewProj, centre, sphere.w * scale)) continue;
        // A renderer without a material is drawn white.
        const glm::vec4 color = mr->Material() ? mr->Material()->Color : glm::vec4(1.0f);
        byMesh[mesh].push_back({glm::distance(centre, cameraPos), {model, color}});
    }
    for (auto& [mesh, items] : byMesh) {
        // With near instances drawn first, the depth test can reject hidden pixels before they are
        // shaded. The order holds only within one mesh; the groups themselves follow the map's
        // pointer order.
        std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Instance> instances;
        for (const auto& item : items) instances.push_back(item.second);
        Gl::Group group;
        glGenVertexArrays(1, &group.Vao);
        // Bound before the buffers are set up, because the vertex array records the attribute
        // pointers and the index buffer that follow.
        glBindVertexArray(group.Vao);
        glGenBuffers(1, &group.Vbo);
        glBindBuffer(GL_ARRAY_BUFFER, group.Vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Vertices.size() * sizeof(MeshVertex)),
                     mesh->Vertices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, Position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, Normal)));
        glGenBuffers(1, &group.Ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, group.Ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->Indices.size() * sizeof(uint32_t)), mesh->Indices.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &group.Instances);
        glBindBuffer(GL_ARRAY_BUFFER, group.Instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                     instances.data(), GL_STATIC_DRAW);
        const auto istride = static_cast<GLsizei>(sizeof(Instance));
        // Offsets 0, 16, 32 and 48 are the matrix columns and 64 the colour, for locations 2 to 6.
        // A divisor of 1 moves these on once per instance; with the default of 0 they would
        // advance with each vertex.
        for (int i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(static_cast<GLuint>(2 + i));
            glVertexAttribPointer(static_cast<GLuint>(2 + i), 4, GL_FLOAT, GL_FALSE, istride,
                                  reinterpret_cast<void*>(sizeof(glm::vec4) * static_cast<size_t>(i)));
            glVertexAttribDivisor(static_cast<GLuint>(2 + i), 1);
        }
        group.IndexCount = static_cast<GLsizei>(mesh->Indices.size());
        group.InstanceCount = static_cast<GLsizei>(instances.size());
        g.Groups.push_back(group);
        // Counts instances that passed the frustum test, not groups or draw calls.
        loop->_meshesDrawn += group.InstanceCount;
    }

    // Blob shadows lie still under still props: one buffer made once.
    std::vector<DiscVertex> shadows;
    for (BlobShadow* shadow : system->BlobShadows) {
        glm::vec3 centre;
        float radius = 0.0f, opacity = 0.0f;
        // A shadow that reports no placement is left out for good, since this buffer is not
        // rebuilt.
        if (!shadow->Placement(centre, radius, opacity)) continue;
        // The half axes run along x and z, so the disc lies flat whatever the camera's angle.
        AddQuad(shadows, centre, {radius, 0, 0}, {0, 0, -radius}, {0.05f, 0.07f, 0.12f, opacity});
    }
    glGenVertexArrays(1, &g.ShadowVao);
    glBindVertexArray(g.ShadowVao);
    glGenBuffers(1, &g.ShadowVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.ShadowVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadows.size() * sizeof(DiscVertex)),
                 shadows.data(), GL_STATIC_DRAW);
    DiscAttributes();
    g.ShadowVertices = static_cast<GLsizei>(shadows.size());

    glGenVertexArrays(1, &g.DustVao);
    glBindVertexArray(g.DustVao);
    glGenBuffers(1, &g.DustVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.DustVbo);
    // The buffer has no storage yet. The pointers refer to the buffer's name, so they remain valid
    // when DrawFrame gives it new storage.
    DiscAttributes();
    for (const ParticleSystem* ps : system->ParticleSystems) g.Effects.push_back(ps);

    // The UI: the same triangles, in one buffer made once (it is plain colour quads).
    glGenVertexArrays(1, &g.UiVao);
    glBindVertexArray(g.UiVao);
    glGenBuffers(1, &g.UiVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.UiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.Vertices.size() * sizeof(Vertex2D)),
                 ui.Vertices.data(), GL_STATIC_DRAW);
    const auto ustride = static_cast<GLsizei>(sizeof(Vertex2D));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, ustride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, Position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ustride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, Color)));
    glGenBuffers(1, &g.UiIbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.UiIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.Indices.size() * sizeof(uint32_t)),
                 ui.Indices.data(), GL_STATIC_DRAW);
    g.UiIndices = static_cast<GLsizei>(ui.Indices.size());

    // The core profile refuses to draw without a vertex array, and the sky has no attributes of
    // its own, so an empty one stands by for it.
    glGenVertexArrays(1, &g.EmptyVao);
    glBindVertexArray(0);
    return loop;
}

// Deletes what Create made, which needs the same GL context to be current. The scene's particle
// systems are only borrowed and are left alone.
ReferenceLoop::~ReferenceLoop() {
    if (!_gl) return;
    Gl& g = *_gl;
    for (const Gl::Group& group : g.Groups) {
        glDeleteVertexArrays(1, &group.Vao);
        for (GLuint b : {group.Vbo, group.Ibo, group.Instances}) glDeleteBuffers(1, &b);
    }
    for (GLuint v : {g.EmptyVao, g.ShadowVao, g.DustVao, g.UiVao}) glDeleteVertexArrays(1, &v);
    for (GLuint b : {g.ShadowVbo, g.DustVbo, g.UiVbo, g.UiIbo}) glDeleteBuffers(1, &b);
    for (GLuint p : {g.MeshProgram, g.SkyProgram, g.DiscProgram, g.UiProgram}) glDeleteProgram(p);
    glDeleteFramebuffers(1, &g.Fbo);
    glDeleteRenderbuffers(1, &g.Depth);
    glDeleteTextures(1, &g.Color);
}

// Draws opaque meshes, sky, shadows, dust and UI in that order: blended parts need the finished
// background beneath them. The state the meshes rely on is set again at the top, so a frame does
// not depend on what ran before. _drawCalls starts over each time: six mesh groups give 9 calls,
// or 10 when there is dust.
void ReferenceLoop::DrawFrame() {
    Gl& g = *_gl;
    _drawCalls = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, g.Fbo);
    glViewport(0, 0, g.Size.x, g.Size.y);
    // glClear obeys the depth mask, so writes must be on before the clear.
    glDepthMask(GL_TRUE);
    // Colour needs no clear, because the sky fills every pixel the meshes leave open.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // The sky's depth equals the cleared value of 1, so a strict less-than test would reject it.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    glUseProgram(g.MeshProgram);
    for (const Gl::Group& group : g.Groups) {
        glBindVertexArray(group.Vao);
        glDrawElementsInstanced(GL_TRIANGLES, group.IndexCount, GL_UNSIGNED_INT, nullptr,
                                group.InstanceCount);
        ++_drawCalls;
    }

    // The sky on the far plane, where no mesh covers it.
    glDepthMask(GL_FALSE);
    // The sky triangle winds counter-clockwise while front faces are set to clockwise, so culling
    // would remove it. Depth writes stay off from here through the UI, so the blended parts do not
    // hide one another.
    glDisable(GL_CULL_FACE);
    glUseProgram(g.SkyProgram);
    glBindVertexArray(g.EmptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;

    glEnable(GL_BLEND);
    // Alpha gets its own factors so that the picture stays opaque: alpha 0.5 over 1 gives 0.5 +
    // 0.5 = 1, where the colour factors would leave 0.25 + 0.5 = 0.75 in the saved PNG.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(g.DiscProgram);
    glUniform1f(g.DiscInner, 0.15f);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the shadows slightly towards the viewer in depth, so they do not flicker against the
    // ground they lie on.
    glPolygonOffset(-1.0f, -4.0f);
    glBindVertexArray(g.ShadowVao);
    glDrawArrays(GL_TRIANGLES, 0, g.ShadowVertices);
    ++_drawCalls;
    glDisable(GL_POLYGON_OFFSET_FILL);

    // The dust moves: its quads are the one thing uploaded per frame.
    g.Dust.clear();
    for (const engine::ParticleSystem* ps : g.Effects) {
        for (int i = 0; i < ps->ParticleCount(); ++i) {
            const engine::Particle& p = ps->Particles()[static_cast<size_t>(i)];
            const float half = ps->SizeAt(p) * 0.5f;
            // SizeAt gives the full width, hence the half axes. Particles are added in their
            // stored order, without sorting by distance.
            AddQuad(g.Dust, p.Position, g.Right * half, g.Up * half, ps->ColorAt(p));
        }
    }
    if (!g.Dust.empty()) {
        // A larger inner radius than the shadows use, so dust has a fuller middle and a shorter
        // fade.
        glUniform1f(g.DiscInner, 0.55f);
        glBindVertexArray(g.DustVao);
        glBindBuffer(GL_ARRAY_BUFFER, g.DustVbo);
        // Giving the buffer new storage each frame lets the driver avoid waiting for the GPU to
        // finish with the previous frame's data.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.Dust.size() * sizeof(DiscVertex)),
                     g.Dust.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(g.Dust.size()));
        ++_drawCalls;
    }

    // Without the depth test the UI covers the scene, and its quads stack in the order of the
    // list.
    glDisable(GL_DEPTH_TEST);
    glUseProgram(g.UiProgram);
    glBindVertexArray(g.UiVao);
    glDrawElements(GL_TRIANGLES, g.UiIndices, GL_UNSIGNED_INT, nullptr);
    ++_drawCalls;
    glDisable(GL_BLEND);
    // Leaves depth writes on and no vertex array bound, so later code on this context cannot alter
    // the loop's arrays by accident.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Call DrawFrame first, as the framebuffer holds no defined picture before that. Returns false
// when the file cannot be written.
bool ReferenceLoop::SavePicture(const char* path) const {
    const Gl& g = *_gl;
    std::vector<uint8_t> rgba(static_cast<size_t>(g.Size.x) * static_cast<size_t>(g.Size.y) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, g.Fbo);
    // Waits for the GPU to finish drawing. Four bytes a pixel keep each row a multiple of GL's
    // default alignment of 4, so rows arrive without padding, as the buffer size and the row
    // length below expect.
    glReadPixels(0, 0, g.Size.x, g.Size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL returns the bottom row first and PNG wants the top one. This stb setting is global and
    // stays on for later writes in the process.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path, g.Size.x, g.Size.y, 4, rgba.data(), g.Size.x * 4) != 0;
}

}  // namespace renderdemo
