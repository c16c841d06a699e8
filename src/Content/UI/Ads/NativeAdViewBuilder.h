// The look of a native advert place, shared by the home screen, the game list, the shop
// and the result panels: a warm card with the advert's icon on the left, its headline and
// advertiser beside it, a green call-to-action button on the right, the AdChoices mark in
// the top-right corner and a small "Ad" badge; while the advert loads, grey placeholders
// where those parts go.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}
class NativeAdsUI;

namespace content::ui {

/// Puts a NativeAdsUI on root (sized `size`, placed by the caller) and builds its widgets,
/// with an OnOffNative so only the players who see adverts get it.
NativeAdsUI* BuildNativeAdView(engine::GameObject* root, glm::vec2 size);

/// A stand-in card for organic players in the same place: a tip about the games, with an
/// OnOffNative that shows it only to them.
engine::GameObject* BuildNativeStandIn(engine::GameObject* parent, glm::vec2 anchor, glm::vec2 position,
                                       glm::vec2 size);

}  // namespace content::ui
