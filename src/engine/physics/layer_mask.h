#pragma once
// Layers by name, as the physics settings name them, for scenes and game code:
//   world.Raycast(o, d, hit, 10, LayerMask::GetMask({"Wall", "Ground"}));
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    // The layer number of a name, or -1. Without a physics world only "Default" (0) is known.
    static int NameToLayer(std::string_view name);
    // The name of a layer number, empty for an unnamed layer.
    static std::string LayerToName(int layer);
    // A mask with the bits of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
