/*
 * Runs PhotoDecoder over pictures encoded on the spot with libjpeg, libpng, libwebp and libheif,
 * and over damaged or odd files. The good pictures share one pattern of four coloured quarters, so
 * size, orientation and colour can be checked after a lossy round trip. Tests that need real paths
 * write into a folder the fixture makes before each test and removes afterwards; others hand the
 * bytes straight to Decode. Failures are judged by a piece of the error message.
 */
#include "engine/render/PhotoDecoder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <libheif/heif.h>
#include <webp/encode.h>

#include "engine/render/JpegTestFiles.h"
#include "engine/render/PngTestFiles.h"

namespace engine {
namespace {

using testing::Bytes;

// An upright picture with a colour in each quarter, so that a turn or a mirror shows.
constexpr uint8_t QUARTERS[4][3] = {{220, 30, 30}, {30, 200, 30}, {30, 30, 220}, {240, 240, 240}};

std::vector<uint8_t> QuarterSamples(int pWidth, int pHeight) {
    std::vector<uint8_t> samples(static_cast<size_t>(pWidth) * pHeight * 3);
    for (int y = 0; y < pHeight; ++y) {
        for (int x = 0; x < pWidth; ++x) {
            // Integer division gives 0 for the first half of an axis and 1 for the second. With a
            // width of 1600, x = 799 gives 1598 / 1600 = 0 and x = 800 gives 1. Quarters therefore
            // count 0 and 1 along the top, 2 and 3 along the bottom, the order of QUARTERS.
            const int quarter = (y * 2 / pHeight) * 2 + (x * 2 / pWidth);
            for (int c = 0; c < 3; ++c) {
                samples[(static_cast<size_t>(y) * pWidth + x) * 3 + c] = QUARTERS[quarter][c];
            }
        }
    }
    return samples;
}

// Each quarter's centre shows its colour within the codecs' loss.
void ExpectUprightQuarters(const Texture& pTexture) {
    for (int quarter = 0; quarter < 4; ++quarter) {
        // Samples at one and three quarters of each side, for example x = 180 or 540 in a picture
        // 720 wide. These points lie far from the borders between colours, where scaling and lossy
        // coding blend neighbours.
        const int x = pTexture.Width() * (quarter % 2 == 0 ? 1 : 3) / 4;
        const int y = pTexture.Height() * (quarter < 2 ? 1 : 3) / 4;
        const Color32 p = pTexture.GetPixel(x, y);
        // Any two quarter colours differ by well over 24 in at least one channel, so the tolerance
        // absorbs codec loss but cannot hide a swapped quarter.
        EXPECT_NEAR(p.r, QUARTERS[quarter][0], 24) << "quarter " << quarter;
        EXPECT_NEAR(p.g, QUARTERS[quarter][1], 24) << "quarter " << quarter;
        EXPECT_NEAR(p.b, QUARTERS[quarter][2], 24) << "quarter " << quarter;
        EXPECT_EQ(p.a, 255) << "quarter " << quarter;
    }
}

Bytes EncodeWebP(const std::vector<uint8_t>& pSamples, int pWidth, int pHeight) {
    // Stays null with a size of 0 if encoding fails, which makes the copy below an empty range. On
    // success libwebp allocates the buffer, and it has to go back through WebPFree.
    uint8_t* output = nullptr;
    const size_t size = WebPEncodeRGB(pSamples.data(), pWidth, pHeight, pWidth * 3, 90.0f, &output);
    Bytes bytes(output, output + size);
    WebPFree(output);
    return bytes;
}

// Callback for heif_context_write, which passes its last argument on as pUser; here that is the
// Bytes object to fill. It appends, so output delivered in several calls would still come out in
// order.
heif_error WriteToVector(heif_context*, const void* pData, size_t pSize, void* pUser) {
    auto* out = static_cast<Bytes*>(pUser);
    const auto* bytes = static_cast<const uint8_t*>(pData);
    out->insert(out->end(), bytes, bytes + pSize);
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

// An HEIC file made by libheif's own HEVC encoder; empty when this machine's libheif has none.
Bytes EncodeHeic(const std::vector<uint8_t>& pSamples, int pWidth, int pHeight) {
    Bytes bytes;
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    // Without an encoder only the context exists yet, so it is the only thing to free before
    // returning the empty result.
    if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code != heif_error_Ok) {
        heif_context_free(context);
        return bytes;
    }
    heif_encoder_set_lossy_quality(encoder, 90);
    heif_image* image = nullptr;
    heif_image_create(pWidth, pHeight, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, pWidth, pHeight, 8);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < pHeight; ++y) {
        // Copies row by row because libheif chooses the stride, which may be larger than the
        // pWidth * 3 bytes of a packed row. One single copy would then shear the picture.
        std::copy_n(pSamples.data() + static_cast<size_t>(y) * pWidth * 3, pWidth * 3, plane + static_cast<size_t>(y) * stride);
    }
    if (heif_context_encode_image(context, image, encoder, nullptr, nullptr).code == heif_error_Ok) {
        // The 1 is the version of the writer structure, which libheif reads to know which fields
        // are there.
        heif_writer writer{1, WriteToVector};
        if (heif_context_write(context, &writer, &bytes).code != heif_error_Ok) {
            // A failed write may already have appended some bytes. Clearing them keeps the rule
            // that callers rely on: a result that isn't empty is a complete file.
            bytes.clear();
        }
    }
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_context_free(context);
    return bytes;
}

Bytes EncodePng(const std::vector<uint8_t>& pSamples, int pWidth, int pHeight) {
    return testing::LibpngEncode(pSamples.data(), pWidth, pHeight, 3, 6);
}

// Gives each test its own empty folder under the system's temporary directory and deletes it with
// everything in it at the end.
class PhotoFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes that run at the same time out of each
        // other's folders.
        _folder = std::filesystem::temp_directory_path() /
                  ("figurio-photos-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an interrupted run with the same process id may have left; a missing folder
        // is no error here.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::filesystem::path Write(const std::string& pName, const Bytes& pBytes) {
        const std::filesystem::path path = _folder / pName;
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before the path is handed to a decoder. Empty bytes still create a file,
        // of length zero.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(pBytes.data()),
                                                    static_cast<std::streamsize>(pBytes.size()));
        return path;
    }

    std::filesystem::path _folder;
};

