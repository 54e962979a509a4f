#include "app/autoplay/menu_visits.h"

#include "app/autoplay/pointer_hand.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "framework/ui_manager.h"
#include "level/location_component.h"
#include "meta/achievement_config.h"
#include "meta/achievement_data.h"
#include "meta/achievement_screen.h"
#include "meta/achievement_ui_component.h"
#include "player/player_component.h"
#include "settings/game_settings.h"

#include <algorithm>
#include <cstdlib>

namespace app {

namespace {

constexpr double kSettingsAt = 5;     // game seconds: the one look into the settings
constexpr double kGoalsAgain = 15;    // a badge calls the bot back no sooner than this
constexpr double kGoalsEvery = 150;   // a look at the goals even with nothing to collect
constexpr int kMostTaps = 16;         // a visit that cannot finish in this many gives up
constexpr double kLookupEvery = 2;    // game seconds between searches for a missing menu

bool Tappable(const engine::ui::Button* b) {
    return b && b->IsInteractable() && b->gameObject().activeInHierarchy();
}

void Tap(engine::Input& input, PointerHand& hand, const engine::ui::Button& b) {
    if (const auto* rect = b.GetComponent<engine::ui::RectTransform>()) hand.Tap(input, rect->ScreenRect().center());
}

// The number a badge shows; a badge scaled away shows nothing.
int BadgeCount(const engine::ui::Text* text) {
    if (!text) return 0;
    const engine::Transform* badge = text->transform().parent();
    if (badge && badge->localScale().x < 0.5f) return 0;
    return std::atoi(text->text.c_str());
}

// A row of an open panel that shows its level complete.
Vornel::AchievementUIComponent* ReadyRow(engine::GameObject& panel) {
    for (auto* row : panel.GetComponentsInChildren<Vornel::AchievementUIComponent>()) {
        const Vornel::AchievementData* d = row->achievementData;
        if (d && !d->isMaxLevel && d->progress >= 1 && Tappable(row->button.Get())) return row;
    }
    return nullptr;
}

engine::ui::Button* ReadyClaim(engine::GameObject& panel) {
    for (auto* b : panel.GetComponentsInChildren<engine::ui::Button>())
        if (Tappable(b)) return b;
    return nullptr;
}

}  // namespace

bool MenuVisits::Act(engine::Input& input, PointerHand& hand, const Vornel::GameData& game,
                     const Vornel::PlayerData& record, double seconds) {
    if (visit_ == Visit::None) {
        if (!Calm(game)) return false;
        // A scene without the menus is searched now and then, not every frame.
        if ((!screen_ || (!settings_ && !settingsDone_)) && seconds >= nextLookup_) {
            nextLookup_ = seconds + kLookupEvery;
            engine::Engine& engine = engine::Engine::Get();
            if (!screen_) screen_ = engine.FindObjectOfType<Vornel::AchievementScreen>(true);
            if (!settings_) settings_ = engine.FindObjectOfType<Vornel::GameSettings>(true);
        }
        if (!settingsDone_ && settings_ && seconds >= kSettingsAt) {
            visit_ = Visit::Settings;
        } else if (screen_ && (seconds - lastGoals_ >= kGoalsEvery ||
                               (seconds - lastGoals_ >= kGoalsAgain && BadgeCount(screen_->OpenPanelText.Get()) > 0))) {
            visit_ = Visit::Goals;
            lastGoals_ = seconds;
        } else {
            return false;
        }
        step_ = 0;
        taps_ = 0;
    }
    bool busy = ++taps_ <= kMostTaps;
    if (busy && visit_ == Visit::Goals) busy = screen_ && Goals(input, hand, *screen_, seconds);
    if (busy && visit_ == Visit::Settings) busy = settings_ && Settings(input, hand, *settings_, record, seconds);
    if (!busy) {
        if (visit_ == Visit::Settings) settingsDone_ = true;
        visit_ = Visit::None;
    }
    return busy;
}

bool MenuVisits::Calm(const Vornel::GameData& game) const {
    const Vornel::PlayerComponent* hero = game.Player.Get();
    if (!hero || game.dead || hero->location || !game.enemiesTouched.empty()) return false;
    if (game.abilitiesOpened() || game.parametersOpened() || game.shopOpened() || game.teleporting) return false;
    if (engine::Engine::Get().time().timeScale <= 0) return false;
    for (const auto& screen : Vornel::UIManager::uiScreens)
        if (screen && screen->screen && screen->screen->activeInHierarchy()) return false;
    return true;
}

// Steps: 0 open the screen, 1-3 each panel in turn (its tab, then every complete row or the
// daily gift), 4 close it.
bool MenuVisits::Goals(engine::Input& input, PointerHand& hand, Vornel::AchievementScreen& screen, double seconds) {
    if (!screen.gameObject().activeSelf()) {
        if (step_ != 0 || !Tappable(screen.OpenPanelButton.Get())) return false;
        Tap(input, hand, *screen.OpenPanelButton);
        step_ = 1;
        return true;
    }
    step_ = std::max(step_, 1);
    const engine::Ref<engine::ui::Button> tabs[] = {screen.AchievementsButton, screen.QuestsButton, screen.DailyButton};
    const engine::Ref<engine::GameObject> panels[] = {screen.AchievementsPanel, screen.QuestsPanel, screen.DailyPanel};
    for (; step_ <= 3; ++step_) {
        engine::GameObject* panel = panels[step_ - 1].Get();
        if (!panel) continue;
        if (!panel->activeSelf()) {
            if (!Tappable(tabs[step_ - 1].Get())) continue;
            Tap(input, hand, *tabs[step_ - 1]);
            return true;
        }
        if (step_ < 3) {
            if (Vornel::AchievementUIComponent* row = ReadyRow(*panel)) {
                Line(seconds, "goals", "collects " + row->achievementData->config->Name + " " +
                                           std::to_string(row->achievementData->level + 1));
                Tap(input, hand, *row->button);
                return true;
            }
        } else if (engine::ui::Button* claim = ReadyClaim(*panel)) {
            Line(seconds, "goals", "claims the daily gift");
            Tap(input, hand, *claim);
            return true;
        }
    }
    if (step_ > 4 || !Tappable(screen.ExitButton.Get())) return false;
    Tap(input, hand, *screen.ExitButton);
    step_ = 5;
    return true;
}

// Steps: 0 open the panel, 1 sound off, 2 sound on again, 3 close it; each line tells what the
// switch shows after the tap before.
bool MenuVisits::Settings(engine::Input& input, PointerHand& hand, Vornel::GameSettings& settings,
                          const Vornel::PlayerData& record, double seconds) {
    engine::GameObject* panel = settings.SettingsPanel.Get();
    if (!panel) return false;
    if (step_ == 0) {
        step_ = 1;
        if (!panel->activeSelf()) {
            if (!Tappable(settings.ShowButton.Get())) return false;
            Tap(input, hand, *settings.ShowButton);
            return true;
        }
    }
    if (step_ == 2 || step_ == 3) Line(seconds, "settings", record.SoundOn ? "sound on" : "sound off");
    if (step_ <= 2 && Tappable(settings.SoundButton.Get())) {
        Tap(input, hand, *settings.SoundButton);
        ++step_;
        return true;
    }
    if (step_ > 3) return false;
    step_ = 4;
    engine::ui::Button* close = Tappable(settings.ExitButton.Get()) ? settings.ExitButton.Get() : settings.ShowButton.Get();
    if (!Tappable(close)) return false;
    Tap(input, hand, *close);
    return true;
}

void MenuVisits::Line(double seconds, const char* what, const std::string& detail) {
    if (!progress_) return;
    const long long whole = static_cast<long long>(seconds + 1e-6);
    std::fprintf(progress_, "autoplay %s %lld:%02lld %s\n", what, whole / 60, whole % 60, detail.c_str());
    std::fflush(progress_);
}

}  // namespace app
