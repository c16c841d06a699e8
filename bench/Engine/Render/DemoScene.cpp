/*
 * Builds a repeatable test scene and a matching UI, each scaled by a count from the caller. The
 * world half puts a sky, a tagged main camera, a sun, a ground plane, a grid of props and a dust
 * emitter into the engine's current scene. The UI half writes flat quads into a list the caller
 * owns and does not touch the scene. Prop shapes, colours, places and angles all come from the
 * loop index, so the same count gives the same layout.
 */
#include "DemoScene.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/BlobShadow.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DynamicGI.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace renderdemo {

using namespace engine;

// meshCount includes the ground: 200 makes the ground and 199 props, and 1 or less makes the
// ground alone.
void BuildWorld(int meshCount) {
    RenderSettings::SetSkybox(SkyMaterial::Create({0.30f, 0.58f, 0.95f}, {0.78f, 0.90f, 1.0f}, {0.95f, 0.93f, 0.88f}));
    DynamicGI::UpdateEnvironment();

    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->FieldOfView = 55.0f;
    cameraObject->GetTransform().SetPosition({0, 6, -13});
    cameraObject->GetTransform().LookAt({0, 1.5f, 8});

    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->Intensity = 1.05f;
    sun->GetTransform().SetEulerAngles({50, -30, 0});

    auto* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshRenderer>(Mesh::Plane(60, 80, 1), Material::Create({0.55f, 0.82f, 0.45f, 1}));
    ground->GetTransform().SetPosition({0, 0, 20});

    const glm::vec4 palette[] = {{1.0f, 0.42f, 0.42f, 1}, {1.0f, 0.78f, 0.30f, 1}, {0.40f, 0.75f, 1.0f, 1},
                                 {0.62f, 0.50f, 0.95f, 1}, {0.98f, 0.60f, 0.82f, 1}, {0.35f, 0.85f, 0.70f, 1}};
    std::vector<std::shared_ptr<Material>> materials;
    for (const auto& c : palette) materials.push_back(Material::Create(c));
    std::vector<glm::vec2> star;
    // Ten points at 36 degree steps alternate between radius 0.5 and 0.22, which gives a star with
    // five tips. Point 0 is the top tip (0, 0.5), and point 1 is the notch near (0.13, 0.18).
    for (int i = 0; i < 10; ++i) {
        const float a = 3.14159265f * 2.0f * static_cast<float>(i) / 10.0f;
        const float r = i % 2 == 0 ? 0.5f : 0.22f;
        star.push_back({r * std::sin(a), r * std::cos(a)});
    }
    // The order matters: index 2 must stay the capsule, because the loop below picks its height
    // and its blob shadow by that number. Props share these six meshes, so they can be drawn as
    // instances.
    const std::shared_ptr<Mesh> shapes[] = {Mesh::RoundedBox({0.8f, 0.8f, 0.8f}, 0.15f, 2), Mesh::Sphere(0.45f, 10, 7, false),
                                            Mesh::Capsule(0.3f, 1.2f, 10, 3), Mesh::Cylinder(0.35f, 0.9f, 8, false),
                                            Mesh::Cone(0.4f, 0.9f, 8, false), Mesh::Extrude(star, 0.25f)};
    const int columns = 15;
    for (int i = 0; i < meshCount - 1; ++i) {
        const int row = i / columns, col = i % columns;
        auto* object = GameObject::Create("Prop");
        // Shapes run along diagonals while colours follow i. Prop 16 sits at row 1, column 1, so
        // it gets shape 2 and material 112 % 6 = 4.
        const int shape = (row + col) % 6;
        object->AddComponent<MeshRenderer>(shapes[shape], materials[static_cast<size_t>((i * 7) % 6)]);
        // Centres the 15 columns on x = 0, from -11.2 to 11.2.
        const float x = (static_cast<float>(col) - (columns - 1) * 0.5f) * 1.6f;
        const float z = static_cast<float>(row) * 1.8f - 4.0f;
        // 0.6 is half the capsule's 1.2, and 0.45 is the sphere's radius and half the cylinder's
        // and cone's 0.9.
        object->GetTransform().SetPosition({x, shape == 2 ? 0.6f : 0.45f, z});
        // 37 and 360 share no factor, so an angle comes back only after 360 props.
        object->GetTransform().SetEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
        if (shape == 2) {
            auto* shadow = object->AddComponent<BlobShadow>();
            shadow->Radius = 0.55f;
        }
    }

    auto* dust = GameObject::Create("Dust");
    dust->GetTransform().SetPosition({0, 0.2f, -2});
    auto* ps = dust->AddComponent<ParticleSystem>();
    ps->EmissionRate = 40.0f;
    ps->StartLifetime = {0.6f, 1.0f};
    ps->StartSpeed = {0.5f, 1.5f};
    ps->StartSize = {0.3f, 0.6f};
    ps->StartColor = {0.95f, 0.9f, 0.8f, 0.8f};
    ps->Shape = ParticleShape::Hemisphere;
    ps->ShapeRadius = 0.5f;
}

namespace {
// Corners run from lower left through lower right, with y pointing up, and each is paired with its
// uv.
void Quad(DrawList2D& list, glm::vec2 lo, glm::vec2 hi, glm::vec4 color) {
    const glm::vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.AddQuad(corners, uvs, color, 0);
}
}  // namespace

// Clears the list first, so one list can be refilled. The four fixed quads are always added, so a
// quadCount below 4 still gives four, and 500 gives 496 tiles. Later quads lie over earlier ones.
void BuildUi(DrawList2D& list, glm::ivec2 picture, int quadCount) {
    list.Clear();
    const glm::vec2 size(picture);
    // Heights scale by the width too: a 540 wide picture has u = 0.5 and a top bar 70 pixels high,
    // however tall it is.
    const float u = size.x / 1080.0f;  // the UI reference is 1080 wide
    // Top bar with a coin counter.
    Quad(list, {0, size.y - 140 * u}, {size.x, size.y}, {0.10f, 0.12f, 0.25f, 0.55f});
    Quad(list, {size.x - 330 * u, size.y - 115 * u}, {size.x - 40 * u, size.y - 30 * u}, {1.0f, 0.80f, 0.25f, 1});
    // A panel of tiles at the bottom (the shop grid), and the play button.
    const glm::vec2 panelLo(40 * u, 40 * u), panelHi(size.x - 40 * u, 520 * u);
    Quad(list, panelLo, panelHi, {1, 1, 1, 0.85f});
    Quad(list, {size.x * 0.5f - 220 * u, 560 * u}, {size.x * 0.5f + 220 * u, 700 * u}, {0.98f, 0.35f, 0.45f, 1});
    const int tiles = std::max(quadCount - 4, 0);
    const int perRow = 33;
    // At 1080 wide this is 960 / 33, about 29 pixels. Sixteen rows, or 528 tiles, fit the panel's
    // height of 480; further rows rise above it.
    const float cell = (panelHi.x - panelLo.x - 40 * u) / perRow;
    for (int i = 0; i < tiles; ++i) {
        const int r = i / perRow, c = i % perRow;
        const glm::vec2 lo = panelLo + glm::vec2(20 * u + static_cast<float>(c) * cell, 20 * u + static_cast<float>(r) * cell);
        const float hue = static_cast<float>(i % 6) / 6.0f;
        Quad(list, lo, lo + glm::vec2(cell * 0.8f), {0.4f + 0.6f * hue, 0.9f - 0.5f * hue, 0.6f + 0.3f * hue, 1});
    }
}

}  // namespace renderdemo
