/*
 * Builds the chicken skins out of a few shared primitive meshes and registers a builder for each
 * one under its template name. A static table pairs every id with a palette, an optional accessory
 * function and a flag for the comb. When a builder runs, it makes the body parts first, lets the
 * accessory hang its pieces on them, and then adds the elimination effect, the animator and the
 * controller. The order matters, because the accessory and the controller both need the finished
 * parts. Sizes and offsets are in the root's units, with the ground at y 0 and the face towards
 * +z.
 */
#include "Content/Skins/SkinTemplates.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "Content/Scenery/Scenery.h"
#include "Content/Skins/SkinShowcase.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/CharacterAnimatorController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/ParticleSystem.h"
#include "GameAsset/Skin/CharacterAnimController.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Mesh;
using glm::vec3;
using glm::vec4;

// ---- Shared meshes: built once, drawn by every chicken ----

struct Meshes {
    // The round meshes have a radius of 0.5, so they are one unit across and a prop's scale reads
    // directly as its size: the head at scale 0.42 is 0.42 wide, with its surface 0.21 from the
    // centre.
    std::shared_ptr<Mesh> Ball = Mesh::Sphere(0.5f, 10, 7, false);
    std::shared_ptr<Mesh> Cube = Mesh::Box();
    std::shared_ptr<Mesh> Rod = Mesh::Cylinder(0.5f, 1.0f, 8, false);
    // The same shape as Rod but with 16 sides, for wide pieces such as hat brims where 8 corners
    // would show.
    std::shared_ptr<Mesh> Disc = Mesh::Cylinder(0.5f, 1.0f, 16, false);
    std::shared_ptr<Mesh> Spike = Mesh::Cone(0.5f, 1.0f, 8, false);
};

// The static is built on the first call, so no mesh is made before a skin needs one, and it then
// stays alive until the program exits.
const Meshes& Shared() {
    static const Meshes meshes;
    return meshes;
}

using scenery::Paint;

/// An empty pivot the animator can move.
GameObject* Pivot(GameObject* parent, const char* name, const vec3& position) {
    GameObject* pivot = GameObject::Create(name, parent);
    // The position is relative to the parent: the comb at y 0.20 under the head at y 0.95 sits
    // 1.15 above the root. The pivot itself is left unscaled, so whatever hangs on it keeps its
    // shape.
    pivot->GetTransform().SetLocalPosition(position);
    return pivot;
}

// A visible piece under a part: its scale stays on the piece so the part's children are undistorted.
using scenery::Prop;

// ---- The chicken ----

struct Colors {
    // Body and Wing have no default, so every row of the table must give them; the colours after
    // them may be left out.
    vec4 Body;
    vec4 Wing;
    vec4 Comb = {0.86f, 0.12f, 0.12f, 1.0f};
    vec4 Beak = {0.98f, 0.68f, 0.12f, 1.0f};
    vec4 Leg = {0.95f, 0.60f, 0.10f, 1.0f};
    vec4 Eye = {0.05f, 0.05f, 0.06f, 1.0f};
};

/// The parts of one chicken, for the accessories to hang on.
struct Chicken {
    // Plain pointers into the object tree, which this struct does not own. The legs are left out
    // because no accessory hangs on them and they are not part of the upper body that gets hidden.
    GameObject* Root;
    GameObject* Body;
    GameObject* Head;
    GameObject* WingL;
    GameObject* WingR;
};

using Accessory = std::function<void(const Chicken&)>;

// One row of the table. Id ends up in the template's name, so it has to be unique, and Extra may
// be empty for a plain chicken.
struct SkinLook {
    int Id;
    Colors Palette;
    Accessory Extra;
    // Turned off where headgear replaces the comb. The back of the comb reaches 0.20 + 0.02 +
    // 0.085 = 0.305 above the head's centre, while the helmet's dome ends at 0.08 + 0.04 + 0.16 =
    // 0.28, so the comb would poke through.
    bool Comb = true;
};

