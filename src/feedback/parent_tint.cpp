/*
 * Recolours the meshes under the parent while enabled and undoes it on disable. OnEnable saves
 * each colour and emission in tinted_ before changing them; OnDisable writes them back and empties
 * the list.
 */
#include "feedback/parent_tint.h"

#include "engine/core/game_object.h"
#include "engine/core/register.h"

namespace Vornel {

void ParentTint::OnEnable() {
    const engine::Transform* parent = transform().parent();
    // A filled list means the tint is already applied; a second pass would save tinted colours as
    // the originals.
    if (!parent || !tinted_.empty()) return;
    for (engine::MeshRenderer* r : parent->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (r->transform().IsChildOf(transform())) continue;
        tinted_.push_back({engine::Ref<engine::MeshRenderer>(r), r->color, r->emission});
        // With the default tint and amount, a red of 1 becomes 1 + (0.62 - 1) * 0.55 = 0.791.
        const engine::Color c = engine::Lerp(r->color, color, amount);
        r->color = {c.r, c.g, c.b, r->color.a};
        r->emission = {r->emission.r + glow.r, r->emission.g + glow.g, r->emission.b + glow.b, r->emission.a};
    }
}

void ParentTint::OnDisable() {
    for (const Tinted& t : tinted_)
        if (engine::MeshRenderer* r = t.renderer.Get()) {
            r->color = t.color;
            r->emission = t.emission;
        }
    tinted_.clear();
}

SG_TYPE(ParentTint, engine::Component) {
    SG_FIELD(color);
    SG_FIELD(amount);
    SG_FIELD(glow);
}

}  // namespace Vornel
