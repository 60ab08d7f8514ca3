#include "engine/Math.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Inlined into Euler, which names the axes: most turns are about one axis
// only, and the other two then cost nothing.
[[gnu::always_inline]] inline Quat AxisAngle(float ax, float ay, float az, float deg) {
    float half = deg * kDegToRad * 0.5f;
    // The sine of a zero is that zero (its sign kept) and its cosine one.
    if (half == 0) return {ax * half, ay * half, az * half, 1};
    float s = std::sin(half);
    return {ax * s, ay * s, az * s, std::cos(half)};
}
}  // namespace

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // Most layout objects are not turned.
    if (xDeg == 0 && yDeg == 0 && zDeg == 0) return Identity();
    // A turn about z alone (widgets shaken in their plane): the first two
    // turns of plain zeros make the identity to the bit, and the identity's
    // product with a turn of a finite, non-zero half angle is that turn with
    // its zero x and y made positive, so that product costs nothing.
    if (std::bit_cast<uint32_t>(xDeg) == 0 && std::bit_cast<uint32_t>(yDeg) == 0) {
        const float half = zDeg * kDegToRad * 0.5f;
        if (half != 0 && std::isfinite(half)) {
            float s = 0, c = 1;
            ::sincosf(half, &s, &c);
            return {0, 0, s, c};
        }
        return Identity() * AxisAngle(0, 0, 1, zDeg);
    }
    return AxisAngle(0, 1, 0, yDeg) * AxisAngle(1, 0, 0, xDeg) * AxisAngle(0, 0, 1, zDeg);
}

Vec3 Quat::ToEuler() const {
    float sinX = 2 * (w * x - y * z);
    float ex = std::abs(sinX) >= 1 ? std::copysign(90.0f, sinX) : std::asin(sinX) * kRadToDeg;
    float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * kRadToDeg;
    float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * kRadToDeg;
    auto wrap = [](float d) { return d < 0 ? d + 360.0f : d; };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Vec3 Quat::Rotate(Vec3 v) const {
    // Most objects are not turned: the identity (or its conjugate) leaves every point where it is.
    if (x == 0 && y == 0 && z == 0 && w == 1) return v;
    Quat p{v.x, v.y, v.z, 0};
    Quat r = *this * p * Inverse();
    return {r.x, r.y, r.z};
}

Vec3 Normalized(Vec3 v) {
    float len = v.Magnitude();
    return len > 1e-12f ? v * (1 / len) : Vec3{};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = Normalized(forward);
    if (f.SqrMagnitude() == 0) return Quat::Identity();
    Vec3 r = Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f) {
        // No usable up: take the right axis of the level heading.
        r = Cross(Vec3{0, 1, 0}, f);
        if (r.SqrMagnitude() < 1e-12f) r = {1, 0, 0};
    }
    r = Normalized(r);
    Vec3 u = Cross(f, r);
    // Rotation matrix with columns r, u, f, to a quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1 + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1 + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1 + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace engine
