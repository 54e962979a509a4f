#pragma once
// Every signal of the game with its payload. Senders and receivers fetch the same instance with
// SignalBus::Get<SignalX>(). Object payloads are raw pointers, valid for the span of the dispatch.
#include "framework/signal_bus.h"

namespace engine {
class Transform;
}

namespace Vornel {

class EnemyComponent;
class WeaponConfig;
class CageComponent;
class FillZoneComponent;
class AchievementData;

// The enemy that died.
class SignalEnemyDied : public Signal<EnemyComponent*> {};
// The enemy hit, the damage, whether the hit was critical.
class SignalEnemyDamaged : public Signal<EnemyComponent*, float, bool> {};
// Damage dealt to the hero.
class SignalDamagePlayer : public Signal<float> {};
class SignalPlayerDied : public Signal<> {};
class SignalplayerChangedLocation : public Signal<> {};
// The scene node the camera should show.
class SignalShowObject : public Signal<engine::Transform*> {};
// Duration `time` and `magnitude`.
class SignalCameraShake : public Signal<float, float> {};
class SignalParamsUpgraded : public Signal<> {};
class SignalAbilityUpgraded : public Signal<> {};
// The weapon chosen.
class SignalWeaponChoose : public Signal<WeaponConfig*> {};
class SignalTeleportPlayer : public Signal<> {};
// The cage being opened.
class SignalCageOpening : public Signal<CageComponent*> {};
// The zone that filled.
class SignalFillZone : public Signal<FillZoneComponent*> {};
// Whether the cheat panel opens.
class SignalOpenCheatPanel : public Signal<bool> {};
// The achievement or quest to collect.
class SignalAchievementGet : public Signal<AchievementData*> {};
// The achievement or quest just collected.
class SignalAchievementGot : public Signal<AchievementData*> {};
class SignalDailyRewardReady : public Signal<> {};
class SignalDailyRewardGet : public Signal<> {};
class SignalDailyRewardGot : public Signal<> {};
class SignalWorldTimeGot : public Signal<> {};

}  // namespace Vornel
