// The output-intent check of the PDF/X and PDF/A visitors over files written by pikepdf
// (make_output_intent_check_fixtures.py, with profiles of Little CMS, the resource folder and
// icc-profiles-free): every status code a document or page can give, the registration and
// profile tests, the colour scans of PDF/X-3 and PDF/A, the forwarders of the PDF/X support
// (equal to the entries on every row) and the colour kinds of the output intents they find.
#include "visitors/services/GOOutputIntentCheck.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GCOutputConditions.h"
#include "graphics/objectcolour/GOOutputIntentLookup.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/services/LittleCmsProfiles.h"
#include "visitors/services/GOICCProfileInfo.h"
#include "visitors/services/GOPDFXOutputIntents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gooutputintentchecktest {

using GOPDFXSupport::ICCProfileInfo;
using pikepdffixtures::PathOf;

const char* const kISOcoated = QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc";

// What a check asks for beyond the version.
struct Request {
    bool checkRegistration = false;
    int32_t registrationIndex = -1;
    const char* customIdentifier = "";
    const char* customRegistry = "";
    bool checkProfile = false;
    // The facts of ISOcoated as the profile asked for; otherwise none.
    bool requireISOcoated = false;
};

std::string Std(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

class GOOutputIntentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string output;
        QZV_NEED(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                              " -c 'import pikepdf' 2>&1",
                                          &output) == 0,
                 "python3-pikepdf");
        mFolder = std::make_unique<scratch::ScratchFolder>();
        WriteProfile("cmyk-v4-printer.icc", {"prtr", "CMYK", 4.2, false, "CMYK printer v4"});
        WriteProfile("rgb-printer.icc", {"prtr", "RGB ", 2.1, true, "RGB printer"});
        ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR "/tests/visitors/services/"
                                               "make_output_intent_check_fixtures.py '" +
                                               mFolder->Path() + "' 2>&1",
                                           &output),
                  0)
            << output;
        RegisterOutputConditionTexts();
        mISOcoated.SetFromProfile(GCICCProfileCache::Instance()->GetProfile(PathOf(kISOcoated)));
        ASSERT_TRUE(mISOcoated.valid);
    }

    void WriteProfile(const char* name, const lcmsprofiles::ProfileSpec& spec) {
        std::ofstream out(mFolder->Path(name), std::ios::binary);
        out << lcmsprofiles::ProfileBytes(spec);
    }

    std::unique_ptr<GODocument> Open(const char* file) {
        return std::make_unique<GODocument>(PathOf(mFolder->Path(file)));
    }

    // The document's code, checked to be the forwarder's too.
    int32_t CheckDocument(GODocument& doc, int32_t version, const Request& r,
                          GString* description = nullptr) {
        const ICCProfileInfo required = r.requireISOcoated ? mISOcoated : ICCProfileInfo();
        const GString customIdentifier(r.customIdentifier);
        const GString customRegistry(r.customRegistry);
        const int32_t code = CheckOutputIntent(
            doc, version, r.checkRegistration, r.registrationIndex, customIdentifier,
            customRegistry, r.checkProfile, required, description);
        EXPECT_EQ(GOPDFXSupport::CheckDocumentOutputIntent(
                      doc, version, r.checkRegistration, r.registrationIndex, customIdentifier,
                      customRegistry, r.checkProfile, required, nullptr),
                  code);
        return code;
    }
    int32_t CheckPage(GOPage& page, int32_t version, const Request& r) {
        const ICCProfileInfo required = r.requireISOcoated ? mISOcoated : ICCProfileInfo();
        const GString customIdentifier(r.customIdentifier);
        const GString customRegistry(r.customRegistry);
        const int32_t code =
            CheckOutputIntent(page, version, r.checkRegistration, r.registrationIndex,
                              customIdentifier, customRegistry, r.checkProfile, required, nullptr);
        EXPECT_EQ(GOPDFXSupport::CheckPageOutputIntent(
                      page, version, r.checkRegistration, r.registrationIndex, customIdentifier,
                      customRegistry, r.checkProfile, required, nullptr),
                  code);
        return code;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    ICCProfileInfo mISOcoated;
};

