#pragma once
// What a player sees of the game at the end of a frame, as plain data: the hero, the enemies in
// sight, the locations and the camp, the buttons on screen with their rectangles, the shops' prices
// and which screens are open. The game fills it (view/game_view_filler.h) only for a reader that
// asks, once a frame after the frame's work; the autoplay bot reads nothing else of the game.
#include "engine/math/math.h"

#include <optional>
#include <string>
#include <vector>

namespace Vornel {

// An object's place, to find points and directions in its own frame as its transform does.
struct PoseView {
    engine::Matrix4 toWorld{1.0f};
    engine::Quaternion rotation{1, 0, 0, 0};
    engine::Vector3 Point(engine::Vector3 local) const { return engine::TransformPoint(toWorld, local); }
    engine::Vector3 Direction(engine::Vector3 local) const { return rotation * local; }
};

// A living enemy on show.
struct EnemyView {
    engine::Vector3 position{0, 0, 0};
    float health = 0;
    float maxHealth = 0;
    bool boss = false;
    bool angry = false;  // turned on the hero
};

struct LocationView {
    int number = 0;
    bool open = false;  // the hero may enter
    engine::Vector3 centre{0, 0, 0};
    std::optional<engine::Vector3> gate;      // its first gate: the way in
    std::vector<EnemyView> enemies;           // its own, living, the boss among them
    std::optional<EnemyView> boss;            // while it lives
    std::optional<engine::Vector3> teleport;  // once it stands grown
    int entryWaypoint = -1;                   // the first of the level's waypoints inside it
};

struct PotionView {
    engine::Vector3 position{0, 0, 0};
    bool inHeroLocation = false;
};

struct CageView {
    bool shown = false;
    bool opened = false;
    PoseView pose;
    std::vector<EnemyView> guards;  // living
};

// The home camp: the caged characters and, once free, the shopkeepers.
struct CampView {
    std::optional<CageView> masterCage;
    std::optional<CageView> girlCage;
    std::optional<PoseView> master;
    std::optional<PoseView> girl;
};

struct HeroView {
    bool present = false;
    engine::Vector3 position{0, 0, 0};
    int location = -1;  // the location it stands in
    float health = 0;
    float maxHealth = 0;
    bool dead = false;
    bool carriesSoul = false;
    bool touched = false;  // an enemy is on it
    // The share of full health left; full when no maximum is known.
    float healthShare() const { return maxHealth > 0 ? health / maxHealth : 1; }
};

// The player's record, as the HUD and the shops show it.
struct RecordView {
    int kills = 0;
    float money = 0;
    float exp = 0;
    int level = 0;  // from 0
    int stage = 0;
    int soulsInAltar = 0;
    int strengthLevel = 0, agilityLevel = 0, enduranceLevel = 0;
    int swordsLevel = 0, axesLevel = 0, hammersLevel = 0;
    int stampLevel = 0, slowAuraLevel = 0, critLevel = 0, vortexLevel = 0, dodgeLevel = 0;
    bool masterRescued = false;
    bool girlRescued = false;
    bool soundOn = false;
};

// What the next purchases cost, as the shops price them; empty where there is nothing to buy.
struct PricesView {
    std::optional<float> nextSword;
    std::optional<float> cheapestParameter;
};

enum class ButtonKind {
    screen,          // on an open modal screen, in the screens' order
    abilityCard,     // an offered card on the level-up screen; `label` names the ability
    ability,         // a fight ability on the HUD ("stamp", "vortex"); `coolingDown`
    missionReward,   // the mission panel's collect button, while its badge shows
    goalsOpen,       // the goals screen's HUD button
    goalsTab,        // `panel`: 0 achievements, 1 quests, 2 daily
    goalsRow,        // a row of an open panel: `label` its name, `level`, `complete`
    goalsDaily,      // a button on the open daily panel
    goalsClose,
    settingsOpen,    // the HUD's settings button, which also closes the panel
    settingsSound,
    settingsClose,
    buyParameter,    // `label`: "strength", "agility", "endurance"; `price`, `greyed`
    parametersClose,
    buyWeapon,       // `label`: "sword", "axe", "hammer"; `greyed`
    weaponShopClose,
};

// A button on screen (its object shown); rectangles in logical screen pixels, origin bottom-left.
struct ButtonView {
    ButtonKind kind = ButtonKind::screen;
    std::string label;
    engine::Vector2 min{0, 0};
    engine::Vector2 max{0, 0};
    bool interactable = false;
    bool greyed = false;       // a shop's sign that the money does not cover it
    bool coolingDown = false;  // its cool-down shade still shows
    bool complete = false;     // a goal row's level is complete and can be collected
    float price = 0;           // as its price text reads
    int level = 0;
    int panel = 0;
    engine::Vector2 centre() const { return (min + max) * 0.5f; }
};

// The mission panel, while it shows.
struct MissionView {
    bool shown = false;
    std::string text;
    std::string reward;
    float progress = 0;  // the fill, 0 to 1
    bool done = false;   // its completion badge shows
};

enum class AbilityChoice { none, rolling, choosing };

struct ScreensView {
    // Anything on screen that holds the run's play: the level-up offer, a shop, a modal screen.
    bool modalOpen = false;
    bool parameterShop = false;
    bool weaponShop = false;
    bool teleporting = false;
    AbilityChoice abilityChoice = AbilityChoice::none;
    bool goals = false;  // the goals screen exists in the scene
    bool goalsOpen = false;
    bool goalsPanelOpen[3] = {false, false, false};
    int goalsBadge = 0;  // the count its HUD badge shows
    bool settings = false;
    bool settingsOpen = false;
};

struct GameView {
    // A new number with each run (a scene load that brings a new game).
    int run = 0;
    bool running = false;  // a run with its game and record is under way
    double seconds = 0;    // game time
    double unscaledDelta = 0;
    float timeScale = 1;
    HeroView hero;
    RecordView record;
    std::vector<EnemyView> enemies;      // every living enemy on show
    std::vector<LocationView> locations;  // in the level's order
    std::optional<engine::Vector3> startPoint;
    std::vector<engine::Vector3> waypoints;  // on the ground, in walking order from the start point
    std::vector<PotionView> potions;         // lying about
    std::optional<engine::Vector3> altarTeleport;  // while it is on show
    bool campPresent = false;
    CampView camp;
    PricesView prices;
    MissionView mission;
    ScreensView screens;
    std::vector<ButtonView> buttons;

    const LocationView* Location(int number) const {
        for (const LocationView& l : locations)
            if (l.number == number) return &l;
        return nullptr;
    }
    // The first button of that kind (and label, when one is given).
    const ButtonView* Button(ButtonKind kind, const std::string& label = {}) const {
        for (const ButtonView& b : buttons)
            if (b.kind == kind && (label.empty() || b.label == label)) return &b;
        return nullptr;
    }
};

}  // namespace Vornel
