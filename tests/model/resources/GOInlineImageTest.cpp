// The inline image: abbreviated and full keys, abbreviated colour-space names and names from the
// owning content's resources, the setters' keys, data replacement, and the test that finds the
// end of the data before a candidate "EI". Encoded candidates come from zlib, Python's base64
// module and cjpeg; decoded samples are compared with the samples given or with djpeg's.
#include "model/resources/GOInlineImage.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GQuad.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/content/GOContent.h"
#include "model/elements/GOContainer.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOIndexedSpace.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAFlateFilterImp.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/pdf/filters/FilterTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goinlineimagetest {

namespace {

using filtertest::RunTool;
using filtertest::ScratchFile;
using filtertest::ZlibCompress;

// The explicit length keeps zero bytes, which encoded data and samples can contain.
GBuffer Bytes(const std::string& text) {
    return GBuffer(text.data(), static_cast<int32_t>(text.size()));
}

// The way back from Bytes: the length comes from the buffer, not from a terminating zero, so
// binary data compares whole.
std::string Text(const GBuffer& bytes) {
    return std::string(bytes.Data(), static_cast<size_t>(bytes.Length()));
}

// Reads the decoded data to its end, not just as far as the image's size needs. A test whose data
// runs on past the last row must therefore compare only the beginning.
std::string Decoded(GOInlineImage& image) {
    const std::unique_ptr<GInStream> stream = image.OpenDecodedData(false);
    GBuffer all;
    stream->CopyAllTo(all);
    return Text(all);
}

// A content of no particular kind, only there to own inline images.
class OwningContent : public GOContent {
public:
    // Clone and Process do nothing, because the tests only append an image and let it find its
    // resources through the container.
    explicit OwningContent(GOContainer* container) : GOContent(container) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
};

// A holder of a content over a resources dictionary.
class ResourcesHolder : public GOContainer {
public:
    // The content receives the holder as its container, and this link is what leads an image from
    // its content to the resources.
    explicit ResourcesHolder(const GAObject& resources) : mResources(resources), mContent(this) {}
    GOContent* GetContent() override { return &mContent; }
    GOResourceManager* GetResources() override { return &mResources; }
    void GetInitialGraphicsState(GOGraphicsState&, int32_t) override {}
    void Process(GOVisitor&) override {}

    // Declared before the content, so it is built first and destroyed last. The images that the
    // content owns are gone before the resources they look names up in.
    GOResourceManager mResources;
    OwningContent mContent;
};

// Gives each test a fresh document and a working object factory, with helpers that make the inline
// objects an image dictionary holds.
class GOInlineImageTest : public ::testing::Test {
protected:
    // The factory is one global instance. It is installed only if there is none yet, and the flag
    // remembers this, so that TearDown removes only a factory this fixture put in and leaves
    // another's in place.
    void SetUp() override {
        if (!GOObjectFactory::Instance()) {
            GOObjectFactory::SetInstance(new GOObjectFactory);
            mInstalledFactory = true;
        }
        mDoc = GADocFactory::GetDefault()->NewDocument();
    }
    void TearDown() override {
        if (mInstalledFactory)
            GOObjectFactory::SetInstance(nullptr);
    }

    GAObject Number(double value) const {
        return GANumber(mDoc, value, GAObjectImp::kCreateInline);
    }
    GAObject Name(const char* name) const {
        return GAName(mDoc, GBuffer(name), GAObjectImp::kCreateInline);
    }
    GAObject Bool(bool value) const { return GABool(mDoc, value, GAObjectImp::kCreateInline); }
    GAArray Array(std::initializer_list<GAObject> elements) const {
        GAArray array(mDoc, GAObjectImp::kCreateInline);
        for (const GAObject& element : elements)
            array.Append(element);
        return array;
    }

    // An inline image of the given size and depth, with the entries given.
    std::unique_ptr<GOInlineImage>
    Image(int32_t width, int32_t height, int32_t bits,
          const std::vector<std::pair<const char*, GAObject>>& entries = {}) {
        // The size and depth go in first and the given entries last, so an entry can replace one
        // of them, as {"BPC", Name("Eight")} does. Only the abbreviated keys are written here.
        auto image = std::make_unique<GOInlineImage>(mDoc);
        const GADict& dict = image->GetDictionary();
        dict.Put(GName("W"), Number(width));
        dict.Put(GName("H"), Number(height));
        dict.Put(GName("BPC"), Number(bits));
        for (const auto& entry : entries)
            dict.Put(GName(entry.first), entry.second);
        return image;
    }

