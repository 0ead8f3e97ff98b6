#pragma once

#include <cmath>

namespace glowmere::tools {

constexpr double pi = 3.14159265358979323846;

struct Vec2 {
  double x = 0, y = 0;
};

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(double s, Vec3 a) { return a * s; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double length(Vec3 a) { return std::sqrt(dot(a, a)); }
inline Vec3 normalize(Vec3 a) {
  const double l = length(a);
  return l > 0 ? a * (1.0 / l) : a;
}

// Turns a vector about the y axis by `angle` radians (x towards z).
inline Vec3 rotateY(Vec3 a, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {a.x * c - a.z * s, a.y, a.x * s + a.z * c};
}

// Turns a vector about an axis through the origin by `angle` radians (Rodrigues' formula).
inline Vec3 rotateAbout(Vec3 a, Vec3 axis, double angle) {
  const Vec3 k = normalize(axis);
  const double c = std::cos(angle), s = std::sin(angle);
  return a * c + cross(k, a) * s + k * (dot(k, a) * (1.0 - c));
}

}  // namespace glowmere::tools