TEST_F(PhotoFolder, EachFormatDecodesUprightAndFittedToTheMaximumSide) {
    constexpr int WIDTH = 1600;
    constexpr int HEIGHT = 1200;
    const std::vector<uint8_t> upright = QuarterSamples(WIDTH, HEIGHT);
    // A phone held upright stores its picture on its side and says so in EXIF.
    const testing::StoredSamples turned = testing::StoreForOrientation(upright, WIDTH, HEIGHT, 6);
    const Bytes heic = EncodeHeic(upright, WIDTH, HEIGHT);
    struct Case {
        const char* name;
        Bytes bytes;
        PhotoFormat format;
    };
    std::vector<Case> cases = {
        {"photo.jpg", testing::EncodeJpeg(upright.data(), WIDTH, HEIGHT, 3), PhotoFormat::Jpeg},
        {"turned.jpg",
         testing::EncodeJpeg(turned.samples.data(), turned.width, turned.height, 3, 90, false,
                             testing::ExifOrientationBlock(6, true)),
         PhotoFormat::Jpeg},
        {"progressive.jpeg", testing::EncodeJpeg(upright.data(), WIDTH, HEIGHT, 3, 90, true), PhotoFormat::Jpeg},
        {"screenshot.png", EncodePng(upright, WIDTH, HEIGHT), PhotoFormat::Png},
        {"saved.webp", EncodeWebP(upright, WIDTH, HEIGHT), PhotoFormat::WebP},
        // A picture's name says nothing: a PNG called .jpg is still read as the PNG it is.
        {"misnamed.jpg", EncodePng(upright, WIDTH, HEIGHT), PhotoFormat::Png},
    };
    // HEIC joins the list only when it could be encoded, so the other formats are tested on every
    // machine.
    if (!heic.empty()) {
        cases.push_back({"phone.heic", heic, PhotoFormat::Heif});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sniff sees only the bytes and not the name, which is what the misnamed PNG depends on.
        EXPECT_EQ(PhotoDecoder::Sniff(c.bytes), c.format);
        Result<Texture> decoded = PhotoDecoder::DecodeFile(Write(c.name, c.bytes), 720);
        ASSERT_TRUE(decoded.IsOk()) << decoded.GetError().message;
        // 1600 x 1200 fitted to 720 gives 1200 * 720 / 1600 = 540. The turned JPEG is stored as
        // 1200 x 1600, so ignoring its orientation would give 540 x 720 and fail here.
        EXPECT_EQ(decoded->Width(), 720);
        EXPECT_EQ(decoded->Height(), 540);
        ExpectUprightQuarters(*decoded);
    }
    // The skip comes last, after the remaining formats have been checked.
    if (heic.empty()) {
        GTEST_SKIP() << "this libheif has no HEVC encoder, so no HEIC file could be made here";
    }
}

