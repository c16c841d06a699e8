/*
 * Builds the glass bridge course: two platforms over a drop, pairs of panels between them, and a
 * trigger below for whoever falls. BuildMap creates it all under one "Map" object, gives the
 * controller its jump position, end position and bridge, and lists the panel pairs in the bridge's
 * steps. With presentation on, each panel also gets a hidden set of cracked pieces, which
 * ShatteringBridge finds by position and drops when the break effect is shown there. The builders
 * draw on one shared set of meshes and materials.
 */
#include "Content/MiniGames/Hopscotch/HopscotchMap.h"

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "Content/Effects/Effects.h"
#include "Content/Scenery/Scenery.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Tween/Tween.h"
#include "GameAsset/MiniGames/Hopscotch/BridgeController.h"
#include "GameAsset/MiniGames/Hopscotch/DeadZone.h"
#include "GameAsset/MiniGames/Hopscotch/FinishLine.h"
#include "GameAsset/MiniGames/Hopscotch/Glass.h"
#include "GameAsset/MiniGames/Hopscotch/HopscotchController.h"
#include "GameAsset/Util/TagHelper.h"

// The colliders keep their Bullet shape by unique_ptr; creating one needs the full type.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace content::hopscotch {
namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using glm::vec2;
using glm::vec3;
using glm::vec4;
using MiniGame::Hopscotch::BridgeController;
using MiniGame::Hopscotch::Glass;
using scenery::Paint;
using scenery::Prop;

// ---- Shared meshes and materials ----

/// The cracks a panel breaks along: a fan of jagged pieces round a point a little off centre,
/// each shrunk toward its middle so the gaps between them read as cracks.
std::vector<std::vector<vec2>> CrackPieces() {
    // All points lie in a unit square about the origin, so scaling a piece by the panel size makes
    // the set cover one panel.
    const vec2 c{0.07f, -0.06f};
    const std::array<vec2, 11> rim = {vec2{-0.5f, -0.5f}, vec2{-0.12f, -0.5f}, vec2{0.25f, -0.5f},
                                      vec2{0.5f, -0.5f},  vec2{0.5f, -0.02f},  vec2{0.5f, 0.5f},
                                      vec2{0.14f, 0.5f},  vec2{-0.22f, 0.5f},  vec2{-0.5f, 0.5f},
                                      vec2{-0.5f, 0.18f}, vec2{-0.5f, -0.2f}};
    // Each piece runs from the centre over a stretch of the rim; corners stay on their piece.
    const std::array<std::array<int, 3>, 7> spans = {
        {{0, 1, -1}, {1, 2, 3}, {3, 4, -1}, {4, 5, 6}, {6, 7, -1}, {7, 8, 9}, {9, 10, 0}}};
    // Neighbouring spans share an end point, so the pieces tile the square before they are shrunk;
    // -1 pads a span of two points. Span {4, 5, 6} with the centre gives a four-cornered piece
    // that holds the square's corner (0.5, 0.5).
    std::vector<std::vector<vec2>> pieces;
    for (const auto& span : spans) {
        std::vector<vec2> outline = {c};
        for (int index : span) {
            if (index >= 0) outline.push_back(rim[static_cast<size_t>(index)]);
        }
        vec2 middle(0.0f);
        for (const vec2& p : outline) middle += p;
        middle /= static_cast<float>(outline.size());
        // Moves each corner a tenth of the way to the piece's mean, which therefore stays put. In
        // the first piece the mean is about (-0.183, -0.353), so the shared centre (0.07, -0.06)
        // becomes about (0.045, -0.089).
        for (vec2& p : outline) p = middle + (p - middle) * 0.9f;
        pieces.push_back(outline);
    }
    return pieces;
}