// Makes the parts as direct children of the root and returns pointers to them. Renaming a part
// here breaks the animation, since the animator looks parts up by name.
Chicken BuildChicken(GameObject& root, const Colors& c, bool comb) {
    const Meshes& m = Shared();
    const auto body = Paint(c.Body);
    const auto wing = Paint(c.Wing);
    const auto leg = Paint(c.Leg);

    Chicken chicken{&root, nullptr, nullptr, nullptr, nullptr};
    chicken.Body = Pivot(&root, "body", {0.0f, 0.50f, 0.0f});
    Prop(chicken.Body, "body_mesh", m.Ball, body, {0, 0, 0}, {0.70f, 0.62f, 0.80f});
    // Tilting the spike by -50 degrees about x makes it lean up and backwards, away from the face.
    Prop(chicken.Body, "tail", m.Spike, wing, {0.0f, 0.12f, -0.40f}, {0.22f, 0.30f, 0.12f}, {-50.0f, 0, 0});

    chicken.Head = Pivot(&root, "head", {0.0f, 0.95f, 0.16f});
    Prop(chicken.Head, "head_mesh", m.Ball, body, {0, 0, 0}, {0.42f, 0.42f, 0.42f});
    if (comb) {
        const auto red = Paint(c.Comb);
        GameObject* combPart = Pivot(chicken.Head, "comb", {0.0f, 0.20f, 0.02f});
        Prop(combPart, "comb_front", m.Ball, red, {0.0f, 0.0f, 0.07f}, {0.06f, 0.14f, 0.10f});
        Prop(combPart, "comb_back", m.Ball, red, {0.0f, 0.02f, -0.05f}, {0.06f, 0.17f, 0.11f});
        Prop(chicken.Head, "wattle", m.Ball, red, {0.0f, -0.13f, 0.19f}, {0.06f, 0.10f, 0.05f});
    }
    // The spike points up by default, so a quarter turn about x lays it along +z. The scale
    // applies before the turn, which is why the beak's length is the y value, 0.14.
    Prop(chicken.Head, "beak", m.Spike, Paint(c.Beak), {0.0f, -0.03f, 0.24f}, {0.10f, 0.14f, 0.08f},
          {90.0f, 0, 0});
    const auto eye = Paint(c.Eye);
    Prop(chicken.Head, "eye_l", m.Ball, eye, {-0.11f, 0.05f, 0.17f}, {0.06f, 0.07f, 0.04f});
    Prop(chicken.Head, "eye_r", m.Ball, eye, {0.11f, 0.05f, 0.17f}, {0.06f, 0.07f, 0.04f});

    // The two wings mirror each other: the x offsets and the roll change sign, so both lower edges
    // flare outwards by 12 degrees.
    chicken.WingL = Pivot(&root, "wing_l", {-0.34f, 0.58f, -0.02f});
    Prop(chicken.WingL, "wing_mesh", m.Ball, wing, {-0.02f, -0.05f, 0.0f}, {0.12f, 0.34f, 0.48f},
          {0, 0, -12.0f});
    chicken.WingR = Pivot(&root, "wing_r", {0.34f, 0.58f, -0.02f});
    Prop(chicken.WingR, "wing_mesh", m.Ball, wing, {0.02f, -0.05f, 0.0f}, {0.12f, 0.34f, 0.48f},
          {0, 0, 12.0f});

    for (const auto& [name, x] : {std::pair{"leg_l", -0.13f}, std::pair{"leg_r", 0.13f}}) {
        // The leg's pivot is the hip, so a swing rotates the whole leg.
        GameObject* legPart = Pivot(&root, name, {x, 0.26f, 0.0f});
        Prop(legPart, "shin", m.Rod, leg, {0.0f, -0.12f, 0.0f}, {0.05f, 0.26f, 0.05f});
        // The hip is at 0.26, the foot's centre 0.25 below it and the foot 0.03 thick, so the sole
        // lies at about y 0. Changing the hip's height or the shin's length means moving the foot
        // too.
        Prop(legPart, "foot", m.Cube, leg, {0.0f, -0.25f, 0.06f}, {0.14f, 0.03f, 0.18f});
    }
    return chicken;
}

