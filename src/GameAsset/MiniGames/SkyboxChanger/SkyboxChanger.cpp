/*
 * Installs the sky first and updates the environment second, so that the update sees the new sky.
 */
#include "GameAsset/MiniGames/SkyboxChanger/SkyboxChanger.h"

#include "Engine/Render/DynamicGI.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Render/SkyMaterial.h"

void SkyboxChanger::Start() {
    if (!_newSkyboxMaterial) return;
    engine::RenderSettings::SetSkybox(_newSkyboxMaterial);
    engine::DynamicGI::UpdateEnvironment();
}