// The meshes and materials that the whole map shares. The meshes are of unit size, so the scale
// given to a prop is its real size.
struct Look {
    std::shared_ptr<Mesh> Cube = Mesh::Box();
    std::shared_ptr<Mesh> Ball = Mesh::Sphere(0.5f, 12, 8, true);
    std::shared_ptr<Mesh> Rod = Mesh::Cylinder(0.5f, 1.0f, 10, false);
    std::vector<std::shared_ptr<Mesh>> Pieces;
    // Parallel to Pieces: entry i is the mean of piece i's outline, measured from the middle of
    // the panel, and so tells which way that piece drifts when it falls.
    std::vector<vec2> PieceCentres;
    // Clear, faintly blue glass; the lit path glows mint through it.
    std::shared_ptr<Material> Glass = Translucent({0.70f, 0.90f, 1.0f, 0.42f}, {0.04f, 0.07f, 0.10f});
    std::shared_ptr<Material> GlassLit = Translucent({0.45f, 1.0f, 0.72f, 0.78f}, {0.20f, 0.75f, 0.45f});
    std::shared_ptr<Material> Shine = Translucent({1.0f, 1.0f, 1.0f, 0.55f}, {0.45f, 0.45f, 0.45f});
    std::shared_ptr<Material> Shard = Translucent({0.78f, 0.94f, 1.0f, 0.6f}, {0.10f, 0.14f, 0.18f});
    std::shared_ptr<Material> Steel = Paint({0.36f, 0.38f, 0.46f, 1.0f});
    std::shared_ptr<Material> Stone = Paint({0.66f, 0.60f, 0.70f, 1.0f});
    std::shared_ptr<Material> StoneDark = Paint({0.42f, 0.36f, 0.50f, 1.0f});
    std::shared_ptr<Material> Lamp = Paint({1.0f, 0.82f, 0.45f, 1.0f}, {0.9f, 0.62f, 0.25f});
    std::shared_ptr<Material> Pink = Paint({0.98f, 0.42f, 0.62f, 1.0f});
    std::shared_ptr<Material> Teal = Paint({0.20f, 0.72f, 0.70f, 1.0f});
    std::shared_ptr<Material> Abyss = Paint({0.06f, 0.05f, 0.16f, 1.0f});

    Look() {
        for (const auto& outline : CrackPieces()) {
            // Extruded to a depth of one, so that the z scale in BuildPieces is the thickness of
            // the glass.
            Pieces.push_back(Mesh::Extrude(outline, 1.0f));
            vec2 middle(0.0f);
            for (const vec2& p : outline) middle += p;
            PieceCentres.push_back(middle / static_cast<float>(outline.size()));
        }
    }

    // Static because the default member initialisers above call it while the Look is still being
    // constructed.
    static std::shared_ptr<Material> Translucent(const vec4& color, const vec3& emission) {
        auto material = Paint(color, emission);
        material->Transparent = true;
        return material;
    }
};

// Built on the first call and kept until the program ends, so a map built again reuses the same
// meshes and materials.
const Look& Shared() {
    static const Look look;
    return look;
}

GameObject* Block(GameObject* parent, const std::string& name, const std::shared_ptr<Material>& material,
                  const vec3& center, const vec3& size, std::string_view tag = TagHelper::UNTAGGED) {
    return scenery::Block(parent, name, Shared().Cube, material, center, size, vec3(0.0f), tag);
}

// ---- The bridge that breaks into pieces ----

/// The bridge as this map has it: on top of the spark burst, the broken panel's pieces,
/// cracked apart, tumble down into the drop.
class ShatteringBridge : public BridgeController {
public:
    static constexpr float kFallTime = 1.6f;
    // Short of the abyss floor, whose top lies at -39.5, so the pieces vanish in the air and do
    // not sink through it.
    static constexpr float kFallDepth = 24.0f;

    struct Pieces {
        engine::Ref<GameObject> Group;
        // The panel's top centre. It is compared directly with the position of the break, so both
        // must be in the same space.
        vec3 At{0.0f};
    };
    // Filled by BuildMap, left then right for each step, and only with presentation on. When it is
    // empty a break shows the bursts alone.
    std::vector<Pieces> Broken;

    void Prewarm() override { content::Effects::Prewarm(content::EffectKind::Shatter); }

