// The colour kinds of the conformance visitors: the device and calibrated colour families that
// a page, a form or a Type 3 font paints with (pages written by pikepdf,
// make_device_color_fixtures.py, each construct's families by the PDF's own rules), the colour
// kind of output intents and the ICC profile behind a colour spec.
#include "visitors/services/GOPDFXColorKinds.h"
#include "tests/FileBytes.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GDefaultProgressCenter.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GAbortException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCOutputConditions.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOSelectable.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOOutputIntent.h"
#include "model/resources/GOResourceManager.h"
#include "model/resources/GOType3FontResource.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/services/ColorInfoTestSupport.h"
#include "visitors/services/GOICCProfileInfo.h"
#include "visitors/services/GOICCProfileInfoCache.h"
#include "visitors/services/GOPDFXSupport.h"
#include "visitors/services/GOVGatherColorInfo.h"

#include <gtest/gtest.h>
#include <lcms2.h>
#include <lcms2_plugin.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopdfxcolorkindstest {

using pikepdffixtures::PathOf;

// The option sets of a scan by index: bit 0 allLevels, bit 1 includeGroupSpaces, bit 2
// includeAnnotations. A row holds for the sets whose bit is set in its mask.
constexpr uint32_t kAnySet = 0xFF;
constexpr uint32_t kAllLevels = 0xAA;
constexpr uint32_t kTopLevel = 0x55;
constexpr uint32_t kGroups = 0xCC;
constexpr uint32_t kNoGroups = 0x33;
constexpr uint32_t kAnnotations = 0xF0;
constexpr uint32_t kNoAnnotations = 0x0F;

// The flags as letters: g gray, r RGB, k CMYK, c calibrated.
std::string Letters(bool gray, bool rgb, bool cmyk, bool calibrated) {
    std::string out;
    if (gray)
        out += 'g';
    if (rgb)
        out += 'r';
    if (cmyk)
        out += 'k';
    if (calibrated)
        out += 'c';
    return out;
}

std::string Scan(GOContainer& container, int32_t set) {
    // Set, so that a scan that forgets to clear them shows.
    bool gray = true, rgb = true, cmyk = true, calibrated = true;
    GOPDFXSupport::FindDeviceColorSpaces(container, gray, rgb, cmyk, calibrated, (set & 1) != 0,
                                         (set & 2) != 0, (set & 4) != 0);
    return Letters(gray, rgb, cmyk, calibrated);
}

class GOPDFXColorKindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/services/make_device_color_fixtures.py", mFolder));
        mDoc = std::make_unique<GODocument>(PathOf(mFolder->Path("device-colors.pdf")));
        mDocScope = std::make_unique<colorinfotest::ContextScope>(
            colorinfotest::ContextScope{GOContextStack::SetCurrentDocument(mDoc.get())});
    }
    void TearDown() override {
        mDocScope.reset();
        mDoc.reset();
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GODocument> mDoc;
    std::unique_ptr<colorinfotest::ContextScope> mDocScope;
};

TEST_F(GOPDFXColorKindsTest, PagesGiveTheFamiliesTheyPaintWith) {
    struct Row {
        int32_t page;
        uint32_t sets;
        const char* flags;
        const char* what;
    };
    const Row rows[] = {
        {0, kAnySet, "r", "DeviceRGB fill"},
        {1, kAnySet, "k", "Separation over DeviceCMYK"},
        {2, kAnySet, "c", "DeviceN over ICCBased"},
        {3, kAnySet, "g", "Indexed image over DeviceGray"},
        {4, kAnySet, "c", "CalRGB text"},
        {5, kAnySet, "c", "Lab shading"},
        {6, kAnySet, "k", "shading pattern over DeviceCMYK"},
        {7, kAllLevels, "g", "coloured tiling pattern's cell"},
        {7, kTopLevel, "", "coloured tiling pattern at the top level"},
        {8, kAllLevels & kGroups, "rk", "form and its group space"},
        {8, kAllLevels & kNoGroups, "r", "form without its group space"},
        {8, kTopLevel & kGroups, "k", "form's group space at the top level"},
        {8, kTopLevel & kNoGroups, "", "form at the top level"},
        {9, kGroups, "g", "page group"},
        {9, kNoGroups, "", "page group left out"},
        // An appearance's own content is painted at the page's level.
        {10, kAnnotations, "grk", "annotation colours and appearance"},
        {10, kNoAnnotations, "", "annotations left out"},
        {11, kAnySet, "r", "special spaces without a readable alternate"},
        {12, kAllLevels, "grk", "page, form and Type 3 glyph"},
        {12, kTopLevel, "g", "page alone"},
    };
    for (const Row& row : rows) {
        const GSharedObject<GOPage> page = mDoc->GetPage(row.page);
        for (int32_t set = 0; set < 8; ++set) {
            if ((row.sets & (1u << set)) == 0)
                continue;
            SCOPED_TRACE(std::string(row.what) + ", option set " + std::to_string(set));
            EXPECT_EQ(Scan(*page, set), row.flags);
        }
    }
}

