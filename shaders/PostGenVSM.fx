// PostGenVSM.fx - the variance shadow map of a spot light from its rendered view.
//
// The light's view has drawn the scene into its four scene targets; target 2 holds world positions
// (w = 1 where geometry was drawn, -1 where nothing was). Two full-screen passes over the light
// view's size, both added onto cleared two-channel float targets:
//   "FirstPS"   reads the positions (t0), turns each into the moments (d, d^2) of its distance d to
//               the light, and blurs them horizontally;
//   "SecondPS"  reads the first result (t1) and blurs it vertically.
// The blur is a 7-tap Gaussian (sigma 1.5 texels). Texels where nothing was drawn count as lying
// at emptyDistance, far beyond any receiver, so they never shadow. The program then builds the mip
// chain of the result, which the lighting passes sample (PostShadow.fx).

// b0 (pixel stage, 16 bytes).
//   offset 0  lightPosition   light (camera) position x, y, z, w = 1
cbuffer LightBuffer : register(b0)
{
    float4 lightPosition;
};

Texture2D positionTexture : register(t0);
Texture2D momentTexture : register(t1);

static const float emptyDistance = 1000.0;
static const int blurRadius = 3;
static const float blurWeights[4] = { 0.27068, 0.21675, 0.11128, 0.03663 };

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

float2 momentsAt(int2 texel)
{
    float4 p = positionTexture.Load(int3(texel, 0));
    float d = p.w > 0.0 ? distance(p.xyz, lightPosition.xyz) : emptyDistance;
    return float2(d, d * d);
}

float4 FirstPS(QuadPixel input) : SV_Target
{
    uint width, height;
    positionTexture.GetDimensions(width, height);
    int2 centre = int2(input.position.xy);
    int last = int(max(width, 1u)) - 1;
    float2 moments = 0.0;
    [unroll]
    for (int i = -blurRadius; i <= blurRadius; ++i)
        moments += blurWeights[abs(i)] * momentsAt(int2(clamp(centre.x + i, 0, last), centre.y));
    return float4(moments, 0.0, 0.0);
}

float4 SecondPS(QuadPixel input) : SV_Target
{
    uint width, height;
    momentTexture.GetDimensions(width, height);
    int2 centre = int2(input.position.xy);
    int last = int(max(height, 1u)) - 1;
    float2 moments = 0.0;
    [unroll]
    for (int i = -blurRadius; i <= blurRadius; ++i)
        moments += blurWeights[abs(i)] * momentTexture.Load(int3(centre.x, clamp(centre.y + i, 0, last), 0)).xy;
    return float4(moments, 0.0, 0.0);
}
