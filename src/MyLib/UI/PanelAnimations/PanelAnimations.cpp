/*
 * Builds the animator data for a panel's show and hide and wires it onto the panel. Attach asks
 * Controller for a two-state graph; Controller builds it from ShowClip and HideClip on the first
 * request and then serves it from a cache. Both clips fade the panel's own object through the
 * empty path, and for a pop or a slide they also move the named part.
 */
#include "MyLib/UI/PanelAnimations/PanelAnimations.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Tween/Ease.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

#include <map>
#include <string>
#include <utility>

using engine::AnimationClip;
using engine::Keyframe;
using engine::TrackProperty;

const char* ToString(PanelAnimation animation) {
    switch (animation) {
        case PanelAnimation::Pop: return "Pop";
        case PanelAnimation::SlideUp: return "SlideUp";
        case PanelAnimation::Fade: return "Fade";
    }
    // Reached only for a value outside the enumerators, since each of those returns above.
    return "Unknown";
}

namespace {

// Clips interpolate linearly between keys, so an eased curve is laid down as a few keys.
std::vector<Keyframe> Curve(float seconds, glm::vec3 from, glm::vec3 to, engine::Ease ease, int steps = 8) {
    std::vector<Keyframe> keys;
    for (int i = 0; i <= steps; ++i) {
        // With 8 steps this lays down nine keys, both ends included. For the pop's hide (1.0 to
        // 0.8 over 0.2 s, InQuad) the middle key has t = 0.5, eased 0.25, so it sits at 0.1 s with
        // scale 0.95.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        keys.push_back({t * seconds, glm::mix(from, to, engine::EaseValue(ease, t))});
    }
    return keys;
}

std::vector<Keyframe> Alpha(float seconds, float from, float to) {
    return {{0.0f, glm::vec3(from)}, {seconds, glm::vec3(to)}};
}

std::shared_ptr<AnimationClip> ShowClip(PanelAnimation animation, const std::string& part) {
    const float s = PanelAnimations::kShowSeconds;
    auto clip = std::make_shared<AnimationClip>(std::string("PanelShow") + ToString(animation), s, false);
    switch (animation) {
        case PanelAnimation::Pop:
            // The fade takes half the clip, 0.15 of 0.3 s, so the panel is opaque while the scale
            // is still settling.
            clip->Add("", TrackProperty::Alpha, Alpha(s * 0.5f, 0.0f, 1.0f));
            clip->Add(part, TrackProperty::Scale, Curve(s, glm::vec3(0.7f), glm::vec3(1.0f), engine::Ease::OutBack));
            break;
        case PanelAnimation::SlideUp:
            clip->Add("", TrackProperty::Alpha, Alpha(s * 0.5f, 0.0f, 1.0f));
            clip->Add(part, TrackProperty::AnchoredPosition,
                      Curve(s, {0.0f, -PanelAnimations::kSlideDistance, 0.0f}, glm::vec3(0.0f), engine::Ease::OutCubic));
            break;
        case PanelAnimation::Fade: clip->Add("", TrackProperty::Alpha, Alpha(s, 0.0f, 1.0f)); break;
    }
    return clip;
}

std::shared_ptr<AnimationClip> HideClip(PanelAnimation animation, const std::string& part) {
    const float s = PanelAnimations::kHideSeconds;
    auto clip = std::make_shared<AnimationClip>(std::string("PanelHide") + ToString(animation), s, false);
    // The fade out is common to all three kinds and lasts the whole clip, which is why the Fade
    // case below adds nothing.
    clip->Add("", TrackProperty::Alpha, Alpha(s, 1.0f, 0.0f));
    switch (animation) {
        case PanelAnimation::Pop:
            clip->Add(part, TrackProperty::Scale, Curve(s, glm::vec3(1.0f), glm::vec3(0.8f), engine::Ease::InQuad));
            break;
        case PanelAnimation::SlideUp:
            clip->Add(part, TrackProperty::AnchoredPosition,
                      Curve(s, glm::vec3(0.0f), {0.0f, -PanelAnimations::kSlideDistance, 0.0f}, engine::Ease::InCubic));
            break;
        case PanelAnimation::Fade: break;
    }
    return clip;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> PanelAnimations::Controller(PanelAnimation animation,
                                                                              std::string_view movingPart) {
    // The part belongs in the key because the clips address the child by name: two panels with the
    // same animation but different moving parts need different controllers.
    static std::map<std::pair<PanelAnimation, std::string>, std::shared_ptr<const engine::AnimatorController>> cache;
    // An owned copy, as the cache key outlives the caller's string_view.
    const std::string part(movingPart);
    auto key = std::make_pair(animation, part);
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    auto controller = std::make_shared<engine::AnimatorController>(std::string("Panel") + ToString(animation));
    controller->AddParameter("Hide", engine::AnimatorParameterType::Trigger);
    const int show = controller->AddState("Show", ShowClip(animation, part));
    const int hide = controller->AddState("Hide", HideClip(animation, part));
    controller->SetDefaultState(show);
    engine::AnimatorTransition toHide;
    toHide.From = show;
    toHide.To = hide;
    toHide.Duration = 0.0f;  // the hide starts from wherever the show was
    // The name must match both the parameter added above and the trigger UIPanelBase sets, or the
    // panel never leaves its show state.
    toHide.Conditions.push_back({engine::AnimatorConditionMode::If, "Hide", 0.0f});
    controller->AddTransition(std::move(toHide));
    cache.emplace(std::move(key), controller);
    return controller;
}

engine::Animator* PanelAnimations::Attach(UIPanelBase* panel, PanelAnimation animation, std::string_view movingPart) {
    if (!panel) return nullptr;
    engine::GameObject* object = panel->GetGameObject();
    engine::RectTransform::Of(object);
    // Existing components are reused, so attaching again swaps the controller instead of stacking
    // a second animator.
    if (!object->GetComponent<engine::CanvasGroup>()) object->AddComponent<engine::CanvasGroup>();
    engine::Animator* animator = object->GetComponent<engine::Animator>();
    if (!animator) animator = object->AddComponent<engine::Animator>();
    animator->SetController(Controller(animation, movingPart));
    // Unscaled time matches the real-time waits in UIPanelBase, so a panel still animates with the
    // time scale at zero.
    animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    // From here on the panel's Show and Hide take their animated path.
    panel->SetAnim(animator);
    return animator;
}
