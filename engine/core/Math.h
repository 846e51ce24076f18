/*
 * Supplies the arithmetic that the other types build on: scalar helpers in Mathf, then vectors, a
 * rotation, colours and a rectangle. Calls run downwards, so the vectors and colours clamp through
 * Mathf, and Quaternion turns degrees into radians and rotates Vector3 values. Nothing here keeps
 * shared state; operations return new values, apart from the compound assignments, which change
 * their left side. Angles cross the interface in degrees and become radians only inside a
 * function.
 */
#pragma once
// Value types shared by the whole tree: 2D and 3D vectors of 32-bit floats,
// colours of four floats in 0..1, 8-bit colours and rectangles, plus the
// scalar helpers gameplay code leans on. All are plain values.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace Engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float, a denormal, and not the gap between 1 and the next float. It is far
// too small to serve as a general tolerance; Approximately uses it only as a floor.
inline constexpr float Epsilon = 1.401298e-45f;

// Needs min <= max. NaN fails both tests and comes back unchanged.
[[nodiscard]] constexpr float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
[[nodiscard]] constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
[[nodiscard]] constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
// Because t is clamped, the result stays between the ends: Lerp(10, 20, 1.5) gives 20, where
// LerpUnclamped gives 25.
[[nodiscard]] constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
[[nodiscard]] constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The ends may run downwards: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. Equal ends return 0
// instead of dividing by zero.
[[nodiscard]] constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}
// Zero counts as positive, so the result is never 0; SignedAngle relies on this.
[[nodiscard]] inline float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
[[nodiscard]] inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger operand: about 0.001 near 1000. The floor of eight
    // Epsilons lets two zeros pass the strict comparison, but 0 and 1e-10 still differ.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Stops at the target instead of overshooting: from 2 towards 5 by 4 gives 5. A negative maxDelta
// moves away from the target.
[[nodiscard]] inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// floor makes negative input wrap upwards: Repeat(-1, 3) is -1 + 3 = 2. The clamp absorbs rounding
// error at the ends, so the result can equal length. A length of zero gives NaN.
[[nodiscard]] inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Rounds half to even, as the stored colour and segment rules require.
// Below 2^22 adding and removing 1.5 * 2^23 rounds in the FPU's default
// nearest-even mode without a call into libm (colour conversion is hot).
[[nodiscard]] inline float Round(float value) {
    // The sum lands between 2^23 and 2^24, where neighbouring floats are 1 apart, so the addition
    // itself drops the fraction: 2.5 becomes 12582914 and then 2. The two operations must stay in
    // this order; a compiler mode that reassociates floats would cancel them.
    constexpr float kMagic = 12582912.0f;
    if (std::fabs(value) < 4194304.0f) return (value + kMagic) - kMagic;
    // Between 2^22 and 2^23 floats still carry halves, so larger values need rounding too. NaN
    // also arrives here, since it fails the comparison above.
    return std::nearbyint(value);
}
// The rounded value must fit in an int, as the cast is undefined otherwise; the same holds for the
// two functions below.
[[nodiscard]] inline int RoundToInt(float value) { return static_cast<int>(Round(value)); }
// Differs from a plain cast below zero: -0.5 gives -1, while the cast alone would give 0.
[[nodiscard]] inline int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
[[nodiscard]] inline int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }
}  // namespace Mathf

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y; }
    [[nodiscard]] float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // A vector shorter than 1e-5 normalises to zero rather than to noise.
    [[nodiscard]] Vector2 normalized() const {
        const float m = magnitude();
        // The threshold also keeps a zero vector from being divided by its own length.
        return m > 1e-5f ? Vector2{x / m, y / m} : zero();
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares components exactly, with no tolerance, so results of different calculations can
    // differ in the last bit.
    constexpr bool operator==(const Vector2&) const = default;

    [[nodiscard]] static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    [[nodiscard]] static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    [[nodiscard]] static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    [[nodiscard]] static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    [[nodiscard]] static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
        const Vector2 delta = target - current;
        const float distance = delta.magnitude();
        // The first test prevents overshoot. The second matters when maxDistance is negative and
        // the points coincide: without it the next line would compute 0 / 0.
        if (distance <= maxDistance || distance == 0.0f) return target;
        // Dividing by the distance gives a unit direction: from (0, 0) towards (3, 4) by 1, the
        // distance is 5 and the result (0.6, 0.8).
        return current + delta / distance * maxDistance;
    }
    [[nodiscard]] static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float sqr = v.sqrMagnitude();
        // Comparing squares saves the square root for vectors that are already short enough. For
        // (6, 8) and a limit of 5, 100 exceeds 25 and the result is (3, 4). maxLength must not be
        // negative, because squaring hides its sign.
        if (sqr <= maxLength * maxLength) return v;
        return v / std::sqrt(sqr) * maxLength;
    }
    // Unsigned angle in degrees between two directions.
    [[nodiscard]] static float Angle(Vector2 from, Vector2 to) {
        // One root of the product equals the product of the two lengths.
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        // A zero vector has no direction, so its angle to anything is reported as 0.
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors just past 1, where acos would return
        // NaN; the clamp prevents that.
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Signed angle in degrees, counter-clockwise positive.
    [[nodiscard]] static float SignedAngle(Vector2 from, Vector2 to) {
        // The z component of the cross product is positive when the turn is counter-clockwise: (1,
        // 0) to (0, 1) gives 1, hence +90. Exactly opposite vectors give 0, which Sign counts as
        // positive, hence +180.
        const float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * sign;
    }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // z keeps its default of 0. With the conversion back to Vector2 also implicit, a round trip
    // through 2D code silently loses z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}  // NOLINT: implicit like the engine's own vectors

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }

    [[nodiscard]] constexpr Vector2 xy() const { return {x, y}; }
    constexpr operator Vector2() const { return {x, y}; }  // NOLINT: drops z, as 2D code expects

    [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    [[nodiscard]] float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // A vector shorter than 1e-5 normalises to zero rather than to noise.
    [[nodiscard]] Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : zero();
    }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    [[nodiscard]] static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    [[nodiscard]] static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    [[nodiscard]] static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// A rotation. Euler angles are degrees applied z first, then x, then y
