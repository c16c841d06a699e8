// The base of every mini-game's autoplayer: a small policy that plays the player's side
// through the input a person uses (keys, the on-screen stick, taps on panels) and decides
// only from what a person could see. One skill in [0, 1] sets its reaction time and how
// often it errs. AutoPlay makes one for each game the run reaches and ticks it each frame.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Input.h"

class MiniGameController;

namespace MiniGame {

class AutoPlayer {
public:
    explicit AutoPlayer(float skill);
    virtual ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    float Skill() const { return _skill; }

    /// Once a frame, before the frame's input is read, while this policy's game runs.
    void Tick(MiniGameController& game);
    /// Lifts every finger and key the policy holds (autoplay off, or its game gone).
    void ReleaseAll();

    // ---- What a person's reflexes and mistakes look like at a skill ----
    /// Seconds from seeing something to acting on it: about 0.6 s at skill 0, 0.23 s at 0.5
    /// and 0.18 s at 1, with a spread of a third either way.
    static float ReactionTimeFor(float skill);
    /// The chance of a mistake: atSkillZero at skill 0, falling linearly to atSkillOne.
    static float ErrorChanceFor(float skill, float atSkillZero, float atSkillOne = 0.0f);

    // ---- Steering on the on-screen stick ----
    /// The stick tilt (each axis in [-1, 1]) that heads the character along a world
    /// direction as seen by the camera; zero when the direction is flat zero.
    static glm::vec2 StickTiltFor(const glm::vec3& worldDirection, const glm::vec3& cameraForward,
                                  const glm::vec3& cameraUp);

protected:
    /// The policy's own decisions for this frame; the game is running or about to start.
    virtual void Decide(MiniGameController& game) = 0;

    float ReactionTime() const { return ReactionTimeFor(_skill); }
    /// True with the policy's chance of a mistake for this kind of decision.
    bool Errs(float atSkillZero, float atSkillOne = 0.0f) const;

    // ---- Input, as a person gives it ----
    void HoldKey(engine::KeyCode key);
    void ReleaseKey(engine::KeyCode key);
    bool HoldsKey(engine::KeyCode key) const;
    /// Down this frame, up the next.
    void TapKey(engine::KeyCode key);
    /// A finger down and up at a screen point (pixels, origin bottom-left).
    void TapScreen(glm::vec2 screenPoint);
    /// Taps the button or pointer-event area bound to the handler under an active panel
    /// ("PanelControl/OnClickLeft" or just the handler); false when none can take a touch now.
    bool TapButton(std::string_view panelHandler);
    /// Holds a finger on the on-screen stick of the running player, tilted so the player
    /// heads toward the world point as the main camera sees it; false when there is no
    /// stick or camera. Call it every frame the player should keep heading there.
    bool SteerTowards(const glm::vec3& worldPoint);
    /// Tilts the held stick (each axis in [-1, 1]); presses it first when needed.
    bool SteerTilt(glm::vec2 tilt);
    void StopSteering();
    bool Steering() const { return _steerFinger.has_value(); }

    /// Seconds of unscaled time since the policy was made.
    double Clock() const;

private:
    void FinishPendingTaps();

    float _skill;
    double _born;
    std::vector<engine::KeyCode> _heldKeys;
    std::vector<engine::KeyCode> _keysToLift;
    std::vector<glm::vec2> _fingersToLift;
    MiniGameController* _game = nullptr;  // only within Tick
    std::optional<int> _steerFinger;
    std::optional<glm::vec2> _pendingTilt;
    glm::vec2 _steerAnchor{0.0f};
    glm::vec2 _steerAt{0.0f};
    int _unheldTicks = 0;
};

}  // namespace MiniGame