// Versions: 0 X-1a:2001, 1 X-3:2002, 3 X-3:2003, 4 X-4, 5 X-4p, 6 A-1, 7 A-2, 8 X-6, 9 X-6p,
// 10 X-6n.
TEST_F(GOOutputIntentCheckTest, DocumentCodes) {
    const Request plain;
    Request fogra39;
    fogra39.checkRegistration = true;
    fogra39.registrationIndex = 56;
    Request cgats;
    cgats.checkRegistration = true;
    cgats.registrationIndex = 0;
    Request noCharacterization;
    noCharacterization.checkRegistration = true;
    Request customFogra = fogra39;
    customFogra.registrationIndex = 200;
    customFogra.customIdentifier = "FOGRA39";
    customFogra.customRegistry = "http://www.color.org";
    Request customOther = customFogra;
    customOther.customRegistry = "http://www.example.com";
    Request isocoated;
    isocoated.checkProfile = true;
    isocoated.requireISOcoated = true;
    Request noProfile;
    noProfile.checkProfile = true;
    Request cgatsNoProfile = cgats;
    cgatsNoProfile.checkProfile = true;
    Request cgatsISOcoated = cgatsNoProfile;
    cgatsISOcoated.requireISOcoated = true;

    struct Case {
        const char* file;
        int32_t version;
        Request request;
        int32_t code;
    };
    const Case cases[] = {
        {"x-cmyk.pdf", 0, plain, 0},
        {"x-cmyk.pdf", 1, plain, 0},
        {"x-cmyk.pdf", 4, plain, 0},
        {"x-cmyk.pdf", 8, plain, 0},
        {"none.pdf", 0, plain, 1},
        {"none.pdf", 4, plain, 1},
        {"two-pdfx.pdf", 0, plain, 2},
        {"two-pdfx.pdf", 6, plain, 1},
        {"no-identifier.pdf", 4, plain, 3},
        {"custom.pdf", 0, plain, 4},
        {"custom.pdf", 1, plain, 4},
        {"custom-icc.pdf", 4, plain, 7},
        // "Custom" counts as empty: no characterization rule applies.
        {"custom-icc.pdf", 0, plain, 0},
        {"registry-slash.pdf", 4, plain, 8},
        {"fogra-no-profile.pdf", 4, plain, 9},
        {"custom.pdf", 4, plain, 9},
        {"fogra-no-profile.pdf", 0, plain, 0},
        {"fogra-no-profile.pdf", 1, plain, 0},
        // Lab colour of a PDF/X-3 file needs the destination profile.
        {"lab-no-profile.pdf", 1, plain, 9},
        {"lab-no-profile.pdf", 3, plain, 9},
        {"lab-no-profile.pdf", 0, plain, 0},
        {"x-cmyk.pdf", 10, plain, 10},
        {"v4-profile.pdf", 3, plain, 11},
        {"v4-profile.pdf", 4, plain, 0},
        {"srgb-profile.pdf", 4, plain, 12},
        // An RGB printer profile beside a CMYK characterization.
        {"rgb-printer.pdf", 0, plain, 12},
        {"rgb-printer.pdf", 3, plain, 12},
        {"rgb-printer.pdf", 4, plain, 12},
        {"x-cmyk.pdf", 5, plain, 13},
        {"profile-and-ref.pdf", 5, plain, 13},
        {"profile-and-ref.pdf", 4, plain, 14},
        {"bad-ref.pdf", 4, plain, 14},
        {"bad-ref.pdf", 5, plain, 15},
        {"ref-only.pdf", 5, plain, 0},
        {"ref-only.pdf", 9, plain, 0},
        {"profile-and-ref.pdf", 9, plain, 20},
        // Registrations.
        {"x-cmyk.pdf", 4, fogra39, 0},
        {"x-cmyk.pdf", 4, cgats, 16},
        {"x-cmyk.pdf", 4, noCharacterization, 16},
        {"custom-icc.pdf", 4, noCharacterization, 7},
        {"x-cmyk.pdf", 4, customFogra, 0},
        {"x-cmyk.pdf", 4, customOther, 16},
        // Profiles.
        {"x-cmyk.pdf", 4, isocoated, 0},
        {"v4-profile.pdf", 4, isocoated, 17},
        {"x-cmyk.pdf", 4, noProfile, 17},
        {"fogra-no-profile.pdf", 1, noProfile, 0},
        {"ref-only.pdf", 5, noProfile, 17},
        {"ref-only.pdf", 5, isocoated, 17},
        {"x-cmyk.pdf", 4, cgatsNoProfile, 19},
        // A registration finding stays when the profile test that follows it passes.
        {"fogra-no-profile.pdf", 1, cgatsNoProfile, 16},
        // With a profile asked for, a registration finding ends the check.
        {"x-cmyk.pdf", 4, cgatsISOcoated, 16},
        // PDF/A.
        {"pdfa-two-profiles.pdf", 6, plain, 18},
        {"pdfa-two-profiles.pdf", 4, plain, 0},
        {"pdfa-rgb.pdf", 6, plain, 0},
        {"pdfa-rgb.pdf", 7, plain, 0},
        {"srgb-profile.pdf", 7, plain, 1},
        {"none.pdf", 6, plain, 1},
        {"icc-only.pdf", 6, plain, 0},
        {"icc-only.pdf", 7, plain, 0},
        // Annotation colours count for PDF/A-1 only.
        {"annotation-rgb.pdf", 6, plain, 1},
        {"annotation-rgb.pdf", 7, plain, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " version " << c.version);
        const std::unique_ptr<GODocument> doc = Open(c.file);
        EXPECT_EQ(CheckDocument(*doc, c.version, c.request), c.code);
    }
}

