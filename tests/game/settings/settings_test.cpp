// The settings panel, the game's sound player and the haptics by name, over a bare run.
#include "engine/storage/stored_record.h"
#include "engine/ui/rect_transform.h"
#include "framework/game_sounds.h"
#include "game/game_test_support.h"
#include "settings/game_settings.h"
#include "settings/haptic_setup_system.h"
#include "settings/settings_ui.h"
#include "settings/vibro_panel_component.h"
#include "settings/vibro_setup_button_component.h"

#include <algorithm>

namespace {

using namespace game_testing;
using engine::AudioGroup;
using Vornel::HapticPattern;

// The directory outlives each World, so a test can reset the world and open another on the same
// saved data. It is declared before the world and so destroyed after it. The two raw pointers
// refer to objects of the current world and are stale after a reset until Open runs again.
class SettingsTest : public ::testing::Test {
protected:
    // A failed ASSERT in here leaves Open but not the test that called it. The frame must run
    // before the lookups, since it is the run's set-up that reports a startup error.
    void Open() {
        world = std::make_unique<World>(dir.path());
        ASSERT_TRUE(world->Load("scenes/settings.scene.json"));
        world->Frames(1);
        ASSERT_TRUE(world->bootstrap().startupError().empty()) << world->bootstrap().startupError();
        settings = world->engine.FindObjectOfType<Vornel::GameSettings>();
        haptics = Vornel::HapticSetupSystem::instance.Get();
        ASSERT_NE(settings, nullptr);
        ASSERT_NE(haptics, nullptr);
        settings->ShowButton->Click();  // the switches take presses only on the open panel
    }
    static bool Shown(const engine::Ref<engine::ui::Image>& image) { return image->gameObject().activeSelf(); }
    std::unique_ptr<Vornel::PlayerData> Stored() {
        return engine::LoadRecord<Vornel::PlayerData>(world->engine.preferences(), "saveKey");
    }
    // Counts from the creation of the world, so tests compare running totals, not the pulses of
    // the last request.
    int Pulses() const { return static_cast<int>(world->haptics->played.size()); }

