/*
 * Stores the description of each registered class and answers lookups by C++ type or by name.
 * Registrars add entries during static initialisation, in no fixed order between files, so links
 * to base classes are resolved on demand and then cached in the entry. Field walks and ancestry
 * tests follow those links.
 */
#include "engine/core/type_registry.h"

#include "engine/log/log.h"

#include <map>
#include <unordered_map>

namespace engine {

namespace {
// byType owns the entries and byName points into them; moving a unique_ptr leaves its TypeInfo at
// the same address.
struct Registry {
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    std::map<std::string, TypeInfo*> byName;
};
// A function-local static, so the first registrar to run finds the maps built, whichever file it
// is in.
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

void TypeRegistry::Add(TypeInfo info) {
    Registry& r = registry();
    if (auto it = r.byName.find(info.name); it != r.byName.end()) {
        // The first registration stays; the message names both places.
        log::Error("type registered twice: " + info.name + " at " + info.registeredAt + ", first at " +
                   it->second->registeredAt);
        return;
    }
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    r.byName[owned->name] = owned.get();
    std::type_index t = owned->type;
    r.byType.emplace(t, std::move(owned));
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& m = registry().byType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto& m = registry().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

// Comes in name order, because byName is an ordered map, and not in registration order.
std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (auto& [n, t] : registry().byName) all.push_back(t);
    return all;
}

const TypeInfo* TypeInfo::Base() const {
    // A void baseType means no base. A base that is not registered yet gives null without being
    // cached, so a later call looks again.
    if (!base && baseType != std::type_index(typeid(void))) base = TypeRegistry::Find(baseType);
    return base;
}

void TypeInfo::ForEachField(const std::function<void(const TypeInfo&, const FieldInfo&)>& fn) const {
    if (const TypeInfo* b = Base()) b->ForEachField(fn);
    for (const auto& f : fields) fn(*this, f);
}

// Searches the class before its bases, so a derived field hides a base field of the same name.
// `declaring` is left untouched when nothing matches.
const FieldInfo* TypeInfo::FindField(const std::string& fieldName, const TypeInfo** declaring) const {
    for (const auto& f : fields)
        if (f.name == fieldName) {
            if (declaring) *declaring = this;
            return &f;
        }
    if (const TypeInfo* b = Base()) return b->FindField(fieldName, declaring);
    return nullptr;
}

bool TypeInfo::FillLineageAndTest(const TypeInfo& other) const {
    if (lineage.empty()) {
        for (const TypeInfo* t = this; t; t = t->Base()) lineage.insert(lineage.begin(), t);
    }
    // This call fills only the other's list: by its own second check that list is no longer empty,
    // so it goes no deeper.
    if (other.lineage.empty()) other.FillLineageAndTest(other);
    // Bases all register before run time, so the ancestry found on the first call is the whole one.
    size_t depth = other.lineage.size() - 1;
    // An ancestor sits at the same depth in every descendant's list. With X, then Y, then Z
    // derived in turn, Z holds [X, Y, Z]: testing Z against Y compares entry 1 and matches, while
    // Y against Z needs entry 2 of a list of two and fails.
    return depth < lineage.size() && lineage[depth] == &other;
}

}  // namespace engine
