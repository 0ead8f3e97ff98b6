// What a light's lighting pass reads of its light view: the scene pass of a light view draws only
// the scene targets that some later pass reads, so a lighting shader that reads one must find it
// drawn.
#include <gtest/gtest.h>

#include <string>

#include "frame_test_support.h"

namespace glowmere::frametest {
namespace {

constexpr float frameDelta = 1.0f / 30.0f;

// A spot lighting shader that adds, stretched over the screen, either the spot view's surface
// target (t0: the albedo of what the light sees, opaque black where it sees nothing) or nothing.
std::string spotLighting(bool readsSurface) {
  return std::string(R"(
Texture2D lightSurface : register(t0);
struct QuadVertex { float2 position : POSITION; float2 texcoord : TEXCOORD0; };
struct QuadPixel { float4 position : SV_Position; float2 texcoord : TEXCOORD0; };
QuadPixel VS(QuadVertex input)
{
    QuadPixel output;
    output.position = float4(input.position, 0.0, 1.0);
    output.texcoord = input.texcoord;
    return output;
}
float4 PS(QuadPixel input) : SV_Target
{
)") + (readsSurface ? R"(
    uint width, height;
    lightSurface.GetDimensions(width, height);
    int2 texel = int2(input.texcoord * float2(width, height));
    return float4(lightSurface.Load(int3(texel, 0)).rgb, 0.0);
)"
                                         : "    return 0.0;\n") +
         "}\n";
}

double meanWithSpotLighting(bool readsSurface, const std::string& name) {
  ScenePlayer scene("lit_scene", {{"PostShadow.fx", spotLighting(readsSurface)}});
  EXPECT_TRUE(scene.started());
  const Picture picture = scene.play(2, frameDelta);
  picture.keep(name);
  return picture.mean();
}

// The spot light of the fixture looks down on the ground and the box, whose albedo is white where
// no texture is given: read through t0, its view's surface target brightens the whole picture.
TEST(FrameLightView, ALightingShaderThatReadsTheLightViewsSurfaceTargetFindsItDrawn) {
  const double without = meanWithSpotLighting(false, "spot_reads_nothing");
  const double with = meanWithSpotLighting(true, "spot_reads_surface");
  EXPECT_GT(with, without + 5.0) << "the spot view's surface target reads as cleared: mean " << with
                                  << " against " << without << " without it";
}

}  // namespace
}  // namespace glowmere::frametest
