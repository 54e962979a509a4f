/*
 * Evaluates a colour gradient by finding the keys around t in one scan, separately for colour and
 * alpha, and blending each pair.
 */
#include "engine/anim/gradient.h"

#include "engine/core/register.h"

namespace engine {

namespace {

// The keys on either side of t (the same key when t is outside them all), and the blend factor.
template <class Key>
bool Bracket(const std::vector<Key>& keys, float t, const Key*& lo, const Key*& hi, float& k) {
    lo = hi = nullptr;
    for (const Key& key : keys) {
        // Of keys at the same time, lo takes the last listed and hi the first, so two keys at 0.5
        // make a hard step.
        if (key.time <= t && (!lo || key.time >= lo->time)) lo = &key;
        if (key.time >= t && (!hi || key.time < hi->time)) hi = &key;
    }
    if (!lo && !hi) return false;
    if (!lo) lo = hi;
    if (!hi) hi = lo;
    // Keys at 0.2 and 0.6 with t = 0.3 give 0.25; equal times give 0 and avoid dividing by zero.
    k = hi->time > lo->time ? (t - lo->time) / (hi->time - lo->time) : 0.0f;
    return true;
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    t = Clamp01(t);
    Color c = Color::White();
    const GradientColorKey *c0, *c1;
    float k = 0;
    if (Bracket(colorKeys, t, c0, c1, k)) c = Lerp(c0->color, c1->color, k);
    const GradientAlphaKey *a0, *a1;
    // Overwrites any alpha blended from the colour keys.
    c.a = Bracket(alphaKeys, t, a0, a1, k) ? LerpUnclamped(a0->alpha, a1->alpha, k) : 1.0f;
    return c;
}

SG_STRUCT(GradientColorKey) {
    SG_FIELD(color);
    SG_FIELD(time);
}
SG_STRUCT(GradientAlphaKey) {
    SG_FIELD(alpha);
    SG_FIELD(time);
}
SG_STRUCT(Gradient) {
    SG_FIELD(colorKeys);
    SG_FIELD(alphaKeys);
}

}  // namespace engine
