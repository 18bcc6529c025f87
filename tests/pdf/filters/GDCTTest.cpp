#include "pdf/filters/GDCTDecode.h"
#include "pdf/filters/GDCTEncode.h"

#include "core/streams/GException.h"
#include "pdf/objects/GADCTFilterImp.h"
#include "pdf/objects/GAFilter.h"
#include "tests/pdf/filters/FilterTestSupport.h"
#include "tests/pdf/objects/GATestDocFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>

#include <jpeglib.h>

using filtertest::NewSource;
using filtertest::ReadAll;
using filtertest::RunTool;
using filtertest::SameBytes;
using filtertest::ScratchFile;
using filtertest::ToBuffer;

namespace {

// A photo-like image: smooth gradients per component with a little noise in the brightness
// (chroma noise would be lost to subsampling and make every bound loose).
std::string MakeImage(int width, int height, int components, uint32_t seed = 7) {
    std::string image(static_cast<size_t>(width) * height * components, '\0');
    uint32_t x = seed;
    size_t i = 0;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            x = x * 1103515245u + 12345u;
            const int noise = (x >> 24) & 15;
            for (int c = 0; c < components; ++c)
                image[i++] = static_cast<char>(
                    ((row * (2 + c) + col * (3 - c % 3)) / 2 + c * 20) % 224 + noise);
        }
    return image;
}

std::string Pnm(int width, int height, int components, const std::string& samples) {
    return (components == 1 ? "P5\n" : "P6\n") + std::to_string(width) + " " +
           std::to_string(height) + "\n255\n" + samples;
}

// The samples of a binary PNM file as djpeg writes it (no comments).
std::string PnmSamples(const std::string& pnm) {
    size_t pos = 0;
    for (int fields = 0; fields < 4; ++fields) {
        while (pos < pnm.size() && (pnm[pos] == ' ' || pnm[pos] == '\n'))
            ++pos;
        while (pos < pnm.size() && pnm[pos] != ' ' && pnm[pos] != '\n')
            ++pos;
    }
    return pnm.substr(pos + 1);
}

std::string Cjpeg(const std::string& pnm, const std::string& options) {
    ScratchFile input(pnm);
    std::string jpeg;
    EXPECT_TRUE(RunTool("cjpeg " + options + " '" + input.Path() + "'", jpeg));
    return jpeg;
}

std::string Djpeg(const std::string& jpeg, const std::string& options) {
    ScratchFile input(jpeg);
    std::string pnm;
    EXPECT_TRUE(RunTool("djpeg -pnm " + options + " '" + input.Path() + "'", pnm));
    return PnmSamples(pnm);
}

std::string DCTDecode(const std::string& jpeg, int32_t colorTransform, int32_t request = 65536) {
    GDCTDecode decoder(NewSource(jpeg), colorTransform);
    return ReadAll(decoder, request);
}

std::string DCTEncode(const std::string& samples, int width, int height, int components,
                      int32_t colorTransform, int32_t quality, bool progressive = false,
                      int32_t request = 65536) {
    GDCTEncode encoder(NewSource(samples), width, height, components, colorTransform, quality,
                       progressive);
    return ReadAll(encoder, request);
}

int32_t ErrorIdOf(GInStream& stream, int32_t request = 65536) {
    try {
        ReadAll(stream, request);
    } catch (const GException& e) {
        return e.GetErrorId();
    }
    return 0;
}

double Psnr(const std::string& a, const std::string& b) {
    if (a.size() != b.size() || a.empty())
        return 0.0;
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        const double d = static_cast<double>(static_cast<uint8_t>(a[i])) -
                         static_cast<double>(static_cast<uint8_t>(b[i]));
        sum += d * d;
    }
    return sum == 0.0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 * a.size() / sum);
}

// A plain libjpeg decode with the library's own colour choices, the yardstick where djpeg has no
// output format (CMYK).
struct PlainErrors {
    jpeg_error_mgr mManager;
    std::jmp_buf mJump;
};

bool PlainDecode(const std::string& jpeg, std::string& samples) {
    jpeg_decompress_struct info;
    PlainErrors errors;
    info.err = jpeg_std_error(&errors.mManager);
    errors.mManager.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<PlainErrors*>(common->err)->mJump, 1);
    };
    if (setjmp(errors.mJump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    const size_t rowLength = static_cast<size_t>(info.output_width) * info.output_components;
    samples.assign(rowLength * info.output_height, '\0');
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(&samples[rowLength * info.output_scanline]);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

class GDCTTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("cjpeg", "djpeg");
        DCTInputComplete = true;
    }
    void TearDown() override { GFilterStream::SetMaxDecodedSize(0); }
};

