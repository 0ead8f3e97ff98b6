/*
 * Rebuilds a node's local matrix and its inverse from animated tracks on each update. In look-at
 * mode, the eye, at and up tracks give a left-handed view matrix; that matrix is the inverse, and
 * local is its inversion. Otherwise scale, X, Y and Z rotation and translation are composed in
 * that order. The inverse then undoes them in reverse order with negated angles and reciprocal
 * scale, with no general inversion.
 */
#include "world/node_transform.h"

#include "core/frame_slots.h"

namespace glowmere {

using namespace math;

void buildNodeTransform(NodeTransform& transform, float delta) {
  const int u = updateSlot;
  transform.local = matrixIdentity();
  transform.localInverse = matrixIdentity();
  if (transform.lookAtMode) {
    evaluate(transform.eye, delta);
    evaluate(transform.at, delta);
    evaluate(transform.up, delta);
    transform.localInverse = matrixLookAtLH(transform.eye.value[u], transform.at.value[u], transform.up.value[u]);
    matrixInverse(transform.local, transform.localInverse);
    return;
  }
  evaluate(transform.translation, delta);
  evaluate(transform.rotationX, delta);
  evaluate(transform.rotationY, delta);
  evaluate(transform.rotationZ, delta);
  evaluate(transform.scale, delta);
  const float s = transform.scale.value[u];
  const Vec3 t = transform.translation.value[u];
  const float a = transform.rotationX.value[u];
  const float b = transform.rotationY.value[u];
  const float c = transform.rotationZ.value[u];

  Matrix local = matrixScaling(s, s, s);
  local = matrixMultiply(local, matrixRotationX(a));
  local = matrixMultiply(local, matrixRotationY(b));
  local = matrixMultiply(local, matrixRotationZ(c));
  transform.local = matrixMultiply(local, matrixTranslation(t.x, t.y, t.z));

  // A node scaled to nothing has no inverse; its inverse collapses to the origin too instead of
  // filling the matrices with infinities.
  const float inverseScale = s != 0.0f ? 1.0f / s : 0.0f;
  Matrix inverse = matrixTranslation(-t.x, -t.y, -t.z);
  inverse = matrixMultiply(inverse, matrixRotationZ(-c));
  inverse = matrixMultiply(inverse, matrixRotationY(-b));
  inverse = matrixMultiply(inverse, matrixRotationX(-a));
  transform.localInverse = matrixMultiply(inverse, matrixScaling(inverseScale, inverseScale, inverseScale));
}

}  // namespace glowmere