// A form and a Type 3 font are containers of their own: what they paint counts, at the top
// level too, without the page around them.
TEST_F(GOPDFXColorKindsTest, FormsAndType3FontsAreScannedAlone) {
    const GSharedObject<GOPage> page = mDoc->GetPage(12);
    GOForm* form = nullptr;
    GOContent* content = page->GetContent();
    for (int32_t i = 0; i < content->GetCount() && !form; ++i)
        form = dynamic_cast<GOForm*>(content->GetAt(i));
    ASSERT_NE(form, nullptr);
    auto* type3 = dynamic_cast<GOType3FontResource*>(page->GetResources()->GetFont(GBuffer("T3")));
    ASSERT_NE(type3, nullptr);
    for (int32_t set = 0; set < 8; ++set) {
        SCOPED_TRACE(set);
        EXPECT_EQ(Scan(*form, set), "r");
        EXPECT_EQ(Scan(*type3, set), "k");
    }
}

// The scan takes unselected objects and leaves them so; the document stays unchanged.
TEST_F(GOPDFXColorKindsTest, ScanSelectsAndChangesNothing) {
    const GSharedObject<GOPage> page = mDoc->GetPage(0);
    GOContentObject* path = page->GetContent()->GetAt(0);
    ASSERT_NE(path, nullptr);
    ASSERT_FALSE(path->IsSelected());
    mDoc->GetPDFDoc().SetModified(false);
    EXPECT_EQ(Scan(*page, 7), "r");
    EXPECT_FALSE(path->IsSelected());
    EXPECT_FALSE(page->IsSelected());
    EXPECT_FALSE(mDoc->GetPDFDoc().IsModified());
}

// Records the weights of the sections that begin, on a center installed for the test.
class ColorKindsProgressCenter : public GDefaultProgressCenter {
public:
    void BeginSection(double weight) override {
        GDefaultProgressCenter::BeginSection(weight);
        mWeights.push_back(weight);
    }
    void EndSection() override {
        ++mEnded;
        GDefaultProgressCenter::EndSection();
    }

    std::vector<double> mWeights;
    size_t mEnded = 0;
};

struct ColorKindsCenterScope {
    explicit ColorKindsCenterScope(GProgressCenter* center)
        : mPrevious(SetDefaultProgressCenter(center)) {}
    ~ColorKindsCenterScope() { SetDefaultProgressCenter(mPrevious); }
    GProgressCenter* mPrevious;
};

// The scan is a step of no weight of its caller's progress, and it stops when asked to, with
// its flags cleared.
TEST_F(GOPDFXColorKindsTest, ScanIsAStepOfNoWeightThatStopsWhenAsked) {
    const GSharedObject<GOPage> page = mDoc->GetPage(12);
    {
        ColorKindsProgressCenter center;
        const ColorKindsCenterScope scope(&center);
        EXPECT_EQ(Scan(*page, 7), "grk");
        ASSERT_FALSE(center.mWeights.empty());
        EXPECT_EQ(center.mWeights.front(), 0.0);
        EXPECT_EQ(center.mEnded, center.mWeights.size());
    }
    ColorKindsProgressCenter center;
    const ColorKindsCenterScope scope(&center);
    center.RequestAbort();
    bool gray = true, rgb = true, cmyk = true, calibrated = true;
    EXPECT_THROW(
        GOPDFXSupport::FindDeviceColorSpaces(*page, gray, rgb, cmyk, calibrated, true, true, true),
        GAbortException);
    EXPECT_EQ(Letters(gray, rgb, cmyk, calibrated), "");
}

// What Little CMS and an MD5 of the bytes say about a profile: the independent side of the
// profile facts.
struct ColorKindsLcmsFacts {
    bool opened = false;
    uint32_t deviceClass = 0;
    int32_t colorKind = 0;
    uint32_t version = 0;
    std::string description;
    bool hasA2B1 = false;
    std::string md5;
};

