#include "Engine/Core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "Engine/Core/GameObject.h"

namespace engine {

namespace {
// Rises with every change anywhere, so the newest stamp on a chain tells a reader whether
// anything above it moved since it last looked. Scenes live on the main thread.
uint64_t s_changeCounter = 1;
}  // namespace

void Transform::MarkDirty() {
    _changeStamp = ++s_changeCounter;
    // A dirty transform's descendants are dirty already (they are only cleaned after their
    // parents), so there is nothing to walk; the new stamp reaches them when they settle.
    if (!_dirty) MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
    _dirty = true;
    for (const auto& child : GetGameObject()->Children()) {
        Transform& t = child->GetTransform();
        if (!t._dirty) t.MarkSubtreeDirty();
    }
}

// Writing the value already held changes nothing, so it neither dirties the subtree nor
// bumps the version (animators rewrite every part's pose each frame).
void Transform::SetLocalPosition(const glm::vec3& p) {
    if (p == _localPosition) return;
    _localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& r) {
    const glm::quat n = glm::normalize(r);
    if (n == _localRotation) return;
    _localRotation = n;
    _basisKept = false;
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    if (s == _localScale) return;
    _localScale = s;
    _basisKept = false;
    MarkDirty();
}

glm::quat Transform::Euler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Roll about z first, then pitch about x, then yaw about y.
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // Inverse of Euler() for the y-x-z order.
    const glm::mat3 m = glm::mat3_cast(q);
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (deg[i] < 0.0f) deg[i] += 360.0f;
        if (deg[i] >= 360.0f) deg[i] -= 360.0f;
    }
    return deg;
}

glm::vec3 Transform::LocalEulerAngles() const {
    return ToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(Euler(degrees));
}

namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

uint8_t NegativeSigns(const glm::vec3& p) {
    return static_cast<uint8_t>(std::signbit(p.x) | std::signbit(p.y) << 1 | std::signbit(p.z) << 2 |
                                (p.x < 0.0f) << 3 | (p.y < 0.0f) << 4 | (p.z < 0.0f) << 5);
}

}  // namespace

void Transform::Settle() const {
    const Transform* parent = Parent();
    const glm::mat4* parentWorld = parent ? &parent->LocalToWorldMatrix() : nullptr;
    const uint64_t parentVersion = parent ? parent->_version : 0;
    const uint8_t signs = NegativeSigns(_localPosition);
    if (_basisKept && signs == _basisSigns && parentVersion == _basisParentVersion &&
        Finite(_localPosition)) {
        // What translate(1, p) * rotation * scale puts in the last column: p, with a zero of
        // either sign as +0. The product with the parent's matrix is glm's, term for term, so
        // the column comes out as the full product would make it.
        const glm::vec4 column(_localPosition.x == 0.0f ? 0.0f : _localPosition.x,
                               _localPosition.y == 0.0f ? 0.0f : _localPosition.y,
                               _localPosition.z == 0.0f ? 0.0f : _localPosition.z, 1.0f);
        if (parentWorld) {
            const glm::mat4& m = *parentWorld;
            _world[3] = m[0] * column[0] + m[1] * column[1] + m[2] * column[2] + m[3] * column[3];
        } else {
            _world[3] = column;
        }
    } else {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) *
                                glm::mat4_cast(_localRotation) * glm::scale(glm::mat4(1.0f), _localScale);
        _world = parentWorld ? *parentWorld * local : local;
        _worldRotation = parent ? parent->_worldRotation * _localRotation : _localRotation;
        _basisKept = Finite(_localPosition) && Finite(_localScale) && std::isfinite(_localRotation.x) &&
                     std::isfinite(_localRotation.y) && std::isfinite(_localRotation.z) &&
                     std::isfinite(_localRotation.w);
        _basisSigns = signs;
        _basisParentVersion = parentVersion;
    }
    _version = parent ? std::max(_changeStamp, parent->_version) : _changeStamp;
    _dirty = false;
}

const glm::mat4& Transform::KeptInverse() const {
    const uint64_t version = Version();
    if (_worldInverseVersion != version) {
        _worldInverse = glm::inverse(_world);
        _worldInverseVersion = version;
    }
    return _worldInverse;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return KeptInverse();
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* parent = Parent();
    if (!parent) {
        SetLocalPosition(world);
        return;
    }
    // The parent's kept inverse read in place: walkers move every physics step.
    SetLocalPosition(glm::vec3(parent->KeptInverse() * glm::vec4(world, 1.0f)));
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* parent = Parent();
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Euler(degrees));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return Rotation() * local;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - Position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // Build a basis whose +z is dir (glm::quatLookAt looks down -z).
    const glm::vec3 right = glm::normalize(glm::cross(up, dir));
    const glm::vec3 realUp = glm::cross(dir, right);
    glm::mat3 basis(right, realUp, dir);
    SetRotation(glm::quat_cast(basis));
}

void Transform::Translate(const glm::vec3& delta) {
    SetPosition(Position() + delta);
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    SetLocalRotation(_localRotation * Euler(eulerDegrees));
}

Transform* Transform::Parent() const {
    GameObject* parent = GetGameObject()->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();
    GetGameObject()->ReparentInternal(parent ? parent->GetGameObject() : nullptr);
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        const Transform* p = Parent();
        const glm::vec3 parentScale = p ? p->LossyScale() : glm::vec3(1.0f);
        SetLocalScale(scale / glm::max(parentScale, glm::vec3(1e-6f)));
    } else {
        MarkDirty();
    }
}

size_t Transform::ChildCount() const {
    return GetGameObject()->Children().size();
}

Transform* Transform::GetChild(size_t index) const {
    const auto& children = GetGameObject()->Children();
    return index < children.size() ? &children[index]->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = GetGameObject()->FindChild(path);
    return found ? &found->GetTransform() : nullptr;
}

int Transform::SiblingIndex() const {
    GameObject* self = GetGameObject();
    if (self->Parent()) {
        const auto& siblings = self->Parent()->Children();
        for (size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == self) return static_cast<int>(i);
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = GetGameObject();
    if (!self->Parent()) return;
    self->ReparentInternal(self->Parent(), index);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(-1);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

}  // namespace engine
