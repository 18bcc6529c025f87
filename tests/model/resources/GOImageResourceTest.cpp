// Image XObject resources over files written by pikepdf (make_image_fixtures.py): size, depth
// and colour family as pdfimages lists them, masks, Decode, Intent, OPI, Alternates and Matte,
// colour spaces derived from JPEG 2000 boxes, each setter judged by qpdf on the saved file
// (show_image_dicts.py), and every image of the corpus against pdfimages.
#include "model/resources/GOImageResource.h"

#include "core/containers/GTable.h"
#include "core/memory/GAutoPtr.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorNValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOICCSpace.h"
#include "model/resources/GOIndexedSpace.h"
#include "model/resources/GOSRGBProfileHex.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/model/PdfimagesList.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goimageresourcetest {

namespace {

using pikepdffixtures::kPython;
using pikepdffixtures::PathOf;
using shellcommand::RunCommand;

// Checks image resources against what outside tools say about the same PDF. The fixture writes a
// fresh set of files for each test, opens the main one and maps image names to object numbers; a
// test then gets its image through the object factory and compares the answers with pdfimages,
// with the expectations written beside the PDF, or with figures in the test. Setter tests change
// the open document, save it under another name and compare the dictionaries read back from there.
// Expected failures are compared by error id, where 0 stands for a call that threw nothing. The
// corpus test stands apart from the fixture and starts and stops the library itself.
template <class F>
int32_t ModelErrorOf(F&& call) {
    try {
        call();
    } catch (const GOSimpleException& e) {
        return e.GetErrorId();
    }
    return 0;
}

// pdfimages' colour names for a family.
std::string FamilyOf(GOColorSpaceResource* space) {
    // Device and calibrated spaces share one name, so a comparison through this function cannot
    // tell DeviceGray from CalGray. Tests that need the difference compare GetType() directly.
    switch (space->GetType()) {
    case GOColorSpaceResource::kDeviceGray:
    case GOColorSpaceResource::kCalGray:
        return "gray";
    case GOColorSpaceResource::kDeviceRGB:
    case GOColorSpaceResource::kCalRGB:
        return "rgb";
    case GOColorSpaceResource::kDeviceCMYK:
        return "cmyk";
    case GOColorSpaceResource::kLab:
        return "lab";
    case GOColorSpaceResource::kICCBased:
        return "icc";
    case GOColorSpaceResource::kIndexed:
        return "index";
    case GOColorSpaceResource::kSeparation:
        return "sep";
    case GOColorSpaceResource::kDeviceN:
        return "devn";
    default:
        return "other";
    }
}

} // namespace