    GADoc mDoc;
    // Set only when SetUp installed the factory, and read only by TearDown.
    bool mInstalledFactory = false;
};

// A new image has no entries at all, not even a size, so a caller must fill in the dictionary or
// use the setters before asking for one.
TEST_F(GOInlineImageTest, NewImageHasAnInlineDictionaryAndTheImageKinds) {
    GOInlineImage image(mDoc);
    EXPECT_TRUE(image.GetDictionary()->IsInline());
    EXPECT_EQ(image.GetDictionary().GetCount(), 0);
    EXPECT_EQ(image.GetEncodedLength(), 0);
    // Each number is wrapped in a set of its own, so Intersects becomes a membership test and the
    // printed kind names the one that is missing.
    for (const int32_t kind : {1, 12, 18, 19, 52})
        EXPECT_TRUE(image.GetKindSet().Intersects(GOObjectKindSet(kind))) << kind;
    EXPECT_FALSE(image.GetKindSet().Intersects(GOObjectKindSet(29)));
    EXPECT_FALSE(image.HasJPXColorSpace());
    // The image is its own page element, so the answer must be the same object and not a wrapper
    // around it.
    EXPECT_EQ(image.GetElement(), &image);
}

// The abbreviation wins; the full key serves when it is absent, and for the booleans when the
// abbreviation holds no boolean.
TEST_F(GOInlineImageTest, AbbreviationsAreReadBeforeFullKeys) {
    // The five values expected from the getters once the row's entries have been put into an empty
    // dictionary.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, GAObject>> entries;
        int32_t width, height, bits;
        bool mask, interpolate;
    };
    const Case cases[] = {
        {"W over Width",
         {{"W", Number(10)}, {"Width", Number(20)}, {"H", Number(2)}, {"BPC", Number(8)}},
         10,
         2,
         8,
         false,
         false},
        {"full keys",
         {{"Width", Number(20)}, {"Height", Number(4)}, {"BitsPerComponent", Number(4)}},
         20,
         4,
         4,
         false,
         false},
        {"IM over ImageMask",
         {{"W", Number(3)}, {"H", Number(3)}, {"IM", Bool(true)}, {"ImageMask", Bool(false)}},
         3,
         3,
         1,
         true,
         false},
        {"IM no boolean",
         {{"W", Number(3)},
          {"H", Number(3)},
          {"BPC", Number(1)},
          {"IM", Number(1)},
          {"ImageMask", Bool(true)}},
         3,
         3,
         1,
         true,
         false},
        {"I over Interpolate",
         {{"W", Number(1)},
          {"H", Number(1)},
          {"BPC", Number(8)},
          {"I", Bool(true)},
          {"Interpolate", Bool(false)}},
         1,
         1,
         8,
         false,
         true},
        {"Interpolate alone",
         {{"W", Number(1)}, {"H", Number(1)}, {"BPC", Number(8)}, {"Interpolate", Bool(true)}},
         1,
         1,
         8,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made directly and not through Image(), which would add W, H and BPC and so hide the full
        // keys under test.
        GOInlineImage image(mDoc);
        for (const auto& entry : c.entries)
            image.GetDictionary().Put(GName(entry.first), entry.second);
        const std::pair<int32_t, int32_t> size = image.GetSize();
        EXPECT_EQ(size.first, c.width);
        EXPECT_EQ(size.second, c.height);
        // The row "IM over ImageMask" has no depth entry at all and still expects 1, because a
        // stencil mask has one bit per sample whatever the dictionary says or leaves out.
        EXPECT_EQ(image.GetBitsPerComponent(), c.bits);
        EXPECT_EQ(image.IsImageMask(), c.mask);
        EXPECT_EQ(image.GetInterpolate(), c.interpolate);
    }
}

// Both getters let the object layer's exception through instead of answering a default. A missing
// entry and one of the wrong type fail alike.
TEST_F(GOInlineImageTest, MissingOrNonNumericSizePassesTheObjectLayerFailure) {
    const std::unique_ptr<GOInlineImage> noWidth = Image(1, 1, 8);
    // No full Width key is there to fall back on, so after this the width is missing altogether.
    noWidth->GetDictionary().Remove(GName("W"));
    EXPECT_THROW(noWidth->GetSize(), GAExWrongObjectType);
    const std::unique_ptr<GOInlineImage> nameBits = Image(1, 1, 8, {{"BPC", Name("Eight")}});
    EXPECT_THROW(nameBits->GetBitsPerComponent(), GAExWrongObjectType);
}

TEST_F(GOInlineImageTest, DecodeIsReadFromEitherKeyOrDefaulted) {
    // One table serves all three calls. The counts 2, 6 and 8 show that each call replaces what
    // the one before it left.
    GTable<double> values;
    // The pair is reversed, 1 before 0, so the array's own values can be told from the default 0
    // to 1.
    const std::unique_ptr<GOInlineImage> own =
        Image(1, 1, 8, {{"CS", Name("G")}, {"D", Array({Number(1), Number(0)})}});
    EXPECT_TRUE(own->GetDecode(values));
    ASSERT_EQ(values.GetCount(), 2);
    EXPECT_EQ(values[0], 1.0);
    EXPECT_EQ(values[1], 0.0);
    const std::unique_ptr<GOInlineImage> full = Image(
        1, 1, 8,
        {{"CS", Name("RGB")},
         {"Decode", Array({Number(0), Number(0.5), Number(0), Number(1), Number(0), Number(1)})}});
    EXPECT_TRUE(full->GetDecode(values));
    EXPECT_EQ(values.GetCount(), 6);
    const std::unique_ptr<GOInlineImage> none = Image(1, 1, 8, {{"CS", Name("CMYK")}});
    // False says that the dictionary has no such array, but the table is still filled with
    // defaults: a pair for each of the four CMYK components, 8 numbers.
    EXPECT_FALSE(none->GetDecode(values));
    EXPECT_EQ(values.GetCount(), 8);
}

TEST_F(GOInlineImageTest, AbbreviatedColourSpaceNamesAreExpanded) {
    // Two RGB colours, black and white, to match the highest index 1 used below. The length is
    // given because the literal starts with zeros.
    const std::string lookup("\x00\x00\x00\xff\xff\xff", 6);
    struct Case {
        const char* name;
        const char* key;
        std::function<GAObject()> value;
        int32_t type;
        // 0 means that the row has no base space to check.
        int32_t baseType;
    };
    const Case cases[] = {
        {"/RGB", "CS", [&] { return Name("RGB"); }, GOColorSpaceResource::kDeviceRGB, 0},
        {"/G", "CS", [&] { return Name("G"); }, GOColorSpaceResource::kDeviceGray, 0},
        {"/CMYK under ColorSpace", "ColorSpace", [&] { return Name("CMYK"); },
         GOColorSpaceResource::kDeviceCMYK, 0},
        {"/DeviceRGB", "CS", [&] { return Name("DeviceRGB"); }, GOColorSpaceResource::kDeviceRGB,
         0},
        {"[/I /RGB 1 <...>]", "CS",
         [&] {
             return Array({Name("I"), Name("RGB"), Number(1),
                           GAString(mDoc, Bytes(lookup), GAObjectImp::kCreateInline)});
         },
         GOColorSpaceResource::kIndexed, GOColorSpaceResource::kDeviceRGB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GOInlineImage> image = Image(2, 1, 8, {{c.key, c.value()}});
        GOColorSpaceResource* space = image->GetColorSpace();
        ASSERT_NE(space, nullptr);
        EXPECT_EQ(space->GetType(), c.type);
        if (c.baseType != 0) {
            // Checked before the next line goes through the pointer; a null base ends this test
            // instead of crashing the run.
            ASSERT_NE(space->GetBaseSpace(), nullptr);
            EXPECT_EQ(space->GetBaseSpace()->GetType(), c.baseType);
        }
        // Read once and kept.
        EXPECT_EQ(image->GetColorSpace(), space);
    }
}

// Expanding abbreviations must not be done by rewriting the dictionary: reading a page would then
// change the document and lose the names as its content wrote them.
TEST_F(GOInlineImageTest, ReadingTheColourSpaceLeavesTheDocumentUnmodified) {
    const std::unique_ptr<GOInlineImage> image =
        Image(2, 1, 8,
              {{"CS", Array({Name("I"), Name("G"), Number(1),
                             GAString(mDoc, GBuffer("\x00\xff"), GAObjectImp::kCreateInline)})}});
    // Making objects in the document may have marked it as modified. Clearing the flag right
    // before the call ties the check below to GetColorSpace alone.
    mDoc.SetModified(false);
    ASSERT_NE(image->GetColorSpace(), nullptr);
    EXPECT_FALSE(mDoc.IsModified());
    // The dictionary keeps what the content said.
    EXPECT_TRUE(GAArray(image->GetDictionary().Get(GName("CS"))).GetName(0).EqualsChars("I"));
}

// The same name is read twice: by an image inside a content whose resources define it, and by an
// image without an owner.
TEST_F(GOInlineImageTest, ResourceNamesAreLookedUpInTheOwningContent) {
    // Builds the resources from the inside out: ColorSpace holds CS0, which is a CalRGB array with
    // its white point.
    const GADict resources(mDoc, GAObjectImp::kCreateDirect);
    const GADict spaces(mDoc, GAObjectImp::kCreateDirect);
    const GADict calibrated(mDoc, GAObjectImp::kCreateDirect);
    const GAArray white(mDoc, GAObjectImp::kCreateDirect);
    for (const double v : {0.9505, 1.0, 1.089})
        white.Append(GANumber(mDoc, v, GAObjectImp::kCreateDirect));
    calibrated.Put(GName("WhitePoint"), white);
    const GAArray calRGB(mDoc, GAObjectImp::kCreateDirect);
    calRGB.Append(GAName(mDoc, GBuffer("CalRGB"), GAObjectImp::kCreateDirect));
    calRGB.Append(calibrated);
    spaces.Put(GName("CS0"), calRGB);
    resources.Put(GName("ColorSpace"), spaces);
    ResourcesHolder holder(resources);

    std::unique_ptr<GOInlineImage> owned = Image(1, 1, 8, {{"CS", Name("CS0")}});
    // The plain pointer is taken before the move, since the content owns the image from then on
    // and the unique_ptr is left empty.
    GOInlineImage* image = owned.get();
    holder.mContent.Append(std::move(owned));
    GOColorSpaceResource* space = image->GetColorSpace();
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->GetType(), GOColorSpaceResource::kCalRGB);
    // The space stands for the very array in the resources, not for a copy of it.
    EXPECT_EQ(space->GetPDFObject(), GAObject(calRGB));

    // Without an owning content a resource name means nothing; device names still do.
    const std::unique_ptr<GOInlineImage> alone = Image(1, 1, 8, {{"CS", Name("CS0")}});
    // A try block instead of EXPECT_THROW, because the error number has to be checked. ADD_FAILURE
    // catches the case in which nothing is thrown.
    try {
        alone->GetColorSpace();
        ADD_FAILURE() << "no failure";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1116001);
    }
}

