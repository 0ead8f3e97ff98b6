// StandardGeometry.fx - ordinary meshes into the four scene targets of a view.
//
// Entry points: "VS" (2D view), "VS_CM" + "GS_CM" (all six faces of a cube view in one draw),
// "VS_FACE" (one face of a cube view per draw), "PS", "PS_POSITION" (scene target 2 alone).
//
// Scene targets written by PS (the G-buffer every shader file keeps):
//   SV_Target0  rgb linear albedo x diffuse factor      a coverage (1)
//   SV_Target1  xyz world-space unit normal             w specular intensity
//   SV_Target2  xyz world-space position                w 1 (the clear value -1 means "nothing drawn")
//   SV_Target3  rgb emitted glow colour                 a specular exponent
//
// Material float4 (object buffer):
//   x  emission from albedo: emission = albedo x material.x x attribute.g
//   y  diffuse factor:       stored albedo = albedo x material.y
//   z  specular intensity:   target 1 w = material.z x attribute.r (the lighting passes turn it into a
//                            reflectance of 0.04 per unit, the reflectance of common dielectrics)
//   w  glossiness:           exponent = clamp(2^(1 + material.w x attribute.b), 2, 8192)
//                            (0 -> 2, the default 3 -> 16, 6 -> 128, 12 -> 8192)
// Mesh colour (object buffer): an emissive tint, emission += colour.rgb x colour.a.
//
// Textures: t0 albedo (sRGB-encoded, decoded here to linear), t1 attribute map (r specular mask,
// g emission mask, b glossiness mask, a unused; linear), t2 tangent-space normal map (r along the
// vertex tangent, g along the vertex bitangent, b along the normal). A texel of the normal map whose
// blue channel is below 0.25 (no valid tangent-space normal has that) counts as flat, so a missing
// normal map (which reads black) leaves the vertex normal.

// b0: the colour buffer (16 bytes, always (1, 1, 1, 1)) is bound to the vertex and geometry stages
// but not read.

// b1: view buffer (528 bytes).
//   offset   0  view[6]     world-to-view matrix of face 0..5 (face 0 only outside cube mode)
//   offset 384  projection
//   offset 448  mirror      reflection matrix of a mirrored (water) view; identity otherwise
//   offset 512  eye         eye position, w = 1
cbuffer ViewBuffer : register(b1)
{
    row_major float4x4 view[6];
    row_major float4x4 projection;
    row_major float4x4 mirror;
    float4 eye;
};

// b2: object buffer (96 bytes).
//   offset  0  world
//   offset 64  colour      mesh colour (emissive tint)
//   offset 80  material
cbuffer ObjectBuffer : register(b2)
{
    row_major float4x4 world;
    float4 colour;
    float4 material;
};

Texture2D albedoTexture : register(t0);
Texture2D attributeTexture : register(t1);
Texture2D normalTexture : register(t2);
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
};

// VS_CM -> GS_CM: world-space values; the geometry shader projects them once per face.
struct WorldVertex
{
    float2 texcoord : TEXCOORD0;
    float3 worldPosition : TEXCOORD1;
    float3 normal : NORMAL;
    float3 tangent : TANGENT;
    float3 bitangent : BINORMAL;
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
    uint face : SV_RenderTargetArrayIndex;
};

struct SceneTargets
{
    float4 surface : SV_Target0;
    float4 normal : SV_Target1;
    float4 position : SV_Target2;
    float4 emission : SV_Target3;
};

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

WorldVertex toWorld(MeshVertex input)
{
    WorldVertex output;
    output.texcoord = input.texcoord;
    output.worldPosition = mul(float4(input.position.xyz, 1.0), world).xyz;
    output.normal = worldNormal(input.normal);
    output.tangent = mul(float4(input.tangent, 0.0), world).xyz;
    output.bitangent = mul(float4(input.bitangent, 0.0), world).xyz;
    return output;
}

SurfaceVertex VS(MeshVertex input)
{
    WorldVertex w = toWorld(input);
    SurfaceVertex output;
    // A mirrored view draws the reflected scene; the G-buffer keeps the true world values.
    float4 mirrored = mul(float4(w.worldPosition, 1.0), mirror);
    output.position = mul(mul(mirrored, view[0]), projection);
    output.texcoord = w.texcoord;
    output.worldPosition = w.worldPosition;
    output.normal = w.normal;
    output.tangent = w.tangent;
    output.bitangent = w.bitangent;
    return output;
}

WorldVertex VS_CM(MeshVertex input)
{
    return toWorld(input);
}

// One face of a cube view per draw: the face's camera is view[0]. The position is computed as
// GS_CM computes it for that face, so that drawing face by face covers the same pixels.
SurfaceVertex VS_FACE(MeshVertex input)
{
    WorldVertex w = toWorld(input);
    SurfaceVertex output;
    output.position = mul(mul(float4(w.worldPosition, 1.0), view[0]), projection);
    output.texcoord = w.texcoord;
    output.worldPosition = w.worldPosition;
    output.normal = w.normal;
    output.tangent = w.tangent;
    output.bitangent = w.bitangent;
    return output;
}

// Each triangle once per cube face, skipping faces whose frustum it lies wholly outside.
[maxvertexcount(18)]
void GS_CM(triangle WorldVertex input[3], inout TriangleStream<CubeSurfaceVertex> stream)
{
    [unroll]
    for (uint face = 0; face < 6; ++face)
    {
        float4 clipPos[3];
        [unroll]
        for (int k = 0; k < 3; ++k)
            clipPos[k] = mul(mul(float4(input[k].worldPosition, 1.0), view[face]), projection);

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
            output.face = face;
            stream.Append(output);
        }
        stream.RestartStrip();
    }
}

float3 srgbToLinear(float3 c)
{
    float3 low = c / 12.92;
    float3 high = pow((max(c, 0.0) + 0.055) / 1.055, 2.4);
    return lerp(low, high, step(0.04045, c));
}

float specularExponent(float glossiness)
{
    return clamp(exp2(1.0 + glossiness), 2.0, 8192.0);
}

float3 surfaceNormal(SurfaceVertex input)
{
    float3 n = normalize(input.normal);
    float3 mapped = normalTexture.Sample(linearWrapSampler, input.texcoord).xyz;
    if (mapped.z < 0.25)
        return n;
    float3 tangentSpace = mapped * 2.0 - 1.0;
    float3 result = input.tangent * tangentSpace.x + input.bitangent * tangentSpace.y + n * tangentSpace.z;
    float len = length(result);
    return len > 1e-6 ? result / len : n;
}

SceneTargets PS(SurfaceVertex input)
{
    float3 albedo = srgbToLinear(albedoTexture.Sample(linearWrapSampler, input.texcoord).rgb);
    float4 attributes = attributeTexture.Sample(linearWrapSampler, input.texcoord);

    float3 emission = albedo * material.x * attributes.g + colour.rgb * colour.a;

    SceneTargets output;
    output.surface = float4(albedo * material.y, 1.0);
    output.normal = float4(surfaceNormal(input), material.z * attributes.r);
    output.position = float4(input.worldPosition, 1.0);
    output.emission = float4(max(emission, 0.0), specularExponent(material.w * attributes.b));
    return output;
}

// Scene target 2 alone, for views that draw into no other scene target (the light views): the
// same world position PS writes there.
float4 PS_POSITION(SurfaceVertex input) : SV_Target2
{
    return float4(input.worldPosition, 1.0);
}
