#pragma once

#include <cstdint>

#include "platform/gfx/format.h"
#include "platform/gfx/object.h"
#include "platform/gfx/resources.h"

namespace glowmere::gfx {

enum class ViewDimension { Texture2D, Texture2DArray, TextureCube, Texture3D };

inline constexpr uint32_t allRemaining = 0xFFFFFFFFu;  // "all levels" / "all slices" in a view

// A view of the mips and array slices (or depth slices) of one texture. A shader-resource view
// covers mipLevels levels from mostDetailedMip; render-target and depth views cover one level
// (mostDetailedMip is the mip slice) and sliceCount slices from firstSlice.
struct ViewDesc {
  Format format = Format::UNKNOWN;
  ViewDimension dimension = ViewDimension::Texture2D;
  uint32_t mostDetailedMip = 0;
  uint32_t mipLevels = allRemaining;
  uint32_t firstSlice = 0;
  uint32_t sliceCount = allRemaining;
};

// Views hold a reference to their resource.
class View : public Object {
 public:
  const ViewDesc& desc() const { return description; }
  Resource* resource() const { return viewed; }

 protected:
  View(Resource* resource, const ViewDesc& desc) : description(desc), viewed(resource) {
    viewed->addRef();
  }
  ~View() override { viewed->release(); }
  ViewDesc description;

 private:
  Resource* viewed;
};

class ShaderResourceView : public View {
 protected:
  using View::View;
};

class RenderTargetView : public View {
 protected:
  using View::View;
};

class DepthStencilView : public View {
 protected:
  using View::View;
};

}  // namespace glowmere::gfx
