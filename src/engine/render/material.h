#pragma once
// A surface's named values and shader keywords. The shaders read "_Color" (the base colour; alpha
// below 1 draws the surface see-through), "_EmissionColor" (added light, for glowing things) and
// "_EffectAmount" (1 draws the surface grey). The keyword "UNLIT" drops the lighting. Other names
// and keywords are kept for game code to read back; the shaders ignore them.
#include "engine/math/math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct MaterialFloat {
    using AuthoredStruct = void;
    std::string name;
    float value = 0;
};

struct MaterialColor {
    using AuthoredStruct = void;
    std::string name;
    Color value;
};

// Keyword bits that select a shader variant.
enum MaterialKeywordBits : uint32_t { kKeywordUnlit = 1u << 0 };

class Material {
public:
    Color color = Color::White();     // "_Color"
    Color emission = Color::Black();  // "_EmissionColor"
    std::vector<MaterialFloat> floats;
    std::vector<MaterialColor> colors;
    std::vector<std::string> keywords;

    void SetFloat(std::string_view name, float value);
    // 0 for a name never set.
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    // White for a name never set.
    Color GetColor(std::string_view name) const;
    bool HasProperty(std::string_view name) const;
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    float effectAmount() const { return GetFloat("_EffectAmount"); }
    uint32_t shaderVariant() const;
};

}  // namespace engine
