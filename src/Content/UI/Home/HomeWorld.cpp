/*
 * Assembles the home scene's object tree and hands back raw pointers to the parts that other code
 * needs. Scenery, sun, camera and the chicken's anchor hang under one "HomeWorld" root, while the
 * HomeManager sits on an object of its own outside that root. The manager is created last because
 * it is given the spawn point and the cloud group, which must exist by then. Meshes are
 * function-level statics, so repeated props share one copy that is kept between builds.
 */
#include "Content/UI/Home/HomeWorld.h"

#include <glm/glm.hpp>
#include <memory>
#include <tuple>

#include "Content/UI/Home/GamePreviews.h"
#include "Content/UI/Home/HomeSky.h"
#include "Content/Scenery/Scenery.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "GameAsset/Home/HomeManager.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using glm::vec3;
using glm::vec4;

// Wraps the shared scenery helper for props of one flat colour. Position, scale and rotation are
// passed straight on, and callers here give them relative to the parent.
GameObject* Prop(GameObject* parent, const char* name, const std::shared_ptr<Mesh>& mesh, const vec4& color,
                 const vec3& position, const vec3& scale, const vec3& euler = vec3(0.0f)) {
    return scenery::Prop(parent, name, mesh, scenery::Paint(color), position, scale, euler);
}

// Builds a tree from a trunk and two overlapping cones in the tree's own space, then lets the
// parent's uniform scale set the real size. At size 2.0 the 0.8 high trunk becomes 1.6 high, and
// the crowns move up in step, so change proportions here and sizes at the call.
void Tree(GameObject* parent, const vec3& at, float size) {
    static const auto trunk = Mesh::Cylinder(0.5f, 1.0f, 6, false);
    static const auto crown = Mesh::Cone(0.5f, 1.0f, 7, false);
    GameObject* tree = GameObject::Create("Tree", parent);
    tree->GetTransform().SetLocalPosition(at);
    tree->GetTransform().SetLocalScale(vec3(size));
    Prop(tree, "trunk", trunk, {0.55f, 0.36f, 0.22f, 1.0f}, {0.0f, 0.4f, 0.0f}, {0.28f, 0.8f, 0.28f});
    Prop(tree, "crown_low", crown, {0.20f, 0.66f, 0.32f, 1.0f}, {0.0f, 1.25f, 0.0f}, {1.3f, 1.2f, 1.3f});
    Prop(tree, "crown_high", crown, {0.28f, 0.76f, 0.36f, 1.0f}, {0.0f, 1.9f, 0.0f}, {0.95f, 1.0f, 0.95f});
}

// Groups three stretched spheres under one object, so a cloud moves and scales as a whole. The
// mesh and material are shared by every cloud, so a change to the material shows on all of them.
void Cloud(GameObject* parent, const vec3& at, float size) {
    static const auto puff = Mesh::Sphere(0.5f, 8, 6, false);
    // Clouds glow a little so their shaded undersides stay white, not grey.
    static const auto material = [] {
        auto m = Material::Create({1.0f, 1.0f, 1.0f, 1.0f});
        m->Emission = vec3(0.35f);
        return m;
    }();
    GameObject* cloud = GameObject::Create("Cloud", parent);
    cloud->GetTransform().SetLocalPosition(at);
    cloud->GetTransform().SetLocalScale(vec3(size));
    // The loop's "at" hides the parameter of the same name: here it is a puff's offset inside the
    // cloud. The cloud itself has to be placed before the loop, as above.
    for (auto [name, at, scale] : {std::tuple{"puff_a", vec3(0.0f), vec3(1.6f, 1.0f, 1.0f)},
                                   std::tuple{"puff_b", vec3(0.7f, 0.25f, 0.0f), vec3(1.1f, 1.1f, 0.9f)},
                                   std::tuple{"puff_c", vec3(-0.75f, 0.1f, 0.1f), vec3(1.0f, 0.8f, 0.8f)}}) {
        GameObject* piece = GameObject::Create(name, cloud);
        piece->GetTransform().SetLocalPosition(at);
        piece->GetTransform().SetLocalScale(scale);
        piece->AddComponent<engine::MeshRenderer>(puff, material);
    }
}

}  // namespace

