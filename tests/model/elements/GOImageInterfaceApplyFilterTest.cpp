// Running a filter over an image: Indexed palettes filtered in place of the samples, filters that
// only relabel the colour space, and chains drained through the sink into new image data, with
// the filter deleted on every path. Images are XObjects written by pikepdf
// (make_filter_source_fixtures.py); expected bytes come from the samples qpdf prints.
#include "model/elements/GOImageInterface.h"
#include "tests/FileBytes.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOIndexedSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/model/GOTestImage.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/content/ResourceImageStandIn.h"
#include "tests/model/resources/ImageFilterStandIns.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goimageinterfaceapplyfiltertest {

namespace {

using imagefilterstandins::InvertFilter;
using pikepdffixtures::PathOf;
using resourceimagestandin::ResourceImage;
using shellcommand::RunCommand;

class GOImageInterfaceApplyFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        // A fatal assertion inside the helper returns from the helper alone; the macro makes SetUp
        // return as well, before mFolder is used.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/content/make_filter_source_fixtures.py", mFolder));
        ASSERT_TRUE(GOLibraryStartup());
        mFile = mFolder->Path("source-images.pdf");
        mDoc = GADocFactory::GetDefault()->OpenDocument(PathOf(mFile), GBuffer(), true);
        std::ifstream names(mFolder->Path("names.txt"));
        std::string name;
        uint32_t number = 0;
        // Each entry is a name and an object number split by white space. The loop ends at the
        // first pair that cannot be read, and a repeated name keeps its last number.
        while (names >> name >> number)
            mNumbers[name] = number;
    }
    void TearDown() override {
        // The wrappers refer to resources obtained from the document, so they go before it is
        // closed, and the library is shut down last. The validity check is needed because
        // googletest runs TearDown even when SetUp stopped before opening the document.
        mImages.clear();
        if (mDoc.IsValid())
            mDoc.Close();
        GOLibraryShutdown();
    }

    // Each call makes a new wrapper with its own call counters, even for a name used before. The
    // reference stays good when later calls grow mImages, because the vector moves the unique
    // pointers and not the objects they own.
    ResourceImage& Image(const std::string& name) {
        const GAObject object = mDoc.GetObject(mNumbers.at(name));
        auto* resource =
            dynamic_cast<GOImageResource*>(GOObjectFactory::Instance()->GetXObjectResource(object));
        // The fatal ASSERT macros need a function returning void, so this one records a failure
        // without returning.
        EXPECT_NE(resource, nullptr) << name;
        mImages.push_back(std::make_unique<ResourceImage>(*resource));
        return *mImages.back();
    }
    // Decodes the image's stream with qpdf and reads the result from a file that each call
    // overwrites. The bytes come from the source file on disk, so changes made to the open
    // document do not show here.
    std::string Samples(const std::string& name) {
        const std::string out = mFolder->Path("samples.bin");
        EXPECT_EQ(RunCommand("qpdf --show-object=" + std::to_string(mNumbers.at(name)) +
                             " --filtered-stream-data '" + mFile + "' > '" + out + "'"),
                  0);
        std::ifstream in(out, std::ios::binary);
        return filebytes::ReadStream(in);
    }
    // Builds the array [/CalRGB << /WhitePoint [0.9505 1 1.089] >>] from direct objects and has
    // the factory turn it into a space, which gives the tests a three-component space to relabel
    // RGB samples with.
    GOColorSpaceResource* CalRGB() {
        GAArray array(mDoc, GAObjectImp::kCreateDirect);
        array.Append(GAName(mDoc, GBuffer("CalRGB"), GAObjectImp::kCreateDirect));
        GADict dict(mDoc, GAObjectImp::kCreateDirect);
        GAArray white(mDoc, GAObjectImp::kCreateDirect);
        for (double v : {0.9505, 1.0, 1.089})
            white.Append(GANumber(mDoc, v, GAObjectImp::kCreateDirect));
        dict.Put("WhitePoint", white);
        array.Append(dict);
        return GOObjectFactory::Instance()->GetColorSpaceResource(array, false);
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::string mFile;
    GADoc mDoc;
    std::map<std::string, uint32_t> mNumbers;
    std::vector<std::unique_ptr<ResourceImage>> mImages;
};

