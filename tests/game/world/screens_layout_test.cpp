// Every screen and overlay the game shows, laid out on a small and a large phone as a player meets
// them: no text or button is covered by anything drawn over it, and every text fits its box. A
// modal screen dims what lies below its backdrop on purpose, so only what it draws over the
// backdrop is checked then. What follows the world (enemies' bars, floating numbers) lies under
// the HUD by design and is checked against nothing but itself where the test places it.
#include "engine/scene/asset_store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/number_pad.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/configs.h"
#include "framework/physics_listeners.h"
#include "game/world/layout_support.h"
#include "game/world/world_fixture.h"
#include "level/enemies_system.h"
#include "level/hp_bar.h"
#include "level/npcs_component.h"
#include "meta/achievement_screen.h"
#include "progression/abilities_upgrade_screen.h"
#include "progression/params_upgrade_system.h"
#include "progression/player_screen.h"
#include "progression/upgrade_button.h"
#include "progression/weapon_system.h"
#include "run/player_health_system.h"
#include "settings/game_settings.h"
#include "settings/vibro_panel_component.h"
#include "testers/cheats.h"
#include "testers/cheats_panel_component.h"
#include "testers/debug_console_opener.h"
#include "testers/fps_script.h"
#include "testers/testers_tools.h"
#include "world/altar_component.h"
#include "world/missions_screen.h"
#include "world/missions_system.h"
#include "world/next_stage_screen.h"
#include "world/souls_system.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

using engine::ui::UiRect;
using layout_testing::Phone;
using layout_testing::Show;

// One graphic as the screen shows it: its screen rectangle clipped by the masks above it.
struct Drawn {
    const engine::ui::Graphic* graphic;
    UiRect rect;
    std::string path;  // names from the canvas down, for the messages
};

