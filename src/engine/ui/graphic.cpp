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
    return fallback;
}

SG_STRUCT(MaterialValue) {
    t.Field("name", &MaterialValue::name);
    t.Field("value", &MaterialValue::value);
}

SG_TYPE(Graphic, Component) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
    t.Field("materialValues", &Graphic::materialValues);
}

}  // namespace engine::ui
