// Water.fx - the water surface into the four scene targets of a view: a body colour blended over
// what lies below, rippled by two scrolling normal-map layers, mixed with the planar reflection that
// the water's mirror view rendered, distorted by the ripples and the distortion map.
//
// Entry points: "VS" (2D view), "VS_CM" + "GS_CM" (all six faces of a cube view in one draw), "PS",
// "PS_POSITION" (scene target 2 alone).
//
// Scene targets written by PS (the scene pass blends target 0 with source alpha and overwrites the
// other three):
//   SV_Target0  rgb surface colour (body colour mixed with the reflection)   a coverage, below 1
//   SV_Target1  xyz rippled world-space normal          w specular intensity (material.z)
//   SV_Target2  xyz world-space position                w 1
//   SV_Target3  rgb emitted glow colour, plus the reflected glow   a specular exponent
//
// Material float4 (object buffer), the same curves as the mesh effects where they apply:
//   x  emission from the surface colour:  emission = surface x material.x
//   y  diffuse factor:                    body colour = colour.rgb x material.y
//   z  specular intensity (target 1 w); the reflection's F0 = saturate(0.15 x material.z)
//   w  glossiness -> exponent = clamp(2^(1 + material.w), 2, 8192)
// Reflection: F = F0 + (1 - F0)(1 - N.V)^5 (Schlick); surface = lerp(body, reflection, F);
// coverage = colour.a x lerp(0.6, 1, F): looking straight down 40 % of what lies below shows through,
// at grazing angles the water is an opaque mirror.
// Reflected glow: the mirror view's emission target, read at the same distorted position, adds
// F x reflected emission to the water's emission, so what glows above the water glows in its
// reflection the way glow reaches the main picture (not lit by the lights): an emission-only
// surface (a sky, a glowing object) shows in the water in its own colour.
// Ripples: normal-map layers at 6 and 11 repeats across the quad, scrolling with the time value
// (total time / water speed) at 1.5 and 2 repeats per unit; the distortion map at 3 repeats moves
// the reflection lookup by up to 1.5 % of the screen, the ripple normal by up to 4 %.
// In a cube view there is no matching mirror image, so the water shows its body colour only.
//
// Textures: t0 tangent-space ripple normal map, t1 distortion map (r, g around 0.5), t2 the mirror
// view's surface target (the reflected scene, sampled at this pixel's screen position: the clipped
// mirror projection keeps x and y of the main projection), t3 the mirror view's emission target
// (the reflected glow, sampled at the same position).

// b0: object buffer (128 bytes).
//   offset   0  world
//   offset  64  colour      water colour; alpha scales the coverage
//   offset  80  material
//   offset  96  constant    (0.5, 0.5, 0.5, 1): the centre of the encoded normal-map texels
//   offset 112  time        animation time in all four components
cbuffer WaterObjectBuffer : register(b0)
{
    row_major float4x4 world;
    float4 colour;
    float4 material;
    float4 encodingCentre;
    float4 time;
};

// b1: water view buffer (480 bytes).
//   offset   0  view[6]     world-to-view matrix of face 0..5 (face 0 only outside cube mode)
//   offset 384  projection
//   offset 448  eyeXY       eye x, eye y, 0, 0 (the eye is taken from the view matrix instead)
//   offset 464  viewSize    view width and height in pixels, 0, 0
cbuffer WaterViewBuffer : register(b1)
{
    row_major float4x4 view[6];
    row_major float4x4 projection;
    float4 eyeXY;
    float4 viewSize;
};

// b1 as GS_CM sees it: the view buffer of the standard or environment geometry effect applied
// last in the same cube pass (528 bytes: view[6], projection, mirror, eye), which holds the same
// face matrices. The water itself binds nothing to the geometry stage.
cbuffer CubeViewBuffer : register(b1)
{
    row_major float4x4 cubeView[6];
    row_major float4x4 cubeProjection;
    row_major float4x4 cubeMirror;
    float4 cubeEye;
};

Texture2D rippleTexture : register(t0);
Texture2D distortionTexture : register(t1);
Texture2D reflectionTexture : register(t2);
Texture2D reflectionEmissionTexture : register(t3);
SamplerState linearWrapSampler : register(s0);

struct MeshVertex
{
    float4 position : POSITION;
    float3 normal : NORMAL;
    float2 texcoord : TEXCOORD0;
    float3 tangent : TANGENT;
    float3 bitangent : BINORMAL;
};

