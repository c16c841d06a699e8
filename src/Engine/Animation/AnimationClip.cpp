/*
 * Stores keyframed tracks and samples them at a time local to the clip. Add sorts the keys and,
 * for rotations, prepares quaternions and the constant part of each slerp; LocalTime then maps
 * played seconds into the clip, and the static samplers find the surrounding keys through Locate
 * and blend them.
 */
#include "Engine/Animation/AnimationClip.h"

#include "Engine/Core/Transform.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

const char* ToString(TrackProperty property) {
    switch (property) {
        case TrackProperty::Position: return "Position";
        case TrackProperty::Rotation: return "Rotation";
        case TrackProperty::Scale: return "Scale";
        case TrackProperty::AnchoredPosition: return "AnchoredPosition";
        case TrackProperty::Alpha: return "Alpha";
    }
    return "Unknown";
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _name(std::move(name)), _length(std::max(length, 0.0f)), _loop(loop) {}

AnimationClip& AnimationClip::Add(std::string part, TrackProperty property, std::vector<Keyframe> keys) {
    // Locate needs ascending times. Keys with equal times keep the order given, so two keys at one
    // time make a jump to the second.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
    AnimationTrack track{std::move(part), property, std::move(keys), {}, {}};
    if (property == TrackProperty::Rotation) {
        for (const Keyframe& k : track.Keys) track.Rotations.push_back(Transform::Euler(k.Value));
        // The angle between neighbouring keys is worked out once here, the same way glm's
        // slerp does it per sample, so sampling gives the same values for less.
        for (size_t i = 0; i + 1 < track.Rotations.size(); ++i) {
            RotationSegment segment;
            segment.To = track.Rotations[i + 1];
            float cosTheta = glm::dot(track.Rotations[i], segment.To);
            // A quaternion and its negative are the same rotation; flipping the later key makes
            // the blend take the shorter way round.
            if (cosTheta < 0.0f) {
                segment.To = -segment.To;
                cosTheta = -cosTheta;
            }
            // Nearly equal keys have a sine close to zero, which the sampler would divide by.
            segment.Linear = cosTheta > 1.0f - glm::epsilon<float>();
            if (!segment.Linear) {
                segment.Angle = std::acos(cosTheta);
                segment.SinAngle = std::sin(segment.Angle);
            }
            track.Segments.push_back(segment);
        }
    }
    _tracks.push_back(std::move(track));
    return *this;
}

float AnimationClip::LocalTime(float seconds) const {
    if (_length <= 0.0f) return 0.0f;
    if (_loop) {
        // fmod keeps the sign of its input: with a length of 2, 5 becomes 1, and -0.5 is lifted to
        // 1.5.
        const float t = std::fmod(seconds, _length);
        return t < 0.0f ? t + _length : t;
    }
    return std::clamp(seconds, 0.0f, _length);
}

namespace {
// Index of the key at or before the time, and the blend toward the next one.
void Locate(const std::vector<Keyframe>& keys, float time, size_t& index, float& blend) {
    index = 0;
    blend = 0.0f;
    if (keys.size() < 2 || time <= keys.front().Time) return;
    if (time >= keys.back().Time) {
        index = keys.size() - 1;
        return;
    }
    // Finds the first key later than the time. With keys at 0, 1 and 3 and time 2, that is key 2,
    // so the index is 1 and the blend 0.5.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.Time; });
    index = static_cast<size_t>(next - keys.begin()) - 1;
    const float span = keys[index + 1].Time - keys[index].Time;
    blend = span > 0.0f ? (time - keys[index].Time) / span : 0.0f;
}
}  // namespace

glm::vec3 AnimationClip::SampleVector(const AnimationTrack& track, float time) {
    if (track.Keys.empty()) return track.Property == TrackProperty::Scale ? glm::vec3(1.0f) : glm::vec3(0.0f);
    size_t i;
    float blend;
    Locate(track.Keys, time, i, blend);
    // At or past the last key the blend is 0, and returning here avoids reading a key beyond the
    // end.
    if (blend <= 0.0f) return track.Keys[i].Value;
    return glm::mix(track.Keys[i].Value, track.Keys[i + 1].Value, blend);
}

glm::quat AnimationClip::SampleRotation(const AnimationTrack& track, float time) {
    if (track.Rotations.empty()) return glm::quat(1, 0, 0, 0);
    size_t i;
    float blend;
    Locate(track.Keys, time, i, blend);
    if (blend <= 0.0f) return track.Rotations[i];
    const glm::quat& from = track.Rotations[i];
    // Tracks whose segments were not prepared by Add take the full slerp.
    if (track.Segments.size() + 1 != track.Rotations.size()) return glm::slerp(from, track.Rotations[i + 1], blend);
    const RotationSegment& s = track.Segments[i];
    if (s.Linear) {
        return glm::quat(glm::mix(from.w, s.To.w, blend), glm::mix(from.x, s.To.x, blend),
                         glm::mix(from.y, s.To.y, blend), glm::mix(from.z, s.To.z, blend));
    }
    // The slerp weights; at blend 0.5 both keys weigh the same.
    return (std::sin((1.0f - blend) * s.Angle) * from + std::sin(blend * s.Angle) * s.To) / s.SinAngle;
}

}  // namespace engine