// A space that is set is kept in the image and not written back as a key. Null changes nothing,
// and a stencil mask passes the space on to its fill colour.
TEST_F(GOInlineImageTest, SetColorSpaceKeepsTheSpaceAndDropsTheKeys) {
    const std::unique_ptr<GOInlineImage> image =
        Image(1, 1, 8, {{"CS", Name("G")}, {"ColorSpace", Name("RGB")}});
    GOColorSpaceResource* cmyk = GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    image->SetColorSpace(cmyk);
    // Both keys must go. If either stayed, the dictionary would go on naming gray or RGB while the
    // image answers CMYK.
    EXPECT_FALSE(image->GetDictionary().HasKey(GName("CS")));
    EXPECT_FALSE(image->GetDictionary().HasKey(GName("ColorSpace")));
    EXPECT_EQ(image->GetColorSpace(), cmyk);
    // Null is ignored rather than taken as a wish to remove the space, so the next line still
    // finds CMYK.
    image->SetColorSpace(nullptr);
    EXPECT_EQ(image->GetColorSpace(), cmyk);

    // A stencil mask's fill colour takes the space instead.
    const std::unique_ptr<GOInlineImage> mask = Image(1, 1, 1, {{"IM", Bool(true)}});
    mask->SetColorSpace(cmyk);
    EXPECT_EQ(mask->GetStencilColor().GetColorSpace(), cmyk);
    // A mask has no sample colours of its own, so its colour space is that of the stencil colour
    // just set.
    EXPECT_EQ(mask->GetColorSpace(), cmyk);
}

