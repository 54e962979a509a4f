#pragma once
// Scene singletons. Singleton<T> keeps the newest instance and destroys the others when it is created;
// DontDestroySingleton<T> keeps the oldest, carries it across scene loads as a root object and
// destroys every newcomer. Both share one static Instance per T, which reads null once its object is
// gone (it is a weak handle) and after the application quits.
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/log/log.h"

#include <string>

namespace Vornel {

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() { return instance_.Get(); }

    void Awake() override {
        engine::Engine& e = engine::Engine::Get();
        for (T* other : e.FindObjectsOfType<T>()) {
            if (other == this) continue;
            engine::log::Error("Found duplicate Singleton in scene hierarchy. Type of: " + ClassName() +
                               " and GO name: " + other->gameObject().name + "!");
            e.DestroyImmediate(&other->gameObject());
        }
        instance_ = static_cast<T*>(this);
    }

    void OnApplicationQuit() override { instance_ = nullptr; }

protected:
    static void SetInstance(T* t) { instance_ = t; }
    static std::string ClassName() {
        const engine::TypeInfo* t = engine::TypeRegistry::Of<T>();
        return t ? t->name : typeid(T).name();
    }

private:
    static inline engine::Ref<T> instance_;
};

template <class T>
class DontDestroySingleton : public Singleton<T> {
public:
    void Awake() override {
        T* live = Singleton<T>::Instance();
        if (live && live != this) {
            engine::Engine::Get().DestroyImmediate(&this->gameObject());
            return;
        }
        Singleton<T>::SetInstance(static_cast<T*>(this));
        this->transform().SetParent(nullptr);
        engine::Engine::Get().DontDestroyOnLoad(&this->gameObject());
    }
};

}  // namespace Vornel