TEST_F(GOImageInterfaceApplyFilterTest, IndexedImagesHaveTheirPaletteFiltered) {
    ResourceImage& image = Image("IndexedCMYK4");
    GOColorSpaceResource* before = image.GetColorSpace();
    // The filter holds a pointer to this counter, so its deletion can still be seen after
    // ApplyFilter has taken it over and the test has no pointer left.
    int deleted = 0;
    EXPECT_TRUE(image.ApplyFilter(std::make_unique<InvertFilter>(nullptr, &deleted)));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(image.mDataCalls, 0);
    ASSERT_EQ(image.mSetColorSpaceCalls, 1);
    auto* indexed = dynamic_cast<GOIndexedSpace*>(image.GetColorSpace());
    ASSERT_NE(indexed, nullptr);
    // Compares addresses: a palette overwritten inside the old space object would leave both
    // pointers equal and fail here.
    EXPECT_NE(static_cast<GOColorSpaceResource*>(indexed), before);
    // Hival is the highest valid index, so 3 means four entries; with four CMYK components of one
    // byte each the lookup holds 16 bytes.
    EXPECT_EQ(indexed->GetHival(), 3);
    GBuffer lookup;
    GAString(indexed->GetLookup()).GetBytes(lookup);
    // The palette as stored, four bytes an entry. Inverted, entry 3 goes from 10 20 30 40 to 245
    // 235 225 215.
    const uint8_t stored[] = {0, 0, 0, 0, 255, 0, 0, 0, 0, 128, 255, 0, 10, 20, 30, 40};
    ASSERT_EQ(lookup.Length(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(uint8_t(lookup.Data()[i]), 255 - stored[i]) << i;

    // Nothing to change: no new space, and still the filter goes.
    auto same = std::make_unique<InvertFilter>(nullptr, &deleted);
    same->mUnchanged = true;
    EXPECT_FALSE(image.ApplyFilter(std::move(same)));
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(image.mSetColorSpaceCalls, 1);
}

TEST_F(GOImageInterfaceApplyFilterTest, RelabellingFiltersOnlySetTheColorSpace) {
    ResourceImage& image = Image("Plain3_8");
    int deleted = 0;
    auto same = std::make_unique<InvertFilter>(nullptr, &deleted);
    // With mUnchanged set and no output space there is nothing to store, so ApplyFilter answers
    // false and the image's space is left alone.
    same->mUnchanged = true;
    EXPECT_FALSE(image.ApplyFilter(std::move(same)));
    EXPECT_EQ(image.mSetColorSpaceCalls, 0);
    auto relabel = std::make_unique<InvertFilter>(nullptr, &deleted);
    relabel->mUnchanged = true;
    relabel->mSpace = CalRGB();
    // The pointer is copied out before the move, since relabel is null afterwards.
    GOColorSpaceResource* calrgb = relabel->mSpace;
    EXPECT_TRUE(image.ApplyFilter(std::move(relabel)));
    EXPECT_EQ(image.mSetColorSpaceCalls, 1);
    EXPECT_EQ(image.GetColorSpace(), calrgb);
    EXPECT_EQ(image.mDataCalls, 0);
    EXPECT_EQ(deleted, 2);
}

TEST_F(GOImageInterfaceApplyFilterTest, SampleFiltersWriteNewDataThroughTheSink) {
    const std::string stored = Samples("Plain3_8");
    // 5 x 3 pixels of three 8-bit components give 45 bytes with no row padding, which is why the
    // inversion below can go byte by byte.
    ASSERT_EQ(stored.size(), 45u);
    std::string inverted;
    for (char c : stored)
        inverted += static_cast<char>(255 - uint8_t(c));
    struct Case {
        const char* name;
        bool otherSpace;
    };
    for (const Case& c : {Case{"same space", false}, Case{"other space", true}}) {
        SCOPED_TRACE(c.name);
        ResourceImage& image = Image("Plain3_8");
        int deleted = 0;
        auto filter = std::make_unique<InvertFilter>(nullptr, &deleted);
        if (c.otherSpace)
            filter->mSpace = CalRGB();
        // Read before the filter is moved away; the space handed to the image must be the very one
        // the filter held.
        GOColorSpaceResource* output = filter->mSpace;
        EXPECT_TRUE(image.ApplyFilter(std::move(filter)));
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(image.mDataCalls, 1);
        // The counter above rises in both cases, this one just when data and space are set
        // together, which is what a filter with its own output space needs.
        EXPECT_EQ(image.mDataAndSpaceCalls, c.otherSpace ? 1 : 0);
        EXPECT_EQ(image.mSetSpace, output);
        EXPECT_EQ(GBuffer::ToStdString(image.mSetBytes), inverted);
        EXPECT_EQ(image.mSetSize, std::make_pair(5, 3));
        EXPECT_EQ(image.mSetComponents, 3);
        EXPECT_EQ(image.mSetBits, 8);
        // The bytes arrive as plain samples, which is why they can be compared directly with the
        // inverted string above.
        EXPECT_FALSE(image.mSetEncoded);
        EXPECT_TRUE(image.mSetDropDecode);
        // The stored chain is one Flate filter, handed back in encoding order.
        ASSERT_EQ(image.mSetFilters.GetCount(), 1);
        // The source reads the samples with the grey view asked for.
        EXPECT_TRUE(image.mLastReadOption);
    }
}

TEST_F(GOImageInterfaceApplyFilterTest, FiltersRefusingPalettesDeindexTheSamples) {
    ResourceImage& image = Image("IndexedCMYK4");
    int deleted = 0;
    auto filter = std::make_unique<InvertFilter>(nullptr, &deleted);
    // Refusing palettes forces the path through the samples. With the inversion off too, the
    // expected bytes are simply the palette colours each index stands for.
    filter->mPalette = false;
    filter->mInvert = false;
    EXPECT_TRUE(image.ApplyFilter(std::move(filter)));
    EXPECT_EQ(deleted, 1);
    ASSERT_EQ(image.mDataAndSpaceCalls, 1);
    ASSERT_NE(image.mSetSpace, nullptr);
    // The new data no longer holds indices, so the space set with it must be the base space of the
    // palette, with its four components.
    EXPECT_EQ(image.mSetSpace->GetType(), GOColorSpaceResource::kDeviceCMYK);
    EXPECT_EQ(image.mSetComponents, 4);
    EXPECT_EQ(image.mSetBits, 8);
    // Indices 0 1 2 3 1 through the palette.
    const std::string expected("\x00\x00\x00\x00"
                               "\xff\x00\x00\x00"
                               "\x00\x80\xff\x00"
                               "\x0a\x14\x1e\x28"
                               "\xff\x00\x00\x00",
                               20);
    // The explicit length of 20, five pixels of four bytes, is needed because the literal starts
    // with a zero byte; without it the string would be empty.
    EXPECT_EQ(GBuffer::ToStdString(image.mSetBytes), expected);
}

TEST_F(GOImageInterfaceApplyFilterTest, TheTestImageStoresTheFilteredSamples) {
    // A 4-bit gray image: the new data is packed again, rows padded, Flate kept, and Decode goes
    // with the old data; an 8-bit RGB image likewise. Both are changed, then the file is saved
    // once.
    struct Case {
        const char* name;
        int32_t bits;
        std::string stored;
        // The decode pairs in force before filtering; left empty, the check below falls back to 0
        // and 1.
        GTable<double> decode;
    };
    std::vector<Case> cases = {{"Plain3_8", 8, {}, {}}, {"Gray4Decode", 4, {}, {}}};
    for (Case& c : cases) {
        c.stored = Samples(c.name);
        const GAObject object = mDoc.GetObject(mNumbers.at(c.name));
        auto* resource =
            dynamic_cast<GOImageResource*>(GOObjectFactory::Instance()->GetXObjectResource(object));
        ASSERT_NE(resource, nullptr);
        // Must be read before ApplyFilter, since the Decode array is dropped along with the old
        // data.
        resource->GetDecode(c.decode);
        GOTestImage image(resource);
        ASSERT_TRUE(image.ApplyFilter(std::make_unique<InvertFilter>())) << c.name;
    }
    const std::string target = mFolder->Path("applied.pdf");
    mDoc.Save(GADocSaveParams(PathOf(target), 0, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saving renumbers objects: pikepdf finds the image under its page name again.
        std::string number;
        ASSERT_EQ(
            RunCommand(std::string(pikepdffixtures::kPython) +
                           " -c 'import pikepdf,sys; p = pikepdf.open(sys.argv[1]); "
                           "print(p.pages[0].Resources.XObject[\"/\" + sys.argv[2]].objgen[0])' '" +
                           target + "' " + c.name,
                       &number),
            0)
            << number;
        // The printed number ends in a newline, which would cut the next shell command in two.
        while (!number.empty() && (number.back() == '\n' || number.back() == ' '))
            number.pop_back();
        std::string shown;
        ASSERT_EQ(RunCommand("qpdf --show-object=" + number + " '" + target + "'", &shown), 0);
        EXPECT_NE(shown.find("/FlateDecode"), std::string::npos) << shown;
        // The leading slash keeps /FlateDecode from matching, while /DecodeParms would match as
        // well, so neither key may be present.
        EXPECT_EQ(shown.find("/Decode"), std::string::npos) << shown;
        const std::string out = mFolder->Path("applied.bin");
        ASSERT_EQ(RunCommand("qpdf --show-object=" + number + " --filtered-stream-data '" + target +
                             "' > '" + out + "'"),
                  0);
        std::ifstream in(out, std::ios::binary);
        const std::string written = filebytes::ReadStream(in);
        ASSERT_EQ(written.size(), c.stored.size());
        // Each sample through its old decode pair, inverted, stored at the same depth over
        // [0, 1]: s' = trunc((1 - (d0 + s (d1 - d0) / max)) × max + 0.5).
        const int32_t maximum = (1 << c.bits) - 1;
        const double d0 = c.decode.GetCount() ? c.decode[0] : 0.0;
        const double d1 = c.decode.GetCount() ? c.decode[1] : 1.0;
        for (size_t i = 0; i < c.stored.size(); ++i) {
            const uint8_t s = uint8_t(c.stored[i]);
            // The 8-bit image has the plain 0 to 1 range, where the formula comes down to 255 - s.
            if (c.bits == 8) {
                EXPECT_EQ(uint8_t(written[i]), 255 - s) << i;
                continue;
            }
            // Two samples a byte, the row of 7 padded with 4 zero bits.
            const int column = int(i % 4);
            // Starting from zero leaves the padding bits clear, so they are compared along with
            // the samples.
            uint8_t expected = 0;
            for (int half = 0; half < 2; ++half) {
                if (column == 3 && half == 1)
                    break;
                // The left sample of a pair sits in the high four bits.
                const int sample = half == 0 ? s >> 4 : s & 15;
                const double v = 1.0 - (d0 + sample * (d1 - d0) / maximum);
                // Sample 5 with decode 0 to 1 gives v = 1 - 5/15 = 0.667, then 10 + 0.5, cut to
                // 10. With decode 1 to 0 the same sample gives v = 0.333 and stays 5.
                const int encoded = int(std::trunc(v * maximum + 0.5));
                expected |= uint8_t(encoded << (half == 0 ? 4 : 0));
            }
            EXPECT_EQ(uint8_t(written[i]), expected) << i;
        }
    }
}

} // namespace

} // namespace goimageinterfaceapplyfiltertest
