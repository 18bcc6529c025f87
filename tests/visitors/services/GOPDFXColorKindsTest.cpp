// The colour kinds of the conformance visitors: the device and calibrated colour families that
// a page, a form or a Type 3 font paints with (pages written by pikepdf,
// make_device_color_fixtures.py, each construct's families by the PDF's own rules), the colour
// kind of output intents and the ICC profile behind a colour spec.
#include "visitors/services/GOPDFXColorKinds.h"

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCICCProfile.h"
#include "model/GOColorSpec.h"
#include "model/GODocument.h"
#include "model/GOForm.h"
#include "model/GOPage.h"
#include "model/GOSelectable.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/resources/GOResourceManager.h"
#include "model/resources/GOType3FontResource.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/services/ColorInfoTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

} // namespace gopdfxcolorkindstest
