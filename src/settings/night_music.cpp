/*
 * Composes music one phrase at a time as lists of timed synthesiser voices. Next starts a section
 * when the last is used up, picks a chord progression, then lets each part add its voices to the
 * calm or the tense layer over the same chords. Pitches travel as scale degrees and become
 * frequencies only in Hz, so a key change needs nothing but a new tonic. Section, motif, groove
 * and key persist between calls. All choices draw on one generator in call order, so an added or
 * moved draw changes everything composed after it.
 */
#include "settings/night_music.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Vornel {

namespace {
using engine::SynthSound;
using engine::SynthVoice;
using engine::Waveform;

// With a beat of 0.833 s, a bar lasts 3.33 s, an eighth 0.417 s and a sixteenth 0.208 s.
constexpr float kBar = NightMusic::kBeat * NightMusic::kBeatsPerBar;
constexpr float kEighth = NightMusic::kBeat / 2;
constexpr float kSixteenth = NightMusic::kBeat / 4;
constexpr float kMotifBeats = 2 * NightMusic::kBeatsPerBar;  // a motif spans two bars

// The natural minor scale, in semitones above its root.
constexpr int kScale[7] = {0, 2, 3, 5, 7, 8, 10};

// Chord roots (scale degrees) of the four bars of a phrase.
constexpr int kProgressions[][NightMusic::kBarsPerPhrase] = {
    {0, 5, 2, 6}, {0, 3, 6, 2}, {0, 5, 3, 4}, {5, 6, 0, 0}, {0, 6, 5, 6},
    {3, 0, 4, 0}, {0, 2, 5, 6}, {0, 3, 0, 4}, {5, 3, 0, 6},
};
constexpr int kProgressionCount = static_cast<int>(std::size(kProgressions));

// Where each groove strikes, by eighth of the bar.
struct Groove {
    // Eighths from 0 to 7 in ascending order: Drums leaves the list at the first strike that falls
    // in a fill, so an unsorted list would lose earlier ones.
    std::vector<int> kick, snare;
    bool sixteenthHats;
};
const Groove kGrooves[] = {
    {{0, 4}, {}, false},           // a heartbeat
    {{0, 3, 4}, {2, 6}, false},    // a march
    {{0, 2, 4, 6}, {2, 6}, true},  // driving
    {{0, 5}, {4}, false},          // half time
};
constexpr int kGrooveCount = static_cast<int>(std::size(kGrooves));

// A steady pitch is a glide whose two ends are equal.
SynthVoice Note(Waveform wave, float hz, float at, float length, float gain, float release, float attack,
                float pan = 0) {
    return engine::MakeVoice(wave, hz, hz, at, length, gain, release, attack, pan);
}

SynthVoice Glide(Waveform wave, float fromHz, float toHz, float at, float length, float gain, float release,
                 float pan = 0) {
    return engine::MakeVoice(wave, fromHz, toHz, at, length, gain, release, 0.002f, pan);
}

// Whether `degree` is a tone of the triad on `root`: its root, third or fifth.
bool InChord(int degree, int root) {
    // The remainder of a negative number is negative in C++, so 7 is added and the remainder taken
    // again: degree -1 on root 0 gives 6, the seventh, which is no chord tone.
    const int step = ((degree - root) % 7 + 7) % 7;
    return step == 0 || step == 2 || step == 4;
}

// The chord tone nearest to `degree`, the lower on a tie.
int Snap(int degree, int root) {
    // No degree is more than one step from a chord tone. On root 0, degree 1 lies between 0 and 2
    // and goes down to 0, because the lower side is tested first; degree 6 goes up to 7.
    for (int d = 0; d <= 3; ++d) {
        if (InChord(degree - d, root)) return degree - d;
        if (InChord(degree + d, root)) return degree + d;
    }
    return degree;
}

// A chord root brought down near the key's root, so the chords stay in one range.
int Low(int degree) { return degree > 4 ? degree - 7 : degree; }
}  // namespace

NightMusic::NightMusic(uint32_t seed) : random_(seed) {}

