/*
 * Turns the bytes of a photo into one RGBA texture bounded by a maximum side. DecodeFile reads the
 * file and hands it to Decode, which picks a decoder from the leading bytes and returns its
 * texture or its error. WebP is scaled inside its library and the JPEG decoder is given the bound,
 * whereas PNG and HEIF are decoded at full size and shrunk afterwards by FitTexture. Failures
 * travel back as error values, and DecodeFile puts the path in front of a decoding error.
 */
#include "engine/render/PhotoDecoder.h"

#include <cstring>
#include <memory>
#include <string>

#include <libheif/heif.h>
#include <webp/decode.h>

#include "engine/platform/Files.h"
#include "engine/render/ImageResize.h"
#include "engine/render/JpegDecoder.h"
#include "engine/render/Orientation.h"
#include "engine/render/PngDecoder.h"

namespace engine {

namespace {

std::string SizeText(int64_t pWidth, int64_t pHeight) {
    return std::to_string(pWidth) + " x " + std::to_string(pHeight);
}

// Zero and negative sides are refused first, so the product below is of two positive numbers. The
// sides arrive as int and are multiplied as 64-bit values, which cannot overflow. A picture
// exactly at the limit passes: 16384 x 16384 is accepted, 16385 x 16384 is not.
Status CheckPixelCount(std::string_view pFormat, int64_t pWidth, int64_t pHeight, int64_t pLimit) {
    if (pWidth <= 0 || pHeight <= 0) {
        return MakeError(std::string(pFormat) + " picture has no pixels");
    }
    if (pWidth * pHeight > pLimit) {
        return MakeError(std::string(pFormat) + " too large: " + SizeText(pWidth, pHeight) +
                         " exceeds the limit of " + std::to_string(pLimit) + " pixels");
    }
    return {};
}

// Takes the texture by value so that callers can move it in; one that already has the fitted size
// is moved straight out again without resampling.
Texture FitTexture(Texture pTexture, int pMaxSide) {
    const ImageSize target = ImageResize::FitWithin({pTexture.Width(), pTexture.Height()}, pMaxSide);
    if (target.width == pTexture.Width() && target.height == pTexture.Height()) {
        return pTexture;
    }
    return ImageResize::AreaResize(pTexture, target.width, target.height);
}

Result<Texture> DecodeJpeg(std::span<const uint8_t> pBytes, int pMaxSide) {
    // The orientation comes from a separate pass over the same bytes, because the turn is applied
    // here after decoding.
    const ImageOrientation orientation = JpegDecoder::ReadOrientation(pBytes);
    // The stored picture of a turned photo lies on its side: the fitted size applies upright,
    // which for a square bound is the same box either way.
    Result<DecodedJpeg> decoded = JpegDecoder::Decode(pBytes, pMaxSide, PhotoDecoder::MAX_PIXEL_COUNT);
    if (decoded.IsError()) {
        return decoded.TakeError();
    }
    // An upright photo skips the turn and its texture is moved out of the result.
    if (orientation == ImageOrientation::Normal) {
        return std::move(decoded.Value().texture);
    }
    return Orientation::MakeUpright(decoded.Value().texture, orientation);
}

// The whole PNG is decoded before it is shrunk, so peak memory follows the stored size and not
// pMaxSide.
Result<Texture> DecodePng(std::span<const uint8_t> pBytes, int pMaxSide) {
    Result<DecodedPng> decoded = PngDecoder::Decode(pBytes);
    if (decoded.IsError()) {
        return decoded.TakeError();
    }
    return FitTexture(std::move(decoded.Value().texture), pMaxSide);
}

Result<Texture> DecodeWebP(std::span<const uint8_t> pBytes, int pMaxSide) {
    WebPDecoderConfig config;
    // Fills the config with defaults and fails when the library's ABI does not match the header
    // this was built with. It must run before any field is set.
    if (!WebPInitDecoderConfig(&config)) {
        return MakeError("WebP decoder could not start");
    }
    // Reads only the header into config.input, which gives the size to check before the texture is
    // allocated.
    if (WebPGetFeatures(pBytes.data(), pBytes.size(), &config.input) != VP8_STATUS_OK) {
        return MakeError("corrupt WebP: the header cannot be read");
    }
    const int width = config.input.width;
    const int height = config.input.height;
    FIGURIO_TRY(CheckPixelCount("WebP", width, height, PhotoDecoder::MAX_PIXEL_COUNT));
    // The decoder scales while it decodes, so a large picture never exists at full size here.
    const ImageSize target = ImageResize::FitWithin({width, height}, pMaxSide);
    if (target.width != width || target.height != height) {
        config.options.use_scaling = 1;
        config.options.scaled_width = target.width;
        config.options.scaled_height = target.height;
    }
    Texture texture(target.width, target.height);
    config.output.colorspace = MODE_RGBA;
    // The decoder writes straight into the texture's own pixels, so the texture must stay alive
    // and unresized until WebPDecode returns. WebPFreeDecBuffer leaves external memory alone,
    // which is why the texture can still be returned after it.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = texture.MutablePixels().data();
    // Rows are packed without padding: a 100 pixel wide target has a stride of 400 bytes.
    config.output.u.RGBA.stride = target.width * 4;
    config.output.u.RGBA.size = texture.MutablePixels().size();
    const VP8StatusCode status = WebPDecode(pBytes.data(), pBytes.size(), &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) {
        return MakeError(status == VP8_STATUS_NOT_ENOUGH_DATA ? "truncated WebP: the file ends early"
                                                               : "corrupt WebP: status " + std::to_string(status));
    }
    return texture;
}

// One deleter with an overload for each libheif type, so that every unique_ptr below releases its
// object through the matching C function on each return path.
struct HeifDeleter {
    void operator()(heif_context* pContext) const { heif_context_free(pContext); }
    void operator()(heif_image_handle* pHandle) const { heif_image_handle_release(pHandle); }
    void operator()(heif_image* pImage) const { heif_image_release(pImage); }
    void operator()(heif_decoding_options* pOptions) const { heif_decoding_options_free(pOptions); }
};

// Joins the failed step with the library's own text; the message pointer is tested because
// building a string from null is undefined.
Error HeifError(std::string_view pWhat, const heif_error& pError) {
    return MakeError("corrupt HEIF: " + std::string(pWhat) + ": " + (pError.message ? pError.message : "unknown error"));
}

Result<Texture> DecodeHeif(std::span<const uint8_t> pBytes, int pMaxSide) {
    std::unique_ptr<heif_context, HeifDeleter> context(heif_context_alloc());
    if (!context) {
        return MakeError("HEIF decoder could not start");
    }
    // The context keeps pointing into pBytes instead of copying it, so the caller's bytes must
    // outlive the context and everything decoded through it. Here both end within this function.
    heif_error error = heif_context_read_from_memory_without_copy(context.get(), pBytes.data(), pBytes.size(), nullptr);
    if (error.code != heif_error_Ok) {
        return HeifError("the file cannot be read", error);
    }
    heif_image_handle* rawHandle = nullptr;
    error = heif_context_get_primary_image_handle(context.get(), &rawHandle);
    // The raw pointer gets its owner before the error is looked at, so a handle is released
    // whichever way the call went; a null one is left alone by unique_ptr. The image below follows
    // the same order.
    std::unique_ptr<heif_image_handle, HeifDeleter> handle(rawHandle);
    if (error.code != heif_error_Ok) {
        return HeifError("no primary picture", error);
    }
    // The claimed size is checked on the handle, before heif_decode_image allocates any picture
    // memory.
    FIGURIO_TRY(CheckPixelCount("HEIF", heif_image_handle_get_width(handle.get()),
                                heif_image_handle_get_height(handle.get()), PhotoDecoder::MAX_PIXEL_COUNT));
    // The container's rotation and mirror properties are applied by the decoder (its default),
    // so the picture comes out upright as the camera meant it.
    std::unique_ptr<heif_decoding_options, HeifDeleter> options(heif_decoding_options_alloc());
    heif_image* rawImage = nullptr;
    error = heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get());
    std::unique_ptr<heif_image, HeifDeleter> image(rawImage);
    if (error.code != heif_error_Ok) {
        return HeifError("the picture cannot be decoded", error);
    }
    // The copy is sized from the decoded image and not from the handle, because the plane and its
    // stride belong to that image.
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    if (plane == nullptr || width <= 0 || height <= 0) {
        return MakeError("corrupt HEIF: the decoder gave no pixels");
    }
    Texture texture(width, height);
    // Rows are copied one at a time because the library may pad them. With a width of 3 and a
    // stride of 16, row 2 starts at byte 32 but only 12 bytes are taken.
    for (int y = 0; y < height; ++y) {
        std::memcpy(texture.Row(y), plane + static_cast<size_t>(y) * stride, static_cast<size_t>(width) * 4);
    }
    return FitTexture(std::move(texture), pMaxSide);
}

}  // namespace

