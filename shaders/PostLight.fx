// PostLight.fx - light rays of a sun flare.
//
// "PS_REDUCE" copies its input image (t0) through a bilinear lookup (s1): it halves the flare
// image (the sun sprite, depth-tested against the scene) into the glow target, and later enlarges
// the rays back onto the main view's light target.
// "PS" turns the halved sun image (t0) into light rays towards the light's screen position: each
// pixel sums 40 samples along the line to the light (covering 85 % of the way), each sample weighted
// by 0.96^i, with a total gain of 2.5 / 40. Whatever occludes the sun leaves dark streaks.
//
// Both passes blend with source alpha over their target. To make that behave like adding the
// image (so that the flares of several lights accumulate), a colour c is written as (c / a, a) with
// a = saturate(max(c.r, c.g, c.b)): the blend then adds c and dims what lies below by a, which is
// nothing where the image is dark and little where it is brighter than what lies below.

// b0 (pixel stage, 16 bytes).
//   offset 0  lightPosition   the light's projected screen position (x / w, y / w, z / w, 1)
cbuffer LightBuffer : register(b0)
{
    float4 lightPosition;
};

Texture2D image : register(t0);
SamplerState pointClampSampler : register(s0);
SamplerState linearWrapSampler : register(s1);

static const int raySamples = 40;
static const float rayDensity = 0.85;
static const float rayDecay = 0.96;
static const float rayGain = 2.5;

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

float4 asBlendedAddition(float3 c)
{
    c = max(c, 0.0);
    if (any(isnan(c)) || any(isinf(c)))
        return 0.0;
    float a = saturate(max(c.r, max(c.g, c.b)));
    return a > 0.0 ? float4(c / a, a) : 0.0;
}

// Half a texel of the image: lookups keep that far inside its edges, so that the wrapping sampler
// does not blend in the opposite edge. Asked once per pixel, not once per lookup.
float2 halfTexel()
{
    uint width, height;
    image.GetDimensions(width, height);
    return 0.5 / float2(max(width, 1u), max(height, 1u));
}

float3 lookup(float2 uv, float2 margin)
{
    return image.SampleLevel(linearWrapSampler, clamp(uv, margin, 1.0 - margin), 0.0).rgb;
}

float4 PS_REDUCE(QuadPixel input) : SV_Target
{
    return asBlendedAddition(lookup(input.texcoord, halfTexel()));
}

float4 PS(QuadPixel input) : SV_Target
{
    float2 lightUV = float2(lightPosition.x * 0.5 + 0.5, 0.5 - lightPosition.y * 0.5);
    float2 uv = input.texcoord;
    float2 step = (uv - lightUV) * (rayDensity / raySamples);
    float2 margin = halfTexel();
    float3 sum = 0.0;
    float weight = 1.0;
    for (int i = 0; i < raySamples; ++i)
    {
        sum += weight * lookup(uv, margin);
        weight *= rayDecay;
        uv -= step;
    }
    return asBlendedAddition(sum * (rayGain / raySamples));
}