// VS -> PS (2D view).
struct SurfaceVertex
{
    float4 position : SV_Position;
    float2 texcoord : TEXCOORD0;
    float3 worldPosition : TEXCOORD1;
    float3 normal : NORMAL;
    float3 tangent : TANGENT;
    float3 bitangent : BINORMAL;
    float3 eye : TEXCOORD2;
    float reflectionWeight : TEXCOORD3;
};

// VS_CM -> GS_CM: world-space values; the geometry shader projects them once per face.
struct WorldVertex
{
    float2 texcoord : TEXCOORD0;
    float3 worldPosition : TEXCOORD1;
    float3 normal : NORMAL;
    float3 tangent : TANGENT;
    float3 bitangent : BINORMAL;
    float3 eye : TEXCOORD2;
    float reflectionWeight : TEXCOORD3;
};

// GS_CM -> PS: as SurfaceVertex, plus the cube face written.
struct CubeSurfaceVertex
{
    float4 position : SV_Position;
    float2 texcoord : TEXCOORD0;
    float3 worldPosition : TEXCOORD1;
    float3 normal : NORMAL;
    float3 tangent : TANGENT;
    float3 bitangent : BINORMAL;
    float3 eye : TEXCOORD2;
    float reflectionWeight : TEXCOORD3;
    uint face : SV_RenderTargetArrayIndex;
};

struct SceneTargets
{
    float4 surface : SV_Target0;
    float4 normal : SV_Target1;
    float4 position : SV_Target2;
    float4 emission : SV_Target3;
};

// The eye position of a view matrix V = [R 0; t 1]: the point e with e R + t = 0, solved with the
// adjugate of R so that a scaled camera works as well.
float3 eyeOfView(row_major float4x4 v)
{
    float3 r0 = v[0].xyz;
    float3 r1 = v[1].xyz;
    float3 r2 = v[2].xyz;
    float3 c0 = cross(r1, r2);
    float3 c1 = cross(r2, r0);
    float3 c2 = cross(r0, r1);
    float det = dot(r0, c0);
    if (abs(det) < 1e-20)
        return float3(eyeXY.xy, 0.0);
    float3 t = -v[3].xyz;
    return float3(dot(t, c0), dot(t, c1), dot(t, c2)) / det;
}

// Normals follow the inverse transpose of the world matrix, so that a scaled mesh keeps its normals
// perpendicular to its surface: its rows are the cross products of the world rows (the cofactors),
// divided by the determinant, of which only the sign matters before normalising.
float3 worldNormal(float3 normal)
{
    float3 r0 = world[0].xyz;
    float3 r1 = world[1].xyz;
    float3 r2 = world[2].xyz;
    float3 c0 = cross(r1, r2);
    float3 c1 = cross(r2, r0);
    float3 c2 = cross(r0, r1);
    float3 n = normal.x * c0 + normal.y * c1 + normal.z * c2;
    return dot(r0, c0) < 0.0 ? -n : n;
}

WorldVertex toWorld(MeshVertex input, float reflectionWeight)
{
    WorldVertex output;
    output.texcoord = input.texcoord;
    output.worldPosition = mul(float4(input.position.xyz, 1.0), world).xyz;
    output.normal = worldNormal(input.normal);
    output.tangent = mul(float4(input.tangent, 0.0), world).xyz;
    output.bitangent = mul(float4(input.bitangent, 0.0), world).xyz;
    output.eye = eyeOfView(view[0]);
    output.reflectionWeight = reflectionWeight;
    return output;
}

SurfaceVertex VS(MeshVertex input)
{
    WorldVertex w = toWorld(input, 1.0);
    SurfaceVertex output;
    output.position = mul(mul(float4(w.worldPosition, 1.0), view[0]), projection);
    output.texcoord = w.texcoord;
    output.worldPosition = w.worldPosition;
    output.normal = w.normal;
    output.tangent = w.tangent;
    output.bitangent = w.bitangent;
    output.eye = w.eye;
    output.reflectionWeight = w.reflectionWeight;
    return output;
}

WorldVertex VS_CM(MeshVertex input)
{
    return toWorld(input, 0.0);
}

