/*
 * Registers a demo scene whose builder sets up a small world and then a panel of kit widgets over
 * it. The console command loads that scene by name, so registration has to come first. Button taps
 * reach the panel through captured pointers, and the panel writes the result into the status text
 * and progress bar that the builder gave it.
 */
#include "Content/UI/Kit/KitShowcase.h"

#include "Content/UI/Kit/UIKit.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DynamicGI.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "MyLib/UI/PanelAnimations/PanelAnimations.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

namespace content::ui {
namespace {

/// The showcase's panel: its buttons count taps into the body text.
class PanelKitShowcase : public UIPanelBase {
public:
    // Both are filled in by BuildPanel once the widgets exist; the panel only points at them, and
    // Pressed copes with either being null.
    engine::Text* Status = nullptr;
    engine::Image* Bar = nullptr;
    // Counts first and then shows the count as a fill that wraps every five taps: tap 1 gives
    // 0.25, tap 4 gives 1.0 and tap 5 gives 0.
    void Pressed(const char* what) {
        ++_taps;
        if (Status) Status->SetText(std::string("Tapped ") + what);
        if (Bar) Bar->SetFillAmount(static_cast<float>(_taps % 5) / 4.0f);
    }

private:
    int _taps = 0;
};

/// A bright day sky, set on the first frame (a scene load resets the sky after the builder).
class KitShowcaseSky : public engine::Component {
public:
    void Start() override {
        // The sky has to be in place before the environment update, which would otherwise work
        // from the previous one.
        engine::RenderSettings::SetSkybox(
            engine::SkyMaterial::Create({0.30f, 0.60f, 0.98f}, {0.80f, 0.91f, 1.0f}, {0.55f, 0.75f, 0.55f}));
        engine::DynamicGI::UpdateEnvironment();
    }
};

// Objects are made without a parent, so positions and angles are in world space. The mesh is taken
// by value and moved into the renderer.
void Prop(const char* name, std::shared_ptr<engine::Mesh> mesh, const glm::vec4& color, const glm::vec3& at,
          const glm::vec3& euler = glm::vec3(0.0f)) {
    auto* object = engine::GameObject::Create(name);
    object->GetTransform().SetPosition(at);
    object->GetTransform().SetEulerAngles(euler);
    object->AddComponent<engine::MeshRenderer>(std::move(mesh), engine::Material::Create(color));
}

// Creates the sky setter, sun, camera and props as separate top-level objects, with no shared root
// to move them by.
void BuildWorld() {
    engine::GameObject::Create("Sky")->AddComponent<KitShowcaseSky>();
    auto* sun = engine::GameObject::Create("Sun");
    sun->GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<engine::Light>()->Intensity = 1.05f;
    auto* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform().SetPosition({0.0f, 4.0f, -9.0f});
    eye->GetTransform().LookAt({0.0f, 0.5f, 0.0f});
    eye->AddComponent<engine::Camera>()->FieldOfView = 60.0f;

    // The lawn is 0.5 thick and centred at -0.25, so its top is at height 0. The other props are
    // raised by half their height to stand on it, such as the 1.4 crate at 0.7.
    Prop("Lawn", engine::Mesh::Box({30.0f, 0.5f, 30.0f}), {0.47f, 0.80f, 0.38f, 1.0f}, {0.0f, -0.25f, 0.0f});
    Prop("Crate", engine::Mesh::Box({1.4f, 1.4f, 1.4f}), {0.95f, 0.62f, 0.25f, 1.0f}, {-2.6f, 0.7f, 1.0f}, {0, 30, 0});
    Prop("Ball", engine::Mesh::Sphere(0.8f, 12, 8, false), {0.95f, 0.35f, 0.40f, 1.0f}, {2.4f, 0.8f, 0.5f});
    Prop("Cone", engine::Mesh::Cone(0.7f, 1.8f, 8, false), {0.35f, 0.55f, 0.98f, 1.0f}, {0.2f, 0.9f, 4.0f});
}

// Creation order matters here: the panel component comes before the buttons that capture it, and
// the backdrop comes before the card so that it lies behind.
void BuildPanel() {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::GameObject* root = canvas->GetGameObject();

    engine::GameObject* panelObject = Fill(root, "PanelKitShowcase");
    auto* panel = panelObject->AddComponent<PanelKitShowcase>();
    Backdrop(panelObject, 0.35f);
    engine::Image* face = Card(panelObject, "Card", {880.0f, 1080.0f}, {0.0f, -60.0f});
    engine::GameObject* card = face->GetGameObject();
    CardHeader(card, "UI KIT", 170.0f, kRed);
    panel->Status = Body(card, "Status", "Tap a button: each one is bound to a handler.", {0.5f, 1.0f}, {0.0f, -230.0f},
                         {760.0f, 150.0f});
    ProgressBar bar = MakeProgressBar(card, "Progress", {0.5f, 1.0f}, {0.0f, -420.0f}, {700.0f, 56.0f});
    // A starting value for show; the first tap replaces it with 0.25.
    bar.Fill->SetFillAmount(0.6f);
    panel->Bar = bar.Fill;
    // Y is measured from the card's bottom edge. Steps of 180 with buttons 150 high leave gaps of
    // 30, so a fourth button needs a taller card or tighter steps.
    struct Entry {
        const char* Name;
        ButtonStyle Style;
        const char* Caption;
        const char* Handler;
        float Y;
    } entries[] = {
        {"ButtonPlay", ButtonStyle::Primary, "PLAY", "OnClickPlay", 430.0f},
        {"ButtonShop", ButtonStyle::Secondary, "SHOP", "OnClickShop", 250.0f},
        {"ButtonQuit", ButtonStyle::Danger, "QUIT", "OnClickQuit", 70.0f},
    };
    for (const Entry& e : entries) {
        // The caption is copied into the lambda because e refers to the local array, which is gone
        // by the time a button is tapped. The copied pointer stays good since it points to a
        // string literal.
        MakeButton(card, e.Name, {0.5f, 0.0f}, {0.0f, e.Y}, {560.0f, 150.0f}, e.Style, e.Caption, e.Handler, panel,
                   [panel, caption = e.Caption] { panel->Pressed(caption); });
    }
    // Anchored to the card's top-right corner with a positive offset, so the button is pushed
    // outwards over the corner.
    MakeButton(card, "ButtonClose", {1.0f, 1.0f}, {30.0f, 30.0f}, {130.0f, 130.0f}, ButtonStyle::IconRound, "X",
               "OnClickClose", panel, [panel] { panel->OnClickClose(); });
    // The name must match the one given to the card above, as it picks the child to animate.
    PanelAnimations::Attach(panel, PanelAnimation::Pop, "Card");
    // After the panel, so its backdrop does not dim the balance.
    CoinCounter coins = MakeCoinCounter(root, "CoinCounter", {1.0f, 1.0f}, {-40.0f, -60.0f});
    coins.Amount->SetText("1250");
}

}  // namespace

void BuildKitShowcase() {
    BuildWorld();
    BuildPanel();
}

// The flag is set before registering, so later calls return at once and neither the scene nor the
// command is added twice.
void RegisterKitShowcase() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SceneManager::RegisterScene(kKitShowcaseScene, [](engine::Scene&) { BuildKitShowcase(); });
    engine::Console::Register("uikit", "uikit  (open the UI kit showcase)", [](const engine::Console::Args&) {
        engine::SceneManager::LoadScene(kKitShowcaseScene);
        return engine::CommandResult::Frames(1);
    });
}

}  // namespace content::ui