HomeWorld BuildHomeWorld() {
    HomeWorld world;
    GameObject* root = GameObject::Create("HomeWorld");
    root->AddComponent<HomeSky>();
    root->AddComponent<GamePreviewWarmup>();

    scenery::AddSun(root, {50.0f, -30.0f, 0.0f}, 1.05f);
    scenery::AddMainCamera(root, {0.0f, 1.5f, -10.0f}, {0.0f, 0.25f, -5.5f}, 50.0f, 200.0f);

    // The island: a wide grass disc with a sandy rim, and a podium for the chicken.
    static const auto disc = Mesh::Cylinder(0.5f, 1.0f, 24, false);
    // With a disc of radius 0.5, the scales give the sand a radius of 17 and the grass 15, which
    // leaves a rim 2 wide. The sand's top lies at -0.62 + 0.5 = -0.12 and the grass top at -0.35 +
    // 0.4 = 0.05, far enough apart not to flicker.
    Prop(root, "Sand", disc, {0.98f, 0.86f, 0.58f, 1.0f}, {0.0f, -0.62f, 2.0f}, {34.0f, 1.0f, 34.0f});
    Prop(root, "Grass", disc, {0.45f, 0.82f, 0.36f, 1.0f}, {0.0f, -0.35f, 2.0f}, {30.0f, 0.8f, 30.0f});
    static const auto water = Mesh::Plane(1.0f, 1.0f, 1);
    Prop(root, "Water", water, {0.35f, 0.75f, 0.98f, 1.0f}, {0.0f, -0.9f, 20.0f}, {200.0f, 1.0f, 200.0f});

    // Podium and spawn point are children of this anchor, so moving it carries the chicken's whole
    // stand along.
    world.ChickenPos = GameObject::Create("ChickenPos", root);
    world.ChickenPos->GetTransform().SetLocalPosition({0.0f, 0.0f, -4.5f});
    Prop(world.ChickenPos, "Podium", disc, {1.0f, 0.78f, 0.30f, 1.0f}, {0.0f, -0.08f, 0.0f},
         {1.9f, 0.22f, 1.9f});
    Prop(world.ChickenPos, "PodiumTop", disc, {1.0f, 0.92f, 0.55f, 1.0f}, {0.0f, 0.04f, 0.0f},
         {1.6f, 0.06f, 1.6f});
    // The height of 0.07 is the upper face of PodiumTop, 0.04 plus half of its 0.06 thickness.
    // Change them together or the skin floats or sinks.
    GameObject* spawn = GameObject::Create("PlayerSpawnPos", world.ChickenPos);
    spawn->GetTransform().SetLocalPosition({0.0f, 0.07f, 0.0f});
    // Skins face +z; the camera looks at the chicken from its front.
    spawn->GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    spawn->GetTransform().SetLocalScale(vec3(1.0f));

    // Trees start at -0.1, a little under the grass top at 0.05, so no gap shows at the foot of a
    // trunk.
    Tree(root, {-4.2f, -0.1f, 3.0f}, 1.6f);
    Tree(root, {6.0f, -0.1f, 5.5f}, 1.9f);
    Tree(root, {-7.5f, -0.1f, 9.0f}, 2.2f);
    Tree(root, {8.0f, -0.1f, 11.0f}, 2.4f);
    Tree(root, {2.8f, -0.1f, 14.0f}, 2.0f);

    world.Clouds = GameObject::Create("CloudFX", root);
    Cloud(world.Clouds, {-7.0f, 5.0f, 18.0f}, 1.6f);
    Cloud(world.Clouds, {8.0f, 7.5f, 26.0f}, 2.2f);
    Cloud(world.Clouds, {-2.0f, 3.2f, 34.0f}, 2.0f);

    GameObject* managerObject = GameObject::Create("HomeManager");
    world.Manager = managerObject->AddComponent<HomeManager>();
    world.Manager->SetPlayerSpawnPos(&spawn->GetTransform());
    world.Manager->CloudFX = world.Clouds;
    return world;
}

}  // namespace content
