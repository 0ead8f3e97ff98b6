/*
 * Creates, sizes, resizes and destroys the GPU targets and pipeline states of 2D and cube render
 * views. A TargetPlan holds what differs between the two forms, so creation, byte counting and
 * release serve both through templates. A view gets four float4 scene targets, a typeless 32-bit
 * depth target, a light target and, optionally, two two-channel blur targets. It also gets a
 * viewport, rasterizer, blend and two depth-stencil states, and for cubes, per-face views.
 * Creation stops at the first failure yet returns the partly built view. releaseTargets undoes
 * everything and either deletes the camera or only clears its target references, which lets resize
 * keep the camera.
 */
#include <string>

#include "core/frame_slots.h"
#include "gpu/gpu_objects.h"
#include "gpu/render_target.h"
#include "platform/gfx/result.h"
#include "platform/os/debug_output.h"
#include "world/render_view.h"

namespace glowmere {

namespace {

using gfx::Format;

// What differs between the two view forms: target flags and sizes, and pipeline states.
struct TargetPlan {
  uint32_t width;
  uint32_t height;
  // Flags are passed unchanged to createRenderTarget and renderTargetBytes.
  uint32_t firstSceneFlags;  // scene target 0
  uint32_t sceneFlags;       // scene targets 1 to 3 and the light target
  uint32_t depthFlags;
  uint32_t firstBlurFlags;
  uint32_t secondBlurFlags;
  // Picks the blend and depth-stencil variants, turns off front-face culling and adds the per-face
  // views.
  bool cube;
};

TargetPlan flatPlan(uint32_t width, uint32_t height) { return {width, height, 3, 3, 5, 0x13, 3, false}; }
// A cube plan is square: every target has faceSize for both width and height.
TargetPlan cubePlan(uint32_t faceSize) { return {faceSize, faceSize, 0x53, 0x43, 0x45, 0x53, 0x43, true}; }

// The plan is read back from the camera's stored size, so width and height (or faceSize) must be
// set on the camera before targets are made, as creation and resize do.
TargetPlan planFor(const RenderView& view) { return flatPlan(view.camera->width, view.camera->height); }
TargetPlan planFor(const CubeRenderView& view) { return cubePlan(view.camera->faceSize); }

// The bytes of the targets makeTargetsAndStates makes by the plan.
uint64_t bytesOf(const TargetPlan& plan, bool shadow) {
  const uint32_t w = plan.width;
  const uint32_t h = plan.height;
  uint64_t bytes = renderTargetBytes(plan.firstSceneFlags, w, h, Format::R32G32B32A32_FLOAT);
  bytes += (sceneTargetCount - 1) * renderTargetBytes(plan.sceneFlags, w, h, Format::R32G32B32A32_FLOAT);
  bytes += renderTargetBytes(plan.depthFlags, w, h, Format::R32_TYPELESS);
  bytes += renderTargetBytes(plan.sceneFlags, w, h, Format::R32G32B32A32_FLOAT);
  if (shadow) {
    bytes += renderTargetBytes(plan.firstBlurFlags, w, h, Format::R32G32_FLOAT);
    bytes += renderTargetBytes(plan.secondBlurFlags, w, h, Format::R32G32_FLOAT);
  }
  return bytes;
}

// Only views with blur targets get a depth bias (6, clamp 8, slope 5). Mirroring reverses triangle
// winding, so a mirrored view culls front faces to keep the same surfaces visible.
gfx::RasterizerDesc solidRasterizerDesc(bool shadow, bool mirrored) {
  gfx::RasterizerDesc desc;
  desc.fillMode = gfx::FillMode::Solid;
  desc.cullMode = mirrored ? gfx::CullMode::Front : gfx::CullMode::Back;
  desc.frontCounterClockwise = false;
  if (shadow) {
    desc.depthBias = 6;
    desc.depthBiasClamp = 8.0f;
    desc.slopeScaledDepthBias = 5.0f;
  }
  desc.depthClipEnable = true;
  return desc;
}

// One/Zero with Add overwrites the target with the source. Independent blending lets target 0 of
// 2D views use a different setting.
gfx::BlendDesc sceneBlendDesc(bool cube) {
  gfx::BlendDesc desc;
  desc.alphaToCoverageEnable = false;
  desc.independentBlendEnable = true;
  for (gfx::RenderTargetBlendDesc& target : desc.renderTarget) {
    target.blendEnable = true;
    target.srcBlend = target.srcBlendAlpha = gfx::Blend::One;
    target.destBlend = target.destBlendAlpha = gfx::Blend::Zero;
    target.blendOp = target.blendOpAlpha = gfx::BlendOp::Add;
    target.renderTargetWriteMask = gfx::colorWriteAll;
  }
  // A 2D view blends its surface target by coverage (water); a cube view writes all targets as they are.
  if (!cube) {
    gfx::RenderTargetBlendDesc& surface = desc.renderTarget[0];
    surface.srcBlend = surface.srcBlendAlpha = gfx::Blend::SrcAlpha;
    surface.destBlend = surface.destBlendAlpha = gfx::Blend::InvSrcAlpha;
  }
  return desc;
}

// Depth passes where Less. The depth and stencil write masks follow `writes`. 2D views enable
// stencil and increment it where the depth test fails, while cube views leave stencil off.
gfx::DepthStencilDesc depthDesc(bool cube, bool writes) {
  gfx::DepthStencilDesc desc;
  desc.depthEnable = true;
  desc.depthWriteMask = writes ? gfx::DepthWriteMask::All : gfx::DepthWriteMask::Zero;
  desc.depthFunc = gfx::ComparisonFunc::Less;
  desc.stencilEnable = !cube;
  desc.stencilReadMask = 0xFF;
  desc.stencilWriteMask = writes ? 0xFF : 0;
  gfx::DepthStencilOpDesc face;
  face.stencilFailOp = gfx::StencilOp::Keep;
  face.stencilDepthFailOp = cube ? gfx::StencilOp::Keep : gfx::StencilOp::Incr;
  face.stencilPassOp = gfx::StencilOp::Keep;
  face.stencilFunc = gfx::ComparisonFunc::Always;
  desc.frontFace = face;
  desc.backFace = face;
  return desc;
}

// Makes one target into `slot` and, for the six camera-visible ones, its camera reference.
template <typename View>
int32_t makeTarget(gfx::Device& device, View& view, RenderTarget*& slot, int refIndex, uint32_t flags, uint32_t width,
                   uint32_t height, Format format) {
  int32_t result = gfx::resultOk;
  slot = createRenderTarget(device, flags, width, height, format, &result);
  // refIndex -1 leaves the camera untouched, as for the blur targets. The reference is written
  // even when creation failed, holding whatever createRenderTarget returned.
  if (refIndex >= 0) view.camera->targetRefs[refIndex] = slot;
  return result;
}

gfx::ViewDesc faceViewDesc(gfx::Format format, int face) {
  gfx::ViewDesc desc;
  desc.format = format;
  desc.dimension = gfx::ViewDimension::Texture2DArray;
  // A one-slice Texture2DArray view selects a single cube face; face f is slice f.
  desc.firstSlice = static_cast<uint32_t>(face);
  desc.sliceCount = 1;
  return desc;
}

// One view per face of each scene target and of the depth target (cube views only).
template <typename View>
int32_t makeFaceViews(gfx::Device& device, View& view) {
  // Stops at the first failing view and returns its result; views already made stay in the arrays
  // for releaseTargets to release.
  for (int face = 0; face < cubeFaceCount; ++face) {
    for (int i = 0; i < sceneTargetCount; ++i) {
      const gfx::ViewDesc desc = faceViewDesc(Format::R32G32B32A32_FLOAT, face);
      const int32_t result = device.createRenderTargetView(view.sceneTargets[i]->texture, &desc,
                                                           &view.faceTargetViews[face][i]);
      if (result < 0) return result;
    }
    // The depth face views use D32_FLOAT, a typed view over the R32_TYPELESS depth texture.
    const gfx::ViewDesc desc = faceViewDesc(Format::D32_FLOAT, face);
    const int32_t result =
        device.createDepthStencilView(view.depthTarget->texture, &desc, &view.faceDepthViews[face]);
    if (result < 0) return result;
  }
  return gfx::resultOk;
}

// Targets and states of a view, in order, stopping at the first failure.
template <typename View>
int32_t makeTargetsAndStates(gfx::Device& device, View& view, bool shadow, bool mirrored) {
  const TargetPlan plan = planFor(view);
  const uint32_t w = plan.width;
  const uint32_t h = plan.height;
  int32_t result = gfx::resultOk;
  // The loop condition stops at the first failure; later targets stay null.
  for (int i = 0; i < sceneTargetCount && result >= 0; ++i) {
    result = makeTarget(device, view, view.sceneTargets[i], i, i == 0 ? plan.firstSceneFlags : plan.sceneFlags, w, h,
                        Format::R32G32B32A32_FLOAT);
  }
  // Camera reference slots are 0 to 3 for the scene targets, 4 for depth and 5 for the light
  // target; blur targets have none.
  if (result >= 0) result = makeTarget(device, view, view.depthTarget, 4, plan.depthFlags, w, h, Format::R32_TYPELESS);
  if (result >= 0) result = makeTarget(device, view, view.lightTarget, 5, plan.sceneFlags, w, h, Format::R32G32B32A32_FLOAT);
  if (shadow) {
    if (result >= 0) result = makeTarget(device, view, view.blurTargets[0], -1, plan.firstBlurFlags, w, h, Format::R32G32_FLOAT);
    if (result >= 0) result = makeTarget(device, view, view.blurTargets[1], -1, plan.secondBlurFlags, w, h, Format::R32G32_FLOAT);
  }
  // Once any target failed, no viewport or state is made and the partly built view goes back to
  // the caller.
  if (result < 0) return result;
  view.viewport = new gfx::Viewport{fullViewportOf(w, h)};
  // The cube check means a cube view never culls front faces, whatever is passed.
  result = device.createRasterizerState(solidRasterizerDesc(shadow, mirrored && !plan.cube), &view.solidRasterizer);
  if (result < 0) return result;
  // Scene target views are the targets' own views, not new objects, so releaseTargets only nulls
  // them.
  for (int i = 0; i < sceneTargetCount; ++i) view.sceneTargetViews[i] = view.sceneTargets[i]->targetView;
  result = device.createBlendState(sceneBlendDesc(plan.cube), &view.blendState);
  if (result < 0) return result;
  result = device.createDepthStencilState(depthDesc(plan.cube, true), &view.depthWriteState);
  if (result < 0) return result;
  result = device.createDepthStencilState(depthDesc(plan.cube, false), &view.depthReadState);
  // 2D views are complete here; cube views still need their per-face views.
  if (result < 0 || !plan.cube) return result;
  return makeFaceViews(device, view);
}

template <typename T>
void releaseObject(T*& object) {
  // Nulling after release makes a second release of the same view do nothing, as when a view whose
  // resize failed is later destroyed.
  if (object != nullptr) object->release();
  object = nullptr;
}

template <typename View>
void releaseTargets(View& view, bool cameraGoes) {
  // Without cameraGoes, as on resize, the camera stays. Its six target references are cleared,
  // because the targets they point to are destroyed next.
  if (cameraGoes) {
    delete view.camera;
    view.camera = nullptr;
  } else if (view.camera != nullptr) {
    for (RenderTarget*& ref : view.camera->targetRefs) ref = nullptr;
  }
  for (RenderTarget*& target : view.sceneTargets) {
    destroyRenderTarget(target);
    target = nullptr;
  }
  for (RenderTarget** target : {&view.depthTarget, &view.lightTarget, &view.blurTargets[0], &view.blurTargets[1]}) {
    destroyRenderTarget(*target);
    *target = nullptr;
  }
  for (auto& targetView : view.sceneTargetViews) targetView = nullptr;
  delete view.viewport;
  view.viewport = nullptr;
  releaseObject(view.solidRasterizer);
  releaseObject(view.depthWriteState);
  releaseObject(view.depthReadState);
  releaseObject(view.blendState);
  for (auto& face : view.faceTargetViews) {
    for (auto& targetView : face) releaseObject(targetView);
  }
  for (auto& depthView : view.faceDepthViews) releaseObject(depthView);
}

bool refuseViewId(int32_t viewId, int32_t* result) {
  // Only ids from 0 to below maxViews pass. Example: with room for 15 views, ids 0 to 14 are made,
  // while 15 or -1 get resultInvalidCall, a debug message and no view.
  if (viewId >= 0 && viewId < maxViews) return false;
  os::debugOutput("view " + std::to_string(viewId) +
                  " is not made: a scene has room for 15 views, the main view included\n");
  if (result != nullptr) *result = gfx::resultInvalidCall;
  return true;
}

}  // namespace

RenderView* createRenderView(gfx::Device& device, int32_t viewId, uint32_t width, uint32_t height, bool hasBlurTargets,
                             bool mirrored, int32_t* result) {
  // A refused id returns nullptr. Any other failure returns a view that the caller still has to
  // destroy.
  if (refuseViewId(viewId, result)) return nullptr;
  auto* view = new RenderView;
  view->viewId = viewId;
  view->camera = new ViewCamera;
  view->camera->width = width;
  view->camera->height = height;
  const int32_t outcome = makeTargetsAndStates(device, *view, hasBlurTargets, mirrored);
  // Options are recorded only on success. A failed view keeps hasBlurTargets false, so
  // bindBlurTarget refuses it and clearLightTargets skips its blur targets.
  if (outcome >= 0) {
    view->hasBlurTargets = hasBlurTargets;
    view->mirrored = mirrored;
  }
  // result is written on success too, not only on failure.
  if (result != nullptr) *result = outcome;
  return view;
}

CubeRenderView* createCubeRenderView(gfx::Device& device, int32_t viewId, uint32_t faceSize, bool hasBlurTargets,
                                     int32_t* result) {
  if (refuseViewId(viewId, result)) return nullptr;
  auto* view = new CubeRenderView;
  view->viewId = viewId;
  view->camera = new CubeCamera;
  view->camera->faceSize = faceSize;
  const int32_t outcome = makeTargetsAndStates(device, *view, hasBlurTargets, false);
  if (outcome >= 0) view->hasBlurTargets = hasBlurTargets;
  if (result != nullptr) *result = outcome;
  return view;
}

uint64_t renderViewBytes(uint32_t width, uint32_t height, bool hasBlurTargets) {
  return bytesOf(flatPlan(width, height), hasBlurTargets);
}

uint64_t cubeRenderViewBytes(uint32_t faceSize, bool hasBlurTargets) {
  return bytesOf(cubePlan(faceSize), hasBlurTargets);
}

void destroyRenderView(RenderView* view) {
  if (view == nullptr) return;
  // The mirror source is another view's camera; it is unlinked here, not freed.
  if (view->camera != nullptr) view->camera->mirrorSource = nullptr;
  releaseTargets(*view, true);
  delete view;
}

void destroyCubeRenderView(CubeRenderView* view) {
  if (view == nullptr) return;
  releaseTargets(*view, true);
  delete view;
}

int32_t resizeRenderView(gfx::Device& device, RenderView& view, uint32_t width, uint32_t height) {
  const bool shadow = view.hasBlurTargets;
  // The camera stays. hasBlurTargets and mirrored are left as they are, so the same options are
  // rebuilt below.
  releaseTargets(view, false);
  view.camera->width = width;
  view.camera->height = height;
  // setProjection gets the camera's own near plane, far plane and field of view; only the new
  // width and height change the result.
  setProjection(*view.camera, view.camera->nearPlane, view.camera->farPlane, view.camera->fieldOfView);
  // The resize runs between two update frames, so both slots take the new aspect ratio: a camera
  // whose projection no kind rewrites each frame (the main view without an eye node) would
  // otherwise alternate between the old and the new one.
  view.camera->projection[renderSlot] = view.camera->projection[updateSlot];
  // Returns the first failure. The view then holds the partly remade targets, which
  // destroyRenderView still releases.
  return makeTargetsAndStates(device, view, shadow, view.mirrored);
}

}  // namespace glowmere
