#pragma once
// Billboard particles: soft round sprites that face the camera. The system emits from its
// object's position into a cone around the object's up axis; particles live in world space, so
// they stay where they were emitted when the object moves. Simulated in Update on game time.
// Particles draw their own random numbers, so an effect never shifts the game's random sequence.
#include "engine/core/component.h"
#include "engine/core/enabled_set.h"
#include "engine/math/math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Engine;

class ParticleSystem final : public Component {
public:
    bool playOnAwake = true;  // starts playing when enabled
    bool looping = true;      // emission restarts after each cycle of `duration`
    float duration = 1;       // seconds of emission per cycle
    float rate = 10;          // particles per second while emitting
    int burst = 0;            // particles emitted at once when a cycle starts
    float lifetime = 1;       // seconds
    float speed = 1;          // world units per second at birth
    float spread = 25;        // half-angle of the emission cone, degrees; 180 emits all round
    float radius = 0;         // particles are born anywhere within this distance of the object
    float size = 0.25f;       // world units at birth
    float endSize = 0.05f;    // world units at death
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float gravity = 0;  // multiple of the world's gravity (9.81 down)
    float drag = 0;     // share of the speed lost per second
    int maxParticles = 200;
    bool additive = false;  // glowing sprites that brighten what is behind them

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
    };

    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    // The enabled ones, which the renderer draws every frame.
    // The enabled members of `engine`, in hierarchy order on request.
    static EnabledSet<ParticleSystem>& Enabled(Engine& engine);
    void Update() override;

private:
    float Random01();
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;  // fraction of a particle owed by the rate
    uint32_t rng_ = 0;
};

}  // namespace engine
