#pragma once
// The game's vector conventions on top of GLM: left-handed, y up, +z forward.
// A positive yaw turns +z towards +x; Euler angles are degrees applied z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
}  // namespace vec3

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;
inline constexpr float kEpsilon = 1e-6f;

// --- scalars ---
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Lerp with the factor clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Equality within a tolerance scaled to the operands, as game code compares floats.
inline bool Approximately(float a, float b) {
    float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
}
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Smallest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// --- vectors ---
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Clamp01(t); }
inline float Magnitude(const Vector3& v) { return glm::length(v); }
inline float Magnitude(const Vector2& v) { return glm::length(v); }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
inline float Distance(const Vector2& a, const Vector2& b) { return glm::length(a - b); }
inline float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
inline Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
inline Vector3 Normalized(const Vector3& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector3{0, 0, 0};
}
inline Vector2 Normalized(const Vector2& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector2{0, 0};
}
inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float m = glm::length(v);
    return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
}
inline Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    float m = glm::length(v);
    return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
}
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float m = glm::length(d);
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
}
inline bool Approximately(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
    return glm::length(a - b) <= tolerance;
}
// Unsigned angle between two vectors in degrees.
inline float Angle(const Vector3& a, const Vector3& b) {
    float d = std::sqrt(SqrMagnitude(a) * SqrMagnitude(b));
    if (d < 1e-15f) return 0.0f;
    return std::acos(Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * kRad2Deg;
}

// --- quaternions ---
inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }
inline Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis));
}
// Euler angles in degrees: roll about z first, then pitch about x, then yaw about y.
inline Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, vec3::up) * AngleAxis(x, vec3::right) * AngleAxis(z, vec3::forward);
}
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
// Euler angles in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
// Yaw of the rotated forward axis, in [0, 360).
float Yaw(const Quaternion& q);
// Rotation whose forward points along `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = vec3::up);
// Normalised linear interpolation along the shorter arc, factor clamped.
Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t);
inline Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return Nlerp(a, b, t); }
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
inline Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }
inline Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

// --- matrices ---
Matrix4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
inline Vector3 TransformPoint(const Matrix4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); }
inline Vector3 TransformVector(const Matrix4& m, const Vector3& v) { return Vector3(m * Vector4(v, 0.0f)); }
// Left-handed perspective projection (+z into the screen), OpenGL clip depth.
Matrix4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
// Left-handed view matrix of a camera at `eye` with rotation `rotation`.
Matrix4 ViewMatrix(const Vector3& eye, const Quaternion& rotation);

// --- colours: linear RGBA floats ---
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    Vector4 ToVector() const { return {r, g, b, a}; }
};
inline Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Parses "#RGB", "#RRGGBB", "#RRGGBBAA" or a few colour names; false when unknown.
bool ParseColor(const char* text, Color& out);

}  // namespace engine
