#pragma once
// Tuning of the physics world, read from assets/configs/physics.json:
//
//   {
//     "gravity": [0, -9.81, 0],
//     "layers": {"Default": 0, "Player": 1, ...},          // names of layer numbers 0-31
//     "collisions": {"Player": ["Enemy", "Wall"], ...},    // pairs that touch; listing one side is enough
//     "gridCellSize": 4, "queryMargin": 0.25
//   }
//
// Every field may be left out; layers nobody lists touch nothing.
#include "engine/core/type_registry.h"
#include "engine/math/math.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xffffffffu;

struct PhysicsSettings {
    // Metres per second squared. Nothing in the world falls by itself; movers read it.
    Vector3 gravity{0, -9.81f, 0};
    // Layer names by number; an empty name is an unnamed layer.
    std::array<std::string, kLayerCount> layerNames;
    // Bit j of row i: objects on layers i and j touch (symmetric).
    std::array<uint32_t, kLayerCount> collisionMasks;
    // Metres. Edge of a broadphase grid cell: about the size of a common trigger volume. Colliders much
    // larger than a cell (floors, location zones) are kept aside and tested against all others.
    float gridCellSize = 4.0f;
    // Metres. Queries between steps still find a collider that moved this far since the last step.
    float queryMargin = 0.25f;

    // Only "Default" (layer 0) is named, and every layer touches every layer.
    PhysicsSettings();

    // -1 for a name no layer has.
    int NameToLayer(std::string_view name) const;
    bool Collides(int layerA, int layerB) const;
};

// Fills `out` from a settings document. False with a message naming the file and the field.
bool ReadPhysicsSettings(const Json& doc, const std::string& file, PhysicsSettings& out, std::string& error);

}  // namespace engine