// (the engine convention the content was written for).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {}; }

    [[nodiscard]] static Quaternion AngleAxis(float degrees, Vector3 axis) {
        const float length = axis.magnitude();
        // An axis without length defines no rotation, and the division below needs a nonzero
        // length.
        if (length == 0.0f) return identity();
        const float half = degrees * Mathf::Deg2Rad * 0.5f;
        // Dividing by the length here means the axis need not be normalised; the result is still a
        // unit quaternion. A turn of 90 about z gives roughly (0, 0, 0.707, 0.707).
        const float s = std::sin(half) / length;
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
    }
    [[nodiscard]] static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees) {
        // In a product the rightmost rotation acts first, so the order of these factors is what
        // fixes the Euler convention. eulerAngles depends on the same order.
        return AngleAxis(yDegrees, {0, 1, 0}) * AngleAxis(xDegrees, {1, 0, 0}) * AngleAxis(zDegrees, {0, 0, 1});
    }
    [[nodiscard]] static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

    // Combines two rotations: a * b turns by b first and then by a, so swapping the operands
    // generally changes the result.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Expects a unit quaternion; any other length distorts the vector.
    constexpr Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(u x v) + 2u x (u x v), u = (x, y, z)
        const Vector3 u{x, y, z};
        // c1 is u x v and c2 is u x c1. For 90 degrees about z and v = (1, 0, 0), c1 is (0, 0.707,
        // 0) and c2 is (-0.5, 0, 0), which gives (0, 1, 0).
        const Vector3 c1{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
        const Vector3 c2{u.y * c1.z - u.z * c1.y, u.z * c1.x - u.x * c1.z, u.x * c1.y - u.y * c1.x};
        return {v.x + 2.0f * (w * c1.x + c2.x), v.y + 2.0f * (w * c1.y + c2.y), v.z + 2.0f * (w * c1.z + c2.z)};
    }
    [[nodiscard]] constexpr Quaternion Inverse() const {
        const float n = x * x + y * y + z * z + w * w;
        // Dividing by the squared length makes this a true inverse for non-unit quaternions too.
        // An all-zero one has no inverse and yields the identity.
        return n > 0.0f ? Quaternion{-x / n, -y / n, -z / n, w / n} : identity();
    }
    // Degrees in 0..360, the inverse of Euler.
    [[nodiscard]] Vector3 eulerAngles() const {
        // The rotation matrix is Ry * Rx * Rz; read the angles off it.
        const float m12 = 2.0f * (y * z - w * x);
        // m12 equals minus the sine of the x angle. Rounding may carry it slightly past 1, which
        // asin would turn into NaN.
        const float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
        // asin covers only -90..90, so a steeper x comes back as an equivalent triple: Euler(120,
        // 0, 0) reads as about (60, 180, 180), the same rotation.
        const float ex = std::asin(sx);
        // Stays 0 in the gimbal lock branch, where only the difference of y and z is recoverable:
        // Euler(90, 30, 50) reads back as about (90, 0, 20).
        float ey = 0.0f;
        float ez = 0.0f;
        // The limit is about 0.8 degrees short of 90. Beyond it the cosine of x nears zero, and
        // with it both arguments of each atan2 below.
        if (std::fabs(sx) < 0.9999f) {
            // The arguments are the sine and cosine of y, each times the cosine of x; that shared
            // positive factor does not affect atan2.
            ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
            ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
        } else {
            // Gimbal lock: y and z turn about the same axis; put it all in z.
            ez = std::atan2(-2.0f * (x * y - w * z), 1.0f - 2.0f * (y * y + z * z));
        }
        // Inputs lie within -180..180, so one addition is enough: -30 becomes 330. A tiny negative
        // angle can round to exactly 360 when 360 is added, and the second loop then brings it to
        // 0.
        const auto wrap = [](float radians) {
            float degrees = radians * Mathf::Rad2Deg;
            while (degrees < 0.0f) degrees += 360.0f;
            while (degrees >= 360.0f) degrees -= 360.0f;
            return degrees;
        };
        return {wrap(ex), wrap(ey), wrap(ez)};
    }
    // Compares components, not rotations: q and its negation turn vectors identically but are
    // unequal.
    constexpr bool operator==(const Quaternion&) const = default;
};

