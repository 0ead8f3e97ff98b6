// LpvRender.fx - the indirect light of a light propagation volume on the main view: per pixel, the
// volume's spherical harmonics (trilinearly interpolated at the world position) evaluated against
// the normal give the incoming light, which the albedo reflects:
//   result = albedo x max(SH . evaluate(-N), 0) / pi x intensity
//
// Inputs: t0 world positions (w > 0 where geometry was drawn), t1 world normals, t2 albedo (scene
// targets 2, 1 and 0), t3, t4, t5 the red, green and blue volumes; s0 a linear sampler.

// b0 (48 bytes).
//   offset  0  volumeOrigin   world position of the volume's lower corner xyz, w = cell edge length
//   offset 16  volumeSize     cells along x, y, z, w unused
//   offset 32  intensity      x = scale of the indirect light, yzw unused
cbuffer RenderBuffer : register(b0)
{
    float4 volumeOrigin;
    float4 volumeSize;
    float4 intensity;
};

Texture2D scenePosition : register(t0);
Texture2D sceneNormal : register(t1);
Texture2D sceneSurface : register(t2);
Texture3D redVolume : register(t3);
Texture3D greenVolume : register(t4);
Texture3D blueVolume : register(t5);
SamplerState linearSampler : register(s0);

static const float evaluateBand0 = 0.282095;
static const float evaluateBand1 = 0.488603;

struct QuadVertex
{
    float2 position : POSITION;
    float2 texcoord : TEXCOORD0;
};

struct QuadPixel
{
    float4 position : SV_Position;
    float2 texcoord : TEXCOORD0;
};

QuadPixel VS(QuadVertex input)
{
    QuadPixel output;
    output.position = float4(input.position, 0.0, 1.0);
    output.texcoord = input.texcoord;
    return output;
}

float4 PS(QuadPixel input) : SV_Target
{
    int3 texel = int3(input.position.xy, 0);
    float4 position = scenePosition.Load(texel);
    if (!(position.w > 0.0))
        return 0.0;
    float3 n = sceneNormal.Load(texel).xyz;
    if (!(length(n) > 1e-6))
        return 0.0;
    n = normalize(n);

    float cellSize = max(volumeOrigin.w, 1e-6);
    float3 uvw = (position.xyz - volumeOrigin.xyz) / (cellSize * max(volumeSize.xyz, 1.0));
    if (any(uvw < 0.0) || any(uvw > 1.0))
        return 0.0;

    float4 incoming = float4(evaluateBand0, evaluateBand1 * n.y, -evaluateBand1 * n.z, evaluateBand1 * n.x);
    float3 light = float3(dot(redVolume.SampleLevel(linearSampler, uvw, 0.0), incoming),
                          dot(greenVolume.SampleLevel(linearSampler, uvw, 0.0), incoming),
                          dot(blueVolume.SampleLevel(linearSampler, uvw, 0.0), incoming));
    float3 albedo = sceneSurface.Load(texel).rgb;
    return float4(albedo * max(light, 0.0) / 3.141593 * intensity.x, 0.0);
}
