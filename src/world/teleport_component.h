#pragma once
// The teleport inside a location that takes the hero home once the location's boss is dead. The
// level layout links it to its location; the journey itself belongs to the teleport system.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace Vornel {

class LocationComponent;
class TriggerListenerComponent;

class TeleportComponent final : public engine::Component {
public:
    engine::Ref<LocationComponent> loc;
    engine::Ref<engine::Transform> canvas;
    engine::Ref<TriggerListenerComponent> toucher;
    engine::Ref<engine::Transform> player;  // set when it is raised for the hero
};

}  // namespace Vornel