// Our decodes equal djpeg's on the same files: the same library decodes, so not one sample may
// differ. ColorTransform 0 hands out the stored YCbCr, whose Y is what djpeg gives as grey; an
// RGB file with an Adobe marker decodes as RGB whatever ColorTransform says.
TEST_F(GDCTTest, DecodesAsDjpegDoes) {
    struct Case {
        const char* mName;
        int mWidth, mHeight, mComponents;
        const char* mCjpeg;
        int32_t mColorTransform;
        const char* mDjpeg;
        // Compare only every step-th sample of ours (1: all).
        int mStep;
        int32_t mRequest;
    };
    const Case cases[] = {
        {"grey", 67, 45, 1, "-quality 80", -1, "", 1, 65536},
        {"grey, transform 1 ignored", 33, 17, 1, "-quality 90", 1, "", 1, 100},
        {"rgb 4:2:0", 64, 48, 3, "-quality 75", -1, "", 1, 65536},
        {"rgb odd size, 1-byte reads", 13, 7, 3, "-quality 50", 1, "", 1, 1},
        {"rgb progressive", 131, 77, 3, "-progressive", -1, "", 1, 4099},
        {"rgb restarts, optimized", 90, 60, 3, "-restart 1 -optimize -sample 1x1", -1, "", 1, 7},
        {"single pixel", 1, 1, 3, "", -1, "", 1, 65536},
        {"rgb, transform 0 keeps YCbCr", 40, 24, 3, "-sample 1x1", 0, "-grayscale", 3, 65536},
        {"rgb file with Adobe marker", 40, 24, 3, "-rgb", 0, "", 1, 65536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const std::string image = MakeImage(c.mWidth, c.mHeight, c.mComponents);
        const std::string jpeg = Cjpeg(Pnm(c.mWidth, c.mHeight, c.mComponents, image), c.mCjpeg);
        ASSERT_FALSE(jpeg.empty());
        const std::string expected = Djpeg(jpeg, c.mDjpeg);
        std::string ours = DCTDecode(jpeg, c.mColorTransform, c.mRequest);
        ASSERT_EQ(ours.size(), image.size());
        if (c.mStep > 1) {
            std::string picked;
            for (size_t i = 0; i < ours.size(); i += static_cast<size_t>(c.mStep))
                picked.push_back(ours[i]);
            ours = picked;
        }
        EXPECT_TRUE(SameBytes(ours, expected));
        EXPECT_TRUE(DCTInputComplete);
    }
}

// Components named R, G and B without an Adobe marker hold RGB, as djpeg reads them, unless
// ColorTransform 1 asks for the YCbCr transform.
TEST_F(GDCTTest, ComponentsNamedRGBWithoutAdobeMarkerAreRGB) {
    const int width = 40, height = 24;
    const std::string image = MakeImage(width, height, 3);
    std::string jpeg = Cjpeg(Pnm(width, height, 3, image), "-rgb -sample 1x1");
    // Drop the APP14 (Adobe) segment cjpeg writes for RGB.
    const size_t app14 = jpeg.find("\xFF\xEE");
    ASSERT_NE(app14, std::string::npos);
    const size_t length = (size_t(uint8_t(jpeg[app14 + 2])) << 8) | uint8_t(jpeg[app14 + 3]);
    jpeg.erase(app14, 2 + length);
    ASSERT_EQ(jpeg.find("\xFF\xEE"), std::string::npos);
    const std::string expected = Djpeg(jpeg, "");
    ASSERT_EQ(expected.size(), image.size());
    EXPECT_TRUE(SameBytes(DCTDecode(jpeg, -1), expected));
    EXPECT_FALSE(SameBytes(DCTDecode(jpeg, 1), expected));
}

// What we encode decodes within a quality-dependent error, carries an Adobe marker and no JFIF
// header, and decodes to the same samples in djpeg (grey, RGB) or plain libjpeg (CMYK) as in
// our decoder, whatever ColorTransform the decoder is given: the marker decides.
TEST_F(GDCTTest, EncodesWhatDecodesBack) {
    struct Case {
        const char* mName;
        int mComponents;
        int32_t mColorTransform;
        int32_t mQuality;
        bool mProgressive;
        double mMinPsnr;
    };
    const Case cases[] = {
        {"grey q95", 1, -1, 95, false, 38.0},
        {"grey q30", 1, 1, 30, false, 26.0},
        {"rgb q95", 3, -1, 95, false, 36.0},
        {"rgb q75 progressive", 3, 1, 75, true, 30.0},
        {"rgb untransformed", 3, 0, 90, false, 34.0},
        {"cmyk as YCCK", 4, 1, 90, false, 34.0},
        {"cmyk untransformed", 4, -1, 90, false, 34.0},
        {"two components", 2, 1, 90, false, 34.0},
    };
    const int width = 61, height = 35;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const std::string image = MakeImage(width, height, c.mComponents);
        const std::string jpeg = DCTEncode(image, width, height, c.mComponents, c.mColorTransform,
                                           c.mQuality, c.mProgressive, 100);
        ASSERT_GT(jpeg.size(), 4u);
        EXPECT_EQ(jpeg.find("JFIF"), std::string::npos);
        EXPECT_NE(jpeg.find("Adobe"), std::string::npos);
        EXPECT_EQ(jpeg.find("\xFF\xC2") != std::string::npos, c.mProgressive);
        EXPECT_EQ(jpeg.substr(jpeg.size() - 2), "\xFF\xD9");
        const std::string decoded = DCTDecode(jpeg, 0);
        EXPECT_TRUE(SameBytes(DCTDecode(jpeg, 1), decoded));
        EXPECT_GE(Psnr(decoded, image), c.mMinPsnr);
        std::string reference;
        if (c.mComponents == 1 || c.mComponents == 3)
            reference = Djpeg(jpeg, "");
        else
            ASSERT_TRUE(PlainDecode(jpeg, reference));
        EXPECT_TRUE(SameBytes(decoded, reference));
    }
}