/// Feathers and a red splat burst out when the character is eliminated.
GameObject* BuildSplash(GameObject& root, const vec4& feather) {
    // Hung on the root and not on the body, so hiding the upper body does not hide the effect with
    // it.
    GameObject* fx = Pivot(&root, "BloodSplatFX", {0.0f, 0.45f, 0.0f});
    auto* splat = fx->AddComponent<engine::ParticleSystem>();
    splat->Looping = false;
    splat->Duration = 1.0f;
    splat->EmissionRate = 0.0f;
    // With the emission rate at zero, the burst at time 0 is the sole source of particles. Its 28
    // fit under the cap of 40.
    splat->Bursts = {{0.0f, 28}};
    splat->MaxParticles = 40;
    splat->StartLifetime = {0.6f, 1.1f};
    splat->StartSpeed = {1.5f, 3.5f};
    splat->StartSize = {0.08f, 0.18f};
    splat->StartColor = {0.78f, 0.06f, 0.08f, 1.0f};
    splat->GravityModifier = 0.8f;
    splat->Shape = engine::ParticleShape::Hemisphere;
    splat->ShapeRadius = 0.2f;
    // A child of the splat, so activating the parent starts both. Weak gravity and drag let the
    // feathers float, and they outlive the splat: at least 1.2 seconds against at most 1.1.
    auto* feathers = Pivot(fx, "feathers", {0, 0, 0})->AddComponent<engine::ParticleSystem>();
    feathers->Looping = false;
    feathers->EmissionRate = 0.0f;
    feathers->Bursts = {{0.0f, 14}};
    feathers->MaxParticles = 20;
    feathers->StartLifetime = {1.2f, 1.8f};
    feathers->StartSpeed = {0.8f, 1.8f};
    feathers->StartSize = {0.10f, 0.16f};
    feathers->StartColor = feather;
    feathers->GravityModifier = 0.15f;
    feathers->Drag = 1.5f;
    feathers->Shape = engine::ParticleShape::Sphere;
    // Left inactive so that a new chicken does not burst on spawning; BuildSkin hands the object
    // to the controller.
    fx->SetActive(false);
    return fx;
}

// ---- Accessories ----

void Crown(const Chicken& c) {
    const auto gold = Paint({1.0f, 0.80f, 0.15f, 1.0f}, {0.15f, 0.10f, 0.0f});
    const auto ruby = Paint({0.85f, 0.05f, 0.20f, 1.0f});
    GameObject* crown = Pivot(c.Head, "crown", {0.0f, 0.22f, 0.0f});
    Prop(crown, "band", Shared().Disc, gold, {0, 0, 0}, {0.30f, 0.08f, 0.30f});
    for (int i = 0; i < 5; ++i) {
        // Five points, 72 degrees apart, on a circle of radius 0.12. Point 0 is at sin 0 = 0 and
        // cos 0 = 1, straight ahead at z 0.12 above the jewel; point 1 is at about x 0.114, z
        // 0.037.
        const float a = glm::radians(72.0f * static_cast<float>(i));
        Prop(crown, fmt::format("point_{}", i), Shared().Spike, gold,
              {0.12f * std::sin(a), 0.09f, 0.12f * std::cos(a)}, {0.07f, 0.12f, 0.07f});
    }
    Prop(crown, "jewel", Shared().Ball, ruby, {0.0f, 0.0f, 0.15f}, {0.05f, 0.05f, 0.03f});
}

void Sunglasses(const Chicken& c) {
    const auto black = Paint({0.04f, 0.04f, 0.05f, 1.0f});
    // The eyes reach forward to 0.17 + 0.02 = 0.19, which is where the back of the lenses starts
    // (0.20 - 0.01), so the lenses cover them.
    GameObject* glasses = Pivot(c.Head, "glasses", {0.0f, 0.05f, 0.20f});
    Prop(glasses, "lens_l", Shared().Cube, black, {-0.10f, 0, 0}, {0.13f, 0.08f, 0.02f});
    Prop(glasses, "lens_r", Shared().Cube, black, {0.10f, 0, 0}, {0.13f, 0.08f, 0.02f});
    Prop(glasses, "bridge", Shared().Cube, black, {0, 0.02f, 0}, {0.08f, 0.02f, 0.02f});
}

// Takes a colour besides the chicken, so it does not fit Accessory by itself; the table wraps it
// in a lambda that supplies one.
void Cape(const Chicken& c, const vec4& color) {
    GameObject* cape = Pivot(c.Body, "cape", {0.0f, 0.12f, -0.34f});
    Prop(cape, "cloth", Shared().Cube, Paint(color), {0.0f, -0.12f, 0.0f}, {0.62f, 0.62f, 0.03f},
          {12.0f, 0, 0});
    // The offset starts from the pivot behind the back: y 0.12 + 0.18 = 0.30 and z -0.34 + 0.28 =
    // -0.06, which is the top of the body.
    Prop(cape, "clasp", Shared().Ball, Paint({1.0f, 0.85f, 0.2f, 1.0f}), {0.0f, 0.18f, 0.28f},
          {0.07f, 0.07f, 0.04f});
}

