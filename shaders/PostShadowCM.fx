// PostShadowCM.fx - adds one point light, with its cube variance shadow map, to the main view's
// light target (the pass blends additively).
//
// Per pixel of the main view (its scene targets at t6..t9, read texel for texel):
//   result = (albedo x N.L + specular) x lightColour.rgb x visibility
// with
//   albedo        target 0 rgb (already multiplied by the material's diffuse factor)
//   N, intensity  target 1 (world normal, specular intensity)
//   P             target 2 xyz (w below 0: nothing drawn, nothing added)
//   exponent      target 3 a
//   L, V, H       unit vectors to the light, to the camera, and halfway between them
//   specular      F x (exponent + 8) / 8 x (N.H)^exponent x N.L: normalised Blinn-Phong, with
//                 Schlick's F = F0 + (1 - F0)(1 - L.H)^5 and F0 = saturate(0.04 x intensity)
//   visibility    Chebyshev's bound from the moments (mean m1, mean square m2) of the light's
//                 distance cube in the direction P - light: 1 when d <= m1, else
//                 var / (var + (d - m1)^2) with var = max(m2 - m1^2, (0.002 d + 0.005)^2);
//                 then remapped as saturate((p - 0.2) / 0.8) against light bleeding. d = |P - light|.
// There is no distance falloff: the light colour is what a surface facing the light receives.
// The cube is read with its mip chain; the screen-space gradients are limited to four texels so
// that depth edges of the main view do not reach for coarse levels.

// b0 (vertex and pixel stage, 48 bytes).
//   offset  0  lightPosition    x, y, z, w = 1
//   offset 16  lightColour      rgb used, a ignored
//   offset 32  cameraPosition   main camera x, y, z, w = 1
cbuffer LightBuffer : register(b0)
{
    float4 lightPosition;
    float4 lightColour;
    float4 cameraPosition;
};

// t0..t4: the light view's scene targets and depth (not needed here); t5 its variance shadow cube;
// t6..t9 the main view's scene targets; t10 the main view's depth (not needed here).
TextureCube shadowMoments : register(t5);
Texture2D mainSurface : register(t6);
Texture2D mainNormal : register(t7);
Texture2D mainPosition : register(t8);
Texture2D mainEmission : register(t9);
SamplerState linearWrapSampler : register(s0);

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

float visibility(float2 moments, float d)
{
    if (d <= moments.x)
        return 1.0;
    float minimumDeviation = 0.002 * d + 0.005;
    float variance = max(moments.y - moments.x * moments.x, minimumDeviation * minimumDeviation);
    float difference = d - moments.x;
    float p = variance / (variance + difference * difference);
    return saturate((p - 0.2) / 0.8);
}

float3 shade(float3 albedo, float3 n, float intensity, float exponent, float3 p, float3 l, float3 camera)
{
    float nl = saturate(dot(n, l));
    if (nl <= 0.0)
        return 0.0;
    float3 toCamera = camera - p;
    float3 v = length(toCamera) > 1e-6 ? normalize(toCamera) : n;
    float3 h = normalize(l + v);
    float f0 = saturate(0.04 * intensity);
    float fresnel = f0 + (1.0 - f0) * pow(1.0 - saturate(dot(l, h)), 5.0);
    float e = clamp(exponent, 1.0, 8192.0);
    float specular = fresnel * (e + 8.0) / 8.0 * pow(saturate(dot(n, h)), e) * nl;
    return albedo * nl + specular;
}

// At most four texels per pixel (a face spans 2 units over size texels); a gradient that is not
// finite becomes 0.
float3 limitGradient(float3 gradient, float size)
{
    float texels = length(gradient) * size * 0.5;
    if (texels <= 4.0)
        return gradient;
    return texels > 4.0 && texels < 1e30 ? gradient * (4.0 / texels) : 0.0;
}

float4 PS(QuadPixel input) : SV_Target
{
    int3 texel = int3(input.position.xy, 0);
    float4 position = mainPosition.Load(texel);
    float3 p = position.xyz;

    // The lookup direction scaled onto the cube's faces (major axis 1), and its screen-space
    // gradients, before any branch (gradients need every pixel of the quad).
    float3 fromLight = p - lightPosition.xyz;
    float3 magnitude = abs(fromLight);
    float major = max(max(magnitude.x, magnitude.y), max(magnitude.z, 1e-6));
    float3 direction = fromLight / major;
    uint size, height, levels;
    shadowMoments.GetDimensions(0, size, height, levels);
    float3 gradientX = limitGradient(ddx(direction), float(max(size, 1u)));
    float3 gradientY = limitGradient(ddy(direction), float(max(size, 1u)));

    if (!(position.w > 0.0))
        return 0.0;
    float d = length(fromLight);
    if (d < 1e-6)
        return 0.0;
    float3 l = -fromLight / d;

    float4 normal = mainNormal.Load(texel);
    float nLength = length(normal.xyz);
    float3 n = nLength > 1e-6 ? normal.xyz / nLength : l;
    float3 lit = shade(mainSurface.Load(texel).rgb, n, normal.w, mainEmission.Load(texel).a, p, l, cameraPosition.xyz);
    if (all(lit <= 0.0))
        return 0.0;

    float2 moments = shadowMoments.SampleGrad(linearWrapSampler, direction, gradientX, gradientY).xy;
    float3 result = max(lit, 0.0) * max(lightColour.rgb, 0.0) * visibility(moments, d);
    return float4(result, 0.0);
}
