/*
 * Builds the sugar candy out of scene objects and, when it is to be played, connects them to a
 * Honeycomb component. BuildCandy puts that component on the root first and passes it through the
 * shape, piece, crack and needle builders, which hand it what they make. BuildCandyLook runs the
 * shape and piece builders with a null candy, which leaves geometry without game components.
 * RegisterCandies ties BuildCandy to each shape's template name. The scatter is computed from
 * indices, so a shape gets the same bubbles and cracks on each build.
 */
#include "Content/MiniGames/SugarHoneycomb/HoneycombCandy.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <numbers>

#include "Content/Scenery/Scenery.h"
#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/TrailRenderer.h"
#include "GameAsset/MiniGames/SugarHoneycomb/Honeycomb.h"

namespace content::honeycomb {
namespace {

using engine::GameObject;
using namespace MiniGame::SugarHoneycomb;

constexpr float kPi = std::numbers::pi_v<float>;
// The pressed shape and the wedges are extruded by this same depth, so their faces lie flush and
// kFace, at -0.18, holds for both.
constexpr float kThickness = 0.36f;
// The candy's face, towards the camera.
constexpr float kFace = -kThickness * 0.5f;
// The needle's tip reaches down from the cutting plane to the candy's face.
constexpr float kTipDepth = kFace - MiniGame::SugarHoneycomb::Honeycomb::kNeedleZ;

const glm::vec4 kAmber{0.93f, 0.64f, 0.22f, 1.0f};
const glm::vec4 kAmberDeep{0.86f, 0.55f, 0.16f, 1.0f};
const glm::vec4 kShapeAmber{0.98f, 0.74f, 0.32f, 1.0f};
const glm::vec4 kGroove{0.52f, 0.28f, 0.08f, 1.0f};
const glm::vec4 kBubble{0.80f, 0.48f, 0.12f, 1.0f};
const glm::vec4 kCrack{0.30f, 0.14f, 0.04f, 1.0f};

/// A repeatable scatter for the candy's look, apart from the game's seeded draws.
float Hash(int i) {
    const float s = std::sin(static_cast<float>(i) * 12.9898f + 78.233f) * 43758.5453f;
    // Taking the floor away leaves a fraction from 0 up to 1, also for negative s: -2.3 becomes
    // 0.7.
    return s - std::floor(s);
}

/// A flat bar from a to b lying on the candy's face, the width across, the height off it.
void Bar(GameObject* parent, const std::string& name, glm::vec2 a, glm::vec2 b, float width, float z,
         const std::shared_ptr<engine::Material>& material) {
    const glm::vec2 d = b - a;
    const float length = glm::length(d);
    // Two points that coincide give no direction and would leave a stray square, so they are
    // skipped.
    if (length < 1e-5f) return;
    const glm::vec2 mid = 0.5f * (a + b);
    const float angle = std::atan2(d.y, d.x) * 180.0f / kPi;
    // The box is one width longer than the segment, half of it at each end, so bars meeting at a
    // corner overlap and leave no notch. A segment of length 1 and width 0.05 gets a box 1.05
    // long.
    scenery::Prop(parent, name, engine::Mesh::Box(), material, {mid.x, mid.y, z},
                  {length + width, width, 0.05f}, {0.0f, 0.0f, angle});
}

void BuildShape(GameObject& root, Honeycomb* candy, const ShapeDef& shape) {
    GameObject* core = GameObject::Create("Shape", &root);
    scenery::Prop(core, "Sugar", engine::Mesh::Extrude(shape.Outline, kThickness),
                  scenery::Paint(kShapeAmber), {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
    // The outline pressed into the face: a dark groove the needle follows.
    auto groove = scenery::Paint(kGroove);
    // The modulo closes the loop: with 5 points the last bar runs from point 4 back to point 0.
    for (size_t i = 0; i < shape.Outline.size(); ++i) {
        Bar(core, "Groove" + std::to_string(i), shape.Outline[i],
            shape.Outline[(i + 1) % shape.Outline.size()], 0.05f, kFace - 0.01f, groove);
    }
    // A null candy asks for the look alone, so the outline component is not made either.
    if (!candy) return;
    candy->SetShape(core);

    auto* outline = GameObject::Create("Outline", &root)->AddComponent<ShapeOutline>();
    // These are the same points the mesh and the groove were made from, so the component's outline
    // matches the one on screen.
    outline->SetPoints(shape.Outline);
    candy->SetShapeOutline(outline);
}

// Cuts the ring around the shape into kPieceCount equal wedges. The count must be even, because
// the pairing at the end would leave the last wedge of an odd count without a partner.
void BuildPieces(GameObject& root, Honeycomb* candy, const ShapeDef& shape) {
    GameObject* ring = GameObject::Create("Pieces", &root);
    auto bubble = scenery::Paint(kBubble);
    // One mesh and one material are shared by the bubbles of all wedges.
    auto bubbleMesh = engine::Mesh::Sphere(0.5f, 10, 6);
    std::vector<OuterPiece*> pieces;
    const float step = 2.0f * kPi / static_cast<float>(kPieceCount);
    for (int i = 0; i < kPieceCount; ++i) {
        // Seams off the vertical, so no piece is cut right through the needle's start.
        const float a0 = step * (static_cast<float>(i) + 0.25f);
        const float a1 = a0 + step;
        GameObject* object = GameObject::Create("Piece" + std::to_string(i), ring);
        const auto shade = i % 2 == 0 ? kAmber : kAmberDeep;
        scenery::Prop(object, "Sugar", engine::Mesh::Extrude(WedgePiece(shape.Outline, a0, a1), kThickness),
                      scenery::Paint(shade), {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
        // The honeycomb's air bubbles on the face.
        const float mid = 0.5f * (a0 + a1);
        for (int b = 0; b < 5; ++b) {
            // The angle stays between 15 and 85 percent of the wedge, which keeps bubbles off the
            // seams.
            const float a = a0 + step * (0.15f + 0.7f * Hash(i * 17 + b));
            const float inner = RadiusAt(shape.Outline, a) + 0.2f;
            // Scatters the bubble between 0.2 outside the outline and 0.2 inside the rim. This
            // needs more than 0.4 between outline and rim at that angle, or the range turns inside
            // out.
            const float r = inner + (kCandyRadius - 0.2f - inner) * Hash(i * 31 + b + 7);
            const float size = 0.07f + 0.08f * Hash(i * 13 + b + 3);
            scenery::Prop(object, "Bubble" + std::to_string(b), bubbleMesh, bubble,
                          {r * std::cos(a), r * std::sin(a), kFace}, {size, size, 0.03f});
        }
        if (!candy) continue;
        auto* piece = object->AddComponent<OuterPiece>();
        // The wedge breaks away along its bisector, a unit vector pointing out from the candy's
        // centre.
        piece->SetBreakDir({std::cos(mid), std::sin(mid), 0.0f});
        pieces.push_back(piece);
    }
    if (!candy) return;
    // Opposite wedges break together: one tap splits the candy on both sides.
    for (int g = 0; g < kPieceCount / 2; ++g) {
        // Half the count further on is half a turn further round. With 8 wedges, wedge 1 would
        // pair with wedge 5.
        candy->EditOuterPieces().push_back(
            {{pieces[static_cast<size_t>(g)], pieces[static_cast<size_t>(g + kPieceCount / 2)]}});
    }
}

// Unlike the shape and piece builders, this one needs a real candy, as does BuildNeedle.
void BuildCracks(GameObject& root, Honeycomb* candy) {
    GameObject* cracks = GameObject::Create("Cracks", &root);
    auto crack = scenery::Paint(kCrack);
    int n = 0;
    // Headings start 1.6 radians apart, close to a quarter turn, so the four lines spread over the
    // whole face.
    for (int line = 0; line < 4; ++line) {
        // Jagged lines from the middle out to the rim.
        const float heading = 0.4f + 1.6f * static_cast<float>(line) + 0.5f * Hash(line + 40);
        glm::vec2 at{0.3f * Hash(line + 50) - 0.15f, 0.3f * Hash(line + 60) - 0.15f};
        for (int s = 0; s < 6; ++s) {
            // Each segment strays up to 0.35 radians either side of the heading, not of the
            // previous segment, so a line zigzags without curling back.
            const float a = heading + 0.7f * (Hash(line * 9 + s) - 0.5f);
            const glm::vec2 next = at + 0.42f * glm::vec2(std::cos(a), std::sin(a));
            // The cracks sit 0.02 nearer the camera than the groove bars, so they show where the
            // two cross.
            Bar(cracks, "Crack" + std::to_string(n++), at, next, 0.06f, kFace - 0.03f, crack);
            at = next;
        }
    }
    // Hidden from the start; the candy holds the object so that it can be shown later.
    cracks->SetActive(false);
    candy->SetCracks(cracks);
}

std::shared_ptr<const engine::AnimatorController> NeedleAnimator() {
    // Built on the first call and then shared by the needles of all candies, which is why it is
    // handed out as const.
    static std::shared_ptr<const engine::AnimatorController> shared = [] {
        auto clip = std::make_shared<engine::AnimationClip>("NeedleCut", 0.24f, true);
        // A quick scratching wobble about the tip.
        clip->Add("Body", engine::TrackProperty::Rotation,
                  {{0.0f, {0.0f, 0.0f, -4.0f}}, {0.12f, {3.0f, 0.0f, 4.0f}}, {0.24f, {0.0f, 0.0f, -4.0f}}});
        auto controller = std::make_shared<engine::AnimatorController>("Needle");
        controller->SetDefaultState(controller->AddState("Cut", clip));
        return controller;
    }();
    return shared;
}

void BuildNeedle(GameObject& root, Honeycomb* candy) {
    GameObject* object = GameObject::Create("Needle", &root);
    auto* needle = object->AddComponent<NeedleController>();
    GameObject* model = GameObject::Create("Model", object);
    model->GetTransform().SetLocalPosition({0.0f, 0.0f, kTipDepth});
    // Body's origin is the needle's point and the parts are laid out from it along up: the cone
    // from 0 to 0.18, the shaft from 0.18 to 2.78, the head centred at 2.9. Turning Body therefore
    // swings the needle while the point stays put.
    GameObject* body = GameObject::Create("Body", model);
    const glm::vec3 up = glm::normalize(glm::vec3(0.42f, 0.5f, -1.0f));
    const glm::quat along = glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), up);
    auto steel = scenery::Paint({0.80f, 0.83f, 0.88f, 1.0f}, {0.06f, 0.06f, 0.08f});
    constexpr float kShaft = 2.6f;
    GameObject* shaft = scenery::Prop(body, "Shaft", engine::Mesh::Cylinder(0.5f, 1.0f, 12), steel,
                                      up * (0.18f + kShaft * 0.5f), {0.07f, kShaft, 0.07f});
    shaft->GetTransform().SetLocalRotation(along);
    GameObject* point = scenery::Prop(body, "Point", engine::Mesh::Cone(0.5f, 1.0f, 12), steel, up * 0.09f,
                                      {0.07f, 0.18f, 0.07f});
    // Turned the opposite way from the shaft, so the cone narrows towards the origin.
    point->GetTransform().SetLocalRotation(glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), -up));
    scenery::Prop(body, "Head", engine::Mesh::Sphere(0.5f, 14, 10),
                  scenery::Paint({0.90f, 0.22f, 0.26f, 1.0f}, {0.08f, 0.0f, 0.0f}), up * (kShaft + 0.3f),
                  glm::vec3(0.32f));
    auto* anim = model->AddComponent<engine::Animator>();
    anim->SetController(NeedleAnimator());
    // Speed 0 holds the wobble still until the needle is set going.
    anim->SetSpeed(0.0f);
    needle->SetNeedleAnim(anim);

    // The cut line the tip leaves in the sugar; it stays for the whole game.
    GameObject* tip = GameObject::Create("Tip", object);
    tip->GetTransform().SetLocalPosition({0.0f, 0.0f, kTipDepth - 0.02f});
    auto* trail = tip->AddComponent<engine::TrailRenderer>();
    trail->Time = 120.0f;
    trail->StartWidth = 0.09f;
    trail->EndWidth = 0.09f;
    trail->StartColor = {0.42f, 0.20f, 0.05f, 1.0f};
    trail->EndColor = {0.42f, 0.20f, 0.05f, 1.0f};
    trail->MinVertexDistance = 0.04f;
    // At the 0.04 spacing, 1024 points cover about 41 units of path; a much longer outline would
    // need more.
    trail->MaxPoints = 1024;
    needle->SetTipTrail(trail);

    GameObject* spark = GameObject::Create("Spark", tip);
    auto* sparks = spark->AddComponent<engine::ParticleSystem>();
    sparks->Looping = true;
    sparks->EmissionRate = 40.0f;
    // At 40 a second and at most 0.35 seconds of life, about 14 sparks are alive together, well
    // under this cap.
    sparks->MaxParticles = 40;
    sparks->StartLifetime = {0.15f, 0.35f};
    sparks->StartSpeed = {0.8f, 2.0f};
    sparks->StartSize = {0.05f, 0.11f};
    sparks->EndSize = 0.3f;
    sparks->StartColor = {1.0f, 0.92f, 0.55f, 1.0f};
    sparks->EndColor = {1.0f, 0.55f, 0.15f, 0.0f};
    sparks->GravityModifier = 0.3f;
    sparks->Shape = engine::ParticleShape::Hemisphere;
    sparks->ShapeRadius = 0.05f;
    sparks->Additive = true;
    spark->GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    // The sparks loop for as long as the object is active, so switching it is what starts and
    // stops them.
    spark->SetActive(false);
    needle->SetSparkFX(spark);
    candy->SetNeedle(needle);
}

}  // namespace

void BuildCandy(GameObject& root, const ShapeDef& shape) {
    root.SetName(shape.Template);
    // Added before the builders run, because they store their results in it.
    auto* candy = root.AddComponent<Honeycomb>();
    candy->SetNeedleSpeed(shape.NeedleSpeed);
    BuildShape(root, candy, shape);
    BuildPieces(root, candy, shape);
    BuildCracks(root, candy);
    BuildNeedle(root, candy);
}

void BuildCandyLook(GameObject& root, const ShapeDef& shape) {
    // Cracks and needle are skipped because their builders use the candy without a null check.
    BuildShape(root, nullptr, shape);
    BuildPieces(root, nullptr, shape);
}

void RegisterCandies() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    for (const ShapeDef& shape : Shapes()) {
        // The lambda keeps a reference to the shape, so the list Shapes() returns must stay alive
        // and in place as long as the templates can be used.
        engine::Templates::Register(shape.Template, [&shape](GameObject& root) { BuildCandy(root, shape); });
    }
}

}  // namespace content::honeycomb
