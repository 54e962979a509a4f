/*
 * Routes the game's haptic requests to one tuning row per name. At init the system publishes
 * itself through a static reference, installs a handler in GameData that forwards to Haptic, and
 * makes a row for each known haptic. Haptic finds or makes the row for a name and plays it, while
 * Update runs down the rows' timers. The map from name to row is the state these steps share.
 */
#include "settings/haptic_setup_system.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/log/log.h"
#include "engine/ui/rect_transform.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "settings/vibro_panel_component.h"
#include "settings/vibro_setup_button_component.h"

namespace Vornel {

engine::Ref<HapticSetupSystem> HapticSetupSystem::instance;

void HapticSetupSystem::OnInit() {
    instance = this;
    screen = engine::Engine::Get().FindObjectOfType<VibroPanelComponent>(true);
    GameData::SetVibroHandler([](const std::string& Name, HapticPattern type, float cd) {
        if (HapticSetupSystem* s = instance.Get()) s->Haptic(Name, type, cd);
    });
    // Every haptic the game has, so a tester can tune one before it has ever fired.
    for (const GameHaptic& h : GameHaptics::kAll) {
        const std::string name(h.name);
        // A row that could not be made is stored as null, so its name is tried and warned about
        // only once.
        if (!dictNameButton.count(name)) dictNameButton[name] = AddRow(name, h.type, h.cd);
    }
}

void HapticSetupSystem::OnDestroy() {
    // If another system has since become the instance, the handler must stay installed for it.
    if (instance.Get() == this) GameData::SetVibroHandler(nullptr);
}

void HapticSetupSystem::Update() {
    const float dt = engine::GetTime().deltaTime;
    for (auto& [name, row] : dictNameButton)
        if (row && row->timer > 0) row->timer -= dt;
}

VibroSetupButtonComponent* HapticSetupSystem::AddRow(const std::string& Name, HapticPattern type, float cd) {
    VibroPanelComponent* panel = screen.Get();
    if (!ButtonPrefab || !panel) {
        engine::log::Warning("haptics: no tuning panel or row template; \"" + Name + "\" gets no row");
        return nullptr;
    }
    engine::GameObject* copy = engine::Engine::Get().Instantiate(*ButtonPrefab, &panel->transform());
    auto* row = copy ? copy->GetComponent<VibroSetupButtonComponent>() : nullptr;
    if (!row) {
        engine::log::Warning("haptics: the row template has no VibroSetupButtonComponent");
        if (copy) engine::Engine::Get().Destroy(copy);
        return nullptr;
    }
    // The copy is already a child of the panel and so is counted: c = 1 gives y = 0, c = 3 gives y
    // = -200.
    const float c = static_cast<float>(panel->transform().childCount());
    if (auto* rect = copy->GetComponent<engine::ui::RectTransform>()) rect->anchoredPosition = {0, 100 - 100 * c};
    row->vibroName = Name;
    row->type = type;
    row->Prestart(cd);
    return row;
}

void HapticSetupSystem::Haptic(const std::string& Name, HapticPattern type, float cd) {
    auto it = dictNameButton.find(Name);
    VibroSetupButtonComponent* row = it != dictNameButton.end() ? it->second.Get() : nullptr;
    if (it == dictNameButton.end()) {
        // Made before VibroOn is looked at, so a new name gets its row even while haptics are off.
        row = AddRow(Name, type, cd);
        dictNameButton[Name] = row;
    }
    if (row && player->VibroOn) row->Vibro();
}

SG_SYSTEM(HapticSetupSystem, GameSystem) {
    SG_FIELD(ButtonPrefab);
    SG_FIELD(screen, engine::kFieldTransient);
}

}  // namespace Vornel
