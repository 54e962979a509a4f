/*
 * Serves one request for a floating text: checks the limit, copies the prefab, fills the copy in,
 * records it in game.allTexts and only then looks for its place on the screen.
 */
#include "services/floating_texts.h"

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "framework/bootstrap.h"
#include "framework/game_config.h"
#include "framework/game_data.h"
#include "services/floating_text.h"
#include "services/screen_point.h"
#include "util/my.h"

namespace Vornel {

void ShowFloatingText(GameData& game, const std::string& text, const engine::Color& color,
                      engine::Transform* target, bool crit) {
    const Bootstrap* boot = Bootstrap::Instance();
    const GameConfig* config = boot ? boot->config.Get() : nullptr;
    // Without a bootstrap or configuration, the limit is the default value of a fresh GameConfig.
    const int limit = config ? config->floatingTextsCountLimit : GameConfig().floatingTextsCountLimit;
    const FloatingText* prefab = game.floatingTextPrefab.Get();
    if (!prefab || static_cast<int>(game.allTexts.size()) > limit) return;

    engine::GameObject* copy =
        engine::Engine::Get().Instantiate(prefab->gameObject(), game.floatingTextsParent.Get());
    auto* shown = copy->GetComponent<FloatingText>();
    if (!shown) return;
    shown->Prestart(text, color, crit);
    // Recorded before the placement, so a text without a target counts towards the limit too.
    game.allTexts.emplace_back(shown);

    engine::Vector3 screen;
    if (!target) return;
    const engine::Vector3 at = target->position() + engine::Vector3(0, 1, 0) + My::RandomVector3() * 0.5f;
    // A point that is not in front of the camera leaves the copy where Instantiate put it.
    if (auto* rect = copy->GetComponent<engine::ui::RectTransform>(); rect && WorldToScreen(game, at, screen))
        rect->SetScreenPosition({screen.x, screen.y});
}

}  // namespace Vornel