    // Plays the base effect and the shatter burst in all cases, then looks for the pieces that
    // belong to the broken panel. Without a match it stops there.
    void ShowGlassBreakFX(const glm::vec3& position) override {
        BridgeController::ShowGlassBreakFX(position);
        content::Effects::Shatter(position + vec3(0.0f, 0.1f, 0.0f), {0.80f, 0.95f, 1.0f, 0.9f});
        Pieces* nearest = nullptr;
        // The starting value is also the reach: a break half a unit or more from a panel's centre
        // does not match that panel.
        float best = 0.5f;
        for (Pieces& pieces : Broken) {
            const float d = glm::length(pieces.At - position);
            if (d < best) {
                best = d;
                nearest = &pieces;
            }
        }
        GameObject* group = nearest ? nearest->Group.Get() : nullptr;
        // An active group is already falling; starting again would set a second pair of tweens on
        // the same pieces.
        if (!group || group->ActiveSelf()) return;
        group->SetActive(true);
        const auto& children = group->Children();
        // The children stand in the order BuildPieces made them, so i also picks the matching
        // entry of PieceCentres. An index past its end would fall straight down.
        for (size_t i = 0; i < children.size(); ++i) {
            engine::Transform& piece = children[i]->GetTransform();
            const vec3 start = piece.Position();
            // Each piece drops away from the middle of the break, turning as it goes.
            const vec2 away = i < Shared().PieceCentres.size() ? Shared().PieceCentres[i] : vec2(0.0f);
            // The further a piece lies from the middle, the wider it flies: the one centred at x
            // 0.30 drifts about 1.5 units sideways on its way down.
            const vec3 drift{away.x * 5.0f, -kFallDepth, -away.y * 5.0f};
            // The remainder spreads the falls over 1.6, 1.7 and 1.8 seconds so the pieces do not
            // drop as one sheet; the ease starts slowly and gathers speed like a real fall.
            engine::Tween::Move(&piece, start + drift, kFallTime + 0.1f * static_cast<float>(i % 3))
                .SetEase(engine::Ease::InQuad);
            // The x angle is spread about the 90 degrees at which the piece lies flat, so it ends
            // between -70 and 250.
            engine::Tween::LocalRotate(
                &piece,
                {90.0f + engine::Random::Range(-160.0f, 160.0f), engine::Random::Range(-90.0f, 90.0f),
                 engine::Random::Range(-120.0f, 120.0f)},
                kFallTime, engine::RotateMode::FastBeyond360);
        }
        // The map may be gone before the delay is over, so the callback holds a Ref and checks it.
        // The delay of 2.1 seconds must stay longer than the slowest fall, 1.8, or pieces would
        // vanish while still moving.
        engine::Ref<GameObject> ref(group);
        engine::Tween::DelayedCall(kFallTime + 0.5f, [ref] {
            if (GameObject* g = ref.Get()) g->SetActive(false);
        });
    }
};

/// The cracked pieces of one panel, laid where the panel lies, hidden until it breaks.
GameObject* BuildPieces(GameObject* parent, const std::string& name, const vec3& top) {
    GameObject* group = GameObject::Create(name, parent);
    // The position given is the panel's top face, so the group goes half a thickness lower, to the
    // middle of the glass.
    group->GetTransform().SetLocalPosition(top - vec3(0.0f, 0.5f * BridgeLayout::kPanelThickness, 0.0f));
    const Look& look = Shared();
    for (size_t i = 0; i < look.Pieces.size(); ++i) {
        // The outline lies in x/y; turned a quarter about x it lies flat as the panel did.
        Prop(group, "piece" + std::to_string(i), look.Pieces[i], look.Shard, vec3(0.0f),
             {BridgeLayout::kPanelSize, BridgeLayout::kPanelSize, BridgeLayout::kPanelThickness},
             {90.0f, 0.0f, 0.0f});
    }
    // Inactive also means "not broken yet" to ShowGlassBreakFX, which skips a group that is
    // active.
    group->SetActive(false);
    return group;
}

