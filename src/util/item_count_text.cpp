/*
 * Polls the demo's inventory each frame and writes the held count into a text element.
 */
#include "util/item_count_text.h"

#include "engine/core/register.h"
#include "engine/ui/text.h"
#include "util/items_demo.h"

#include <cmath>

namespace Vornel {

void ItemCountText::Update() {
    const ItemsDemo* d = demo.Get();
    engine::ui::Text* t = text.Get();
    // The inventory exists only once the demo has started, so this test must come before the
    // lookup.
    if (!d || !d->isInited || !kind || !t) return;
    const Item* item = (*d->inventory)[kind->Id()];
    if (!item) return;
    // Fractions are cut down: 2.9 shows as 2.
    const std::string shown = std::to_string(static_cast<long long>(std::floor(item->Count())));
    if (t->text != shown) t->text = shown;
}

SG_TYPE(ItemCountText, engine::Component) {
    t.Field("demo", &ItemCountText::demo);
    t.Field("kind", &ItemCountText::kind);
    t.Field("text", &ItemCountText::text);
}

}  // namespace Vornel
