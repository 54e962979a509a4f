#pragma once
// The teleport inside a location that takes the hero home once the location's boss is dead. The
// level layout links it to its location; the locations raise it and turn its sign, the teleport
// system makes the journey.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace Vornel {

class GameData;
class LocationComponent;
class TriggerListenerComponent;

class TeleportComponent final : public engine::Component {
public:
    engine::Ref<LocationComponent> loc;
    engine::Ref<engine::Transform> canvas;
    engine::Ref<TriggerListenerComponent> toucher;
    engine::Ref<engine::Transform> player;  // set when it is raised for the hero

    // Shows the teleport growing out of the ground; from then on the hero stepping in asks for
    // the journey home. Raising it again only replays the growth.
    void Spawn(engine::Transform& hero);
    void Touched(engine::Transform* target);
    // Keeps the sign facing the game camera.
    void Upd(const GameData& game);

private:
    bool listening_ = false;
};

}  // namespace Vornel