// Makes one panel: a tagged object with the collider, the visible parts as its children, and the
// Glass component that gets the clear and lit materials. The position is the centre of the top
// face.
Glass* BuildPanel(GameObject* parent, const std::string& name, const vec3& top) {
    const Look& look = Shared();
    const float size = BridgeLayout::kPanelSize;
    const float thick = BridgeLayout::kPanelThickness;
    GameObject* object = GameObject::Create(name, parent);
    object->SetTag(std::string(TagHelper::NON_WALKABLE));
    object->GetTransform().SetLocalPosition(top);
    auto* collider = object->AddComponent<engine::BoxCollider>();
    collider->SetSize({size, thick, size});
    // The panel's origin is its top face, where a jump lands.
    collider->SetCenter({0.0f, -0.5f * thick, 0.0f});
    // The glass first: the panel's renderer is the first one under it.
    Prop(object, "glass", look.Cube, look.Glass, {0.0f, -0.5f * thick, 0.0f}, {size, thick, size});
    // Two bright streaks across the top: the shine that makes it read as glass.
    Prop(object, "shine", look.Cube, look.Shine, {-0.25f, 0.004f, 0.15f}, {0.09f, 0.01f, size * 0.9f},
         {0.0f, 38.0f, 0.0f});
    // At 0.01 tall and centred on 0.004, a streak reaches 0.009 above the glass, enough to keep
    // the two surfaces from flickering against each other.
    Prop(object, "shine2", look.Cube, look.Shine, {0.05f, 0.004f, -0.05f}, {0.04f, 0.01f, size * 0.7f},
         {0.0f, 38.0f, 0.0f});
    // A thin steel rim round the pane.
    for (float side : {-1.0f, 1.0f}) {
        // The rim is 0.02 taller than the pane, so it stands out by 0.01 above and below and its
        // faces do not coincide with the glass.
        Prop(object, "rim", look.Cube, look.Steel, {side * 0.5f * size, -0.5f * thick, 0.0f},
             {0.06f, thick + 0.02f, size});
        Prop(object, "rim", look.Cube, look.Steel, {0.0f, -0.5f * thick, side * 0.5f * size},
             {size, thick + 0.02f, 0.06f});
    }
    auto* glass = object->AddComponent<Glass>();
    glass->SetMaterials(look.Glass, look.GlassLit);
    return glass;
}

// ---- Platforms ----

void BuildStartPlatform(GameObject* parent) {
    const Look& look = Shared();
    const float depth = BridgeLayout::kStartFrontZ - BridgeLayout::kStartBackZ;
    const float midZ = 0.5f * (BridgeLayout::kStartFrontZ + BridgeLayout::kStartBackZ);
    // One unit tall and centred at -0.5, so its top is at height 0, level with the panels and the
    // jump and end positions.
    Block(parent, "StartPlatform", look.Stone, {0.0f, -0.5f, midZ}, {9.0f, 1.0f, depth}, TagHelper::GROUND);
    // The pier under it, down into the dark.
    Prop(parent, "StartPier", look.Cube, look.StoneDark, {0.0f, -14.0f, midZ}, {7.0f, 26.0f, depth - 2.0f});
    // A painted edge where the jumping starts.
    Prop(parent, "StartEdge", look.Cube, look.Pink, {0.0f, 0.011f, BridgeLayout::kStartFrontZ - 0.25f},
         {9.0f, 0.02f, 0.5f});
    // The posts stand on the platform from 0 to 1.8, and the lamps reach down to about 1.73, so
    // the two overlap without a gap.
    for (float x : {-4.2f, 4.2f}) {
        Prop(parent, "Post", look.Rod, look.Steel, {x, 0.9f, BridgeLayout::kStartFrontZ - 0.4f},
             {0.22f, 1.8f, 0.22f});
        Prop(parent, "PostLamp", look.Ball, look.Lamp, {x, 1.95f, BridgeLayout::kStartFrontZ - 0.4f},
             vec3(0.45f));
    }
}

