// The de-indexer over Indexed image XObjects written by pikepdf (make_deindexer_fixtures.py):
// 1- to 8-bit images over gray, RGB, CMYK and Lab bases, with and without Decode arrays, give
// the bytes of an exact model of the rule and, for gray and RGB bases, the samples pdfimages
// writes; reads of exact sizes keep the surplus pending; rewinding, cloning, range edges and the
// images it refuses.
#include "visitors/services/GOImageDeIndexer.h"
#include "tests/FileBytes.h"

#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOInlineImage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goimagedeindexertest {

namespace {

using pikepdffixtures::PathOf;

std::string Drain(GInStream& stream, int32_t perRead) {
    std::string all;
    GBuffer part;
    while (stream.Read(part, perRead) > 0)
        all += GBuffer::ToStdString(part);
    return all;
}

std::string ReadFileBytes(const std::string& path, bool& found) {
    std::ifstream in(path, std::ios::binary);
    found = bool(in);
    return filebytes::ReadStream(in);
}

class GOImageDeIndexerTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdfimages", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/services/make_deindexer_fixtures.py", mFolder));
        mDoc = GADocFactory::GetDefault()->OpenDocument(PathOf(mFolder->Path("indexed-images.pdf")),
                                                        GBuffer(), true);
        std::ifstream names(mFolder->Path("names.txt"));
        std::string name;
        uint32_t number = 0;
        while (names >> name >> number) {
            mNumbers[name] = number;
            mNames.push_back(name);
        }
    }
    void TearDown() override {
        mImages.clear();
        mInlineImages.clear();
        if (mDoc.IsValid()) {
            // The factory's resources of the document go with it, not after it.
            GOObjectFactory::Instance()->ForgetDocument(mDoc);
            mDoc.Close();
        }
    }

    GOImage& Image(const std::string& name) {
        auto* resource = dynamic_cast<GOImageResource*>(
            GOObjectFactory::Instance()->GetXObjectResource(mDoc.GetObject(mNumbers.at(name))));
        EXPECT_NE(resource, nullptr) << name;
        mImages.push_back(std::make_unique<GOImage>(resource));
        return *mImages.back();
    }
    // An inline image with the XObject's entries and its decoded bytes, without filters.
    GOInlineImage& InlineImage(const std::string& name) {
        const GAStream stream(mDoc.GetObject(mNumbers.at(name)));
        const GADict dict = stream.GetDict();
        mInlineImages.push_back(std::make_unique<GOInlineImage>(mDoc));
        GOInlineImage& image = *mInlineImages.back();
        const char* const kKeys[][2] = {{"W", "Width"},
                                        {"H", "Height"},
                                        {"BPC", "BitsPerComponent"},
                                        {"CS", "ColorSpace"},
                                        {"D", "Decode"}};
        for (const auto& key : kKeys) {
            const GAObject value = dict.Get(GName(key[1]));
            if (value.IsValid() && !value.IsNull())
                image.GetDictionary().Put(GName(key[0]), value);
        }
        std::unique_ptr<GInStream> data(stream.OpenData(true));
        image.ReadData(*data);
        return image;
    }
    std::string Expected(const std::string& name, const char* kind, bool& found) {
        return ReadFileBytes(mFolder->Path(name + "." + kind), found);
    }
    std::string Model(const std::string& name) {
        bool found = false;
        std::string bytes = Expected(name, "model", found);
        EXPECT_TRUE(found) << name;
        return bytes;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    GADoc mDoc;
    std::map<std::string, uint32_t> mNumbers;
    std::vector<std::string> mNames;
    std::vector<std::unique_ptr<GOImage>> mImages;
    std::vector<std::unique_ptr<GOInlineImage>> mInlineImages;
};

TEST_F(GOImageDeIndexerTest, BytesEqualTheModelAndThoseOfPdfimages) {
    int32_t images = 0;
    int32_t withPdfimages = 0;
    for (const std::string& name : mNames) {
        bool hasModel = false;
        const std::string model = Expected(name, "model", hasModel);
        if (!hasModel)
            continue;
        SCOPED_TRACE(name);
        ++images;
        GOImageDeIndexer deIndexer(Image(name));
        // An odd read size crosses pixels and rows.
        const std::string bytes = Drain(deIndexer, 7);
        EXPECT_EQ(bytes, model);
        bool hasPdfimages = false;
        const std::string pdfimages = Expected(name, "pdfimages", hasPdfimages);
        if (hasPdfimages) {
            ++withPdfimages;
            EXPECT_EQ(bytes, pdfimages);
        }
    }
    // 4 bases x 4 depths x with and without Decode, and the four special images.
    EXPECT_EQ(images, 36);
    EXPECT_EQ(withPdfimages, 14);
}

