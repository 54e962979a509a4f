/*
 * Builds an object with its Transform already in place and takes ownership of later components,
 * telling the engine about each once it is wired up.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string objectName) : engine_(&engine) {
    name = std::move(objectName);
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    t->type_ = t->Type();
    t->sequence_ = engine.NextSequence();
    components_.push_back(std::move(t));
}

void GameObject::SetActive(bool value) { engine_->SetObjectActive(*this, value); }

Component* GameObject::Attach(std::unique_ptr<Component> component, uint32_t callbacks) {
    Component* raw = component.get();
    raw->type_ = raw->Type();
    if (callbacks == kCallbacksFromRegistry) callbacks = raw->type_ ? raw->type_->callbacks : 0;
    raw->callbacks_ = callbacks;
    raw->gameObject_ = this;
    raw->sequence_ = engine_->NextSequence();
    components_.push_back(std::move(component));
    // Called last, so the component's type, callback flags, owner and sequence number are all set
    // by the time the engine hears of it.
    engine_->OnComponentAttached(*raw);
    return raw;
}

}  // namespace engine
