// The shop screens and the cage hint as a phone shows them: laid out at a small and a large
// portrait screen, every button lies on screen, big enough for a thumb, clear of the others and
// first under the finger at its centre, every text fits its box, a cage's hint stays whole on
// screen wherever the cage shows, and the goal marker covers no HUD widget wherever it is pinned.
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/world/layout_support.h"
#include "game/world/rescue_world.h"
#include "level/boss_shower.h"
#include "level/enemies_system.h"
#include "level/hp_bar.h"
#include "level/level_component.h"
#include "player/screen_point.h"
#include "progression/params_upgrade_screen.h"
#include "progression/params_upgrade_system.h"
#include "progression/weapon_button.h"
#include "progression/weapon_shop_screen.h"
#include "progression/weapon_system.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace rescue_test {
namespace {

using engine::ui::UiRect;
using layout_testing::Collect;
using layout_testing::kPhones;
using layout_testing::Phone;
using layout_testing::Show;

class LayoutWorld : public RescueWorld {
protected:
    explicit LayoutWorld(const Phone& p) : phone(p) {}
    void StartOn(const std::function<void(Vornel::PlayerData&)>& more) {
        // The size is set before the game starts, so the screens are laid out for this phone from
        // the beginning.
        engine->SetScreenSize(phone.width, phone.height);
        Start([&](Vornel::PlayerData& p) {
            // Both characters start free, which puts them at their bases where the shop tests meet
            // them. `more` runs afterwards and may take this back, as the cage hint test does.
            p.masterRescued = p.girlRescued = true;
            more(p);
        });
    }
    UiRect ScreenBounds() const {
        return {{0, 0}, {static_cast<float>(phone.width), static_cast<float>(phone.height)}};
    }
    // Screen pixels per reference pixel of the 1080 x 1920 canvas.
    float Scale() const { return static_cast<float>(phone.width) / 1080.0f; }

    // Everything a player must be able to read and press on an open screen.
    void ExpectUsable(engine::GameObject& screen) {
        Frames(1);  // the hit test reads the last layout
        std::vector<engine::ui::Button*> buttons;
        Collect(screen.transform(), buttons);
        ASSERT_FALSE(buttons.empty());
        const UiRect bounds = ScreenBounds();
        auto* ui = engine->GetModule<engine::ui::UiModule>();
        for (size_t i = 0; i < buttons.size(); ++i) {
            const engine::GameObject& b = buttons[i]->gameObject();
            const UiRect r = b.GetComponent<engine::ui::RectTransform>()->ScreenRect();
            EXPECT_TRUE(r.min.x >= bounds.min.x && r.min.y >= bounds.min.y && r.max.x <= bounds.max.x &&
                        r.max.y <= bounds.max.y)
                << b.name << " reaches off screen: " << Show(r);
            EXPECT_GE(std::min(r.width(), r.height()), 120 * Scale() - 0.5f) << b.name << " is too small for a thumb";
            for (size_t j = 0; j < i; ++j) {
                const engine::GameObject& o = buttons[j]->gameObject();
                const UiRect q = o.GetComponent<engine::ui::RectTransform>()->ScreenRect();
                EXPECT_FALSE(r.Overlaps(q)) << b.name << " " << Show(r) << " covers " << o.name << " " << Show(q);
            }
            const engine::ui::Graphic* hit = ui->HitTest(r.center());
            EXPECT_TRUE(hit && hit->transform().IsChildOf(b.transform()))
                << b.name << " is hidden under " << (hit ? hit->gameObject().name : "nothing");
        }
        std::vector<engine::ui::Text*> texts;
        Collect(screen.transform(), texts);
        for (engine::ui::Text* text : texts) layout_testing::ExpectFits(*text, text->gameObject().name);
    }

