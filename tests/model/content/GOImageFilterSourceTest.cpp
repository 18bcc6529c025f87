// The image source at the head of filter chains, over image XObjects written by pikepdf
// (make_filter_source_fixtures.py): identity chains source → sink against the decoded samples
// qpdf prints, component values against the decode formula applied to those samples, stencil
// masks, Indexed images, colour keys, the end of the data, clones and rewinding, the counter told
// of every read; and the same identity chain over every image of the corpus that qpdf decodes.
#include "model/content/GOImageFilterSource.h"
#include "tests/FileBytes.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/native/GOJPXGrey17CreateDataFilter.h"
#include "model/native/GOJPXGrey17SetDataFilter.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImageFilterSink.h"
#include "model/resources/GOImageResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestTools.h"
#include "tests/model/PdfimagesList.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/content/ResourceImageStandIn.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goimagefiltersourcetest {

namespace {

using pikepdffixtures::PathOf;
using resourceimagestandin::ResourceImage;
using shellcommand::RunCommand;

// The decoded samples of an object as qpdf prints them; false when qpdf cannot decode them.
bool QpdfSamples(const std::string& file, uint32_t object, std::string& bytes) {
    // The process id keeps test processes running side by side from overwriting each other's
    // output; within one process the file is reused and removed at each call.
    const std::string out = "/tmp/qzv-filter-source-" + std::to_string(::getpid()) + ".bin";
    const int rc = RunCommand("timeout 20 qpdf --show-object=" + std::to_string(object) +
                              " --filtered-stream-data '" + file + "' > '" + out + "' 2>/dev/null");
    std::ifstream in(out, std::ios::binary);
    bytes = filebytes::ReadStream(in);
    std::remove(out.c_str());
    // Any non-zero status counts as undecodable, the timeout included. The bytes are filled in
    // either way, so callers must look at the result before using them.
    return rc == 0;
}

// Reads from where the stream stands, not from its start, until a read gives nothing; a second
// call without Rewind therefore returns an empty string.
std::string Drain(GInStream& stream) {
    std::string all;
    GBuffer part;
    while (stream.Read(part, 65536) > 0)
        all += GBuffer::ToStdString(part);
    return all;
}

// Collects values from the filter's present position to its end. The default of 7 pixels per read
// does not match the small images' widths: over a 5 pixel wide image the first read takes the
// whole first row and two pixels of the second, so row changes inside a read are covered too.
std::vector<double> AllValues(GOImageFilter& filter, int32_t perRead = 7) {
    std::vector<double> all;
    GTable<double> values;
    while (filter.ReadPixels(values, perRead))
        all.insert(all.end(), values.GetElements(), values.GetElements() + values.GetCount());
    return all;
}

// Unpacked samples of packed rows: MSB first below 8 bits, big-endian above.
std::vector<uint32_t> Unpack(const std::string& bytes, int32_t width, int32_t height,
                             int32_t components, int32_t bits) {
    std::vector<uint32_t> samples;
    // Rows are padded to whole bytes. Five pixels of 3 components at 2 bits take 30 bits, so (30 +
    // 7) / 8 gives 4 bytes and the last 2 bits are padding.
    const int64_t rowBytes = (int64_t(width) * components * bits + 7) / 8;
    for (int32_t y = 0; y < height; ++y) {
        // Starting again from the row's first byte steps over the padding; a running bit position
        // would shift every row after the first.
        int64_t bit = y * rowBytes * 8;
        for (int32_t i = 0; i < width * components; ++i) {
            uint32_t s = 0;
            // Taking one bit at a time, highest first, serves all depths alike: the 16-bit bytes 1
            // and 2 become 258. Data that is too short makes at() throw instead of reading past
            // the end.
            for (int32_t b = 0; b < bits; ++b, ++bit)
                s = (s << 1) | ((uint8_t(bytes.at(size_t(bit / 8))) >> (7 - bit % 8)) & 1u);
            samples.push_back(s);
        }
    }
    return samples;
}

// The decode array (0 1) for each of n components.
std::vector<double> UnitPairs(int n) {
    // For two components this gives 0 1 0 1, a minimum and a maximum for each, the layout the
    // decode formula below indexes.
    std::vector<double> pairs;
    for (int i = 0; i < n; ++i) {
        pairs.push_back(0);
        pairs.push_back(1);
    }
    return pairs;
}

// The fixture script writes a PDF and a list of image names with their object numbers. Image and
// Samples both look names up in that list, so the source under test and qpdf are sure to read the
// same object.
class GOImageFilterSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        // The macro leaves SetUp when the helper fails fatally; a plain call would let it go on
        // without the fixtures.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/content/make_filter_source_fixtures.py", mFolder));
        // The library is started before anything is asked of the object factory, and TearDown
        // undoes the steps in reverse: image wrappers, then the document, then the library.
        ASSERT_TRUE(GOLibraryStartup());
        mFile = mFolder->Path("source-images.pdf");
        mDoc = GADocFactory::GetDefault()->OpenDocument(PathOf(mFile), GBuffer(), true);
        std::ifstream names(mFolder->Path("names.txt"));
        std::string name;
        uint32_t number = 0;
        // Each entry is a name and a number parted by white space; the loop ends at the first pair
        // that cannot be read whole.
        while (names >> name >> number)
            mNumbers[name] = number;
    }
    void TearDown() override {
        mImages.clear();
        if (mDoc.IsValid())
            mDoc.Close();
        GOLibraryShutdown();
    }

    // Wraps the image resource in a new ResourceImage at each call, so the read option recorded by
    // one wrapper is not mixed with another's. The reference stays good until TearDown; a name
    // missing from the list makes at() throw.
    ResourceImage& Image(const std::string& name) {
        const GAObject object = mDoc.GetObject(mNumbers.at(name));
        auto* resource =
            dynamic_cast<GOImageResource*>(GOObjectFactory::Instance()->GetXObjectResource(object));
        EXPECT_NE(resource, nullptr) << name;
        mImages.push_back(std::make_unique<ResourceImage>(*resource));
        return *mImages.back();
    }
    std::string Samples(const std::string& name) {
        std::string bytes;
        // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(QpdfSamples(mFile, mNumbers.at(name), bytes)) << name;
        return bytes;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::string mFile;
    GADoc mDoc;
    std::map<std::string, uint32_t> mNumbers;
    // Held by pointer so that references given out by Image survive when the vector grows.
    std::vector<std::unique_ptr<ResourceImage>> mImages;
};

