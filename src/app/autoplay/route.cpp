/*
 * Lays points along one flat axis, the direction from a location's centre to its gate: outside the
 * gate, on it and inside it. Without a gate, the centre on the ground takes their place.
 */
#include "app/autoplay/route.h"

namespace app {

namespace {

constexpr float kOutside = 4.5f;  // past the location's volume, inside the corridor's walls
constexpr float kInside = 3.0f;

// From the location's centre out through its gate.
engine::Vector3 Outward(const Vornel::LocationView& location, engine::Vector3 gate) {
    engine::Vector3 d = Flat(gate - location.centre);
    // A gate straight above the centre leaves no length to normalize, so +x stands in.
    return engine::Magnitude(d) > 0 ? engine::Normalized(d) : engine::Vector3(1, 0, 0);
}

}  // namespace

engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

float FlatDistance(engine::Vector3 a, engine::Vector3 b) { return engine::Magnitude(Flat(a - b)); }

engine::Vector3 OutsidePoint(const Vornel::LocationView& location) {
    if (!location.gate) return Flat(location.centre);
    return Flat(*location.gate) + Outward(location, *location.gate) * kOutside;
}

std::vector<engine::Vector3> RouteInto(const Vornel::LocationView& location) {
    if (!location.gate) return {Flat(location.centre)};
    const engine::Vector3 at = Flat(*location.gate);
    const engine::Vector3 out = Outward(location, *location.gate);
    // Centre x = 0, gate x = 10: walks 14.5, 10, 7.
    return {at + out * kOutside, at, at - out * kInside};
}

}  // namespace app
