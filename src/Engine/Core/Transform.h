// Position, rotation and scale of a GameObject relative to its parent, with the world
// matrix cached until something above it moves. Every GameObject has exactly one.
// A dirty transform always has dirty descendants, so marking stops where it meets one;
// the version is settled lazily from stamps along the parent chain.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Component.h"

namespace engine {

class Transform final : public Component {
public:
    const glm::vec3& LocalPosition() const { return _localPosition; }
    const glm::quat& LocalRotation() const { return _localRotation; }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& r);
    void SetLocalScale(const glm::vec3& s);
    /// Euler angles in degrees (x pitch, y yaw, z roll), applied z, x, y like most engines.
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }
    /// Kept with the world matrix: characters ask for their facing many times a frame.
    glm::quat Rotation() const {
        if (_dirty) Settle();
        return _worldRotation;
    }
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& LocalToWorldMatrix() const {
        if (_dirty) Settle();
        return _world;
    }
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    /// Turns so that Forward points at the target (world up stays up).
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void Translate(const glm::vec3& delta);      // in world space
    void Rotate(const glm::vec3& eulerDegrees);  // local axes

    Transform* Parent() const;
    /// Re-parents; keeps the world pose when worldPositionStays.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const;
    Transform* GetChild(size_t index) const;
    /// Finds a descendant by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    /// Changes every time the pose of this transform or a parent changes (for renderers and physics).
    uint64_t Version() const {
        if (_dirty) Settle();
        return _version;
    }

    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& rotation);

private:
    friend class GameObject;
    void MarkDirty();
    void MarkSubtreeDirty();
    /// Works out the world pose of a dirty transform (and of its dirty parents). The readers
    /// above test the flag in line: physics and movement read poses thousands of times a step.
    void Settle() const;
    /// The inverse of the world matrix, worked out again only when the pose changed.
    const glm::mat4& KeptInverse() const;

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::mat4 _world{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool _dirty = true;
    // The stamp of this transform's own last change (pose or parent), from one rising counter.
    uint64_t _changeStamp = 1;
    // The newest change stamp along the parent chain; valid while not dirty.
    mutable uint64_t _version = 1;
    // The inverse of _world as of a version (0: none yet): children placed in world space
    // ask their parent for it, often many times between two of its changes.
    mutable glm::mat4 _worldInverse{1.0f};
    mutable uint64_t _worldInverseVersion = 0;
    // The world matrix's rotation and scale columns (and the world rotation) depend on the
    // local rotation and scale, the parent's pose and which local position components are
    // negative; while those hold, a move works out the translation column alone.
    mutable bool _basisKept = false;
    mutable uint8_t _basisSigns = 0;
    mutable uint64_t _basisParentVersion = 0;
};

}  // namespace engine
