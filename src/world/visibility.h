#pragma once

#include "formats/bounding_volume.h"
#include "world/render_view.h"
#include "world/world.h"

namespace glowmere {

// The six culling planes of a 2D view (near, far, top, bottom, left, right) from its camera's
// update-slot eye, at and up points. The side planes take in at least what the projection shows.
void computeViewFrustum(RenderView& view);
// The six planes of a cube view's culling box: the cube of half-edge farPlane around its position.
void computeCubeCullingBox(CubeRenderView& view);

// The local bounds moved by a world matrix; the radius is kept as it is.
void transformBounds(BoundingVolume& worldBounds, const BoundingVolume& localBounds, const math::Matrix& world);
// -1 when the bounds lie outside the planes, otherwise the distance from the eye to the farthest
// corner.
float cullAndMeasure(const math::Plane (&planes)[frustumPlaneCount], const BoundingVolume& bounds, const math::Vec3& eye);

// Puts the node's entry for the view at the head of the view's update-slot list. The lists are
// put in order once the pass is over (orderViewList, orderCubeList): 2D lists by decreasing key
// (equal keys in insertion order), cube lists by increasing key (a new entry before equal ones).
void insertIntoViewList(SceneNode& node, RenderView& view, float key);
void insertIntoCubeList(SceneNode& node, CubeRenderView& view, float key);

// Fills the update-slot draw lists of the main view and of every active view with the visible
// nodes of the subtree.
void visibilityPass(SceneNode& node, World& world);

}  // namespace glowmere
