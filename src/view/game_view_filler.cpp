/*
 * Copies the running game's state into a GameView: the record and hero, then the world, the
 * screens with their buttons, and the prices. Fill is the entry point and first empties the view
 * while keeping its buffers. Scene objects are found once and held in weak handles, and enemy
 * views, potion tests and location entries are remembered between fills. A new Bootstrap instance
 * marks a new run and drops the enemy and potion memory, while the waypoints and entries are
 * renewed when the waypoint root is gone.
 */
#include "view/game_view_filler.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/bootstrap.h"
#include "framework/configs.h"
#include "framework/game_data.h"
#include "framework/physics_listeners.h"
#include "framework/player_data.h"
#include "framework/ui_manager.h"
#include "level/cage_component.h"
#include "level/enemy_component.h"
#include "level/gates_component.h"
#include "level/level_component.h"
#include "level/location_component.h"
#include "level/npcs_component.h"
#include "level/teleport_component.h"
#include "meta/achievement_config.h"
#include "meta/achievement_data.h"
#include "meta/achievement_screen.h"
#include "meta/achievement_ui_component.h"
#include "player/player_component.h"
#include "progression/abilities_screen.h"
#include "progression/abilities_upgrade_screen.h"
#include "progression/params_upgrade_screen.h"
#include "progression/params_upgrade_system.h"
#include "progression/upgrade_button.h"
#include "progression/weapon_button.h"
#include "progression/weapon_shop_screen.h"
#include "progression/weapon_system.h"
#include "settings/game_settings.h"
#include "world/altar_component.h"
#include "world/missions_screen.h"
#include "world/soul_component.h"

#include <algorithm>
#include <cstdlib>

namespace Vornel {

namespace {

// The waypoints: an object of this name whose children lie in walking order from the start point.
constexpr const char* kWaypoints = "Waypoints";

// Waypoints are stored at height 0, so they compare on the ground plane.
engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

// A null component counts as not shown, so callers can pass the result of a handle's Get directly.
bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }

PoseView PoseOf(const engine::Transform& t) { return {t.localToWorldMatrix(), t.rotation()}; }

// The point is tested one unit higher than given, and one box of the location containing it is
// enough. A flattened waypoint is thus tested at y = 1.
bool Inside(const LocationComponent& location, engine::Vector3 p) {
    for (const engine::BoxCollider* box : location.gameObject().GetComponents<engine::BoxCollider>())
        if (LevelComponent::IsInsideBounds(p + engine::Vector3(0, 1, 0), *box)) return true;
    return false;
}

CageView ViewOf(const CageComponent& cage, EnemyViews& enemies) {
    CageView v;
    v.shown = Shown(&cage);
    v.opened = cage.opened;
    v.pose = PoseOf(cage.transform());
    // Takes one turn in the order of enemy lists, so the two cages must be viewed in the same
    // order each fill to reuse their rows.
    enemies.AddLiving(cage.enemies, v.guards);
    return v;
}

// Empties the view for a new fill, its lists keeping their room: filled every frame, they would
// otherwise be allocated again each time.
void Reset(GameView& view) {
    // What is not carried over below comes out with its default value, so nothing from the last
    // fill can linger in a field this fill skips.
    GameView fresh;
    // Clearing keeps a vector's capacity, and the swap hands that storage to the fresh view.
    auto keep = [](auto& from, auto& to) {
        from.clear();
        std::swap(from, to);
    };
    keep(view.enemies, fresh.enemies);
    keep(view.waypoints, fresh.waypoints);
    keep(view.potions, fresh.potions);
    keep(view.buttons, fresh.buttons);
    // A location keeps its enemy list's room too; the fill reuses the entries in order.
    for (LocationView& l : view.locations) {
        // Only the enemy storage survives; the number, gate, teleport, boss and the rest of the
        // entry return to their defaults.
        std::vector<EnemyView> enemies = std::move(l.enemies);
        enemies.clear();
        l = LocationView{};
        l.enemies = std::move(enemies);
    }
    // The entries are moved over blank but not removed: FillWorld overwrites them by position and
    // cuts off the surplus.
    fresh.locations = std::move(view.locations);
    view = std::move(fresh);
}

// A shop's sign that the money does not cover a purchase: the button drawn grey.
bool Greyed(const engine::ui::Button& b) {
    const auto* image = b.GetComponent<engine::ui::Image>();
    // The effect amount is 0 for normal and 1 for grey as GrayUI sets it, so 0.5 separates the
    // two. A button without an image is not greyed.
    return image && image->GetMaterialValue(engine::ui::kEffectAmount) > 0.5f;
}

// Reads the price from the label the player sees. A missing text, or one that does not start with
// a number, gives 0.
float PriceOn(const engine::ui::Text* t) { return t ? std::strtof(t->text.c_str(), nullptr) : 0; }

// The number a badge shows; a badge scaled away shows nothing.
int BadgeCount(const engine::ui::Text* text) {
    if (!text) return 0;
    // The scale is read from the text's parent, the badge around it. Below 0.5 the count is 0 even
    // if the text still holds an old number.
    const engine::Transform* badge = text->transform().parent();
    if (badge && badge->localScale().x < 0.5f) return 0;
    return std::atoi(text->text.c_str());
}

// Lists a shown button with a rectangle under `kind`; null when it is not on screen.
ButtonView* Add(GameView& view, const engine::ui::Button* b, ButtonKind kind, std::string label = {},
                const engine::ui::RectTransform* rect = nullptr) {
    if (!Shown(b)) return nullptr;
    // A caller's rectangle goes before the button's own, as for the ability cards, whose clickable
    // area is given separately.
    if (!rect) rect = b->GetComponent<engine::ui::RectTransform>();
    if (!rect) return nullptr;
    const engine::ui::UiRect r = rect->ScreenRect();
    // The returned pointer leads into view.buttons and may dangle after the next Add, so extra
    // fields such as panel or price must be set at once.
    ButtonView& out = view.buttons.emplace_back();
    out.kind = kind;
    out.label = std::move(label);
    out.min = r.min;
    out.max = r.max;
    out.interactable = b->IsInteractable();
    out.greyed = Greyed(*b);
    return &out;
}

}  // namespace

