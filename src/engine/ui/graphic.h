#pragma once
// Something an interface element draws: an image or a text. A graphic builds its triangles in its
// element's local space; the draw list places, clips and batches them.
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/ui_mesh.h"

#include <string>
#include <vector>

namespace engine::ui {

class FontLibrary;
class IconAtlas;

// A named material value of one graphic ("_EffectAmount": 1 draws it grey, 0 normal).
struct MaterialValue {
    using AuthoredStruct = void;
    std::string name;
    float value = 0;
};

inline constexpr const char* kEffectAmount = "_EffectAmount";

struct GraphicContext {
    const IconAtlas& icons;
    FontLibrary& fonts;
    float pixelsPerUnit;  // screen pixels per canvas unit where the graphic is drawn
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;  // the pointer hit test sees it (and it blocks what lies below)
    std::vector<MaterialValue> materialValues;

    // Multiplies `color` at draw time; set by controls (a pressed button), never authored.
    Color tint = Color::White();
    // Held down by the pointer; set by a button on its graphic, never authored. An image with depth
    // draws itself sunk while it holds.
    bool pressed = false;

    void SetMaterialValue(const std::string& valueName, float value);
    float GetMaterialValue(const std::string& valueName, float fallback = 0) const;
    Color DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

    // Triangles in local space for a rectangle of `size` canvas units; leaves `out` empty for nothing.
    virtual void BuildMesh(const GraphicContext& ctx, Vector2 size, UiMesh& out) = 0;
};

}  // namespace engine::ui
