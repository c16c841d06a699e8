// Put on a screen's object to have the mediation banner shown while the object is enabled
// and hidden when it is disabled (nothing happens without the advert services).
#pragma once

#include "Engine/Core/Component.h"

class BannerAdsLoader : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};