// Each test gets its own folder, document and name tables, so a test may change dictionaries
// freely without another one seeing it.
class GOImageResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdfimages", "opj_compress", "opj_dump", kPython);
        // A fatal failure inside the helper only returns from the helper. The wrapper makes SetUp
        // stop as well, before mFolder is used below.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/resources/make_image_fixtures.py", mFolder));
        ASSERT_TRUE(GOLibraryStartup());
        mFile = mFolder->Path("images.pdf");
        mDoc = GADocFactory::GetDefault()->OpenDocument(PathOf(mFile), GBuffer(), true);
        // Each entry is a name followed by its object number. Both directions are kept: tests look
        // images up by name, while pdfimages rows are matched by number.
        std::ifstream names(mFolder->Path("names.txt"));
        std::string name;
        uint32_t number = 0;
        while (names >> name >> number) {
            mNumbers[name] = number;
            mNames[number] = name;
        }
        std::ifstream expected(mFolder->Path("expected.txt"));
        std::string line;
        while (std::getline(expected, line)) {
            // The first word is the key and the rest of the line, further blanks included, is the
            // value, which the tests parse themselves.
            const size_t blank = line.find(' ');
            mExpected[line.substr(0, blank)] = line.substr(blank + 1);
        }
    }
    void TearDown() override {
        // googletest calls TearDown even when SetUp stopped early, so the document may never have
        // been opened.
        if (mDoc.IsValid())
            mDoc.Close();
        GOLibraryShutdown();
    }

    // Looks the object up by name and lets the factory wrap it. An unknown name throws from at().
    // An object of another kind is reported, but null is still returned, and callers use the
    // result unchecked. The tests never delete the pointer.
    GOImageResource* Image(const std::string& name) {
        const GAObject object = mDoc.GetObject(mNumbers.at(name));
        auto* image =
            dynamic_cast<GOImageResource*>(GOObjectFactory::Instance()->GetXObjectResource(object));
        EXPECT_NE(image, nullptr) << name;
        return image;
    }

    // Saves, checks the file with qpdf and answers the dictionaries of the named images.
    std::string SaveAndShow(const std::vector<std::string>& names) {
        // A new name keeps images.pdf, which mDoc was opened from, as it was written.
        const std::string target = mFolder->Path("saved.pdf");
        mDoc.Save(GADocSaveParams(PathOf(target), 0, 0, 0));
        std::string output;
        EXPECT_EQ(RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0) << output;
        std::string numbers;
        for (const std::string& name : names)
            numbers += " " + name;
        // The exit status is not looked at; error text is sent to the same output instead, so a
        // failing script shows up in the caller's comparison.
        RunCommand(std::string(kPython) +
                       " " QZV_SOURCE_DIR "/tests/model/resources/show_image_dicts.py '" + target +
                       "'" + numbers + " 2>&1",
                   &output);
        return output;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::string mFile;
    GADoc mDoc;
    // Object number by image name; Image() and the checks on alternates depend on it.
    std::map<std::string, uint32_t> mNumbers;
    // The inverse of mNumbers; it also decides which pdfimages rows belong to a named fixture
    // image.
    std::map<uint32_t, std::string> mNames;
    // Expectations by key: an image name or, for the calibrated gray space, "CalGray".
    std::map<std::string, std::string> mExpected;
};

// Size, depth, colour family and stencil status of every plain image as pdfimages lists them.
TEST_F(GOImageResourceTest, ImagesAgreeWithPdfimages) {
    int32_t compared = 0;
    for (const pdfimageslist::ListedImage& row : pdfimageslist::ListImages(mFile)) {
        // JPEG 2000 rows are left to the tests further down, and soft mask rows are dropped
        // because they would be compared with the wrong image: pdfimages lists them under the
        // number of the image they mask.
        if (row.encoding == "jpx" || !mNames.count(row.object) ||
            (row.type != "image" && row.type != "stencil"))
            continue;
        const std::string& name = mNames.at(row.object);
        SCOPED_TRACE(name);
        GOImageResource* image = Image(name);
        EXPECT_TRUE(image->GetKindSet() == (GOObjectKindSet(1) | GOObjectKindSet(31) |
                                            GOObjectKindSet(43) | GOObjectKindSet(45)));
        EXPECT_EQ(image->GetSize(), std::make_pair(row.width, row.height));
        EXPECT_EQ(image->GetBitsPerComponent(), row.bits);
        EXPECT_EQ(image->IsImageMask(), row.type == "stencil");
        // A stencil only marks where to paint and has no colour space of its own to compare.
        if (row.type == "image") {
            EXPECT_EQ(FamilyOf(image->GetColorSpace()), row.color);
        }
        ++compared;
    }
    // Rows are skipped silently above, so without this lower bound an empty or unmatched listing
    // would pass.
    EXPECT_GE(compared, 20);
}

