/*
 * Implements the larger scalar, vector, rotation and matrix operations. The functions keep no
 * state: SmoothDamp carries its velocity in the caller's variable, which must be the same one from
 * frame to frame. Rotations are built as quaternions and become matrices in TRS, which eulerAngles
 * also uses to read the angles back. Degenerate input such as a zero direction or a singular
 * matrix mostly falls back to an identity value instead of dividing by zero.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <climits>

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  // Returning target itself prevents overshoot: from 0 to 10 in steps of 3 the values are 3, 6, 9,
  // 10.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // A triangle wave: with length 3, t = 4 stays 4 after Repeat and gives 3 - |4 - 3| = 2.
  return length - std::fabs(t - length);
}

bool Mathf::Approximately(float a, float b) {
  // The tolerance grows with the operands; its lower bound keeps it above zero, so that 0 and 0
  // pass the strict comparison.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}

int Mathf::RoundToInt(float v) {
  // Numbers from outside may be huge or NaN: saturate instead of overflowing the cast.
  if (std::isnan(v)) return 0;
  // As a float this constant is 2^31, so what passes both tests fits an int.
  if (v >= 2147483647.0f) return INT_MAX;
  if (v <= -2147483648.0f) return INT_MIN;
  double f = std::floor(static_cast<double>(v));
  double diff = static_cast<double>(v) - f;
  if (diff > 0.5) return static_cast<int>(f + 1);
  if (diff < 0.5) return static_cast<int>(f);
  // Only exact halves get here: -2.5 has floor -3, which is odd, so the result is -2.
  long long n = static_cast<long long>(f);
  return static_cast<int>(n % 2 == 0 ? n : n + 1);
}

// Critically damped spring (omega = 2 / smoothTime) with the usual polynomial approximation of exp.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime, float maxSpeed) {
  // The lower bound keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the distance limits the speed; target is then shifted to match, which is why the real
  // one was saved. An infinite maxSpeed limits nothing.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Equal answers mean the step passed the target: going from 9 to 10 with output 10.2, both are
  // true, so output becomes 10 and velocity 0.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
  }
  return output;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  Vector3 d = target - current;
  float dist = d.magnitude();
  // The zero test matters when maxDistanceDelta is negative, where d / dist would otherwise divide
  // by zero.
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + d / dist * maxDistanceDelta;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  Vector3 originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  float sqrLen = change.sqrMagnitude();
  // The length is limited rather than each axis, so the direction of travel is kept.
  if (sqrLen > maxChange * maxChange) change = change / std::sqrt(sqrLen) * maxChange;
  target = current - change;
  Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * exp;
  Vector3 output = target + (change + temp) * exp;
  // A positive dot product means output lies beyond the target as seen from current.
  if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : zero();
  }
  return output;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  // A quaternion holds half the angle: 90 degrees about up gives roughly (0, 0.707, 0, 0.707).
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  // The rightmost factor acts first, so swapping factors changes the rotation order that
  // eulerAngles relies on.
  return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) *
         AngleAxis(z, Vector3::forward());
}

Quaternion Quaternion::normalized() const {
  float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n < 1e-9f) return identity();
  return {x / n, y / n, z / n, w / n};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  // Rotates without building a matrix; the shortcut holds for unit quaternions only.
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

static float Wrap360(float degrees) {
  // fmod keeps the sign, so -90 stays -90 and becomes 270 on the next line.
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // A tiny negative angle can round up to 360 after the addition; this brings it back to 0.
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  return r;
}

Vector3 Quaternion::eulerAngles() const {
  Matrix4x4 r = Matrix4x4::TRS(Vector3::zero(), normalized(), Vector3::one());
  // For this rotation order element (1, 2) is -sin(x). Rounding can push it past 1, where asin
  // would return NaN.
  float sx = Mathf::Clamp(-r.At(1, 2), -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(r.At(0, 2), r.At(2, 2));
    ez = std::atan2(r.At(1, 0), r.At(1, 1));
  } else {
    // With x near 90 or -90, y and z turn about the same axis and cannot be told apart, so y takes
    // the whole turn: Euler(90, 50, 20) reads back as about (90, 30, 0).
    ez = 0.0f;
    ey = std::atan2(sx * r.At(0, 1), r.At(0, 0));
  }
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() < 1e-10f) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  // Forward parallel to up leaves no right vector. With the default up, forward is then vertical,
  // so crossing with the z axis works.
  if (r.sqrMagnitude() < 1e-10f) r = Vector3::Cross(Vector3::forward(), f).normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by a component that is not near zero. A half turn about y has trace -1 and
  // m11 largest, so s = 4 and q = (0, 1, 0, 0).
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Near-equal rotations make sin(theta) almost zero, so a normalized linear blend replaces the
  // division below.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as equal, and the cap keeps acos in its domain.
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  // Starts as identity, so the bottom row is already 0, 0, 0, 1.
  Matrix4x4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.At(0, 0) = (1 - 2 * (yy + zz)) * s.x;
  r.At(1, 0) = (2 * (xy + wz)) * s.x;
  r.At(2, 0) = (2 * (xz - wy)) * s.x;
  r.At(0, 1) = (2 * (xy - wz)) * s.y;
  r.At(1, 1) = (1 - 2 * (xx + zz)) * s.y;
  r.At(2, 1) = (2 * (yz + wx)) * s.y;
  r.At(0, 2) = (2 * (xz + wy)) * s.z;
  r.At(1, 2) = (2 * (yz - wx)) * s.z;
  r.At(2, 2) = (1 - 2 * (xx + yy)) * s.z;
  r.At(0, 3) = t.x;
  r.At(1, 3) = t.y;
  r.At(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += At(row, k) * b.At(k, col);
      r.At(row, col) = sum;
    }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
          At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
          At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
          At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

// Inverse of an affine matrix: invert the 3x3 part, then the translation.
Matrix4x4 Matrix4x4::inverse() const {
  float a = At(0, 0), b = At(0, 1), c = At(0, 2);
  float d = At(1, 0), e = At(1, 1), f = At(1, 2);
  float g = At(2, 0), h = At(2, 1), i = At(2, 2);
  float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  Matrix4x4 r;
  // A singular matrix, for example one with a zero scale, yields the identity.
  if (std::fabs(det) < 1e-20f) return r;
  float inv = 1.0f / det;
  r.At(0, 0) = (e * i - f * h) * inv;
  r.At(0, 1) = (c * h - b * i) * inv;
  r.At(0, 2) = (b * f - c * e) * inv;
  r.At(1, 0) = (f * g - d * i) * inv;
  r.At(1, 1) = (a * i - c * g) * inv;
  r.At(1, 2) = (c * d - a * f) * inv;
  r.At(2, 0) = (d * h - e * g) * inv;
  r.At(2, 1) = (b * g - a * h) * inv;
  r.At(2, 2) = (a * e - b * d) * inv;
  Vector3 t{At(0, 3), At(1, 3), At(2, 3)};
  // The inverse must undo the translation after scaling it back: scale 2 with offset 6 becomes
  // scale 0.5 with offset -3.
  Vector3 it = r.MultiplyVector(t);
  r.At(0, 3) = -it.x;
  r.At(1, 3) = -it.y;
  r.At(2, 3) = -it.z;
  return r;
}
