// Base of everything the scene holds (game objects, components), and Ref<T>, a handle
// that knows when its object is gone. Use Ref across frames; raw pointers within one.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Object;

namespace detail {
struct Life {
    Object* Ptr = nullptr;
};
}  // namespace detail

class Object {
public:
    Object() : _life(std::make_shared<detail::Life>(detail::Life{this})) {}
    virtual ~Object() { _life->Ptr = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The demangled class name, for logs and dumps.
    std::string TypeName() const;

    const std::shared_ptr<detail::Life>& LifeToken() const { return _life; }

private:
    std::shared_ptr<detail::Life> _life;
};

/// A weak handle: Get() is null once the object has been destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit on purpose, like a pointer
        if (object) {
            _life = static_cast<const Object*>(object)->LifeToken();
            _ptr = object;
        }
    }
    T* Get() const { return (_life && _life->Ptr) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    /// True when it was set to an object that has since been destroyed.
    bool IsDestroyed() const { return _life && !_life->Ptr; }
    void Reset() {
        _life.reset();
        _ptr = nullptr;
    }

private:
    std::shared_ptr<detail::Life> _life;
    T* _ptr = nullptr;
};

}  // namespace engine
