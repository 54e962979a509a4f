/*
 * Gives each Object a slot in one process-wide table from its construction to its destruction. The
 * inline lookup in the header reads that table through a raw pointer and a count, which the
 * constructor sets again each time. A handle dereferenced with nothing behind it ends up here as
 * one log line with a short trail of return addresses.
 */
#include "engine/core/object.h"

#include "engine/core/slot_pool.h"
#include "engine/core/type_registry.h"
#include "engine/log/log.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include "engine/compat/backtrace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <typeindex>

namespace engine {

namespace {
// Never destroyed: objects held by other globals may go after it at exit.
SlotPool<Object*, ObjectId>& table() {
    static auto* t = new SlotPool<Object*, ObjectId>;
    return *t;
}
}  // namespace

// Add may move the slots or append one, so both globals are set after it; Remove does neither, so
// the destructor leaves them alone.
Object::Object() : id_(table().Add(this)) {
    objects::detail::slots = table().data();
    objects::detail::slotCount = table().slotCount();
}

Object::~Object() { table().Remove(id_); }

const TypeInfo* Object::Type() const { return TypeRegistry::Find(std::type_index(typeid(*this))); }

void objects::PrefetchSlot(ObjectId id) { table().PrefetchSlot(id); }

void objects::PrefetchObject(ObjectId id) { table().PrefetchValue(id); }

size_t objects::LiveCount() { return table().live(); }

void objects::ReportDeadDereference(ObjectId id, const char* typeName) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(typeName, nullptr, nullptr, &status),
                                                         &std::free);
    std::string message = id.IsNull() ? "an empty handle to " : "a handle to a destroyed ";
    message += status == 0 && readable ? readable.get() : typeName;
    message += " was dereferenced at";
    // From the handle's own code outwards; whatever the sanitizers add below this function is skipped.
    void* frames[12];
    const int n = compat::Backtrace(frames, 12);
    int from = 0;
    while (from < n && frames[from] != __builtin_return_address(0)) ++from;
    // When the return address is not among the captured frames, the trail starts at the first
    // frame instead of being empty.
    if (from == n) from = 0;
    for (int i = from; i < n && i < from + 5; ++i) {
        Dl_info info{};
        char offset[24];
        if (dladdr(frames[i], &info) && info.dli_fname) {
            std::snprintf(offset, sizeof offset, "+0x%zx",
                          static_cast<size_t>(static_cast<char*>(frames[i]) - static_cast<char*>(info.dli_fbase)));
            const char* file = std::strrchr(info.dli_fname, '/');
            message += std::string(i == from ? " " : " <- ") + (file ? file + 1 : info.dli_fname) + offset;
        }
    }
    log::Error(message);
}

}  // namespace engine
