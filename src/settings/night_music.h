#pragma once
// The game's music: a slow night piece in a minor key, composed phrase by phrase as it plays, so
// no two minutes are alike. A phrase is four bars at 72 beats a minute over a chord progression
// picked from a handful. Phrases come in sections of two to four in one key; a new section moves
// the key by a fourth or a fifth and makes a new melodic motif, and within a section the motif
// comes back varied (moved up a third, turned over, shifted off the beat, a new ending).
//
// The calm layer is a pad of the chords with a sine bass, the motif on a soft lead and now and
// then a bell arpeggio; the tense layer over the same chords is a kick and snare pattern, hats,
// a pulsing saw bass, a low string drone, often a square arpeggio and a drum fill into the next
// phrase. The first phrase is the pad alone, to ease in.
//
// Its choices come from a generator of its own, seeded by whoever makes it: the game's seeded
// generator is never drawn from, so the music changes nothing of a run.
#include "engine/audio/music.h"

#include <cstdint>
#include <random>
#include <vector>

namespace Vornel {

class NightMusic final : public engine::MusicScore {
public:
    static constexpr float kBeat = 60.0f / 72;  // seconds
    static constexpr int kBeatsPerBar = 4;
    static constexpr int kBarsPerPhrase = 4;

    explicit NightMusic(uint32_t seed);
    engine::MusicPhrase Next() override;
    int tonic() const { return tonic_; }  // MIDI note of the key's root

private:
    struct MotifNote {
        float beat;    // onset within the motif's two bars
        float beats;   // duration
        int degree;    // scale degree above the key's root
    };
    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    bool Chance(float p) { return std::uniform_real_distribution<float>(0, 1)(random_) < p; }
    void NewSection();
    void NewMotif();
    std::vector<MotifNote> Varied();
    // Hz of scale degree `degree` in the octave `octave` above the key's root at MIDI octave 3.
    float Hz(int degree, int octave) const;

    void Pad(engine::SynthSound& calm, const int chords[], int inversion) const;
    void Bass(engine::SynthSound& calm, const int chords[]);
    void Lead(engine::SynthSound& calm, const int chords[]);
    void Bells(engine::SynthSound& calm, const int chords[]);
    void Drums(engine::SynthSound& tense, bool fill);
    void Pulse(engine::SynthSound& tense, const int chords[]);
    void Arpeggio(engine::SynthSound& tense, const int chords[]);

    std::mt19937 random_;
    int tonic_ = 57;  // A3
    int sectionLeft_ = 0;
    int phrase_ = 0;
    int progression_ = -1;
    int groove_ = 0;   // the section's drum pattern
    int pulse_ = 0;    // the section's bass rhythm
    std::vector<MotifNote> motif_;
};

}  // namespace Vornel
