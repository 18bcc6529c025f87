// The transparency selection's requirements and the transparency removal limited by them, run as
// a list's actions with the registered spot-colour and overprint selects over the pages of
// make_transparency_fixtures.py: which transparent objects also paint a spot colour or overprint,
// each combined with all or any, against the colour spaces, alphas and overprint flags mutool
// trace paints them with; the fix's output read again by transparency_probe.py and qpdf --check;
// the check narrowed through its keyed settings, as its pane sets them.
#include "visitors/colour/GOVColourVisitors.h"
#include "visitors/conformance/GOVChangeRemoveTrans.h"
#include "visitors/conformance/GOVCheckTransparency.h"
#include "visitors/output/GOVOutputVisitors.h"
#include "visitors/output/GOVSelectTransparency.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOPath.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govtransparencyrequirementstest {

using ST = GOVSelectTransparency;
using Pages = std::vector<int32_t>;

class TransparencyRequirementsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "mutool", pikepdffixtures::kPython);
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_transparency_fixtures.py", Folder()));
        }
        GOVInstallOutputVisitors();
        GOVInstallColourVisitors();
        ASSERT_TRUE(GOVLibraryStartup());
        RunListTest::SetUp();
    }
    void TearDown() override {
        RunListTest::TearDown();
        GOVLibraryShutdown();
        // The library's end also ends the ICC space map the suite's environment started; the
        // suites after this one need it again.
        if (GOICC2GCICCSpaceMap::Instance() == nullptr)
            GOICC2GCICCSpaceMap::Startup();
        GOVRemoveColourVisitors();
        GOVRemoveOutputVisitors();
    }
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    static std::string Shell(const std::string& command) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &out), 0) << command << out;
        return out;
    }

    // The pages (from 0) on which mutool trace paints with an alpha below 1 and whose painting
    // has the attribute text: a colour space, an overprint flag.
    static Pages TracedPages(const std::string& file, const std::string& attribute) {
        const std::string out =
            Shell("for p in $(seq 1 23); do mutool trace '" + file +
                  "' $p | grep -E '<(fill|stroke)_path' | grep -E 'alpha=\"[.0]' | grep -q -- '" +
                  attribute + "' && echo $((p - 1)); done; true");
        std::istringstream lines(out);
        Pages pages;
        int32_t page = 0;
        while (lines >> page)
            pages.push_back(page);
        return pages;
    }

    // The pages with a selected path after the actions ran as a list.
    Pages PickedPaths(const GOVisitorBase& action) {
        GODocument document(pikepdffixtures::PathOf(Fixture("transparency.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&action}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        Pages picked;
        for (const selectionchain::Seen& s : selectionchain::Collect(document, pages))
            if (s.page >= 1 && s.selected && s.Is(GOPath::kKind) &&
                (picked.empty() || picked.back() != s.page - 1))
                picked.push_back(s.page - 1);
        return picked;
    }

    static bool OverprintSelectRegistered() {
        const std::unique_ptr<GOVisitorBase> select(CreateVisitor(ST::kOverprintSelectID));
        return select != nullptr;
    }
};

TEST_F(TransparencyRequirementsTest, SpotColourRequirementKeepsTransparentSpotPaintings) {
    // Pages 19 (Separation Spot1) and 21 (DeviceN Spot1 Cyan) paint spots under ca 0.5.
    const Pages spots = TracedPages(Fixture("transparency.pdf"), "Spot1");
    EXPECT_EQ(spots, (Pages{19, 21}));
    for (int32_t action : {ST::kAllRequirements, ST::kAnyRequirement}) {
        SCOPED_TRACE(action);
        EXPECT_EQ(PickedPaths(ST(false, false, true, action)), spots);
    }
}

TEST_F(TransparencyRequirementsTest, OverprintRequirementsCombineWithAllOrAny) {
    if (!OverprintSelectRegistered())
        GTEST_SKIP() << "the overprint selection is not registered in this build";
    const std::string file = Fixture("transparency.pdf");
    // mutool writes op="1" for the overprint of the painting it traces.
    const Pages overprinting = TracedPages(file, "op=\"1\"");
    const Pages spots = TracedPages(file, "Spot1");
    ASSERT_EQ(overprinting, (Pages{19, 20}));
    const struct {
        bool fill;
        bool stroke;
        bool spot;
        int32_t action;
        Pages pages;
    } cases[] = {
        // Page 19 fills with overprint on, page 20 strokes with it (its fill has it off).
        {true, false, false, ST::kAllRequirements, {19}},
        {false, true, false, ST::kAllRequirements, {20}},
        {true, true, false, ST::kAnyRequirement, {19, 20}},
        {true, true, false, ST::kAllRequirements, {}},
        {true, false, true, ST::kAllRequirements, {19}},
        {true, false, true, ST::kAnyRequirement, {19, 21}},
        {false, true, true, ST::kAnyRequirement, {19, 20, 21}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fill) + std::to_string(c.stroke) + std::to_string(c.spot) +
                     " " + std::to_string(c.action));
        EXPECT_EQ(PickedPaths(ST(c.fill, c.stroke, c.spot, c.action)), c.pages);
    }
}

TEST_F(TransparencyRequirementsTest, TheFixWithRequirementsChangesOnlyWhatMeetsThemAll) {
    const struct {
        bool fill;
        bool stroke;
        bool spot;
        bool needsOverprint;
        Pages changed;
    } cases[] = {
        // Only the Separation counts as a spot colour for the fix: the DeviceN of page 21
        // stays transparent.
        {false, false, true, false, {19}},
        {true, false, false, true, {19}},
        {false, true, false, true, {20}},
        {true, false, true, true, {19}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fill) + std::to_string(c.stroke) + std::to_string(c.spot));
        if (c.needsOverprint && !OverprintSelectRegistered())
            continue;
        const std::string input = Fixture("transparency.pdf");
        const std::string output = Fixture("requirements-out.pdf");
        const std::string before = Shell(
            std::string(pikepdffixtures::kPython) +
            " " QZV_SOURCE_DIR "/tests/visitors/output/transparency_probe.py '" + input + "'");
        GODocument document(pikepdffixtures::PathOf(input));
        GOVChangeRemoveTrans fix(c.fill, c.stroke, c.spot);
        fix.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&fix}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        auto* entry = runlistfixture::EntryOf<GOVChangeRemoveTrans>(entries);
        ASSERT_NE(entry, nullptr);
        const std::vector<int> counts = PageInstances(document, entry->GetRecordConfiguration());
        Pages changed;
        for (size_t i = 0; i < counts.size(); ++i)
            if (counts[i] > 0)
                changed.push_back(int32_t(i));
        EXPECT_EQ(changed, c.changed);
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        Shell("qpdf --check '" + output + "'");
        // The probe reads the changed pages as opaque and every other page as before; groups
        // and annotations are left alone with requirements.
        std::istringstream was(before);
        std::istringstream now(Shell(
            std::string(pikepdffixtures::kPython) +
            " " QZV_SOURCE_DIR "/tests/visitors/output/transparency_probe.py '" + output + "'"));
        std::string a;
        std::string b;
        for (int32_t page = 0; std::getline(was, a) && std::getline(now, b); ++page) {
            bool isChanged = false;
            for (int32_t p : c.changed)
                isChanged = isChanged || p == page;
            EXPECT_EQ(b, isChanged ? "-" : a) << "page " << page;
        }
    }
}