// Searches the scene only while the handle is empty or its object is gone; otherwise the kept
// object is returned. With active set, a disabled or hidden object gives null but stays
// remembered, so showing it again needs no search.
template <class T>
T* GameViewFiller::One(engine::Engine& engine, engine::Ref<T>& kept, bool active) {
    if (!kept) kept = engine.FindObjectOfType<T>(true);
    T* t = kept.Get();
    if (active && t && !(t->enabled() && t->gameObject().activeInHierarchy())) return nullptr;
    return t;
}

void GameViewFiller::Fill(engine::Engine& engine, GameView& view) {
    Bootstrap* boot = Bootstrap::Instance();
    const GameData* game = boot ? boot->GameData() : nullptr;
    const PlayerData* record = boot ? boot->PlayerData() : nullptr;
    // Reset puts the run number back to its default, so it is saved here. Between runs the view
    // then still carries the number of the last one.
    const int run = view.run;
    Reset(view);
    view.seconds = engine.time().time;
    view.unscaledDelta = engine.time().unscaledDeltaTime;
    view.timeScale = engine.time().timeScale;
    view.run = run;
    if (!game || !record) {
        // Reset leaves blank location entries behind for reuse; with no game to fill them they
        // must go, or readers would see empty locations.
        view.locations.clear();
        return;
    }
    // A different Bootstrap instance means a new run. Remembered enemies and potions belong to the
    // old scene, so they are dropped before anything is filled.
    if (run_.Get() != boot) {
        run_ = boot;
        ++runs_;
        enemies_.Clear();
        potionsSeen_.clear();
    }
    // Has to come after a possible Clear and before FillWorld, which makes all the enemy lookups
    // of this fill.
    enemies_.Begin();
    view.run = runs_;
    view.running = true;

    RecordView& r = view.record;
    r.kills = record->kills;
    r.money = record->money;
    r.exp = record->exp;
    r.level = record->playerLevel;
    r.stage = record->difficulty;
    r.soulsInAltar = record->soulsInAltar;
    r.strengthLevel = record->strengthLevel;
    r.agilityLevel = record->agilityLevel;
    r.enduranceLevel = record->enduranceLevel;
    r.swordsLevel = record->swordsLevel;
    r.axesLevel = record->axesLevel;
    r.hammersLevel = record->hammersLevel;
    r.stampLevel = record->stampLevel;
    r.slowAuraLevel = record->slowAuraLevel;
    r.critLevel = record->critLevel;
    r.vortexLevel = record->vortexLevel;
    r.dodgeLevel = record->dodgeLevel;
    r.masterRescued = record->masterRescued;
    r.girlRescued = record->girlRescued;
    r.soundOn = record->SoundOn;

    HeroView& hero = view.hero;
    // Current health comes from the running game, maximum health from the player's record.
    hero.health = game->playerHealth();
    hero.maxHealth = record->maxHealth;
    hero.dead = game->dead();
    hero.carriesSoul = static_cast<bool>(game->soulInHands);
    hero.touched = !game->enemiesTouched.empty();
    // Without a player the position and location keep their defaults, and present is not set.
    if (const PlayerComponent* player = game->Player.Get()) {
        hero.present = true;
        hero.position = player->transform().position();
        if (const LocationComponent* at = player->location.Get()) hero.location = at->number;
    }

    FillWorld(engine, *game, view);
    FillScreens(engine, *game, view);
    FillPrices(engine, *record, view);
}

