/*
 * Fills a system's registered fields by looking up a store function for each field type and
 * offering it the listed objects.
 */
#include "framework/injection.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"

#include <unordered_map>

namespace Vornel {

namespace {
std::unordered_map<std::type_index, InjectionStore>& Targets() {
    static std::unordered_map<std::type_index, InjectionStore> targets;
    return targets;
}
}  // namespace

void RegisterInjectionTarget(std::type_index fieldType, InjectionStore store) {
    Targets()[fieldType] = store;
}

void Inject(engine::Component& system, const std::vector<engine::Ref<engine::Object>>& injections) {
    const engine::TypeInfo* type = system.Type();
    if (!type) {
        engine::log::Warning("injection: " + system.gameObject().name +
                             " holds a system of an unregistered class");
        return;
    }
    const auto& targets = Targets();
    type->ForEachField([&](const engine::TypeInfo& declaring, const engine::FieldInfo& field) {
        // Private fields count only when the system's own class declares them; those of a base are
        // passed over.
        if (&declaring != type && (field.flags & engine::kFieldPrivate)) return;
        auto store = targets.find(field.type);
        if (store == targets.end()) return;
        void* slot = field.address(declaring.fromObject(&system));
        // The store function rejects objects of the wrong type, so a field that nothing fits keeps
        // its value. Null items are skipped.
        for (const auto& item : injections)
            if (engine::Object* o = item.Get()) store->second(slot, o);
    });
}

}  // namespace Vornel