float NightMusic::Hz(int degree, int octave) const {
    // Division rounded down, so that the index into kScale stays within 0 to 6 for negative
    // degrees: degree -1 gives octave -1 and index 6, where plain division would give octave 0 and
    // index -1.
    const int octaves = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    const int semitones = 12 * (octaves + octave) + kScale[degree - 7 * octaves];
    // Equal temperament around MIDI note 69, which is 440 Hz: with the tonic at 57, degree 0 in
    // octave 0 is 12 semitones lower, 220 Hz.
    return 440.0f * std::exp2(static_cast<float>(tonic_ + semitones - 69) / 12.0f);
}

void NightMusic::NewSection() {
    sectionLeft_ = 2 + Pick(3);
    // The first section keeps the key the object starts with.
    if (phrase_ > 0) {
        // Up or down a fourth or a fifth, folded back into D3..A3.
        const int moves[] = {5, -5, 7, -7};
        tonic_ += moves[Pick(4)];
        while (tonic_ > 57) tonic_ -= 12;
        while (tonic_ < 50) tonic_ += 12;
    }
    // Groove and bass rhythm are drawn once here and hold for the whole section, while the chords
    // change with each phrase.
    groove_ = Pick(kGrooveCount);
    pulse_ = Pick(3);
    NewMotif();
}

// Builds the motif as a random walk over scale degrees. Even with the longest steps it gets four
// notes, at beats 0, 2, 4 and 6, so motif_ is never empty afterwards; Varied and Next rely on that
// when they take its first note or pick one.
void NightMusic::NewMotif() {
    do {
        motif_.clear();
        const int starts[] = {0, 2, 4, 7};
        int degree = starts[Pick(4)];
        // Repeated entries are weights: a step of one beat is twice as likely as any other length,
        // and below, moves of a single degree are twice as likely as the rest.
        const float steps[] = {0.5f, 1, 1, 1.5f, 2};
        const int moves[] = {-2, -1, -1, 0, 1, 1, 2, 3};
        for (float beat = Chance(0.3f) ? 0.5f : 0.0f; beat < kMotifBeats - 1;) {
            const float step = steps[Pick(5)];
            // Cut at the motif's end: a step of 2 at beat 6.5 leaves a note of 1.5 beats.
            motif_.push_back({beat, std::min(step, kMotifBeats - beat), degree});
            degree = std::clamp(degree + moves[Pick(8)], -1, 9);
            beat += step;
        }
    } while (motif_.size() < 3);
    // The last note rings on to the motif's end.
    MotifNote& last = motif_.back();
    // A last note at beat 6.5 lasts 1.5 beats; one at beat 5 has 3 left and is held to 2.
    last.beats = std::clamp(kMotifBeats - last.beat, 0.5f, 2.0f);
}

// Works on a copy, so variations do not pile up: each starts again from motif_.
std::vector<NightMusic::MotifNote> NightMusic::Varied() {
    std::vector<MotifNote> notes = motif_;
    switch (Pick(5)) {
    case 0: break;  // as it was
    case 1:         // up a third
        for (MotifNote& n : notes) n.degree += 2;
        break;
    case 2:  // turned over around its first note
        // A mirror image: with a first note on degree 4, degree 6 becomes 2. The result may be
        // well below zero, which Hz allows for.
        for (MotifNote& n : notes) n.degree = 2 * motif_.front().degree - n.degree;
        break;
    case 3:  // half a beat late
        for (MotifNote& n : notes) n.beat += 0.5f;
        std::erase_if(notes, [](const MotifNote& n) { return n.beat >= kMotifBeats; });
        break;
    default:  // a new ending
        // Only the last two notes move, each by up to three degrees either way, so the opening
        // stays recognisable.
        for (size_t i = notes.size() >= 2 ? notes.size() - 2 : 0; i < notes.size(); ++i)
            notes[i].degree = std::clamp(notes[i].degree + Pick(7) - 3, -1, 9);
        break;
    }
    return notes;
}