void GameViewFiller::FindWaypoints(engine::Engine& engine) {
    // Nothing is read again while the root lives, so waypoints that move later are not noticed.
    if (waypointsRoot_) return;
    // Both lists go together, because entries_ holds indexes into waypoints_.
    waypoints_.clear();
    entries_.clear();
    engine::GameObject* root = engine.Find(kWaypoints);
    if (!root) return;
    waypointsRoot_ = &root->transform();
    for (size_t i = 0; i < root->transform().childCount(); ++i)
        waypoints_.push_back(Flat(root->transform().GetChild(i)->position()));
}

// Gives the index of the first waypoint inside the location, or -1 when none is: if waypoints 3
// and 4 both lie in it, the answer is 3. The result is remembered, -1 included, so the box tests
// run once per location for each set of waypoints.
int GameViewFiller::EntryOf(const LocationComponent& location) {
    for (const auto& [known, entry] : entries_)
        if (known.Get() == &location) return entry;
    int entry = -1;
    for (size_t i = 0; i < waypoints_.size() && entry < 0; ++i)
        if (Inside(location, waypoints_[i])) entry = static_cast<int>(i);
    entries_.emplace_back(&location, entry);
    return entry;
}

void GameViewFiller::FillWorld(engine::Engine& engine, const GameData& game, GameView& view) {
    FindWaypoints(engine);
    view.waypoints = waypoints_;
    const PlayerComponent* player = game.Player.Get();
    const LocationComponent* heroAt = player ? player->location.Get() : nullptr;

    // Counts only live locations, so a handle that is gone leaves no gap in the view.
    size_t shown = 0;  // the locations filled, reusing those of the last fill
    if (const LevelComponent* level = game.level.Get()) {
        if (level->playerStartPoint) view.startPoint = level->playerStartPoint->position();
        enemies_.AddLiving(level->allEnemies, view.enemies);
        for (const auto& ref : level->locations) {
            const LocationComponent* location = ref.Get();
            if (!location) continue;
            // This reference stays good for the whole pass, since view.locations grows only here,
            // at the start of the next one.
            LocationView& l = shown < view.locations.size() ? view.locations[shown] : view.locations.emplace_back();
            ++shown;
            l.number = location->number;
            l.open = location->IsOpen();
            l.centre = location->transform().position();
            // The first gate that still exists stands for the location; without one the gate field
            // keeps its default.
            for (const auto& gate : location->gates)
                if (gate) {
                    l.gate = gate->transform().position();
                    break;
                }
            enemies_.AddLiving(location->enemies, l.enemies);
            // The boss is copied only while alive and active, and this lookup takes its own turn
            // after the location's enemy list.
            if (const EnemyView* boss = enemies_.Living(location->boss)) l.boss = *boss;
            const TeleportComponent* t = location->teleport.Get();
            // A teleport counts only when active and above 0.9 of full scale, so one that is
            // scaled down is not reported as usable.
            if (Shown(t) && t->transform().localScale().x > 0.9f) l.teleport = t->transform().position();
            l.entryWaypoint = EntryOf(*location);
        }
    }
    // Drops entries left over from a fill with more locations, and all of them when there is no
    // level.
    view.locations.resize(shown);
    // Counts live potions and pairs the n-th of them with the n-th remembered slot. When one
    // disappears, the later ones move up a slot, differ from what is stored there and are tested
    // again.
    size_t potions = 0;
    for (const auto& ref : game.healthPotions)
        if (const engine::Transform* potion = ref.Get()) {
            const engine::Vector3 at = potion->position();
            // Potions lie still: whether one is in the hero's location is worked out again only
            // when it or the hero's location changed.
            const engine::ObjectId location = heroAt ? heroAt->Id() : engine::ObjectId{};
            if (potions == potionsSeen_.size()) potionsSeen_.emplace_back();
            PotionSeen& seen = potionsSeen_[potions++];
            // Without a hero location the id is the default one and inside is false, since heroAt
            // is checked before the box test.
            if (!seen.known || seen.position != at || seen.location != location)
                seen = {true, at, location, heroAt && Inside(*heroAt, at)};
            view.potions.push_back({at, seen.inside});
        }
    if (const AltarComponent* altar = game.altar.Get(); altar && Shown(altar->teleport.Get()))
        view.altarTeleport = altar->teleport->transform().position();

    if (const NPCsComponent* npcs = game.npcs.Get()) {
        view.campPresent = true;
        // The master's cage goes before the girl's on every fill, which keeps the enemy lists in
        // their order.
        if (npcs->masterCagePoint) view.camp.masterCage = ViewOf(*npcs->masterCagePoint, enemies_);
        if (npcs->girlCagePoint) view.camp.girlCage = ViewOf(*npcs->girlCagePoint, enemies_);
        if (npcs->master) view.camp.master = PoseOf(*npcs->master);
        if (npcs->girl) view.camp.girl = PoseOf(*npcs->girl);
    }
}