    Phone phone;
};

class PhoneLayout : public LayoutWorld, public ::testing::WithParamInterface<Phone> {
protected:
    // GetParam is static in GoogleTest, so it can feed the first base class before the parameter
    // interface has been constructed.
    PhoneLayout() : LayoutWorld(GetParam()) {}
};

// A named change to the starting record. The name serves for printing and becomes part of the test
// name.
struct ShopState {
    const char* name;
    std::function<void(Vornel::PlayerData&)> set;
    friend void PrintTo(const ShopState& s, std::ostream* os) { *os << s.name; }
};
// The states cover the ends of the shop: nothing affordable, one level left in each weapon family
// with plenty of money, and nothing left to buy in any family. Level 4 against level 5 is what
// separates the last two.
const ShopState kShopStates[] = {
    {"NewPlayerWithNoMoney", [](Vornel::PlayerData& p) { p.money = 0; }},
    {"OneWeaponShortOfEachFamily",
     [](Vornel::PlayerData& p) {
         p.money = 1e6f;
         p.swordsLevel = p.axesLevel = p.hammersLevel = 4;
         p.strengthLevel = p.agilityLevel = p.enduranceLevel = 30;
     }},
    {"EveryFamilyComplete", [](Vornel::PlayerData& p) { p.swordsLevel = p.axesLevel = p.hammersLevel = 5; }},
};

// Runs over pairs: the first element picks the screen, handed to the base on construction, and the
// second the record, applied when the test calls StartInState.
class ShopLayout : public LayoutWorld, public ::testing::WithParamInterface<std::tuple<Phone, ShopState>> {
protected:
    ShopLayout() : LayoutWorld(std::get<0>(GetParam())) {}
    void StartInState() { StartOn(std::get<1>(GetParam()).set); }
};

TEST_P(ShopLayout, TheParameterScreenCanBeReadAndPressed) {
    StartInState();
    PutHero(Npcs().master->TransformPoint({0, 0, 1.9f}));
    ASSERT_TRUE(Game().parametersOpened());
    ExpectUsable(engine->FindObjectOfType<Vornel::ParamsUpgradeSystem>()->screen->gameObject());
}

TEST_P(ShopLayout, TheWeaponScreenCanBeReadAndPressed) {
    StartInState();
    PutHero(Npcs().girl->TransformPoint({0, 0, 1.9f}));
    ASSERT_TRUE(Game().shopOpened());
    ExpectUsable(engine->FindObjectOfType<Vornel::WeaponSystem>()->screen->gameObject());
}

TEST_P(PhoneLayout, EachWeaponFamilyShowsAnIconOfItsOwn) {
    StartOn([](Vornel::PlayerData& p) { p.money = 0; });
    const Vornel::WeaponShopScreen& shop = *engine->FindObjectOfType<Vornel::WeaponSystem>()->screen;
    std::set<engine::ui::UiIcon> icons;
    // The three cards are named one by one, and a missing card or icon ends the test before it is
    // dereferenced.
    for (const auto* card : {shop.swordButton.Get(), shop.axeButton.Get(), shop.hummerButton.Get()}) {
        ASSERT_TRUE(card && card->icon);
        EXPECT_EQ(card->icon->shape, engine::ui::ImageShape::Icon);
        icons.insert(card->icon->icon);
    }
    // A set drops duplicates, so three entries mean that no two families share an icon.
    EXPECT_EQ(icons.size(), 3u);
}

// The hero stands beside each cage at these offsets; while the camera swings round after him the
// cage crosses the screen, its edges included, and the hint is checked on every frame.
TEST_P(PhoneLayout, ACagesHintStaysWholeOnScreenWhileTheCageShows) {
    StartOn([](Vornel::PlayerData& p) { p.masterRescued = p.girlRescued = false; });
    const UiRect bounds = ScreenBounds();
    int nearAnEdge = 0;
    for (Vornel::CageComponent* cage : {&MasterCage(), &GirlCage()}) {
        auto& hint = *cage->canvas->gameObject().GetComponent<engine::ui::RectTransform>();
        for (const engine::Vector3 offset : {engine::Vector3{9, 0, 0}, engine::Vector3{-9, 0, 0},
                                             engine::Vector3{6, 0, 6}, engine::Vector3{-6, 0, 6},
                                             engine::Vector3{0, 0, -7}, engine::Vector3{0, 0, 9}}) {
            PutHero(cage->transform().position() + offset);
            // The hint's words fit beside its icon ("KILL THE MONSTERS!" once ran under the skull).
            std::vector<engine::ui::Text*> words;
            Collect(cage->canvas->transform(), words);
            for (engine::ui::Text* text : words) layout_testing::ExpectFits(*text, cage->gameObject().name);
            for (int frame = 0; frame < 90; ++frame) {
                Frames(1);
                engine::Vector3 at;
                if (!Vornel::WorldToScreen(Game(), cage->transform().position() + engine::Vector3{0, 2, 0}, at) ||
                    !bounds.Contains({at.x, at.y}))
                    continue;
                const UiRect r = hint.ScreenRect();
                nearAnEdge += at.x < r.width() / 2 || at.x > bounds.max.x - r.width() / 2 ||
                              at.y > bounds.max.y - r.height();
                ASSERT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= bounds.max.x && r.max.y <= bounds.max.y)
                    << cage->gameObject().name << " hero at +(" << offset.x << ", " << offset.z << "), cage at ("
                    << at.x << ", " << at.y << "): hint at " << Show(r);
            }
        }
    }
    EXPECT_GT(nearAnEdge, 0) << "no cage came near an edge: the sweep shows nothing";
}

