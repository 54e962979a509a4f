#pragma once
// Turns the laid-out elements into the renderer's draw list: each graphic's mesh moved to screen
// pixels, culled against its clip rectangle and the screen, and batched with its neighbours in
// draw order while texture, clip and "_EffectAmount" stay the same.
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_layout.h"

namespace engine::ui {

class FontLibrary;
class IconAtlas;

void BuildDrawList(const std::vector<UiElement>& elements, const IconAtlas& icons, FontLibrary& fonts, Vector2 screen,
                   UiDrawList& out);
// 0xAABBGGRR, straight alpha.
uint32_t PackColor(const Color& c);

}  // namespace engine::ui