// A mask needs one bit per sample and no colour space, while a plain image needs a space. So
// switching changes several keys together, and a switch that can't be made changes none.
TEST_F(GOInlineImageTest, SetImageMaskWritesTheKeysItNeeds) {
    struct Case {
        const char* name;
        int32_t bits;
        bool maskBefore;
        bool turnOn;
        bool maskAfter;
        bool hasCS;
    };
    const Case cases[] = {
        {"off on a stencil mask", 1, true, false, false, true},
        {"on at one bit", 1, false, true, true, false},
        {"on at eight bits changes nothing", 8, false, true, false, true},
        {"off on a plain image changes nothing", 8, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<const char*, GAObject>> entries;
        // A mask starts with both mask keys and no colour space; a plain image starts with a
        // colour space and no mask key.
        if (c.maskBefore) {
            entries = {{"IM", Bool(true)}, {"ImageMask", Bool(true)}};
        } else {
            entries = {{"CS", Name("RGB")}};
        }
        const std::unique_ptr<GOInlineImage> image = Image(4, 4, c.bits, entries);
        image->SetImageMask(c.turnOn);
        const GADict& dict = image->GetDictionary();
        // At eight bits the request to turn the mask on is dropped without an exception, so the
        // caller learns of it only by asking IsImageMask afterwards.
        EXPECT_EQ(image->IsImageMask(), c.maskAfter);
        EXPECT_EQ(dict.HasKey(GName("CS")), c.hasCS);
        EXPECT_FALSE(dict.HasKey(GName("ColorSpace")));
        EXPECT_EQ(dict.HasKey(GName("IM")), c.maskAfter);
        // The full key may stay only on an image that ends as a mask. Left behind when IM is
        // removed, it would be read as the fallback and turn the image back into a mask.
        EXPECT_FALSE(dict.HasKey(GName("ImageMask")) && !c.maskAfter);
        // One-bit samples without a space could not be drawn once the image is no longer a mask,
        // so turning it off writes gray, under the abbreviated key and name.
        if (c.maskBefore && !c.turnOn) {
            EXPECT_TRUE(dict.GetName(GName("CS")).EqualsChars("G"));
            EXPECT_EQ(image->GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceGray);
        }
    }
}

TEST_F(GOInlineImageTest, SettersWriteTheAbbreviations) {
    // Image() also writes W, H and BPC, so the dictionary starts with both forms of each key and
    // they disagree: 1 against 7 for the sizes, 8 against 2 for the depth.
    const std::unique_ptr<GOInlineImage> image = Image(1, 1, 8,
                                                       {{"Width", Number(7)},
                                                        {"Height", Number(7)},
                                                        {"BitsPerComponent", Number(2)},
                                                        {"Decode", Array({Number(1), Number(0)})}});
    image->SetSize({5, 6});
    image->SetBitsPerComponent(4);
    image->SetInterpolate(true);
    const GADict& dict = image->GetDictionary();
    // A setter removes the full key as well as writing the short one, so no stale value of 7 or 2
    // is left for a reader that looks at the full name.
    for (const char* gone : {"Width", "Height", "BitsPerComponent"})
        EXPECT_FALSE(dict.HasKey(GName(gone))) << gone;
    // New entries are inline objects like the dictionary itself, since a content stream can't hold
    // references to indirect objects.
    EXPECT_TRUE(dict.Get(GName("W"))->IsInline());
    EXPECT_TRUE(dict.Get(GName("BPC"))->IsInline());
    EXPECT_EQ(image->GetSize().first, 5);
    EXPECT_EQ(image->GetSize().second, 6);
    EXPECT_EQ(image->GetBitsPerComponent(), 4);
    EXPECT_TRUE(dict.GetBool(GName("I")).GetValue());

    GTable<double> decode;
    decode.Append(0.25);
    decode.Append(0.75);
    image->SetDecode(decode);
    EXPECT_EQ(GAArray(dict.Get(GName("D"))).GetCount(), 2);
    // An empty table means no array: the abbreviation just written goes, and so does the full key
    // the image started with.
    image->SetDecode(GTable<double>());
    EXPECT_FALSE(dict.HasKey(GName("D")));
    EXPECT_FALSE(dict.HasKey(GName("Decode")));
}

// SetData is called twice with the same samples: first raw, to be encoded by the filters, then
// already compressed, to be stored unchanged.
TEST_F(GOInlineImageTest, SetDataEncodesWithTheFiltersAndWritesThem) {
    QZV_NEED_TOOLS("zlib-flate");
    const std::unique_ptr<GOInlineImage> image = Image(1, 1, 8, {{"CS", Name("G")}});
    // 300 bytes are exactly 30 × 10 samples of one 8-bit component, the size passed to SetData.
    const std::string samples = filtertest::SampleData(300);
    // Kept in a variable of its own so that the bytes outlive the stream reading them; the same is
    // done for the encoded bytes further down.
    const GBuffer sampleBytes = Bytes(samples);
    GMemoryInStream data(sampleBytes);
    GTable<GAFilter> filters;
    filters.Append(GAFilter(new GAFlateFilterImp()));
    image->SetData(data, filters, {30, 10}, 1, 8, false, false);
    const GADict& dict = image->GetDictionary();
    // The data decodes through an independent inflater.
    EXPECT_FALSE(dict.Get(GName("Filter")).IsNull() && dict.Get(GName("F")).IsNull());
    // The stored bytes go to an outside program through a file. Decoding them only with the
    // library's own filter would miss an error that its encoder and decoder share.
    const ScratchFile stored(Text(image->GetData()));
    std::string inflated;
    EXPECT_TRUE(RunTool("zlib-flate -uncompress < '" + stored.Path() + "'", inflated));
    EXPECT_EQ(inflated, samples);
    EXPECT_EQ(Decoded(*image), samples);
    // The image was made as 1 × 1, so these values must have come from SetData.
    EXPECT_EQ(image->GetSize().first, 30);
    EXPECT_EQ(image->GetSize().second, 10);

    // Data already encoded is stored as it comes.
    const std::string encoded = ZlibCompress(samples, 9);
    const GBuffer encodedBytes = Bytes(encoded);
    GMemoryInStream ready(encodedBytes);
    image->SetData(ready, filters, {30, 10}, 1, 8, true, true);
    // Compared byte for byte: decoding and encoding again could give the same samples but other
    // bytes.
    EXPECT_EQ(Text(image->GetData()), encoded);
    EXPECT_EQ(Decoded(*image), samples);
}

TEST_F(GOInlineImageTest, ReadDataTakesEverythingInBlocks) {
    // The empty stream, a short one, one of exactly 16384 bytes, one a byte longer, and one of
    // several blocks: 50000 = 3 × 16384 + 848. An error at a block's edge would lose or repeat
    // bytes here.
    for (const size_t length : {0u, 100u, 16384u, 16385u, 50000u}) {
        SCOPED_TRACE(length);
        GOInlineImage image(mDoc);
        const std::string bytes = filtertest::SampleData(length);
        const GBuffer given = Bytes(bytes);
        GMemoryInStream stream(given);
        image.ReadData(stream);
        EXPECT_EQ(Text(image.GetData()), bytes);
        GBuffer raw;
        // No filter is set, and the raw stream must hand out the same bytes as GetData.
        image.OpenRawData()->CopyAllTo(raw);
        EXPECT_EQ(Text(raw), bytes);
    }
}

// A DCT image's samples and their encoding, made by cjpeg.
std::string Cjpeg(int32_t width, int32_t height, const std::string& samples) {
    // A binary PGM file: the mark P5, width and height, the largest sample value 255, then one
    // byte per sample, row by row. The caller must give exactly width × height bytes.
    const ScratchFile input("P5\n" + std::to_string(width) + " " + std::to_string(height) +
                            "\n255\n" + samples);
    std::string jpeg;
    EXPECT_TRUE(RunTool("cjpeg -quality 90 '" + input.Path() + "'", jpeg));
    return jpeg;
}

// The reference decoder for the DCT case. JPEG loses detail, so the library's output is compared
// with what djpeg makes of the same file, not with the original samples.
std::string Djpeg(const std::string& jpeg) {
    const ScratchFile input(jpeg);
    std::string pnm;
    EXPECT_TRUE(RunTool("djpeg -pnm '" + input.Path() + "'", pnm));
    // "P5\nW H\n255\n" as djpeg writes it.
    size_t pos = 0;
    // Exactly three line ends are skipped, because a sample may itself be the byte of a line feed.
    // For "P5\n16 16\n255\n" the position goes 3, 9, 13, and the samples start at 13.
    for (int lines = 0; lines < 3; ++lines)
        pos = pnm.find('\n', pos) + 1;
    return pnm.substr(pos);
}

// Each row hands AcceptData the bytes that precede some "EI" in a content stream. It must refuse
// those that end too early and keep the data of the right one.
TEST_F(GOInlineImageTest, AcceptDataFindsTheEndOfTheData) {
    QZV_NEED_TOOLS("cjpeg", "djpeg");
    // 6 x 4 gray samples, with "EI" among them.
    const std::string samples = "EI\x01\x02\x03\x04"
                                "abcdefEI\n\x09ghijklmn";
    // 6 × 4 one-byte samples. The literal is split after \x04 because a hex escape would take the
    // letters a to f that follow as more digits; this check notices if the parts are ever joined.
    ASSERT_EQ(samples.size(), 24u);
    const std::string flate = ZlibCompress(samples, 9);
    std::string hex;
    // Unsigned, so that the shift gives 0 to 15 for bytes above 127 too; a negative value would
    // index outside the digits. The sample 'E', 0x45, becomes "45".
    for (const unsigned char byte : samples) {
        static const char digits[] = "0123456789ABCDEF";
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    // The end mark of hexadecimal data.
    hex += ">";
    // Python's base64.a85encode of the samples, with the end marker.
    const std::string a85 = "77dL]!sE%A@q9._77dgmB4u!oCM[j*~>";
    // A 16 × 16 pattern whose values stay below 251 and therefore fit in one byte.
    std::string dctSamples;
    for (int i = 0; i < 16 * 16; ++i)
        dctSamples += static_cast<char>((i * 7) % 251);
    const std::string jpeg = Cjpeg(16, 16, dctSamples);

    struct Case {
        const char* name;
        const char* filter; // null for none
        int32_t width, height;
        std::string candidate;
        bool accepted;
        // What GetData must answer: the candidate without the single white-space byte that
        // separates the data from "EI".
        std::string stored;
        std::string decoded; // empty: the samples
    };
    // The early candidates are what precedes the two "EI" in the samples: nothing, then 12 bytes.
    // Only one white-space byte is dropped, so two line feeds leave one behind. The hex row cut at
    // 30 digits gives 15 samples of the 24 needed.
    const std::vector<Case> cases = {
        {"unfiltered, exact", nullptr, 6, 4, samples, true, samples, ""},
        {"unfiltered, line feed dropped", nullptr, 6, 4, samples + "\n", true, samples, ""},
        {"unfiltered, space dropped", nullptr, 6, 4, samples + " ", true, samples, ""},
        {"unfiltered, first EI too early", nullptr, 6, 4, "", false, "", ""},
        {"unfiltered, second EI too early", nullptr, 6, 4, samples.substr(0, 12), false, "", ""},
        {"unfiltered, longer kept whole", nullptr, 6, 4, samples + "\n\n", true, samples + "\n",
         ""},
        {"AHx", "AHx", 6, 4, hex + "\n", true, hex, ""},
        {"AHx, cut short", "AHx", 6, 4, hex.substr(0, 30), false, "", ""},
        {"A85", "A85", 6, 4, a85 + "\r", true, a85, ""},
        {"Flate", "Fl", 6, 4, flate + "\n", true, flate, ""},
        {"Flate, cut short", "Fl", 6, 4, flate.substr(0, flate.size() / 2), false, "", ""},
        {"DCT", "DCT", 16, 16, jpeg + "\n", true, jpeg, Djpeg(jpeg)},
        {"DCT, cut in the scan", "DCT", 16, 16, jpeg.substr(0, jpeg.size() - 40), false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<const char*, GAObject>> entries = {{"CS", Name("G")}};
        if (c.filter)
            entries.emplace_back("F", Name(c.filter));
        const std::unique_ptr<GOInlineImage> image = Image(c.width, c.height, 8, entries);
        // The expected size is 24 samples for most rows and 256 for the DCT ones. Filtered data is
        // judged by how much it decodes to, not by its encoded length.
        EXPECT_EQ(image->AcceptData(Bytes(c.candidate)), c.accepted);
        if (!c.accepted) {
            // A refused candidate leaves nothing behind, so a reader can go on to the next "EI"
            // and try again with the same image.
            EXPECT_EQ(image->GetEncodedLength(), 0);
            continue;
        }
        EXPECT_EQ(Text(image->GetData()), c.stored);
        const std::string decoded = Decoded(*image);
        const std::string& expected = c.decoded.empty() ? samples : c.decoded;
        // Only the beginning is compared, since the row with two line feeds decodes to 25 bytes:
        // the samples and the line feed that was kept.
        EXPECT_EQ(decoded.substr(0, expected.size()), expected);
    }
}

// The content reader hands out candidates borrowed from the stream it reads, which it then
// reuses: the accepted data must be the image's own.
TEST_F(GOInlineImageTest, AcceptedDataIsTheImagesOwnCopy) {
    // With and without a trailing line feed, because the trimmed and the untrimmed candidate must
    // both end up as copies.
    for (const char* candidate : {"abcdef", "abcdef\n"}) {
        SCOPED_TRACE(candidate);
        std::string content = candidate;
        GBuffer borrowed;
        // The buffer only points into the string, as a reader's buffer points into its stream.
        borrowed.AssignBorrowed(content.data(), static_cast<int32_t>(content.size()));
        const std::unique_ptr<GOInlineImage> image = Image(3, 2, 8, {{"CS", Name("G")}});
        ASSERT_TRUE(image->AcceptData(borrowed));
        // Overwrites the string at the same length, in the storage the buffer points to. An image
        // still holding the borrowed bytes would now answer a row of asterisks.
        content.assign(content.size(), '*');
        EXPECT_EQ(Text(image->GetData()), "abcdef");
    }
}

// AcceptData answers false where the getters throw, so a content reader can treat a damaged image
// like an "EI" found too early.
TEST_F(GOInlineImageTest, AcceptDataRefusesWhatCannotBeTried) {
    // Without a size the expected length is unknown; a damaged filter list fails while decoding.
    const std::unique_ptr<GOInlineImage> noSize = Image(1, 1, 8, {{"CS", Name("G")}});
    noSize->GetDictionary().Remove(GName("H"));
    EXPECT_FALSE(noSize->AcceptData(GBuffer("abc")));
    const std::unique_ptr<GOInlineImage> badFlate =
        Image(2, 2, 8, {{"CS", Name("G")}, {"F", Name("Fl")}});
    EXPECT_FALSE(badFlate->AcceptData(GBuffer("not zlib data at all")));
    // Four bytes would be exactly right for a 2 × 2 gray image, so the refusal can come only from
    // the filter name.
    const std::unique_ptr<GOInlineImage> unknown =
        Image(2, 2, 8, {{"CS", Name("G")}, {"F", Name("Bogus")}});
    EXPECT_FALSE(unknown->AcceptData(GBuffer("abcd")));
}

// A candidate is decoded only as far as the image needs: data that would go on to give far more
// (here more than a decoder may hand out) is still the image's data.
TEST_F(GOInlineImageTest, AcceptDataDecodesNoMoreThanTheImageNeeds) {
    // The limit is static and holds for every decoder in the process. The destructor sets it to 0
    // again however the test ends, so that later tests don't run under it.
    struct LimitScope {
        explicit LimitScope(int64_t limit) { GFilterStream::SetMaxDecodedSize(limit); }
        ~LimitScope() { GFilterStream::SetMaxDecodedSize(0); }
    } limit(int64_t(1) << 20);
    // 8 MiB of samples against a limit of 1 MiB, while the image needs only 64 × 64 = 4096 bytes.
    // Decoding the candidate to its end would break the limit and refuse good data.
    const std::string plenty = ZlibCompress(std::string(size_t(8) << 20, 'x'), 9);
    const std::unique_ptr<GOInlineImage> image =
        Image(64, 64, 8, {{"CS", Name("G")}, {"F", Name("Fl")}});
    EXPECT_TRUE(image->AcceptData(Bytes(plenty)));
    // Decoding stops early, but the encoded data is kept whole.
    EXPECT_EQ(image->GetEncodedLength(), static_cast<int64_t>(plenty.size()));
}

// A clone must carry over the bytes and the colour space along with the dictionary, and share no
// dictionary with the image it came from.
TEST_F(GOInlineImageTest, CloneCopiesDictionaryDataAndSpace) {
    const std::unique_ptr<GOInlineImage> image = Image(2, 1, 8, {{"CS", Name("RGB")}});
    // Two RGB pixels of three bytes each, so the six bytes are accepted.
    ASSERT_TRUE(image->AcceptData(GBuffer("abcdef")));
    GOColorSpaceResource* space = image->GetColorSpace();
    GOCloneStrategyShallow strategy(mDoc);
    const std::unique_ptr<GOObject> copy = image->Clone(strategy);
    auto* clone = dynamic_cast<GOInlineImage*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(Text(clone->GetData()), "abcdef");
    // The types are compared, not the pointers: the test leaves open whether the copy shares the
    // space object.
    EXPECT_EQ(clone->GetColorSpace()->GetType(), space->GetType());
    // The copy's edits stay its own.
    clone->SetSize({9, 9});
    // Resizing the copy would show up here if both images wrote to one dictionary.
    EXPECT_EQ(image->GetSize().first, 2);
    EXPECT_EQ(clone->GetSize().first, 9);
}

TEST_F(GOInlineImageTest, BoxAndOverlapFollowTheMatrix) {
    const std::unique_ptr<GOInlineImage> image = Image(1, 1, 8, {{"CS", Name("G")}});
    // An image fills the unit square, and the matrix alone gives its place on the page; the pixel
    // size plays no part. (0, 0) goes to (5, 5), and (1, 1) to (20 + 5, 10 + 5) = (25, 15).
    image->SetMatrix(GMatrix(20, 0, 0, 10, 5, 5));
    GRectBase<double> box;
    image->GetBBox(box, 0);
    EXPECT_EQ(box.mX0, 5);
    EXPECT_EQ(box.mY0, 5);
    EXPECT_EQ(box.mX1, 25);
    EXPECT_EQ(box.mY1, 15);
    // This square reaches from 0 to 10 and shares the part from 5 to 10 with the box. The next one
    // starts at 30, beyond the box's right edge at 25.
    EXPECT_TRUE(image->Overlaps(GQuad({0, 0}, {10, 0}, {10, 10}, {0, 10})));
    EXPECT_FALSE(image->Overlaps(GQuad({30, 30}, {40, 30}, {40, 40}, {30, 40})));
}

// The colour space is offered to the strategy; a replacement the visit registers becomes the
// image's space when the image is selected.
TEST_F(GOInlineImageTest, ProcessOffersTheColourSpaceAndVisits) {
    // Records the calls like its base class and, while the space is being visited, registers
    // another one for it. Process has to ask the strategy for the result after the visit, not
    // before.
    class Replacing : public GORecordingVisitor {
    public:
        void VisitColorSpaceResource(GOColorSpaceResource* space) override {
            GORecordingVisitor::VisitColorSpaceResource(space);
            mStrategy.TranslateObject(space, mTarget, false);
        }
        // Makes the image use the strategy in which the visit registers its replacement; with
        // another one the translation would never be found.
        GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
        GOProcessingStrategyDefault mStrategy;
        GOColorSpaceResource* mTarget = nullptr;
    };
    GOColorSpaceResource* cmyk = GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    for (const bool selected : {true, false}) {
        SCOPED_TRACE(selected);
        const std::unique_ptr<GOInlineImage> image = Image(1, 1, 8, {{"CS", Name("G")}});
        // The only difference between the two runs. The replacement is registered in both, but
        // only a selected image may take it.
        image->PushSelection(selected);
        Replacing visitor;
        visitor.mTarget = cmyk;
        // The strategy must be told to handle colour spaces before Process runs, so that the space
        // is offered to it.
        visitor.mStrategy.AddKinds(GOObjectKindSet(GOColorSpaceResource::kKind));
        // Taken before Process, because afterwards the selected image no longer answers its old
        // space.
        GOColorSpaceResource* gray = image->GetColorSpace();
        image->Process(visitor);
        EXPECT_EQ(image->GetColorSpace(), selected ? cmyk : gray);
        // Taking the replacement drops the key, as SetColorSpace does, while an image that isn't
        // selected keeps its dictionary unchanged.
        EXPECT_EQ(image->GetDictionary().HasKey(GName("CS")), !selected);
        // The stop mark is raised only in the run that took the replacement.
        EXPECT_EQ(visitor.mStrategy.TestAndClearStop(), selected);
        // front() and back() on an empty vector are undefined, so the test must end here if
        // nothing was visited. The two lines after it fix the order: the space first, the image
        // itself last.
        ASSERT_FALSE(visitor.mCalls.empty());
        EXPECT_EQ(visitor.mCalls.front(), "VisitColorSpaceResource");
        EXPECT_EQ(visitor.mCalls.back(), "VisitInlineImage");
    }
}

} // namespace

} // namespace goinlineimagetest
