/*
 * On enable, turns its own object off when _isNotNative differs from the organic flag, and never
 * turns it on.
 */
#include "Korvo3rd/Ads/Native/OnOffNative.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Korvo3rd/Adjust/AdjustManager.h"

void OnOffNative::OnEnable() {
    const bool organic = AdjustManager::IsUserOrganic();
    engine::Log::Info("UserOrganic{}", organic ? "True" : "False");
    if (_isNotNative != organic) GetGameObject()->SetActive(false);
}