// Draws nothing at random; the caller picks the inversion, which lifts that many of the lowest
// chord tones by an octave. On root 0, inversion 1 turns degrees 0, 2, 4 into 7, 2, 4. Each chord
// sounds 0.8 s into the next bar, so the changes overlap.
void NightMusic::Pad(SynthSound& calm, const int chords[], int inversion) const {
    for (int bar = 0; bar < kBarsPerPhrase; ++bar) {
        const int root = Low(chords[bar]);
        const float at = static_cast<float>(bar) * kBar;
        for (int tone = 0; tone < 3; ++tone) {
            const float hz = Hz(root + 2 * tone + (tone < inversion ? 7 : 0), 0);
            // Two voices a little apart in pitch, one on each side: a wide, slowly beating pad.
            calm.voices.push_back(Note(Waveform::Sine, hz * 0.9975f, at, kBar + 0.8f, 0.08f, 1.6f, 0.8f, -0.6f));
            calm.voices.push_back(Note(Waveform::Sine, hz * 1.0025f, at, kBar + 0.8f, 0.08f, 1.6f, 0.8f, 0.6f));
            // The fifth is doubled faintly an octave higher.
            if (tone == 2) calm.voices.push_back(Note(Waveform::Triangle, 2 * hz, at, kBar + 0.8f, 0.018f, 1.6f, 1.0f));
        }
    }
}

void NightMusic::Bass(SynthSound& calm, const int chords[]) {
    for (int bar = 0; bar < kBarsPerPhrase; ++bar) {
        const int root = Low(chords[bar]);
        const float at = static_cast<float>(bar) * kBar;
        if (Chance(0.35f)) {  // the root, then its fifth on the last beat
            calm.voices.push_back(Note(Waveform::Sine, Hz(root, -1), at, 3 * kBeat, 0.17f, 2.0f, 0.06f));
            // Low may put the fifth beneath its root: root 3 has its fifth on 7, which is played
            // as 0.
            calm.voices.push_back(
                Note(Waveform::Sine, Hz(Low(root + 4), -1), at + 3 * kBeat, kBeat, 0.15f, 2.5f, 0.04f));
        } else {
            calm.voices.push_back(Note(Waveform::Sine, Hz(root, -1), at, 0.95f * kBar, 0.17f, 2.2f, 0.08f));
        }
    }
}

// Plays the two-bar motif twice over the phrase. The first half is the plain motif about half the
// time and otherwise goes through Varied; the second half goes through Varied each time, though
// that too can return it unchanged.
void NightMusic::Lead(SynthSound& calm, const int chords[]) {
    const bool echo = Chance(0.4f);
    const float pan = static_cast<float>(Pick(5) - 2) * 0.12f;
    for (int half = 0; half < 2; ++half) {
        const std::vector<MotifNote> notes = half == 0 && Chance(0.5f) ? motif_ : Varied();
        for (const MotifNote& n : notes) {
            const float beat = static_cast<float>(half) * kMotifBeats + n.beat;
            // Beat 9.5 falls in bar 2. The chord root needs no Low here, since InChord compares
            // degrees regardless of octave.
            const int root = chords[std::min(kBarsPerPhrase - 1, static_cast<int>(beat) / kBeatsPerBar)];
            // Long notes sit on the bar's chord; short ones may pass between its tones.
            const int degree = n.beats >= 1 ? Snap(n.degree, root) : n.degree;
            // Slightly longer than written, so that neighbouring notes join: one beat of 0.833 s
            // sounds for about 1.02 s.
            const float at = beat * kBeat, length = n.beats * kBeat * 1.05f + 0.15f;
            const float hz = Hz(degree, 1);
            calm.voices.push_back(Note(Waveform::Triangle, hz, at, length, 0.085f, 3.5f, 0.025f, pan));
            calm.voices.push_back(Note(Waveform::Sine, hz / 2, at, length, 0.035f, 3.5f, 0.03f, pan));
            // The echo comes three quarters of a beat later, 0.625 s, and to the left: a lead at
            // pan 0.24 is answered at -0.64.
            if (echo)
                calm.voices.push_back(
                    Note(Waveform::Triangle, hz, at + 0.75f * kBeat, length, 0.03f, 4.0f, 0.025f, -pan - 0.4f));
        }
    }
}