TEST_F(GOImageResourceTest, MaskReaders) {
    // One row gives the answers of all mask queries for one image. The flags are not independent:
    // softMask also decides whether GetSoftMask() gives an image, and stencil does the same for
    // GetStencilMask().
    struct Case {
        const char* name;
        bool imageMask, softMask, colorKey, stencil, inData, unmasked, anyMask;
        std::vector<int32_t> keys;
    };
    // Two rows show that unmasked is not the opposite of anyMask. Mask1 is itself a mask, so both
    // are false; SMaskInData has no separate mask image or colour key but does have mask data
    // inside its own stream, so both are true.
    const Case cases[] = {
        {"Gray8", false, false, false, false, false, true, false, {}},
        {"Mask1", true, false, false, false, false, false, false, {}},
        // A soft mask hides the colour key entirely.
        {"SMaskAndMask", false, true, false, false, false, false, true, {}},
        {"ColorKey", false, false, true, false, false, false, true, {0, 10, 20, 30, 40, 50}},
        {"StencilMasked", false, false, false, true, false, false, true, {}},
        {"SMaskInData", false, false, false, false, true, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOImageResource* image = Image(c.name);
        EXPECT_EQ(image->IsImageMask(), c.imageMask);
        EXPECT_EQ(image->HasSoftMask(), c.softMask);
        EXPECT_EQ(image->GetSoftMask() != nullptr, c.softMask);
        EXPECT_EQ(image->HasColorKeyMask(), c.colorKey);
        EXPECT_EQ(image->HasColorKeyValues(), !c.keys.empty());
        GTable<int32_t> keys;
        // ColorKey has three components, so its six values are three pairs of minimum and maximum.
        // For an image without a key the table has to come back empty, not fail.
        image->GetColorKeyMask(keys);
        EXPECT_EQ(std::vector<int32_t>(keys.GetElements(), keys.GetElements() + keys.GetCount()),
                  c.keys);
        EXPECT_EQ(image->HasStencilMask(), c.stencil);
        EXPECT_EQ(image->GetStencilMask() != nullptr, c.stencil);
        EXPECT_EQ(image->HasSMaskInData(), c.inData);
        EXPECT_EQ(image->IsUnmasked(), c.unmasked);
        EXPECT_EQ(image->HasMask(), c.anyMask);
    }
    // The mask images are image resources of their own, with the soft mask's Matte.
    GOImageResource* soft = Image("SMaskAndMask")->GetSoftMask();
    // Fatal, because the next line dereferences the pointer.
    ASSERT_NE(soft, nullptr);
    const std::unique_ptr<GOColorValue> matte = soft->GetMatte();
    ASSERT_NE(matte, nullptr);
    GTable<double> components;
    matte->GetComponents(components);
    EXPECT_EQ(std::vector<double>(components.GetElements(),
                                  components.GetElements() + components.GetCount()),
              (std::vector<double>{0.25, 0.5, 1}));
    // An unusable Matte is answered like an absent one, with null instead of an exception.
    EXPECT_EQ(Image("BadMatte")->GetMatte(), nullptr);
    EXPECT_EQ(Image("Gray8")->GetMatte(), nullptr);
    EXPECT_TRUE(Image("StencilMasked")->GetStencilMask()->IsImageMask());
}

TEST_F(GOImageResourceTest, DecodeIntentInterpolateOPIAndAlternates) {
    GOImageResource* rgb = Image("RGB8");
    GTable<double> decode;
    // One pair per component: {1, 0} inverts red, {0, 1} leaves green alone and {0.5, 1} squeezes
    // blue into the upper half.
    rgb->GetDecode(decode);
    EXPECT_EQ(std::vector<double>(decode.GetElements(), decode.GetElements() + decode.GetCount()),
              (std::vector<double>{1, 0, 0, 1, 0.5, 1}));
    // The intent comes back as a pointer so that null can mean that there is no entry, as for
    // Gray8 below.
    ASSERT_NE(rgb->GetIntent(), nullptr);
    EXPECT_EQ(*rgb->GetIntent(), GBuffer("Perceptual"));
    EXPECT_TRUE(rgb->GetInterpolate());
    EXPECT_EQ(Image("Gray8")->GetIntent(), nullptr);
    EXPECT_FALSE(Image("Gray8")->GetInterpolate());
    // An intent that is present but not acceptable raises an error, unlike an absent one.
    EXPECT_EQ(ModelErrorOf([&] { Image("BadIntent")->GetIntent(); }), 1120000);
    // An image mask is 1 bit whatever BitsPerComponent says.
    EXPECT_EQ(Image("MaskBits8")->GetBitsPerComponent(), 1);

    GOImageResource* opi = Image("OPIAlt");
    EXPECT_EQ(opi->GetOPI().GetType(), GAObjectImp::kDict);
    EXPECT_TRUE(Image("Gray8")->GetOPI().IsNull());
    EXPECT_TRUE(opi->HasAlternates(false));
    EXPECT_FALSE(Image("Gray8")->HasAlternates(false));
    // The second element is a number: asking for the printing default reads it as a dictionary.
    EXPECT_ANY_THROW(opi->HasAlternates(true));
    GTable<GAStream> all;
    // Listing gets past the numeric element that made the query above throw, and collects just the
    // two streams.
    opi->GetAlternates(false, all);
    ASSERT_EQ(all.GetCount(), 2);
    EXPECT_EQ(all[0].GetObjNum(), mNumbers.at("AltOther"));
    EXPECT_EQ(all[1].GetObjNum(), mNumbers.at("AltPrint"));
    GTable<GAStream> printing;
    // With true the list narrows to the alternate marked as the default for printing.
    opi->GetAlternates(true, printing);
    ASSERT_EQ(printing.GetCount(), 1);
    EXPECT_EQ(printing[0].GetObjNum(), mNumbers.at("AltPrint"));
}

// Colour spaces from the JPEG 2000 colour box when ColorSpace is absent.
TEST_F(GOImageResourceTest, JPEG2000ColourSpaces) {
    // n is compared only where the space turns out to be ICC-based; in the other rows it plays no
    // part in the test.
    struct Case {
        const char* name;
        GOColorSpaceResource::ColorSpaceType type;
        int32_t n;
        bool grey17;
        bool jpxSpace;
    };
    const Case cases[] = {
        {"JPXsRGB", GOColorSpaceResource::kICCBased, 3, false, true},
        {"JPXGrey", GOColorSpaceResource::kCalGray, 1, true, true},
        {"JPXCMYK", GOColorSpaceResource::kDeviceCMYK, 4, false, true},
        {"JPXLab", GOColorSpaceResource::kLab, 3, false, true},
        // The profile's data colour space decides N, not the three codestream components.
        {"JPXICCCMYK", GOColorSpaceResource::kICCBased, 4, false, true},
        {"JPXICCGray", GOColorSpaceResource::kICCBased, 1, false, true},
        // ColorSpace wins over the colour box.
        {"JPXWithCS", GOColorSpaceResource::kDeviceRGB, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOImageResource* image = Image(c.name);
        EXPECT_EQ(image->HasJPXColorSpace(), c.jpxSpace);
        EXPECT_EQ(image->GetBitsPerComponent(), 8);
        GOColorSpaceResource* space = image->GetColorSpace();
        ASSERT_NE(space, nullptr);
        EXPECT_EQ(space->GetType(), c.type);
        // A second call must return the same object, so the space is built once and then kept by
        // the image.
        EXPECT_EQ(image->GetColorSpace(), space);
        EXPECT_EQ(image->IsJPXGrey17(), c.grey17);
        if (auto* icc = dynamic_cast<GOICCSpace*>(space)) {
            EXPECT_EQ(icc->GetComponentCount(), c.n);
        }
        // The caller owns the decoder stream, so the auto pointer frees it at the end of each
        // round.
        GAutoPtr<GInStream> decoder(image->OpenJPXDecoder());
        EXPECT_NE(decoder.Get(), nullptr);
    }
    // The Lab space has the fallback white point.
    const GADict lab = GAArray(Image("JPXLab")->GetColorSpace()->GetPDFObject()).GetDict(1);
    EXPECT_NEAR(lab.GetArray("WhitePoint").GetNumber(0).GetReal(), 0.95, 1e-6);
    // The built-in sRGB profile is what Little CMS reads as an RGB display profile of version 2.
    const GAArray srgb(Image("JPXsRGB")->GetColorSpace()->GetPDFObject());
    GBuffer profile;
    // In an ICCBased array the element after the name is the profile stream; GetData gives its
    // decoded bytes.
    ASSERT_TRUE(srgb.GetStream(1).GetData(profile));
    EXPECT_EQ(profile.Length(), kSRGBProfileSize);
    cmsHPROFILE read = cmsOpenProfileFromMem(profile.Data(), cmsUInt32Number(profile.Length()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(cmsGetColorSpace(read), cmsSigRgbData);
    EXPECT_EQ(cmsGetDeviceClass(read), cmsSigDisplayClass);
    // The version is computed from a packed number in the profile header, so it is compared with a
    // tolerance.
    EXPECT_NEAR(cmsGetProfileVersion(read), 2.1, 1e-6);
    cmsCloseProfile(read);

    // No colour box and no ColorSpace: no colour space; no JPEG 2000 data: no decoder.
    EXPECT_EQ(ModelErrorOf([&] { Image("JPXBare")->GetColorSpace(); }), 1116001);
    EXPECT_EQ(Image("Gray8")->OpenJPXDecoder(), nullptr);
    EXPECT_FALSE(Image("Gray8")->HasJPXColorSpace());
    EXPECT_FALSE(Image("JPXMask")->HasJPXColorSpace());
    // JPXMask is a mask, so it reports 1 bit and no JPEG 2000 colour space, although the other
    // JPEG 2000 images above report 8.
    EXPECT_EQ(Image("JPXMask")->GetBitsPerComponent(), 1);
    EXPECT_FALSE(Image("JPXMask")->IsJPXGrey17());
}

// Palettes become Indexed spaces: output component i takes palette column PCOL(i).
TEST_F(GOImageResourceTest, JPEG2000PalettesBecomeIndexedSpaces) {
    for (const char* name :
         {"JPXPalIdentity", "JPXPalPermuted", "JPXPalWide", "JPXPalBadColumn", "JPXPalShortMap"}) {
        SCOPED_TRACE(name);
        // Either the word "fails" or the highest index followed by the palette bytes in
        // hexadecimal.
        const std::string& expected = mExpected.at(name);
        GOImageResource* image = Image(name);
        if (expected == "fails") {
            EXPECT_EQ(ModelErrorOf([&] { image->GetColorSpace(); }), 1116001);
            continue;
        }
        auto* indexed = dynamic_cast<GOIndexedSpace*>(image->GetColorSpace());
        ASSERT_NE(indexed, nullptr);
        std::istringstream fields(expected);
        int32_t hival = 0;
        std::string lookupHex;
        fields >> hival >> lookupHex;
        EXPECT_EQ(indexed->GetHival(), hival);
        const GBuffer lookup = GAString(indexed->GetLookup()).GetBytes();
        std::string hex;
        for (int32_t i = 0; i < lookup.Length(); ++i) {
            static const char digits[] = "0123456789abcdef";
            // The cast keeps bytes from 0x80 up positive. A negative char would index before the
            // start of digits.
            const auto byte = static_cast<uint8_t>(lookup.Data()[i]);
            // High half first: 0xA7 becomes "a7". Comparing the finished text also checks the
            // length of the table.
            hex += digits[byte >> 4];
            hex += digits[byte & 15];
        }
        EXPECT_EQ(hex, lookupHex);
        EXPECT_EQ(indexed->GetBaseSpace()->GetType(), GOColorSpaceResource::kICCBased);
    }
}

// The enumerated greyscale's CalGray, key by key as qpdf reads the saved file.
TEST_F(GOImageResourceTest, CalGrayOfEnumeratedGreyscale) {
    GOColorSpaceResource* space = Image("JPXGrey")->GetColorSpace();
    const GADict calgray = GAArray(space->GetPDFObject()).GetDict(1);
    std::istringstream numbers(mExpected.at("CalGray"));
    double white0 = 0, white2 = 0, gamma = 0, one = 0;
    numbers >> white0 >> white2 >> gamma >> one;
    // Compared without a tolerance: the dictionary must hold the very numbers that the fixture
    // script wrote down.
    EXPECT_EQ(calgray.GetArray("WhitePoint").GetNumber(0).GetReal(), white0);
    EXPECT_EQ(calgray.GetArray("WhitePoint").GetNumber(2).GetReal(), white2);
    EXPECT_EQ(calgray.GetNumber(GName("Gamma")).GetReal(), gamma);
    // JPXGrey has no ColorSpace entry of its own, the space being derived from its colour box.
    // Assigning it to Gray8 puts it into a dictionary that can be shown.
    Image("Gray8")->SetColorSpace(space);
    const std::string shown = SaveAndShow({"Gray8"});
    EXPECT_NE(shown.find("ColorSpace=[\"/CalGray\",{\"/BlackPoint\":[0,0,0],\"/Gamma\":2.2222,"
                         "\"/WhitePoint\":[0.9595,1,1.089]}]"),
              std::string::npos)
        << shown;
}

TEST_F(GOImageResourceTest, SettersAsQpdfReadsThem) {
    GOImageResource* gray1 = Image("Gray1");
    GOImageResource* gray8 = Image("Gray8");
    GOImageResource* rgb = Image("RGB8");
    GOImageResource* colorKey = Image("ColorKey");
    GOImageResource* soft = Image("SMaskAndMask");
    // Taken before SetImageMask(true) removes the ColorSpace entry. The image has to keep
    // answering with this object afterwards, even though the saved dictionary no longer has the
    // entry.
    GOColorSpaceResource* cached = gray1->GetColorSpace();
    // An 8-bit image cannot become a mask; a 1-bit one drops its colour space and masks.
    gray8->SetImageMask(true);
    gray1->SetImageMask(true);
    EXPECT_TRUE(gray1->IsImageMask());
    EXPECT_EQ(gray1->GetColorSpace(), cached);
    // Refused without an error, and the soft mask stays in place; it is handed to StencilMasked
    // further down.
    soft->SetImageMask(true);
    EXPECT_FALSE(soft->IsImageMask());
    // Turning a mask back into an image gives it DeviceGray, since an ordinary image needs a
    // colour space. Its Decode [1,0] stays.
    Image("Mask1")->SetImageMask(false);
    colorKey->SetColorKeyMask(GTable<int32_t>{1, 2, 3, 4, 5, 6});
    // By now Gray1 is an image mask, and setting a key on it raises an error, where the refused
    // SetImageMask calls stayed silent.
    EXPECT_EQ(ModelErrorOf([&] { gray1->SetColorKeyMask(GTable<int32_t>{1, 2}); }), 1116008);
    // An empty table removes the entry: the expected RGB8 line has no Decode.
    rgb->SetDecode(GTable<double>());
    rgb->SetIntent(GBuffer("Saturation"));
    EXPECT_EQ(*rgb->GetIntent(), GBuffer("Saturation"));
    // False is written out as an explicit entry instead of removing the key.
    rgb->SetInterpolate(false);
    // Width comes first in the pair: the result is Width=8 and Height=1.
    rgb->SetSize(std::make_pair(8, 1));
    rgb->SetBitsPerComponent(4);
    // An empty buffer stands for no intent, so Gray4 ends up without the entry.
    Image("Gray4")->SetIntent(GBuffer());
    // Two components on a four-component image: the setter stores what it is given and does not
    // compare the count with the colour space.
    Image("CMYK8")->SetMatte(GOColorNValue(GTable<double>{0.5, 0.25}));
    Image("CMYK8")->SetDecode(GTable<double>{0, 1, 0, 1, 0, 1, 1, 0});
    Image("Gray16")->SetStencilMask(Image("Mask1"));
    // A soft mask takes the place of the stencil mask: the expected line has SMask and no Mask.
    Image("StencilMasked")->SetSoftMask(soft->GetSoftMask());
    Image("OPIAlt")->RemoveOPI();
    Image("OPIAlt")->RemoveAlternates();
    // The list is created on the first call, with one dictionary whose Image entry refers to the
    // given stream.
    Image("Gray2")->AddAlternate(Image("Gray8")->GetStream());
    // Also clears the entry that announces mask data inside the image's own stream; nothing of it
    // is left in the last expected line.
    Image("SMaskInData")->RemoveMasks();
    const std::string shown =
        SaveAndShow({"Gray8", "Gray1", "Mask1", "ColorKey", "RGB8", "Gray4", "CMYK8", "Gray16",
                     "StencilMasked", "OPIAlt", "Gray2", "SMaskInData"});
    // One line per image in the order of the names passed above, with keys sorted. Comparing whole
    // lines also catches entries that a setter left behind or added by mistake.
    const std::string expected =
        "BitsPerComponent=8 ColorSpace=\"/DeviceGray\" Height=3 Subtype=\"/Image\" "
        "Type=\"/XObject\" Width=5\n"
        "BitsPerComponent=1 Height=3 ImageMask=true Subtype=\"/Image\" Type=\"/XObject\" "
        "Width=5\n"
        "BitsPerComponent=1 ColorSpace=\"/DeviceGray\" Decode=[1,0] Height=2 Subtype=\"/Image\" "
        "Type=\"/XObject\" Width=8\n"
        "BitsPerComponent=8 ColorSpace=\"/DeviceRGB\" Height=2 Mask=[1,2,3,4,5,6] "
        "Subtype=\"/Image\" Type=\"/XObject\" Width=4\n"
        "BitsPerComponent=4 ColorSpace=\"/DeviceRGB\" Height=1 Intent=\"/Saturation\" "
        "Interpolate=false Subtype=\"/Image\" Type=\"/XObject\" Width=8\n"
        "BitsPerComponent=4 ColorSpace=\"/DeviceGray\" Height=3 Subtype=\"/Image\" "
        "Type=\"/XObject\" Width=5\n"
        "BitsPerComponent=8 ColorSpace=\"/DeviceCMYK\" Decode=[0,1,0,1,0,1,1,0] Height=3 "
        "Matte=[0.5,0.25] Subtype=\"/Image\" Type=\"/XObject\" Width=3\n"
        "BitsPerComponent=16 ColorSpace=\"/DeviceGray\" Height=3 Mask=\"stream\" "
        "Subtype=\"/Image\" Type=\"/XObject\" Width=5\n"
        "BitsPerComponent=8 ColorSpace=\"/DeviceRGB\" Height=2 SMask=\"stream\" "
        "Subtype=\"/Image\" Type=\"/XObject\" Width=4\n"
        "BitsPerComponent=8 ColorSpace=\"/DeviceGray\" Height=1 Subtype=\"/Image\" "
        "Type=\"/XObject\" Width=2\n"
        "Alternates=[{\"/Image\":\"stream\"}] BitsPerComponent=2 ColorSpace=\"/DeviceGray\" "
        "Height=3 Subtype=\"/Image\" Type=\"/XObject\" Width=5\n"
        "BitsPerComponent=8 ColorSpace=\"/DeviceRGB\" Height=2 Subtype=\"/Image\" "
        "Type=\"/XObject\" Width=4\n";
    EXPECT_EQ(shown, expected);
}

TEST_F(GOImageResourceTest, ObjectLayerFailuresCarryTheAccessorsIds) {
    GOImageResource* image = Image("Gray8");
    // The handle refers to the image's own dictionary, so what is put here is what the accessors
    // read below.
    const GADict dict = image->GetStream().GetDict();
    // A name where a number belongs. The same kind of mismatch is planted in Decode, Mask and
    // BitsPerComponent, so the differing ids below come from the accessors and not from the kind
    // of damage.
    dict.Put(GName("Width"), GAName(mDoc, GBuffer("Wide"), GAObjectImp::kCreateDirect));
    dict.Put(GName("Decode"), GAArray(mDoc, GAObjectImp::kCreateDirect));
    GAArray(dict.Get(GName("Decode"))).Append(GAName(mDoc, GBuffer("X"), 0));
    dict.Put(GName("Mask"), GAArray(mDoc, GAObjectImp::kCreateDirect));
    GAArray(dict.Get(GName("Mask"))).Append(GAName(mDoc, GBuffer("X"), 0));
    dict.Put(GName("BitsPerComponent"), GAName(mDoc, GBuffer("X"), 0));
    // Each accessor replaces the object layer's failure with an id of its own, which tells a
    // caller which entry was unreadable.
    EXPECT_EQ(ModelErrorOf([&] { image->GetSize(); }), 1116000);
    GTable<double> decode;
    EXPECT_EQ(ModelErrorOf([&] { image->GetDecode(decode); }), 1116015);
    GTable<int32_t> keys;
    EXPECT_EQ(ModelErrorOf([&] { image->GetColorKeyMask(keys); }), 1116007);
    EXPECT_EQ(ModelErrorOf([&] { image->GetBitsPerComponent(); }), 1116017);
}

// Every image XObject of the corpus that pdfimages lists: size, depth, colour family and mask
// kind.
TEST(GOImageResourceCorpusTest, ImagesOfTheCorpusAgreeWithPdfimages) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("pdfimages");
    ASSERT_TRUE(GOLibraryStartup());
    const std::vector<std::string> files =
        corpusfiles::CorpusPdfFiles(testtools::CorpusDir(), false);
    // Counts images over all files, so that the closing line shows how much was really compared.
    int32_t compared = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::vector<pdfimageslist::ListedImage> rows = pdfimageslist::ListImages(file);
        if (rows.empty())
            continue;
        GADoc doc;
        // A file that the library cannot open is passed over, as this test judges images and not
        // opening.
        try {
            doc = GADocFactory::GetDefault()->OpenDocument(PathOf(file), GBuffer(), true);
        } catch (const GException&) {
            continue;
        }
        for (const pdfimageslist::ListedImage& row : rows) {
            if (row.type != "image" && row.type != "stencil" && row.type != "smask")
                continue;
            SCOPED_TRACE(row.object);
            // Caught for each row, so one failing image is recorded and the rest of the file is
            // still compared.
            try {
                const GAObject object = doc.GetObject(row.object);
                // Skips numbers that do not lead to a stream, which the factory could not turn
                // into an image.
                if (object.GetType() != GAObjectImp::kStream)
                    continue;
                auto* image = dynamic_cast<GOImageResource*>(
                    GOObjectFactory::Instance()->GetXObjectResource(object));
                // pdfimages lists a soft mask under the number of the image it masks.
                if (image != nullptr && row.type == "smask")
                    image = image->GetSoftMask();
                // Reached for objects that are not images and for a listed soft mask that the
                // image does not report.
                if (image == nullptr)
                    continue;
                EXPECT_EQ(image->GetSize(), std::make_pair(row.width, row.height));
                EXPECT_EQ(image->IsImageMask(), row.type == "stencil");
                // pdfimages reads the depth of JPEG 2000 data from the codestream, and takes an
                // ICC profile inside JPEG data for the colour space: the dictionary says
                // otherwise there.
                if (row.encoding != "jpx") {
                    EXPECT_EQ(image->GetBitsPerComponent(), row.bits);
                }
                const bool profileInJPEG = row.encoding == "jpeg" && row.color == "icc";
                // The colour is compared only where both sides take it from the dictionary: "-"
                // means that pdfimages names none, and a space derived from JPEG 2000 data has no
                // entry behind it.
                if (row.type != "stencil" && row.color != "-" && !image->HasJPXColorSpace() &&
                    !profileInJPEG) {
                    EXPECT_EQ(FamilyOf(image->GetColorSpace()), row.color);
                }
                // Reached only when no accessor threw; a mismatch found by EXPECT still counts as
                // compared.
                ++compared;
            } catch (const GException& e) {
                ADD_FAILURE() << "failure " << e.GetErrorId();
            }
        }
        // Closed before the next file is opened, so that documents do not pile up over a large
        // corpus.
        doc.Close();
    }
    if (corpusshard::SumOverShards(compared))
        std::cout << "compared " << compared << " corpus images\n";
    GOLibraryShutdown();
}

} // namespace goimageresourcetest
