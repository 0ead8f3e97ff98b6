// PostAmbientGlow.fx - the ambient term of the main view.
//
// "PS" (half size, into the single-channel ambient-glow target) computes screen-space ambient
// occlusion from the main view's world positions (t0) and normals (t1) and a tiled random texture
// (t5, "textures/ssaoRndTex.png": rgb holds a random vector as 0.5 + 0.5 v, one per texel; it is
// repeated over the screen texel for texel):
//   16 sample points P + radius x d within a hemisphere around the normal N (a fixed kernel of
//   directions of growing length, reflected about the pixel's random vector, radius 0.5 world
//   units) are projected into the main view with its view matrix and field of view; a sample counts
//   as occluded when the surface seen there lies more than 0.025 units in front of it, weighted by
//   smoothstep(0, 1, radius / |depth(P) - depth(occluder)|) so that distant surfaces do not darken.
//   occlusion = 1 - 0.9 x (occluded weight / 16)
//   output    = occlusion x (0.7 + 0.3 x (0.5 + 0.5 N.y))   (faces turned up see more of the sky)
// Where nothing was drawn the output is 1.
//
// "ApplyPS" (full size, added onto the main view's light target) composites
//   albedo (t2, scene target 0) x ambientLevel x ambient glow (t3, bilinear from half size)
//   + the blurred glow (t4, bilinear from half size)
// with ambientLevel = 0.25.
//
// The view matrix and field of view reach only the vertex stage (b0); "VS" hands them to the pixel
// stage unchanged.

// b0 (vertex stage, 80 bytes).
//   offset  0  view          the main camera's view matrix
//   offset 64  fieldOfView   vertical field of view in radians, in all four components
cbuffer CameraBuffer : register(b0)
{
    row_major float4x4 view;
    float4 fieldOfView;
};

Texture2D scenePosition : register(t0);
Texture2D sceneNormal : register(t1);
Texture2D sceneSurface : register(t2);
Texture2D ambientGlow : register(t3);
Texture2D blurredGlow : register(t4);
Texture2D randomTexture : register(t5);
SamplerState linearWrapSampler : register(s0);
SamplerState pointClampSampler : register(s1);

static const float ambientLevel = 0.25;
static const float occlusionRadius = 0.5;
static const float occlusionBias = 0.025;
static const int kernelSize = 16;
static const float3 occlusionKernel[16] = {
    float3(-0.0420, -0.0833, 0.0360),
    float3(-0.0984, 0.0083, -0.0309),
    float3(0.0178, -0.0239, 0.1101),
    float3(0.0911, -0.0920, 0.0235),
    float3(0.1116, -0.1025, 0.0383),
    float3(0.1260, -0.0506, -0.1298),
    float3(0.0870, -0.0476, -0.2037),
    float3(0.1830, 0.1237, -0.1591),
    float3(0.0631, 0.0214, 0.3181),
    float3(-0.3142, -0.0674, 0.2116),
    float3(0.2360, 0.3711, 0.1024),
    float3(0.4266, -0.2116, 0.2219),
    float3(0.4361, 0.3693, -0.2024),
    float3(-0.5044, -0.2674, 0.3949),
    float3(-0.6338, -0.4315, -0.1865),
    float3(0.7465, -0.4544, -0.1737)
};

struct QuadVertex
{
    float2 position : POSITION;
    float2 texcoord : TEXCOORD0;
};

struct QuadPixel
{
    float4 position : SV_Position;
    float2 texcoord : TEXCOORD0;
    nointerpolation float4 viewRow0 : TEXCOORD1;
    nointerpolation float4 viewRow1 : TEXCOORD2;
    nointerpolation float4 viewRow2 : TEXCOORD3;
    nointerpolation float4 viewRow3 : TEXCOORD4;
    nointerpolation float4 projectionScale : TEXCOORD5;
};

QuadPixel VS(QuadVertex input)
{
    QuadPixel output;
    output.position = float4(input.position, 0.0, 1.0);
    output.texcoord = input.texcoord;
    output.viewRow0 = view[0];
    output.viewRow1 = view[1];
    output.viewRow2 = view[2];
    output.viewRow3 = view[3];
    // 1 / tan(fov / 2): the y scale of a perspective projection with this field of view.
    float halfAngle = clamp(fieldOfView.x * 0.5, 1e-3, 1.56);
    output.projectionScale = float4(1.0 / tan(halfAngle), 0.0, 0.0, 0.0);
    return output;
}