std::string ColorKindsHex(const std::string& bytes) {
    std::string out;
    char digits[3];
    for (unsigned char byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        out += digits;
    }
    return out;
}

ColorKindsLcmsFacts ColorKindsReadWithLcms(const std::string& bytes) {
    ColorKindsLcmsFacts facts;
    cmsHANDLE md5 = cmsMD5alloc(nullptr);
    cmsMD5add(md5, reinterpret_cast<const cmsUInt8Number*>(bytes.data()),
              cmsUInt32Number(bytes.size()));
    cmsProfileID digest;
    cmsMD5finish(&digest, md5);
    facts.md5 = ColorKindsHex(std::string(reinterpret_cast<const char*>(digest.ID8), 16));
    cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size()));
    if (!profile)
        return facts;
    facts.opened = true;
    facts.deviceClass = uint32_t(cmsGetDeviceClass(profile));
    switch (cmsGetColorSpace(profile)) {
    case cmsSigGrayData:
        facts.colorKind = GCICCProfile::kKindGray;
        break;
    case cmsSigRgbData:
        facts.colorKind = GCICCProfile::kKindRGB;
        break;
    case cmsSigCmykData:
        facts.colorKind = GCICCProfile::kKindCMYK;
        break;
    case cmsSigLabData:
        facts.colorKind = GCICCProfile::kKindLab;
        break;
    default:
        break;
    }
    facts.version = uint32_t(cmsGetEncodedICCversion(profile));
    facts.hasA2B1 = cmsIsTag(profile, cmsSigAToB1Tag) != 0;
    char text[256] = {};
    cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text, sizeof text);
    facts.description = text;
    cmsCloseProfile(profile);
    return facts;
}

std::string ColorKindsFileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return filebytes::ReadStream(in);
}

std::string ColorKindsStd(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Compares the facts with what Little CMS read; the description as far as Little CMS's ASCII
// rendering goes.
void ExpectFactsOfLcms(const GOPDFXSupport::ICCProfileInfo& info, const ColorKindsLcmsFacts& lcms) {
    ASSERT_TRUE(lcms.opened);
    EXPECT_TRUE(info.valid);
    EXPECT_EQ(info.deviceClass, lcms.deviceClass);
    EXPECT_EQ(info.colorKind, lcms.colorKind);
    EXPECT_EQ(info.versionField, lcms.version);
    EXPECT_EQ(info.versionMajor, int32_t(lcms.version >> 24));
    EXPECT_EQ(ColorKindsStd(info.description), lcms.description);
    EXPECT_EQ(info.hasA2B1, lcms.hasA2B1);
    EXPECT_EQ(ColorKindsHex(GBuffer::ToStdString(info.checkSum)), lcms.md5);
}

void ExpectCleared(const GOPDFXSupport::ICCProfileInfo& info) {
    EXPECT_FALSE(info.valid);
    EXPECT_EQ(info.colorKind, 0);
    EXPECT_EQ(info.deviceClass, 0u);
    EXPECT_TRUE(info.profileID.IsEmpty());
    EXPECT_EQ(info.versionField, 0u);
    EXPECT_EQ(info.versionMajor, 0);
    EXPECT_TRUE(info.description.IsEmpty());
    EXPECT_EQ(info.headerHash, 0u);
    EXPECT_TRUE(info.checkSum.IsEmpty());
    EXPECT_FALSE(info.hasA2B1);
}

class GOPDFXProfileOfColorSpecTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/services/make_device_color_fixtures.py", mFolder));
        mDoc = std::make_unique<GODocument>(PathOf(mFolder->Path("profile-spaces.pdf")));
        mPage = mDoc->GetPage(0);
    }
    void TearDown() override {
        mPage = GSharedObject<GOPage>();
        mDoc.reset();
    }

    GOColorSpec Spec(const char* name) {
        return GOColorSpec(mPage->GetResources()->GetColorSpace(GBuffer(name), true, false));
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GODocument> mDoc;
    GSharedObject<GOPage> mPage;
};

