// A copyable callable like std::function whose callable lives inside the object when it fits
// the given bytes, so that wrapping a lambda with a few handles in its capture does not reach
// the heap. std::function keeps only small trivially copyable callables in place, and routine
// conditions and tween callbacks are made in play. A callable too big for the room still
// works, on the heap, as std::function would do it.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// Hides the type of a callable behind a byte buffer and a pointer to a static table of four
// functions. The converting constructor picks one of two tables for the callable's type; from then
// on calls, copies, moves and destruction go through that table. The buffer's bytes mean something
// only while the table pointer is set, and a null pointer is the empty state, so the two must
// change together.
template <typename Signature, std::size_t Capacity = 48>
class InplaceFunction;

template <typename R, typename... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() noexcept = default;
    InplaceFunction(std::nullptr_t) noexcept {}

    // The wrapper's own type is excluded, or copying a non-const wrapper would pick this template
    // and nest it instead of copying.
    template <typename F, typename Stored = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<Stored, InplaceFunction> &&
                                          std::is_invocable_r_v<R, Stored&, Args...>>>
    InplaceFunction(F&& fn) {  // NOLINT(google-explicit-constructor): converts as std::function does
        if constexpr (std::is_pointer_v<Stored> || std::is_member_pointer_v<Stored> ||
                      IsStdFunction<Stored>::value) {
            if (!fn) return;  // an empty target stays empty, as in std::function
        }
        if constexpr (kFitsInPlace<Stored>) {
            ::new (static_cast<void*>(_storage)) Stored(std::forward<F>(fn));
            _ops = &InPlaceOps<Stored>::kTable;
        } else {
            ::new (static_cast<void*>(_storage)) Stored*(new Stored(std::forward<F>(fn)));
            _ops = &HeapOps<Stored>::kTable;
        }
    }

    InplaceFunction(const InplaceFunction& other) {
        if (other._ops) {
            other._ops->Copy(other._storage, _storage);
            _ops = other._ops;
        }
    }
    InplaceFunction(InplaceFunction&& other) noexcept {
        if (other._ops) {
            other._ops->Move(other._storage, _storage);
            // Move has already ended the source's callable, so the source must become empty or its
            // destructor would destroy it twice.
            _ops = std::exchange(other._ops, nullptr);
        }
    }
    InplaceFunction& operator=(const InplaceFunction& other) {
        if (this != &other) {
            // A copy that throws does so here, before the current callable is touched; the move
            // that follows can't throw.
            InplaceFunction copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        // Without this test, Reset would destroy the very callable about to be moved.
        if (this != &other) {
            Reset();
            if (other._ops) {
                other._ops->Move(other._storage, _storage);
                _ops = std::exchange(other._ops, nullptr);
            }
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~InplaceFunction() { Reset(); }

    explicit operator bool() const noexcept { return _ops != nullptr; }

    // Constness covers the wrapper, not the callable: a mutable lambda may change its captures
    // through a const wrapper. An empty wrapper throws.
    R operator()(Args... args) const {
        if (!_ops) throw std::bad_function_call();
        return _ops->Invoke(const_cast<unsigned char*>(_storage), std::forward<Args>(args)...);
    }

private:
    template <typename T>
    struct IsStdFunction : std::false_type {};
    template <typename S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    // A throwing move would break the noexcept move operations, so such callables go to the heap.
    // On a 64-bit platform the default 48 bytes take six captured pointers; a seventh makes 56 and
    // goes to the heap.
    template <typename T>
    static constexpr bool kFitsInPlace =
        sizeof(T) <= Capacity &&
        alignof(T) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<T>;

    struct Ops {
        R (*Invoke)(void* storage, Args&&... args);
        // Copy and Move construct into raw storage, so the target must hold no live callable.
        void (*Copy)(const void* from, void* to);
        void (*Move)(void* from, void* to) noexcept;  // leaves from destroyed
        void (*Destroy)(void* storage) noexcept;
    };

    template <typename T>
    struct InPlaceOps {
        static R Invoke(void* s, Args&&... args) {
            return std::invoke(*static_cast<T*>(s), std::forward<Args>(args)...);
        }
        static void Copy(const void* from, void* to) { ::new (to) T(*static_cast<const T*>(from)); }
        static void Move(void* from, void* to) noexcept {
            ::new (to) T(std::move(*static_cast<T*>(from)));
            static_cast<T*>(from)->~T();
        }
        static void Destroy(void* s) noexcept { static_cast<T*>(s)->~T(); }
        static constexpr Ops kTable{&Invoke, &Copy, &Move, &Destroy};
    };

    template <typename T>
    struct HeapOps {
        static T*& Held(void* s) { return *static_cast<T**>(s); }
        static R Invoke(void* s, Args&&... args) {
            return std::invoke(*Held(s), std::forward<Args>(args)...);
        }
        // Each copy owns its own callable, so state changed through one isn't seen by the other.
        static void Copy(const void* from, void* to) { ::new (to) T*(new T(**static_cast<T* const*>(from))); }
        // Only the pointer changes hands; the callable keeps its address and its own move
        // constructor isn't used.
        static void Move(void* from, void* to) noexcept { ::new (to) T*(std::exchange(Held(from), nullptr)); }
        static void Destroy(void* s) noexcept { delete Held(s); }
        static constexpr Ops kTable{&Invoke, &Copy, &Move, &Destroy};
    };

    void Reset() noexcept {
        // The table pointer is cleared first, so a callable whose destructor reaches back to this
        // wrapper finds it empty.
        if (_ops) std::exchange(_ops, nullptr)->Destroy(_storage);
    }

    // Never smaller than a pointer, which the heap case stores here: a Capacity of 4 still gets 8
    // bytes where pointers take 8.
    alignas(std::max_align_t) unsigned char _storage[Capacity < sizeof(void*) ? sizeof(void*) : Capacity];
    const Ops* _ops = nullptr;
};

}  // namespace engine
