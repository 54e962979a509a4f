#pragma once
// Registration of a class with the type registry, written beside the class in its .cpp:
//
//   SG_TYPE(EnemyComponent, engine::Component) {
//       SG_FIELD(hp);
//       SG_FIELD(target, engine::kFieldTransient);
//       SG_FIELD_NAMED(hitPoints, "hp");  // stored under a name other than the member's
//       t.ExecutionOrder(10);
//   }
//
// The base names the nearest registered base class (engine::Component, engine::Asset, or a game
// class). Plain structs authored inside fields use SG_STRUCT and declare `using AuthoredStruct = void;`.
#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/log/log.h"

#include <type_traits>

namespace engine {

template <class C>
class TypeBuilder {
public:
    using Class = C;

    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // `B` is C or one of its bases: a member declared in a base is registered as C's.
    template <class F, class B>
    TypeBuilder& Field(const char* name, F B::*declared, uint32_t flags = kFieldDefault) {
        static_assert(std::is_base_of_v<B, C>, "a field of another class");
        F C::*member = declared;
        FieldInfo f;
        f.name = name;
        f.type = std::type_index(typeid(F));
        f.flags = flags;
        f.address = [member](void* self) -> void* { return &(static_cast<C*>(self)->*member); };
        if constexpr (kLoadable<F>) {
            if (!(flags & kFieldTransient)) {
                f.read = [member](void* self, const Json& v, FieldReader& r) {
                    FieldCodec<F>::Read(v, static_cast<C*>(self)->*member, r);
                };
                f.write = [member](const void* self, FieldWriter& w) {
                    return FieldCodec<F>::Write(static_cast<const C*>(self)->*member, w);
                };
                f.copy = [member](void* self, const void* original, FieldCopier& c) {
                    CopyField<F>(static_cast<const C*>(original)->*member, static_cast<C*>(self)->*member, c);
                };
            }
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }
    TypeBuilder& ExecutionOrder(int order) {
        info_.executionOrder = order;
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class C, class Base>
struct TypeRegistrar {
    TypeRegistrar(const char* name, void (*describe)(TypeBuilder<C>&),
                  log::Where where = log::Where::current()) {
        TypeInfo info;
        info.name = name;
        info.registeredAt = log::Place(where);
        info.type = std::type_index(typeid(C));
        info.baseType = std::is_same_v<Base, void> ? std::type_index(typeid(void)) : std::type_index(typeid(Base));
        if constexpr (std::is_base_of_v<Object, C>) {
            info.isObject = true;
            info.isComponent = std::is_base_of_v<Component, C>;
            info.isAsset = std::is_base_of_v<Asset, C>;
            info.fromObject = [](Object* o) -> void* { return static_cast<C*>(o); };
            if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
                info.factory = [] { return std::unique_ptr<Object>(new C()); };
            if constexpr (std::is_base_of_v<Component, C>) info.callbacks = CallbackFlagsOf<C>();
        } else {
            info.fromObject = nullptr;
        }
        TypeBuilder<C> builder(info);
        describe(builder);
        TypeRegistry::Add(std::move(info));
    }
};

}  // namespace engine

#define SG_TYPE_CONCAT_(a, b) a##b
#define SG_TYPE_CONCAT(a, b) SG_TYPE_CONCAT_(a, b)
#define SG_TYPE_NAMED(Class, Base, Name)                                                              \
    static void SG_TYPE_CONCAT(sgDescribe_, __LINE__)(::engine::TypeBuilder<Class> & t);             \
    static const ::engine::TypeRegistrar<Class, Base> SG_TYPE_CONCAT(sgRegistrar_, __LINE__)(        \
        Name, &SG_TYPE_CONCAT(sgDescribe_, __LINE__));                                                \
    static void SG_TYPE_CONCAT(sgDescribe_, __LINE__)([[maybe_unused]] ::engine::TypeBuilder<Class> & t)
#define SG_TYPE(Class, Base) SG_TYPE_NAMED(Class, Base, #Class)
#define SG_STRUCT(Class) SG_TYPE_NAMED(Class, void, #Class)

// Inside an SG_TYPE body: registers a member under its own name, or under `name`; flags may follow.
#define SG_FIELD(member, ...) \
    t.Field(#member, &::std::remove_reference_t<decltype(t)>::Class::member __VA_OPT__(, ) __VA_ARGS__)
#define SG_FIELD_NAMED(member, name, ...) \
    t.Field(name, &::std::remove_reference_t<decltype(t)>::Class::member __VA_OPT__(, ) __VA_ARGS__)
