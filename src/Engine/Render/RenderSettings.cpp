#include "Engine/Render/RenderSettings.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/DynamicGI.h"

namespace engine {
namespace {

struct SettingsState {
    std::shared_ptr<SkyMaterial> Sky = std::make_shared<SkyMaterial>();
    glm::vec3 AmbientSky{0.0f}, AmbientEquator{0.0f}, AmbientGround{0.0f};
    bool Fog = false;
    glm::vec3 FogColor{0.8f, 0.9f, 1.0f};
    glm::vec2 FogRange{30.0f, 120.0f};
};

void ApplyEnvironment(SettingsState& s) {
    const SkyMaterial& sky = *s.Sky;
    // The ambient is what a surface sees of the sky: facing up it sees mostly the top colour,
    // sideways the horizon, and down the ground, which is the sky's bottom colour darkened as
    // bounce light is.
    const float k = sky.AmbientIntensity;
    s.AmbientSky = glm::mix(sky.Horizon, sky.Top, 0.6f) * k;
    s.AmbientEquator = sky.Horizon * k;
    s.AmbientGround = glm::mix(sky.Bottom, sky.Horizon, 0.3f) * 0.55f * k;
}

SettingsState& S() {
    static SettingsState state = [] {
        SettingsState s;
        ApplyEnvironment(s);
        return s;
    }();
    // The look belongs to the scene, as in an editor: closing the scenes of a single-mode load
    // brings back the default sky, so a mini-game's night sky does not follow the player home.
    static const bool subscribed = [] {
        SceneManager::SceneUnloaded.Subscribe(&state, [](Scene*) { RenderSettings::Reset(); });
        return true;
    }();
    (void)subscribed;
    return state;
}

}  // namespace

void RenderSettings::SetSkybox(std::shared_ptr<SkyMaterial> sky) {
    S().Sky = sky ? std::move(sky) : std::make_shared<SkyMaterial>();
}
const std::shared_ptr<SkyMaterial>& RenderSettings::Skybox() { return S().Sky; }
glm::vec3 RenderSettings::AmbientSkyColor() { return S().AmbientSky; }
glm::vec3 RenderSettings::AmbientEquatorColor() { return S().AmbientEquator; }
glm::vec3 RenderSettings::AmbientGroundColor() { return S().AmbientGround; }
void RenderSettings::SetAmbient(const glm::vec3& sky, const glm::vec3& equator, const glm::vec3& ground) {
    S().AmbientSky = sky;
    S().AmbientEquator = equator;
    S().AmbientGround = ground;
}
bool RenderSettings::Fog() { return S().Fog; }
void RenderSettings::SetFog(bool enabled) { S().Fog = enabled; }
glm::vec3 RenderSettings::FogColor() { return S().FogColor; }
void RenderSettings::SetFogColor(const glm::vec3& color) { S().FogColor = color; }
glm::vec2 RenderSettings::FogRange() { return S().FogRange; }
void RenderSettings::SetFogRange(float start, float end) { S().FogRange = {start, end}; }

void RenderSettings::Reset() {
    S() = SettingsState{};
    ApplyEnvironment(S());
}

void DynamicGI::UpdateEnvironment() { ApplyEnvironment(S()); }

}  // namespace engine