UiRect Intersect(const UiRect& a, const UiRect& b) {
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

// Where a text's lines lie in its box, by its alignment: what a player reads.
UiRect InkRect(engine::ui::Text& text) {
    const UiRect box = text.GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const engine::Vector2 need = text.PreferredSize();
    const engine::Vector2 room = text.GetComponent<engine::ui::RectTransform>()->Size();
    // Canvas units to screen pixels along each axis.
    const float kx = room.x > 0 ? box.width() / room.x : 1, ky = room.y > 0 ? box.height() / room.y : 1;
    const float w = std::min(need.x * kx, box.width()), h = std::min(need.y * ky, box.height());
    const int a = static_cast<int>(text.alignment);
    const float x = a % 3 == 0 ? box.min.x : a % 3 == 1 ? box.center().x - w / 2 : box.max.x - w;
    const float y = a / 3 == 0 ? box.max.y - h : a / 3 == 1 ? box.center().y - h / 2 : box.min.y;
    return {{x, y}, {x + w, y + h}};
}

class ScreensLayout : public world_test::GameWorld, public ::testing::WithParamInterface<Phone> {
protected:
    void StartOn(const std::function<void(Vornel::PlayerData&)>& more = nullptr) {
        engine->SetScreenSize(GetParam().width, GetParam().height);
        Start([&](Vornel::PlayerData& p) {
            p.masterRescued = p.girlRescued = true;
            p.money = 12345;
            p.stampLevel = p.vortexLevel = p.dodgeLevel = p.vampLevel = p.slowAuraLevel = 1;
            if (more) more(p);
        });
        Frames(90);  // past the stage cover's fade
    }
    UiRect ScreenBounds() const {
        return {{0, 0}, {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}};
    }
    engine::Transform& Ui() { return *engine->FindObjectOfType<Vornel::MissionsScreen>(true)->transform().parent(); }

    // Everything drawn now, in draw order.
    std::vector<Drawn> DrawnNow() {
        Frames(1);
        std::vector<Drawn> out;
        const UiRect screen = ScreenBounds();
        std::function<void(engine::Transform&, UiRect, const std::string&)> walk = [&](engine::Transform& t, UiRect clip,
                                                                                       const std::string& path) {
            const engine::GameObject& go = t.gameObject();
            if (!go.activeInHierarchy() || t.localScale().x == 0 || t.localScale().y == 0) return;
            const std::string here = path.empty() ? go.name : path + "/" + go.name;
            const auto* rect = go.GetComponent<engine::ui::RectTransform>();
            if (rect && go.GetComponent<engine::ui::RectMask>()) clip = Intersect(clip, rect->ScreenRect());
            if (const auto* g = go.GetComponent<engine::ui::Graphic>(); g && rect && g->isActiveAndEnabled()) {
                const UiRect r = Intersect(rect->ScreenRect(), clip);
                const auto* text = dynamic_cast<const engine::ui::Text*>(g);
                const bool ink = text ? !text->text.empty() : g->DrawColor().a > 0.05f;
                if (!r.Empty() && ink) out.push_back({g, r, here});
            }
            for (engine::Transform* child : t.children()) walk(*child, clip, here);
        };
        for (engine::Transform* child : Ui().children()) walk(*child, screen, "");
        return out;
    }

    // A backdrop: as wide as the screen and at least half as tall.
    bool Backdrop(const Drawn& d) const {
        const UiRect s = ScreenBounds();
        return d.rect.width() >= s.width() - 1 && d.rect.height() >= s.height() / 2;
    }
    static bool Follower(const Drawn& d) {
        for (const char* root : {"EnemyBars/", "FloatingTexts/", "HeroBar/"})
            if (d.path.rfind(root, 0) == 0) return true;
        return false;
    }

    // No text or button of `what` the player sees is covered by a later graphic that is not part
    // of it, and every text shown fits its box.
    void ExpectNothingCovered(const std::string& what) {
        const std::vector<Drawn> drawn = DrawnNow();
        size_t from = 0;
        for (size_t i = 0; i < drawn.size(); ++i)
            if (Backdrop(drawn[i])) from = i + 1;
        int checked = 0;
        for (size_t i = from; i < drawn.size(); ++i) {
            const Drawn& c = drawn[i];
            if (Follower(c)) continue;
            const engine::Transform& owner = c.graphic->transform();
            const engine::ui::Button* button = c.graphic->GetComponent<engine::ui::Button>();
            auto* text = const_cast<engine::ui::Text*>(dynamic_cast<const engine::ui::Text*>(c.graphic));
            if (!button && !text) continue;
            ++checked;
            const UiRect mine = text ? Intersect(InkRect(*text), c.rect) : c.rect;
            // A panel laid whole over it hides it on purpose (a dialog over a dialog).
            const auto hides = [&](const Drawn& e) {
                return !dynamic_cast<const engine::ui::Text*>(e.graphic) && e.graphic->DrawColor().a >= 0.85f &&
                       e.rect.min.x <= mine.min.x && e.rect.min.y <= mine.min.y && e.rect.max.x >= mine.max.x &&
                       e.rect.max.y >= mine.max.y && !e.graphic->transform().IsChildOf(owner);
            };
            if (std::any_of(drawn.begin() + static_cast<std::ptrdiff_t>(i) + 1, drawn.end(), hides)) continue;
            // A bare text laid partly over another element's panel sits on that panel's edge (a
            // counter on the mission panel's rim); on a panel of its own, or wholly on one or off
            // it, it reads as meant.
            if (text)
                for (size_t j = from; j < i; ++j) {
                    const Drawn& under = drawn[j];
                    if (Follower(under) || dynamic_cast<const engine::ui::Text*>(under.graphic) ||
                        under.graphic->DrawColor().a < 0.5f)
                        continue;
                    const UiRect on = Intersect(mine, under.rect);
                    if (on.Empty() || (on.width() >= mine.width() && on.height() >= mine.height())) continue;
                    const auto own = [&](const Drawn& a) { return owner.IsChildOf(a.graphic->transform()); };
                    const bool sameWidget = std::any_of(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(i),
                                                        [&](const Drawn& a) {
                                                            return own(a) && under.graphic->transform().IsChildOf(a.graphic->transform());
                                                        });
                    const bool onItsOwn = std::any_of(
                        drawn.begin() + static_cast<std::ptrdiff_t>(j) + 1, drawn.begin() + static_cast<std::ptrdiff_t>(i),
                        [&](const Drawn& a) {
                            return own(a) && a.graphic->DrawColor().a >= 0.5f && a.rect.min.x <= on.min.x &&
                                   a.rect.min.y <= on.min.y && a.rect.max.x >= on.max.x && a.rect.max.y >= on.max.y;
                        });
                    EXPECT_TRUE(sameWidget || onItsOwn) << what << ": " << c.path << " " << Show(mine)
                                                        << " lies on the edge of " << under.path << " " << Show(under.rect);
                }
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                const Drawn& e = drawn[j];
                if (e.graphic->transform().IsChildOf(owner)) continue;  // its own label, icon or badge
                auto* over = const_cast<engine::ui::Text*>(dynamic_cast<const engine::ui::Text*>(e.graphic));
                const UiRect theirs = over ? Intersect(InkRect(*over), e.rect) : e.rect;
                EXPECT_FALSE(mine.Overlaps(theirs))
                    << what << ": " << e.path << " " << Show(theirs) << " covers " << c.path << " " << Show(mine);
            }
        }
        EXPECT_GT(checked, 0) << what << ": nothing to read or press";
        for (const Drawn& d : drawn)
            if (auto* text = const_cast<engine::ui::Text*>(dynamic_cast<const engine::ui::Text*>(d.graphic)))
                layout_testing::ExpectFits(*text, what + ": " + d.path);
    }
};

