// PostReduce.fx - the main view's scene targets reduced to half size in one pass with three
// outputs. Each output texel covers the 2 x 2 full-size texels (2x, 2y) .. (2x + 1, 2y + 1), clamped
// to the source for odd sizes.
//   SV_Target0 (glow target)      the mean emission (scene target 3 rgb) of the four texels, a = 1:
//                                 the image that is blurred into the glow
//   SV_Target1 (reduce target 1)  the world position of the top-left texel (scene target 2 as it
//                                 is; positions are not averaged across edges)
//   SV_Target2 (reduce target 2)  the world normal and specular intensity of the same texel
// Inputs as the frame binds them: t0 scene target 0, t1 scene target 2, t2 scene target 1,
// t3 scene target 3.

Texture2D sceneSurface : register(t0);
Texture2D scenePosition : register(t1);
Texture2D sceneNormal : register(t2);
Texture2D sceneEmission : register(t3);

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

struct ReducedTargets
{
    float4 glow : SV_Target0;
    float4 position : SV_Target1;
    float4 normal : SV_Target2;
};

QuadPixel VS(QuadVertex input)
{
    QuadPixel output;
    output.position = float4(input.position, 0.0, 1.0);
    output.texcoord = input.texcoord;
    return output;
}

ReducedTargets PS(QuadPixel input)
{
    uint width, height;
    sceneEmission.GetDimensions(width, height);
    int2 last = int2(max(width, 1u), max(height, 1u)) - 1;
    int2 corner = min(int2(input.position.xy) * 2, last);

    float3 emission = 0.0;
    [unroll]
    for (int y = 0; y < 2; ++y)
    {
        [unroll]
        for (int x = 0; x < 2; ++x)
            emission += sceneEmission.Load(int3(min(corner + int2(x, y), last), 0)).rgb;
    }
    emission *= 0.25;
    // A glow pixel that is not finite would spread over the whole blur; drop it.
    if (any(isnan(emission)) || any(isinf(emission)))
        emission = 0.0;

    ReducedTargets output;
    output.glow = float4(max(emission, 0.0), 1.0);
    output.position = scenePosition.Load(int3(corner, 0));
    output.normal = sceneNormal.Load(int3(corner, 0));
    return output;
}
