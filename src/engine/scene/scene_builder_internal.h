#pragma once
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
// A configuration asset from its document; null with a message naming the file and the field.
std::unique_ptr<Asset> BuildAsset(Engine& engine, const Json& doc, const std::string& file, std::string& error);
}  // namespace engine