TEST_F(PhotoFolder, SmallPicturesAreNotEnlargedAndTallOnesFitByHeight) {
    const struct {
        // 300 x 200 already fits and keeps its size. 900 x 1800 is limited by its height: 900 *
        // 720 / 1800 = 360. A maxSide of 0 means no limit, so 1000 x 1000 comes back whole.
        int width, height, maxSide, expectWidth, expectHeight;
    } cases[] = {
        {300, 200, 720, 300, 200},
        {900, 1800, 720, 360, 720},
        {1000, 1000, 0, 1000, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::vector<uint8_t> samples = QuarterSamples(c.width, c.height);
        for (const Bytes& bytes : {testing::EncodeJpeg(samples.data(), c.width, c.height, 3), EncodeWebP(samples, c.width, c.height)}) {
            Result<Texture> decoded = PhotoDecoder::Decode(bytes, c.maxSide);
            ASSERT_TRUE(decoded.IsOk()) << decoded.GetError().message;
            EXPECT_EQ(decoded->Width(), c.expectWidth);
            EXPECT_EQ(decoded->Height(), c.expectHeight);
        }
    }
}

// A PNG whose header claims a size; its data is a few bytes, as a hostile file's would be.
Bytes ClaimingPng(uint32_t pWidth, uint32_t pHeight) {
    return testing::BuildPng(testing::HeaderData(pWidth, pHeight, 8, 2), {}, Bytes(16, 0));
}

TEST_F(PhotoFolder, HostileAndOddFilesGiveAClearMessageAndNeverBlock) {
    const std::vector<uint8_t> samples = QuarterSamples(400, 300);
    const Bytes jpeg = testing::EncodeJpeg(samples.data(), 400, 300, 3);
    const Bytes png = EncodePng(samples, 400, 300);
    const Bytes webp = EncodeWebP(samples, 400, 300);
    const std::string text = "Shopping list: milk, eggs, bread.\n";
    const std::filesystem::path fifo = _folder / "pipe.jpg";
    // Opening a pipe for reading normally waits until something opens it for writing, and nothing
    // does here. The decoder has to look at the kind of file before it opens it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(_folder / "album.jpg");
    struct Case {
        std::filesystem::path path;
        std::string expected;  // a piece of the message
    };
    // The RIFF size of 4 covers just the "WEBP" tag, so no image chunk follows. The HEIC box
    // length of 24 is the whole array: a valid file type box with nothing after it. Both get past
    // a look at the signature and must fail in their own format's decoder, as the expected words
    // show.
    const Case cases[] = {
        {Write("empty.jpg", {}), "empty"},
        {Write("half.jpg", Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2))), "JPEG"},
        {Write("half.png", Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2))), "PNG"},
        {Write("half.webp", Bytes(webp.begin(), webp.begin() + static_cast<long>(webp.size() / 2))), "WebP"},
        {Write("huge.png", ClaimingPng(100000, 100000)), "too large"},
        {Write("notes.jpg", Bytes(text.begin(), text.end())), "not a picture"},
        {Write("riff.webp", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'E', 'B', 'P'}), "WebP"},
        {Write("box.heic", Bytes{0, 0, 0, 24, 'f', 't', 'y', 'p', 'h', 'e', 'i', 'c', 0, 0, 0, 0, 'm', 'i', 'f', '1', 'h', 'e', 'i', 'c'}), "HEIF"},
        {fifo, "Not a file"},
        {_folder / "album.jpg", "Not a file"},
        {_folder / "gone.jpg", "gone.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.filename().string());
        // Taken before DecodeFile, so the two seconds cover opening, reading and refusing the
        // file.
        const auto start = std::chrono::steady_clock::now();
        Result<Texture> decoded = PhotoDecoder::DecodeFile(c.path, 720);
        ASSERT_TRUE(decoded.IsError());
        EXPECT_NE(decoded.GetError().message.find(c.expected), std::string::npos) << decoded.GetError().message;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
}

