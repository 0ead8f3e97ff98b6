// PostBlurGlow.fx - the half-size glow image blurred along one axis per pass ("HorizontalPS",
// then "VerticalPS" on the result), with the blur kernel read from an image.
//
// The kernel image ("textures/gaussKernel3.png", bound at t1) is read as one row: its width is the
// number of taps N (odd; at most 63 are used), the red channel of texel i of row 0 is the weight of
// the tap at offset i - (N - 1) / 2 texels. The weights are normalised by their sum here, so any
// scale works. Without a usable kernel (no image, or all weights 0) a built-in 13-tap Gaussian with
// a deviation of 3 texels stands in. Taps beyond the image edge repeat the edge texel.

Texture2D image : register(t0);
Texture2D kernelImage : register(t1);

static const int maximumTaps = 63;
static const int fallbackRadius = 6;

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

// The fallback Gaussian's weights, exp(-0.5 i^2 / 3^2) for i = -6 to 6.
static const float fallbackWeights[2 * fallbackRadius + 1] = {0.135335283, 0.249352209, 0.411112291, 0.60653066, 0.800737403, 0.945959469, 1, 0.945959469, 0.800737403, 0.60653066, 0.411112291, 0.249352209, 0.135335283};

// One set of taps is read per pixel: which one is decided first, from the kernel's weights alone
// (the same for every pixel). Choosing inside the tap loop instead would read both sets everywhere,
// since a pixel shader runs both sides of a branch for the pixels it shades together.
float4 blur(int2 centre, int2 axis)
{
    uint width, height;
    image.GetDimensions(width, height);
    int2 last = int2(max(width, 1u), max(height, 1u)) - 1;
    uint kernelWidth, kernelHeight;
    kernelImage.GetDimensions(kernelWidth, kernelHeight);
    int kernelTaps = kernelHeight > 0 ? min(int(kernelWidth), maximumTaps) : 0;
    float kernelSum = 0.0;
    for (int k = 0; k < kernelTaps; ++k)
        kernelSum += max(kernelImage.Load(int3(k, 0, 0)).r, 0.0);
    bool useKernel = kernelSum >= 1e-4;

    int taps = useKernel ? kernelTaps : 2 * fallbackRadius + 1;
    int radius = (taps - 1) / 2;
    float3 sum = 0.0;
    float weightSum = 0.0;
    for (int i = 0; i < taps; ++i)
    {
        float weight = useKernel ? max(kernelImage.Load(int3(i, 0, 0)).r, 0.0) : fallbackWeights[i];
        int2 texel = clamp(centre + axis * (i - radius), 0, last);
        sum += weight * image.Load(int3(texel, 0)).rgb;
        weightSum += weight;
    }
    return float4(sum / weightSum, 1.0);
}

float4 HorizontalPS(QuadPixel input) : SV_Target
{
    return blur(int2(input.position.xy), int2(1, 0));
}

float4 VerticalPS(QuadPixel input) : SV_Target
{
    return blur(int2(input.position.xy), int2(0, 1));
}
