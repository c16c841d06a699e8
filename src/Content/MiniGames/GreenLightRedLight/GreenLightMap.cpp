#include "Content/MiniGames/GreenLightRedLight/GreenLightMap.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "Content/Scenery/Scenery.h"
#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "GameAsset/MiniGames/GreenLightRedLight/DollBehavior.h"
#include "GameAsset/MiniGames/GreenLightRedLight/FinishLine.h"
#include "GameAsset/Util/TagHelper.h"

namespace content::greenlight {
namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using glm::vec3;
using glm::vec4;
using MiniGame::GreenLightRedLight::DollBehavior;

struct Meshes {
    std::shared_ptr<Mesh> Cube = Mesh::Box();
    std::shared_ptr<Mesh> Ball = Mesh::Sphere(0.5f, 12, 8, false);
    std::shared_ptr<Mesh> Rod = Mesh::Cylinder(0.5f, 1.0f, 10, false);
    std::shared_ptr<Mesh> Cone = Mesh::Cone(0.5f, 1.0f, 12, false);
};

const Meshes& Shared() {
    static const Meshes meshes;
    return meshes;
}

using scenery::Paint;
using scenery::Prop;

/// A solid box, drawn and collided with.
GameObject* Block(GameObject* parent, const std::string& name, const std::shared_ptr<Material>& material,
                  const vec3& center, const vec3& size, std::string_view tag = TagHelper::UNTAGGED) {
    return scenery::Block(parent, name, Shared().Cube, material, center, size, vec3(0.0f), tag);
}

/// A painted stripe lying on the ground across the field.
void Stripe(GameObject* parent, const std::string& name, float z, float depth, const vec4& color) {
    Prop(parent, name, Shared().Cube, Paint(color), {0.0f, 0.012f, z},
         {2.0f * FieldLayout::kHalfWidth, 0.02f, depth});
}

void Tree(GameObject* parent, const vec3& at, float size) {
    GameObject* tree = GameObject::Create("Tree", parent);
    tree->GetTransform().SetLocalPosition(at);
    tree->GetTransform().SetLocalScale(vec3(size));
    const auto bark = Paint({0.50f, 0.33f, 0.22f, 1.0f});
    Prop(tree, "trunk", Shared().Rod, bark, {0.0f, 1.6f, 0.0f}, {0.55f, 3.2f, 0.55f});
    Prop(tree, "branch_l", Shared().Rod, bark, {-0.7f, 3.2f, 0.0f}, {0.22f, 1.8f, 0.22f},
         {0.0f, 0.0f, 40.0f});
    Prop(tree, "branch_r", Shared().Rod, bark, {0.8f, 3.4f, 0.0f}, {0.2f, 1.6f, 0.2f}, {0.0f, 0.0f, -45.0f});
    // Bare but for a few round tufts, as the field's famous tree.
    const auto leaves = Paint({0.36f, 0.70f, 0.30f, 1.0f});
    Prop(tree, "tuft_a", Shared().Ball, leaves, {-1.4f, 4.0f, 0.0f}, {1.3f, 1.0f, 1.1f});
    Prop(tree, "tuft_b", Shared().Ball, leaves, {1.5f, 4.2f, 0.2f}, {1.2f, 0.9f, 1.0f});
    Prop(tree, "tuft_c", Shared().Ball, leaves, {0.1f, 4.6f, -0.2f}, {1.6f, 1.1f, 1.3f});
}

/// The doll's two poses: facing the tree (rest), and turned round to watch the field.
std::shared_ptr<const engine::AnimatorController> DollController() {
    static const std::shared_ptr<const engine::AnimatorController> shared = [] {
        auto controller = std::make_shared<engine::AnimatorController>("Doll");
        controller->AddParameter(MiniGame::GreenLightRedLight::DollBehavior::kLookBack,
                                 engine::AnimatorParameterType::Bool);
        auto away = std::make_shared<engine::AnimationClip>("FaceTree", 1.0f, true);
        away->Add("turn", engine::TrackProperty::Rotation, {{0.0f, {0.0f, 0.0f, 0.0f}}});
        away->Add("head", engine::TrackProperty::Rotation,
                  {{0.0f, {0.0f, -6.0f, 0.0f}}, {1.0f, {0.0f, 6.0f, 0.0f}}, {2.0f, {0.0f, -6.0f, 0.0f}}});
        auto watch = std::make_shared<engine::AnimationClip>("LookBack", 1.0f, true);
        watch->Add("turn", engine::TrackProperty::Rotation, {{0.0f, {0.0f, 179.0f, 0.0f}}});
        watch->Add(
            "head", engine::TrackProperty::Rotation,
            {{0.0f, {4.0f, -10.0f, 0.0f}}, {0.75f, {4.0f, 10.0f, 0.0f}}, {1.5f, {4.0f, -10.0f, 0.0f}}});
        const int faceTree = controller->AddState("FaceTree", away);
        const int lookBack = controller->AddState("LookBack", watch);
        controller->SetDefaultState(faceTree);
        engine::AnimatorTransition toWatch;
        toWatch.From = faceTree;
        toWatch.To = lookBack;
        toWatch.Duration = 0.35f;
        toWatch.Conditions = {{engine::AnimatorConditionMode::If, DollBehavior::kLookBack}};
        controller->AddTransition(toWatch);
        engine::AnimatorTransition toTree = toWatch;
        toTree.From = lookBack;
        toTree.To = faceTree;
        toTree.Conditions = {{engine::AnimatorConditionMode::IfNot, DollBehavior::kLookBack}};
        controller->AddTransition(toTree);
        return controller;
    }();
    return shared;
}

}  // namespace

