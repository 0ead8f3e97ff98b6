// PostTone.fx - tone mapping of the main view's light image into the (sRGB) back buffer.
//
// Luminance reduction: a chain of single-channel targets, each a third of the one before in both
// directions (rounded up), down to 1 x 1. Every texel of a level averages the 3 x 3 texels of the
// level before that it covers (fewer at the right and bottom edges, where the block is cut off).
//   "FirstReducePS"  level 0 from the light image (t0): the mean of log2(luminance + 0.05) over the
//                    block, luminance = 0.2126 r + 0.7152 g + 0.0722 b (non-finite or negative
//                    values count as 0)
//   "ReducePS"       every later level from the level before (t1): the mean of the block
// The last level holds the mean log2 luminance of the image; 2^mean is its log-average luminance
// Lavg (at least 0.05, the offset that keeps a dark background from driving the exposure up).
//
// Tone mapping ("ApplyVS" reads the 1 x 1 level at t1 and passes the exposure on; "ApplyPS" maps
// the light image at t0):
//   exposure = clamp(0.18 / Lavg, 0.03, 4)        (the scene's average maps to middle grey)
//   x        = colour x exposure
//   result   = saturate(x (2.51 x + 0.03) / (x (2.43 x + 0.59) + 0.14))   (a filmic curve: toe,
//              near-linear middle, soft shoulder; Narkowicz's fit of the ACES reference curve)
// written linear; the back buffer encodes it as sRGB.

Texture2D sourceImage : register(t0);
Texture2D previousLevel : register(t1);
SamplerState pointClampSampler : register(s1);

static const float luminanceOffset = 0.05;
static const float middleGrey = 0.18;
static const float minimumExposure = 0.03;
static const float maximumExposure = 4.0;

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

struct TonePixel
{
    float4 position : SV_Position;
    float2 texcoord : TEXCOORD0;
    nointerpolation float exposure : TEXCOORD1;
};

QuadPixel VS(QuadVertex input)
{
    QuadPixel output;
    output.position = float4(input.position, 0.0, 1.0);
    output.texcoord = input.texcoord;
    return output;
}

float logLuminance(float3 colour)
{
    float luminance = dot(colour, float3(0.2126, 0.7152, 0.0722));
    luminance = luminance >= 0.0 && luminance < 1e30 ? luminance : 0.0;
    return log2(luminance + luminanceOffset);
}

float4 FirstReducePS(QuadPixel input) : SV_Target
{
    uint width, height;
    sourceImage.GetDimensions(width, height);
    int2 size = int2(width, height);
    int2 corner = int2(input.position.xy) * 3;
    float sum = 0.0;
    float count = 0.0;
    [unroll]
    for (int y = 0; y < 3; ++y)
    {
        [unroll]
        for (int x = 0; x < 3; ++x)
        {
            int2 texel = corner + int2(x, y);
            if (all(texel < size))
            {
                sum += logLuminance(sourceImage.Load(int3(texel, 0)).rgb);
                count += 1.0;
            }
        }
    }
    return count > 0.0 ? sum / count : log2(luminanceOffset);
}

float4 ReducePS(QuadPixel input) : SV_Target
{
    uint width, height;
    previousLevel.GetDimensions(width, height);
    int2 size = int2(width, height);
    int2 corner = int2(input.position.xy) * 3;
    float sum = 0.0;
    float count = 0.0;
    [unroll]
    for (int y = 0; y < 3; ++y)
    {
        [unroll]
        for (int x = 0; x < 3; ++x)
        {
            int2 texel = corner + int2(x, y);
            if (all(texel < size))
            {
                sum += previousLevel.Load(int3(texel, 0)).r;
                count += 1.0;
            }
        }
    }
    return count > 0.0 ? sum / count : log2(luminanceOffset);
}

TonePixel ApplyVS(QuadVertex input)
{
    TonePixel output;
    output.position = float4(input.position, 0.0, 1.0);
    output.texcoord = input.texcoord;
    float meanLog = previousLevel.SampleLevel(pointClampSampler, float2(0.5, 0.5), 0.0).r;
    float averageLuminance = max(exp2(meanLog), luminanceOffset);
    float exposure = middleGrey / averageLuminance;
    output.exposure = exposure >= minimumExposure ? min(exposure, maximumExposure) : minimumExposure;
    return output;
}

float3 filmic(float3 x)
{
    return saturate(x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14));
}

float4 ApplyPS(TonePixel input) : SV_Target
{
    float3 colour = sourceImage.Load(int3(input.position.xy, 0)).rgb;
    colour = colour >= 0.0 && colour < 1e30 ? colour : 0.0;
    return float4(filmic(colour * input.exposure), 1.0);
}
