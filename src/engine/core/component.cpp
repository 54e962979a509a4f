/*
 * Passes enable changes and routine requests from a component on to the engine. Routines are tied
 * to their component by its object id, not by a pointer.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    if (gameObject_ && Engine::Exists()) {
        Engine::Get().SetComponentEnabled(*this, value);
    } else {
        enabled_ = value;
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // Refuses only when there is no object or it is inactive: a disabled component on an active
    // object may still start routines.
    if (!isActiveAndEnabled() && !(gameObject_ && gameObject_->activeInHierarchy())) return 0;
    ObjectId self = Id();
    // The owner key holds the index in its high half and the generation in its low half: index 3,
    // generation 2 gives 0x300000002. StopAllRoutines must build the same key.
    return Engine::Get().routines().Start(std::move(routine), (static_cast<uint64_t>(self.index) << 32) | self.generation,
                                          [self] {
                                              auto* c = static_cast<Component*>(objects::Find(self));
                                              return c && c->gameObject_->activeInHierarchy();
                                          });
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Get().routines().Stop(handle); }

void Component::StopAllRoutines() {
    ObjectId self = Id();
    Engine::Get().routines().StopOwner((static_cast<uint64_t>(self.index) << 32) | self.generation);
}

}  // namespace engine
