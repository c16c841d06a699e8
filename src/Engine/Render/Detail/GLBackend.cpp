// The OpenGL 3.3 core backend. Every camera draws into a framebuffer object (its own
// texture, or the picture); the UI goes on top of the picture; a window gets the picture
// blitted into its letterbox. Buffers are reused from frame to frame.
#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/BlobShadow.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Detail/GLContext.h"
#include "Engine/Render/Detail/RenderBackend.h"
#include "Engine/Render/Detail/Shaders.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Window/Window.h"

namespace engine::detail {
namespace {

// Each backend takes the next value as its own generation, so the first gets 1. A mesh keeps the
// generation it was uploaded under, which lets Upload and ReleaseMesh tell a slot number of this
// backend from one left by an earlier backend, whose buffers are gone.
uint32_t gGeneration = 0;

// Returns 0 after logging the driver's message, with the failed shader object already deleted. On
// success the caller owns the shader. A message longer than the 2048-byte buffer is cut short and
// still ends in a null.
GLuint Compile(GLenum type, const char* source, const char* name) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("Shader '{}' ({}) failed to compile: {}", name,
                   type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

/// The source with "#define" lines for a variant put after its version line.
std::string WithDefines(const char* source, const std::string& defines) {
    std::string out(source);
    const size_t line = out.find('\n');
    // GLSL wants the version directive before other code, so the defines go in right behind the
    // first newline. In a source starting "#version 330 core" the newline is at index 17 and the
    // text goes in at 18. A source with no newline gets the defines at its very end.
    out.insert(line == std::string::npos ? out.size() : line + 1, defines);
    return out;
}

// Both stages get the same defines, so what the vertex stage hands over matches what the fragment
// stage of that variant expects. Returns 0 on failure with nothing left allocated; otherwise the
// caller owns the program.
GLuint Link(const char* vs, const char* fs, const char* name, const std::string& defines = {}) {
    const std::string vsText = WithDefines(vs, defines);
    const std::string fsText = WithDefines(fs, defines);
    GLuint v = Compile(GL_VERTEX_SHADER, vsText.c_str(), name);
    GLuint f = Compile(GL_FRAGMENT_SHADER, fsText.c_str(), name);
    // Both stages are compiled before the check, so errors in both are logged in one run. One of
    // them may have succeeded and must then be deleted here.
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program. This is
    // why it can be done before the link status is known, and why the failure path below deletes
    // the program alone.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error("Shader program '{}' failed to link: {}", name, log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Positions are already in world space: quads and ribbons are built on the CPU, so batches from
// different effects share one buffer and one matrix. The attribute pointers in Init follow this
// layout.
struct FxVertex {
    glm::vec3 Position;
    glm::vec2 Uv;
    glm::vec4 Color;
};

// A run of vertices in _fx that shares texture, shape and blending. First and Count are in
// vertices, not bytes or quads. Texture is read only for shape 0.
struct FxBatch {
    GLint First = 0;
    GLsizei Count = 0;
    TextureId Texture = 0;
    int Shape = 1;
    bool Additive = false;
};

// One record per drawn object, copied as it is into the instance buffer. BindInstanceAttributes
// maps the fields to locations 3 to 11, so a new or changed field must be matched there and in the
// mesh shader. The three normals are the columns of the normal matrix.
struct InstanceData {
    glm::mat4 Model;
    glm::vec3 Normal0, Normal1, Normal2;
    glm::vec4 Color;
    glm::vec4 Emission;  // w: unlit
};

// One entry of _meshes. When Used is false the names are 0 and the entry's index waits in
// _freeSlots.
struct GpuMesh {
    GLuint Vao = 0, Vbo = 0, Ibo = 0;
    GLsizei IndexCount = 0;
    bool Used = false;
};

// Holds GL names only, so a copy refers to the same GL objects and just one holder may free them.
// A target with Fbo 0 has had its depth buffer released; DrawCamera attaches a new one when a
// camera next draws into it.
struct GpuTexture {
    GLuint Texture = 0;
    glm::ivec2 Size{0};
    int Channels = 4;
    GLuint Fbo = 0;
    GLuint Depth = 0;
    bool Target = false;  // a camera may draw into it
};

// Distance runs from the camera to the centre of the object's bounding sphere. The renderer is
// borrowed, and the lists of items are rebuilt for each camera.
struct DrawItem {
    float Distance;
    MeshRenderer* Renderer;
};

class GLBackend final : public RenderBackend {
public:
    GLBackend(Window* window, std::unique_ptr<OffscreenContext> context, glm::ivec2 size)
        : _window(window), _context(std::move(context)), _offscreenSize(size), _generation(++gGeneration) {}

    // GL objects can only be deleted while their context is current, so the offscreen context is
    // made current first; it is destroyed after this body, with the other members. With a window,
    // the window's context must already be current. This also runs after a failed Init, where
    // names still at 0 are ignored by the GL delete calls.
    ~GLBackend() override {
        if (_context) _context->MakeCurrent();
        for (auto& m : _meshes) {
            if (m.Used) FreeMesh(m);
        }
        for (GLsync fence : _frameFences) {
            if (fence) glDeleteSync(fence);
        }
        for (auto& [id, t] : _textures) FreeTexture(t);
        glDeleteTextures(1, &_white);
        FreeTexture(_picture);
        for (const MeshVariant& v : _meshVariants) glDeleteProgram(v.Program);
        for (const FxVariant& v : _fxVariants) glDeleteProgram(v.Program);
        for (const UiVariant& v : _uiVariants) glDeleteProgram(v.Program);
        glDeleteProgram(_skyProgram);
        for (GLuint v : {_emptyVao, _fxVao, _uiVao}) glDeleteVertexArrays(1, &v);
        for (GLuint b : {_fxVbo, _uiVbo, _uiIbo, _instanceVbo}) glDeleteBuffers(1, &b);
    }

    // Must run once, with the context current, before other calls. When it returns false the
    // object is only fit to be destroyed, and the destructor frees what was made so far.
    bool Init() {
        _skyProgram = Link(shaders::kSkyVertex, shaders::kSkyFragment, "sky");
        // The common variants now, so a broken driver shows at start-up; the rest on first use.
        if (!_skyProgram || !MeshProgram(0) || !FxProgram(0) || !FxProgram(1) || !FxProgram(2) ||
            !UiProgram(0) || !UiProgram(1) || !UiProgram(2))
            return false;
        CacheUniforms();

        // Stands in for texture id 0 and for unknown ids, see TextureOf. Each channel samples as
        // 1, so a shader that reads it needs no special case.
        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &_white);
        glBindTexture(GL_TEXTURE_2D, _white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        SetSampling(true);

        // The core profile refuses to draw with no vertex array bound. The sky has no vertex
        // attributes, so it binds this empty one.
        glGenVertexArrays(1, &_emptyVao);
        glGenBuffers(1, &_instanceVbo);
        glGenVertexArrays(1, &_fxVao);
        glGenBuffers(1, &_fxVbo);
        glBindVertexArray(_fxVao);
        // glVertexAttribPointer stores the buffer bound at that moment in the vertex array, so the
        // bind has to come before the pointers. FlushFx may later give the buffer new storage: its
        // name stays the same, and the pointers with it.
        glBindBuffer(GL_ARRAY_BUFFER, _fxVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FxVertex),
                              reinterpret_cast<void*>(offsetof(FxVertex, Position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FxVertex),
                              reinterpret_cast<void*>(offsetof(FxVertex, Uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FxVertex),
                              reinterpret_cast<void*>(offsetof(FxVertex, Color)));

        glGenVertexArrays(1, &_uiVao);
        glGenBuffers(1, &_uiVbo);
        glGenBuffers(1, &_uiIbo);
        glBindVertexArray(_uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
        // The index buffer binding is part of the vertex array's state, so it is made while _uiVao
        // is bound. Binding _uiVao later brings it back.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _uiIbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                              reinterpret_cast<void*>(offsetof(Vertex2D, Position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                              reinterpret_cast<void*>(offsetof(Vertex2D, Uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                              reinterpret_cast<void*>(offsetof(Vertex2D, Color)));
        // Leaves no vertex array bound, so a later index buffer bind cannot change the UI's by
        // accident.
        glBindVertexArray(0);

        // Made here so that ReadPixels has a picture and the first RenderFrame only has to resize
        // it when the size has changed.
        if (!ResizePicture(PictureSize())) return false;
        Log::Info("Renderer: OpenGL {} on {} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                  _window ? "window" : _context->Description());
        return true;
    }

    RendererKind Kind() const override { return _window ? RendererKind::Windowed : RendererKind::Offscreen; }
    glm::ivec2 PictureSize() const override {
        // A window can report a zero size, for instance while minimised. A texture with a zero
        // side cannot make a complete framebuffer, so each side is at least 1.
        return _window ? glm::max(_window->PictureSize(), glm::ivec2(1)) : _offscreenSize;
    }
    // Takes effect at the next RenderFrame, which compares this size with the picture's. Until
    // then ReadPixels still gives the old picture at its old size.
    void SetOffscreenSize(glm::ivec2 size) override { _offscreenSize = glm::max(size, glm::ivec2(1)); }

    // ---- Textures ----

    TextureId CreateTexture(int width, int height, int channels, const uint8_t* pixels,
                            bool smooth) override {
        // The channel range also keeps the table lookups with channels - 1 in bounds. Null pixels
        // are allowed: GL then reserves the storage with undefined contents, which
        // CreateRenderTarget relies on.
        if (width <= 0 || height <= 0 || channels < 1 || channels > 4) {
            Log::Error("Renderer::CreateTexture: bad size {}x{} or channel count {}", width, height,
                       channels);
            return 0;
        }
        GpuTexture t;
        t.Size = {width, height};
        t.Channels = channels;
        glGenTextures(1, &t.Texture);
        glBindTexture(GL_TEXTURE_2D, t.Texture);
        // Rows are packed without padding. With GL's default alignment of 4, a row of 5 RGB
        // pixels, 15 bytes, would be read as 16 and each following row would start one byte
        // further off.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        static constexpr GLenum kInternal[] = {GL_R8, GL_RG8, GL_RGB8, GL_RGBA8};
        static constexpr GLenum kFormat[] = {GL_RED, GL_RG, GL_RGB, GL_RGBA};
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(kInternal[channels - 1]), width, height, 0,
                     kFormat[channels - 1], GL_UNSIGNED_BYTE, pixels);
        // Grey pictures read as grey in colour; grey + alpha keeps its alpha. A font atlas reads .r.
        if (channels == 1) {
            const GLint swizzle[] = {GL_RED, GL_RED, GL_RED, GL_ONE};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        } else if (channels == 2) {
            const GLint swizzle[] = {GL_RED, GL_RED, GL_RED, GL_GREEN};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        }
        SetSampling(smooth);
        // Ids count up from 1 and are not handed out again after DestroyTexture, so a stale id
        // finds nothing instead of another picture. 0 stays free to mean no texture.
        const TextureId id = _nextTexture++;
        _textures[id] = t;
        return id;
    }

    // The pixels must have the texture's own channel count, since the format is taken from it. The
    // region has to lie wholly inside: in a texture 64 wide, x 60 with width 4 is accepted and
    // with width 5 refused. An unknown id or null pixels give false without a log line.
    bool UpdateTexture(TextureId id, int x, int y, int width, int height, const uint8_t* pixels) override {
        auto it = _textures.find(id);
        if (it == _textures.end() || !pixels) return false;
        const GpuTexture& t = it->second;
        if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > t.Size.x || y + height > t.Size.y) {
            Log::Error("Renderer::UpdateTexture: region {}x{} at {},{} is outside texture {} of {}x{}", width,
                       height, x, y, id, t.Size.x, t.Size.y);
            return false;
        }
        static constexpr GLenum kFormat[] = {GL_RED, GL_RG, GL_RGB, GL_RGBA};
        glBindTexture(GL_TEXTURE_2D, t.Texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, kFormat[t.Channels - 1], GL_UNSIGNED_BYTE,
                        pixels);
        return true;
    }

    // An unknown id is ignored, so a second call does nothing. Whoever still holds the id later
    // gets the white texture from TextureOf, and a camera aimed at it is skipped by DrawCamera.
    void DestroyTexture(TextureId id) override {
        auto it = _textures.find(id);
        if (it == _textures.end()) return;
        FreeTexture(it->second);
        _textures.erase(it);
    }

    // Id 0 reports the 1x1 white texture that is drawn for it, while an unknown id reports 0x0, so
    // callers can tell the two apart.
    glm::ivec2 TextureSize(TextureId id) const override {
        if (id == 0) return {1, 1};
        auto it = _textures.find(id);
        return it == _textures.end() ? glm::ivec2(0) : it->second.Size;
    }

    // The texture's contents are undefined until a camera draws into it. If the framebuffer is not
    // complete, DestroyTexture also frees the half-made framebuffer and depth buffer.
    TextureId CreateRenderTarget(int width, int height) override {
        const TextureId id = CreateTexture(width, height, 4, nullptr, true);
        if (id == 0) return 0;
        GpuTexture& t = _textures[id];
        t.Target = true;
        if (!AttachFramebuffer(t)) {
            Log::Error("Renderer: a {}x{} render target could not be made", width, height);
            DestroyTexture(id);
            return 0;
        }
        return id;
    }

    // Keeps the colour texture, so the last image can still be shown while the depth memory is
    // given back. Target stays set, and DrawCamera attaches a new framebuffer when a camera draws
    // into the texture again.
    void ReleaseTargetDepth(TextureId id) override {
        auto it = _textures.find(id);
        if (it == _textures.end() || !it->second.Fbo) return;
        GpuTexture& t = it->second;
        glDeleteFramebuffers(1, &t.Fbo);
        glDeleteRenderbuffers(1, &t.Depth);
        t.Fbo = t.Depth = 0;
    }

    // ---- Meshes ----

    void ReleaseMesh(Mesh& mesh) override {
        // GpuSlot is the index plus one, with 0 for a mesh that has no buffers. A slot from
        // another generation must not be used as an index here, since it could free the buffers of
        // an unrelated mesh.
        if (mesh.GpuSlot == 0 || mesh.GpuContext != _generation) return;
        GpuMesh& m = _meshes[mesh.GpuSlot - 1];
        FreeMesh(m);
        _freeSlots.push_back(mesh.GpuSlot - 1);
        // With the slot back at 0 a second release does nothing, and drawing the mesh again makes
        // Upload give it new buffers.
        mesh.GpuSlot = 0;
    }

    // ---- Frame ----

    void RenderFrame(const std::vector<const UiSubmission*>& ui, RenderStats& stats) override {
        // The counters are reset before the resize, so a frame that stops there reports zeros and
        // not the previous frame's numbers.
        stats = {};
        const glm::ivec2 size = PictureSize();
        if (size != _picture.Size && !ResizePicture(size)) return;

        RenderSystem* system = RenderSystem::Find();
        _cameras.clear();
        // A copy is sorted, so the system's own list keeps the order the cameras were enabled in,
        // which breaks ties below.
        if (system) _cameras.assign(system->Cameras.begin(), system->Cameras.end());
        // Texture cameras first, then by depth; equal ones in the order they were enabled. An
        // insertion sort: stable, and no scratch buffer for the few cameras there are.
        auto before = [](const Camera* a, const Camera* b) {
            // Texture cameras go first so that the UI, and screen cameras whose materials use such
            // a texture, show this frame's image and not the last one.
            const bool ta = a->TargetTexture() != 0, tb = b->TargetTexture() != 0;
            if (ta != tb) return ta;
            return a->Depth < b->Depth;
        };
        for (size_t i = 1; i < _cameras.size(); ++i) {
            // A camera moves forward only while it is strictly before its neighbour, which keeps
            // equal ones in order. With screen depths 1 and 0 followed by a texture camera, the
            // first round gives 0, 1 and the second moves the texture camera to the front.
            for (size_t j = i; j > 0 && before(_cameras[j], _cameras[j - 1]); --j)
                std::swap(_cameras[j], _cameras[j - 1]);
        }
        // The picture starts black unless the first screen camera paints all of it anyway.
        bool covered = false;
        // Only the first screen camera counts, because later ones draw on top of it. A smaller
        // rectangle, or flags that leave colour alone, would let the previous frame show through,
        // as the picture is reused.
        for (const Camera* camera : _cameras) {
            if (camera->TargetTexture() != 0) continue;
            covered =
                camera->Rect == glm::vec4(0, 0, 1, 1) &&
                (camera->ClearFlags == CameraClearFlags::Skybox ||
                 (camera->ClearFlags == CameraClearFlags::SolidColor && camera->BackgroundColor.a >= 1.0f));
            break;
        }
        if (!covered) {
            glBindFramebuffer(GL_FRAMEBUFFER, _picture.Fbo);
            // glClear obeys the scissor box, so it must be off to reach the whole picture. It
            // obeys the depth mask too, which is one reason the passes that turn depth writes off
            // turn them on again when done.
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, size.x, size.y);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        // Without a RenderSystem the camera list is empty, so the null pointer is not
        // dereferenced.
        for (Camera* camera : _cameras) DrawCamera(*system, *camera, stats);
        DrawUi(ui, size, stats);

        if (_window) {
            // The rectangle holds position in x, y and size in z, w, while the blit takes two
            // corners. For an 800x600 picture in a 1000x600 window, the rectangle (100, 0, 800,
            // 600) becomes x from 100 to 900, and the clear leaves 100 black pixels on each side.
            const glm::ivec4 rect = _window->PictureRect();
            const glm::ivec2 drawable = _window->DrawableSize();
            glBindFramebuffer(GL_READ_FRAMEBUFFER, _picture.Fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            // The scissor box would cut both the clear and the blit. The buffers are not swapped
            // here; the frame is only written to the window's back buffer.
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, drawable.x, drawable.y);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glBlitFramebuffer(0, 0, size.x, size.y, rect.x, rect.y, rect.x + rect.z, rect.y + rect.w,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        } else {
            EndOffscreenFrame();
        }
    }

    // Returns the picture as last rendered, UI included, with its real size, which may differ from
    // PictureSize after a resize request. glReadPixels into client memory waits until the GPU has
    // finished the drawing.
    bool ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size) override {
        size = _picture.Size;
        if (!_picture.Fbo || size.x <= 0 || size.y <= 0) return false;
        const size_t row = static_cast<size_t>(size.x) * 4;
        _readback.resize(row * static_cast<size_t>(size.y));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _picture.Fbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, _readback.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        rgba.resize(_readback.size());
        // GL gives the bottom row first; pictures are read top row first.
        for (int y = 0; y < size.y; ++y) {
            // Row y comes from row size.y - 1 - y. With three rows, output row 0 is read from row
            // 2, row 1 from row 1 and row 2 from row 0. The flip needs a second buffer, so the GL
            // rows are kept in _readback.
            std::copy_n(_readback.data() + static_cast<size_t>(size.y - 1 - y) * row, row,
                        rgba.data() + static_cast<size_t>(y) * row);
        }
        return true;
    }

    void Finish() override { glFinish(); }

private:
    // Nothing presents an offscreen frame, so nothing else hands it to the driver or holds the
    // game back: the driver would queue frame after frame, each with its own copies of the
    // buffers it drew from. Flush each frame, and wait once this many are still being drawn,
    // as a swap chain does. One: the driver draws a frame while the next is built, and each
    // more frame queued holds several megabytes of its binned commands for nothing.
    static constexpr size_t kFramesInFlight = 1;

    void EndOffscreenFrame() {
        // The slot holds the fence of the frame made kFramesInFlight calls ago, or null at first.
        // With a value of 1, that is the previous frame, and _nextFence stays at 0 because (0 + 1)
        // % 1 is 0.
        GLsync& slot = _frameFences[_nextFence];
        if (slot) {
            // A second is far more than a frame takes; past it, go on rather than hang.
            glClientWaitSync(slot, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
            glDeleteSync(slot);
        }
        // The fence goes in after the frame's last command, so it signals only once the whole
        // frame is drawn. The flush follows it so that the fence itself also reaches the driver.
        slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        _nextFence = (_nextFence + 1) % kFramesInFlight;
        glFlush();
    }

    // ---- Shader variants ----
    // A mesh variant per combination of material features; its frame uniforms are set the first
    // time a camera pass uses it.
    static constexpr int kTexturedBit = 1, kFogBit = 2, kUnlitBit = 4, kEmissiveBit = 8, kMeshVariants = 16;
    // One compiled combination with its uniform locations. A location of -1 is normal: a uniform
    // the variant does not use is absent from the program, and GL silently ignores writes to -1,
    // so SetFrameUniforms can treat the variants alike.
    struct MeshVariant {
        GLuint Program = 0;
        GLint ViewProj = -1, UvScale = -1, Texture = -1, LightDir = -1, LightColor = -1, AmbientSky = -1,
              AmbientEquator = -1, AmbientGround = -1, CameraPos = -1, FogColor = -1, FogRange = -1;
        uint64_t Pass = 0;  // the camera pass its frame uniforms were set for
    };
    // Indexed by the value of VariantOf. Textured with fog is 1 | 2 = 3, and the four bits
    // together give 15, the last entry.
    MeshVariant _meshVariants[kMeshVariants];
    // Effects by shape (0 textured, 1 soft disc, 2 blob shadow); the UI plain, textured, font.
    struct FxVariant {
        GLuint Program = 0;
        GLint ViewProj = -1, Texture = -1;
    };
    FxVariant _fxVariants[3];
    struct UiVariant {
        GLuint Program = 0;
        GLint Screen = -1, Texture = -1;
    };
    UiVariant _uiVariants[3];
    // Counted up before a pass uses it, so the first pass is 1 and cannot match the 0 a new
    // variant starts with.
    uint64_t _meshPass = 0;
    // The variant whose program is bound, or -1 when that is not known. It has to go back to -1
    // whenever other code may have called glUseProgram, or UseMeshVariant would skip a switch that
    // is needed.
    int _meshVariantInUse = -1;
    glm::mat4 _passViewProj{1.0f};
    glm::vec3 _passCameraPos{0.0f};

    // Fog is a global setting while the other bits come from the material. Sorting and drawing
    // both call this, so the settings must not change in the middle of a pass, or the groups would
    // no longer match the order. An unknown texture id still counts as textured and samples white.
    static int VariantOf(const Material& material) {
        int v = 0;
        if (material.Texture != 0) v |= kTexturedBit;
        if (RenderSettings::Fog()) v |= kFogBit;
        if (material.Unlit) v |= kUnlitBit;
        if (material.Emission != glm::vec3(0.0f)) v |= kEmissiveBit;
        return v;
    }

    // Builds the program on first use and then returns the kept one. The variant must be from 0 to
    // 15; it is not checked. On failure it returns 0 and Program stays 0.
    GLuint MeshProgram(int variant) {
        MeshVariant& m = _meshVariants[variant];
        if (m.Program) return m.Program;
        std::string defines;
        if (variant & kTexturedBit) defines += "#define TEXTURED\n";
        if (variant & kFogBit) defines += "#define FOG\n";
        if (variant & kUnlitBit) defines += "#define UNLIT\n";
        if (variant & kEmissiveBit) defines += "#define EMISSIVE\n";
        m.Program = Link(shaders::kMeshVertex, shaders::kMeshFragment, "mesh", defines);
        if (!m.Program) return 0;
        auto at = [&m](const char* n) { return glGetUniformLocation(m.Program, n); };
        m.ViewProj = at("u_viewProj");
        m.UvScale = at("u_uvScale");
        m.Texture = at("u_texture");
        m.LightDir = at("u_lightDir");
        m.LightColor = at("u_lightColor");
        m.AmbientSky = at("u_ambientSky");
        m.AmbientEquator = at("u_ambientEquator");
        m.AmbientGround = at("u_ambientGround");
        m.CameraPos = at("u_cameraPos");
        m.FogColor = at("u_fogColor");
        m.FogRange = at("u_fogRange");
        return m.Program;
    }

    // The shape indexes both arrays directly, so it must be 0, 1 or 2; FlushFx clamps it
    // beforehand. Shapes 1 and 2 are the same shader with a different DISC_INNER.
    GLuint FxProgram(int shape) {
        FxVariant& f = _fxVariants[shape];
        if (f.Program) return f.Program;
        const char* defines[] = {"#define TEXTURED\n", "#define DISC_INNER 0.55\n",
                                 "#define DISC_INNER 0.15\n"};
        f.Program = Link(shaders::kFxVertex, shaders::kFxFragment, "effects", defines[shape]);
        if (!f.Program) return 0;
        f.ViewProj = glGetUniformLocation(f.Program, "u_viewProj");
        f.Texture = glGetUniformLocation(f.Program, "u_texture");
        return f.Program;
    }

    // The kind is 0, 1 or 2, as DrawUi picks it for each command. Kind 0 has no defines and does
    // not need a texture bound.
    GLuint UiProgram(int kind) {
        UiVariant& u = _uiVariants[kind];
        if (u.Program) return u.Program;
        const char* defines[] = {"", "#define TEXTURED\n", "#define ALPHA_TEXTURE\n"};
        u.Program = Link(shaders::kUiVertex, shaders::kUiFragment, "ui", defines[kind]);
        if (!u.Program) return 0;
        u.Screen = glGetUniformLocation(u.Program, "u_screen");
        u.Texture = glGetUniformLocation(u.Program, "u_texture");
        return u.Program;
    }

    /// Starts drawing meshes for a camera: every variant gets this pass's uniforms on first use.
    void BeginMeshPass(const glm::mat4& viewProj, const glm::vec3& cameraPos) {
        // Raising the number makes the uniforms of each variant out of date at once without
        // touching a program. In pass 7, a variant last set in pass 6 is set again on its first
        // use and then left alone until pass 8.
        ++_meshPass;
        _meshVariantInUse = -1;
        _passViewProj = viewProj;
        _passCameraPos = cameraPos;
    }

    /// The variant's program in use, with this pass's uniforms; false when it cannot be built.
    bool UseMeshVariant(int variant) {
        // Trusts that no other program was bound since the last call; code that binds one must set
        // _meshVariantInUse to -1 first.
        if (variant == _meshVariantInUse) return true;
        if (!MeshProgram(variant)) return false;
        MeshVariant& m = _meshVariants[variant];
        // glUniform calls write to the program in use, so it must be bound before SetFrameUniforms
        // runs.
        glUseProgram(m.Program);
        _meshVariantInUse = variant;
        if (m.Pass != _meshPass) {
            m.Pass = _meshPass;
            SetFrameUniforms(m);
        }
        return true;
    }
    // CacheUniforms fills this with a plain list of values, so the order of the fields must match
    // the order there.
    struct SkyUniforms {
        GLint InverseViewProj, Top, Horizon, Bottom, Exponent;
    } _su{};

    void CacheUniforms() {
        auto at = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
        _su = {at(_skyProgram, "u_inverseViewProj"), at(_skyProgram, "u_top"), at(_skyProgram, "u_horizon"),
               at(_skyProgram, "u_bottom"), at(_skyProgram, "u_exponent")};
    }

    // Works on whichever texture is bound. Only level 0 is ever filled, and GL's default minifying
    // filter expects mipmaps, so a texture that skipped this call would count as incomplete and
    // not sample properly. Clamping keeps the opposite edge from bleeding in.
    static void SetSampling(bool smooth) {
        const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    // Needs Texture and Size set and no framebuffer yet, because the old names would be
    // overwritten and lost. On false the new names stay in the record for the caller to free. It
    // leaves framebuffer 0 bound, so callers bind their own target afterwards.
    static bool AttachFramebuffer(GpuTexture& t) {
        glGenFramebuffers(1, &t.Fbo);
        glGenRenderbuffers(1, &t.Depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.Size.x, t.Size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, t.Fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.Texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.Depth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return complete;
    }

    static void FreeTexture(GpuTexture& t) {
        if (t.Fbo) glDeleteFramebuffers(1, &t.Fbo);
        if (t.Depth) glDeleteRenderbuffers(1, &t.Depth);
        if (t.Texture) glDeleteTextures(1, &t.Texture);
        // Resets the size and flags as well as the names, so freeing twice does nothing and a
        // caller that reuses the record must fill in Size again.
        t = {};
    }

    static void FreeMesh(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.Vao);
        glDeleteBuffers(1, &m.Vbo);
        glDeleteBuffers(1, &m.Ibo);
        // Also clears Used, which keeps the destructor from visiting the entry again.
        m = {};
    }

    // The old picture is freed first, so its contents are lost and two pictures are not held at
    // once. Size is set after FreeTexture because that call zeroes it.
    bool ResizePicture(glm::ivec2 size) {
        FreeTexture(_picture);
        _picture.Size = size;
        glGenTextures(1, &_picture.Texture);
        glBindTexture(GL_TEXTURE_2D, _picture.Texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        SetSampling(false);
        if (!AttachFramebuffer(_picture)) {
            Log::Error("Renderer: the {}x{} picture framebuffer could not be made", size.x, size.y);
            return false;
        }
        return true;
    }

    // Gives a usable GL name in each case: id 0 and ids that have been destroyed fall back to
    // white, so drawing goes on with a plain surface.
    GLuint TextureOf(TextureId id) const {
        if (id == 0) return _white;
        auto it = _textures.find(id);
        return it == _textures.end() ? _white : it->second.Texture;
    }

    // Works in two steps: a mesh new to this backend gets a slot and a vertex array, then the data
    // is sent if its version has changed. Returns null for an empty mesh. The pointer leads into
    // _meshes, so it is good only until another Upload makes that vector grow.
    const GpuMesh* Upload(Mesh& mesh) {
        if (mesh.Indices.empty() || mesh.Vertices.empty()) return nullptr;
        if (mesh.GpuSlot == 0 || mesh.GpuContext != _generation) {
            uint32_t slot;
            if (!_freeSlots.empty()) {
                slot = _freeSlots.back();
                _freeSlots.pop_back();
            } else {
                slot = static_cast<uint32_t>(_meshes.size());
                _meshes.emplace_back();
            }
            // Taken after emplace_back, since growing the vector moves its elements and would
            // leave an earlier reference dangling.
            GpuMesh& m = _meshes[slot];
            m.Used = true;
            glGenVertexArrays(1, &m.Vao);
            glGenBuffers(1, &m.Vbo);
            glGenBuffers(1, &m.Ibo);
            glBindVertexArray(m.Vao);
            glBindBuffer(GL_ARRAY_BUFFER, m.Vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.Ibo);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(offsetof(MeshVertex, Position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(offsetof(MeshVertex, Normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(offsetof(MeshVertex, Uv)));
            // Stored plus one so that 0 can mean no slot: index 0 is kept as 1. Readers subtract
            // one again.
            mesh.GpuSlot = slot + 1;
            mesh.GpuContext = _generation;
            // Drops the version noted under an earlier context, so that the comparison below sees
            // the new, empty buffers as out of date.
            mesh.GpuVersion = 0;
        }
        GpuMesh& m = _meshes[mesh.GpuSlot - 1];
        if (mesh.GpuVersion != mesh.Version()) {
            // The index buffer is bound through the vertex array. Without this bind, the index
            // data below would go into the buffer of whichever vertex array was bound last. The
            // vertex buffer is not part of that state and is bound separately.
            glBindVertexArray(m.Vao);
            glBindBuffer(GL_ARRAY_BUFFER, m.Vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices.size() * sizeof(MeshVertex)),
                         mesh.Vertices.data(), GL_STATIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(uint32_t)), mesh.Indices.data(),
                         GL_STATIC_DRAW);
            m.IndexCount = static_cast<GLsizei>(mesh.Indices.size());
            mesh.GpuVersion = mesh.Version();
        }
        return &m;
    }

    // ---- Cameras ----

    static bool Visible(uint32_t mask, const GameObject* object) {
        const int layer = object->Layer();
        // With mask 0x20, layer 5 is drawn and layer 4 is not. A layer outside 0 to 31 has no bit,
        // so cameras draw it whatever their mask; testing the range first also avoids an undefined
        // shift.
        return layer < 0 || layer > 31 || (mask & (1u << layer)) != 0;
    }

    void ExtractFrustum(const glm::mat4& m) {
        // glm stores columns, so after transposing, t[i] is row i. A point is inside when -w <= x
        // <= w, and likewise for y and z. The left bound, x + w >= 0, is therefore row 3 plus row
        // 0, and the right one row 3 minus row 0.
        const glm::mat4 t = glm::transpose(m);
        _planes[0] = t[3] + t[0];
        _planes[1] = t[3] - t[0];
        _planes[2] = t[3] + t[1];
        _planes[3] = t[3] - t[1];
        _planes[4] = t[3] + t[2];
        _planes[5] = t[3] - t[2];
        // Dividing by the length of the normal turns the plane equation into a distance in world
        // units, which InFrustum needs in order to compare it with a radius.
        for (auto& p : _planes) p /= glm::length(glm::vec3(p));
    }

    // The plane normals point inwards. A sphere is rejected only when it lies wholly behind one
    // plane: with radius 2, a distance of -1.5 keeps it and -2.5 drops it. Near a corner, a sphere
    // just outside may pass, which costs a draw but does not lose a visible object.
    bool InFrustum(const glm::vec3& centre, float radius) const {
        for (const auto& p : _planes) {
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        }
        return true;
    }

    // Sets the GL state it depends on, since earlier cameras and the UI leave their own behind.
    // The order matters: opaque meshes fill the depth buffer, the sky fills what is left, then
    // shadows, transparent meshes and effects blend over the result.
    void DrawCamera(RenderSystem& system, Camera& camera, RenderStats& stats) {
        glm::ivec2 full = _picture.Size;
        GLuint fbo = _picture.Fbo;
        if (camera.TargetTexture() != 0) {
            auto it = _textures.find(camera.TargetTexture());
            // A camera whose texture was destroyed, or was not made as a render target, draws
            // nothing, and the other cameras go on.
            if (it == _textures.end() || !it->second.Target) return;
            if (!it->second.Fbo && !AttachFramebuffer(it->second)) {
                Log::Error("Renderer: the {}x{} render target could not take a depth buffer again",
                           it->second.Size.x, it->second.Size.y);
                // Frees the framebuffer and depth buffer that the failed attempt left in the
                // record.
                ReleaseTargetDepth(camera.TargetTexture());
                it->second.Target = false;  // said once; the picture keeps what it had
                return;
            }
            fbo = it->second.Fbo;
            full = it->second.Size;
        }
        const glm::vec4 r = camera.Rect;
        // Adding 0.5 before the cut to int rounds to the nearest pixel: 0.3 of 1366 is 409.8,
        // which gives 410. Width and height are at least 1 so that the viewport is not empty.
        const glm::ivec4 vp(static_cast<int>(r.x * static_cast<float>(full.x) + 0.5f),
                            static_cast<int>(r.y * static_cast<float>(full.y) + 0.5f),
                            std::max(1, static_cast<int>(r.z * static_cast<float>(full.x) + 0.5f)),
                            std::max(1, static_cast<int>(r.w * static_cast<float>(full.y) + 0.5f)));
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(vp.x, vp.y, vp.z, vp.w);
        // The viewport does not limit glClear but the scissor box does. With both set, a camera on
        // part of the picture clears only its own part.
        glScissor(vp.x, vp.y, vp.z, vp.w);
        glEnable(GL_SCISSOR_TEST);
        // glClear writes only through the masks, so they must be open before the clears below.
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

        const glm::mat4 view = camera.ViewMatrix();
        const glm::mat4 proj = camera.ProjectionMatrix();
        const glm::mat4 viewProj = proj * view;
        const glm::vec3 cameraPos = camera.GetTransform().Position();

        switch (camera.ClearFlags) {
            case CameraClearFlags::Skybox:
                // Colour is left alone because DrawSky later paints each pixel in the rectangle
                // that no opaque mesh covered.
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::SolidColor:
                glClearColor(camera.BackgroundColor.r, camera.BackgroundColor.g, camera.BackgroundColor.b,
                             camera.BackgroundColor.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Depth:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Nothing:
                break;
        }

        ExtractFrustum(viewProj);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);  // see Camera::ViewMatrix: the view mirrors handedness
        glDisable(GL_BLEND);
        BeginMeshPass(viewProj, cameraPos);

        _transparent.clear();
        _opaque.clear();
        for (MeshRenderer* mr : system.MeshRenderers()) {
            const auto& mesh = mr->Mesh();
            if (!mesh || !Visible(camera.CullingMask, mr->GetGameObject())) continue;
            const Transform& t = mr->GetTransform();
            const glm::mat4& model = t.LocalToWorldMatrix();
            const glm::vec4 sphere = mesh->BoundingSphere();
            const glm::vec3 centre = glm::vec3(model * glm::vec4(glm::vec3(sphere), 1.0f));
            // The lengths of the first three columns are the object's scales along its axes. The
            // largest is used so that the sphere still encloses the mesh: scales 1, 3 and 2 turn a
            // radius of 0.5 into 1.5.
            const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                          glm::length(glm::vec3(model[2]))});
            if (!InFrustum(centre, sphere.w * scale)) {
                // Counts only meshes outside the view; those without a mesh or on a masked layer
                // were passed over before. The count adds up over the frame's cameras.
                ++stats.MeshesCulled;
                continue;
            }
            const Material* material = mr->Material() ? mr->Material().get() : &_defaultMaterial;
            const float distance = glm::distance(centre, cameraPos);
            (material->Transparent ? _transparent : _opaque).push_back({distance, mr});
        }
        // Grouped by shader variant, mesh and texture so each group is one instanced draw; near
        // to far inside a group, so the depth test rejects hidden pixels before they are shaded.
        std::sort(_opaque.begin(), _opaque.end(), [this](const DrawItem& a, const DrawItem& b) {
            const Material& ta = MaterialOf(*a.Renderer);
            const Material& tb = MaterialOf(*b.Renderer);
            const int va = VariantOf(ta), vb = VariantOf(tb);
            if (va != vb) return va < vb;
            const Mesh* ma = a.Renderer->Mesh().get();
            const Mesh* mb = b.Renderer->Mesh().get();
            // The order of addresses means nothing in itself. It only has to bring renderers of
            // the same mesh next to each other, because DrawItems joins neighbours and does not
            // search further.
            if (ma != mb) return ma < mb;
            if (ta.Texture != tb.Texture) return ta.Texture < tb.Texture;
            return a.Distance < b.Distance;
        });
        DrawItems(_opaque, true, stats);

        if (camera.ClearFlags == CameraClearFlags::Skybox) DrawSky(view, proj, stats);
        DrawBlobShadows(system, camera, viewProj, stats);

        if (!_transparent.empty()) {
            // Blending mixes with what is already there, so the farthest must be drawn first. The
            // distance is that of the centres, taken per object and not per triangle.
            std::sort(_transparent.begin(), _transparent.end(),
                      [](const DrawItem& a, const DrawItem& b) { return a.Distance > b.Distance; });
            glEnable(GL_BLEND);
            // Alpha has factors of its own so that an opaque picture stays opaque. Alpha 0.5 over
            // 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.5 * 0.5 + 0.5 =
            // 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // The depth test stays on, so opaque meshes still hide what is behind them. With
            // writes off, transparent surfaces do not cut away others or the effects drawn later.
            glDepthMask(GL_FALSE);
            _meshVariantInUse = -1;  // the sky and the shadows used programs of their own
            // Batching is off, so each item is a draw of its own in the sorted order.
            DrawItems(_transparent, false, stats);
            glDepthMask(GL_TRUE);
        }

        DrawEffects(system, camera, view, viewProj, stats);
        glDisable(GL_SCISSOR_TEST);
    }

    // The sky goes after the opaque meshes on the far plane, so covered pixels are never shaded.
    void DrawSky(const glm::mat4& view, const glm::mat4& proj, RenderStats& stats) {
        const SkyMaterial& sky = *RenderSettings::Skybox();
        glEnable(GL_DEPTH_TEST);
        // LEQUAL is needed because the sky's depth on the far plane equals the cleared depth of 1;
        // with LESS it would fail where nothing was drawn.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(_skyProgram);
        // The sky only turns with the camera: leave the translation out.
        glm::mat4 rotationOnly = view;
        // Column 3 of a glm matrix holds the translation. Without it, the inverse takes clip space
        // back to directions around the camera, wherever the camera stands.
        rotationOnly[3] = glm::vec4(0, 0, 0, 1);
        const glm::mat4 inverse = glm::inverse(proj * rotationOnly);
        glUniformMatrix4fv(_su.InverseViewProj, 1, GL_FALSE, glm::value_ptr(inverse));
        glUniform3fv(_su.Top, 1, glm::value_ptr(sky.Top));
        glUniform3fv(_su.Horizon, 1, glm::value_ptr(sky.Horizon));
        glUniform3fv(_su.Bottom, 1, glm::value_ptr(sky.Bottom));
        // Keeps the exponent above zero even when the setting is zero or negative.
        glUniform1f(_su.Exponent, std::max(sky.Exponent, 0.01f));
        glBindVertexArray(_emptyVao);
        // One triangle is enough to cover the screen, which avoids a diagonal seam. No attributes
        // are fed in, so the vertex shader has only the vertex number to work from.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.DrawCalls;
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
    }

    // Writes to the program in use, so it is called only from UseMeshVariant, right after the
    // bind. Light, ambient and fog settings are read here, once per variant and pass.
    void SetFrameUniforms(const MeshVariant& m) {
        glUniformMatrix4fv(m.ViewProj, 1, GL_FALSE, glm::value_ptr(_passViewProj));
        // With no main light the colour stays black and only the other terms light the mesh. The
        // direction is still a unit vector, so the shader is not handed a zero one.
        glm::vec3 lightDir(0, -1, 0), lightColor(0.0f);
        if (Light* light = Light::Main()) {
            lightDir = glm::normalize(light->Direction());
            lightColor = light->Color * light->Intensity;
        }
        glUniform3fv(m.LightDir, 1, glm::value_ptr(lightDir));
        glUniform3fv(m.LightColor, 1, glm::value_ptr(lightColor));
        const glm::vec3 sky = RenderSettings::AmbientSkyColor(), eq = RenderSettings::AmbientEquatorColor(),
                        ground = RenderSettings::AmbientGroundColor();
        glUniform3fv(m.AmbientSky, 1, glm::value_ptr(sky));
        glUniform3fv(m.AmbientEquator, 1, glm::value_ptr(eq));
        glUniform3fv(m.AmbientGround, 1, glm::value_ptr(ground));
        glUniform3fv(m.CameraPos, 1, glm::value_ptr(_passCameraPos));
        const glm::vec3 fogColor = RenderSettings::FogColor();
        const glm::vec2 fogRange = RenderSettings::FogRange();
        glUniform3fv(m.FogColor, 1, glm::value_ptr(fogColor));
        glUniform2fv(m.FogRange, 1, glm::value_ptr(fogRange));
        // The sampler reads unit 0, and that unit is made active so that the later glBindTexture
        // calls in DrawItems go to it.
        glUniform1i(m.Texture, 0);
        glActiveTexture(GL_TEXTURE0);
    }

    const Material& MaterialOf(const MeshRenderer& mr) const {
        return mr.Material() ? *mr.Material() : _defaultMaterial;
    }

    /// Draws the items in order; with batch set, runs of the same mesh and texture share a draw.
    void DrawItems(const std::vector<DrawItem>& items, bool batch, RenderStats& stats) {
        if (items.empty()) return;
        // Instances for the whole list are written and sent before the first draw, one per item in
        // the same order. Instance i therefore belongs to items[i], even when some items are not
        // drawn in the end.
        _instances.clear();
        for (const DrawItem& item : items) {
            const Material& material = MaterialOf(*item.Renderer);
            const glm::mat4& model = item.Renderer->GetTransform().LocalToWorldMatrix();
            // Normals need the inverse transpose to stay perpendicular under uneven scaling. A
            // scale of (2, 1, 1) on the positions becomes (0.5, 1, 1) on the normals.
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
            _instances.push_back({model, normal[0], normal[1], normal[2], material.Color,
                                  glm::vec4(material.Emission, material.Unlit ? 1.0f : 0.0f)});
        }
        glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
        const auto bytes = static_cast<GLsizeiptr>(_instances.size() * sizeof(InstanceData));
        if (bytes > _instanceCapacity) {
            // Reserves twice the need so that a slowly growing scene does not reallocate each
            // frame: a need of 10 KB reserves 20 KB, and 15 KB later still fits. The buffer does
            // not shrink.
            _instanceCapacity = bytes * 2;
            glBufferData(GL_ARRAY_BUFFER, _instanceCapacity, nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _instances.data());

        for (size_t first = 0; first < items.size();) {
            Mesh& mesh = *items[first].Renderer->Mesh();
            const Material& material = MaterialOf(*items[first].Renderer);
            const int variant = VariantOf(material);
            size_t end = first + 1;
            // Colour and emission are stored per instance and may differ within a run. Texture and
            // its scale are set once per draw, so they must match. Meshes A, A, B, A give runs of
            // 2, 1 and 1, which is why the opaque list is sorted first.
            while (batch && end < items.size() && items[end].Renderer->Mesh().get() == &mesh &&
                   VariantOf(MaterialOf(*items[end].Renderer)) == variant &&
                   MaterialOf(*items[end].Renderer).Texture == material.Texture &&
                   MaterialOf(*items[end].Renderer).TextureScale == material.TextureScale) {
                ++end;
            }
            const GpuMesh* gpu = Upload(mesh);
            if (gpu && UseMeshVariant(variant)) {
                glBindVertexArray(gpu->Vao);
                // Upload may have bound a vertex array and a vertex buffer of its own, so both are
                // bound again before the instance pointers are set.
                glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
                // OpenGL 3.3 cannot start a draw at a chosen instance, so the pointers are moved
                // to the run's first record: a run starting at item 3 begins 3 *
                // sizeof(InstanceData) bytes in.
                BindInstanceAttributes(first * sizeof(InstanceData));
                if (material.Texture != 0) {
                    // The scale is not among the uniforms set once per pass, because materials of
                    // the same variant can have different ones.
                    glUniform2fv(_meshVariants[variant].UvScale, 1, glm::value_ptr(material.TextureScale));
                    glBindTexture(GL_TEXTURE_2D, TextureOf(material.Texture));
                }
                glDrawElementsInstanced(GL_TRIANGLES, gpu->IndexCount, GL_UNSIGNED_INT, nullptr,
                                        static_cast<GLsizei>(end - first));
                ++stats.DrawCalls;
                stats.MeshesDrawn += static_cast<int>(end - first);
            }
            // Stands outside the check above, so a run whose mesh is empty or whose shader cannot
            // be built is skipped and the loop still moves on.
            first = end;
        }
    }

    // Changes the bound vertex array and points it at the bound array buffer, so both must be set
    // beforehand. Locations 0 to 2 belong to the mesh's own vertices; a divisor of 1 makes the
    // ones here advance once per instance and not once per vertex.
    static void BindInstanceAttributes(size_t offset) {
        const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
        auto at = [offset](size_t field) { return reinterpret_cast<void*>(offset + field); };
        // An attribute holds at most four floats, so the matrix takes four locations, 3 to 6, one
        // for each column.
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(3 + i);
            glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(InstanceData, Model) + i * sizeof(glm::vec4)));
            glVertexAttribDivisor(3 + i, 1);
        }
        const size_t normals[3] = {offsetof(InstanceData, Normal0), offsetof(InstanceData, Normal1),
                                   offsetof(InstanceData, Normal2)};
        for (GLuint i = 0; i < 3; ++i) {
            glEnableVertexAttribArray(7 + i);
            glVertexAttribPointer(7 + i, 3, GL_FLOAT, GL_FALSE, stride, at(normals[i]));
            glVertexAttribDivisor(7 + i, 1);
        }
        glEnableVertexAttribArray(10);
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, Color)));
        glVertexAttribDivisor(10, 1);
        glEnableVertexAttribArray(11);
        glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, Emission)));
        glVertexAttribDivisor(11, 1);
    }

    // right and up are half the quad's sides, so it spans twice their length. The effects have no
    // index buffer, so corners a and c are written twice for the triangles a, b, c and a, c, d.
    void AddQuad(const glm::vec3& centre, const glm::vec3& right, const glm::vec3& up,
                 const glm::vec4& color) {
        const glm::vec3 a = centre - right - up, b = centre + right - up, c = centre + right + up,
                        d = centre - right + up;
        _fx.push_back({a, {0, 0}, color});
        _fx.push_back({b, {1, 0}, color});
        _fx.push_back({c, {1, 1}, color});
        _fx.push_back({a, {0, 0}, color});
        _fx.push_back({c, {1, 1}, color});
        _fx.push_back({d, {0, 1}, color});
    }

    // Sends the collected vertices at once, then draws the batches in the order they were begun.
    // The caller turns on blending and sets depth writes and culling; this only picks the blend
    // factors.
    void FlushFx(const glm::mat4& viewProj, RenderStats& stats) {
        if (_fx.empty()) return;
        glBindVertexArray(_fxVao);
        glBindBuffer(GL_ARRAY_BUFFER, _fxVbo);
        const auto bytes = static_cast<GLsizeiptr>(_fx.size() * sizeof(FxVertex));
        if (bytes > _fxCapacity) {
            glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
            _fxCapacity = bytes;
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _fx.data());
        glActiveTexture(GL_TEXTURE0);
        int shapeInUse = -1;
        for (const FxBatch& batch : _fxBatches) {
            // A batch can end up empty, for example when each shadow was masked out or each
            // segment of a trail was too short.
            if (batch.Count == 0) continue;
            if (batch.Additive) {
                // Additive effects add their colour, scaled by alpha, to what is there. The alpha
                // factors zero and one leave the target's alpha as it was.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            } else {
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
            const int shape = std::clamp(batch.Shape, 0, 2);
            if (shape != shapeInUse) {
                const FxVariant& f = _fxVariants[shape];
                // shapeInUse is not changed on this path, so a following batch does not take the
                // missing program for the bound one.
                if (!FxProgram(shape)) continue;
                glUseProgram(f.Program);
                glUniformMatrix4fv(f.ViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
                glUniform1i(f.Texture, 0);
                shapeInUse = shape;
            }
            if (shape == 0) glBindTexture(GL_TEXTURE_2D, TextureOf(batch.Texture));
            glDrawArrays(GL_TRIANGLES, batch.First, batch.Count);
            ++stats.DrawCalls;
        }
        // The next pass counts its first vertex from the size of _fx, so both lists must be empty
        // again. Their memory is kept for the next use.
        _fx.clear();
        _fxBatches.clear();
    }

    // Vertices added to _fx from here until EndBatch belong to this batch. Batches cannot be
    // nested, because EndBatch closes the last one begun. With 12 vertices at the start and 30 at
    // the end, First is 12 and Count 18, which is three quads.
    void BeginBatch(TextureId texture, int shape, bool additive) {
        const auto first = static_cast<GLint>(_fx.size());
        _fxBatches.push_back({first, 0, texture, shape, additive});
    }
    void EndBatch() {
        FxBatch& b = _fxBatches.back();
        b.Count = static_cast<GLsizei>(_fx.size()) - b.First;
    }

    void DrawBlobShadows(RenderSystem& system, Camera& camera, const glm::mat4& viewProj,
                         RenderStats& stats) {
        if (system.BlobShadows.empty()) return;
        // The visible shadows share one batch of shape 2, so they cost a single draw.
        BeginBatch(0, 2, false);
        for (BlobShadow* shadow : system.BlobShadows) {
            if (!Visible(camera.CullingMask, shadow->GetGameObject())) continue;
            glm::vec3 centre;
            float radius = 0.0f, opacity = 0.0f;
            if (!shadow->Placement(centre, radius, opacity)) continue;
            // The sides lie along x and z, so the quad is flat on the horizontal plane, 2 * radius
            // wide. The opacity goes into the vertex alpha.
            AddQuad(centre, {radius, 0, 0}, {0, 0, -radius}, {0.05f, 0.07f, 0.12f, opacity});
        }
        EndBatch();
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Shadows lie on or just above the ground. The negative offset pulls their depth towards
        // the camera so that they pass the depth test steadily and do not flicker against the
        // surface.
        glPolygonOffset(-1.0f, -4.0f);
        // Flushed here and not together with the particles, because the polygon offset must apply
        // to the shadows alone and transparent meshes are drawn in between.
        FlushFx(viewProj, stats);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
    }

    void DrawEffects(RenderSystem& system, Camera& camera, const glm::mat4& view, const glm::mat4& viewProj,
                     RenderStats& stats) {
        if (system.ParticleSystems.empty() && system.Trails.empty()) return;
        // Billboards face the camera: its right and up axes in world space.
        const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
        // glm indexes by column first, so taking the same component of three columns reads a row.
        // The rows of a rotation are the camera's axes in world space.
        const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
        const glm::vec3 cameraPos = camera.GetTransform().Position();
        for (ParticleSystem* ps : system.ParticleSystems) {
            if (ps->ParticleCount() == 0 || !Visible(camera.CullingMask, ps->GetGameObject())) continue;
            // Particles without a texture are drawn as soft discs, shape 1, instead of plain white
            // squares.
            BeginBatch(ps->Texture, ps->Texture == 0 ? 1 : 0, ps->Additive);
            const auto& particles = ps->Particles();
            for (int i = 0; i < ps->ParticleCount(); ++i) {
                const Particle& p = particles[static_cast<size_t>(i)];
                // AddQuad reaches out by the given vectors in both directions, so a particle of
                // size 2 needs 1.
                const float half = ps->SizeAt(p) * 0.5f;
                AddQuad(p.Position, right * half, up * half, ps->ColorAt(p));
            }
            stats.Particles += ps->ParticleCount();
            EndBatch();
        }
        for (TrailRenderer* trail : system.Trails) {
            const int n = trail->PointCount();
            if (n < 2 || !Visible(camera.CullingMask, trail->GetGameObject())) continue;
            // Shape 0 with texture 0 samples the white texture, so a ribbon carries only its
            // vertex colours.
            BeginBatch(0, 0, false);
            for (int i = 0; i + 1 < n; ++i) {
                const TrailPoint& a = trail->Point(i);
                const TrailPoint& b = trail->Point(i + 1);
                const glm::vec3 along = b.Position - a.Position;
                // Two points in the same place give no direction to build a ribbon along, so the
                // segment is left out.
                if (glm::dot(along, along) < 1e-10f) continue;
                // The ribbon turns about its own line to face the camera.
                glm::vec3 side = glm::cross(along, cameraPos - a.Position);
                // When the camera looks straight along the segment the cross product vanishes, and
                // normalising it would divide by zero and spread NaN through the vertices.
                if (glm::dot(side, side) < 1e-10f) continue;
                side = glm::normalize(side);
                // The share of the trail's life that has passed, kept within 0 to 1. With Time 2
                // and Age 0.5 it is 0.25, so a width going from 1 to 0 is 0.75 there and reaches
                // 0.375 to each side. The lower bound on Time avoids dividing by zero.
                const float ta = std::clamp(a.Age / std::max(trail->Time, 1e-4f), 0.0f, 1.0f);
                const float tb = std::clamp(b.Age / std::max(trail->Time, 1e-4f), 0.0f, 1.0f);
                const float wa = glm::mix(trail->StartWidth, trail->EndWidth, ta) * 0.5f;
                const float wb = glm::mix(trail->StartWidth, trail->EndWidth, tb) * 0.5f;
                const glm::vec4 ca = glm::mix(trail->StartColor, trail->EndColor, ta);
                const glm::vec4 cb = glm::mix(trail->StartColor, trail->EndColor, tb);
                const glm::vec3 a0 = a.Position - side * wa, a1 = a.Position + side * wa;
                const glm::vec3 b0 = b.Position - side * wb, b1 = b.Position + side * wb;
                _fx.push_back({a0, {0, ta}, ca});
                _fx.push_back({a1, {1, ta}, ca});
                _fx.push_back({b1, {1, tb}, cb});
                _fx.push_back({a0, {0, ta}, ca});
                _fx.push_back({b1, {1, tb}, cb});
                _fx.push_back({b0, {0, tb}, cb});
            }
            EndBatch();
        }
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        FlushFx(viewProj, stats);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // ---- UI ----

    void DrawUi(const std::vector<const UiSubmission*>& ui, glm::ivec2 size, RenderStats& stats) {
        // Counts the submitted lists, including those skipped below for having no indices.
        stats.UiLists = static_cast<int>(ui.size());
        if (ui.empty()) return;
        // The last camera may have drawn into its own viewport, so target and viewport are set to
        // the whole picture again. Depth testing goes off because UI elements cover each other in
        // the order of the lists.
        glBindFramebuffer(GL_FRAMEBUFFER, _picture.Fbo);
        glViewport(0, 0, size.x, size.y);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Each variant's screen size is set the first time this frame's lists use it.
        bool screenSet[3] = {false, false, false};
        int kindInUse = -1;
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(_uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _uiIbo);
        for (const UiSubmission* s : ui) {
            const DrawList2D& list = s->List;
            if (list.Indices.empty()) continue;
            // New storage for each list lets draws already queued keep reading the previous list's
            // data, so the GPU need not be waited for.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices.size() * sizeof(Vertex2D)),
                         list.Vertices.data(), GL_STREAM_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(list.Indices.size() * sizeof(uint32_t)), list.Indices.data(),
                         GL_STREAM_DRAW);
            for (const DrawCommand2D& cmd : list.Commands) {
                // Skips commands that reach past the index list: with 100 indices, a start of 90
                // and a count of 12 is passed over, as GL would read outside the buffer.
                if (cmd.IndexCount == 0 || cmd.FirstIndex + cmd.IndexCount > list.Indices.size()) continue;
                // A clip of zero width or height means no clipping, not an empty area. The values
                // go to GL unchanged, so they are in picture pixels from the bottom-left corner.
                if (cmd.Clip.z > 0.0f && cmd.Clip.w > 0.0f) {
                    glEnable(GL_SCISSOR_TEST);
                    glScissor(static_cast<GLint>(cmd.Clip.x), static_cast<GLint>(cmd.Clip.y),
                              static_cast<GLsizei>(cmd.Clip.z), static_cast<GLsizei>(cmd.Clip.w));
                } else {
                    glDisable(GL_SCISSOR_TEST);
                }
                // The font flag is tested first, so a command with both the flag and a texture is
                // drawn as kind 2.
                const int kind = cmd.AlphaTexture ? 2 : cmd.Texture != 0 ? 1 : 0;
                if (kind != kindInUse) {
                    if (!UiProgram(kind)) continue;
                    const UiVariant& u = _uiVariants[kind];
                    glUseProgram(u.Program);
                    // Uniforms stay with their program, so when the lists switch back to a kind
                    // used earlier in the frame only the bind is repeated.
                    if (!screenSet[kind]) {
                        glUniform2f(u.Screen, static_cast<float>(size.x), static_cast<float>(size.y));
                        glUniform1i(u.Texture, 0);
                        screenSet[kind] = true;
                    }
                    kindInUse = kind;
                }
                if (kind != 0) glBindTexture(GL_TEXTURE_2D, TextureOf(cmd.Texture));
                // With an index buffer bound, the last argument is a byte offset into it and not a
                // pointer: FirstIndex 6 becomes 6 * 4 = 24.
                glDrawElements(
                    GL_TRIANGLES, static_cast<GLsizei>(cmd.IndexCount), GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.FirstIndex) * sizeof(uint32_t)));
                ++stats.DrawCalls;
            }
        }
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
    }

    // Borrowed, and must outlive the backend. Null means offscreen drawing, and then _context is
    // set.
    Window* _window = nullptr;
    std::unique_ptr<OffscreenContext> _context;
    glm::ivec2 _offscreenSize;
    uint32_t _generation;

    GLuint _skyProgram = 0;
    GLuint _white = 0, _emptyVao = 0, _fxVao = 0, _fxVbo = 0, _uiVao = 0, _uiVbo = 0, _uiIbo = 0;
    // Size in bytes of the storage behind _fxVbo. FlushFx makes it larger when needed and
    // otherwise writes over the old contents.
    GLsizeiptr _fxCapacity = 0;
    GLuint _instanceVbo = 0;
    GLsizeiptr _instanceCapacity = 0;
    std::vector<InstanceData> _instances;
    GpuTexture _picture;
    std::unordered_map<TextureId, GpuTexture> _textures;
    TextureId _nextTexture = 1;
    // Meshes remember their index here, so entries are not erased or moved to another index; a
    // released one is emptied and listed in _freeSlots for reuse.
    std::vector<GpuMesh> _meshes;
    std::vector<uint32_t> _freeSlots;
    Material _defaultMaterial;

    // Filled by ExtractFrustum for the camera being drawn and valid only until the next camera.
    glm::vec4 _planes[6]{};
    // This and the lists below are refilled as they are used and kept as members so that their
    // memory is reused. The pointers in them are borrowed and not to be read after the frame.
    std::vector<Camera*> _cameras;
    std::vector<DrawItem> _transparent;
    std::vector<DrawItem> _opaque;
    std::vector<FxVertex> _fx;
    std::vector<FxBatch> _fxBatches;
    std::vector<uint8_t> _readback;
    GLsync _frameFences[kFramesInFlight]{};
    size_t _nextFence = 0;
};

}  // namespace

// Returns null when there is no offscreen context or Init fails, and the caller must then use
// another backend. With a window no context is made here, so the window's own must already be
// current.
std::unique_ptr<RenderBackend> MakeGLBackend(Window* window, glm::ivec2 offscreenSize) {
    std::unique_ptr<OffscreenContext> context;
    if (!window) {
        context = OffscreenContext::Create();
        if (!context) return nullptr;
    }
    auto backend = std::make_unique<GLBackend>(window, std::move(context), offscreenSize);
    // On failure the unique pointer destroys the backend, whose destructor frees the GL objects
    // made so far before the offscreen context goes.
    if (!backend->Init()) {
        Log::Error("Renderer: the GL backend could not start; falling back to the null renderer");
        return nullptr;
    }
    return backend;
}

}  // namespace engine::detail