[maxvertexcount(18)]
void GS_CM(triangle WorldVertex input[3], inout TriangleStream<CubeSurfaceVertex> stream)
{
    // Without a geometry effect drawn before the water in this pass the buffer is empty: draw
    // nothing rather than degenerate triangles.
    if (cubeProjection[2][3] == 0.0)
        return;

    [unroll]
    for (uint face = 0; face < 6; ++face)
    {
        float4 clipPos[3];
        [unroll]
        for (int k = 0; k < 3; ++k)
            clipPos[k] = mul(mul(float4(input[k].worldPosition, 1.0), cubeView[face]), cubeProjection);

        bool outside = false;
        [unroll]
        for (int axis = 0; axis < 3; ++axis)
        {
            if (clipPos[0][axis] > clipPos[0].w && clipPos[1][axis] > clipPos[1].w && clipPos[2][axis] > clipPos[2].w)
                outside = true;
            if (axis < 2 && clipPos[0][axis] < -clipPos[0].w && clipPos[1][axis] < -clipPos[1].w && clipPos[2][axis] < -clipPos[2].w)
                outside = true;
        }
        if (clipPos[0].z < 0.0 && clipPos[1].z < 0.0 && clipPos[2].z < 0.0)
            outside = true;
        if (outside)
            continue;

        [unroll]
        for (int v = 0; v < 3; ++v)
        {
            CubeSurfaceVertex output;
            output.position = clipPos[v];
            output.texcoord = input[v].texcoord;
            output.worldPosition = input[v].worldPosition;
            output.normal = input[v].normal;
            output.tangent = input[v].tangent;
            output.bitangent = input[v].bitangent;
            output.eye = input[v].eye;
            output.reflectionWeight = input[v].reflectionWeight;
            output.face = face;
            stream.Append(output);
        }
        stream.RestartStrip();
    }
}

float specularExponent(float glossiness)
{
    return clamp(exp2(1.0 + glossiness), 2.0, 8192.0);
}

float3 decodeNormal(float3 texel)
{
    float3 centre = max(encodingCentre.xyz, 1e-3);
    return (texel - centre) / centre;
}

SceneTargets PS(SurfaceVertex input)
{
    float t = time.x;
    float2 uv = input.texcoord;

    // Two ripple layers, combined by adding their slopes.
    float3 layer1 = decodeNormal(rippleTexture.Sample(linearWrapSampler, uv * 6.0 + t * float2(1.5, 0.6)).xyz);
    float3 layer2 = decodeNormal(rippleTexture.Sample(linearWrapSampler, uv * 11.0 + t * float2(-0.8, 2.0)).xyz);
    float3 ripple = float3((layer1.xy + layer2.xy) * 0.6, max(layer1.z * layer2.z, 0.05));
    ripple = normalize(ripple);

    float3 n0 = normalize(input.normal);
    float3 n = normalize(input.tangent * ripple.x + input.bitangent * ripple.y + n0 * ripple.z);
    if (any(isnan(n)))
        n = n0;

    float2 distortion = distortionTexture.Sample(linearWrapSampler, uv * 3.0 + t * float2(0.3, -0.7)).rg * 2.0 - 1.0;

    // The mirror image at this pixel's screen position, pushed by the ripples.
    float2 screen = input.position.xy / max(viewSize.xy, 1.0);
    float2 lookup = screen + ripple.xy * 0.04 + distortion * 0.015;
    uint width, height;
    reflectionTexture.GetDimensions(width, height);
    float2 halfTexel = 0.5 / max(float2(width, height), 1.0);
    lookup = clamp(lookup, halfTexel, 1.0 - halfTexel);
    float3 reflection = max(reflectionTexture.Sample(linearWrapSampler, lookup).rgb, 0.0);
    float3 reflectedGlow = max(reflectionEmissionTexture.Sample(linearWrapSampler, lookup).rgb, 0.0);

    float3 toEye = input.eye - input.worldPosition;
    float3 v = length(toEye) > 1e-6 ? normalize(toEye) : n;
    float f0 = saturate(0.15 * material.z);
    float fresnel = (f0 + (1.0 - f0) * pow(1.0 - saturate(dot(n, v)), 5.0)) * saturate(input.reflectionWeight);

    float3 body = max(colour.rgb, 0.0) * material.y;
    float3 surface = lerp(body, reflection, fresnel);
    float coverage = saturate(colour.a * lerp(0.6, 1.0, fresnel));

    SceneTargets output;
    output.surface = float4(surface, coverage);
    output.normal = float4(n, material.z);
    output.position = float4(input.worldPosition, 1.0);
    output.emission = float4(max(surface * material.x + fresnel * reflectedGlow, 0.0), specularExponent(material.w));
    return output;
}

// Scene target 2 alone, for views that draw into no other scene target (the light views): the
// same world position PS writes there.
float4 PS_POSITION(SurfaceVertex input) : SV_Target2
{
    return float4(input.worldPosition, 1.0);
}