void PartyHat(const Chicken& c) {
    GameObject* hat = Pivot(c.Head, "party_hat", {0.0f, 0.30f, 0.0f});
    // The tilt is on the pivot, so the pompom stays on the tip of the cone.
    hat->GetTransform().SetLocalEulerAngles({0, 0, 12.0f});
    Prop(hat, "cone", Shared().Spike, Paint({0.20f, 0.75f, 0.95f, 1.0f}), {0, 0, 0}, {0.22f, 0.28f, 0.22f});
    Prop(hat, "pompom", Shared().Ball, Paint({1.0f, 0.95f, 0.3f, 1.0f}), {0, 0.15f, 0},
          {0.07f, 0.07f, 0.07f});
}

void TopHat(const Chicken& c) {
    const auto black = Paint({0.06f, 0.06f, 0.07f, 1.0f});
    GameObject* hat = Pivot(c.Head, "top_hat", {0.0f, 0.22f, 0.0f});
    Prop(hat, "brim", Shared().Disc, black, {0, 0, 0}, {0.42f, 0.02f, 0.42f});
    Prop(hat, "crown", Shared().Disc, black, {0, 0.13f, 0}, {0.26f, 0.26f, 0.26f});
    Prop(hat, "ribbon", Shared().Disc, Paint({0.75f, 0.1f, 0.1f, 1.0f}), {0, 0.04f, 0},
          {0.27f, 0.04f, 0.27f});
    // The tie belongs to the body, so it stays in place when the head moves.
    GameObject* bow = Pivot(c.Body, "bow_tie", {0.0f, 0.24f, 0.30f});
    const auto red = Paint({0.8f, 0.08f, 0.1f, 1.0f});
    Prop(bow, "left", Shared().Spike, red, {-0.05f, 0, 0}, {0.06f, 0.08f, 0.03f}, {0, 0, 90.0f});
    Prop(bow, "right", Shared().Spike, red, {0.05f, 0, 0}, {0.06f, 0.08f, 0.03f}, {0, 0, -90.0f});
}

void VikingHelmet(const Chicken& c) {
    const auto steel = Paint({0.62f, 0.64f, 0.68f, 1.0f});
    const auto horn = Paint({0.96f, 0.92f, 0.80f, 1.0f});
    GameObject* helmet = Pivot(c.Head, "viking_helmet", {0.0f, 0.08f, 0.0f});
    Prop(helmet, "dome", Shared().Ball, steel, {0, 0.04f, 0}, {0.46f, 0.32f, 0.46f});
    Prop(helmet, "horn_l", Shared().Spike, horn, {-0.22f, 0.12f, 0}, {0.07f, 0.22f, 0.07f}, {0, 0, 40.0f});
    Prop(helmet, "horn_r", Shared().Spike, horn, {0.22f, 0.12f, 0}, {0.07f, 0.22f, 0.07f}, {0, 0, -40.0f});
}

void ChefHat(const Chicken& c) {
    const auto white = Paint({0.98f, 0.98f, 0.98f, 1.0f});
    GameObject* hat = Pivot(c.Head, "chef_hat", {0.0f, 0.22f, 0.0f});
    Prop(hat, "band", Shared().Disc, white, {0, 0.03f, 0}, {0.30f, 0.10f, 0.30f});
    Prop(hat, "puff", Shared().Ball, white, {0, 0.16f, 0}, {0.38f, 0.24f, 0.38f});
}

void Halo(const Chicken& c) {
    GameObject* halo = Pivot(c.Head, "halo", {0.0f, 0.36f, 0.0f});
    Prop(halo, "ring", Shared().Disc, Paint({1.0f, 0.92f, 0.45f, 1.0f}, {0.9f, 0.8f, 0.3f}), {0, 0, 0},
          {0.34f, 0.02f, 0.34f});
    // Angels carry bigger wings.
    c.WingL->GetTransform().SetLocalScale({1.0f, 1.25f, 1.25f});
    // Scaling the part enlarges the mesh under it: a wing of 0.34 by 0.48 grows to about 0.43 by
    // 0.60, while its thickness stays at 0.12.
    c.WingR->GetTransform().SetLocalScale({1.0f, 1.25f, 1.25f});
}

