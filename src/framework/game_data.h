#pragma once
// The per-run working record: references to scene objects found at the start of a run, derived
// combat values, and reads of the run state's owners (the hero's vitals, the modal screens).
// Bootstrap makes a fresh one at every start-up; it is never stored. Classes of the game's later
// layers are only named here; their handles are weak, so a destroyed scene object reads as null.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "framework/game_haptics.h"
#include "framework/haptic_pattern.h"
#include "framework/hero_vitals.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vornel {

class PlayerComponent;
class SoulComponent;
class EnemyComponent;
class LevelComponent;
class NPCsComponent;
class AltarComponent;
class CameraPointComponent;
class FloatingText;
class TutorialArrowComponent;
class TutorialArrow2DComponent;
class WeaponConfig;

struct ObjectIdHash {
    size_t operator()(const engine::ObjectId& id) const {
        return std::hash<uint64_t>()(static_cast<uint64_t>(id.generation) << 32 | id.index);
    }
};

class GameData final : public engine::Object {
public:
    engine::Ref<PlayerComponent> Player;
    engine::Vector3 Joystick{0, 0, 0};
    // The joystick lets go and takes no new drag while an open modal screen holds it.
    bool ControlBlock() const;
    float playerAttackRate = 0;
    float playerDamage = 0;
    // The hero's health: read here, written only through `vitals`.
    HeroVitals vitals;
    float playerHealth() const { return vitals.health(); }
    bool dead = false;
    float dodgeChance = 0;
    float dodgeTimer = 0;
    float vamp = 0;
    float slowauraMove = 0;
    float slowauraAttack = 0;
    engine::Ref<WeaponConfig> weapon;
    float nextLevelExp = 0;
    engine::Ref<SoulComponent> soulInHands;
    std::vector<engine::Ref<EnemyComponent>> enemiesTouched;
    // Keyed by the id of the enemy collider's scene object.
    std::unordered_map<engine::ObjectId, engine::Ref<EnemyComponent>, ObjectIdHash> dictTransEnemy;
    std::vector<engine::Ref<engine::Transform>> healthPotions;
    std::chrono::system_clock::time_point LevelTime{};
    bool IsVictory = false;
    bool GameOver = false;
    engine::Ref<LevelComponent> level;
    engine::Ref<NPCsComponent> npcs;
    engine::Ref<AltarComponent> altar;
    engine::Ref<CameraPointComponent> cam;
    std::vector<engine::Ref<Vornel::FloatingText>> allTexts;
    engine::Ref<Vornel::FloatingText> floatingTextPrefab;
    engine::Ref<engine::Transform> floatingTextsParent;
    engine::Ref<TutorialArrowComponent> TutorialArrow;
    engine::Ref<TutorialArrow2DComponent> TutorialArrow2D;
    // Reads of the modal screens (framework/modal_screens.h): the level-up choice, the master's
    // shop, the girl's shop, and whether any open screen holds play.
    bool abilitiesOpened() const;
    bool parametersOpened() const;
    bool shopOpened() const;
    bool screenHoldsPlay() const;
    bool teleporting = false;

    // Shows `damage` above `target` as a floating text. The game's floating texts install the
    // handler (feedback/floating_texts.cpp); without one a request is a debug log line.
    using FloatingTextHandler = std::function<void(GameData& game, const std::string& damage,
                                                   const engine::Color& color, engine::Transform* target, bool crit)>;
    void FloatingText(const std::string& damage, const engine::Color& color, engine::Transform* target, bool crit);
    static void SetFloatingTextHandler(FloatingTextHandler handler);

    // Asks for haptic feedback named `Name` with its pattern and cool-down. The haptics system
    // installs the handler at the start of a run; without one a request is a debug log line.
    using VibroHandler = std::function<void(const std::string& Name, HapticPattern type, float cd)>;
    void Vibro(const std::string& Name, HapticPattern type, float cd);
    void Vibro(const GameHaptic& haptic) { Vibro(std::string(haptic.name), haptic.type, haptic.cd); }
    static void SetVibroHandler(VibroHandler handler);
};

}  // namespace Vornel