    TempDir dir;
    std::unique_ptr<World> world;
    Vornel::GameSettings* settings = nullptr;
    Vornel::HapticSetupSystem* haptics = nullptr;
};

TEST_F(SettingsTest, SwitchingMusicOffMutesOnlyTheMusicAndARestartKeepsIt) {
    Open();
    EXPECT_TRUE(world->player().SoundOn && world->player().MusicOn && world->player().VibroOn);
    EXPECT_EQ(world->audio->Volume(AudioGroup::Effects), 0);
    EXPECT_EQ(world->audio->Volume(AudioGroup::Music), 0);
    EXPECT_EQ(world->audio->music(), "night_theme");

    world->Seconds(1.1);  // past the first launch, which a restart would otherwise start again
    // The press also saves the record, which by now carries the first-launch flag. Pressed
    // earlier, it would save the flag as false, and the next Open would set music back on.
    settings->MusicButton->Click();
    EXPECT_EQ(world->audio->Volume(AudioGroup::Music), -80);
    EXPECT_EQ(world->audio->Volume(AudioGroup::Effects), 0);
    EXPECT_TRUE(Shown(settings->MusicButtonOff));
    EXPECT_FALSE(Shown(settings->MusicButtonOn));
    EXPECT_TRUE(Shown(settings->SoundButtonOn));
    EXPECT_FALSE(Stored()->MusicOn);
    EXPECT_TRUE(Stored()->SoundOn);

    // A new process with a fresh audio service reads it back and mutes the music again.
    world.reset();
    // Refreshes settings and haptics as well, which pointed into the world just destroyed.
    Open();
    EXPECT_FALSE(world->player().MusicOn);
    EXPECT_EQ(world->audio->Volume(AudioGroup::Music), -80);
    EXPECT_EQ(world->audio->Volume(AudioGroup::Effects), 0);
    EXPECT_TRUE(Shown(settings->MusicButtonOff));
}

TEST_F(SettingsTest, TheShowButtonsPictureFollowsThePanel) {
    Open();
    EXPECT_TRUE(settings->SettingsPanel->activeSelf());
    EXPECT_TRUE(Shown(settings->SettingsSpriteOpened));
    EXPECT_FALSE(Shown(settings->SettingsSpriteClosed));
    // Closing the panel comes before the last press on purpose: the same music button does switch
    // music off while the panel is open.
    settings->ExitButton->Click();
    EXPECT_FALSE(settings->SettingsPanel->activeSelf());
    EXPECT_TRUE(Shown(settings->SettingsSpriteClosed));
    EXPECT_FALSE(Shown(settings->SettingsSpriteOpened));
    settings->MusicButton->Click();
    EXPECT_TRUE(world->player().MusicOn) << "a switch on the closed panel takes no press";
}

TEST_F(SettingsTest, SoundsPlayOnTheEffectsGroupAndNothingPlaysWithSoundOff) {
    Open();
    Vornel::GameSounds::Play(Vornel::Sounds::Strike);
    Vornel::GameSounds::Play(Vornel::Sounds::LevelUp);
    EXPECT_EQ(world->audio->Count("strike"), 1);
    EXPECT_EQ(world->audio->Count("level_up"), 1);

    settings->SoundButton->Click();
    ASSERT_FALSE(world->player().SoundOn);
    EXPECT_EQ(world->audio->Volume(AudioGroup::Effects), -80);
    // Taken after the switch was pressed, so anything that press itself added to the list is not
    // counted against the three requests below.
    const size_t before = world->audio->effects.size();
    for (auto name : {Vornel::Sounds::Strike, Vornel::Sounds::EnemyDie, Vornel::Sounds::LevelUp})
        Vornel::GameSounds::Play(name);
    // With sound off the requests do not reach the audio service at all; a muted group alone would
    // still let the list grow.
    EXPECT_EQ(world->audio->effects.size(), before);
}

// Asks whether each sound exists without playing one, so it holds before the first request. The
// names are listed by hand, and a new sound is covered once it is added here.
TEST_F(SettingsTest, EveryGameSoundIsMadeAtStart) {
    Open();
    for (auto name : {Vornel::Sounds::Strike, Vornel::Sounds::Crit, Vornel::Sounds::EnemyDie,
                      Vornel::Sounds::BossDie, Vornel::Sounds::Coin, Vornel::Sounds::LevelUp,
                      Vornel::Sounds::Slam, Vornel::Sounds::Vortex, Vornel::Sounds::Potion,
                      Vornel::Sounds::Soul, Vornel::Sounds::Altar, Vornel::Sounds::CageOpen, Vornel::Sounds::Button})
        EXPECT_TRUE(world->audio->Has(std::string(name))) << name;
}

// The times decide the outcome: with a cool-down of 0.1 s, the request at 0.05 s is refused and
// the one at about 0.117 s plays.
TEST_F(SettingsTest, ARequestInsideItsCoolDownDoesNotVibrate) {
    Open();
    world->game().Vibro("Vortex", HapticPattern::LightImpact, 0.1f);
    world->Seconds(0.05);
    world->game().Vibro("Vortex", HapticPattern::LightImpact, 0.1f);
    EXPECT_EQ(Pulses(), 1);
    // Four frames are about 0.067 s, less than the cool-down. The next request can play only
    // because the refused one did not start the cool-down again.
    world->Frames(4);  // 0.117 s after the first
    world->game().Vibro("Vortex", HapticPattern::LightImpact, 0.1f);
    EXPECT_EQ(Pulses(), 2);
    EXPECT_EQ(world->haptics->played[0].label, "Vortex");
}

// The panel lists every haptic of the game before any has fired, in the list's order, and a
// name of no list gets its row below them on its first request.
TEST_F(SettingsTest, RowsStackDownwardAndALaterRequestKeepsTheFirstPatternAndCoolDown) {
    Open();
    const size_t listed = std::size(Vornel::GameHaptics::kAll);
    // No request has been made yet, so these rows come from the list alone.
    ASSERT_EQ(haptics->dictNameButton.size(), listed);
    auto y = [&](const std::string& name) {
        return haptics->dictNameButton[name]->GetComponent<engine::ui::RectTransform>()->anchoredPosition.y;
    };
    // Rows are 100 units apart, starting at 0: the third entry, index 2, sits at -200.
    for (size_t i = 0; i < listed; ++i)
        EXPECT_EQ(y(std::string(Vornel::GameHaptics::kAll[i].name)), -100.0f * static_cast<float>(i));
    world->game().Vibro(Vornel::GameHaptics::Death);
    world->game().Vibro(Vornel::GameHaptics::Slam);
    // Death already has a row, so the Selection pattern and the cool-down of 5 given here are
    // ignored. The row keeps HeavyImpact and 0, and with no cool-down to wait for the request
    // still plays.
    world->game().Vibro("Death", HapticPattern::Selection, 5);
    world->game().Vibro("Tick", HapticPattern::Selection, 0);
    // Four requests add one row, because Tick is the one name not in the list. Its index equals
    // the list's size, which puts it directly below the last listed row.
    ASSERT_EQ(haptics->dictNameButton.size(), listed + 1);
    EXPECT_EQ(y("Tick"), -100.0f * static_cast<float>(listed));
    Vornel::VibroSetupButtonComponent& death = *haptics->dictNameButton["Death"];
    EXPECT_EQ(death.type, HapticPattern::HeavyImpact);
    EXPECT_EQ(death.CD, 0);
    EXPECT_EQ(death.vibroNameText->text, "Death\nHeavyImpact");
    EXPECT_EQ(death.CDText->text, "0.00");
    // Pulses come in request order: Death, Slam, Death again, Tick. Index 2 below is thus the
    // repeated Death, and its strength shows that the row's own pattern was played, not the one
    // passed in.
    ASSERT_EQ(Pulses(), 4);
    EXPECT_GT(world->haptics->played[2].pulse.strength, world->haptics->played[1].pulse.strength)
        << "the heavy impact is felt harder than the medium one";
}

TEST_F(SettingsTest, TheTuningButtonsStepPatternAndCoolDown) {
    Open();
    // An empty pattern still creates the row, which the rest of the test tunes. The 0.005 is
    // smaller than one step of the cool-down buttons, so the first press down has to stop at zero.
    world->game().Vibro("Tick", HapticPattern::None, 0.005f);
    EXPECT_EQ(Pulses(), 0) << "the empty pattern plays nothing";
    Vornel::VibroSetupButtonComponent& row = *haptics->dictNameButton["Tick"];
    // Hide is a toggle, and the panel starts hidden, so this call shows it.
    haptics->screen->Hide();  // its buttons take presses only while it is shown
    // One step is 0.01, so 0.005 would become -0.005 but is held at 0. The two presses up then
    // give 0.02.
    row.CDMinus->Click();
    EXPECT_EQ(row.CD, 0);
    row.CDPlus->Click();
    row.CDPlus->Click();
    EXPECT_EQ(row.CDText->text, "0.02");

    settings->VibroButton->Click();  // haptics off: the tester still feels the new pattern
    ASSERT_FALSE(world->player().VibroOn);
    row.changeType->Click();
    EXPECT_EQ(row.type, HapticPattern::Selection);
    EXPECT_EQ(row.vibroNameText->text, "Tick\nSelection");
    // This is the first pulse of the test, since the earlier request had the empty pattern. It
    // comes from the press on changeType, although haptics are switched off.
    ASSERT_EQ(Pulses(), 1);
}

TEST_F(SettingsTest, WithHapticsOffRequestsMakeRowsButPlayNothingAndLeaveCoolDowns) {
    Open();
    settings->VibroButton->Click();
    world->game().Vibro("Level Up", HapticPattern::SoftImpact, 0.5f);
    EXPECT_EQ(Pulses(), 0);
    // Checked before the row is used, so a missing row ends the test here instead of being
    // dereferenced on the next line.
    ASSERT_EQ(haptics->dictNameButton.count("Level Up"), 1u);
    // A request refused by the switch leaves the timer at 0. No time passes before the next
    // request, so had the 0.5 s cool-down started here, that one would be refused too.
    EXPECT_EQ(haptics->dictNameButton["Level Up"]->timer, 0);
    settings->VibroButton->Click();
    world->game().Vibro("Level Up", HapticPattern::SoftImpact, 0.5f);
    EXPECT_EQ(Pulses(), 1);
}

TEST_F(SettingsTest, TheTuningPanelStartsHiddenAndHideToggles) {
    Open();
    // The argument true makes the search include inactive objects; the panel is inactive at this
    // point.
    auto* panel = world->engine.FindObjectOfType<Vornel::VibroPanelComponent>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    panel->Hide();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    panel->Hide();
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

}  // namespace

namespace {

TEST_F(SettingsTest, AwayFromTheGameTheSoundStopsAndComesBackOnReturn) {
    Open();
    world->engine.SetApplicationFocus(false);
    world->engine.SetApplicationFocus(true);
    EXPECT_EQ(world->audio->suspends, 1);
    EXPECT_EQ(world->audio->resumes, 1);
}

// No scene is loaded: the component sits on a bare object, and one frame is run before its state
// is read.
TEST(SettingsUI, StartsWithBothSwitchesOnAndStoresEachTap) {
    TempDir dir;
    World world(dir.path());
    engine::GameObject* go = world.engine.CreateGameObject("Widget");
    auto* ui = go->AddComponent<Vornel::SettingsUI>();
    world.Frames(1);
    EXPECT_TRUE(ui->SoundState());
    EXPECT_TRUE(ui->HapticState());
    std::vector<bool> heard;
    ui->OnSoundStateChanged.Add([&](bool on) { heard.push_back(on); });
    ui->SwitchSound();
    EXPECT_FALSE(ui->SoundState());
    EXPECT_EQ(heard, std::vector<bool>{false});
    // The fallback of 7 tells a stored 0 from a key that was not written, which would otherwise
    // look the same.
    EXPECT_EQ(world.engine.preferences().GetInt("game.sound.state", 7), 0);
    // Each switch has its own key, and a tap on the sound switch must not write the haptic one.
    EXPECT_FALSE(world.engine.preferences().HasKey("game.haptic.state"));
    EXPECT_FALSE(Vornel::SettingsData().SoundState) << "a new record reads the stored switch";
}

}  // namespace
