/*
 * Rotation, matrix and colour helpers built on GLM. Rotation matrices are read as columns of
 * right, up and forward, and angles go in and out in degrees. RotateTowards combines Angle and
 * Slerp, Yaw falls back on EulerAngles, and ViewMatrix inverts what TRS builds.
 */
#include "engine/math/math.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cctype>
#include <cstring>
#include <string>

namespace engine {

namespace {
// Brings an angle into [0, 360). fmod keeps the sign, so -90 stays -90 and then becomes 270, while
// 725 becomes 5.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // Adding 360 to a tiny negative such as -1e-8 rounds to exactly 360, which has to become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& qIn) {
    Quaternion q = glm::normalize(qIn);
    // Rotation matrix of q = Ry * Rx * Rz; read the angles back from its columns.
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; forward = column 2, up = column 1.
    float sinX = -m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinX = Clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // Forward is (sin y cos x, -sin x, cos y cos x), so cos x cancels out in atan2. Beyond about
    // 89.2 degrees of pitch it is too close to zero to divide out.
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold roll into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

float Yaw(const Quaternion& q) {
    Vector3 f = q * vec3::forward;
    // A forward pointing straight up or down has no heading of its own.
    if (std::fabs(f.x) < 1e-7f && std::fabs(f.z) < 1e-7f) return EulerAngles(q).y;
    return Wrap360(std::atan2(f.x, f.z) * kRad2Deg);
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    Vector3 f = Normalized(forwardIn);
    if (SqrMagnitude(f) < 1e-12f) return Identity();
    Vector3 r = Cross(upIn, f);
    if (SqrMagnitude(r) < 1e-12f) {
        // Forward parallel to up: pick any right axis perpendicular to forward.
        r = Cross(std::fabs(f.x) < 0.9f ? vec3::right : vec3::forward, f);
        // The second cross leaves the part of the helper axis that is perpendicular to f: for f =
        // (0, 1, 0), r ends as the right axis itself.
        r = Cross(f, r);
    }
    r = Normalized(r);
    Vector3 u = Cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Nlerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping the sign blends along the shorter way.
    Quaternion b = glm::dot(a, bIn) < 0.0f ? -bIn : bIn;
    Quaternion r(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    return glm::normalize(r);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // Rotations less than about 0.16 degrees apart count as equal, which lets RotateTowards land
    // exactly on its target.
    if (d > 1.0f - 1e-6f) return 0.0f;
    return std::acos(std::fmin(d, 1.0f)) * 2.0f * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // Angle is not zero here. A 30 degree step across 90 degrees gives t = 1/3, and the cap of 1
    // prevents overshoot.
    return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Matrix4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4 m = glm::mat4_cast(r);
    // Scaling the columns applies the scale before the rotation; the translation comes last.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(t, 1.0f);
    return m;
}

Matrix4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    return glm::perspectiveLH_NO(fovYDegrees * kDeg2Rad, aspect, zNear, zFar);
}

Matrix4 ViewMatrix(const Vector3& eye, const Quaternion& rotation) {
    return glm::inverse(TRS(eye, rotation, vec3::one));
}

// Accepts a colour name or #rgb, #rgba, #rrggbb and #rrggbbaa in any letter case. out is written
// only on success.
bool ParseColor(const char* text, Color& out) {
    if (!text) return false;
    std::string s(text);
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Named {
        const char* name;
        Color c;
    };
    static const Named kNames[] = {
        {"white", {1, 1, 1, 1}},          {"black", {0, 0, 0, 1}},      {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},       {"lime", {0, 1, 0, 1}},       {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},         {"orange", {1, 0.647f, 0, 1}}, {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},
    };
    for (const auto& n : kNames)
        if (s == n.name) {
            out = n.c;
            return true;
        }
    if (s.empty() || s[0] != '#') return false;
    std::string hex = s.substr(1);
    // Checked up front because stoul throws when it finds no digits and stops silently at a bad
    // one.
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    auto byte = [&](size_t i, size_t w) {
        unsigned v = static_cast<unsigned>(std::stoul(hex.substr(i, w), nullptr, 16));
        // A single digit stands for itself doubled: 8 gives 8 * 17 = 136, the same as 88.
        return w == 1 ? (v * 17u) / 255.0f : v / 255.0f;
    };
    if (hex.size() == 3 || hex.size() == 4) {
        out = {byte(0, 1), byte(1, 1), byte(2, 1), hex.size() == 4 ? byte(3, 1) : 1.0f};
        return true;
    }
    if (hex.size() == 6 || hex.size() == 8) {
        // "#ffd040" gives 1, 208/255 and 64/255, with alpha 1.
        out = {byte(0, 2), byte(2, 2), byte(4, 2), hex.size() == 8 ? byte(6, 2) : 1.0f};
        return true;
    }
    return false;
}

}  // namespace engine