void BuildField(GameObject* parent) {
    GameObject* field = GameObject::Create("Field", parent);
    const float width = 2.0f * FieldLayout::kHalfWidth;
    const float length = FieldLayout::kFrontZ - FieldLayout::kBackZ;
    const float midZ = 0.5f * (FieldLayout::kFrontZ + FieldLayout::kBackZ);

    // The sand: the walkable ground, its top at y = 0.
    Block(field, "Ground", Paint({1.0f, 0.86f, 0.52f, 1.0f}), {0.0f, -0.5f, midZ}, {width, 1.0f, length},
          TagHelper::GROUND);
    // The start area, a paler pad behind the white start line.
    Prop(field, "StartArea", Shared().Cube, Paint({1.0f, 0.94f, 0.78f, 1.0f}),
         {0.0f, 0.006f, 0.5f * (FieldLayout::kStartZ + FieldLayout::kStartAreaZ)},
         {width, 0.01f, FieldLayout::kStartZ - FieldLayout::kStartAreaZ});
    Stripe(field, "StartLine", FieldLayout::kStartZ, 0.35f, {1.0f, 1.0f, 1.0f, 1.0f});
    // Coloured lines mark the way, so the player sees how far is left.
    const vec4 lineColors[] = {
        {1.0f, 0.45f, 0.62f, 1.0f}, {0.30f, 0.80f, 0.78f, 1.0f}, {1.0f, 0.75f, 0.25f, 1.0f}};
    int line = 0;
    for (float z = 10.0f; z < FieldLayout::kFinishZ - 1.0f; z += 10.0f, ++line) {
        Stripe(field, "Line" + std::to_string(line), z, 0.6f, lineColors[line % 3]);
    }

    // The finish line: a red band on the ground and, above it, the trigger that ends the run.
    Stripe(field, "FinishPaint", FieldLayout::kFinishZ + 0.5f, 1.0f, {0.93f, 0.22f, 0.26f, 1.0f});
    GameObject* finish = GameObject::Create("FinishLine", field);
    finish->SetTag(std::string(TagHelper::FINISH_LINE));
    finish->GetTransform().SetLocalPosition({0.0f, 1.5f, FieldLayout::kFinishZ + 0.5f});
    auto* trigger = finish->AddComponent<engine::BoxCollider>();
    trigger->SetSize({width, 3.0f, 1.0f});
    trigger->SetIsTrigger(true);
    finish->AddComponent<MiniGame::GreenLightRedLight::FinishLine>();
    // Two posts carry a banner over the line.
    const auto post = Paint({1.0f, 1.0f, 1.0f, 1.0f});
    for (float x : {-FieldLayout::kHalfWidth + 0.4f, FieldLayout::kHalfWidth - 0.4f}) {
        Prop(field, "FinishPost", Shared().Rod, post, {x, 2.0f, FieldLayout::kFinishZ + 0.5f},
             {0.3f, 4.0f, 0.3f});
    }
    Prop(field, "FinishBanner", Shared().Cube, Paint({0.93f, 0.22f, 0.26f, 1.0f}),
         {0.0f, 3.8f, FieldLayout::kFinishZ + 0.5f}, {width - 0.8f, 0.6f, 0.12f});

    // Pink walls on three sides and a low back wall: the characters stay on the field.
    const auto wall = Paint({0.98f, 0.62f, 0.72f, 1.0f});
    const auto coping = Paint({1.0f, 0.86f, 0.90f, 1.0f});
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (FieldLayout::kHalfWidth + 0.5f);
        Block(field, side < 0 ? "WallLeft" : "WallRight", wall, {x, 2.5f, midZ}, {1.0f, 5.0f, length});
        Prop(field, "Coping", Shared().Cube, coping, {x, 5.1f, midZ}, {1.3f, 0.25f, length});
    }
    Block(field, "WallFront", Paint({0.70f, 0.86f, 0.98f, 1.0f}), {0.0f, 4.0f, FieldLayout::kFrontZ + 0.5f},
          {width + 2.0f, 8.0f, 1.0f});
    Block(field, "WallBack", wall, {0.0f, 0.75f, FieldLayout::kBackZ - 0.5f}, {width + 2.0f, 1.5f, 1.0f});
    // Painted clouds on the front wall, behind the doll.
    const auto white = Paint({1.0f, 1.0f, 1.0f, 1.0f});
    for (const vec3& c : {vec3(-7.0f, 5.5f, 0.0f), vec3(6.0f, 6.2f, 0.0f), vec3(-1.5f, 7.0f, 0.0f)}) {
        Prop(field, "WallCloud", Shared().Ball, white, {c.x, c.y, FieldLayout::kFrontZ - 0.05f},
             {3.2f, 1.4f, 0.2f});
    }
    Tree(field, {0.0f, 0.0f, FieldLayout::kDollZ + 3.5f}, 2.0f);
}

