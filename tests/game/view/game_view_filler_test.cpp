// The game's view for the bot, filled from the shipped scene: what it lists is what a player sees
// (living enemies on show, buttons of the screens that show), and prices read as the shops show them.
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/configs.h"
#include "game/world/rescue_world.h"
#include "level/enemy_component.h"
#include "level/level_component.h"
#include "level/location_component.h"
#include "meta/achievement_screen.h"
#include "progression/params_upgrade_screen.h"
#include "progression/params_upgrade_system.h"
#include "progression/weapon_system.h"
#include "view/game_view_filler.h"

#include <cstdlib>
#include <sstream>

namespace rescue_test {
namespace {

using Vornel::ButtonKind;

// Fills a view from the running scene and checks it against the scene's own objects. A test starts
// the game, changes the scene through its components, calls Fill and reads the result from `view`.
// The fixture keeps one filler and one view for the whole test, so a later Fill works over the
// contents of the one before it. Pointers and references into the view are therefore fetched again
// after a refill.
class ViewFiller : public RescueWorld {
protected:
    // Returns the member itself, not a copy: another call changes what an earlier returned
    // reference shows.
    const Vornel::GameView& Fill() {
        filler.Fill(*engine, view);
        return view;
    }
    size_t Count(ButtonKind kind) const {
        size_t n = 0;
        for (const Vornel::ButtonView& b : view.buttons) n += b.kind == kind;
        return n;
    }
    Vornel::ParamsUpgradeSystem& Params() { return *engine->FindObjectOfType<Vornel::ParamsUpgradeSystem>(); }

