// PostGenVSMCM.fx - the variance shadow map of a point light, all six cube faces per draw.
//
// The light's cube view has drawn the scene into its cube scene targets; target 2 holds world
// positions (w = 1 where geometry was drawn, -1 where nothing was). The program draws one quad per
// face (its cube-face mesh) in each of two passes, both added onto cleared two-channel cube targets:
//   "FirstPS"   reads the position cube (t0) at each texel's direction, turns each position into
//               the moments (d, d^2) of its distance d to the light, and blurs them along the face's
//               right axis;
//   "SecondPS"  reads the first result (t1) and blurs it along the face's up axis.
// "GS" sends each quad to the cube face given by its vertices' face index. Taps that leave a face
// continue on its neighbour, since they are cube directions. The blur is a 7-tap Gaussian (sigma 1.5
// texels); texels where nothing was drawn count as lying at emptyDistance and never shadow. The
// program then builds the mip chain of the result, which PostShadowCM.fx samples.

// b0 (pixel stage, 32 bytes).
//   offset  0  lightPosition   light position x, y, z, w = 1
//   offset 16  faceSize        edge of a cube face in texels, its reciprocal, 0, 0
cbuffer LightBuffer : register(b0)
{
    float4 lightPosition;
    float4 faceSize;
};

TextureCube positionTexture : register(t0);
TextureCube momentTexture : register(t1);
SamplerState pointClampSampler : register(s1);

static const float emptyDistance = 1000.0;
static const int blurRadius = 3;
static const float blurWeights[4] = { 0.27068, 0.21675, 0.11128, 0.03663 };

// The cube-face mesh: clip-space corner, the cube direction through it, the face's axes, its index.
struct CubeFaceVertex
{
    float2 position : POSITION;
    float3 direction : TEXCOORD0;
    float3 right : TEXCOORD1;
    float3 up : TEXCOORD2;
    uint face : BLENDINDICES;
};

// VS -> GS.
struct FaceVertex
{
    float4 position : SV_Position;
    float3 direction : TEXCOORD0;
    float3 right : TEXCOORD1;
    float3 up : TEXCOORD2;
    nointerpolation uint face : BLENDINDICES;
};

// GS -> PS.
struct FacePixel
{
    float4 position : SV_Position;
    float3 direction : TEXCOORD0;
    float3 right : TEXCOORD1;
    float3 up : TEXCOORD2;
    uint face : SV_RenderTargetArrayIndex;
};

FaceVertex VS(CubeFaceVertex input)
{
    FaceVertex output;
    output.position = float4(input.position, 0.0, 1.0);
    output.direction = input.direction;
    output.right = input.right;
    output.up = input.up;
    output.face = input.face;
    return output;
}

[maxvertexcount(3)]
void GS(triangle FaceVertex input[3], inout TriangleStream<FacePixel> stream)
{
    [unroll]
    for (int k = 0; k < 3; ++k)
    {
        FacePixel output;
        output.position = input[k].position;
        output.direction = input[k].direction;
        output.right = input[k].right;
        output.up = input[k].up;
        output.face = input[0].face;
        stream.Append(output);
    }
    stream.RestartStrip();
}

float2 momentsAt(float3 direction)
{
    float4 p = positionTexture.SampleLevel(pointClampSampler, direction, 0.0);
    float d = p.w > 0.0 ? distance(p.xyz, lightPosition.xyz) : emptyDistance;
    return float2(d, d * d);
}

// One texel along a face spans 2 / size of the face's [-1, 1] extent.
float texelStep()
{
    return 2.0 * faceSize.y;
}

float4 FirstPS(FacePixel input) : SV_Target
{
    float3 stepDirection = input.right * texelStep();
    float2 moments = 0.0;
    [unroll]
    for (int i = -blurRadius; i <= blurRadius; ++i)
        moments += blurWeights[abs(i)] * momentsAt(input.direction + stepDirection * i);
    return float4(moments, 0.0, 0.0);
}

float4 SecondPS(FacePixel input) : SV_Target
{
    float3 stepDirection = input.up * texelStep();
    float2 moments = 0.0;
    [unroll]
    for (int i = -blurRadius; i <= blurRadius; ++i)
        moments += blurWeights[abs(i)] * momentTexture.SampleLevel(pointClampSampler, input.direction + stepDirection * i, 0.0).xy;
    return float4(moments, 0.0, 0.0);
}
