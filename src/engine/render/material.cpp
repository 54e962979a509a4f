/*
 * Keeps a surface's named floats, colours and keywords in short lists searched by exact name.
 * SetColor, GetColor and HasProperty route "_Color" and "_EmissionColor" to their own fields
 * before looking at the list. shaderVariant folds the keywords into bits, which frame collection
 * compares when it groups instances into batches.
 */
#include "engine/render/material.h"

#include "engine/core/register.h"

#include <algorithm>

namespace engine {

SG_STRUCT(MaterialFloat) {
    SG_FIELD(name);
    SG_FIELD(value);
}

SG_STRUCT(MaterialColor) {
    SG_FIELD(name);
    SG_FIELD(value);
}

void Material::SetFloat(std::string_view name, float value) {
    for (auto& f : floats)
        if (f.name == name) {
            f.value = value;
            return;
        }
    // The first set of a name appends it; later ones overwrite in place, so a name set this way
    // has one entry.
    floats.push_back({std::string(name), value});
}

float Material::GetFloat(std::string_view name) const {
    for (const auto& f : floats)
        if (f.name == name) return f.value;
    return 0;
}

void Material::SetColor(std::string_view name, const Color& value) {
    if (name == "_Color") {
        color = value;
        return;
    }
    if (name == "_EmissionColor") {
        emission = value;
        return;
    }
    for (auto& c : colors)
        if (c.name == name) {
            c.value = value;
            return;
        }
    colors.push_back({std::string(name), value});
}

Color Material::GetColor(std::string_view name) const {
    if (name == "_Color") return color;
    if (name == "_EmissionColor") return emission;
    for (const auto& c : colors)
        if (c.name == name) return c.value;
    // White is also a value that can be stored, so HasProperty is the way to tell an unset name
    // from a white one.
    return Color::White();
}

bool Material::HasProperty(std::string_view name) const {
    // These two are fields and exist even if never set, whereas "_EffectAmount" is reported only
    // once it is in the floats list.
    if (name == "_Color" || name == "_EmissionColor") return true;
    return std::any_of(floats.begin(), floats.end(), [&](const auto& f) { return f.name == name; }) ||
           std::any_of(colors.begin(), colors.end(), [&](const auto& c) { return c.name == name; });
}

void Material::EnableKeyword(std::string_view keyword) {
    // Skipping a keyword already present keeps repeated calls from growing the list.
    if (!IsKeywordEnabled(keyword)) keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase_if(keywords, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

uint32_t Material::shaderVariant() const {
    uint32_t bits = 0;
    // Keywords without a bit leave the result alone, so materials that differ only in those still
    // share a variant.
    for (const auto& k : keywords)
        if (k == "UNLIT") bits |= kKeywordUnlit;
    return bits;
}

}  // namespace engine