// ICCBased spaces give the engine's profile of their stream, with the facts Little CMS reads
// from the same bytes; the cache keeps the same facts for the stream.
TEST_F(GOPDFXProfileOfColorSpecTest, ICCBasedSpacesGiveTheirProfilesFacts) {
    struct Row {
        const char* space;
        const char* file;
    };
    const Row rows[] = {
        {"RGB", "/usr/share/color/icc/sRGB.icc"},
        {"CMYK", "/usr/share/color/icc/ghostscript/default_cmyk.icc"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.space);
        const GOColorSpec spec = Spec(row.space);
        const GSharedObject<GCICCProfile> profile = GOPDFXSupport::ProfileOfColorSpec(spec);
        ASSERT_FALSE(profile.IsNull());
        GOPDFXSupport::ICCProfileInfo info;
        info.SetFromColorSpec(spec);
        ExpectFactsOfLcms(info, ColorKindsReadWithLcms(ColorKindsFileBytes(row.file)));
        GOPDFXSupport::ICCProfileInfo fromProfile;
        fromProfile.SetFromProfile(profile);
        EXPECT_EQ(info, fromProfile);
        const GAArray array(spec.GetColorSpace()->GetPDFObject());
        EXPECT_EQ(*GOPDFXSupport::GetICCProfileInfoCache()->Lookup(array.GetStream(1)), info);
    }
}

// Every other colour gives no profile and clears facts held before; a profile that cannot be
// read gives facts that are not valid.
TEST_F(GOPDFXProfileOfColorSpecTest, OtherColorsGiveNoProfileAndClearTheFacts) {
    GOPDFXSupport::ICCProfileInfo rgb;
    rgb.SetFromColorSpec(Spec("RGB"));
    ASSERT_TRUE(rgb.valid);
    for (const char* name : {"Device", "Lab", "Palette"}) {
        SCOPED_TRACE(name);
        const GOColorSpec spec = Spec(name);
        EXPECT_TRUE(GOPDFXSupport::ProfileOfColorSpec(spec).IsNull());
        GOPDFXSupport::ICCProfileInfo info = rgb;
        info.SetFromColorSpec(spec);
        ExpectCleared(info);
    }
    EXPECT_TRUE(GOPDFXSupport::ProfileOfColorSpec(GOColorSpec()).IsNull());
    GOPDFXSupport::ICCProfileInfo truncated = rgb;
    truncated.SetFromColorSpec(Spec("Truncated"));
    ExpectCleared(truncated);
}

// Without the ICC space map there is no engine profile to give.
TEST_F(GOPDFXProfileOfColorSpecTest, NoProfileWithoutTheSpaceMap) {
    const GOColorSpec spec = Spec("RGB");
    GOICC2GCICCSpaceMap::Terminate();
    const bool none = GOPDFXSupport::ProfileOfColorSpec(spec).IsNull();
    GOICC2GCICCSpaceMap::Startup();
    EXPECT_TRUE(none);
    EXPECT_FALSE(GOPDFXSupport::ProfileOfColorSpec(spec).IsNull());
}

// Profile facts are a settings value of their own type: held, read back and told apart from
// other types.
TEST_F(GOPDFXProfileOfColorSpecTest, FactsAreASettingsValue) {
    GOPDFXSupport::ICCProfileInfo cmyk;
    cmyk.SetFromColorSpec(Spec("CMYK"));
    ASSERT_TRUE(cmyk.valid);
    const GSharedObject<GValueImp> value(
        new GConcreteValueImp<GOPDFXSupport::ICCProfileInfo>(cmyk));
    EXPECT_EQ(value->GetType(), 1032);
    const GOPDFXSupport::ICCProfileInfo* held =
        GetValueAs<GOPDFXSupport::ICCProfileInfo>(value.Get());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(*held, cmyk);
    EXPECT_EQ(held->checkSum, cmyk.checkSum);
    EXPECT_EQ(GetValueAs<GOColorSpec>(value.Get()), nullptr);
    const GSharedObject<GValueImp> number(new GConcreteValueImp<int32_t>(1032));
    EXPECT_EQ(GetValueAs<GOPDFXSupport::ICCProfileInfo>(number.Get()), nullptr);

    // A visitor keeps it under a key; a new value takes the old one's place, and the old holder
    // keeps what it held.
    GOColorInfoReport report(0);
    GOVGatherColorInfo visitor(&report, true, true, true, true);
    const GBuffer key("OutputProfile");
    visitor.DeclareSetting(key, value);
    GOPDFXSupport::ICCProfileInfo rgb;
    rgb.SetFromColorSpec(Spec("RGB"));
    visitor.SetSetting(
        key, GSharedObject<GValueImp>(new GConcreteValueImp<GOPDFXSupport::ICCProfileInfo>(rgb)));
    const GSharedObject<GValueImp> stored = visitor.GetSetting(key);
    ASSERT_NE(GetValueAs<GOPDFXSupport::ICCProfileInfo>(stored.Get()), nullptr);
    EXPECT_EQ(*GetValueAs<GOPDFXSupport::ICCProfileInfo>(stored.Get()), rgb);
    EXPECT_EQ(*GetValueAs<GOPDFXSupport::ICCProfileInfo>(value.Get()), cmyk);
    EXPECT_NE(rgb, cmyk);
}