void Pirate(const Chicken& c) {
    const auto red = Paint({0.75f, 0.08f, 0.10f, 1.0f});
    const auto black = Paint({0.04f, 0.04f, 0.04f, 1.0f});
    GameObject* bandana = Pivot(c.Head, "bandana", {0.0f, 0.09f, 0.0f});
    Prop(bandana, "cloth", Shared().Ball, red, {0, 0.03f, -0.01f}, {0.45f, 0.25f, 0.45f});
    Prop(bandana, "knot", Shared().Spike, red, {0.0f, 0.0f, -0.24f}, {0.08f, 0.14f, 0.05f}, {-120.0f, 0, 0});
    // The same x and y as eye_r, and level with the front of that eye. The strap's offset of -0.11
    // brings it back to the middle of the head.
    GameObject* patch = Pivot(c.Head, "eyepatch", {0.11f, 0.05f, 0.19f});
    Prop(patch, "patch", Shared().Disc, black, {0, 0, 0}, {0.09f, 0.02f, 0.09f}, {90.0f, 0, 0});
    Prop(patch, "strap", Shared().Cube, black, {-0.11f, 0.03f, -0.02f}, {0.26f, 0.015f, 0.02f},
          {0, 0, -15.0f});
}

void NinjaBand(const Chicken& c) {
    const auto red = Paint({0.85f, 0.10f, 0.12f, 1.0f});
    GameObject* band = Pivot(c.Head, "headband", {0.0f, 0.10f, 0.0f});
    // A solid disc pushed through the head; at 0.44 against the head's 0.42 only its rim shows,
    // which looks like a band.
    Prop(band, "band", Shared().Disc, red, {0, 0, 0}, {0.44f, 0.06f, 0.44f});
    Prop(band, "tail_1", Shared().Cube, red, {0.04f, -0.04f, -0.28f}, {0.04f, 0.03f, 0.16f},
          {25.0f, 15.0f, 0});
    Prop(band, "tail_2", Shared().Cube, red, {-0.04f, -0.06f, -0.27f}, {0.04f, 0.03f, 0.14f},
          {35.0f, -15.0f, 0});
}

void Headphones(const Chicken& c) {
    const auto dark = Paint({0.12f, 0.12f, 0.14f, 1.0f});
    const auto neon = Paint({0.2f, 1.0f, 0.6f, 1.0f}, {0.1f, 0.5f, 0.3f});
    GameObject* phones = Pivot(c.Head, "headphones", {0.0f, 0.0f, 0.0f});
    Prop(phones, "arch", Shared().Cube, dark, {0, 0.23f, 0}, {0.46f, 0.04f, 0.06f});
    Prop(phones, "cup_l", Shared().Disc, neon, {-0.22f, 0.02f, 0}, {0.14f, 0.06f, 0.14f}, {0, 0, 90.0f});
    Prop(phones, "cup_r", Shared().Disc, neon, {0.22f, 0.02f, 0}, {0.14f, 0.06f, 0.14f}, {0, 0, 90.0f});
}

void Robot(const Chicken& c) {
    const auto metal = Paint({0.55f, 0.58f, 0.62f, 1.0f});
    const auto light = Paint({0.3f, 0.9f, 1.0f, 1.0f}, {0.2f, 0.7f, 0.9f});
    GameObject* antenna = Pivot(c.Head, "antenna", {0.0f, 0.20f, 0.0f});
    Prop(antenna, "rod", Shared().Rod, metal, {0, 0.07f, 0}, {0.02f, 0.14f, 0.02f});
    Prop(antenna, "bulb", Shared().Ball, light, {0, 0.16f, 0}, {0.06f, 0.06f, 0.06f});
    // Spans x from -0.15 to 0.15, across both eyes, whose outer edges are at 0.14.
    Prop(c.Head, "visor", Shared().Cube, light, {0.0f, 0.05f, 0.19f}, {0.30f, 0.06f, 0.04f});
    Prop(c.Body, "chest_plate", Shared().Cube, metal, {0.0f, 0.02f, 0.36f}, {0.30f, 0.26f, 0.04f});
}