TEST_F(PhotoFolder, AFiftyMegapixelPhotoDecodesScaledAndAClaimedGiantIsRefused) {
    // 8660 x 5773 is what a 50-megapixel camera writes; its stored bytes stay small here
    // because the picture is flat, but the decoder still has to walk every block of it.
    constexpr int WIDTH = 8660;
    // At three bytes a pixel the samples take about 150 MB, the largest allocation in these tests.
    constexpr int HEIGHT = 5773;
    const std::vector<uint8_t> samples = QuarterSamples(WIDTH, HEIGHT);
    const Bytes jpeg = testing::EncodeJpeg(samples.data(), WIDTH, HEIGHT, 3, 80);
    Result<Texture> decoded = PhotoDecoder::DecodeFile(Write("fifty.jpg", jpeg), 720);
    ASSERT_TRUE(decoded.IsOk()) << decoded.GetError().message;
    EXPECT_EQ(decoded->Width(), 720);
    // 5773 * 720 / 8660 is about 479.97, so the fitted height has to be rounded; cutting off the
    // fraction would give 479.
    EXPECT_EQ(decoded->Height(), 480);
    ExpectUprightQuarters(*decoded);

    // A JPEG header that claims 60000 x 60000 is refused before any pixel is decoded.
    Bytes giant = testing::EncodeJpeg(samples.data(), 16, 16, 3);
    // Starts after the two-byte start marker and looks for FF C0, the baseline frame header. After
    // the marker come two length bytes and one precision byte, which puts the height at i + 5 and
    // the width at i + 7, high byte first. The bound keeps the last write, at i + 8, inside the
    // buffer.
    for (size_t i = 2; i + 9 < giant.size(); ++i) {
        if (giant[i] == 0xFF && giant[i + 1] == 0xC0) {
            // 0xEA60 is 234 * 256 + 96 = 60000.
            giant[i + 5] = 0xEA; giant[i + 6] = 0x60;  // height 60000
            giant[i + 7] = 0xEA; giant[i + 8] = 0x60;  // width 60000
            break;
        }
    }
    // Only the header was changed; the compressed data is still that of a 16 x 16 picture. The
    // message must therefore speak of the size and not of damaged data.
    Result<Texture> refused = PhotoDecoder::Decode(giant, 720);
    ASSERT_TRUE(refused.IsError());
    EXPECT_NE(refused.GetError().message.find("too large"), std::string::npos) << refused.GetError().message;
}

}  // namespace
}  // namespace engine
