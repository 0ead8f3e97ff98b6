// LpvInjectGeom.fx - injects the occluding surfaces a shadow map saw into the geometry volume of a
// light propagation volume: one point per texel of the map, written into the cell (offset by half
// a cell from the light volume's cells) that holds the texel's surface, as the first two bands of
// spherical harmonics of a cosine lobe around its normal, scaled by how much of the cell the
// texel's surface covers (its blocking potential).
//
// Vertex stage: no vertex buffer; texel i of the map is point i (SV_VertexID).
// Inputs: t0 the map's world positions (w > 0 where a surface was drawn), t1 its world normals.

// b0 (64 bytes).
//   offset  0  volumeOrigin     world position of the volume's lower corner xyz, w = cell edge length
//   offset 16  volumeSize       cells along x, y, z, w unused
//   offset 32  sourceSize       the map's width and height in texels, their reciprocals
//   offset 48  lightDirection   unit direction from the surfaces towards the light xyz, w = the
//                               world area one texel of the map covers at unit distance
cbuffer InjectBuffer : register(b0)
{
    float4 volumeOrigin;
    float4 volumeSize;
    float4 sourceSize;
    float4 lightDirection;
};

Texture2D surfacePosition : register(t0);
Texture2D surfaceNormal : register(t1);

static const float cosineBand0 = 0.886227;
static const float cosineBand1 = 1.023328;

// VS -> GS.
struct InjectedPoint
{
    float4 cell : TEXCOORD0;      // cell x, y, z, w = 1 when the texel holds a surface
    float3 normal : NORMAL;
    float blocking : TEXCOORD1;
};

// GS -> PS.
struct InjectedPixel
{
    float4 position : SV_Position;
    float3 normal : NORMAL;
    float blocking : TEXCOORD1;
    uint slice : SV_RenderTargetArrayIndex;
};

InjectedPoint VS(uint vertexId : SV_VertexID)
{
    uint width = max(uint(sourceSize.x), 1u);
    int3 texel = int3(vertexId % width, vertexId / width, 0);
    float4 position = surfacePosition.Load(texel);
    float3 normal = surfaceNormal.Load(texel).xyz;

    InjectedPoint output;
    float cellSize = max(volumeOrigin.w, 1e-6);
    float3 cell = (position.xyz - volumeOrigin.xyz) / cellSize - 0.5;
    output.cell = float4(cell, position.w > 0.0 ? 1.0 : 0.0);
    output.normal = normal;
    // The surface a texel covers grows with the square of its distance and leans away from the
    // light; relative to the face of a cell it blocks at most everything.
    float3 n = length(normal) > 1e-6 ? normalize(normal) : lightDirection.xyz;
    float facing = max(dot(n, lightDirection.xyz), 0.05);
    float area = lightDirection.w / facing;
    output.blocking = saturate(area / (cellSize * cellSize));
    return output;
}

[maxvertexcount(1)]
void GS(point InjectedPoint input[1], inout PointStream<InjectedPixel> stream)
{
    float3 cell = floor(input[0].cell.xyz + 0.5);
    if (input[0].cell.w <= 0.0 || any(cell < 0.0) || any(cell >= volumeSize.xyz))
        return;
    InjectedPixel output;
    float2 uv = (cell.xy + 0.5) / volumeSize.xy;
    output.position = float4(uv.x * 2.0 - 1.0, 1.0 - uv.y * 2.0, 0.0, 1.0);
    output.normal = input[0].normal;
    output.blocking = input[0].blocking;
    output.slice = uint(cell.z);
    stream.Append(output);
}

float4 PS(InjectedPixel input) : SV_Target
{
    float3 n = length(input.normal) > 1e-6 ? normalize(input.normal) : float3(0.0, 1.0, 0.0);
    float4 lobe = float4(cosineBand0, -cosineBand1 * n.y, cosineBand1 * n.z, -cosineBand1 * n.x);
    return lobe * input.blocking;
}