void NightMusic::Bells(SynthSound& calm, const int chords[]) {
    // Starting at 1 rings in the second and fourth bars, starting at 3 in the fourth alone.
    for (int bar = Chance(0.5f) ? 1 : 3; bar < kBarsPerPhrase; bar += 2) {
        const int root = Low(chords[bar]);
        for (int step = 0; step < 6; ++step) {
            // Climbs and returns with the top note thrown up an octave: the offsets from the root
            // are 0, 2, 11, 4, 2, 0.
            const int degree = root + 2 * (step < 3 ? step : 5 - step) + (step == 2 ? 7 : 0);
            const float at = static_cast<float>(bar) * kBar + static_cast<float>(step) * kEighth;
            const float hz = Hz(degree, 2), pan = step % 2 ? 0.5f : -0.5f;
            calm.voices.push_back(Note(Waveform::Sine, hz, at, 1.2f, 0.045f, 6.0f, 0.003f, pan));
            // A short, quiet partial at a ratio that is not a whole number gives the metallic edge
            // of a bell.
            calm.voices.push_back(Note(Waveform::Sine, hz * 2.76f, at, 0.5f, 0.012f, 8.0f, 0.002f, pan));
        }
    }
}

// Lays the section's groove over each bar. In a filled last bar, kick and snare stop at the half
// and toms take over, while the hats carry on.
void NightMusic::Drums(SynthSound& tense, bool fill) {
    const Groove& groove = kGrooves[groove_];
    for (int bar = 0; bar < kBarsPerPhrase; ++bar) {
        const float at = static_cast<float>(bar) * kBar;
        const bool filled = fill && bar == kBarsPerPhrase - 1;  // its second half is the fill's
        for (int eighth : groove.kick) {
            if (filled && eighth >= 4) break;
            const float t = at + static_cast<float>(eighth) * kEighth;
            tense.voices.push_back(Glide(Waveform::Sine, 130, 45, t, 0.3f, 0.42f, 6));
            tense.voices.push_back(Note(Waveform::Noise, 1, t, 0.01f, 0.06f, 4, 0.001f));
        }
        for (int eighth : groove.snare) {
            if (filled && eighth >= 4) break;
            const float t = at + static_cast<float>(eighth) * kEighth;
            tense.voices.push_back(Note(Waveform::Noise, 1, t, 0.16f, 0.18f, 9, 0.001f));
            tense.voices.push_back(Glide(Waveform::Triangle, 200, 160, t, 0.1f, 0.12f, 6));
        }
        const int hats = groove.sixteenthHats ? 16 : 8;
        const float step = groove.sixteenthHats ? kSixteenth : kEighth;
        for (int h = 0; h < hats; ++h) {
            // Both forms accent the same moments: sixteenths 2, 6, 10, 14 are eighths 1, 3, 5, 7.
            const bool offbeat = groove.sixteenthHats ? h % 4 == 2 : h % 2 == 1;
            // Eighth hats keep every off-beat but only about three in ten of the strokes on the
            // beat.
            if (!groove.sixteenthHats && !offbeat && !Chance(0.3f)) continue;
            tense.voices.push_back(Note(Waveform::Noise, 1, at + static_cast<float>(h) * step, 0.035f,
                                        offbeat ? 0.12f : 0.075f, 12, 0.001f, h % 2 ? 0.35f : -0.35f));
        }
        if (filled) {  // toms falling into the next phrase
            for (int t = 0; t < 8; ++t) {
                // Eight sixteenths fill the last two beats, starting at 240 Hz and dropping to 114
                // Hz while moving from left to right.
                const float hz = 240.0f - 18.0f * static_cast<float>(t);
                tense.voices.push_back(Glide(Waveform::Sine, hz, hz * 0.55f,
                                             at + 2 * kBeat + static_cast<float>(t) * kSixteenth, 0.22f, 0.22f, 6,
                                             (static_cast<float>(t) - 3.5f) * 0.15f));
            }
        }
    }
}