void BuildFinishPlatform(GameObject* parent) {
    const Look& look = Shared();
    const float front = BridgeLayout::FinishFrontZ();
    // BuildAbyss adds the same 10 to find the middle of the course; change both together.
    const float depth = 10.0f;
    GameObject* platform = Block(parent, "FinishPlatform", look.Stone, {0.0f, -0.5f, front + 0.5f * depth},
                                 {9.0f, 1.0f, depth}, TagHelper::GROUND);
    // The component sits on the platform block itself, so the whole platform is the finish line
    // and there is no separate trigger.
    platform->AddComponent<MiniGame::Hopscotch::FinishLine>();
    Prop(parent, "FinishPier", look.Cube, look.StoneDark, {0.0f, -14.0f, front + 0.5f * depth},
         {7.0f, 26.0f, depth - 2.0f});
    Prop(parent, "FinishEdge", look.Cube, look.Teal, {0.0f, 0.011f, front + 0.25f}, {9.0f, 0.02f, 0.5f});
    // The arch over the landing, striped pink and teal.
    const float archZ = front + 4.0f;
    for (float x : {-3.6f, 3.6f}) {
        Prop(parent, "ArchPost", look.Cube, look.Pink, {x, 2.0f, archZ}, {0.5f, 4.0f, 0.5f});
    }
    Prop(parent, "ArchTop", look.Cube, look.Teal, {0.0f, 4.2f, archZ}, {8.2f, 0.7f, 0.6f});
    // Five flags at x -2.8 to 2.8, in steps of 1.4. The turn of 45 degrees makes diamonds, whose
    // upper tips reach 3.97 and so tuck into the beam, which starts at 3.85.
    for (int i = 0; i < 5; ++i) {
        Prop(parent, "ArchFlag", look.Cube, i % 2 ? look.Pink : look.Lamp,
             {-2.8f + 1.4f * static_cast<float>(i), 3.55f, archZ}, {0.6f, 0.6f, 0.08f}, {0.0f, 0.0f, 45.0f});
    }
}

// ---- The bridge ----

void BuildFrame(GameObject* parent) {
    const Look& look = Shared();
    const float z0 = BridgeLayout::kStartFrontZ;
    const float z1 = BridgeLayout::FinishFrontZ();
    const float length = z1 - z0;
    const float midZ = 0.5f * (z0 + z1);
    // The outer edge of a panel plus a gap of 0.25; the side girders, posts and rails all stand on
    // this line.
    const float outer = BridgeLayout::kPanelX + 0.5f * BridgeLayout::kPanelSize + 0.25f;
    // Two girders along the sides and one down the middle, under the glass.
    for (float x : {-outer, 0.0f, outer}) {
        Prop(parent, "Girder", look.Cube, look.Steel, {x, -0.35f, midZ}, {0.22f, 0.45f, length});
    }
    for (int i = 0; i < BridgeLayout::kSteps; ++i) {
        const float z = BridgeLayout::StepZ(i);
        // A cross beam under each pair, and a lamp post on each rail.
        Prop(parent, "Beam", look.Cube, look.Steel, {0.0f, -0.22f, z}, {2.0f * outer, 0.12f, 0.16f});
        for (float x : {-outer, outer}) {
            // The post spans -0.1 to 1.0, which takes it through the rail at 0.92 and into the
            // base of its lamp.
            Prop(parent, "RailPost", look.Rod, look.Steel, {x, 0.45f, z}, {0.1f, 1.1f, 0.1f});
            Prop(parent, "RailLamp", look.Ball, look.Lamp, {x, 1.05f, z}, vec3(0.22f));
        }
    }
    for (float x : {-outer, outer}) {
        Prop(parent, "Rail", look.Cube, look.Steel, {x, 0.92f, midZ}, {0.07f, 0.07f, length});
    }
}

// One particle system serves the whole bridge, so it must not loop or start by itself.
engine::ParticleSystem* BuildBreakFX(GameObject* parent) {
    GameObject* object = GameObject::Create("GlassBreakFX", parent);
    auto* fx = object->AddComponent<engine::ParticleSystem>();
    fx->PlayOnAwake = false;
    fx->Looping = false;
    fx->Duration = 0.6f;
    // No steady stream: the particles come from one burst of 28 at time zero. The cap of 40 holds
    // one full burst but not two at once.
    fx->EmissionRate = 0.0f;
    fx->Bursts = {{0.0f, 28}};
    fx->MaxParticles = 40;
    fx->Shape = engine::ParticleShape::Hemisphere;
    fx->ShapeRadius = 0.6f;
    fx->StartLifetime = {0.6f, 1.2f};
    fx->StartSpeed = {1.5f, 4.0f};
    fx->StartSize = {0.08f, 0.2f};
    fx->StartColor = {0.85f, 0.97f, 1.0f, 1.0f};
    fx->EndColor = {1.0f, 1.0f, 1.0f, 0.0f};
    fx->GravityModifier = 1.2f;
    fx->Additive = true;
    return fx;
}

