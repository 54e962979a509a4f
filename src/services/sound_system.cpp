/*
 * Connects the game to the engine's audio service: starting up fills the service from the sound
 * bank and begins the music, after which requests made through GameSounds arrive in Play.
 */
#include "services/sound_system.h"

#include "engine/audio/audio_service.h"
#include "engine/core/register.h"
#include "framework/game_sounds.h"
#include "framework/player_data.h"
#include "services/game_sound_bank.h"

#include <string>

namespace Vornel {

void SoundSystem::OnInit() {
    // The service outlives scene reloads: the sounds are made once.
    engine::AudioService& audio = engine::AudioService::Of(engine::Engine::Get());
    for (const auto& [name, sound] : GameSoundBank())
        if (!audio.Has(name)) audio.Define(name, sound);
    audio.PlayMusic(std::string(Music::NightTheme));
    // The callback looks the service up through a Ref at each request, so a request that finds it
    // gone plays nothing.
    GameSounds::SetPlayer([self = engine::Ref<SoundSystem>(this)](std::string_view name) {
        if (SoundSystem* s = self.Get()) s->Play(name);
    });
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
    // The switch is read per request; one made without player data or with sound off is dropped,
    // not queued.
    if (!player || !player->SoundOn) return;
    engine::AudioService::Of(engine::Engine::Get()).PlayEffect(std::string(name));
}

SG_SYSTEM(SoundSystem, GameSystem) {}

}  // namespace Vornel