// Each length test stands before the bytes it guards, so a short or empty span falls through to
// Unknown without being read past its end.
PhotoFormat PhotoDecoder::Sniff(std::span<const uint8_t> pBytes) {
    const uint8_t* b = pBytes.data();
    const size_t n = pBytes.size();
    if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) {
        return PhotoFormat::Jpeg;
    }
    if (n >= 8 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0) {
        return PhotoFormat::Png;
    }
    // Bytes 4 to 7 hold the RIFF size, which is skipped: only the two tags decide.
    if (n >= 12 && std::memcmp(b, "RIFF", 4) == 0 && std::memcmp(b + 8, "WEBP", 4) == 0) {
        return PhotoFormat::WebP;
    }
    if (n >= 12 && std::memcmp(b + 4, "ftyp", 4) == 0) {
        // The ftyp tag is shared with other containers such as MP4, so libheif judges the brand. A
        // "maybe" is let through too, and the real decode then settles it. At most 64 bytes are
        // offered, which also keeps the size within an int.
        const heif_filetype_result kind = heif_check_filetype(b, static_cast<int>(std::min<size_t>(n, 64)));
        if (kind == heif_filetype_yes_supported || kind == heif_filetype_maybe) {
            return PhotoFormat::Heif;
        }
    }
    return PhotoFormat::Unknown;
}