TEST_P(ScreensLayout, TheHudInAFightWithTheBossCoversNothing) {
    StartOn();
    Walk(Inside(0));
    Boss(0).angry = true;
    Frames(5);
    auto& top = *engine->FindObjectOfType<Vornel::EnemiesSystem>()->bossBar;
    ASSERT_TRUE(top.gameObject().activeInHierarchy()) << "the fighting boss's bar is at the top";
    EXPECT_FALSE(Boss(0).hpBar->gameObject().activeSelf()) << "and not over its head as well";
    EXPECT_EQ(top.health->text, Boss(0).hpBar->health->text);
    EXPECT_GT(top.rect->ScreenRect().min.y, ScreenBounds().height() * 0.6f);
    ExpectNothingCovered("the HUD in a boss fight");
    // The hero's bar is not hidden under the boss's.
    const UiRect hero = engine->FindObjectOfType<Vornel::PlayerHealthSystem>()->playerHP->rect->ScreenRect();
    EXPECT_FALSE(hero.Overlaps(top.rect->ScreenRect()));
    Boss(0).Damage(1e6f);
    Frames(2);
    EXPECT_FALSE(top.gameObject().activeInHierarchy()) << "no boss fights";
}

TEST_P(ScreensLayout, EveryMissionsTextFitsThePanelAndSpillsOntoNothing) {
    StartOn();
    auto& system = *engine->FindObjectOfType<Vornel::MissionsSystem>();
    ASSERT_FALSE(system.missions.empty());
    for (const Vornel::Mission& m : system.missions) {
        if (m.type == Vornel::MissionType::done) continue;
        system.screen->PreStart(m);
        ExpectNothingCovered("mission \"" + m.txt + "\"");
    }
    system.screen->ShowBadge();
    system.screen->ShowDoneText();
    ExpectNothingCovered("a mission met");
}

TEST_P(ScreensLayout, TheSettingsAndTheHapticsTuningAreReadableOverTheHud) {
    StartOn();
    auto& settings = *engine->FindObjectOfType<Vornel::GameSettings>();
    settings.ShowButton->Click();
    ASSERT_TRUE(settings.SettingsPanel->activeInHierarchy());
    ExpectNothingCovered("the settings");
    auto& tuning = *engine->FindObjectOfType<Vornel::VibroPanelComponent>(true);
    tuning.Hide();
    ASSERT_TRUE(tuning.gameObject().activeInHierarchy());
    ExpectNothingCovered("the haptics tuning");
}