// An RGBA colour of four floats, nominally in 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Not the pure (1, 1, 0): green is 235/255 and blue 4/255.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha along with the colour, so white times 0.5 is also half transparent. The
    // operators do not clamp, and results may leave 0..1.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr bool operator==(const Color&) const = default;

    [[nodiscard]] static constexpr Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    [[nodiscard]] static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

// An 8-bit RGBA colour; conversion from Color clamps to 0..1 and rounds half
// to even, so 0.5 * 255 = 127.5 becomes 128 and 2.5 becomes 2.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    // A default Color32 is fully transparent, whereas a default Color is opaque.
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}

    [[nodiscard]] static std::uint8_t Channel(float value) {
        // Clamping before scaling keeps the integer within 0..255, so the narrowing cast cannot
        // wrap: 1.7 gives 255 and -0.2 gives 0.
        return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(value) * 255.0f));
    }
    [[nodiscard]] static Color32 From(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
    // From restores the same bytes, because the rounding there removes the tiny error of the
    // division.
    [[nodiscard]] constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr bool operator==(const Color32&) const = default;
};

// An axis-aligned rectangle: position of the minimum corner and size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    [[nodiscard]] constexpr float xMin() const { return x; }
    [[nodiscard]] constexpr float yMin() const { return y; }
    [[nodiscard]] constexpr float xMax() const { return x + width; }
    [[nodiscard]] constexpr float yMax() const { return y + height; }
    [[nodiscard]] constexpr Vector2 position() const { return {x, y}; }
    [[nodiscard]] constexpr Vector2 size() const { return {width, height}; }
    [[nodiscard]] constexpr Vector2 min() const { return {x, y}; }
    [[nodiscard]] constexpr Vector2 max() const { return {x + width, y + height}; }
    [[nodiscard]] constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The minimum edges are inside and the maximum edges outside, so a point on the border of two
    // adjacent rectangles belongs to just one. A zero or negative size contains nothing.
    [[nodiscard]] constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Whether the two share more than an edge.
    [[nodiscard]] constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;

    // Corners are not sorted: an xmax below xmin gives a negative width.
    [[nodiscard]] static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
};

}  // namespace Engine
