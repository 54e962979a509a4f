/*
 * Looks up a graphic's material values by linear search on the name; the setter overwrites the
 * first match or appends, so it never adds a second entry for a name.
 */
#include "engine/ui/graphic.h"

#include "engine/core/register.h"

namespace engine::ui {

void Graphic::SetMaterialValue(const std::string& valueName, float value) {
    for (MaterialValue& v : materialValues)
        if (v.name == valueName) {
            v.value = value;
            return;
        }
    materialValues.push_back({valueName, value});
}

float Graphic::GetMaterialValue(const std::string& valueName, float fallback) const {
    for (const MaterialValue& v : materialValues)
        if (v.name == valueName) return v.value;
    // A name that was never set is not an error.
    return fallback;
}

SG_STRUCT(MaterialValue) {
    SG_FIELD(name);
    SG_FIELD(value);
}

SG_TYPE(Graphic, Component) {
    SG_FIELD(color);
    SG_FIELD(raycastTarget);
    SG_FIELD(materialValues);
}

}  // namespace engine::ui
