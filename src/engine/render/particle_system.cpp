/*
 * Simulates short-lived sprites on the CPU and keeps them in a vector for drawing. Enabling joins
 * the engine's set and may start play; each Update ages and moves the live particles, drops the
 * expired ones, then turns elapsed time into new ones. Play and Update both go through Emit, which
 * enforces the cap, and Spawn, which draws each birth from the system's own generator. Disabling
 * leaves the set and clears the particles.
 */
#include "engine/render/particle_system.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"

#include <algorithm>
#include <cmath>

namespace engine {

SG_TYPE(ParticleSystem, Component) {
    SG_FIELD(playOnAwake);
    SG_FIELD(looping);
    SG_FIELD(duration);
    SG_FIELD(rate);
    SG_FIELD(burst);
    SG_FIELD(lifetime);
    SG_FIELD(speed);
    SG_FIELD(spread);
    SG_FIELD(radius);
    SG_FIELD(size);
    SG_FIELD(endSize);
    SG_FIELD(startColor);
    SG_FIELD(endColor);
    SG_FIELD(gravity);
    SG_FIELD(drag);
    SG_FIELD(maxParticles);
    SG_FIELD(additive);
}

namespace {
constexpr float kGravity = 9.81f;
uint32_t gNextSeed = 0x9e3779b9u;
}  // namespace

float ParticleSystem::Random01() {
    if (rng_ == 0) {
        rng_ = gNextSeed;
        gNextSeed = gNextSeed * 1664525u + 1013904223u;
        // Zero is xorshift's fixed point, and here it also marks a system not seeded yet.
        if (rng_ == 0) rng_ = 1;
    }
    // xorshift32: plenty for sprites, and private to this system.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to, but not including, 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
    if (!playing_) {
        cycleTime_ = 0;
        emitDebt_ = 0;
        playing_ = true;
        Emit(burst);
    }
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    if (!Presented()) return;  // particles are only seen; they draw from their own generator
    // The cap is tested before each spawn and the excess is dropped: with 195 alive and a cap of
    // 200, Emit(10) adds 5.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    const Transform& t = transform();
    // Uniform over the spherical cap of the cone, around local up.
    float cosMax = std::cos(Clamp(spread, 0.0f, 180.0f) * kDeg2Rad);
    // Equal steps in the cosine cover equal areas of a sphere; a uniform angle would crowd the
    // axis.
    float cosTheta = 1 - Random01() * (1 - cosMax);
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = Random01() * 6.2831853f;
    Vector3 dir = t.rotation() * Vector3{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    Vector3 offset{0, 0, 0};
    if (radius > 0) {
        // Inside a ball: a random direction times the cube root keeps the density even.
        Vector3 d{Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1};
        offset = Normalized(d) * radius * std::cbrt(Random01());
    }
    Particle p;
    p.position = t.position() + offset;
    p.velocity = dir * speed;
    // ColorOf and SizeOf divide by this, so it must stay above zero.
    p.lifetime = std::max(lifetime, 1e-3f);
    particles_.push_back(p);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return Lerp(startColor, endColor, p.age / p.lifetime);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return LerpUnclamped(size, endSize, Clamp01(p.age / p.lifetime));
}

void ParticleSystem::OnEnable() {
    Enabled(gameObject().engine()).Add(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Enabled(gameObject().engine()).Remove(*this);
    Stop(true);
}

EnabledSet<ParticleSystem>& ParticleSystem::Enabled(Engine& engine) {
    return engine.Owned<EnabledSet<ParticleSystem>>();
}

void ParticleSystem::Update() {
    const float dt = GetTime().deltaTime;
    if (dt <= 0 || !Presented()) return;
    // Without the floor, a drag of 3 over 0.5 s would give -0.5 and turn the velocity round.
    const float keep = std::max(0.0f, 1 - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * kGravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    float emitTime = dt;
    if (!looping) emitTime = std::max(0.0f, std::min(dt, duration - cycleTime_));
    // At rate 10 and 0.25 s the debt is 2.5: two are emitted and 0.5 waits.
    emitDebt_ += rate * emitTime;
    // The slack keeps a whole particle from slipping to the next frame through rounding.
    int count = static_cast<int>(emitDebt_ + 1e-4f);
    emitDebt_ -= static_cast<float>(count);
    Emit(count);
    cycleTime_ += dt;
    if (cycleTime_ >= duration) {
        if (looping && duration > 0) {
            // Keeps the overshoot: 1.03 s into a 1 s cycle starts the next at 0.03.
            cycleTime_ = std::fmod(cycleTime_, duration);
            Emit(burst);
        } else {
            playing_ = false;
        }
    }
}

}  // namespace engine