// The profile compared with the one asked for gives its description.
TEST_F(GOOutputIntentCheckTest, ComparedProfileDescription) {
    Request isocoated;
    isocoated.checkProfile = true;
    isocoated.requireISOcoated = true;
    const std::unique_ptr<GODocument> doc = Open("v4-profile.pdf");
    GString description;
    EXPECT_EQ(CheckDocument(*doc, 4, isocoated, &description), 17);
    EXPECT_EQ(Std(description), "CMYK printer v4");
    const std::unique_ptr<GODocument> same = Open("x-cmyk.pdf");
    EXPECT_EQ(CheckDocument(*same, 4, isocoated, &description), 0);
    // exiftool -ProfileDescription of the resource folder's profile.
    EXPECT_EQ(Std(description), "FOGRA39 coated offset (icc-profiles-free FOGRA39L data)");
}

// A page is judged by its own output intents.
TEST_F(GOOutputIntentCheckTest, PageCodes) {
    const Request plain;
    struct Case {
        const char* file;
        int32_t page;
        int32_t version;
        int32_t code;
    } const cases[] = {
        {"page-intent.pdf", 0, 8, 12}, // its own intent has a display profile
        {"page-intent.pdf", 1, 8, 1},  {"x-cmyk.pdf", 0, 4, 1},
        {"x-cmyk.pdf", 0, 6, 1}, // DeviceCMYK on the page
        {"icc-only.pdf", 0, 6, 0},     {"annotation-rgb.pdf", 0, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.file << " page " << c.page << " version " << c.version);
        const std::unique_ptr<GODocument> doc = Open(c.file);
        const GSharedObject<GOPage> page = doc->GetPage(c.page);
        EXPECT_EQ(CheckPage(*page, c.version, plain), c.code);
    }
    const std::unique_ptr<GODocument> doc = Open("page-intent.pdf");
    EXPECT_EQ(CheckDocument(*doc, 8, plain), 0);
}

TEST_F(GOOutputIntentCheckTest, LookupForwardersAndColorKinds) {
    struct Case {
        const char* file;
        int32_t version;
        int32_t status;
        int32_t kind;
    } const cases[] = {
        {"none.pdf", 4, 1, 2},
        {"two-pdfx.pdf", 4, 2, 2},
        {"fogra-no-profile.pdf", 4, 0, 4}, // FOGRA39 without a profile: its registered row
        {"srgb-profile.pdf", 4, 0, 5},
        {"x-cmyk.pdf", 4, 0, 4},
        {"ref-only.pdf", 5, 0, 4},
        {"custom.pdf", 0, 0, 1},
        {"pdfa-two-profiles.pdf", 6, 18, 2},
        {"pdfa-rgb.pdf", 6, 0, 5},
        {"page-intent.pdf", 8, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " version " << c.version);
        const std::unique_ptr<GODocument> doc = Open(c.file);
        int32_t status = -1;
        GOOutputIntent* intent = FindOutputIntent(*doc, c.version, status);
        int32_t forwarded = -1;
        EXPECT_EQ(GOPDFXSupport::FindDocumentOutputIntent(*doc, c.version, forwarded), intent);
        EXPECT_EQ(forwarded, status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(GOPDFXSupport::DocumentOutputIntentColorKind(*doc, c.version), c.kind);
    }
    // The page's own PDF/X-6 intent, not the document's; a page without one has none.
    const std::unique_ptr<GODocument> doc = Open("page-intent.pdf");
    const struct {
        int32_t page;
        int32_t status;
        int32_t kind;
    } pages[] = {{0, 0, 5}, {1, 1, 2}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        const GSharedObject<GOPage> page = doc->GetPage(p.page);
        int32_t status = -1;
        GOOutputIntent* intent = FindOutputIntent(*page, 8, status);
        int32_t forwarded = -1;
        EXPECT_EQ(GOPDFXSupport::FindPageOutputIntent(*page, 8, forwarded), intent);
        EXPECT_EQ(forwarded, status);
        EXPECT_EQ(status, p.status);
        EXPECT_EQ(GOPDFXSupport::PageOutputIntentColorKind(*page, 8), p.kind);
    }
}

} // namespace gooutputintentchecktest