TEST_F(GDCTTest, QualityIsClampedTo0Through95) {
    const std::string image = MakeImage(24, 16, 3);
    EXPECT_EQ(DCTEncode(image, 24, 16, 3, -1, 100), DCTEncode(image, 24, 16, 3, -1, 95));
    EXPECT_EQ(DCTEncode(image, 24, 16, 3, -1, -5), DCTEncode(image, 24, 16, 3, -1, 0));
    EXPECT_NE(DCTEncode(image, 24, 16, 3, -1, 95), DCTEncode(image, 24, 16, 3, -1, 94));
}

// The last bytes come with the call that finishes the compressor; after that only -1.
TEST_F(GDCTTest, EncoderEndsAfterTheFinishingRead) {
    const std::string image = MakeImage(16, 16, 1);
    const std::string whole = DCTEncode(image, 16, 16, 1, -1, 80);
    GDCTEncode encoder(NewSource(image), 16, 16, 1, -1, 80, false);
    GBuffer chunk;
    ASSERT_EQ(encoder.Read(chunk, static_cast<int32_t>(whole.size()) + 100),
              static_cast<int32_t>(whole.size()));
    EXPECT_TRUE(SameBytes(GBuffer::ToStdString(chunk), whole));
    EXPECT_EQ(encoder.Read(chunk, 10), -1);
    EXPECT_EQ(chunk.Length(), 0);
    EXPECT_EQ(encoder.Clone(), nullptr);
}