// A cage's guards and every enemy near it fight the hero at once beside the cage: the bars shown
// cover neither each other, nor the hero's bar, nor the cage's "HELP!" hint, and the crowd still
// shows bars.
TEST_P(PhoneLayout, AFightingCrowdsBarsCoverNothingOfEachOtherTheHeroOrTheHint) {
    StartOn([](Vornel::PlayerData& p) { p.masterRescued = p.girlRescued = false; });
    Vornel::CageComponent& cage = MasterCage();
    PutHero(cage.transform().TransformPoint({0, 0, 6}));
    // Skeletons from all over the level brought round the hero, between him and the cage too.
    const engine::Vector3 hero = Hero().transform().position();
    int fighting = 0;
    for (const auto& ref : Game().level->allEnemies) {
        Vornel::EnemyComponent* e = ref.Get();
        if (!e || e->IsBoss() || fighting == 10) continue;
        const float turn = 0.63f * static_cast<float>(fighting);
        e->transform().SetPosition(hero + engine::Vector3(std::cos(turn), 0, std::sin(turn)) * (2.5f + 0.3f * fighting));
        e->angry = true;
        ++fighting;
    }
    for (const auto& guard : cage.enemies) guard->angry = true;
    ASSERT_EQ(fighting, 10) << "no crowd to show";
    auto& bars = *engine->FindObjectOfType<Vornel::EnemiesSystem>();
    const auto covers = [](engine::Transform& root) {
        std::vector<engine::ui::Graphic*> parts;
        Collect(root, parts);
        UiRect all = parts.front()->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        for (const engine::ui::Graphic* g : parts) {
            const UiRect r = g->GetComponent<engine::ui::RectTransform>()->ScreenRect();
            all = {glm::min(all.min, r.min), glm::max(all.max, r.max)};
        }
        return all;
    };
    int mostShown = 0, helpShown = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        std::vector<std::pair<std::string, UiRect>> shown;
        for (const auto& ref : bars.hpBars) {
            const Vornel::HPBar* bar = ref.Get();
            if (bar && bar->gameObject().activeInHierarchy())
                shown.emplace_back(bar->enemy->gameObject().name, covers(bar->transform()));
        }
        ASSERT_LE(static_cast<int>(shown.size()), bars.crowdBars);
        mostShown = std::max(mostShown, static_cast<int>(shown.size()));
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                ASSERT_FALSE(shown[i].second.Overlaps(shown[j].second))
                    << "frame " << frame << ": " << shown[i].first << "'s bar " << Show(shown[i].second) << " covers "
                    << shown[j].first << "'s " << Show(shown[j].second);
        std::vector<std::pair<std::string, UiRect>> kept = {{"the hero's bar", covers(bars.heroBar->transform())}};
        if (cage.help->activeInHierarchy()) {
            ++helpShown;
            kept.emplace_back("the hint", cage.canvas->GetComponent<engine::ui::RectTransform>()->ScreenRect());
        }
        for (const auto& [what, r] : kept)
            for (const auto& [name, bar] : shown)
                ASSERT_FALSE(bar.Overlaps(r)) << "frame " << frame << ": " << name << "'s bar " << Show(bar)
                                              << " covers " << what << " " << Show(r);
    }
    EXPECT_GE(mostShown, 2) << "the crowd shows too few bars";
    EXPECT_GT(helpShown, 0) << "the hint never showed";
}

