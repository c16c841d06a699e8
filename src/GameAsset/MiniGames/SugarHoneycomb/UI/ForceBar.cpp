/*
 * Runs a line up and down a bar and judges a tap by whether the line overlaps a randomly placed
 * green zone. Awake measures the bar, builds the line's endless tween and sets the first zone;
 * GetForce then stops the line and gives the verdict, and ResetBar starts the next try.
 */
#include "GameAsset/MiniGames/SugarHoneycomb/UI/ForceBar.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"

namespace MiniGame::SugarHoneycomb {

void ForceBar::Awake() {
    if (engine::RectTransform* own = engine::RectTransform::Find(GetGameObject()))
        _barHeight = own->SizeDelta().y;
    if (_barHeight < 2.0f * kZoneMargin + static_cast<float>(kMaxZoneHeight)) {
        engine::Log::Warning("ForceBar '{}': a bar {} units tall is too short for its zone",
                             GetGameObject()->Name(), _barHeight);
    }
    // Must follow the height measurement, which sets how far the line runs, and precede ResetBar,
    // which restarts this tween.
    MakeLineAnim();
    ResetBar();
}

void ForceBar::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Tab)) ToggleLine();
}

void ForceBar::OnDestroy() {
    // The tween loops forever with auto-kill off, so it would not end by itself.
    _lineAnim.Kill();
}

void ForceBar::MakeLineAnim() {
    engine::RectTransform* line = _line.Get();
    if (!line) return;
    line->SetAnchoredPosition({0.0f, 0.0f});
    _lineAnim = engine::Tween::AnchorPos(line, {0.0f, _barHeight}, _lineRunSeconds)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetAutoKill(false);
}

void ForceBar::ResetBar() {
    if (engine::RectTransform* zone = _greenZone.Get()) {
        const int height = engine::Random::Range(kMinZoneHeight, kMaxZoneHeight);
        zone->SetSizeDelta({zone->SizeDelta().x, static_cast<float>(height)});
        // Half the zone's height is kept free at the top: a bar of 400, a zone of 100 and a margin
        // of 10 would give 340. The max keeps the range from turning upside down on a short bar.
        const float top = std::max(kZoneMargin, _barHeight - static_cast<float>(height) * 0.5f - kZoneMargin);
        zone->SetAnchoredPosition({0.0f, engine::Random::Range(kZoneMargin, top)});
    }
    _lineAnim.Restart();
}

bool ForceBar::GetForce() {
    // Stopped before measuring, and left stopped until ResetBar or ToggleLine runs it again.
    _lineAnim.Pause();
    const engine::RectTransform* zone = _greenZone.Get();
    const engine::RectTransform* line = _line.Get();
    if (!zone || !line) {
        engine::Log::Error("ForceBar '{}': no {} to measure the tap against", GetGameObject()->Name(),
                           zone ? "line" : "green zone");
        return false;
    }
    return IsOverlapping(GetWorldRect(*zone), GetWorldRect(*line));
}

void ForceBar::ToggleLine() {
    _lineAnim.TogglePause();
}

engine::UIRect ForceBar::GetWorldRect(const engine::RectTransform& rect) {
    glm::vec2 corners[4];
    rect.WorldCorners(corners);
    // Corners 0 and 2 are diagonal opposites, taken as the minimum and maximum.
    return engine::UIRect{corners[0], corners[2]};
}

bool ForceBar::IsOverlapping(const engine::UIRect& a, const engine::UIRect& b) {
    // Strict comparisons, so touching edges do not count: a zone from 100 to 160 is hit by a line
    // starting at 158 but not at 160.
    return a.Min.y < b.Min.y + b.Height() && b.Min.x < a.Min.x + a.Width() && a.Min.x < b.Min.x + b.Width() &&
           b.Min.y < a.Min.y + a.Height();
}

}  // namespace MiniGame::SugarHoneycomb