// The section's pulse_ picks the rhythm: 0 is even eighths, 1 lifts eighths 2 and 6 by an octave,
// 2 splits each off-beat eighth in two.
void NightMusic::Pulse(SynthSound& tense, const int chords[]) {
    for (int bar = 0; bar < kBarsPerPhrase; ++bar) {
        const int root = Low(chords[bar]);
        const float at = static_cast<float>(bar) * kBar;
        for (int e = 0; e < 8; ++e) {
            const float t = at + static_cast<float>(e) * kEighth;
            if (pulse_ == 2 && e % 2 == 1) {  // a gallop: the off-beat eighth as two sixteenths
                for (int s = 0; s < 2; ++s)
                    tense.voices.push_back(Note(Waveform::Saw, Hz(root, -1), t + static_cast<float>(s) * kSixteenth,
                                                0.9f * kSixteenth, 0.19f, 4, 0.003f));
                continue;
            }
            const int octave = pulse_ == 1 && e % 4 == 2 ? 0 : -1;  // the octave leaps of the second rhythm
            tense.voices.push_back(Note(Waveform::Saw, Hz(root, octave), t, 0.9f * kEighth, 0.22f, 4, 0.003f));
        }
        // A low string under it all, one side against the other.
        const float hz = Hz(root, 0);
        tense.voices.push_back(Note(Waveform::Saw, hz * 0.996f, at, kBar + 0.3f, 0.08f, 1.2f, 0.5f, -0.7f));
        tense.voices.push_back(Note(Waveform::Saw, hz * 1.004f, at, kBar + 0.3f, 0.08f, 1.2f, 0.5f, 0.7f));
    }
}

void NightMusic::Arpeggio(SynthSound& tense, const int chords[]) {
    const int shape = Pick(3);  // up, up and down, scattered
    int scattered[16];
    // Drawn once before the bars, so a scattered pattern repeats from bar to bar and is heard as a
    // figure.
    for (int& s : scattered) s = Pick(4);
    for (int bar = Chance(0.5f) ? 0 : 2; bar < kBarsPerPhrase; ++bar) {
        const int root = Low(chords[bar]);
        for (int s = 0; s < 16; ++s) {
            // Runs 0, 1, 2, 3, 2, 1 and repeats; tone 3 stands for the root an octave up.
            const int upDown = s % 6 < 4 ? s % 6 : 6 - s % 6;
            const int tone = shape == 0 ? s % 4 : shape == 1 ? upDown : scattered[s];
            const int degree = root + (tone == 3 ? 7 : 2 * tone);
            const float pan = -0.5f + static_cast<float>(s) / 15.0f;
            tense.voices.push_back(Note(Waveform::Square, Hz(degree, 1),
                                        static_cast<float>(bar) * kBar + static_cast<float>(s) * kSixteenth, 0.11f,
                                        0.07f, 8, 0.002f, pan));
        }
    }
}

engine::MusicPhrase NightMusic::Next() {
    // sectionLeft_ starts at 0, so the very first call makes a motif before anything reads it.
    if (sectionLeft_ == 0) {
        NewSection();
    } else if (Chance(0.3f)) {
        // The motif wears a little with use: one of its notes moves.
        MotifNote& n = motif_[static_cast<size_t>(Pick(static_cast<int>(motif_.size())))];
        // Changes motif_ itself, so the shift lasts until the next section, unlike the variations
        // of Varied.
        n.degree = std::clamp(n.degree + (Chance(0.5f) ? 1 : -1) * (1 + Pick(2)), -1, 9);
    }
    int next = Pick(kProgressionCount - 1);
    // The draw covers one row fewer than the table, and values from the previous row on move up by
    // one: after row 3, a draw of 3 becomes 4.
    if (progression_ >= 0 && next >= progression_) ++next;  // never the same one twice running
    progression_ = next;
    const int* chords = kProgressions[progression_];

    engine::MusicPhrase phrase;
    phrase.length = kBarsPerPhrase * kBar;
    Pad(phrase.calm, chords, Pick(3));
    // Holds back only the calm parts; the tense layer is written from the first phrase on.
    if (phrase_ > 0) {
        Bass(phrase.calm, chords);
        const bool breath = Chance(0.2f);  // a phrase without the lead now and then
        if (!breath) Lead(phrase.calm, chords);
        // When the lead rests, the bells are certain to play, so the phrase is not left without a
        // melody.
        if (breath || Chance(0.4f)) Bells(phrase.calm, chords);
    }
    Drums(phrase.tense, Chance(0.5f));
    Pulse(phrase.tense, chords);
    if (Chance(0.6f)) Arpeggio(phrase.tense, chords);
    --sectionLeft_;
    ++phrase_;
    return phrase;
}

}  // namespace Vornel
