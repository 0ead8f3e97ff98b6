// LpvInjectColor.fx - injects the light a reflective shadow map reflects into a light propagation
// volume: one point per texel of the map, written into the volume cell that holds the texel's
// surface, as the first two bands of spherical harmonics of a cosine lobe around its normal,
// scaled by its reflected flux. Three targets hold the coefficients of red, green and blue.
//
// Vertex stage: no vertex buffer; texel i of the map is point i (SV_VertexID).
// Inputs: t0 the map's world positions (w > 0 where a surface was drawn), t1 its world normals,
// t2 its reflected flux (rgb). The volume's depth slices are the render-target array slices.

// b0 (48 bytes).
//   offset  0  volumeOrigin   world position of the volume's lower corner xyz, w = cell edge length
//   offset 16  volumeSize     cells along x, y, z, w unused
//   offset 32  sourceSize     the map's width and height in texels, their reciprocals
cbuffer InjectBuffer : register(b0)
{
    float4 volumeOrigin;
    float4 volumeSize;
    float4 sourceSize;
};

Texture2D surfacePosition : register(t0);
Texture2D surfaceNormal : register(t1);
Texture2D surfaceFlux : register(t2);

// Spherical-harmonic coefficients (bands 0 and 1) of a clamped cosine lobe around a direction.
static const float cosineBand0 = 0.886227;
static const float cosineBand1 = 1.023328;

// VS -> GS.
struct InjectedPoint
{
    float4 cell : TEXCOORD0;      // cell x, y, z, w = 1 when the texel holds a surface
    float3 normal : NORMAL;
    float3 flux : TEXCOORD1;
};

// GS -> PS.
struct InjectedPixel
{
    float4 position : SV_Position;
    float3 normal : NORMAL;
    float3 flux : TEXCOORD1;
    uint slice : SV_RenderTargetArrayIndex;
};

struct VolumeTargets
{
    float4 red : SV_Target0;
    float4 green : SV_Target1;
    float4 blue : SV_Target2;
};

InjectedPoint VS(uint vertexId : SV_VertexID)
{
    uint width = max(uint(sourceSize.x), 1u);
    int3 texel = int3(vertexId % width, vertexId / width, 0);
    float4 position = surfacePosition.Load(texel);
    float3 normal = surfaceNormal.Load(texel).xyz;

    InjectedPoint output;
    float cellSize = max(volumeOrigin.w, 1e-6);
    // Half a cell along the normal keeps the light out of the surface's own cell.
    float3 cell = (position.xyz + 0.5 * cellSize * normal - volumeOrigin.xyz) / cellSize;
    output.cell = float4(cell, position.w > 0.0 ? 1.0 : 0.0);
    output.normal = normal;
    output.flux = surfaceFlux.Load(texel).rgb;
    return output;
}

[maxvertexcount(1)]
void GS(point InjectedPoint input[1], inout PointStream<InjectedPixel> stream)
{
    float3 cell = floor(input[0].cell.xyz);
    if (input[0].cell.w <= 0.0 || any(cell < 0.0) || any(cell >= volumeSize.xyz))
        return;
    InjectedPixel output;
    float2 uv = (cell.xy + 0.5) / volumeSize.xy;
    output.position = float4(uv.x * 2.0 - 1.0, 1.0 - uv.y * 2.0, 0.0, 1.0);
    output.normal = input[0].normal;
    output.flux = input[0].flux;
    output.slice = uint(cell.z);
    stream.Append(output);
}

float4 cosineLobe(float3 direction)
{
    return float4(cosineBand0, -cosineBand1 * direction.y, cosineBand1 * direction.z, -cosineBand1 * direction.x);
}

VolumeTargets PS(InjectedPixel input)
{
    float3 n = length(input.normal) > 1e-6 ? normalize(input.normal) : float3(0.0, 1.0, 0.0);
    float4 lobe = cosineLobe(n) / 3.141593;
    VolumeTargets output;
    output.red = lobe * input.flux.r;
    output.green = lobe * input.flux.g;
    output.blue = lobe * input.flux.b;
    return output;
}