TEST_F(GOImageDeIndexerTest, InlineImagesGiveTheBytesOfTheirXObjectTwins) {
    for (const char* name :
         {"Gray2", "RGB4Decode", "CMYK1Decode", "Lab8Decode", "Gray4BeyondHival"}) {
        SCOPED_TRACE(name);
        GOImageDeIndexer deIndexer(InlineImage(name));
        EXPECT_EQ(Drain(deIndexer, 5), Model(name));
    }
}

TEST_F(GOImageDeIndexerTest, ReadsDeliverExactlyTheBytesAskedAndKeepTheRestPending) {
    const std::string model = Model("RGB8");
    GOImageDeIndexer deIndexer(Image("RGB8"));
    GBuffer part;
    // Ten bytes take four pixels: two bytes of the fourth stay pending for the next read.
    ASSERT_EQ(deIndexer.Read(part, 10), 10);
    EXPECT_EQ(GBuffer::ToStdString(part), model.substr(0, 10));
    ASSERT_EQ(deIndexer.Read(part, 2), 2);
    EXPECT_EQ(GBuffer::ToStdString(part), model.substr(10, 2));
    ASSERT_EQ(deIndexer.Read(part, 1), 1);
    EXPECT_EQ(GBuffer::ToStdString(part), model.substr(12, 1));
    EXPECT_EQ(Drain(deIndexer, 1000), model.substr(13));
    EXPECT_EQ(deIndexer.Read(part, 10), -1);
    EXPECT_TRUE(part.IsEmpty());
}

TEST_F(GOImageDeIndexerTest, RewindStartsAgainAtTheFirstPixel) {
    const std::string model = Model("CMYK2Decode");
    GOImageDeIndexer deIndexer(Image("CMYK2Decode"));
    GBuffer part;
    ASSERT_EQ(deIndexer.Read(part, 6), 6);
    deIndexer.Rewind();
    ASSERT_EQ(deIndexer.Read(part, 3), 3);
    EXPECT_EQ(GBuffer::ToStdString(part), model.substr(0, 3));
    deIndexer.Rewind();
    EXPECT_EQ(Drain(deIndexer, 5), model);
}

TEST_F(GOImageDeIndexerTest, CloneReadsWhatItsSourceReads) {
    const std::string model = Model("Lab4");
    GOImageDeIndexer deIndexer(Image("Lab4"));
    GBuffer part;
    ASSERT_EQ(deIndexer.Read(part, 10), 10);
    std::unique_ptr<GInStream> clone(deIndexer.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(Drain(*clone, 4), model.substr(10));
    EXPECT_EQ(Drain(deIndexer, 9), model.substr(10));
    clone->Rewind();
    EXPECT_EQ(Drain(*clone, 64), model);
}

TEST_F(GOImageDeIndexerTest, RangeEndsGiveZeroAndFull) {
    // Entry 1 (L 0, a 127, b -128) then entry 0 (L 100, a -128, b 127).
    GOImageDeIndexer lab(Image("LabEdges"));
    EXPECT_EQ(Drain(lab, 6), std::string("\x00\xff\x00\xff\x00\xff", 6));
    // The first pixel of every image indexes entry 1, whose components are all at the maximum.
    GOImageDeIndexer cmyk(Image("CMYK4"));
    GBuffer part;
    ASSERT_EQ(cmyk.Read(part, 4), 4);
    EXPECT_EQ(GBuffer::ToStdString(part), std::string(4, '\xff'));
    // A component whose range has no extent gives 0.
    GOImageDeIndexer flat(Image("LabFlatA"));
    const std::string bytes = Drain(flat, 100);
    ASSERT_EQ(bytes.size(), 12u);
    for (size_t k = 1; k < bytes.size(); k += 3)
        EXPECT_EQ(bytes[k], '\0') << k;
}

TEST_F(GOImageDeIndexerTest, RefusedImagesEndInTheirException) {
    struct Refusal {
        const char* name;
        int32_t errorId;
        bool onRead;
    };
    const Refusal kRefusals[] = {
        {"BadNotIndexed", 1112023, false},
        {"BadSixteenBits", 1116017, false},
        {"BadShortLookup", 1112026, true},
    };
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.name);
        try {
            GOImageDeIndexer deIndexer(Image(r.name));
            EXPECT_TRUE(r.onRead);
            GBuffer part;
            deIndexer.Read(part, 3);
            ADD_FAILURE() << "no exception";
        } catch (const GException& e) {
            EXPECT_EQ(e.GetErrorId(), r.errorId);
        }
    }
}

} // namespace

} // namespace goimagedeindexertest
