#include "Engine/Core/Object.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <typeinfo>

namespace engine {
namespace {

// Blocks for objects, their life blocks and routine frames, by size class. Blocks come from slabs, so even
// the first build of a big scene pays no heap allocation per object; freed blocks wait for
// the next object of their class. Each thread keeps its own lists (the scene lives on the
// main thread; nothing is shared, so nothing is locked).
constexpr std::size_t kGrain = 16;
#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer every object goes to the heap, so a use after free is caught.
constexpr std::size_t kPooledClasses = 0;
#else
constexpr std::size_t kPooledClasses = 128;  // blocks up to 2 KB (a routine's frame may be that big)
#endif
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* Next;
};
struct ObjectPool {
    FreeBlock* Free[kPooledClasses + 1];
    unsigned char* Cursor;
    unsigned char* End;
};
// Plain data, so the lists need no guard to reach and nothing to tear down.
thread_local ObjectPool tPool;

std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain;
}

}  // namespace

namespace detail {

void* TakeBlock(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (cls == 0 || cls > kPooledClasses) return ::operator new(size);
    ObjectPool& pool = tPool;
    if (FreeBlock* block = pool.Free[cls - 1]) {
        pool.Free[cls - 1] = block->Next;
        return block;
    }
    const std::size_t bytes = cls * kGrain;
    if (static_cast<std::size_t>(pool.End - pool.Cursor) < bytes) {
        // The rest of the old slab is left unused; slabs are never given back.
        pool.Cursor = static_cast<unsigned char*>(::operator new(kSlabBytes));
        pool.End = pool.Cursor + kSlabBytes;
    }
    void* block = pool.Cursor;
    pool.Cursor += bytes;
    return block;
}

void GiveBlock(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t cls = ClassOf(size);
    if (cls == 0 || cls > kPooledClasses) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->Next = tPool.Free[cls - 1];
    tPool.Free[cls - 1] = free;
}

}  // namespace detail

std::string Object::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    return name;
}

}  // namespace engine