void BuildAbyss(GameObject* parent) {
    const Look& look = Shared();
    const float midZ = 0.5f * (BridgeLayout::kStartBackZ + BridgeLayout::FinishFrontZ() + 10.0f);
    Prop(parent, "AbyssFloor", look.Cube, look.Abyss, {0.0f, -40.0f, midZ}, {160.0f, 1.0f, 200.0f});
    // Far-off pillars in the gloom on either side, topped with lamps.
    for (int i = 0; i < 8; ++i) {
        // Even pillars go left and odd ones right, while the remainders vary distance and height
        // so the rows look irregular. Pillar 5 stands on the right at x 17, z 31.5, and is 34
        // tall, so it rises from -40 to -6.
        const float side = i % 2 ? 1.0f : -1.0f;
        const float z = -6.0f + 7.5f * static_cast<float>(i);
        const float x = side * (11.0f + 3.0f * static_cast<float>(i % 3));
        const float height = 30.0f + 4.0f * static_cast<float>(i % 4);
        Prop(parent, "Pillar", look.Cube, look.StoneDark, {x, -40.0f + 0.5f * height, z},
             {2.2f, height, 2.2f});
        Prop(parent, "PillarLamp", look.Ball, look.Lamp, {x, -40.0f + height + 0.7f, z}, vec3(1.1f));
    }
}

}  // namespace

BridgeController* BuildMap(GameObject* parent, MiniGame::Hopscotch::HopscotchController* controller,
                           bool presentation) {
    GameObject* map = GameObject::Create("Map", parent);
    BuildStartPlatform(map);
    BuildFinishPlatform(map);

    GameObject* jump = GameObject::Create("JumpPosition", map);
    jump->GetTransform().SetLocalPosition({0.0f, 0.0f, BridgeLayout::kJumpZ});
    controller->SetJumpPosition(jump);
    GameObject* end = GameObject::Create("EndPosition", map);
    end->GetTransform().SetLocalPosition({0.0f, 0.0f, BridgeLayout::EndZ()});
    controller->SetEndPosition(end);

    GameObject* bridgeObject = GameObject::Create("Bridge", map);
    // Kept as the derived type here, because Broken is not part of BridgeController; the
    // controller and the caller see only the base.
    auto* bridge = bridgeObject->AddComponent<ShatteringBridge>();
    controller->SetBridge(bridge);
    bridge->SetGlassBreakFX(BuildBreakFX(bridgeObject));
    // The pieces have a parent of their own and not their panel, so hiding a panel does not hide
    // them.
    GameObject* pieces = GameObject::Create("BrokenGlass", bridgeObject);
    for (int i = 0; i < BridgeLayout::kSteps; ++i) {
        MiniGame::Hopscotch::BridgeStep step;
        const float z = BridgeLayout::StepZ(i);
        const vec3 left{-BridgeLayout::kPanelX, 0.0f, z};
        const vec3 right{BridgeLayout::kPanelX, 0.0f, z};
        step.LeftGlass = BuildPanel(bridgeObject, "Step" + std::to_string(i) + "_Left", left);
        step.RightGlass = BuildPanel(bridgeObject, "Step" + std::to_string(i) + "_Right", right);
        // Steps go in from the start side to the finish, so the index in the list is the i given
        // to StepZ.
        bridge->EditSteps().push_back(step);
        if (presentation) {
            bridge->Broken.push_back(
                {BuildPieces(pieces, "Pieces" + std::to_string(i) + "_Left", left), left});
            bridge->Broken.push_back(
                {BuildPieces(pieces, "Pieces" + std::to_string(i) + "_Right", right), right});
        }
    }
    // Scenery only. The platforms, panels and dead zone are built either way, since the rules need
    // them.
    if (presentation) {
        BuildFrame(map);
        BuildAbyss(map);
    }

    GameObject* dead = GameObject::Create("DeadZone", map);
    dead->GetTransform().SetLocalPosition({0.0f, BridgeLayout::kDeadZoneY, 15.0f});
    auto* trigger = dead->AddComponent<engine::BoxCollider>();
    // Far larger than the course, reaching from z -65 to 95 and 60 to either side, so a fall that
    // drifts still meets it. As a trigger it reports bodies without stopping them.
    trigger->SetSize({120.0f, 6.0f, 160.0f});
    trigger->SetIsTrigger(true);
    dead->AddComponent<MiniGame::Hopscotch::DeadZone>();
    return bridge;
}

}  // namespace content::hopscotch