// Goals all over the screen and beyond it: wherever the marker shows, pinned to its box's border
// or drawn back from a widget, its arrow turned any way, it covers none of the HUD a player sees
// in play (with every ability owned), nor the hero and his bar, and a goal under the top of the
// HUD never hides it. (Beside the hero, under a side button, there may be no room for it.)
TEST_P(PhoneLayout, TheGoalMarkerCoversNoHudWidgetWhereverItShows) {
    StartOn([](Vornel::PlayerData& p) {
        p.money = 0;
        p.stampLevel = p.vortexLevel = p.dodgeLevel = p.vampLevel = p.slowAuraLevel = 1;
    });
    Frames(2);
    Vornel::BossShower& marker = *engine->FindObjectOfType<Vornel::BossShower>(true);
    engine::Transform& ui = *marker.transform().parent();
    // The HUD: every widget drawn in play but the marker, the pointers and what follows the world.
    const std::set<std::string> notHud = {"BossMarker", "TutorialArrow2D", "EnemyBars", "FloatingTexts", "HeroBar"};
    const UiRect bounds = ScreenBounds();
    std::vector<std::pair<std::string, UiRect>> hud;
    std::function<void(engine::Transform&)> collect = [&](engine::Transform& t) {
        if (!t.gameObject().activeInHierarchy() || t.localScale().x == 0) return;
        const auto* graphic = t.gameObject().GetComponent<engine::ui::Graphic>();
        const auto* r = t.gameObject().GetComponent<engine::ui::RectTransform>();
        if (graphic && r) {
            const UiRect q = r->ScreenRect();
            const bool cover = q.width() >= bounds.width() && q.height() >= bounds.height() / 2;
            if (!q.Empty() && !cover) hud.emplace_back(t.gameObject().name, q);
        }
        for (engine::Transform* child : t.children()) collect(*child);
    };
    for (engine::Transform* child : ui.children())
        if (!notHud.count(child->gameObject().name)) collect(*child);
    for (const char* must : {"TopBar", "Missions", "GoalsButton", "ShowButton", "SlamButton", "VortexButton"})
        ASSERT_TRUE(std::any_of(hud.begin(), hud.end(), [&](const auto& w) { return w.first == must; })) << must;
    const float topOfHud =
        std::find_if(hud.begin(), hud.end(), [](const auto& w) { return w.first == "Missions"; })->second.min.y;
    // The hero: his bar and all under it down to his feet.
    std::vector<engine::ui::Graphic*> heroBar;
    Collect(engine->FindObjectOfType<Vornel::EnemiesSystem>()->heroBar->transform(), heroBar);
    engine::Vector3 feet;
    ASSERT_TRUE(Vornel::WorldToScreen(Game(), Hero().transform().position(), feet));
    UiRect hero{engine::Vector2(feet), engine::Vector2(feet)};
    for (const engine::ui::Graphic* g : heroBar) {
        const UiRect r = g->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        hero = {glm::min(hero.min, r.min), glm::max(hero.max, r.max)};
    }

    std::vector<engine::ui::Graphic*> drawn;
    Collect(marker.transform(), drawn);
    // Within the marker's reach of a widget (its arrow's tip included), where it still points.
    const float reach = 220 * Scale();
    const auto nearHud = [&](engine::Vector2 p) {
        return std::any_of(hud.begin(), hud.end(), [&](const auto& w) {
            return p.x > w.second.min.x - reach && p.x < w.second.max.x + reach && p.y > w.second.min.y - reach &&
                   p.y < w.second.max.y + reach;
        });
    };
    int shown = 0;
    for (int i = -4; i <= 20; ++i)
        for (int j = -4; j <= 20; ++j) {
            const engine::Vector2 goal{bounds.width() * i / 16.0f, bounds.height() * j / 16.0f};
            const bool underHud =
                std::any_of(hud.begin(), hud.end(), [&](const auto& w) { return w.second.Contains(goal); });
            for (float turn = 0; turn < 360; turn += 45) {
                marker.arrow->SetLocalEulerAngles({0, 0, turn});
                marker.PlaceAt(goal);
                const bool showing = marker.transform().localScale().x > 0.5f;
                if (underHud && goal.y >= topOfHud) {
                    EXPECT_TRUE(showing) << "the goal at " << goal.x << ", " << goal.y << " is under the HUD";
                } else if (goal.x > 0 && goal.y > 0 && goal.x < bounds.max.x && goal.y < bounds.max.y &&
                           !nearHud(goal)) {
                    EXPECT_FALSE(showing) << "the goal at " << goal.x << ", " << goal.y
                                          << " is in sight: a pointer would cover it";
                }
                if (!showing) continue;
                ++shown;
                for (const engine::ui::Graphic* part : drawn) {
                    const UiRect r = part->GetComponent<engine::ui::RectTransform>()->ScreenRect();
                    ASSERT_FALSE(r.Overlaps(hero)) << "goal at " << goal.x << ", " << goal.y << ", arrow at " << turn
                                                   << ": " << part->gameObject().name << " " << Show(r)
                                                   << " covers the hero " << Show(hero);
                    for (const auto& [name, q] : hud)
                        ASSERT_FALSE(r.Overlaps(q)) << "goal at " << goal.x << ", " << goal.y << ", arrow at " << turn
                                                    << ": " << part->gameObject().name << " " << Show(r) << " covers "
                                                    << name << " " << Show(q);
                }
            }
        }
    EXPECT_GT(shown, 0);
    marker.PlaceAt(bounds.center());
    EXPECT_EQ(marker.transform().localScale().x, 0) << "a goal in the middle of the screen needs no marker";
}

