#pragma once
// Small value types shared by the whole engine: positions in world units, angles in degrees.

#include <cmath>
#include <compare>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  friend bool operator==(const Vec3&, const Vec3&) = default;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
};

/// Component-wise product (scales).
inline Vec3 mul(Vec3 a, Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}

inline float length(Vec3 v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

/// Divides component-wise; a zero divisor gives 0 rather than infinity (a collapsed parent).
inline Vec3 safe_div(Vec3 a, Vec3 b) {
  auto d = [](float p, float q) { return q == 0.0f ? 0.0f : p / q; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

/// An angle in degrees brought into [0, 360), as angles are read back from objects.
inline float normalize_degrees(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;  // fmod of a tiny negative can round up to exactly 360
  return r;
}

inline Vec3 normalize_degrees(Vec3 e) {
  return {normalize_degrees(e.x), normalize_degrees(e.y), normalize_degrees(e.z)};
}

/// Rotates (x, y) by the angle whose cosine and sine are given, counter-clockwise about the origin.
inline Vec3 rotate_z(Vec3 v, double cos, double sin) {
  return {static_cast<float>(cos * v.x - sin * v.y), static_cast<float>(sin * v.x + cos * v.y),
          v.z};
}

/// Rotates (x, y) by `degrees` counter-clockwise about the origin.
inline Vec3 rotate_z(Vec3 v, float degrees) {
  if (degrees == 0.0f) return v;  // most objects stand upright: skip the trigonometry
  const double r = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
  return rotate_z(v, std::cos(r), std::sin(r));
}

/// RGBA colour, each channel 0..1. Sprites are multiplied by it.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