TEST_P(ScreensLayout, TheCheatPanelAndItsNumberPadAreReadableOverTheHud) {
    if (!Vornel::kTestersTools) GTEST_SKIP() << "this build has no testers' tools";
    StartOn();
    auto* pad = engine->FindObjectOfType<engine::ui::NumberPad>(true);
    ASSERT_NE(pad, nullptr);
    pad->gameObject().SetActive(true);
    ExpectNothingCovered("the cheat number pad");
    pad->gameObject().SetActive(false);
    // Opened as a tester does, once the code is in: the panel and the frame rate with it.
    auto& opener = *engine->FindObjectOfType<Vornel::DebugConsoleOpener>(true);
    opener.cheatsUnlocked = true;
    opener.OnPointerDown();
    ASSERT_TRUE(engine->FindObjectOfType<Vornel::Cheats>(true)->CheatsPanel->gameObject().activeInHierarchy());
    ASSERT_TRUE(engine->FindObjectOfType<Vornel::FPSScript>(true)->gameObject().activeInHierarchy());
    ExpectNothingCovered("the cheat panel");
}

// Coins from kills round the hero fly up to the purse beside the mission card, not across it, and
// under every bar, panel and text they pass on the way.
TEST_P(ScreensLayout, RewardCoinsFlyBesideTheMissionCardAndUnderWhatAPlayerReads) {
    StartOn();
    auto& hud = *engine->FindObjectOfType<Vornel::PlayerScreen>(true);
    const UiRect card = engine->FindObjectOfType<Vornel::MissionsScreen>(true)->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const UiRect hero = engine->FindObjectOfType<Vornel::PlayerHealthSystem>()->playerHP->rect->ScreenRect();
    const float s = static_cast<float>(GetParam().width) / 1080;
    for (const engine::Vector2 kill : {engine::Vector2{0, -60}, engine::Vector2{-300, 0}, engine::Vector2{300, 120},
                                       engine::Vector2{-150, -300}, engine::Vector2{200, -250}})
        hud.SpawnCoins({hero.center().x + kill.x * s, hero.min.y + kill.y * s, 0}, hud.maxFlying);
    const size_t flying = hud.coinsFolder->childCount();
    ASSERT_GE(flying, 5u * static_cast<size_t>(hud.maxFlying));
    int frames = 0;
    for (; hud.coinsFolder->childCount() > 0 && frames < 120; ++frames) {
        const std::vector<Drawn> drawn = DrawnNow();
        bool others = false;  // a graphic other than a coin drawn yet
        for (const Drawn& d : drawn) {
            const bool coin = d.graphic->transform().IsChildOf(*hud.coinsFolder);
            if (!coin) {
                others = true;
                continue;
            }
            ASSERT_FALSE(others) << d.path << " is drawn over something";
            ASSERT_FALSE(d.rect.Overlaps(card)) << "frame " << frames << ": " << d.path << " " << Show(d.rect)
                                                << " crosses the mission card " << Show(card);
        }
    }
    EXPECT_EQ(hud.coinsFolder->childCount(), 0u) << "the coins never landed";
}

TEST_P(ScreensLayout, EachTabOfTheGoalsScreenIsReadable) {
    StartOn();
    auto& goals = *engine->FindObjectOfType<Vornel::AchievementScreen>(true);
    goals.OpenPanelButton->Click();
    for (int tab = 0; tab < 3; ++tab) {
        goals.ShowPanels(tab);
        ExpectNothingCovered("goals tab " + std::to_string(tab));
    }
}

TEST_P(ScreensLayout, EachShopIsReadable) {
    StartOn();
    Walk(Game().npcs->master->TransformPoint({0, 0, 1.9f}));
    ASSERT_TRUE(Game().parametersOpened());
    ExpectNothingCovered("the master's shop");
    Walk(HomePoint());
    Walk(Game().npcs->girl->TransformPoint({0, 0, 1.9f}));
    ASSERT_TRUE(Game().shopOpened());
    ExpectNothingCovered("the girl's shop");
}