// Without the abilities bought their buttons are hidden and have no place on screen: they keep
// nothing clear, so a boss fought in the middle of the screen gets no marker on top of it.
TEST_P(PhoneLayout, HiddenHudWidgetsKeepNothingClear) {
    StartOn([](Vornel::PlayerData& p) { p.money = 0; });
    Frames(2);
    Vornel::BossShower& marker = *engine->FindObjectOfType<Vornel::BossShower>(true);
    for (const engine::Vector2 goal : {ScreenBounds().center(), ScreenBounds().center() + engine::Vector2(0, -100)}) {
        marker.PlaceAt(goal);
        EXPECT_EQ(marker.transform().localScale().x, 0) << goal.x << ", " << goal.y;
    }
}

// Two phones and three states give six runs of each ShopLayout test.
INSTANTIATE_TEST_SUITE_P(Phones, ShopLayout, ::testing::Combine(::testing::ValuesIn(kPhones), ::testing::ValuesIn(kShopStates)),
                         [](const auto& param) {
                             // Joins the two names, for example SmallNewPlayerWithNoMoney.
                             // GoogleTest requires these names to be unique and free of spaces and
                             // punctuation, which the Phone and ShopState names must respect.
                             return std::string(std::get<0>(param.param).name) + std::get<1>(param.param).name;
                         });
INSTANTIATE_TEST_SUITE_P(Phones, PhoneLayout, ::testing::ValuesIn(kPhones),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rescue_test
