// Sprite.fx - lens-flare and sun sprites: each point of a sprite set becomes a screen-aligned
// square placed on the line from the screen centre through the light's projected position.
//
// Sprite point (vertex input) and what the sprite does with it:
//   POSITION0 (float3)  a world-space direction the sprite's up edge follows on screen (rotating
//                       with the camera's roll); (0, 0, 0) keeps the sprite upright
//   POSITION1 (float)   intensity: scales the sprite's opacity
//   PSIZE     (float)   half the sprite's edge, in units of half the screen's longer side
//   POSITION2 (float)   position along the flare axis: 1 at the light, 0 at the screen centre,
//                       negative values on the far side of the centre
//   POSITION3 (float)   spin: the sprite turns by this factor times the angle of the light around
//                       the screen centre
// The screen shape (b2) keeps the sprites square on a non-square screen. Every sprite lies at the
// light's projected depth (clamped just inside the far plane), so the depth test against the scene
// hides the sun sprite behind geometry.
//
// Colour: the image (t0, sRGB-encoded, decoded here) as light of brightness 6, blended with source
// alpha: with c the linear texel and m its largest channel, the sprite writes
// (c / m x 6, intensity x texel alpha x m), which adds intensity x alpha x c x 6 and dims what lies
// below only where the image is bright. Images with a black background work with or without alpha.

// b0 (geometry stage, 192 bytes).
//   offset   0  view          the main camera's view matrix
//   offset  64  inverseView   its inverse (unused)
//   offset 128  projection    the main camera's projection matrix (unused)
cbuffer CameraBuffer : register(b0)
{
    row_major float4x4 view;
    row_major float4x4 inverseView;
    row_major float4x4 projection;
};

// b1 (geometry stage, 16 bytes).
//   offset 0  lightPosition   the light's projected screen position (x / w, y / w, z / w, 1)
cbuffer LightBuffer : register(b1)
{
    float4 lightPosition;
};

// b2 (geometry stage, 16 bytes).
//   offset 0  screenShape     (1, width / height) on a wide screen, (height / width, 1) otherwise
cbuffer ScreenBuffer : register(b2)
{
    float4 screenShape;
};

Texture2D spriteImage : register(t0);
SamplerState linearWrapSampler : register(s0);

static const float spriteBrightness = 6.0;

struct SpritePoint
{
    float3 upDirection : POSITION0;
    float intensity : POSITION1;
    float size : PSIZE;
    float axisPosition : POSITION2;
    float spin : POSITION3;
};

// VS -> GS.
struct SpriteVertex
{
    float3 upDirection : TEXCOORD0;
    float4 parameters : TEXCOORD1;   // intensity, size, axis position, spin
};

// GS -> PS.
struct SpritePixel
{
    float4 position : SV_Position;
    float2 texcoord : TEXCOORD0;
    float intensity : TEXCOORD1;
};

SpriteVertex VS(SpritePoint input)
{
    SpriteVertex output;
    output.upDirection = input.upDirection;
    output.parameters = float4(input.intensity, input.size, input.axisPosition, input.spin);
    return output;
}

[maxvertexcount(4)]
void GS_LENSFLARE(point SpriteVertex input[1], inout TriangleStream<SpritePixel> stream)
{
    float intensity = input[0].parameters.x;
    float size = input[0].parameters.y;
    float axisPosition = input[0].parameters.z;
    float spin = input[0].parameters.w;
    if (!(intensity > 0.0) || !(size > 0.0))
        return;

    float2 light = lightPosition.xy;
    float2 centre = light * axisPosition;
    float depth = clamp(lightPosition.z, 0.0, 0.99999);

    float angle = 0.0;
    if (spin != 0.0 && dot(light, light) > 1e-8)
        angle = spin * atan2(light.y, light.x);
    float3 upOnScreen = mul(float4(input[0].upDirection, 0.0), view).xyz;
    if (dot(upOnScreen.xy, upOnScreen.xy) > 1e-8)
        angle += atan2(-upOnScreen.x, upOnScreen.y);
    float s, c;
    sincos(angle, s, c);

    static const float2 corners[4] = { float2(-1.0, 1.0), float2(1.0, 1.0), float2(-1.0, -1.0), float2(1.0, -1.0) };
    [unroll]
    for (int k = 0; k < 4; ++k)
    {
        float2 corner = corners[k];
        float2 turned = float2(corner.x * c - corner.y * s, corner.x * s + corner.y * c);
        SpritePixel output;
        output.position = float4(centre + turned * size * screenShape.xy, depth, 1.0);
        output.texcoord = float2(corner.x * 0.5 + 0.5, 0.5 - corner.y * 0.5);
        output.intensity = intensity;
        stream.Append(output);
    }
    stream.RestartStrip();
}

float3 srgbToLinear(float3 c)
{
    float3 low = c / 12.92;
    float3 high = pow((max(c, 0.0) + 0.055) / 1.055, 2.4);
    return lerp(low, high, step(0.04045, c));
}

float4 PS(SpritePixel input) : SV_Target
{
    float4 texel = spriteImage.Sample(linearWrapSampler, input.texcoord);
    float3 c = srgbToLinear(saturate(texel.rgb));
    float m = max(c.r, max(c.g, c.b));
    if (!(m > 0.0))
        return 0.0;
    float alpha = saturate(input.intensity * saturate(texel.a) * m);
    return float4(c / m * spriteBrightness, alpha);
}