float3 toView(QuadPixel input, float3 p)
{
    return (p.x * input.viewRow0 + p.y * input.viewRow1 + p.z * input.viewRow2 + input.viewRow3).xyz;
}

float4 PS(QuadPixel input) : SV_Target
{
    uint width, height;
    scenePosition.GetDimensions(width, height);
    int2 last = int2(max(width, 1u), max(height, 1u)) - 1;
    int2 texel = min(int2(input.position.xy) * 2, last);

    float4 position = scenePosition.Load(int3(texel, 0));
    if (!(position.w > 0.0))
        return 1.0;
    float3 p = position.xyz;
    float3 n = sceneNormal.Load(int3(texel, 0)).xyz;
    float nLength = length(n);
    if (!(nLength > 1e-6))
        return 1.0;
    n /= nLength;

    uint randomWidth, randomHeight;
    randomTexture.GetDimensions(randomWidth, randomHeight);
    uint2 randomTexel = uint2(input.position.xy) % uint2(max(randomWidth, 1u), max(randomHeight, 1u));
    float3 randomVector = randomTexture.Load(int3(randomTexel, 0)).xyz * 2.0 - 1.0;
    float randomLength = length(randomVector);
    bool reflectKernel = randomLength > 1e-3;
    randomVector = reflectKernel ? randomVector / randomLength : float3(0.0, 0.0, 1.0);

    float yScale = input.projectionScale.x;
    float xScale = yScale * float(max(height, 1u)) / float(max(width, 1u));
    float depth = toView(input, p).z;

    float occluded = 0.0;
    for (int i = 0; i < kernelSize; ++i)
    {
        float3 d = reflectKernel ? reflect(occlusionKernel[i], randomVector) : occlusionKernel[i];
        d = dot(d, n) < 0.0 ? -d : d;
        float3 samplePoint = toView(input, p + occlusionRadius * d);
        if (samplePoint.z <= 1e-3)
            continue;
        float2 ndc = samplePoint.xy * float2(xScale, yScale) / samplePoint.z;
        float2 uv = float2(ndc.x * 0.5 + 0.5, 0.5 - ndc.y * 0.5);
        if (any(uv < 0.0) || any(uv > 1.0))
            continue;
        float4 occluder = scenePosition.SampleLevel(pointClampSampler, uv, 0.0);
        if (!(occluder.w > 0.0))
            continue;
        float occluderDepth = toView(input, occluder.xyz).z;
        if (occluderDepth < samplePoint.z - occlusionBias)
            occluded += smoothstep(0.0, 1.0, occlusionRadius / max(abs(depth - occluderDepth), 1e-4));
    }
    float occlusion = 1.0 - 0.9 * occluded / kernelSize;
    float sky = 0.7 + 0.3 * (0.5 + 0.5 * n.y);
    return occlusion * sky;
}

// Bilinear lookup of a half-size image at the full-size pixel position, kept half a texel inside
// its edges so that the wrapping sampler never blends in the opposite edge.
float3 halfSize(Texture2D halfImage, float2 pixel)
{
    uint width, height;
    halfImage.GetDimensions(width, height);
    float2 size = float2(max(width, 1u), max(height, 1u));
    float2 uv = clamp(pixel * 0.5 / size, 0.5 / size, 1.0 - 0.5 / size);
    return halfImage.SampleLevel(linearWrapSampler, uv, 0.0).rgb;
}

float4 ApplyPS(QuadPixel input) : SV_Target
{
    float3 albedo = max(sceneSurface.Load(int3(input.position.xy, 0)).rgb, 0.0);
    float ambient = halfSize(ambientGlow, input.position.xy).r;
    float3 glow = halfSize(blurredGlow, input.position.xy);
    float3 result = albedo * ambientLevel * ambient + glow;
    if (any(isnan(result)) || any(isinf(result)))
        result = 0.0;
    return float4(max(result, 0.0), 0.0);
}
