// PostAmbientGlow.fx - the ambient term of the main view.
//
// "PS" (half size, into the single-channel ambient-glow target) computes screen-space ambient
// occlusion (the "alchemy" estimator) from the main view's world positions (t0) and normals (t1)
// and a tiled random texture (t5, "textures/ssaoRndTex.png", repeated over the screen texel for
// texel: r turns the sample pattern, g shifts the sample distances; any random RGB image works):
//   the world radius r = 0.5 around P, projected with the view matrix and field of view, gives a
//   disc on the screen (at most 64 pixels across in the full-size image); 12 pixels Q_i on a
//   spiral in that disc are read, v_i = Q_i - P, and
//   occlusion = saturate(1 - (2 / 12) x sum max(0, v_i.N - 0.002 depth) / (v_i.v_i + 0.01)
//                                         x max(0, 1 - v_i.v_i / r^2))
//   output    = occlusion x (0.7 + 0.3 x (0.5 + 0.5 N.y))   (faces turned up see more of the sky)
// Where nothing was drawn the output is 1.
//
// "ApplyPS" (full size, added onto the main view's light target) composites
//   albedo (t2, scene target 0) x ambientLevel x ambient glow (t3, bilinear from half size)
//   + the blurred glow (t4, bilinear from half size)
// with ambientLevel = 0.25.
//
// The view matrix and field of view reach only the vertex stage (b0); "VS" hands the matrix and the
// projection's scale 1 / tan(fov / 2) on to the pixel stage.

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

static const float ambientLevel = 0.25;
static const float occlusionRadius = 0.5;
static const float occlusionBias = 0.002;
static const float occlusionEpsilon = 0.01;
static const int occlusionSamples = 12;
static const float maximumDiscPixels = 32.0;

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
    float sky = 0.7 + 0.3 * (0.5 + 0.5 * n.y);

    float depth = toView(input, p).z;
    if (!(depth > 1e-3))
        return sky;
    // The radius in full-size pixels: the projection maps y / depth x yScale onto half the height.
    float discPixels = occlusionRadius * input.projectionScale.x / depth * 0.5 * float(max(height, 1u));
    discPixels = min(discPixels, maximumDiscPixels);
    if (discPixels < 1.0)
        return sky;

    uint randomWidth, randomHeight;
    randomTexture.GetDimensions(randomWidth, randomHeight);
    uint2 randomTexel = uint2(input.position.xy) % uint2(max(randomWidth, 1u), max(randomHeight, 1u));
    float2 random = randomTexture.Load(int3(randomTexel, 0)).rg;
    float turn = random.x * 6.2831853;

    float sum = 0.0;
    for (int i = 0; i < occlusionSamples; ++i)
    {
        float along = (i + 0.5 + 0.5 * random.y) / (occlusionSamples + 0.5);
        float angle = along * 6.2831853 * 3.0 + turn;
        float2 offset = discPixels * along * float2(cos(angle), sin(angle));
        int2 sampleTexel = clamp(texel + int2(round(offset)), 0, last);
        float4 occluder = scenePosition.Load(int3(sampleTexel, 0));
        if (!(occluder.w > 0.0))
            continue;
        float3 v = occluder.xyz - p;
        float vv = dot(v, v);
        float falloff = max(0.0, 1.0 - vv / (occlusionRadius * occlusionRadius));
        sum += max(0.0, dot(v, n) - occlusionBias * depth) / (vv + occlusionEpsilon) * falloff;
    }
    float occlusion = saturate(1.0 - 2.0 * sum / occlusionSamples);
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