// The switch has no default, so compilers that check enum switches can point out a format added
// without a name. The views refer to string literals and never dangle.
std::string_view PhotoDecoder::FormatName(PhotoFormat pFormat) {
    switch (pFormat) {
        case PhotoFormat::Jpeg: return "JPEG";
        case PhotoFormat::Png: return "PNG";
        case PhotoFormat::WebP: return "WebP";
        case PhotoFormat::Heif: return "HEIF";
        case PhotoFormat::Unknown: break;
    }
    return "unknown";
}

// An empty input gets its own message here; otherwise it would be reported as not being a picture.
Result<Texture> PhotoDecoder::Decode(std::span<const uint8_t> pBytes, int pMaxSide) {
    if (pBytes.empty()) {
        return MakeError("the file is empty");
    }
    switch (Sniff(pBytes)) {
        case PhotoFormat::Jpeg: return DecodeJpeg(pBytes, pMaxSide);
        case PhotoFormat::Png: return DecodePng(pBytes, pMaxSide);
        case PhotoFormat::WebP: return DecodeWebP(pBytes, pMaxSide);
        case PhotoFormat::Heif: return DecodeHeif(pBytes, pMaxSide);
        case PhotoFormat::Unknown: break;
    }
    return MakeError("not a picture (JPEG, PNG, WebP or HEIC) whatever its name says");
}

Result<Texture> PhotoDecoder::DecodeFile(const std::filesystem::path& pPath, int pMaxSide) {
    Result<std::string> bytes = Files::ReadAll(pPath, MAX_FILE_BYTES);
    if (bytes.IsError()) {
        return bytes.TakeError();
    }
    // The span passed to Decode borrows this string, so the bytes have to stay in place until
    // decoding is done.
    const std::string& text = bytes.Value();
    Result<Texture> decoded =
        Decode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), pMaxSide);
    if (decoded.IsError()) {
        return MakeError(pPath.string() + ": " + decoded.GetError().message);
    }
    return decoded;
}

}  // namespace engine
