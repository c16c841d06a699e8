// The show and hide animations every panel shares, as one call: it gives the panel an
// animator on its object (entry state "Show", trigger "Hide" to state "Hide", real time)
// with a pop, a slide up or a fade. The controllers are built once and shared.
#pragma once

#include "Engine/Animation/AnimatorController.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {
class Animator;
}
class UIPanelBase;

enum class PanelAnimation : int32_t { Pop = 0, SlideUp = 1, Fade = 2 };
const char* ToString(PanelAnimation animation);

class PanelAnimations {
public:
    /// Seconds the show and hide states play.
    static constexpr float kShowSeconds = 0.3f;
    static constexpr float kHideSeconds = 0.2f;
    /// UI units a sliding panel starts below (and leaves to) its place.
    static constexpr float kSlideDistance = 600.0f;

    /// Animates the panel: the whole panel fades, and movingPart (a child's name; empty for
    /// the panel itself) pops or slides. Adds the CanvasGroup and Animator it needs and sets
    /// the panel's animator. Call in the builder, before the panel awakens.
    static engine::Animator* Attach(UIPanelBase* panel, PanelAnimation animation, std::string_view movingPart = {});

    /// The shared controller for an animation and a moving part.
    static std::shared_ptr<const engine::AnimatorController> Controller(PanelAnimation animation,
                                                                        std::string_view movingPart = {});
};
