#pragma once
// Fills the GameView from the game's components, for a reader that asks (the autoplay bot): the
// app calls Fill once a frame, after the frame and before the reader, so a run without a reader
// pays nothing. It only reads. The few screens and systems it needs are one of a kind in their
// scene: each is searched for once and then kept by a weak handle, which reads as null once its
// scene is gone (a scene search every frame cost more than the game's own frame).
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "framework/game_view.h"
#include "view/enemy_views.h"

#include <utility>
#include <vector>

namespace engine {
class Engine;
}

namespace Vornel {

class AbilitiesScreen;
class AbilitiesUpgradeScreen;
class AchievementScreen;
class Bootstrap;
class GameData;
class GameSettings;
class LocationComponent;
class MissionsScreen;
class ParamsUpgradeScreen;
class ParamsUpgradeSystem;
class PlayerData;
class WeaponShopScreen;
class WeaponSystem;

class GameViewFiller {
public:
    void Fill(engine::Engine& engine, GameView& view);

private:
    // The scene's T, active or not; `active`: only while its object is active and it is enabled.
    template <class T>
    T* One(engine::Engine& engine, engine::Ref<T>& kept, bool active);

    void FillWorld(engine::Engine& engine, const GameData& game, GameView& view);
    void FillScreens(engine::Engine& engine, const GameData& game, GameView& view);
    void FillPrices(engine::Engine& engine, const PlayerData& record, GameView& view);
    void FindWaypoints(engine::Engine& engine);
    // The first waypoint inside the location, or -1; worked out once per location and waypoints.
    int EntryOf(const LocationComponent& location);

    engine::Ref<Bootstrap> run_;
    EnemyViews enemies_;
    int runs_ = 0;
    engine::Ref<engine::Transform> waypointsRoot_;
    std::vector<engine::Vector3> waypoints_;
    std::vector<std::pair<engine::Ref<const LocationComponent>, int>> entries_;
    struct PotionSeen {
        bool known = false;
        engine::Vector3 position{0, 0, 0};
        engine::ObjectId location;
        bool inside = false;
    };
    std::vector<PotionSeen> potionsSeen_;  // by the potions' order
    engine::Ref<AbilitiesUpgradeScreen> levelUp_;
    engine::Ref<AbilitiesScreen> abilities_;
    engine::Ref<MissionsScreen> missions_;
    engine::Ref<AchievementScreen> goals_;
    engine::Ref<GameSettings> settings_;
    engine::Ref<ParamsUpgradeScreen> paramsScreen_;
    engine::Ref<WeaponShopScreen> weaponScreen_;
    engine::Ref<ParamsUpgradeSystem> paramsShop_;
    engine::Ref<WeaponSystem> weaponShop_;
};

}  // namespace Vornel
