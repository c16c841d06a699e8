// Builds the rating panel over every screen but the resume screen and the connectivity gate:
// a card with five stars, Rate, Later and Never, and its feedback step (Give feedback,
// No thanks). Star buttons are tapped as "PanelRating/OnChooseStar1" .. "OnChooseStar5"
// (the number of stars), Rate as "PanelRating/RateForUs", the corner X as
// "PanelRating/OnClickClose" (the same as Later).
#pragma once

class PanelRating;

namespace engine {
class GameObject;
}

namespace content {

/// Built inactive under parent (the persistent GlobalObject); the game-end count shows it.
PanelRating* BuildPanelRating(engine::GameObject* parent);
/// The "rating", "noInternet" and "notifications" dump sections and the console verbs
/// `review ok|fail-request|fail-launch` and `notification open N|permission allow|deny`.
void RegisterServiceConsole();

}  // namespace content
