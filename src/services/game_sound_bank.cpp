#include "services/game_sound_bank.h"

#include "framework/game_sounds.h"

namespace Vornel {

namespace {
using engine::SynthSound;
using engine::SynthVoice;
using engine::Waveform;

SynthVoice V(Waveform wave, float startHz, float endHz, float offset, float length, float gain,
             float release = 6, float attack = 0.005f) {
    SynthVoice v;
    v.wave = wave;
    v.startHz = startHz;
    v.endHz = endHz;
    v.offset = offset;
    v.length = length;
    v.gain = gain;
    v.release = release;
    v.attack = attack;
    return v;
}

std::string Name(std::string_view n) { return std::string(n); }
}  // namespace

SynthSound NightTheme() {
    // 60 beats a minute: four chords of four beats (Am, F, C, G), the line on the beats between.
    SynthSound s;
    const float roots[4] = {110.0f, 87.31f, 130.81f, 98.0f};
    const float fifths[4] = {164.81f, 130.81f, 196.0f, 146.83f};
    for (int c = 0; c < 4; ++c) {
        const float at = 4.0f * static_cast<float>(c);
        s.voices.push_back(V(Waveform::Sine, roots[c], roots[c], at, 4.0f, 0.16f, 1.5f, 0.8f));
        s.voices.push_back(V(Waveform::Sine, fifths[c], fifths[c], at, 4.0f, 0.10f, 1.5f, 1.0f));
        s.voices.push_back(V(Waveform::Triangle, roots[c] * 2, roots[c] * 2, at, 4.0f, 0.05f, 2.0f, 1.2f));
    }
    // A minor pentatonic; 0 is a rest.
    const float line[16] = {440.0f, 0,       523.25f, 587.33f, 659.25f, 0,       587.33f, 523.25f,
                            392.0f, 440.0f,  0,       523.25f, 493.88f, 0,       392.0f,  0};
    for (int b = 0; b < 16; ++b)
        if (line[b] > 0)
            s.voices.push_back(V(Waveform::Triangle, line[b], line[b], static_cast<float>(b), 1.0f, 0.09f, 4.0f, 0.04f));
    return s;
}

const std::vector<std::pair<std::string, SynthSound>>& GameSoundBank() {
    static const std::vector<std::pair<std::string, SynthSound>> bank = {
        // A short swish: filtered-sounding noise over a falling tone.
        {Name(Sounds::Strike),
         {{V(Waveform::Noise, 1, 1, 0, 0.09f, 0.25f, 8), V(Waveform::Triangle, 520, 180, 0, 0.1f, 0.35f, 7)}}},
        // The swish with a bright ring on top.
        {Name(Sounds::Crit),
         {{V(Waveform::Noise, 1, 1, 0, 0.1f, 0.3f, 8), V(Waveform::Square, 880, 660, 0, 0.16f, 0.18f, 6),
           V(Waveform::Sine, 1320, 1320, 0.02f, 0.25f, 0.25f, 5)}}},
        // A dull thud falling away.
        {Name(Sounds::EnemyDie),
         {{V(Waveform::Sine, 180, 60, 0, 0.3f, 0.6f, 5), V(Waveform::Noise, 1, 1, 0, 0.12f, 0.2f, 9)}}},
        // A long, low fall with a rumble.
        {Name(Sounds::BossDie),
         {{V(Waveform::Saw, 140, 35, 0, 1.1f, 0.35f, 3), V(Waveform::Sine, 90, 40, 0, 1.2f, 0.5f, 3),
           V(Waveform::Noise, 1, 1, 0, 0.5f, 0.2f, 5)}}},
        // Two quick bright blips.
        {Name(Sounds::Coin),
         {{V(Waveform::Square, 988, 988, 0, 0.06f, 0.15f, 3), V(Waveform::Square, 1319, 1319, 0.06f, 0.16f, 0.15f, 5)}}},
        // A rising major arpeggio.
        {Name(Sounds::LevelUp),
         {{V(Waveform::Triangle, 523.25f, 523.25f, 0, 0.2f, 0.35f, 3), V(Waveform::Triangle, 659.25f, 659.25f, 0.1f, 0.2f, 0.35f, 3),
           V(Waveform::Triangle, 783.99f, 783.99f, 0.2f, 0.2f, 0.35f, 3), V(Waveform::Sine, 1046.5f, 1046.5f, 0.3f, 0.5f, 0.35f, 4)}}},
        // A heavy ground hit.
        {Name(Sounds::Slam),
         {{V(Waveform::Sine, 120, 40, 0, 0.45f, 0.7f, 4), V(Waveform::Noise, 1, 1, 0, 0.25f, 0.35f, 6)}}},
        // A short rising whoosh; it repeats while the vortex spins.
        {Name(Sounds::Vortex),
         {{V(Waveform::Noise, 1, 1, 0, 0.22f, 0.18f, 3, 0.08f), V(Waveform::Sine, 220, 440, 0, 0.22f, 0.15f, 3, 0.08f)}}},
        // A bubbly upward glide.
        {Name(Sounds::Potion),
         {{V(Waveform::Sine, 400, 900, 0, 0.18f, 0.35f, 4), V(Waveform::Sine, 600, 1200, 0.1f, 0.18f, 0.3f, 4)}}},
        // A soft, airy chime.
        {Name(Sounds::Soul),
         {{V(Waveform::Sine, 880, 880, 0, 0.7f, 0.25f, 3, 0.05f), V(Waveform::Sine, 1318.5f, 1318.5f, 0.08f, 0.7f, 0.2f, 3, 0.05f)}}},
        // A metallic clank and a creak.
        {Name(Sounds::CageOpen),
         {{V(Waveform::Square, 300, 280, 0, 0.12f, 0.25f, 8), V(Waveform::Saw, 160, 220, 0.1f, 0.4f, 0.2f, 4)}}},
        // A click.
        {Name(Sounds::Button), {{V(Waveform::Sine, 1200, 800, 0, 0.04f, 0.35f, 6)}}},
        {Name(Music::NightTheme), NightTheme()},
    };
    return bank;
}

}  // namespace Vornel
