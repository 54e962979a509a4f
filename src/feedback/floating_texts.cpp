// GameData.FloatingText: the one way the game shows floating numbers and words. Installed when the
// game is linked in, so the framework never names the game's floating text.
#include "engine/core/engine.h"
#include "engine/ui/world_anchor.h"
#include "feedback/floating_text.h"
#include "framework/bootstrap.h"
#include "framework/game_config.h"
#include "framework/game_data.h"
#include "util/my.h"

#include <algorithm>

namespace Vornel {

namespace {

int FloatingTextsLimit() {
    const Bootstrap* boot = Bootstrap::Instance();
    if (const GameConfig* config = boot ? boot->config.Get() : nullptr) return config->floatingTextsCountLimit;
    static const int kDefault = GameConfig().floatingTextsCountLimit;
    return kDefault;
}

void ShowFloatingText(GameData& game, const std::string& damage, const engine::Color& color,
                      engine::Transform* target, bool crit) {
    // The limit is on texts alive: gone ones are dropped here too, so the cap never holds back
    // texts when nothing else prunes the list.
    std::erase_if(game.allTexts, [](const engine::Ref<Vornel::FloatingText>& t) { return !t; });
    if (static_cast<int>(game.allTexts.size()) > FloatingTextsLimit()) return;
    Vornel::FloatingText* prefab = game.floatingTextPrefab.Get();
    if (!prefab || !target) return;

    engine::GameObject* copy = engine::Engine::Get().Instantiate(prefab->gameObject(), game.floatingTextsParent.Get());
    auto* text = copy ? copy->GetComponent<Vornel::FloatingText>() : nullptr;
    if (!text) return;  // Instantiate said why
    text->Prestart(damage, color, crit);
    game.allTexts.emplace_back(text);

    // Pinned to a world point, so it stays over the spot while the camera moves (and after the
    // target is gone); the template's own rise is an offset from there.
    auto* anchor = copy->GetComponent<engine::ui::WorldAnchor>();
    if (!anchor) anchor = copy->AddComponent<engine::ui::WorldAnchor>();
    anchor->target = nullptr;
    anchor->worldOffset = target->position() + engine::vec3::up + My::RandomVector3() * 0.5f;
}

[[maybe_unused]] const bool kInstalled = [] {
    GameData::SetFloatingTextHandler(ShowFloatingText);
    return true;
}();

}  // namespace

}  // namespace Vornel
