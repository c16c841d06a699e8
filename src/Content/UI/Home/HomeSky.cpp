/*
 * Creates a three-colour sky at start and installs it before refreshing the environment, so that
 * the refresh works from the new sky.
 */
#include "Content/UI/Home/HomeSky.h"

#include "Engine/Render/DynamicGI.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Render/SkyMaterial.h"

namespace content {

void HomeSky::Start() {
    auto sky =
        engine::SkyMaterial::Create({0.30f, 0.64f, 1.00f}, {0.78f, 0.93f, 1.00f}, {0.98f, 0.96f, 0.88f});
    sky->Name = "HomeSky";
    sky->AmbientIntensity = 1.05f;
    engine::RenderSettings::SetSkybox(sky);
    engine::DynamicGI::UpdateEnvironment();
}

}  // namespace content