void GameViewFiller::FillScreens(engine::Engine& engine, const GameData& game, GameView& view) {
    ScreensView& s = view.screens;
    s.parameterShop = game.parametersOpened();
    s.weaponShop = game.shopOpened();
    s.teleporting = game.teleporting;
    // Starts from the game's own answer; the loop below can only turn it on.
    s.modalOpen = game.screenHoldsPlay();

    // The modal screens' buttons, in the screens' order.
    for (const auto& screen : UIManager::uiScreens) {
        if (!screen || !screen->screen || !screen->screen->activeInHierarchy()) continue;
        // An active screen counts as modal even if it lists no buttons.
        s.modalOpen = true;
        for (engine::ui::Button* button : screen->screen->GetComponentsInChildren<engine::ui::Button>())
            Add(view, button, ButtonKind::screen);
    }

    // Looked up without the active test, since the screen's own Shown and opened flags decide
    // here.
    if (const AbilitiesUpgradeScreen* levelUp = One(engine, levelUp_, false); levelUp && levelUp->Shown() && levelUp->opened) {
        s.abilityChoice = levelUp->work ? AbilityChoice::rolling : AbilityChoice::choosing;
        // Offered() gives bare cards, so this table turns a card back into the name used as its
        // label.
        const struct {
            const engine::Ref<UpgradeButton>& card;
            const char* name;
        } cards[] = {{levelUp->stamp, "stamp"}, {levelUp->aura, "aura"}, {levelUp->crit, "crit"},
                     {levelUp->vortex, "vortex"}, {levelUp->dodge, "dodge"}, {levelUp->vamp, "vamp"}};
        // While the choice is still rolling no cards are listed; only a settled offer can be
        // picked.
        if (!levelUp->work)
            for (const auto& offered : levelUp->Offered())
                for (const auto& c : cards)
                    if (offered && c.card == offered) Add(view, offered->button.Get(), ButtonKind::abilityCard, c.name, offered->rect.Get());
    }

    if (const AbilitiesScreen* hud = One(engine, abilities_, true)) {
        const struct {
            const engine::Ref<engine::ui::Button>& button;
            const engine::Ref<engine::ui::Image>& shade;
            const char* name;
        } abilities[] = {{hud->stampButton, hud->stampReload, "stamp"}, {hud->vortexButton, hud->vortexReload, "vortex"}};
        // An ability is cooling down while its shade is filled at all: a fillAmount of 0.3 means
        // not ready, 0 means ready. A missing shade counts as ready.
        for (const auto& a : abilities)
            if (ButtonView* b = Add(view, a.button.Get(), ButtonKind::ability, a.name))
                b->coolingDown = a.shade && a.shade->fillAmount > 0;
    }

    if (const MissionsScreen* missions = One(engine, missions_, true)) {
        MissionView& m = view.mission;
        m.shown = true;
        if (missions->txt) m.text = missions->txt->text;
        if (missions->reward) m.reward = missions->reward->text;
        if (missions->fill) m.progress = missions->fill->fillAmount;
        m.done = missions->done && missions->done->activeInHierarchy();
        // The reward button is listed only once the done mark is active, even if the button itself
        // is on screen earlier.
        if (m.done) Add(view, missions->get.Get(), ButtonKind::missionReward);
    }

    // Taken even when hidden, because the open button and badge have to be reported while the
    // goals panel is closed.
    if (const AchievementScreen* goals = One(engine, goals_, false)) {
        s.goals = true;
        s.goalsOpen = goals->gameObject().activeSelf();
        s.goalsBadge = BadgeCount(goals->OpenPanelText.Get());
        Add(view, goals->OpenPanelButton.Get(), ButtonKind::goalsOpen);
        Add(view, goals->ExitButton.Get(), ButtonKind::goalsClose);
        // Tabs and panels are matched by index: 0 achievements, 1 quests, 2 daily. The same index
        // goes into each button's panel field.
        const engine::ui::Button* tabs[] = {goals->AchievementsButton.Get(), goals->QuestsButton.Get(), goals->DailyButton.Get()};
        engine::GameObject* panels[] = {goals->AchievementsPanel.Get(), goals->QuestsPanel.Get(), goals->DailyPanel.Get()};
        for (int i = 0; i < 3; ++i) {
            if (ButtonView* tab = Add(view, tabs[i], ButtonKind::goalsTab)) tab->panel = i;
            engine::GameObject* panel = panels[i];
            s.goalsPanelOpen[i] = panel && panel->activeSelf();
            // The tab is already listed at this point, so a closed panel can still be opened; only
            // its contents are skipped.
            if (!s.goalsPanelOpen[i]) continue;
            // The daily panel's buttons are listed as they are, with no achievement data behind
            // them, so level and complete stay at their defaults.
            if (i == 2) {
                for (engine::ui::Button* b : panel->GetComponentsInChildren<engine::ui::Button>())
                    if (ButtonView* daily = Add(view, b, ButtonKind::goalsDaily)) daily->panel = i;
                continue;
            }
            for (const AchievementUIComponent* row : panel->GetComponentsInChildren<AchievementUIComponent>()) {
                const AchievementData* d = row->achievementData;
                if (!d) continue;
                ButtonView* b = Add(view, row->button.Get(), ButtonKind::goalsRow, d->config ? d->config->Name : std::string{});
                if (!b) continue;
                b->panel = i;
                b->level = d->level;
                // A row at its maximum level is never complete, even with full progress.
                b->complete = !d->isMaxLevel && d->progress >= 1;
            }
        }
    }

    if (const GameSettings* settings = One(engine, settings_, false); settings && settings->SettingsPanel) {
        s.settings = true;
        s.settingsOpen = settings->SettingsPanel->activeSelf();
        // Add skips buttons that are not on screen, so these calls need no test of whether the
        // panel is open.
        Add(view, settings->ShowButton.Get(), ButtonKind::settingsOpen);
        Add(view, settings->SoundButton.Get(), ButtonKind::settingsSound);
        Add(view, settings->ExitButton.Get(), ButtonKind::settingsClose);
    }

    if (const ParamsUpgradeScreen* shop = One(engine, paramsScreen_, true)) {
        const struct {
            const engine::ui::Button* button;
            const engine::ui::Text* cost;
            const char* name;
        } rows[] = {{shop->strength.Get(), shop->strengthCost.Get(), "strength"},
                    {shop->agility.Get(), shop->agilityCost.Get(), "agility"},
                    {shop->endurance.Get(), shop->enduranceCost.Get(), "endurance"}};
        // Add returns null for a hidden button, so a price is read only for a row that was listed.
        for (const auto& row : rows)
            if (ButtonView* b = Add(view, row.button, ButtonKind::buyParameter, row.name)) b->price = PriceOn(row.cost);
        Add(view, shop->exit.Get(), ButtonKind::parametersClose);
    }

    if (const WeaponShopScreen* shop = One(engine, weaponScreen_, true)) {
        const struct {
            const WeaponButton* card;
            const char* name;
        } cards[] = {{shop->swordButton.Get(), "sword"}, {shop->axeButton.Get(), "axe"}, {shop->hummerButton.Get(), "hammer"}};
        // The card handle may be empty and is tested before its button is reached. No price is set
        // on these entries.
        for (const auto& c : cards)
            if (c.card) Add(view, c.card->upgradeButton.Get(), ButtonKind::buyWeapon, c.name);
        Add(view, shop->exit.Get(), ButtonKind::weaponShopClose);
    }
}

// The sword level doubles as the index of the next sword: with 5 swords, level 0 prices swords[0],
// and level 5 is past the end, so nextSword keeps its default. Both prices need their shop object
// to be active.
void GameViewFiller::FillPrices(engine::Engine& engine, const PlayerData& record, GameView& view) {
    if (const WeaponSystem* shop = One(engine, weaponShop_, true);
        shop && record.swordsLevel >= 0 && record.swordsLevel < static_cast<int>(shop->swords.size()))
        if (const WeaponConfig* next = shop->swords[static_cast<size_t>(record.swordsLevel)].Get())
            view.prices.nextSword = next->cost;
    if (const ParamsUpgradeSystem* shop = One(engine, paramsShop_, true)) view.prices.cheapestParameter = shop->Cheapest();
}

}  // namespace Vornel
