// LpvPropagation.fx - one propagation step of a light propagation volume: every cell gathers the
// light its six neighbours send towards it, attenuated by the blocking potential of the geometry
// volume between them, and stores it again as the first two bands of spherical harmonics (one
// target each for red, green and blue).
//
// The program draws the full-screen quad once per depth slice (instanced); the instance index picks
// the render-target array slice. Inputs: t0, t1, t2 the red, green and blue volumes of the step
// before, t3 the geometry volume (blocking potential, offset by half a cell).

// b0 (32 bytes).
//   offset  0  volumeSize     cells along x, y, z, w = 1 to apply the geometry volume, 0 to ignore it
//   offset 16  propagation    x = share of the gathered light kept per step, yzw unused
cbuffer PropagationBuffer : register(b0)
{
    float4 volumeSize;
    float4 propagation;
};

Texture3D redVolume : register(t0);
Texture3D greenVolume : register(t1);
Texture3D blueVolume : register(t2);
Texture3D geometryVolume : register(t3);

static const float evaluateBand0 = 0.282095;
static const float evaluateBand1 = 0.488603;
static const float cosineBand0 = 0.886227;
static const float cosineBand1 = 1.023328;
static const int3 neighbourOffsets[6] = {
    int3(1, 0, 0), int3(-1, 0, 0), int3(0, 1, 0), int3(0, -1, 0), int3(0, 0, 1), int3(0, 0, -1)
};

struct QuadVertex
{
    float2 position : POSITION;
    float2 texcoord : TEXCOORD0;
};

// VS -> GS.
struct SliceVertex
{
    float4 position : SV_Position;
    float2 texcoord : TEXCOORD0;
    nointerpolation uint slice : TEXCOORD1;
};

// GS -> PS.
struct SlicePixel
{
    float4 position : SV_Position;
    float2 texcoord : TEXCOORD0;
    uint slice : SV_RenderTargetArrayIndex;
};

struct VolumeTargets
{
    float4 red : SV_Target0;
    float4 green : SV_Target1;
    float4 blue : SV_Target2;
};

SliceVertex VS(QuadVertex input, uint instance : SV_InstanceID)
{
    SliceVertex output;
    output.position = float4(input.position, 0.0, 1.0);
    output.texcoord = input.texcoord;
    output.slice = instance;
    return output;
}

[maxvertexcount(3)]
void GS(triangle SliceVertex input[3], inout TriangleStream<SlicePixel> stream)
{
    [unroll]
    for (int k = 0; k < 3; ++k)
    {
        SlicePixel output;
        output.position = input[k].position;
        output.texcoord = input[k].texcoord;
        output.slice = input[0].slice;
        stream.Append(output);
    }
    stream.RestartStrip();
}

float4 evaluate(float3 direction)
{
    return float4(evaluateBand0, -evaluateBand1 * direction.y, evaluateBand1 * direction.z, -evaluateBand1 * direction.x);
}

float4 cosineLobe(float3 direction)
{
    return float4(cosineBand0, -cosineBand1 * direction.y, cosineBand1 * direction.z, -cosineBand1 * direction.x);
}

VolumeTargets PS(SlicePixel input)
{
    int3 size = int3(max(volumeSize.xyz, 1.0));
    int3 cell = int3(int2(input.position.xy), int(input.slice));

    float4 red = 0.0;
    float4 green = 0.0;
    float4 blue = 0.0;
    [unroll]
    for (int i = 0; i < 6; ++i)
    {
        int3 neighbour = cell + neighbourOffsets[i];
        if (any(neighbour < 0) || any(neighbour >= size))
            continue;
        // The light travels from the neighbour towards this cell.
        float3 direction = -float3(neighbourOffsets[i]);
        float4 towards = evaluate(direction);
        float transfer = 1.0;
        if (volumeSize.w > 0.0)
        {
            int3 between = clamp(min(cell, neighbour), 0, size - 1);
            transfer = 1.0 - saturate(dot(geometryVolume.Load(int4(between, 0)), evaluate(-direction)));
        }
        float3 flux = float3(max(dot(redVolume.Load(int4(neighbour, 0)), towards), 0.0),
                             max(dot(greenVolume.Load(int4(neighbour, 0)), towards), 0.0),
                             max(dot(blueVolume.Load(int4(neighbour, 0)), towards), 0.0)) * transfer;
        float4 lobe = cosineLobe(direction) / 3.141593;
        red += lobe * flux.r;
        green += lobe * flux.g;
        blue += lobe * flux.b;
    }
    float keep = propagation.x > 0.0 ? propagation.x : 1.0;
    VolumeTargets output;
    output.red = red * keep;
    output.green = green * keep;
    output.blue = blue * keep;
    return output;
}