DollBehavior* BuildDoll(GameObject* parent) {
    GameObject* doll = GameObject::Create("Doll", parent);
    doll->GetTransform().SetLocalPosition({0.0f, 0.0f, FieldLayout::kDollZ});
    doll->GetTransform().SetLocalScale(vec3(2.2f));
    // The stand the doll turns on.
    Prop(doll, "stand", Shared().Rod, Paint({0.85f, 0.85f, 0.90f, 1.0f}), {0.0f, 0.15f, 0.0f},
         {2.4f, 0.3f, 2.4f});

    // At rest the doll faces +z, its back to the field; "turn" swings it round. The doll is the
    // farm's scarecrow, Old Hay: a sack head under a wide straw hat with a sunflower, a
    // red shirt with its arms out on the crossbar, blue overalls and straw at every cuff,
    // bright enough to read from the far end of the field.
    GameObject* turn = GameObject::Create("turn", doll);
    const auto straw = Paint({1.0f, 0.82f, 0.30f, 1.0f});
    const auto sack = Paint({0.90f, 0.76f, 0.52f, 1.0f});
    const auto shirt = Paint({0.90f, 0.20f, 0.18f, 1.0f});
    const auto check = Paint({1.0f, 0.95f, 0.88f, 1.0f});
    const auto overalls = Paint({0.22f, 0.45f, 0.86f, 1.0f});
    const auto wood = Paint({0.52f, 0.34f, 0.20f, 1.0f});
    const auto ink = Paint({0.10f, 0.08f, 0.08f, 1.0f});
    Prop(turn, "post", Shared().Rod, wood, {0.0f, 0.9f, -0.25f}, {0.3f, 1.8f, 0.3f});
    for (float x : {-0.38f, 0.38f}) {
        Prop(turn, "leg", Shared().Rod, overalls, {x, 1.35f, 0.0f}, {0.5f, 1.7f, 0.5f});
        Prop(turn, "boot", Shared().Ball, wood, {x, 0.42f, 0.14f}, {0.55f, 0.4f, 0.75f});
        Prop(turn, "cuff_straw", Shared().Cone, straw, {x, 0.62f, 0.0f}, {0.6f, 0.35f, 0.6f},
             {180.0f, 0.0f, 0.0f});
    }
    Prop(turn, "shirt", Shared().Ball, shirt, {0.0f, 3.25f, 0.0f}, {1.7f, 1.8f, 1.25f});
    Prop(turn, "bib", Shared().Cube, overalls, {0.0f, 2.75f, 0.42f}, {1.1f, 1.1f, 0.5f});
    Prop(turn, "pants", Shared().Ball, overalls, {0.0f, 2.3f, 0.0f}, {1.55f, 0.9f, 1.2f});
    Prop(turn, "patch", Shared().Cube, check, {0.28f, 2.85f, 0.68f}, {0.34f, 0.34f, 0.04f});
    for (float side : {-1.0f, 1.0f}) {
        Prop(turn, "strap", Shared().Cube, overalls, {side * 0.42f, 3.55f, 0.52f}, {0.2f, 0.9f, 0.1f});
        Prop(turn, "button", Shared().Ball, straw, {side * 0.42f, 3.2f, 0.6f}, {0.16f, 0.16f, 0.08f});
        // The arms lie along the crossbar, straw bursting from each sleeve.
        Prop(turn, "arm", Shared().Rod, shirt, {side * 1.25f, 3.65f, 0.0f}, {0.42f, 1.5f, 0.42f},
             {0.0f, 0.0f, 90.0f});
        Prop(turn, "stripe", Shared().Rod, check, {side * 1.25f, 3.65f, 0.0f}, {0.44f, 0.14f, 0.44f},
             {0.0f, 0.0f, 90.0f});
        Prop(turn, "hand_straw", Shared().Cone, straw, {side * 2.2f, 3.65f, 0.0f}, {0.55f, 0.6f, 0.55f},
             {0.0f, 0.0f, -side * 90.0f});
    }

    GameObject* head = GameObject::Create("head", turn);
    head->GetTransform().SetLocalPosition({0.0f, 4.85f, 0.0f});
    Prop(head, "face", Shared().Ball, sack, {0.0f, 0.0f, 0.0f}, {1.35f, 1.3f, 1.2f});
    // Button eyes, a carrot nose and a stitched grin.
    for (float side : {-1.0f, 1.0f}) {
        Prop(head, "eye", Shared().Rod, ink, {side * 0.26f, 0.12f, 0.56f}, {0.26f, 0.06f, 0.26f},
             {90.0f, 0.0f, 0.0f});
        Prop(head, "eye_shine", Shared().Ball, check, {side * 0.26f + 0.05f, 0.17f, 0.6f},
             {0.07f, 0.07f, 0.03f});
        Prop(head, "cheek", Shared().Ball, Paint({1.0f, 0.55f, 0.45f, 1.0f}), {side * 0.42f, -0.14f, 0.5f},
             {0.2f, 0.12f, 0.06f});
    }
    Prop(head, "nose", Shared().Cone, Paint({1.0f, 0.50f, 0.10f, 1.0f}), {0.0f, -0.05f, 0.72f},
         {0.18f, 0.4f, 0.18f}, {90.0f, 0.0f, 0.0f});
    for (int i = -3; i <= 3; ++i) {
        const float x = 0.09f * static_cast<float>(i);
        Prop(head, "stitch", Shared().Cube, ink, {x, -0.33f + 0.012f * static_cast<float>(i * i), 0.55f},
             {0.035f, 0.12f, 0.04f});
    }
    Prop(head, "grin", Shared().Cube, ink, {0.0f, -0.3f, 0.56f}, {0.6f, 0.03f, 0.03f});
    // The straw hat: a wide brim, a crown with a red band and a sunflower, hay sticking out below.
    Prop(head, "brim", Shared().Rod, straw, {0.0f, 0.45f, 0.0f}, {2.4f, 0.08f, 2.4f});
    Prop(head, "crown", Shared().Rod, straw, {0.0f, 0.75f, 0.0f}, {1.15f, 0.6f, 1.15f});
    Prop(head, "band", Shared().Rod, shirt, {0.0f, 0.55f, 0.0f}, {1.18f, 0.14f, 1.18f});
    Prop(head, "sunflower", Shared().Ball, Paint({1.0f, 0.88f, 0.10f, 1.0f}), {0.42f, 0.62f, 0.45f},
         {0.42f, 0.42f, 0.12f});
    Prop(head, "sunflower_heart", Shared().Ball, wood, {0.42f, 0.62f, 0.5f}, {0.18f, 0.18f, 0.06f});
    for (float side : {-1.0f, 1.0f}) {
        Prop(head, "hay", Shared().Cone, straw, {side * 0.66f, 0.2f, 0.0f}, {0.3f, 0.45f, 0.3f},
             {0.0f, 0.0f, side * 120.0f});
    }

    auto* anim = doll->AddComponent<engine::Animator>();
    anim->SetController(DollController());
    auto* behavior = doll->AddComponent<DollBehavior>();
    behavior->SetAnim(anim);
    return behavior;
}

}  // namespace content::greenlight
