#pragma once
// Ways into and out of a location, derived from the level as authored: every location is a walled
// arena entered through its gate, with a corridor outside it. Points are on the ground (y = 0).
#include "engine/math/math.h"
#include "framework/game_view.h"

#include <vector>

namespace app {

// On the ground: y dropped, and distances measured there.
engine::Vector3 Flat(engine::Vector3 v);
float FlatDistance(engine::Vector3 a, engine::Vector3 b);

// Where to stand to be out of the location: in front of its gate, in the corridor.
engine::Vector3 OutsidePoint(const Vornel::LocationView& location);
// From the corridor through the gate to a few steps inside. Without a gate: the location's centre.
std::vector<engine::Vector3> RouteInto(const Vornel::LocationView& location);

}  // namespace app
