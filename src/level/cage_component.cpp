/*
 * Runs the rescue condition of one cage: no live enemy in its zone while the hero is at its door.
 * Start hooks two trigger volumes to the contact methods, which keep the list of enemies and the
 * playerTouched flag. Upd recounts the living, opens the cage or picks a hint, and places the hint
 * panel on screen. PreStart must supply the GameData first, since without it enemy and hero
 * contacts are not recognised.
 */
#include "level/cage_component.h"

#include "engine/core/register.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "framework/game_data.h"
#include "framework/physics_listeners.h"
#include "framework/signals.h"
#include "level/enemy_component.h"
#include "player/player_component.h"
#include "player/screen_point.h"

#include <algorithm>

namespace Vornel {

namespace {
// The hint hangs this far above the cage's floor.
const engine::Vector3 kHintLift{0, 2, 0};

// Keeps the hint whole on screen, pinned to the edge, while the cage shows (and a little beyond);
// farther out it slides off with the cage, so it never jumps.
void PlaceHint(engine::ui::RectTransform& rect, engine::Vector2 at) {
    // The hint goes to the wanted point first because ScreenRect measures it where it currently
    // stands.
    rect.SetScreenPosition(at);
    const engine::ui::UiRect r = rect.ScreenRect();
    const engine::ui::UiRect screen{
        {0, 0}, {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())}};
    // The correction is limited to one hint size per axis. A hint 200 wide that sticks out by 150
    // is moved the full 150, but one that is 500 out moves only 200 and stays off screen.
    const engine::Vector2 shift = glm::clamp(r.ShiftInto(screen), -r.size(), r.size());
    if (shift != engine::Vector2{0, 0}) rect.SetScreenPosition(at + shift);
}
}  // namespace

void CageComponent::PreStart(GameData& gameData, bool isOpened) {
    game = &gameData;
    opened = isOpened;
    if (engine::Transform* panel = canvas.Get()) panel->gameObject().SetActive(!opened);
}

void CageComponent::Start() {
    // The handlers hold a Ref and test it on each call, so an event raised after the cage is gone
    // does nothing.
    const engine::Ref<CageComponent> self(this);
    if (TriggerListenerComponent* zone = enemyToucher.Get()) {
        zone->TriggerEnterEvent += [self](engine::Transform* o) { if (self) self->EnemyTouched(o); };
        zone->TriggerExitEvent += [self](engine::Transform* o) { if (self) self->EnemyDetouched(o); };
    }
    if (TriggerListenerComponent* door = playerToucher.Get()) {
        door->TriggerEnterEvent += [self](engine::Transform* o) { if (self) self->PlayerTouched(o); };
        door->TriggerExitEvent += [self](engine::Transform* o) { if (self) self->PlayerDetouched(o); };
    }
}

void CageComponent::EnemyTouched(engine::Transform* other) {
    const GameData* g = game.Get();
    EnemyComponent* enemy = g ? EnemyOf(*g, other) : nullptr;
    if (!enemy) return;
    const engine::Ref<EnemyComponent> ref(enemy);
    // Each enemy is listed once, so a repeated enter event does not inflate the count and a single
    // exit removes it.
    if (std::find(enemies.begin(), enemies.end(), ref) == enemies.end()) enemies.push_back(ref);
}

void CageComponent::EnemyDetouched(engine::Transform* other) {
    const GameData* g = game.Get();
    EnemyComponent* enemy = g ? EnemyOf(*g, other) : nullptr;
    if (!enemy) return;
    auto it = std::find(enemies.begin(), enemies.end(), engine::Ref<EnemyComponent>(enemy));
    if (it != enemies.end()) enemies.erase(it);
}

bool CageComponent::IsHero(const engine::Transform* target) const {
    const GameData* g = game.Get();
    const PlayerComponent* hero = g ? g->Player.Get() : nullptr;
    // Compares the owning game objects, so a contact with another object is not taken for the
    // hero. A missing hero or target gives false.
    return hero && target && &target->gameObject() == &hero->gameObject();
}

void CageComponent::PlayerTouched(engine::Transform* target) {
    if (IsHero(target)) playerTouched = true;
    // Uses the count from the last Upd, which covers a hero arriving at an already empty zone.
    if (enemiesCount == 0 && playerTouched) OpenCage();
}

void CageComponent::PlayerDetouched(engine::Transform* target) {
    if (IsHero(target)) playerTouched = false;
}

void CageComponent::OpenCage() {
    // Listeners are told while opened is still false and the cage is still active.
    SignalBus::Get<SignalCageOpening>().Dispatch(this);
    opened = true;
    gameObject().SetActive(false);
}

void CageComponent::Upd() {
    if (engine::Transform* panel = canvas.Get(); panel && game) {
        engine::Vector3 point;
        // If the point cannot be projected, the panel keeps its last position.
        if (WorldToScreen(*game, transform().position() + kHintLift, point))
            if (auto* rect = panel->gameObject().GetComponent<engine::ui::RectTransform>())
                PlaceHint(*rect, {point.x, point.y});
    }
    // Health is tested because a killed enemy may still be listed. Three listed with one at zero
    // health count as 2.
    enemiesCount = static_cast<int>(std::count_if(enemies.begin(), enemies.end(), [](const auto& e) {
        return e && e->health > 0;
    }));
    // Covers the last enemy dying while the hero already waits at the door, when no new contact
    // arrives.
    if (playerTouched && enemiesCount == 0) OpenCage();
    const bool monsters = enemiesCount > 0;
    // The three conditions exclude one another, so at most one hint shows. With the hero at the
    // door of an empty zone all three are off.
    if (killMonsters) killMonsters->SetActive(monsters && playerTouched);
    if (help) help->SetActive(monsters && !playerTouched);
    if (openTheCage) openTheCage->SetActive(!monsters && !playerTouched);
}

SG_TYPE(CageComponent, engine::Component) {
    SG_FIELD(NPCPoint);
    // "type" names the class in a scene file, so the field is authored as "npcType".
    SG_FIELD_NAMED(type, "npcType");
    SG_FIELD(enemies, engine::kFieldTransient);
    SG_FIELD(opened, engine::kFieldTransient);
    SG_FIELD(enemyToucher);
    SG_FIELD(playerToucher);
    SG_FIELD(enemiesCount, engine::kFieldTransient);
    SG_FIELD(canvas);
    SG_FIELD(killMonsters);
    SG_FIELD(help);
    SG_FIELD(openTheCage);
    SG_FIELD(game, engine::kFieldTransient);
    SG_FIELD(playerTouched, engine::kFieldTransient);
}

}  // namespace Vornel
