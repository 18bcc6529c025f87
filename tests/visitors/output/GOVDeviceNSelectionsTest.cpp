// The DeviceN selections over files pikepdf wrote: which content objects each picks under the
// output intent of the file, the colorants the undefined-colorant selection records on the page,
// the attribute selection's settings and stored record, and the colour spaces of the fixture
// read back independently with qpdf.
#include "visitors/output/GOVSelectDeviceNColorants.h"
#include "visitors/output/GOVSelectDeviceNProcessCS.h"
#include "visitors/output/GOVSelectDeviceNWithAttr.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/native/GOColorantSelectionProgram.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/services/GOICCProfileInfoCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govdevicenselectionstest {

using Picks = std::vector<bool>;

// What a selection picked on a page, and whether each asked colorant is on the page's list.
struct Walk {
    Picks picks;
    std::vector<bool> recorded;
};

class DeviceNSelectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!sFolder) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_devicen_fixtures.py", sFolder));
        }
        ASSERT_TRUE(sFolder);
        // The colour engine's caches as the visitor kit's start makes them, for the colour kind
        // of the embedded output-intent profiles.
        if (GCICCProfileCache::Instance() == nullptr) {
            GCICCProfileCache::CreateInstance();
            GOICC2GCICCSpaceMap::Startup();
            GOPDFXSupport::CreateICCProfileInfoCache();
            mStartedColourEngine = true;
        }
    }
    void TearDown() override {
        if (mStartedColourEngine) {
            GOPDFXSupport::DestroyICCProfileInfoCache();
            GOICC2GCICCSpaceMap::Terminate();
            GCICCProfileCache::DestroyInstance();
        }
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    // The document is visited first, as a run does, then the page's content objects in order.
    static Walk WalkPage(const std::string& file, int32_t pageIndex, GOVSelect& select,
                         const std::vector<const char*>& colorants = {}) {
        Walk walk;
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        const GOContextStack::Token documentToken = GOContextStack::SetCurrentDocument(&document);
        EXPECT_FALSE(select.SelectDocument(&document));
        const GSharedObject<GOPage> page = document.GetPage(pageIndex);
        GOContent* content = page->GetContent();
        if (!content) {
            ADD_FAILURE() << "no content";
            GOContextStack::Pop(documentToken);
            return walk;
        }
        const GOContextStack::Token pageToken = GOContextStack::PushPage(page.Get());
        const GOContextStack::Token contentToken = GOContextStack::PushContent(content);
        for (int32_t i = 0; i < content->GetCount(); ++i) {
            GOContentObject* object = content->GetAt(i);
            object->PushSelection(false);
            object->Process(select);
            walk.picks.push_back(object->IsSelected());
            object->Pop();
            object->Pop();
        }
        // The next push of the page records the colorant list the selection filled, else false.
        page->PushSelection(false);
        for (const char* colorant : colorants)
            walk.recorded.push_back(page->GetColorantProgram().Evaluate(GBuffer(colorant)));
        page->Pop();
        GOContextStack::Pop(contentToken);
        GOContextStack::Pop(pageToken);
        GOContextStack::Pop(documentToken);
        return walk;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    bool mStartedColourEngine = false;
};

std::unique_ptr<scratch::ScratchFolder> DeviceNSelectionsTest::sFolder;

TEST_F(DeviceNSelectionsTest, UndefinedColorantsAreSelectedAndRecordedOnThePage) {
    const struct {
        const char* file;
        int32_t page;
        Picks picks;
        std::vector<const char*> colorants;
        std::vector<bool> recorded;
    } cases[] = {
        // Cyan is a process colorant of the CMYK intent; Spot1 has no definition.
        {"devicen-cmyk.pdf", 0, {true}, {"Spot1", "Cyan"}, {true, false}},
        // An RGB intent does not define Cyan.
        {"devicen-rgb.pdf", 0, {true}, {"Spot1", "Cyan"}, {true, true}},
        // Without a single PDF/X intent the document counts as CMYK.
        {"devicen-none.pdf", 0, {true}, {"Spot1", "Cyan"}, {true, false}},
        {"devicen-two.pdf", 0, {true}, {"Spot1", "Cyan"}, {true, false}},
        // The process components stand instead of the intent's colorants.
        {"devicen-cmyk.pdf", 1, {true}, {"Yellow", "Cyan", "Magenta"}, {true, false, false}},
        // None is never undefined; Spot2 is in the colorant definitions.
        {"devicen-cmyk.pdf", 2, {false}, {"Spot2", "None"}, {false, false}},
        // Fill and stroke spaces both record their colorant.
        {"devicen-cmyk.pdf", 3, {true}, {"SpotA", "SpotB"}, {true, true}},
        {"devicen-cmyk.pdf", 4, {false}, {"Spot1", "Cyan"}, {false, false}},
        // Indexed over DeviceN, and a shading pattern painting in DeviceN.
        {"devicen-cmyk.pdf", 8, {true}, {"Spot1"}, {true}},
        {"devicen-cmyk.pdf", 9, {true}, {"Spot1"}, {true}},
        // A Separation space and a gray fill are no DeviceN spaces.
        {"devicen-cmyk.pdf", 17, {false, false}, {"Spot1"}, {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " page " + std::to_string(c.page));
        GOVSelectDeviceNColorants select;
        const Walk walk = WalkPage(c.file, c.page, select, c.colorants);
        EXPECT_EQ(walk.picks, c.picks);
        EXPECT_EQ(walk.recorded, c.recorded);
    }
}

TEST_F(DeviceNSelectionsTest, ProcessSpacesAreJudgedAgainstTheOutputIntent) {
    const struct {
        const char* file;
        int32_t page;
        bool picked;
    } cases[] = {
        {"devicen-cmyk.pdf", 1, false}, // Process DeviceCMYK
        {"devicen-cmyk.pdf", 5, true},  // Process DeviceRGB
        {"devicen-cmyk.pdf", 6, true},  // an ICCBased process space
        {"devicen-cmyk.pdf", 7, true},  // Process without ColorSpace
        {"devicen-cmyk.pdf", 4, true},  // NChannel without Process
        {"devicen-cmyk.pdf", 0, false}, // plain DeviceN without Process
        {"devicen-cmyk.pdf", 8, false},
        {"devicen-rgb.pdf", 1, true},
        {"devicen-rgb.pdf", 5, false},
        {"devicen-rgb.pdf", 6, true},
        // Without a single PDF/X output intent nothing is selected.
        {"devicen-none.pdf", 5, false},
        {"devicen-none.pdf", 4, false},
        {"devicen-two.pdf", 5, false},
        {"devicen-two.pdf", 6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " page " + std::to_string(c.page));
        GOVSelectDeviceNProcessCS select;
        EXPECT_EQ(WalkPage(c.file, c.page, select).picks, Picks({c.picked}));
    }
}

TEST_F(DeviceNSelectionsTest, AttributeSelectionNeedsEveryChosenEntryOfTheChosenKind) {
    using Select = GOVSelectDeviceNWithAttr;
    const struct {
        bool fill;
        bool stroke;
        int32_t type;
        int32_t attributes;
        int32_t page;
        bool picked;
    } cases[] = {
        {true, true, Select::kPlainDeviceN, 6, 1, false}, // Process without MixingHints
        {true, true, Select::kPlainDeviceN, 6, 14, true},
        {true, true, Select::kPlainDeviceN, 0, 14, false},      // no attribute chosen
        {true, true, Select::kPlainDeviceN, 64, 14, false},     // only unknown bits
        {true, true, Select::kPlainDeviceN, 8 + 32, 14, false}, // solidities without dot gain
        {true, true, Select::kPlainDeviceN, 8 + 32, 15, true},
        {true, true, Select::kNChannel, 16, 16, true},
        {true, true, Select::kNChannel, 16, 14, false},
        {true, true, Select::kPlainDeviceN, 16, 16, false}, // NChannel is not plain DeviceN
        {true, true, Select::kBothKinds, 1, 16, true},
        {true, true, Select::kBothKinds, 1, 2, true},
        {true, true, 4, 1, 2, false}, // an unknown kind matches no space
        {true, true, Select::kNChannel, 2, 10, true},
        {false, true, Select::kPlainDeviceN, 6, 14, false}, // the square is only filled
        {true, false, Select::kPlainDeviceN, 6, 14, true},
        {true, true, Select::kPlainDeviceN, 1, 17, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " attributes " +
                     std::to_string(c.attributes) + " type " + std::to_string(c.type));
        Select select(c.fill, c.stroke, c.type, c.attributes);
        const Picks picks = WalkPage("devicen-cmyk.pdf", c.page, select).picks;
        ASSERT_FALSE(picks.empty());
        EXPECT_EQ(picks[0], c.picked);
    }
}

TEST_F(DeviceNSelectionsTest, TheFixtureSpacesReadBackWithQpdf) {
    // An independent reading of what the cases above rely on: the families and attribute keys
    // of the page colour spaces.
    std::string json;
    ASSERT_EQ(shellcommand::RunCommand("qpdf --json=2 --json-key=qpdf '" +
                                           Fixture("devicen-cmyk.pdf") + "' 2>&1",
                                       &json),
              0);
    for (const char* key : {"/NChannel", "/MixingHints", "/Solidities", "/DotGain",
                            "/PrintingOrder", "/Colorants", "/Process", "/Components"})
        EXPECT_NE(json.find(key), std::string::npos) << key;
    std::string info;
    ASSERT_EQ(shellcommand::RunCommand("pdfinfo '" + Fixture("devicen-cmyk.pdf") + "' 2>&1", &info),
              0);
    EXPECT_NE(info.find("Pages:           18"), std::string::npos) << info;
}

class DeviceNSelectionRecordsTest : public outputtestsupport::InMemoryRecordsTest {};

TEST_F(DeviceNSelectionRecordsTest, AttributeSettingsStoreReadAndValidate) {
    using Select = GOVSelectDeviceNWithAttr;
    Select written(false, true, Select::kBothKinds, 8 + 16);
    const GOTaggedRecord record = NewRecord();
    written.WriteHeader(record);
    written.WriteSettings(record);
    Select read(true, true, Select::kPlainDeviceN, 6);
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_FALSE(read.GetFill());
    EXPECT_TRUE(read.GetStroke());
    EXPECT_EQ(read.GetDeviceNType(), Select::kBothKinds);
    EXPECT_EQ(read.GetAttributes(), 8 + 16);
    // Absent tags read as 0 and false, which no longer validates.
    ASSERT_TRUE(read.ReadSettings(NewRecord()));
    EXPECT_EQ(read.GetAttributes(), 0);
    EXPECT_EQ(read.GetDeviceNType(), 0);
    GString why;
    EXPECT_FALSE(read.Validate(why));
    EXPECT_TRUE(why == GString("Line %1: No fill or stroke selected"));
    EXPECT_TRUE(written.Validate(why));
    // Settings are taken only with their own value types.
    read.SetSetting(GBuffer("Attributes"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(32)));
    read.SetSetting(GBuffer("DeviceNType"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<double>(2)));
    read.SetSetting(GBuffer("Fill"), GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    read.LoadSettings();
    EXPECT_EQ(read.GetAttributes(), 32);
    EXPECT_EQ(read.GetDeviceNType(), 0);
    EXPECT_TRUE(read.GetFill());
}

TEST_F(DeviceNSelectionRecordsTest, IdentitiesOfTheThreeSelections) {
    const GOVSelectDeviceNColorants colorants;
    const GOVSelectDeviceNProcessCS process;
    const GOVSelectDeviceNWithAttr attributes(true, true, 1, 6);
    EXPECT_EQ(colorants.GetID(), 4372);
    EXPECT_EQ(colorants.GetSubID(), 3);
    EXPECT_EQ(process.GetID(), 4373);
    EXPECT_EQ(process.GetSubID(), 0);
    EXPECT_EQ(attributes.GetID(), 4376);
    for (const GOVisitorBase* visitor : {static_cast<const GOVisitorBase*>(&colorants),
                                         static_cast<const GOVisitorBase*>(&process),
                                         static_cast<const GOVisitorBase*>(&attributes)})
        EXPECT_EQ(visitor->GetFlags(), 0x1000u);
    GString name;
    attributes.GetName(name);
    EXPECT_TRUE(name == GString("Select DeviceN with attributes"));
    // The document's colour kind is not part of a copy.
    std::unique_ptr<GOVisitorBase> copy(colorants.Clone());
    EXPECT_EQ(dynamic_cast<GOVSelectDeviceNColorants&>(*copy).GetOutputIntentColorKind(), 4);
}

} // namespace govdevicenselectionstest