// The output-intent colour kind exiftool reads from a profile file: its ColorSpaceData.
int32_t ExiftoolIntentKind(const std::string& file) {
    std::string output;
    if (shellcommand::RunCommand("exiftool -s3 -ICC_Profile:ColorSpaceData '" + file + "'",
                                 &output) != 0)
        return GOPDFXSupport::kIntentKindUnknown;
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    if (output == "CMYK")
        return GOPDFXSupport::kIntentKindCMYK;
    if (output == "RGB")
        return GOPDFXSupport::kIntentKindRGB;
    if (output == "GRAY")
        return GOPDFXSupport::kIntentKindGray;
    return GOPDFXSupport::kIntentKindUnknown;
}

bool IsPDFAVersionCode(int32_t version) {
    return version == GOPDFXSupport::kPDFA1 || version == GOPDFXSupport::kPDFA2;
}

// Every intent of the fixture under every status and every version code from -1 to 11.
TEST(GOPDFXOutputIntentColorKindTest, IntentsGiveTheKindTheyPrintIn) {
    QZV_NEED_TOOLS("exiftool");
    // The registered printing conditions, as the colour library's start registers them.
    RegisterOutputConditionTexts();
    std::unique_ptr<scratch::ScratchFolder> folder;
    ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
        "tests/visitors/services/make_output_intent_kind_fixtures.py", folder));
    const std::string icc = "/usr/share/color/icc/";
    const int32_t cmyk = ExiftoolIntentKind(icc + "ghostscript/default_cmyk.icc");
    const int32_t rgb = ExiftoolIntentKind(icc + "sRGB.icc");
    const int32_t gray = ExiftoolIntentKind(icc + "ghostscript/default_gray.icc");
    ASSERT_EQ(cmyk, GOPDFXSupport::kIntentKindCMYK);
    struct Row {
        const char* what;
        // The kind for the PDF/X versions (and unknown codes) and for PDF/A-1 and PDF/A-2.
        int32_t pdfx;
        int32_t pdfa;
    };
    const Row rows[] = {
        {"embedded CMYK profile", cmyk, cmyk},
        {"embedded RGB profile", rgb, rgb},
        {"embedded gray profile", gray, gray},
        {"embedded bytes that are no profile", 1, 1},
        {"PDF/A intent without profile", 1, 2},
        {"FOGRA39 of the ICC registry without profile", 4, 2},
        {"Custom without profile", 1, 2},
        {"reference to an RGB profile", 5, 2},
        {"reference with ProfileCS Gray", 1, 2},
        {"reference without ProfileCS", 1, 2},
        {"embedded profile, no identifier: the condition is not read", 1, 2},
        {"no dictionary", 2, 2},
    };
    GODocument doc(PathOf(folder->Path("intents.pdf")));
    GTable<GOOutputIntent*> intents;
    doc.GetOutputIntents(intents);
    ASSERT_EQ(intents.GetCount(), int32_t(std::size(rows)));
    for (int32_t i = 0; i < intents.GetCount(); ++i) {
        const Row& row = rows[i];
        for (int32_t version = -1; version <= 11; ++version) {
            SCOPED_TRACE(std::string(row.what) + ", version " + std::to_string(version));
            const bool pdfa = IsPDFAVersionCode(version);
            EXPECT_EQ(GOPDFXSupport::OutputIntentColorKind(intents[i], 0, version),
                      pdfa ? row.pdfa : row.pdfx);
            // No intent found, or several: no colour kind.
            EXPECT_EQ(GOPDFXSupport::OutputIntentColorKind(intents[i], 1, version), 2);
            EXPECT_EQ(GOPDFXSupport::OutputIntentColorKind(intents[i], 2, version), 2);
            // Another status leaves the condition unread.
            EXPECT_EQ(GOPDFXSupport::OutputIntentColorKind(intents[i], 18, version),
                      intents[i] == nullptr || pdfa ? 2 : 1);
        }
    }
    for (int32_t status : {0, 1, 2, 18})
        EXPECT_EQ(GOPDFXSupport::OutputIntentColorKind(nullptr, status, 4), 2) << status;
}

} // namespace gopdfxcolorkindstest
