#pragma once
// Injection by field type. A system's registered fields (engine type registry) are matched against
// the objects on the injection list: a field of type engine::Ref<T> receives every object that is a
// T, in list order, so the last fitting object wins. A system sees the fields of its own class and
// the non-private fields of its bases (kFieldPrivate marks those a derived class cannot see).
//
// The field types the injection can fill are registered once per target class:
//   SG_INJECTABLE(AutoBalancerConfig);
// The framework registers its records, its configuration assets and UIScreen; a system's screen
// class is registered by SG_SCREEN_SYSTEM_BASE.
#include "engine/core/component.h"
#include "engine/core/object.h"

#include <typeindex>
#include <vector>

namespace Vornel {

using InjectionStore = bool (*)(void* field, engine::Object* value);

void RegisterInjectionTarget(std::type_index fieldType, InjectionStore store);

template <class T>
bool RegisterInjectionTarget() {
    RegisterInjectionTarget(std::type_index(typeid(engine::Ref<T>)), [](void* field, engine::Object* value) {
        T* fits = dynamic_cast<T*>(value);
        if (fits) *static_cast<engine::Ref<T>*>(field) = fits;
        return fits != nullptr;
    });
    return true;
}

// Every fitting object of `injections`, in order, into every field `system` can see.
void Inject(engine::Component& system, const std::vector<engine::Ref<engine::Object>>& injections);

}  // namespace Vornel

#define SG_INJECTABLE(T)                                                         \
    [[maybe_unused]] static const bool SG_TYPE_CONCAT(sgInjectable_, __LINE__) = \
        ::Vornel::RegisterInjectionTarget<T>()
