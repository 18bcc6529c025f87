// The PDF/X and PDF/A identification keys of files written by pikepdf (their /Info checked with
// qpdf, their XMP with exiftool), against every version code and every PDF/A flavour.

#include "visitors/services/GOPDFXVersionKeys.h"

#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopdfxversionkeystest {

using pikepdffixtures::PathOf;

// Codes -1 to 11: the eleven versions and an unknown code on either side.
constexpr int32_t kFirstCode = -1;
constexpr int32_t kCodeCount = 13;
// Flavours -1 to 5.
constexpr int32_t kFirstFlavour = -1;
constexpr int32_t kFlavourCount = 7;
constexpr int32_t kNoFlavour = 99;

struct VersionKeyCase {
    const char* file;
    // The mask for codes -1, 0, 1, ..., 11.
    int32_t masks[kCodeCount];
    // The one flavour the file claims, or kNoFlavour.
    int32_t flavour;
};

// Bits: 1 version text, 2 conformance, 4 /Info conformance beside an XMP version, 8 /Info
// version bytes that are not the text in PDFDocEncoding, 16 no XMP revision.
constexpr VersionKeyCase kCases[] = {
    {"empty", {1, 3, 1, 1, 1, 1, 1, 3, 3, 17, 17, 17, 1}, kNoFlavour},
    // No /Info version: the /Info part of a PDF/X-4 identification passes.
    {"x4", {1, 3, 1, 1, 1, 0, 1, 3, 3, 17, 17, 17, 1}, kNoFlavour},
    {"x4_info_x3", {1, 3, 1, 1, 0, 8, 1, 3, 3, 17, 17, 17, 1}, kNoFlavour},
    {"x4_info_same", {1, 3, 1, 1, 1, 0, 1, 3, 3, 17, 17, 17, 1}, kNoFlavour},
    // The text is right but its bytes are UTF-16BE.
    {"x4_info_utf16", {1, 3, 1, 1, 1, 8, 1, 3, 3, 17, 17, 17, 1}, kNoFlavour},
    {"x4_info_conformance", {1, 1, 1, 1, 1, 4, 5, 3, 3, 21, 21, 21, 1}, kNoFlavour},
    {"x6_no_rev", {1, 3, 1, 1, 1, 1, 1, 3, 3, 16, 17, 17, 1}, kNoFlavour},
    {"x6p_rev", {1, 3, 1, 1, 1, 1, 1, 3, 3, 1, 0, 1, 1}, kNoFlavour},
    {"x1a2001", {1, 0, 1, 1, 1, 5, 5, 3, 3, 21, 21, 21, 1}, kNoFlavour},
    {"x32002", {1, 3, 0, 1, 1, 1, 1, 3, 3, 17, 17, 17, 1}, kNoFlavour},
    {"a1b", {1, 3, 1, 1, 1, 1, 1, 0, 1, 17, 17, 17, 1}, 1},
    {"a1c", {1, 3, 1, 1, 1, 1, 1, 2, 1, 17, 17, 17, 1}, kNoFlavour},
    {"a2a", {1, 3, 1, 1, 1, 1, 1, 1, 0, 17, 17, 17, 1}, 2},
    {"a2u", {1, 3, 1, 1, 1, 1, 1, 3, 0, 17, 17, 17, 1}, 4},
    {"a2_no_conformance", {1, 3, 1, 1, 1, 1, 1, 3, 2, 17, 17, 17, 1}, kNoFlavour},
    // Metadata that cannot be read counts as absent.
    {"info_dangling", {1, 3, 1, 1, 1, 1, 1, 3, 3, 17, 17, 17, 1}, kNoFlavour},
    {"metadata_not_xml", {1, 3, 1, 1, 1, 1, 1, 3, 3, 17, 17, 17, 1}, kNoFlavour},
};

class GOPDFXVersionKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/services/make_pdfx_version_key_fixtures.py", mFolder));
    }
    std::unique_ptr<GODocument> Open(const char* file) {
        return std::make_unique<GODocument>(PathOf(mFolder->Path(std::string(file) + ".pdf")));
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

TEST_F(GOPDFXVersionKeysTest, MasksOfEveryCodeAndFlavours) {
    for (const VersionKeyCase& c : kCases) {
        SCOPED_TRACE(c.file);
        const std::unique_ptr<GODocument> doc = Open(c.file);
        for (int32_t i = 0; i < kCodeCount; ++i) {
            const int32_t code = kFirstCode + i;
            SCOPED_TRACE("code " + std::to_string(code));
            EXPECT_EQ(GOPDFXSupport::CheckVersionKeys(*doc, code), c.masks[i]);
            EXPECT_EQ(GOPDFXSupport::HasVersionKeys(*doc, code), c.masks[i] == 0);
        }
        for (int32_t i = 0; i < kFlavourCount; ++i) {
            const int32_t flavour = kFirstFlavour + i;
            SCOPED_TRACE("flavour " + std::to_string(flavour));
            EXPECT_EQ(GOPDFXSupport::IsPDFAFlavour(*doc, flavour), flavour == c.flavour);
        }
    }
}

// Keys set through the document after it was opened: the check reads what the document holds
// now.
TEST_F(GOPDFXVersionKeysTest, KeysSetThroughTheDocument) {
    const std::unique_ptr<GODocument> doc = Open("empty");
    EXPECT_EQ(GOPDFXSupport::CheckVersionKeys(*doc, 3), 1);
    doc->WriteInfoValue(GName("GTS_PDFXVersion"), GString("PDF/X-3:2003"));
    EXPECT_EQ(GOPDFXSupport::CheckVersionKeys(*doc, 3), 0);
    EXPECT_TRUE(GOPDFXSupport::HasVersionKeys(*doc, 3));
}

} // namespace gopdfxversionkeystest