TEST_F(TransparencyRequirementsTest, TheCheckNarrowedThroughItsSettingsReportsWhatMeetsThem) {
    const std::string file = Fixture("transparency.pdf");
    const Pages spots = TracedPages(file, "Spot1");
    const Pages overprinting = TracedPages(file, "op=\"1\"");
    ASSERT_EQ(spots, (Pages{19, 21}));
    const struct {
        bool fill;
        bool spot;
        int32_t action;
        Pages pages;
    } cases[] = {
        {false, true, ST::kAllRequirements, spots},
        // Page 19 fills with overprint on.
        {true, false, ST::kAllRequirements, {19}},
        {true, true, ST::kAnyRequirement, {19, 21}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fill) + std::to_string(c.spot) + " " +
                     std::to_string(c.action));
        if (c.fill && !OverprintSelectRegistered())
            continue;
        if (c.fill) {
            ASSERT_EQ(overprinting, (Pages{19, 20}));
        }
        GOVCheckTransparency check;
        const auto set = [&check](const char* key, GValueImp* value) {
            check.SetSetting(GBuffer(key), GSharedObject<GValueImp>(value));
        };
        set("RadioAll", new GConcreteValueImp<bool>(false));
        set("CheckFill", new GConcreteValueImp<bool>(c.fill));
        set("CheckSpotColor", new GConcreteValueImp<bool>(c.spot));
        set("CombineAction",
            new GConcreteValueImp<ST::CombineAction>(static_cast<ST::CombineAction>(c.action)));
        check.LoadSettings();
        check.SetSeverity(GrDefaultLogging::kWarning);
        GODocument document(pikepdffixtures::PathOf(file));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        auto* entry = runlistfixture::EntryOf<GOVCheckTransparency>(entries);
        ASSERT_NE(entry, nullptr);
        const std::vector<int> counts = PageInstances(document, entry->GetRecordConfiguration());
        Pages reported;
        for (size_t i = 0; i < counts.size(); ++i)
            if (counts[i] > 0)
                reported.push_back(int32_t(i));
        EXPECT_EQ(reported, c.pages);
    }
}

} // namespace govtransparencyrequirementstest
