/*
 * Reads the physics settings document and answers questions about layer names and which layers
 * touch. ReadPhysicsSettings works on a local copy that starts from the defaults and moves it to
 * `out` at the very end, so a failed read leaves `out` as it was. Problems go through `fail`,
 * which writes the message and returns false, so reading stops at the first one.
 */
#include "engine/physics/physics_settings.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
}  // namespace

PhysicsSettings::PhysicsSettings() {
    layerNames[0] = "Default";
    collisionMasks.fill(kAllLayers);
}

int PhysicsSettings::NameToLayer(std::string_view name) const {
    // Unnamed layers hold an empty string, so an empty name would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layerNames[i] == name) return i;
    return -1;
}

bool PhysicsSettings::Collides(int layerA, int layerB) const {
    // Must come first: a number outside 0-31 would index past the masks or shift by an invalid
    // amount.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (collisionMasks[layerA] >> layerB) & 1u;
}

bool ReadPhysicsSettings(const Json& doc, const std::string& file, PhysicsSettings& out, std::string& error) {
    auto fail = [&](const std::string& field, const std::string& problem) {
        error = file + ": field '" + field + "': " + problem;
        return false;
    };
    if (!doc.is_object()) return fail("(root)", "expected an object");
    PhysicsSettings s;
    for (const auto& [key, value] : doc.items()) {
        if (key == "gravity") {
            if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
                !value[2].is_number())
                return fail(key, "expected an array of 3 numbers");
            s.gravity = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
        } else if (key == "gridCellSize" || key == "queryMargin") {
            // Zero is refused along with negative numbers.
            if (!value.is_number() || value.get<float>() <= 0) return fail(key, "expected a positive number");
            (key == "gridCellSize" ? s.gridCellSize : s.queryMargin) = value.get<float>();
        } else if (key == "layers") {
            if (!value.is_object()) return fail(key, "expected an object of layer names and numbers");
            // A "layers" object replaces the default names, so layer 0 loses "Default" unless the
            // document lists it.
            s.layerNames.fill("");
            for (const auto& [name, number] : value.items()) {
                if (!number.is_number_integer() || !ValidLayer(number.get<int>()))
                    return fail(key + "." + name, "expected a layer number from 0 to 31");
                std::string& slot = s.layerNames[number.get<int>()];
                // One number cannot carry two names; without this test the later name would
                // silently replace the earlier.
                if (!slot.empty()) return fail(key + "." + name, "layer " + std::to_string(number.get<int>()) + " is already named \"" + slot + "\"");
                slot = name;
            }
        } else if (key != "collisions") {
            // Unknown keys are errors, so a misspelt field is reported instead of leaving its
            // default in force unnoticed.
            return fail(key, "unknown field of the physics settings");
        }
    }
    // Collisions name layers, so they are read once every name is known.
    if (auto it = doc.find("collisions"); it != doc.end()) {
        if (!it->is_object()) return fail("collisions", "expected an object of layer names and lists of layer names");
        // Leaving "collisions" out keeps the default of everything touching everything; giving it
        // starts from nothing, so an empty object makes no layers touch.
        s.collisionMasks.fill(0);
        for (const auto& [name, others] : it->items()) {
            std::string field = "collisions." + name;
            int a = s.NameToLayer(name);
            if (a < 0) return fail(field, "unknown layer \"" + name + "\"");
            if (!others.is_array()) return fail(field, "expected a list of layer names");
            for (const auto& other : others) {
                // An entry that is not a string takes the same path as an unknown name, and dump()
                // shows it in the message.
                int b = other.is_string() ? s.NameToLayer(other.get<std::string>()) : -1;
                if (b < 0) return fail(field, "unknown layer " + other.dump());
                // Sets both rows to keep the matrix symmetric: with Player 1 and Enemy 2, row 1
                // gains bit 2 and row 2 gains bit 1. Naming a pair from both sides changes nothing
                // further.
                s.collisionMasks[a] |= 1u << b;
                s.collisionMasks[b] |= 1u << a;
            }
        }
    }
    out = std::move(s);
    return true;
}

}  // namespace engine