void Scarf(const Chicken& c) {
    const auto green = Paint({0.15f, 0.55f, 0.25f, 1.0f});
    // At 0.50 + 0.28 = 0.78 above the ground, just over the lowest point of the head (0.95 - 0.21
    // = 0.74), so it wraps the neck.
    GameObject* scarf = Pivot(c.Body, "scarf", {0.0f, 0.28f, 0.12f});
    Prop(scarf, "wrap", Shared().Disc, green, {0, 0, 0}, {0.40f, 0.07f, 0.40f});
    Prop(scarf, "end", Shared().Cube, green, {0.10f, -0.12f, 0.17f}, {0.08f, 0.22f, 0.03f}, {0, 0, 8.0f});
}

// Each row gives the id, the body and wing colours, the accessory and, if it is to be hidden, the
// comb. The table must stay static and unchanged, because the registered builders keep references
// to its rows.
const std::vector<SkinLook>& Looks() {
    static const std::vector<SkinLook> looks = {
        {0, {{0.97f, 0.97f, 0.95f, 1}, {0.92f, 0.92f, 0.90f, 1}}, nullptr},
        {1, {{1.0f, 0.85f, 0.30f, 1}, {0.95f, 0.72f, 0.20f, 1}}, Crown},
        {2, {{0.62f, 0.40f, 0.22f, 1}, {0.50f, 0.30f, 0.16f, 1}}, Sunglasses},
        {3,
         {{0.25f, 0.45f, 0.90f, 1}, {0.18f, 0.35f, 0.78f, 1}},
         [](const Chicken& c) {
             Cape(c, {0.85f, 0.1f, 0.12f, 1});
         }},
        {4, {{1.0f, 0.62f, 0.78f, 1}, {0.95f, 0.50f, 0.68f, 1}}, PartyHat},
        {5, {{0.15f, 0.15f, 0.17f, 1}, {0.10f, 0.10f, 0.12f, 1}}, TopHat},
        {6, {{0.95f, 0.55f, 0.20f, 1}, {0.82f, 0.42f, 0.14f, 1}}, VikingHelmet, false},
        {7, {{0.98f, 0.95f, 0.88f, 1}, {0.92f, 0.88f, 0.80f, 1}}, ChefHat},
        {8, {{1.0f, 1.0f, 1.0f, 1}, {0.95f, 0.97f, 1.0f, 1}}, Halo},
        {9, {{0.55f, 0.16f, 0.14f, 1}, {0.42f, 0.12f, 0.10f, 1}}, Pirate, false},
        {10, {{0.12f, 0.12f, 0.14f, 1}, {0.08f, 0.08f, 0.10f, 1}}, NinjaBand},
        {11, {{0.55f, 0.30f, 0.85f, 1}, {0.45f, 0.22f, 0.72f, 1}}, Headphones},
        {12, {{0.70f, 0.74f, 0.78f, 1}, {0.60f, 0.64f, 0.68f, 1}}, Robot, false},
        {13, {{0.40f, 0.75f, 0.35f, 1}, {0.32f, 0.62f, 0.28f, 1}}, Scarf},
    };
    return looks;
}

void BuildSkin(GameObject& root, const SkinLook& look) {
    Chicken chicken = BuildChicken(root, look.Palette, look.Comb);
    // A row with nullptr holds an empty function, and calling that would throw.
    if (look.Extra) look.Extra(chicken);
    GameObject* splash = BuildSplash(root, look.Palette.Body);
    // Every chicken shares one state machine; the animator finds the parts by name.
    root.AddComponent<engine::Animator>()->SetController(engine::CharacterAnimatorController::Shared());
    auto* anim = root.AddComponent<CharacterAnimController>();
    // Legs stay standing when the rest is hidden: the splash comes out of them.
    anim->SetTopBody({chicken.Body, chicken.Head, chicken.WingL, chicken.WingR});
    anim->SetBloodSplatFX(splash);
}

}  // namespace

// The name format has to match the one in RegisterSkinTemplates, or the names listed here find no
// template.
std::vector<std::string> SkinTemplateNames() {
    std::vector<std::string> names;
    for (const SkinLook& look : Looks()) names.push_back(fmt::format("Skin_{}", look.Id));
    return names;
}

void RegisterSkinTemplates() {
    for (const SkinLook& look : Looks()) {
        // The row is captured by reference, since the builder runs later, long after this loop.
        // That works because the table lives as long as the program.
        engine::Templates::Register(fmt::format("Skin_{}", look.Id),
                                    [&look](GameObject& root) { BuildSkin(root, look); });
    }
    // The showcase comes with the skins it shows.
    RegisterSkinShowcase();
}

}  // namespace content
