#include "settings/game_sound_bank.h"

#include "framework/game_sounds.h"

namespace Vornel {

namespace {
using engine::MakeVoice;
using engine::SynthSound;
using engine::SynthVoice;
using engine::Waveform;

// A burst of noise, a little to one side.
SynthVoice Hiss(float offset, float length, float gain, float release, float pan, float attack = 0.001f) {
    return MakeVoice(Waveform::Noise, 1, 1, offset, length, gain, release, attack, pan);
}

std::string Name(std::string_view n) { return std::string(n); }
}  // namespace

const std::vector<std::pair<std::string, SynthSound>>& GameSoundBank() {
    // In the order they are first wanted, since the synthesiser makes them in this order: the
    // long, rare ones last.
    static const std::vector<std::pair<std::string, SynthSound>> bank = {
        // A click.
        {Name(Sounds::Button), {{MakeVoice(Waveform::Sine, 1200, 800, 0, 0.04f, 0.35f, 6)}}},
        // A hit: a short thwack, a crack of noise on both sides over a falling knock and a thump.
        {Name(Sounds::Strike),
         {{Hiss(0, 0.05f, 0.3f, 14, -0.25f), Hiss(0.003f, 0.05f, 0.25f, 14, 0.25f),
           MakeVoice(Waveform::Triangle, 320, 110, 0, 0.09f, 0.4f, 8),
           MakeVoice(Waveform::Sine, 110, 55, 0, 0.12f, 0.45f, 7)}}},
        // A critical hit: a harder thwack with a metallic ring spread across the two sides.
        {Name(Sounds::Crit),
         {{Hiss(0, 0.07f, 0.35f, 12, -0.3f), Hiss(0.004f, 0.07f, 0.3f, 12, 0.3f),
           MakeVoice(Waveform::Sine, 130, 50, 0, 0.16f, 0.55f, 6),
           MakeVoice(Waveform::Square, 1480, 1400, 0, 0.18f, 0.1f, 7, 0.002f, -0.2f),
           MakeVoice(Waveform::Sine, 2217, 2217, 0.01f, 0.35f, 0.16f, 6, 0.002f, 0.35f),
           MakeVoice(Waveform::Sine, 2960, 2960, 0.02f, 0.3f, 0.08f, 7, 0.002f, -0.35f)}}},
        // A kill: a hollow thud and the bones rattling apart, left and right.
        {Name(Sounds::EnemyDie),
         {{MakeVoice(Waveform::Sine, 170, 50, 0, 0.32f, 0.5f, 5), Hiss(0, 0.06f, 0.3f, 10, 0),
           MakeVoice(Waveform::Square, 900, 700, 0.05f, 0.03f, 0.12f, 10, 0.001f, -0.5f),
           MakeVoice(Waveform::Triangle, 1200, 900, 0.1f, 0.03f, 0.12f, 10, 0.001f, 0.5f),
           MakeVoice(Waveform::Square, 750, 600, 0.16f, 0.03f, 0.1f, 10, 0.001f, -0.3f),
           Hiss(0.21f, 0.04f, 0.15f, 10, 0.4f),
           MakeVoice(Waveform::Triangle, 1000, 800, 0.26f, 0.03f, 0.08f, 10, 0.001f, 0)}}},
        // A coin: two bright blips, the second with a glint, from left to right.
        {Name(Sounds::Coin),
         {{MakeVoice(Waveform::Square, 1568, 1568, 0, 0.05f, 0.22f, 3, 0.002f, -0.35f),
           MakeVoice(Waveform::Sine, 2093, 2093, 0.05f, 0.22f, 0.4f, 6, 0.002f, 0.35f),
           MakeVoice(Waveform::Sine, 4186, 4186, 0.05f, 0.12f, 0.09f, 8, 0.002f, 0.35f)}}},
        // A bubbly upward glide.
        {Name(Sounds::Potion),
         {{MakeVoice(Waveform::Sine, 400, 900, 0, 0.18f, 0.35f, 4, 0.005f, -0.3f),
           MakeVoice(Waveform::Sine, 600, 1200, 0.1f, 0.18f, 0.3f, 4, 0.005f, 0.3f)}}},
        // A short rising whoosh; it repeats while the vortex spins.
        {Name(Sounds::Vortex),
         {{Hiss(0, 0.22f, 0.3f, 3, -0.4f, 0.08f),
           MakeVoice(Waveform::Sine, 220, 440, 0, 0.22f, 0.3f, 3, 0.08f, 0.4f)}}},
        // A heavy ground hit.
        {Name(Sounds::Slam),
         {{MakeVoice(Waveform::Sine, 120, 38, 0, 0.5f, 0.7f, 4), Hiss(0, 0.3f, 0.35f, 6, -0.3f),
           Hiss(0.02f, 0.3f, 0.3f, 6, 0.3f), MakeVoice(Waveform::Saw, 80, 40, 0, 0.25f, 0.12f, 6)}}},
        // A metallic clank and a creak.
        {Name(Sounds::CageOpen),
         {{MakeVoice(Waveform::Square, 300, 280, 0, 0.12f, 0.35f, 8, 0.005f, -0.3f),
           MakeVoice(Waveform::Saw, 160, 220, 0.1f, 0.4f, 0.3f, 4, 0.005f, 0.3f)}}},
        // A soul taken: an airy shimmer rising on both sides, with a breath under it.
        {Name(Sounds::Soul),
         {{MakeVoice(Waveform::Sine, 660, 880, 0, 0.8f, 0.4f, 3, 0.1f, -0.5f),
           MakeVoice(Waveform::Sine, 990, 1320, 0.06f, 0.8f, 0.32f, 3, 0.1f, 0.5f),
           MakeVoice(Waveform::Sine, 1760, 1760, 0.15f, 0.6f, 0.12f, 4, 0.05f), Hiss(0, 0.5f, 0.05f, 4, 0, 0.2f)}}},
        // A level-up: a rising fanfare that opens into a chord with a sparkle on top.
        {Name(Sounds::LevelUp),
         {{MakeVoice(Waveform::Triangle, 523.25f, 523.25f, 0, 0.16f, 0.3f, 3, 0.005f, -0.4f),
           MakeVoice(Waveform::Triangle, 659.25f, 659.25f, 0.08f, 0.16f, 0.3f, 3, 0.005f, -0.15f),
           MakeVoice(Waveform::Triangle, 783.99f, 783.99f, 0.16f, 0.16f, 0.3f, 3, 0.005f, 0.15f),
           MakeVoice(Waveform::Triangle, 1046.5f, 1046.5f, 0.24f, 0.7f, 0.3f, 3.5f, 0.005f, 0.4f),
           MakeVoice(Waveform::Sine, 1318.5f, 1318.5f, 0.24f, 0.8f, 0.15f, 3, 0.01f, -0.3f),
           MakeVoice(Waveform::Sine, 1568, 1568, 0.24f, 0.8f, 0.12f, 3, 0.01f, 0.3f),
           MakeVoice(Waveform::Square, 523.25f, 523.25f, 0.24f, 0.5f, 0.05f, 4),
           MakeVoice(Waveform::Sine, 2093, 2093, 0.34f, 0.4f, 0.06f, 6, 0.002f, 0.5f),
           MakeVoice(Waveform::Sine, 2637, 2637, 0.42f, 0.4f, 0.05f, 6, 0.002f, -0.5f)}}},
        // A soul set on the altar: a deep bell stroke, its partials apart, and a chime climbing after.
        {Name(Sounds::Altar),
         {{MakeVoice(Waveform::Sine, 98, 98, 0, 2.4f, 0.35f, 2.2f, 0.004f),
           MakeVoice(Waveform::Sine, 196, 196, 0, 2.0f, 0.12f, 2.5f, 0.004f),
           MakeVoice(Waveform::Sine, 270.5f, 270.5f, 0, 1.6f, 0.14f, 3, 0.004f, -0.3f),
           MakeVoice(Waveform::Sine, 529, 529, 0, 1.0f, 0.08f, 4, 0.004f, 0.3f),
           MakeVoice(Waveform::Sine, 784, 784, 0.25f, 1.0f, 0.1f, 4, 0.01f, -0.5f),
           MakeVoice(Waveform::Sine, 1175, 1175, 0.4f, 1.0f, 0.09f, 4, 0.01f, 0.5f),
           MakeVoice(Waveform::Sine, 1568, 1568, 0.55f, 0.9f, 0.07f, 4, 0.01f)}}},
        // A boss's death: a long falling roar, the body coming down twice and a dark chord after.
        {Name(Sounds::BossDie),
         {{MakeVoice(Waveform::Saw, 150, 32, 0, 1.6f, 0.3f, 2.5f),
           MakeVoice(Waveform::Sine, 85, 28, 0, 1.9f, 0.5f, 2.5f),
           Hiss(0, 1.2f, 0.22f, 3, -0.4f, 0.02f), Hiss(0.05f, 1.2f, 0.2f, 3, 0.4f, 0.02f),
           MakeVoice(Waveform::Sine, 120, 40, 0.6f, 0.4f, 0.4f, 5),
           MakeVoice(Waveform::Sine, 110, 38, 1.0f, 0.4f, 0.3f, 5),
           MakeVoice(Waveform::Sine, 110, 110, 0.35f, 2.2f, 0.12f, 2.2f, 0.2f, -0.5f),
           MakeVoice(Waveform::Sine, 130.81f, 130.81f, 0.35f, 2.2f, 0.12f, 2.2f, 0.2f, 0.5f),
           MakeVoice(Waveform::Sine, 164.81f, 164.81f, 0.35f, 2.2f, 0.1f, 2.2f, 0.2f),
           MakeVoice(Waveform::Triangle, 220, 220, 0.35f, 2.2f, 0.04f, 2.2f, 0.3f)}}},
    };
    return bank;
}

}  // namespace Vornel