// Rewinding in the middle starts over; a clone made in the middle goes on from there.
TEST_F(GDCTTest, RewindAndCloneKeepThePosition) {
    const std::string jpeg = Cjpeg(Pnm(50, 40, 3, MakeImage(50, 40, 3)), "-quality 70");
    const std::string whole = DCTDecode(jpeg, -1);
    ASSERT_EQ(whole.size(), 50u * 40 * 3);
    GDCTDecode decoder(NewSource(jpeg), -1);
    GBuffer chunk;
    ASSERT_EQ(decoder.Read(chunk, 2000), 2000);
    std::unique_ptr<GInStream> clone(decoder.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(SameBytes(ReadAll(*clone, 333), whole.substr(2000)));
    ASSERT_EQ(decoder.Read(chunk, 1000), 1000);
    decoder.Rewind();
    EXPECT_TRUE(SameBytes(ReadAll(decoder, 777), whole));
    // A clone before the first read starts at the beginning too.
    decoder.Rewind();
    std::unique_ptr<GInStream> fresh(decoder.Clone());
    EXPECT_TRUE(SameBytes(ReadAll(*fresh), whole));
}

// The data up to a point inside the entropy-coded data of the scan-th scan (from 1): the
// fraction of what lies between that scan's header and the end of the file.
std::string CutInScan(const std::string& jpeg, int scan, double fraction) {
    size_t pos = 0;
    for (int i = 0; i < scan; ++i) {
        pos = jpeg.find("\xFF\xDA", pos + 1);
        if (pos == std::string::npos)
            return std::string();
    }
    const size_t headerEnd =
        pos + 2 + (static_cast<uint8_t>(jpeg[pos + 2]) << 8 | static_cast<uint8_t>(jpeg[pos + 3]));
    return jpeg.substr(0, headerEnd + static_cast<size_t>((jpeg.size() - headerEnd) * fraction));
}

// Data that stops early decodes to a whole image: an end-of-image marker stands in for the rest,
// and DCTInputComplete tells that it did. Rows whose data was there are the full decode's.
TEST_F(GDCTTest, TruncatedDataDecodesToAWholeImage) {
    struct Case {
        const char* mName;
        const char* mCjpeg;
        int mScan;
        double mFraction;
        // Rows that must equal the full decode's.
        size_t mSameRows;
    };
    const Case cases[] = {
        {"baseline", "-quality 80", 1, 0.6, 32},
        {"baseline, cut right after the scan header", "-quality 80", 1, 0.0, 0},
        {"progressive, in the third scan", "-progressive", 3, 0.01, 0},
    };
    const int width = 64, height = 128;
    const std::string image = MakeImage(width, height, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const std::string jpeg = Cjpeg(Pnm(width, height, 3, image), c.mCjpeg);
        const std::string whole = DCTDecode(jpeg, -1);
        ASSERT_TRUE(DCTInputComplete);
        const std::string cut = CutInScan(jpeg, c.mScan, c.mFraction);
        ASSERT_FALSE(cut.empty());
        const std::string part = DCTDecode(cut, -1);
        EXPECT_FALSE(DCTInputComplete);
        ASSERT_EQ(part.size(), whole.size());
        const size_t same = c.mSameRows * width * 3;
        EXPECT_TRUE(SameBytes(part.substr(0, same), whole.substr(0, same)));
        DCTInputComplete = true;
    }
}

// A source that hands out its first 1024 bytes, then fails.
class FailingSource : public GMemoryInStream {
public:
    explicit FailingSource(const std::string& bytes)
        : GMemoryInStream(new GBuffer(ToBuffer(bytes))) {}
    int32_t Read(GBuffer& out, int32_t n) override {
        if (mReads++ > 0)
            throw GSimpleException(2454);
        // Only the start of the data, so that the decoder must come back for more.
        return GMemoryInStream::Read(out, n < 1024 ? n : 1024);
    }

private:
    int mReads = 0;
};

// Hostile data fails with the JPEG library's error, never a crash; an image larger than the
// decoded-size limit is refused before anything is allocated for it; and an error of the source
// reaches the caller as it was, through the library.
TEST_F(GDCTTest, BadDataFailsCleanly) {
    const std::string jpeg = Cjpeg(Pnm(128, 96, 3, MakeImage(128, 96, 3)), "-quality 95");
    const size_t sof = jpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    std::string huge = jpeg;
    huge[sof + 5] = '\xFD'; // height 0xFD00
    huge[sof + 7] = '\xFD'; // width 0xFD40
    std::string noHeight = jpeg;
    noHeight[sof + 5] = noHeight[sof + 6] = 0;
    std::string badComponents = jpeg;
    badComponents[sof + 9] = 0;
    std::string scrambled = jpeg;
    for (size_t i = jpeg.size() / 2; i < jpeg.size() - 2; i += 7)
        scrambled[i] = static_cast<char>(i * 37);
    struct Case {
        const char* mName;
        std::string mData;
        int32_t mError;
    };
    const Case cases[] = {
        {"empty", "", 2456},
        {"not JPEG", "%PDF-1.4 not a picture at all", 2456},
        {"header only", jpeg.substr(0, sof), 2456},
        {"no image height", noHeight, 2456},
        {"no components", badComponents, 2456},
        {"larger than the limit", huge, 2452},
        {"scrambled scan data", scrambled, 0},
    };
    GFilterStream::SetMaxDecodedSize(16 << 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        DCTInputComplete = true;
        GDCTDecode decoder(NewSource(c.mData), -1);
        EXPECT_EQ(ErrorIdOf(decoder), c.mError);
        // Failing leaves the decoder able to start again.
        decoder.Rewind();
        EXPECT_EQ(ErrorIdOf(decoder, 5), c.mError);
    }
    DCTInputComplete = true;
    GDCTDecode empty(NewSource(""), -1);
    EXPECT_EQ(ErrorIdOf(empty), 2456);
    EXPECT_FALSE(DCTInputComplete);
    ASSERT_GT(jpeg.size(), 2048u);
    GDCTDecode failing(new FailingSource(jpeg), -1);
    EXPECT_EQ(ErrorIdOf(failing), 2454);
}

// Each scan of progressive data is a pass over the whole image: a file that repeats a scan
// hundreds of times (cheap to write, each repeat only a warning to libjpeg) is refused.
TEST_F(GDCTTest, EndlessScansAreRefused) {
    const std::string jpeg = Cjpeg(Pnm(32, 32, 3, MakeImage(32, 32, 3)), "-progressive");
    const size_t lastScan = jpeg.rfind("\xFF\xDA");
    ASSERT_NE(lastScan, std::string::npos);
    const std::string scan = jpeg.substr(lastScan, jpeg.size() - 2 - lastScan);
    struct Case {
        int mRepeats;
        int32_t mError;
    };
    for (const Case c : {Case{100, 0}, Case{600, 2456}}) {
        SCOPED_TRACE(c.mRepeats);
        std::string many = jpeg.substr(0, jpeg.size() - 2);
        for (int i = 0; i < c.mRepeats; ++i)
            many += scan;
        many += "\xFF\xD9";
        GDCTDecode decoder(NewSource(many), -1);
        EXPECT_EQ(ErrorIdOf(decoder), c.mError);
    }
}

TEST_F(GDCTTest, EncoderRefusesBadSetups) {
    struct Case {
        const char* mName;
        int32_t mWidth, mHeight, mComponents, mColorTransform;
        size_t mSourceRows;
        int32_t mError;
    };
    const Case cases[] = {
        {"a row too few", 20, 10, 3, -1, 9, 2453},
        {"unknown transform", 20, 10, 3, 7, 10, 2456},
        {"no width", 0, 10, 3, -1, 10, 2456},
        {"negative height", 20, -1, 3, -1, 10, 2456},
        {"no components", 20, 10, 0, -1, 10, 2456},
        {"too many components", 20, 10, 11, -1, 10, 2456},
        {"wider than JPEG allows", 70000, 1, 1, -1, 1, 2456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const std::string samples(c.mSourceRows * (c.mWidth > 0 ? c.mWidth : 1) *
                                      (c.mComponents > 0 ? c.mComponents : 1),
                                  'a');
        GDCTEncode encoder(NewSource(samples), c.mWidth, c.mHeight, c.mComponents,
                           c.mColorTransform, 80, false);
        EXPECT_EQ(ErrorIdOf(encoder, 100), c.mError);
    }
}

// The DCT descriptor of a stream dictionary makes these filters, with its colour transform.
TEST_F(GDCTTest, DescriptorMakesTheFilters) {
    GAInstalledTestDocFactory installed;
    const int width = 32, height = 16;
    const std::string image = MakeImage(width, height, 3);
    const GAFilter filter(new GADCTFilterImp(-1, width, height, 3, 90));
    const GBuffer samples = ToBuffer(image);
    GMemoryInStream plain(samples);
    std::unique_ptr<GInStream> encoder(filter.GetImp()->CreateEncoder(plain));
    const std::string jpeg = ReadAll(*encoder);
    std::unique_ptr<GInStream> decoder(filter.GetImp()->CreateDecoder(NewSource(jpeg)));
    const std::string decoded = ReadAll(*decoder);
    EXPECT_TRUE(SameBytes(decoded, DCTDecode(jpeg, -1)));
    EXPECT_GE(Psnr(decoded, image), 34.0);
}

} // namespace