TEST_P(ScreensLayout, TheLevelUpChoiceIsReadable) {
    StartOn();
    std::string error;
    auto* experience = engine->assets().Load<Vornel::ExperienceConfig>("configs/balance/experience_config", error);
    ASSERT_NE(experience, nullptr) << error;
    experience->expFirstLevel = experience->expAddPerLevel = 10;
    Player().exp = 1000;
    auto& screen = *engine->FindObjectOfType<Vornel::AbilitiesUpgradeScreen>(true);
    for (int i = 0; i < 600 && !(screen.Shown() && !screen.work); ++i) Frames(1);
    ASSERT_TRUE(screen.Shown() && !screen.work) << "the offer opened and its reels stopped";
    ExpectNothingCovered("the level-up choice");
    // Nothing of a card is cut off at rest: each lies whole inside the reels' window.
    for (const auto& card : screen.Offered()) {
        const UiRect r = card->rect->ScreenRect();
        const UiRect window = card->transform().parent()->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
        EXPECT_EQ(Show(Intersect(r, window)), Show(r)) << card->gameObject().name << " is clipped";
    }
}

TEST_P(ScreensLayout, TheNextStageOfferIsReadableAndLeavesTheAbilityButtonsFree) {
    StartOn([](Vornel::PlayerData& p) { p.soulsInAltar = 4; });
    auto& altar = *Game().altar;
    ASSERT_TRUE(altar.teleport->gameObject().activeSelf());
    const engine::Vector3 gate = altar.teleport->transform().position();
    Walk({gate.x, 0, gate.z}, 5);
    auto& offer = *engine->FindObjectOfType<Vornel::NextStageScreen>(true);
    ASSERT_TRUE(offer.screen && offer.screen->activeInHierarchy());
    ExpectNothingCovered("the next-stage offer");
    const auto& panel = *offer.screen->GetComponent<engine::ui::Image>();
    EXPECT_EQ(panel.color.a, 1.0f) << "the bar below must not show through the offer's text";
}

// Each ability has an icon of its own, not the settings' gear nor a bought parameter's picture,
// and the reels roll those icons on discs of the abilities' colours rather than bare glyphs.
TEST_P(ScreensLayout, EachAbilityShowsAnIconOfItsOwnOnItsCardAndOnTheReels) {
    StartOn();
    using engine::ui::UiIcon;
    const std::set<UiIcon> taken = {UiIcon::Gear, UiIcon::Sword, UiIcon::Arrow, UiIcon::Heart, UiIcon::Star};
    std::map<UiIcon, std::string> owners;
    std::set<UiIcon> faces;
    for (auto* card : engine->FindObjectsOfType<Vornel::UpgradeButton>(true)) {
        for (auto* image : card->gameObject().GetComponentsInChildren<engine::ui::Image>(true)) {
            const std::string& name = image->gameObject().name;
            if (name == "Icon") {
                EXPECT_FALSE(taken.count(image->icon)) << card->gameObject().name << " borrows another's icon";
                EXPECT_TRUE(owners.emplace(image->icon, card->gameObject().name).second)
                    << card->gameObject().name << " shares its icon with " << owners[image->icon];
            } else if (name == "Face") {
                faces.insert(image->icon);
            } else if (name.rfind("Reel ", 0) == 0) {
                EXPECT_NE(image->color, engine::Color::White()) << name << " is a bare glyph";
            }
        }
    }
    EXPECT_EQ(owners.size(), 6u);
    ASSERT_FALSE(faces.empty()) << "the reels have pictures";
    for (UiIcon face : faces) EXPECT_TRUE(owners.count(face)) << "a reel shows an icon no ability has";
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreensLayout, ::testing::ValuesIn(layout_testing::kPhones),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
