/*
 * Answers layer name lookups from the current PhysicsWorld's settings, or from default settings
 * while there is no world.
 */
#include "engine/physics/layer_mask.h"

#include "engine/physics/physics_world.h"

namespace engine {

namespace {
const PhysicsSettings& Current() {
    // Static, so the returned reference stays valid after the call.
    static const PhysicsSettings kWithoutWorld;
    PhysicsWorld* world = GetPhysics();
    return world ? world->settings() : kWithoutWorld;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) { return Current().NameToLayer(name); }

std::string LayerMask::LayerToName(int layer) {
    // The range test guards the array index; a number out of range reads like an unnamed layer.
    return layer >= 0 && layer < kLayerCount ? Current().layerNames[layer] : std::string();
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return mask;
}

}  // namespace engine