TEST_F(GOImageFilterSourceTest, IdentityChainsReproduceTheStoredSamples) {
    std::vector<std::string> names = {"Lab8",       "RGB8Edges",   "Mask1",       "DeviceN2_8",
                                      "DeviceN5_8", "DeviceN2_16", "DeviceN5_16", "DeviceN65_16"};
    // Adds fifteen names, from Plain1_1 to Plain4_16: each component count at each bit depth.
    for (int comps : {1, 3, 4})
        for (int bits : {1, 2, 4, 8, 16})
            names.push_back("Plain" + std::to_string(comps) + "_" + std::to_string(bits));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ResourceImage& image = Image(name);
        GOImageFilterSink sink(std::make_unique<GOImageFilterSource>(image, false));
        const std::string expected = Samples(name);
        // Without this, an empty answer from qpdf would match a sink that delivers nothing.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Drain(sink), expected);
        // The sink stands at its end here, so the second comparison holds only if rewinding
        // reaches the source as well as the sink's own state.
        sink.Rewind();
        EXPECT_EQ(Drain(sink), expected) << "after Rewind";
    }
}

TEST_F(GOImageFilterSourceTest, ValuesFollowTheDecodeFormula) {
    // The sizes are repeated here because Unpack needs them to find the rows; decode holds a
    // minimum and a maximum for each component.
    struct Case {
        const char* name;
        int32_t width, height, components, bits;
        std::vector<double> decode;
    };
    // The device spaces' ranges are [0, 1]: values beyond are clamped.
    const Case cases[] = {
        {"Plain1_1", 5, 3, 1, 1, {0, 1}},
        {"Plain3_2", 5, 3, 3, 2, {0, 1, 0, 1, 0, 1}},
        {"Plain4_4", 5, 3, 4, 4, {0, 1, 0, 1, 0, 1, 0, 1}},
        {"Plain3_16", 5, 3, 3, 16, {0, 1, 0, 1, 0, 1}},
        {"DeviceN2_8", 3, 2, 2, 8, {0, 1, 0, 1}},
        {"DeviceN5_16", 3, 2, 5, 16, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},
        {"DeviceN65_16", 3, 2, 65, 16, UnitPairs(65)},
        {"Gray1Inverted", 8, 1, 1, 1, {1, 0}},
        {"RGB8Decode", 3, 2, 3, 8, {1, 0, 0.25, 0.75, 0, 2}},
        {"Gray4Decode", 7, 2, 1, 4, {0.2, 0.8}},
        {"Gray16Decode", 3, 1, 1, 16, {0.5, 0.25}},
        {"RGB16Decode", 3, 2, 3, 16, {1, 0, -0.5, 1.5, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceImage& image = Image(c.name);
        GOImageFilterSource source(image, false);
        EXPECT_EQ(source.GetComponentCount(), c.components);
        EXPECT_EQ(source.GetBitsPerComponent(), c.bits);
        const std::vector<uint32_t> samples =
            Unpack(Samples(c.name), c.width, c.height, c.components, c.bits);
        const std::vector<double> values = AllValues(source);
        ASSERT_EQ(values.size(), samples.size());
        // The largest sample of the depth, such as 65535 for 16 bits; it maps to the decode
        // maximum.
        const double maximum = std::ldexp(1.0, c.bits) - 1;
        for (size_t k = 0; k < samples.size(); ++k) {
            // Samples are interleaved by pixel, so the remainder picks the component and with it
            // the decode pair.
            const size_t comp = k % size_t(c.components);
            const double dmin = c.decode[2 * comp], dmax = c.decode[2 * comp + 1];
            // With the pair 0.25 0.75, an 8-bit sample of 51 gives 0.25 + 51 * 0.5 / 255 = 0.35.
            // With the pair 0 2, a sample of 200 gives about 1.57 and is clamped to 1.
            const double expected =
                std::min(1.0, std::max(0.0, dmin + samples[k] * (dmax - dmin) / maximum));
            EXPECT_NEAR(values[k], expected, 1e-12) << "sample " << k;
        }
    }
    // These two checks are exact, without a tolerance: the ends of the range must come out as
    // precisely 0 and 1. With the pair 1 0, a stored bit 1 reads as 0 and a stored bit 0 as 1.
    EXPECT_EQ(AllValues(*std::make_unique<GOImageFilterSource>(Image("RGB8Edges"), false)),
              std::vector<double>({0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(AllValues(*std::make_unique<GOImageFilterSource>(Image("Gray1Inverted"), false)),
              std::vector<double>({0, 1, 0, 0, 1, 1, 1, 1}));
}

// Over decoded data the caller gives (here the image's own, opened apart from the source, below
// 8 bits, at 8 and above, Indexed, inverted and with a decode array), the values of the source
// that opens it, also after Rewind; without data, 1116022.
TEST_F(GOImageFilterSourceTest, GivenDataGivesTheValuesOfTheImagesOwn) {
    for (const char* name : {"Plain1_1", "Plain3_2", "Plain4_4", "Plain3_8", "Plain3_16",
                             "Gray1Inverted", "RGB8Decode", "IndexedCMYK4", "Mask1"}) {
        SCOPED_TRACE(name);
        ResourceImage& image = Image(name);
        GOImageFilterSource own(image, false);
        const std::vector<double> expected = AllValues(own);
        ASSERT_FALSE(expected.empty());
        // The source takes over a stream opened separately, so draining own above has not moved
        // it.
        GOImageFilterSource given(image, image.OpenDecodedData(false));
        EXPECT_EQ(given.GetComponentCount(), own.GetComponentCount());
        EXPECT_EQ(AllValues(given), expected);
        given.Rewind();
        // Three pixels per read instead of seven: how the reads are cut must not change the
        // values.
        EXPECT_EQ(AllValues(given, 3), expected) << "after Rewind";
    }
    // Stays 0 if nothing is thrown, so the comparison after the catch also fails when the
    // constructor accepts the missing stream.
    int32_t error = 0;
    try {
        GOImageFilterSource none(Image("Plain3_8"), std::unique_ptr<GInStream>());
    } catch (const GException& e) {
        error = e.GetErrorId();
    }
    EXPECT_EQ(error, 1116022);
}

TEST_F(GOImageFilterSourceTest, MasksAndIndexedImagesAnswerTheirOutput) {
    ResourceImage& mask = Image("Mask1");
    GOImageFilterSource maskSource(mask, false);
    EXPECT_EQ(maskSource.GetComponentCount(), 1);
    EXPECT_TRUE(maskSource.IsStencilMask());
    // A stencil mask has no colour space of its own; the source answers with the factory's shared
    // DeviceGray object, hence the pointer comparison.
    EXPECT_EQ(maskSource.GetColorSpace(), GOObjectFactory::Instance()->GetDeviceGraySpace());
    EXPECT_EQ(AllValues(maskSource).size(), 20u);

    // Indices 0 1 2 3 1 of a 4-bit image over a CMYK palette.
    const std::vector<std::vector<double>> palette = {
        {0, 0, 0, 0},
        {1, 0, 0, 0},
        {0, 128 / 255.0, 1, 0},
        {10 / 255.0, 20 / 255.0, 30 / 255.0, 40 / 255.0}};
    const int indices[] = {0, 1, 2, 3, 1};
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "with key" : "without key");
        ResourceImage& image = Image(key ? "IndexedCMYK4Key" : "IndexedCMYK4");
        GOImageFilterSource source(image, false);
        std::vector<double> expected;
        if (key) {
            GTable<int32_t> ranges;
            // Ranges are given in stored values, which for an Indexed image are palette indices
            // and not CMYK components.
            image.mResource.GetColorKeyMask(ranges);
            source.SetColorKeyMask(ranges);
        }
        for (int i : indices) {
            // The source looks the colours up itself: index 2 comes out as the four values 0,
            // 128/255, 1 and 0, never as the index.
            expected.insert(expected.end(), palette[size_t(i)].begin(), palette[size_t(i)].end());
            // The key covers indices 1 to 2. A hidden pixel gets 0 after its colour and a visible
            // one gets 1, so the first pixel with index 1 reads 1 0 0 0 0.
            if (key)
                expected.push_back(i >= 1 && i <= 2 ? 0.0 : 1.0);
        }
        EXPECT_EQ(source.GetComponentCount(), key ? 5 : 4);
        // The depth is that of the palette colours given out, not the 4 bits of the stored
        // indices.
        EXPECT_EQ(source.GetBitsPerComponent(), 8);
        EXPECT_EQ(source.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceCMYK);
        // Two pixels per read over five pixels makes the last read a short one.
        const std::vector<double> values = AllValues(source, 2);
        ASSERT_EQ(values.size(), expected.size());
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], expected[i], 1e-12) << i;
    }
}

TEST_F(GOImageFilterSourceTest, ColorKeysHideOnlyPixelsInsideEveryRange) {
    // One entry of masks stands for one pixel: 0 hidden, 1 visible.
    struct Case {
        const char* name;
        int32_t components;
        std::vector<double> masks;
    };
    const Case cases[] = {
        // 45000 and 40000 lie in [40000, 50000]; 30000 and 50001 do not.
        {"Gray16Key", 1, {0, 1, 1, 0}},
        // Hidden only when all three lie in [10, 20].
        {"RGB8Key", 3, {0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceImage& image = Image(c.name);
        GOImageFilterSource source(image, false);
        GTable<int32_t> ranges;
        image.mResource.GetColorKeyMask(ranges);
        source.SetColorKeyMask(ranges);
        // Setting the key adds the mask as one more component. The count has to be right before
        // the values are indexed by it, so this check is fatal.
        ASSERT_EQ(source.GetComponentCount(), c.components + 1);
        const std::vector<double> values = AllValues(source, 3);
        ASSERT_EQ(values.size(), c.masks.size() * size_t(c.components + 1));
        // The mask is the last value of each pixel: for RGB8Key, pixel 2 has it at 2 * 4 + 3 = 11.
        for (size_t p = 0; p < c.masks.size(); ++p)
            EXPECT_EQ(values[p * size_t(c.components + 1) + size_t(c.components)], c.masks[p])
                << "pixel " << p;
    }
    // 45000 of 65535 in gray, before the mask value.
    ResourceImage& gray = Image("Gray16Key");
    GOImageFilterSource source(gray, false);
    // The range is given by hand as a minimum and maximum in stored units, so the key is compared
    // with the raw sample 45000 and not with its decoded value of about 0.687.
    source.SetColorKeyMask(GTable<int32_t>{40000, 50000});
    GTable<double> values;
    ASSERT_TRUE(source.ReadPixels(values, 1));
    // One gray value and one mask value; the colour is still delivered although the pixel is
    // hidden.
    ASSERT_EQ(values.GetCount(), 2);
    EXPECT_NEAR(values[0], 45000 / 65535.0, 1e-12);
}

TEST_F(GOImageFilterSourceTest, EndsClonesAndRewinds) {
    ResourceImage& image = Image("Plain1_8");
    GOImageFilterSource source(image, true);
    // The wrapper notes the option with which its data was last opened, which shows that the
    // constructor passes its second argument on.
    EXPECT_TRUE(image.mLastReadOption);
    GTable<double> values;
    ASSERT_TRUE(source.ReadPixels(values, 4));
    // Cloned after 4 of the 15 pixels. The source is then read to its end before the clone is
    // used, so a read position shared by the two would show.
    std::unique_ptr<GOImageFilter> clone = source.Clone();
    ASSERT_TRUE(clone);
    // More asked than is left: only the 11 left, then false with nothing.
    ASSERT_TRUE(source.ReadPixels(values, 100));
    EXPECT_EQ(values.GetCount(), 11);
    EXPECT_FALSE(source.ReadPixels(values, 100));
    // The table still held 11 values from the read before; a read at the end has to empty it as
    // well as return false.
    EXPECT_EQ(values.GetCount(), 0);
    // The clone goes on from pixel 4 by itself.
    EXPECT_EQ(AllValues(*clone).size(), 11u);
    source.Rewind();
    EXPECT_EQ(AllValues(source).size(), 15u);

    // Data ending inside the third pixel: two whole pixels, then the end.
    GOImageFilterSource shortSource(Image("ShortRGB8"), false);
    ASSERT_TRUE(shortSource.ReadPixels(values, 10));
    // Ten pixels asked, two delivered with three values each; the bytes of the broken third pixel
    // are dropped and not padded.
    EXPECT_EQ(values.GetCount(), 6);
    EXPECT_FALSE(shortSource.ReadPixels(values, 10));

    try {
        // The depth is refused in the constructor already, before any pixel is asked for.
        GOImageFilterSource bad(Image("Gray3"), false);
        FAIL() << "3 bits taken";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1116017);
    }
}

TEST_F(GOImageFilterSourceTest, TheReadCounterIsToldEachReadAndSkipBeforeItsBytes) {
    ResourceImage& image = Image("Plain1_8");
    GOImageFilterSource source(image, false);
    std::vector<int64_t> told;
    // Each call of the counter adds one entry, so told records both the sizes and the order of the
    // reads and skips.
    source.SetReadCounter([&](int64_t pixels) { told.push_back(pixels); });
    GTable<double> values;
    EXPECT_EQ(source.SkipPixels(values, 4), 4);
    ASSERT_TRUE(source.ReadPixels(values, 3));
    // Taken after 4 skipped and 3 read pixels, so the clone has 8 of the 15 left and carries the
    // counter with it.
    std::unique_ptr<GOImageFilter> clone = source.Clone();
    ASSERT_TRUE(clone);
    // More asked than is left: told the 8 left; once none are left, told nothing.
    ASSERT_TRUE(source.ReadPixels(values, 100));
    EXPECT_FALSE(source.ReadPixels(values, 100));
    EXPECT_EQ(source.SkipPixels(values, 100), 0);
    // The sizes told are the pixels really taken: 100 asked with 8 left counts as 8, and the two
    // calls at the end add nothing.
    EXPECT_EQ(told, (std::vector<int64_t>{4, 3, 8}));
    // A clone tells the same counter what it reads.
    told.clear();
    EXPECT_EQ(AllValues(*clone, 5).size(), 8u);
    // Eight pixels in reads of five are told as 5 and 3; the last read, which finds no data, is
    // not told.
    EXPECT_EQ(told, (std::vector<int64_t>{5, 3}));

    // A counter that throws leaves the pixels unread: they come next without it.
    GOImageFilterSource whole(image, false);
    const std::vector<double> all = AllValues(whole);
    GOImageFilterSource refused(image, false);
    // Throwing an int shows that the counter's own exception comes through ReadPixels and
    // SkipPixels unchanged.
    refused.SetReadCounter([](int64_t) { throw 1; });
    EXPECT_THROW(refused.ReadPixels(values, 4), int);
    EXPECT_THROW(refused.SkipPixels(values, 4), int);
    // An empty function takes the counter away. Both refused calls must have left the position at
    // pixel 0, or the values that follow would lack their beginning.
    refused.SetReadCounter({});
    EXPECT_EQ(AllValues(refused), all);
}

TEST_F(GOImageFilterSourceTest, SkippedPixelsLeaveTheRestAsRead) {
    // Pixels passed over in pieces, then the rest read: the values of a full read from there on,
    // the count skipped never past the data (ShortRGB8 ends inside its third pixel).
    struct Case {
        const char* name;
        bool key;
    };
    const Case cases[] = {
        {"Mask1", false},        {"Gray4Decode", false},    {"RGB16Decode", false},
        {"IndexedCMYK4", false}, {"IndexedCMYK4Key", true}, {"RGB8Key", true},
        {"ShortRGB8", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceImage& image = Image(c.name);
        // Filled only for keyed cases; each source made below needs the same key, or its values
        // per pixel would differ from those of whole.
        GTable<int32_t> ranges;
        if (c.key)
            image.mResource.GetColorKeyMask(ranges);
        GOImageFilterSource whole(image, false);
        if (c.key)
            whole.SetColorKeyMask(ranges);
        const std::vector<double> all = AllValues(whole);
        // Includes the mask value when a key is set, so dividing by it gives whole pixels in both
        // cases.
        const size_t n = size_t(whole.GetComponentCount());
        const size_t pixels = all.size() / n;
        // No skip, one pixel, an odd number, all but the last pixel, and two more than the image
        // has.
        for (const size_t skip : {size_t(0), size_t(1), size_t(3), pixels - 1, pixels + 2}) {
            SCOPED_TRACE(skip);
            GOImageFilterSource source(image, false);
            if (c.key)
                source.SetColorKeyMask(ranges);
            GTable<double> scratch;
            size_t skipped = 0;
            while (skipped < skip) {
                // At most two pixels at a time, so a skip of 3 is made as 2 and then 1, and the
                // source has to go on from inside a row.
                const int32_t got =
                    source.SkipPixels(scratch, int32_t(std::min<size_t>(2, skip - skipped)));
                // Ends the loop when the data runs out; for a skip beyond the image the wanted
                // number is never reached.
                if (got <= 0)
                    break;
                skipped += size_t(got);
            }
            EXPECT_EQ(skipped, std::min(skip, pixels));
            const std::vector<double> rest = AllValues(source);
            // Skipped pixels are turned into values: 3 pixels of IndexedCMYK4Key at 5 values each
            // drop 15 of 25, and the last 10 must match.
            EXPECT_EQ(rest,
                      std::vector<double>(all.begin() + std::ptrdiff_t(skipped * n), all.end()));
            EXPECT_EQ(source.SkipPixels(scratch, 5), 0);
        }
    }
}

TEST_F(GOImageFilterSourceTest, JPEG2000GreyThroughTheCreateFilter) {
    QZV_NEED_TOOLS("opj_compress", "opj_decompress");
    ResourceImage& image = Image("JPXGrey");
    ASSERT_TRUE(image.mResource.IsJPXGrey17());
    std::ifstream in(mFolder->Path("jpx-grey.txt"));
    std::vector<int> samples;
    // The loop ends when no further number can be read, so the count checked next also catches a
    // missing or damaged list.
    for (int s = 0; in >> s;)
        samples.push_back(s);
    ASSERT_EQ(samples.size(), 12u);
    // The filter owns the source below it and turns the stored values it reads into linear ones.
    GOJPXGrey17CreateDataFilter filter(std::make_unique<GOImageFilterSource>(image, false));
    EXPECT_EQ(filter.GetComponentCount(), 1);
    const std::vector<double> values = AllValues(filter, 5);
    ASSERT_EQ(values.size(), samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const double v = samples[i] / 255.0;
        // The sRGB curve: a straight line near black, a power above. Sample 10 is about 0.039 and
        // is divided by 12.92, giving about 0.0030; sample 128 is about 0.502 and gives about
        // 0.216.
        const double linear = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        EXPECT_NEAR(values[i], linear, 1e-12) << "sample " << samples[i];
    }
    // Made over the image, the create filter reads the stored samples (option off) and the set
    // filter the grey view (option on); both give one value per sample.
    GOJPXGrey17CreateDataFilter overImage(image);
    // Has to be checked before the set filter is made, since that opens the same image again and
    // overwrites the noted option.
    EXPECT_FALSE(image.mLastReadOption);
    EXPECT_EQ(AllValues(overImage), values);
    GOJPXGrey17SetDataFilter setOverImage(image);
    EXPECT_TRUE(image.mLastReadOption);
    // Only the number of values is compared for the set filter, not the values themselves.
    EXPECT_EQ(AllValues(setOverImage).size(), samples.size());
}

// Filters qpdf decodes with its default decode level.
bool QpdfDecodes(const GAStream& stream) {
    // A stream without a Filter leaves the list of names empty and is accepted as it is.
    const GAObject filter = stream.GetDict().Get("Filter");
    std::vector<std::string> names;
    if (filter.GetType() == GAObjectImp::kName) {
        names.push_back(GBuffer::ToStdString(GAName(filter).GetValue()));
    } else if (filter.GetType() == GAObjectImp::kArray) {
        // An array of filters is turned down whole, even if it holds a single filter from the list
        // below.
        return false;
    }
    for (const std::string& n : names) {
        if (n != "FlateDecode" && n != "LZWDecode" && n != "ASCIIHexDecode" &&
            n != "ASCII85Decode" && n != "RunLengthDecode")
            return false;
    }
    return true;
}

// Runs without the fixture, so it starts and shuts down the library itself. Images outside the
// identity's conditions are passed over silently; only those that reach the comparison are
// counted.
TEST(GOImageFilterSourceCorpusTest, IdentityChainsOverCorpusImages) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", "pdfimages");
    ASSERT_TRUE(GOLibraryStartup());
    const std::vector<std::string> files =
        corpusfiles::CorpusPdfFiles(testtools::CorpusDir(), false);
    int32_t compared = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::vector<uint32_t> objects;
        for (const pdfimageslist::ListedImage& row : pdfimageslist::ListImages(file)) {
            // Takes only rows of type image, leaving out masks, and each object once, since
            // pdfimages lists an image again for every page that uses it.
            if (row.type == "image" &&
                std::find(objects.begin(), objects.end(), row.object) == objects.end())
                objects.push_back(row.object);
        }
        if (objects.empty())
            continue;
        GADoc doc;
        try {
            doc = GADocFactory::GetDefault()->OpenDocument(PathOf(file), GBuffer(), true);
        } catch (const GException&) {
            // A file that cannot be opened is no failure of the filter source, so the walk goes on
            // with the next one.
            continue;
        }
        for (uint32_t number : objects) {
            SCOPED_TRACE(number);
            // The try block stands inside the loop, so an exception fails the test for this object
            // but the others are still compared.
            try {
                const GAObject object = doc.GetObject(number);
                // The type is tested first because the object is only then wrapped as a stream.
                if (object.GetType() != GAObjectImp::kStream || !QpdfDecodes(GAStream(object)))
                    continue;
                auto* resource = dynamic_cast<GOImageResource*>(
                    GOObjectFactory::Instance()->GetXObjectResource(object));
                if (!resource || resource->IsImageMask())
                    continue;
                ResourceImage image(*resource);
                GTable<double> decode;
                GOColorSpaceResource* space = image.GetColorSpace();
                // The identity holds for images without Decode in spaces of plain components.
                if (image.GetDecode(decode) || !space || !space->IsUniform() ||
                    (space->GetType() & GOColorSpaceResource::kIndexed))
                    continue;
                const std::pair<int32_t, int32_t> size = image.GetSize();
                // Leaves out images of more than 4194304 component samples to bound time and
                // memory: 2000 by 1000 pixels in RGB make 6000000 and are skipped. The cast keeps
                // the product from overflowing 32 bits.
                if (int64_t(size.first) * size.second * image.GetComponentCount() > (4 << 20))
                    continue;
                std::string expected;
                if (!QpdfSamples(file, number, expected))
                    continue;
                // Data qpdf decodes short or long is not what the source is about.
                if (int64_t(expected.size()) != image.GetDecodedSize())
                    continue;
                GOImageFilterSink sink(std::make_unique<GOImageFilterSource>(image, false));
                // Compared as a bool so that a mismatch does not print megabytes of binary data.
                EXPECT_EQ(Drain(sink) == expected, true);
                ++compared;
            } catch (const GException& e) {
                ADD_FAILURE() << "failure " << e.GetErrorId();
            }
        }
        doc.Close();
    }
    if (corpusshard::SumOverShards(compared)) {
        std::cout << "compared " << compared << " corpus images\n";
        // Guards against a run that passes because every image was skipped; the check is made only
        // where SumOverShards answers true.
        EXPECT_GT(compared, 0);
    }
    GOLibraryShutdown();
}

} // namespace

} // namespace goimagefiltersourcetest
