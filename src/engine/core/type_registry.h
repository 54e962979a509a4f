#pragma once
// Type registry: for every component, asset and plain struct that scenes can author, its name,
// base, factory and fields in declaration order. The scene loader, injection by field type and the
// hook-override tests read it; nothing else needs run-time reflection.
// Register beside the class with SG_TYPE (see engine/core/register.h).
// Only the JSON library's declarations: component headers include this one, and the full library
// is needed only where fields are read or written (field_codec.h).
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Object;
class GameObject;
template <class C>
class TypeBuilder;  // engine/core/register.h, included where classes register
using Json = nlohmann::ordered_json;

// What a field codec may ask of the loader while it reads one field.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    // Stops the load with a message naming the file, the object and the field.
    [[noreturn]] virtual void Fail(const std::string& problem) = 0;
    // Resolves {"ref": ...}, {"asset": ...} or {"template": ...} into *slot once every object of the file
    // exists; `accepts` tells whether an object has the field's type, `typeName` is for messages.
    virtual void ReadRef(const Json& value, void* slot, void (*assign)(void* slot, Object* target),
                         bool (*accepts)(Object*), const char* typeName) = 0;
};

// What a field codec may ask of the writer (authoring tools, tests).
class FieldWriter {
public:
    virtual ~FieldWriter() = default;
    virtual Json WriteRef(Object* target) = 0;
};

// What a field copy may ask of the tree copy (Instantiate): the copy of an object inside the copied
// tree, or the object itself when it lies outside.
class FieldCopier {
public:
    virtual ~FieldCopier() = default;
    virtual Object* Counterpart(Object* original) = 0;
};

enum FieldFlags : uint32_t {
    kFieldDefault = 0,
    kFieldPrivate = 1u << 0,    // private to its class: not injected into derived classes
    kFieldTransient = 1u << 1,  // runtime only: never read from or written to files
    // The component cannot work without it: a scene or template that leaves it out, or sets it to
    // null, is a load error naming the file, the object and the field.
    kFieldRequired = 1u << 2,
};

struct FieldInfo {
    std::string name;
    std::type_index type = typeid(void);
    uint32_t flags = 0;
    std::function<void*(void* self)> address;
    // Null when the field's type has no JSON form (raw pointers, callbacks).
    std::function<void(void* self, const Json& value, FieldReader& reader)> read;
    std::function<Json(const void* self, FieldWriter& writer)> write;
    // Set with read and write: copies the field as writing it and reading it back would.
    std::function<void(void* self, const void* original, FieldCopier& copier)> copy;
};

// Per-frame callbacks a component class overrides; only those classes join the frame lists or hear them.
enum CallbackFlags : uint32_t {
    kCallsUpdate = 1u << 0,
    kCallsLateUpdate = 1u << 1,
    kCallsFixedUpdate = 1u << 2,
    kCallsTriggerStay = 1u << 3,  // only these hear OnTriggerStay, the one contact callback sent every step
};

struct TypeInfo {
    std::string name;
    std::string registeredAt;  // "file:line" of the registration
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    std::function<std::unique_ptr<Object>()> factory;  // null for abstract classes and plain structs
    std::function<void*(Object*)> fromObject;           // Object* -> pointer to this class
    std::vector<FieldInfo> fields;                      // declared by this class, in order
    int executionOrder = 0;
    uint32_t callbacks = 0;
    bool isObject = false;
    bool isComponent = false;
    bool isAsset = false;
    mutable const TypeInfo* base = nullptr;  // Base() once found: a base may register after its class
    // The class's registered ancestry, root first, ending with the class itself; filled on the first
    // IsA so that component lookups test ancestry in constant time.
    mutable std::vector<const TypeInfo*> lineage;

    const TypeInfo* Base() const;
    // Every field of the class and its registered bases, base fields first.
    // `declaring` is the class that declares the field.
    void ForEachField(const std::function<void(const TypeInfo& declaring, const FieldInfo&)>& fn) const;
    const FieldInfo* FindField(const std::string& fieldName, const TypeInfo** declaring = nullptr) const;
    // Inline: component lookups ask it many times a frame.
    bool IsA(const TypeInfo& other) const {
        if (lineage.empty() || other.lineage.empty()) return FillLineageAndTest(other);
        size_t depth = other.lineage.size() - 1;
        return depth < lineage.size() && lineage[depth] == &other;
    }
    bool FillLineageAndTest(const TypeInfo& other) const;
};

class TypeRegistry {
public:
    static void Add(TypeInfo info);
    static const TypeInfo* Find(std::type_index type);
    static const TypeInfo* Find(const std::string& name);
    template <class T>
    static const TypeInfo* Of() {
        return Find(std::type_index(typeid(T)));
    }
    static std::vector<const TypeInfo*> All();
};

}  // namespace engine
