/*
 * Derives ground points around a location's entrance from two positions, the location's own and
 * that of its first non-null gate. The direction from the one to the other serves as the way out,
 * and points are set off from the gate along it.
 */
#include "app/autoplay/route.h"

#include "level/gates_component.h"
#include "level/location_component.h"

namespace app {

namespace {

constexpr float kOutside = 4.5f;  // past the location's volume, inside the corridor's walls
constexpr float kInside = 3.0f;

const Vornel::GatesComponent* EntranceOf(const Vornel::LocationComponent& location) {
    for (const auto& gate : location.gates)
        if (gate) return gate.Get();
    return nullptr;
}

// From the location's centre out through its gate.
engine::Vector3 Outward(const Vornel::LocationComponent& location, const Vornel::GatesComponent& gate) {
    engine::Vector3 d = Flat(gate.transform().position() - location.transform().position());
    // A gate level with the centre gives no direction to normalise, so the x axis is used.
    return engine::Magnitude(d) > 0 ? engine::Normalized(d) : engine::Vector3(1, 0, 0);
}

}  // namespace

engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

float FlatDistance(engine::Vector3 a, engine::Vector3 b) { return engine::Magnitude(Flat(a - b)); }

engine::Vector3 OutsidePoint(const Vornel::LocationComponent& location) {
    const Vornel::GatesComponent* gate = EntranceOf(location);
    if (!gate) return Flat(location.transform().position());
    return Flat(gate->transform().position()) + Outward(location, *gate) * kOutside;
}

std::vector<engine::Vector3> RouteInto(const Vornel::LocationComponent& location) {
    const Vornel::GatesComponent* gate = EntranceOf(location);
    if (!gate) return {Flat(location.transform().position())};
    const engine::Vector3 at = Flat(gate->transform().position());
    const engine::Vector3 out = Outward(location, *gate);
    // With the centre at the origin and the gate at x = 10, the route is x = 14.5, 10 and 7.
    return {at + out * kOutside, at, at - out * kInside};
}

}  // namespace app
