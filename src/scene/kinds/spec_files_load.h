#pragma once

#include "description/kind_specs.h"
#include "platform/gfx/device.h"

namespace glowmere {

struct GpuMesh;
struct RenderTarget;

// Makes on `device` what the lines of a spec file that count name: the mesh of the last mesh line
// whose file gives one, then the last line of each texture field (also an image that cannot be
// loaded replaces the texture: it then has nothing to show). Fields without a line keep what they
// hold.
void loadSpecFiles(gfx::Device& device, const KindSpec& spec, GpuMesh*& mesh, RenderTarget*& tex,
                   RenderTarget*& atttex, RenderTarget*& normtex);

}  // namespace glowmere
