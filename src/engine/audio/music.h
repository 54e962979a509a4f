#pragma once
// Music played live from a score, so it never repeats a fixed loop: the score hands over one
// phrase at a time (a few bars of notes as synthesiser voices), and the player makes the notes as
// their time comes. A phrase has two layers, calm and tense, over the same harmony; the player
// crossfades between them as the game's tension moves (SetTension), and its own gain follows the
// music group's volume. Both move in small steps a frame, so neither clicks.
//
// The player runs where the output is mixed (the audio thread, or the page's thread in the
// browser): its owner keeps Render and Start apart; SetTension and SetGain may come from anywhere. A score draws its choices from a generator of its own: nothing of the game's state or
// of its seeded generator is read or moved by the music.
#include "engine/audio/synth.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

enum class MusicLayer { Calm, Tense };

struct MusicPhrase {
    float length = 0;  // seconds until the next phrase starts; notes may ring on past it
    SynthSound calm, tense;
};

class MusicScore {
public:
    virtual ~MusicScore() = default;
    // The next phrase, called once the one before has begun playing.
    virtual MusicPhrase Next() = 0;
};

class MusicPlayer {
public:
    explicit MusicPlayer(int sampleRate);

    // Plays `score` from its first phrase in place of what played; null stops.
    void Start(std::unique_ptr<MusicScore> score);
    bool playing() const { return score_ != nullptr; }
    // 0 = calm only .. 1 = the tense layer in full over a quieter calm one.
    void SetTension(float tension) { tension_.store(tension, std::memory_order_relaxed); }
    void SetGain(float gain) { gain_.store(gain, std::memory_order_relaxed); }
    // Adds the next `frames` frames of music to interleaved stereo `out`.
    void Render(float* out, size_t frames);
    // The layers' present gains, for tests.
    float layerGain(MusicLayer layer) const { return layer == MusicLayer::Calm ? calm_ : tense_; }

private:
    struct Note {
        uint64_t start;  // frame of the first sample
        MusicLayer layer;
        VoiceRender voice;
    };
    void Schedule(const SynthSound& sound, MusicLayer layer, uint64_t at);

    int rate_;
    std::unique_ptr<MusicScore> score_;
    std::vector<Note> notes_;  // playing or waiting for their start
    std::vector<float> calmMix_, tenseMix_;
    uint64_t now_ = 0;         // frames played
    uint64_t nextPhrase_ = 0;  // the frame the next phrase starts at
    uint32_t noise_ = 0x5eed;
    std::atomic<float> tension_{0}, gain_{1};
    float shownTension_ = 0, calm_ = 1, tense_ = 0, gainNow_ = 1;
};

}  // namespace engine
