// Base of everything the scene holds (game objects, components), and Ref<T>, a handle
// that knows when its object is gone. Use Ref across frames; raw pointers within one.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class Object;

namespace detail {
struct Life {
    Object* Ptr = nullptr;
};

// Kept blocks by size, for objects, their life blocks, the hierarchy's lists and routine
// frames (see Object.cpp). A block given back waits for the next request of its size.
void* TakeBlock(std::size_t size);
void GiveBlock(void* block, std::size_t size) noexcept;

/// An allocator over the kept blocks: a life block made for a handle first taken in play,
/// or a list grown then, does not reach the heap.
template <typename T>
struct BlockAllocator {
    using value_type = T;
    BlockAllocator() = default;
    template <typename U>
    BlockAllocator(const BlockAllocator<U>&) {}  // NOLINT: rebinding, as allocators do
    T* allocate(std::size_t n) { return static_cast<T*>(TakeBlock(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { GiveBlock(block, n * sizeof(T)); }
    template <typename U>
    bool operator==(const BlockAllocator<U>&) const {
        return true;
    }
};
}  // namespace detail

class Object {
public:
    Object() = default;
    virtual ~Object() {
        if (_life) _life->Ptr = nullptr;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The demangled class name, for logs and dumps.
    std::string TypeName() const;

    /// Made the first time a Ref is taken: most parts of a scene are never referenced, and
    /// the block would cost them an allocation each to make and to free.
    const std::shared_ptr<detail::Life>& LifeToken() const {
        if (!_life) {
            _life = std::allocate_shared<detail::Life>(detail::BlockAllocator<detail::Life>{},
                                                       detail::Life{const_cast<Object*>(this)});
        }
        return _life;
    }

    // Objects are made and freed by the thousand when a scene is built and torn down, so
    // freed blocks are kept by size for the next object instead of going back to the heap.
    static void* operator new(std::size_t size) { return detail::TakeBlock(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { detail::GiveBlock(memory, size); }

private:
    mutable std::shared_ptr<detail::Life> _life;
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
