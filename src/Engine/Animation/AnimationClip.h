// A procedural animation clip: keyframed tracks of local position, rotation (Euler degrees)
// and scale per named part of a character, plus the UI's anchored position and canvas-group
// alpha for panel animations. Values are offsets from each part's rest pose (alpha is
// absolute), so one clip fits every skin or panel built with the same part names. The part
// "" is the animator's own object.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class TrackProperty : int32_t {
    Position = 0,
    Rotation = 1,
    Scale = 2,
    /// The RectTransform's anchored position, as an offset from its rest value.
    AnchoredPosition = 3,
    /// The CanvasGroup's alpha, absolute, in Value.x.
    Alpha = 4,
};
const char* ToString(TrackProperty property);

struct Keyframe {
    float Time = 0.0f;
    glm::vec3 Value{0.0f};  // Rotation: Euler degrees; Scale: a factor on the rest scale; Alpha: x
};

/// The parts of a slerp between two rotation keys that do not depend on the blend.
struct RotationSegment {
    glm::quat To{1, 0, 0, 0};  // the later key, on the near side of the sphere
    float Angle = 0.0f;
    float SinAngle = 0.0f;
    bool Linear = true;  // keys so close that a plain blend is used
};

struct AnimationTrack {
    std::string Part;
    TrackProperty Property = TrackProperty::Position;
    std::vector<Keyframe> Keys;         // sorted by time
    std::vector<glm::quat> Rotations;   // the keys as quaternions, for rotation tracks
    std::vector<RotationSegment> Segments;  // one per pair of neighbouring rotation keys
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool Loop() const { return _loop; }
    const std::vector<AnimationTrack>& Tracks() const { return _tracks; }

    /// Adds a track; keys are sorted by time. Returns the clip for chaining.
    AnimationClip& Add(std::string part, TrackProperty property, std::vector<Keyframe> keys);

    /// Local time in the clip for a state that has played for the seconds: wrapped when
    /// looping, held on the last frame otherwise.
    float LocalTime(float seconds) const;
    static glm::vec3 SampleVector(const AnimationTrack& track, float time);
    static glm::quat SampleRotation(const AnimationTrack& track, float time);

private:
    std::string _name;
    float _length;
    bool _loop;
    std::vector<AnimationTrack> _tracks;
};

}  // namespace engine
