/*
 * Connects the game to the audio service. OnInit defines the effects and the music, starts the
 * music and takes over the requests made through GameSounds, which then reach Play. OnUpdate turns
 * the state of the game into a music tension each frame, and OnDestroy removes the hook.
 */
#include "settings/sound_system.h"

#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "framework/game_data.h"
#include "framework/game_sounds.h"
#include "framework/player_data.h"
#include "level/location_component.h"
#include "player/player_component.h"
#include "settings/game_sound_bank.h"
#include "settings/night_music.h"

#include <memory>
#include <random>
#include <string>

namespace Vornel {

void SoundSystem::OnInit() {
    // The service outlives scene reloads: the sounds are made once.
    engine::AudioService& audio = engine::AudioService::Of(engine::Engine::Get());
    // A reloaded scene runs this again, so names the service already has are left alone.
    for (const auto& [name, sound] : GameSoundBank())
        if (!audio.Has(name)) audio.Define(name, sound);
    const std::string music(Music::NightTheme);
    if (!audio.HasMusic(music)) {
        // Each start of the music is a new piece: seeded from the machine, never from the game.
        audio.DefineMusic(music, [] { return std::make_unique<NightMusic>(std::random_device{}()); });
    }
    audio.PlayMusic(music);
    GameSounds::SetPlayer([self = engine::Ref<SoundSystem>(this)](std::string_view name) {
        if (SoundSystem* s = self.Get()) s->Play(name);
    });
}

void SoundSystem::OnUpdate() {
    const PlayerComponent* hero = game ? game->Player.Get() : nullptr;
    // Contact refills the hold in full. After it ends, the time runs down unscaled, so slowed game
    // time does not stretch it.
    if (game && !game->enemiesTouched.empty()) fightLeft_ = kFightHold;
    else fightLeft_ -= engine::GetTime().unscaledDeltaTime;
    float tension = hero && hero->location ? kRoamingTension : 0.0f;
    // A fight outranks the location: when the last enemy lets go, tension stays at 1 for five
    // seconds, then drops to 0.3 in a location or 0 elsewhere.
    if (fightLeft_ > 0) tension = 1;
    engine::AudioService::Of(engine::Engine::Get()).SetMusicTension(tension);
}

void SoundSystem::OnDestroy() { GameSounds::SetPlayer(nullptr); }

void SoundSystem::OnApplicationFocus(bool focused) {
    engine::AudioService& audio = engine::AudioService::Of(engine::Engine::Get());
    if (focused)
        audio.Resume();
    else
        audio.Suspend();
}

void SoundSystem::Play(std::string_view name) {
    if (!player || !player->SoundOn) return;
    engine::AudioService::Of(engine::Engine::Get()).PlayEffect(std::string(name));
}

SG_SYSTEM(SoundSystem, GameSystem) {}

}  // namespace Vornel
