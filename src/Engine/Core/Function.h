// A copyable callable wrapper like std::function that keeps callables of up to six pointers
// (a lambda holding `this`, a weak_ptr and a flag) inside itself instead of on the heap. The
// standard one stores only trivially copyable callables of two pointers in place, so every
// callback that held a weak_ptr allocated; events, delayed calls, advert callbacks, routine
// conditions and tweens use this. A second argument gives more room where callables are bigger.
//
//   engine::Function<void(int)> f = [weak, this](int n) { ... };
//   if (f) f(3);
//   engine::Function<void(const glm::vec3&), 64> set = ...;
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature, std::size_t InlineBytes = 6 * sizeof(void*)>
class Function;

template <typename R, typename... Args, std::size_t InlineBytes>
class Function<R(Args...), InlineBytes> {
public:
    /// Callables up to this size (and the alignment of a pointer or a double) stay in place.
    static constexpr std::size_t kInlineBytes = InlineBytes;

    Function() noexcept = default;
    Function(std::nullptr_t) noexcept {}

    template <
        typename F, typename D = std::decay_t<F>,
        typename = std::enable_if_t<!std::is_same_v<D, Function> && std::is_invocable_r_v<R, D&, Args...>>>
    Function(F&& fn) {
        // An empty std::function or a null function pointer makes an empty Function, so that
        // `if (callback)` still tells that nothing was given.
        if constexpr (std::is_constructible_v<bool, const D&>) {
            if (!static_cast<bool>(fn)) return;
        }
        if constexpr (Fits<D>()) {
            ::new (static_cast<void*>(_storage)) D(std::forward<F>(fn));
            _ops = &InlineOps<D>::kOps;
        } else {
            *reinterpret_cast<D**>(_storage) = new D(std::forward<F>(fn));
            _ops = &HeapOps<D>::kOps;
        }
    }

    Function(const Function& other) {
        if (other._ops) {
            other._ops->Copy(other._storage, _storage);
            _ops = other._ops;
        }
    }
    Function(Function&& other) noexcept {
        if (other._ops) {
            other._ops->Move(other._storage, _storage);
            _ops = std::exchange(other._ops, nullptr);
        }
    }
    Function& operator=(const Function& other) {
        if (this != &other) {
            Function copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Function& operator=(Function&& other) noexcept {
        if (this != &other) {
            Reset();
            if (other._ops) {
                other._ops->Move(other._storage, _storage);
                _ops = std::exchange(other._ops, nullptr);
            }
        }
        return *this;
    }
    Function& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    template <
        typename F, typename D = std::decay_t<F>,
        typename = std::enable_if_t<!std::is_same_v<D, Function> && std::is_invocable_r_v<R, D&, Args...>>>
    Function& operator=(F&& fn) {
        *this = Function(std::forward<F>(fn));
        return *this;
    }
    ~Function() { Reset(); }

    explicit operator bool() const noexcept { return _ops != nullptr; }
    friend bool operator==(const Function& f, std::nullptr_t) noexcept { return !f; }

    R operator()(Args... args) const {
        if (!_ops) throw std::bad_function_call();
        return _ops->Call(const_cast<unsigned char*>(_storage), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*Call)(void* storage, Args&&... args);
        void (*Copy)(const void* from, void* to);
        void (*Move)(void* from, void* to) noexcept;
        void (*Destroy)(void* storage) noexcept;
    };

    // A callable returning a value may stand in for one returning nothing, as with std::function.
    template <typename D>
    static R Invoke(D& fn, Args&&... args) {
        if constexpr (std::is_void_v<R>) {
            std::invoke(fn, std::forward<Args>(args)...);
        } else {
            return std::invoke(fn, std::forward<Args>(args)...);
        }
    }

    template <typename D>
    static constexpr bool Fits() {
        return sizeof(D) <= kInlineBytes && alignof(D) <= alignof(std::max_align_t) && alignof(D) <= kAlign &&
               std::is_nothrow_move_constructible_v<D>;
    }

    template <typename D>
    struct InlineOps {
        static D* Get(void* s) { return std::launder(static_cast<D*>(s)); }
        static R Call(void* s, Args&&... args) { return Invoke(*Get(s), std::forward<Args>(args)...); }
        static void Copy(const void* from, void* to) {
            ::new (to) D(*std::launder(static_cast<const D*>(from)));
        }
        static void Move(void* from, void* to) noexcept {
            ::new (to) D(std::move(*Get(from)));
            Get(from)->~D();
        }
        static void Destroy(void* s) noexcept { Get(s)->~D(); }
        static constexpr Ops kOps{&Call, &Copy, &Move, &Destroy};
    };

    template <typename D>
    struct HeapOps {
        static D*& Get(void* s) { return *static_cast<D**>(s); }
        static R Call(void* s, Args&&... args) { return Invoke(*Get(s), std::forward<Args>(args)...); }
        static void Copy(const void* from, void* to) {
            *static_cast<D**>(to) = new D(**static_cast<D* const*>(from));
        }
        static void Move(void* from, void* to) noexcept {
            *static_cast<D**>(to) = Get(from);
            Get(from) = nullptr;
        }
        static void Destroy(void* s) noexcept { delete Get(s); }
        static constexpr Ops kOps{&Call, &Copy, &Move, &Destroy};
    };

    void Reset() noexcept {
        if (_ops) {
            const Ops* ops = std::exchange(_ops, nullptr);
            ops->Destroy(_storage);
        }
    }

    static constexpr std::size_t kAlign = alignof(std::max_align_t) < 16 ? alignof(std::max_align_t) : 16;
    alignas(kAlign) unsigned char _storage[kInlineBytes];
    const Ops* _ops = nullptr;
};

}  // namespace engine