    Vornel::GameViewFiller filler;
    Vornel::GameView view;
};

TEST_F(ViewFiller, ListsTheLivingEnemiesOnShowAndNoOthers) {
    Start();
    // The cage is optional in the view, so its presence is asserted before the next line
    // dereferences it.
    ASSERT_TRUE(Fill().camp.masterCage);
    EXPECT_EQ(view.camp.masterCage->guards.size(), 2u);
    // This total includes both guards, which is why it has to drop by exactly two below.
    const size_t everyone = view.enemies.size();

    KillEnemy("Guard M1");
    Enemy("Guard M2").gameObject().SetActive(false);  // alive, out of sight
    Fill();
    EXPECT_TRUE(view.camp.masterCage->guards.empty());
    EXPECT_EQ(view.enemies.size(), everyone - 2);

    // A location's boss is listed while it lives, as are its skeletons.
    const Vornel::LocationComponent* withBoss = nullptr;
    // The loop has no break, so the last location with a boss is used; empty entries are skipped.
    for (const auto& l : Game().level->locations)
        if (l && l->boss) withBoss = l.Get();
    ASSERT_NE(withBoss, nullptr);
    const Vornel::LocationView* shown = Fill().Location(withBoss->number);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->boss);
    EXPECT_TRUE(shown->boss->boss);
    EXPECT_EQ(shown->boss->position, withBoss->boss->transform().position());
    // The count includes the boss, who appears both in this list and in the separate `boss` field.
    // With five entries here, four have to remain after his death.
    const size_t skeletons = shown->enemies.size();
    withBoss->boss->Damage(withBoss->boss->health + 1000);
    // Looked up again because the refill has rewritten the view that the old pointer led into.
    shown = Fill().Location(withBoss->number);
    EXPECT_FALSE(shown->boss);
    EXPECT_EQ(shown->enemies.size(), skeletons - 1) << "the boss is one of the location's own";
}

// The enemies and potions of a view, as text to compare two views by.
std::string WorldOf(const Vornel::GameView& v) {
    // The text keeps list order, so two views with the same enemies in a different order compare
    // as different. Height, buttons and prices are left out; a new field that should survive a
    // refill has to be added here to be compared.
    std::ostringstream out;
    auto list = [&](const char* name, const std::vector<Vornel::EnemyView>& enemies) {
        out << name << ':';
        for (const Vornel::EnemyView& e : enemies)
            out << ' ' << e.position.x << ',' << e.position.z << ' ' << e.health << '/' << e.maxHealth << (e.boss ? " boss" : "")
                << (e.angry ? " angry" : "");
        out << '\n';
    };
    list("all", v.enemies);
    for (const Vornel::LocationView& l : v.locations) {
        list(("location " + std::to_string(l.number)).c_str(), l.enemies);
        // A boss in the location's own list is written a second time here, so losing either entry
        // changes the text.
        if (l.boss) list("  boss", {*l.boss});
    }
    // A cage missing from the view writes no line, while one without guards still writes "cage:",
    // so the two cases stay distinct.
    for (const auto* cage : {&v.camp.masterCage, &v.camp.girlCage})
        if (*cage) list("cage", (*cage)->guards);
    for (const Vornel::PotionView& p : v.potions) out << "potion " << p.position.x << ',' << p.position.z << ' ' << p.inHeroLocation << '\n';
    return out.str();
}

TEST_F(ViewFiller, AFillOverTheLastOneListsWhatAFreshOneDoes) {
    Start();
    Fill();
    const auto same = [&](const char* after) {
        SCOPED_TRACE(after);
        // A new filler and an empty view carry nothing over from earlier fills, which makes their
        // result the reference. The fixture's own pair goes through all the steps below in turn,
        // so their order matters: each starts from the state the last one left.
        Vornel::GameViewFiller fresh;
        Vornel::GameView fromScratch;
        fresh.Fill(*engine, fromScratch);
        EXPECT_EQ(WorldOf(Fill()), WorldOf(fromScratch));
    };
    KillEnemy("Guard M1");
    same("a guard killed");
    Vornel::EnemyComponent& guard = Enemy("Guard M1");
    // The same object comes back to life, so a filler that dropped it at its death has to pick it
    // up again.
    guard.Respawn();
    same("the guard back");
    // A skeleton of a location walks into the cage's zone: the cage's list grows.
    const Vornel::LocationComponent& first = *Game().level->locations.front();
    ASSERT_FALSE(first.enemies.empty());
    Vornel::EnemyComponent& skeleton = *first.enemies.front();
    MasterCage().EnemyTouched(&skeleton.transform());
    same("a skeleton in the cage's zone");
    // It dies while still counted in the zone, so the cage's list has to react to the death
    // itself. The leaving call comes afterwards, for an enemy already dead.
    skeleton.Damage(skeleton.health + 1);
    same("that skeleton killed");
    MasterCage().EnemyDetouched(&skeleton.transform());
    same("it left the zone");
    PutHero(first.transform().position());
    // Without this the last comparison could pass with the hero outside, and so prove nothing
    // about a hero in a location.
    ASSERT_EQ(Hero().location.Get(), &first);
    same("the hero in a location");
}

TEST_F(ViewFiller, AScreensButtonsAreListedOnlyWhileItShows) {
    Start();
    Vornel::AchievementScreen& goals = *engine->FindObjectOfType<Vornel::AchievementScreen>(true);
    Fill();
    EXPECT_TRUE(view.screens.goals);
    EXPECT_FALSE(view.screens.goalsOpen);
    ASSERT_NE(view.Button(ButtonKind::goalsOpen), nullptr);
    EXPECT_EQ(view.Button(ButtonKind::goalsClose), nullptr);
    EXPECT_EQ(Count(ButtonKind::goalsTab), 0u);

    goals.OpenPanelButton->Click();
    Fill();
    EXPECT_TRUE(view.screens.goalsOpen);
    EXPECT_EQ(view.Button(ButtonKind::goalsOpen), nullptr) << "the HUD button hides while the screen shows";
    ASSERT_NE(view.Button(ButtonKind::goalsClose), nullptr);
    EXPECT_EQ(Count(ButtonKind::goalsTab), 3u);
    // Where a tap lands: the button's own rectangle.
    const Vornel::ButtonView& close = *view.Button(ButtonKind::goalsClose);
    const engine::ui::UiRect r = goals.ExitButton->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    EXPECT_EQ(close.centre(), r.center());
    EXPECT_TRUE(close.interactable);
}

TEST_F(ViewFiller, TheParameterShopsRowsCarryThePricesTheyShow) {
    Start([](Vornel::PlayerData& p) {
        p.masterRescued = p.girlRescued = true;
        p.money = 20;
        p.strengthLevel = 1;
    });
    Fill();
    EXPECT_EQ(Count(ButtonKind::buyParameter), 0u) << "a closed shop shows no rows";
    EXPECT_FALSE(view.screens.modalOpen);
    ASSERT_TRUE(view.prices.cheapestParameter);
    // The cheapest price is filled in while the shop is closed, when there is no row to read it
    // from.
    EXPECT_FLOAT_EQ(*view.prices.cheapestParameter, Params().Cheapest());
    const Vornel::WeaponSystem& weapons = *engine->FindObjectOfType<Vornel::WeaponSystem>();
    ASSERT_TRUE(view.prices.nextSword);
    // The level doubles as the index of the sword still to be bought: at level 0 the next one is
    // swords[0].
    EXPECT_FLOAT_EQ(*view.prices.nextSword, weapons.swords[static_cast<size_t>(Player().swordsLevel)]->cost);

    // The point lies 1.9 units along the master's own z axis, whichever way he faces. The next
    // line confirms that standing there opens the shop.
    PutHero(Npcs().master->TransformPoint({0, 0, 1.9f}));
    ASSERT_TRUE(Game().parametersOpened());
    Fill();
    EXPECT_TRUE(view.screens.parameterShop);
    EXPECT_TRUE(view.screens.modalOpen);
    const Vornel::ParamsUpgradeScreen& screen = *Params().screen;
    const struct {
        const char* row;
        // A reference to the screen's own handle, so the loop reads the text as it stands after
        // the shop has opened.
        const engine::Ref<engine::ui::Text>& cost;
    } rows[] = {{"strength", screen.strengthCost}, {"agility", screen.agilityCost}, {"endurance", screen.enduranceCost}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        const Vornel::ButtonView* b = view.Button(ButtonKind::buyParameter, r.row);
        ASSERT_NE(b, nullptr);
        // strtof gives 0 for text that does not begin with a number, which the check for a
        // positive price then catches. The row's price has to equal the number on show exactly, so
        // a price that differs from the displayed one by rounding fails.
        const float shown = std::strtof(r.cost->text.c_str(), nullptr);
        EXPECT_GT(shown, 0);
        EXPECT_EQ(b->price, shown);
        // A price equal to the money can still be paid: with 20 in hand, a row at 20 stays lit and
        // one at 21 is greyed.
        EXPECT_EQ(b->greyed, shown > Player().money);
    }
    EXPECT_GT(view.Button(ButtonKind::buyParameter, "strength")->price, view.Button(ButtonKind::buyParameter, "agility")->price)
        << "strength is a level further";

    screen.exit->Click();
    Fill();
    EXPECT_FALSE(view.screens.parameterShop);
    EXPECT_EQ(Count(ButtonKind::buyParameter), 0u);
}

TEST_F(ViewFiller, ANewSceneIsANewRun) {
    Start();
    const int first = Fill().run;
    EXPECT_TRUE(view.running);
    // The number holds while the scene stays the same. Only its growth after a reload is tested,
    // not its value.
    EXPECT_EQ(Fill().run, first);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow("scenes/game.scene.json", error)) << error;
    Frames(2);
    EXPECT_GT(Fill().run, first);
    // A location of -1 means that the hero stands in none of them; he is still present in the
    // view.
    EXPECT_EQ(view.hero.location, -1);
    EXPECT_TRUE(view.hero.present);
}

}  // namespace
}  // namespace rescue_test
