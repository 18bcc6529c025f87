// The wrong-tint item in a profile run over the colour-set fixtures: its check and its fix find
// exactly what an action list built by hand from the same colour-set visitors finds, and the
// check finds what the colour-set rules allow no more.
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "graphics/objectcolour/XASnapColor.h"
#include "graphics/colour/GCColorManipulation.h"
#include "model/GOObjectKindSet.h"
#include "profiles/items/GpetColorWrongTint.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/profiles/items/ProfileRunFixture.h"
#include "visitors/colour/GOColorSetSettings.h"
#include "visitors/colour/GOVChangeColorSet.h"
#include "visitors/colour/GOVCheckColorSet.h"
#include "visitors/framework/GOVColorSpaceSetting.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using profilerun::Finding;

// The four inks run from 0 to 1. A null name means a plain CMYK colour, and otherwise the values
// go with the named colour, as in 0, 0.5, 1, 0 for Orange.
struct WrongTintRunColour {
    double c, m, y, k;
    const char* name;
};

// One case feeds both sides of the comparison: MakeProfile turns it into item settings and
// RunByHand into visitor settings, so a field added here has to reach both.
struct WrongTintRunCase {
    const char* name;
    bool allowBlack;
    bool imagesChecked;
    // Handed to the visitors as their Images setting. It is separate from imagesChecked, which in
    // RunByHand decides whether a selection step leaves images out.
    int32_t imageColor;
    std::vector<WrongTintRunColour> colours;
    bool fix;
    // The check's findings on cases.pdf by the colour-set rules.
    int checkInstances;
};

// Gives the check and the fix the same three settings, by name. The images value comes as an
// argument of its own because the fix can need another one than the case holds.
void WrongTintRunConfigure(GOVisitorBase& visitor, const WrongTintRunCase& c, int32_t images) {
    GTable<XASnapColor> set;
    for (const WrongTintRunColour& colour : c.colours)
        set.Append(colour.name ? XASnapColor(GString(colour.name), colour.c, colour.m, colour.y,
                                             colour.k)
                               : XASnapColor(colour.c, colour.m, colour.y, colour.k));
    visitor.SetSetting(GBuffer("AllowBlack"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.allowBlack)));
    visitor.SetSetting(GBuffer("Images"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(images)));
    visitor.SetSetting(GBuffer("Colors"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<GTable<XASnapColor>>(set)));
    // Comes last, once all three settings are stored, so that the visitor loads the complete set.
    visitor.LoadSettings();
}

// Only the colour-set visitors' findings: the general item of the profile reports too.
std::vector<Finding> WrongTintRunOwn(const std::vector<Finding>& findings) {
    std::vector<Finding> own;
    for (const Finding& f : findings)
        if (f.visitorID == GOVCheckColorSet::kVisitorID ||
            f.visitorID == GOVChangeColorSet::kVisitorID)
            own.push_back(f);
    return own;
}

class ProfileRunWrongTintTest : public profilerun::ProfileRunTest {
protected:
    // The fixtures are written once and shared by the suite's tests. If writing them leaves no
    // folder, the assertion in SetUp stops each test before it touches the colour settings.
    static void SetUpTestSuite() {
        if (!sFixtures)
            pikepdffixtures::WriteFixtures("tests/visitors/colour/make_color_set_fixtures.py",
                                           sFixtures);
    }
    static void TearDownTestSuite() { sFixtures.reset(); }
    // The colour settings' working profiles, which the fix's comparisons convert through, as an
    // installation gives them: a settings layer of the test's own over the base layer.
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_TRUE(sFixtures);
        ProfileRunTest::SetUp();
        GCColorManipulation& settings = *GCColorManipulation::Instance();
        settings.PushLayer();
        // Set only after the push. GoogleTest calls TearDown even when SetUp ends early, and
        // without this flag it would then pop a layer that this test never pushed.
        mLayer = true;
        const struct {
            int32_t kind;
            const std::string& path;
        } profiles[] = {{GCICCProfile::kKindGray, objectcolourtest::kGrayProfile},
                        {GCICCProfile::kKindRGB, objectcolourtest::kRGBProfile},
                        {GCICCProfile::kKindCMYK, objectcolourtest::kCMYKProfile},
                        {GCICCProfile::kKindLab, objectcolourtest::kLabProfile}};
        // Covers every combination: 2 values of general, 4 profile kinds and 2 values of source
        // make 16 working profiles, so no comparison falls back on a setting from the layer below.
        for (const bool general : {true, false}) {
            settings.SetCMMMode(GCColorSettingsLayer::kModeOn, general);
            for (const auto& profile : profiles) {
                for (const bool source : {true, false}) {
                    settings.SetWorkingProfile(profile.kind,
                                               objectcolourtest::ProfileAt(profile.path), source,
                                               general);
                    // The profile and its state are separate settings, so each combination gets
                    // both: the profile to use and the state that selects it.
                    settings.SetWorkingProfileState(profile.kind, source,
                                                    GCColorSettingsLayer::kProfile, general);
                }
            }
        }
    }
    void TearDown() override {
        // The colour settings are a process-wide instance, so a layer left behind would change the
        // conversions of later tests. It goes before the base class is torn down, the reverse of
        // the order in SetUp.
        if (mLayer)
            GCColorManipulation::Instance()->PopLayer();
        ProfileRunTest::TearDown();
    }

    // Builds the profile side of the comparison: the general item's switches go off, the
    // wrong-tint item is added with its category on, and the case's values are written under the
    // item's own keys.
    void MakeProfile(const std::string& name, const WrongTintRunCase& c) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            const int32_t category =
                GpetProfileItemManager::GetCategory(GpetColorWrongTint::kTypeID);
            tool.AddItem(category, GpetColorWrongTint::kTypeID, -1);
            tool.GetProfile()->SetCategoryOn(category, true);
            // The item just added is taken from the end of its category's list, so nothing else
            // may be added to that category in between.
            auto* item = dynamic_cast<GpetColorWrongTint*>(tool.FindItems(category)->back().get());
            ASSERT_NE(item, nullptr);
            item->SetSetting(GpetColorWrongTint::kAllowBlackKey,
                             MakeSettingValue<bool>(c.allowBlack));
            item->SetSetting(GpetColorWrongTint::kImagesCheckedKey,
                             MakeSettingValue<bool>(c.imagesChecked));
            item->SetSetting(GpetColorWrongTint::kImageColorKey,
                             MakeSettingValue<int32_t>(c.imageColor));
            item->SetSetting(GpetColorWrongTint::kFixKey, MakeSettingValue<bool>(c.fix));
            for (const WrongTintRunColour& colour : c.colours) {
                item->AddColor();
                // AddColor makes the new entry the last one, which is then filled in place. The
                // colours keep the case's order, as they do in the hand-built set.
                GOVColorSpaceSetting& added = *item->ColorAt(item->GetColorCount() - 1);
                added.mCyan = colour.c;
                added.mMagenta = colour.m;
                added.mYellow = colour.y;
                added.mBlack = colour.k;
                // An unnamed colour keeps the name state AddColor gave it, matching the
                // constructor without a name in WrongTintRunConfigure.
                if (colour.name)
                    added.SetProfileName(GBuffer(colour.name));
            }
        });
    }

    // The hand-built list: the image selection, the check, and with the fix the selection again
    // and the fix.
    std::vector<Finding> RunByHand(const WrongTintRunCase& c, const std::string& file) {
        GOVTable table;
        // With images checked this adds one step, select all. Otherwise two more follow, a type
        // selection and its negation, which leave the images out.
        const auto selection = [&] {
            table.AppendVisitor(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
            if (!c.imagesChecked) {
                table.AppendVisitor(new GOVSelectType(GOObjectKindSet(52)));
                table.AppendVisitor(new GOVSelectOperator(GOVSelectOperator::kNot));
            }
        };
        selection();
        auto* check = new GOVCheckColorSet();
        WrongTintRunConfigure(*check, c, c.imageColor);
        check->SetSeverity(GrDefaultLogging::kWarning);
        table.AppendVisitor(check);
        if (c.fix) {
            // With images checked the list reads select all, check, select all, fix. With images
            // left out, the second selection is only the type step and its negation, with no new
            // select all before it.
            if (c.imagesChecked)
                selection();
            else {
                table.AppendVisitor(new GOVSelectType(GOObjectKindSet(52)));
                table.AppendVisitor(new GOVSelectOperator(GOVSelectOperator::kNot));
            }
            auto* fix = new GOVChangeColorSet();
            // The fix gets the case's image value unless images are left out and the colour list
            // is empty, when it gets -1. The check above always gets the case's value, so an image
            // value of -2 would reach the two visitors differently in that case.
            WrongTintRunConfigure(*fix, c, c.imagesChecked || !c.colours.empty() ? c.imageColor
                                                                                 : -1);
            fix->SetSeverityFlags(true);
            table.AppendVisitor(fix);
        }
        // Both calls work on the whole list, so they follow the last append and precede the run.
        table.EnsureLeadingSelect();
        table.Expand();
        GODocument document(pikepdffixtures::PathOf(file));
        Run(table, document);
        std::vector<Finding> findings = Findings(table, document);
        // The document is local to this function while mPages belongs to the fixture, so the pages
        // are dropped before the document is destroyed.
        mPages.clear();
        return findings;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
    bool mLayer = false;
};

std::unique_ptr<scratch::ScratchFolder> ProfileRunWrongTintTest::sFixtures;

TEST_F(ProfileRunWrongTintTest, TheItemFindsWhatTheHandBuiltListFinds) {
    // The third case repeats the first with the fix on and still expects 13, since the check runs
    // ahead of the fix in the list and counts the colours as they were.
    const WrongTintRunCase cases[] = {
        // Every object: cases.pdf's pages 2, 3, 5, 6, 7, 9 to 15 and 17.
        {"cyan and black, gray images", true, true, -1, {{1, 0, 0, 0, nullptr}}, false, 13},
        // Images left out (pages 8 and 14 are images): 15 objects of the set less those two.
        {"Orange, images left out", false, false, -2, {{0, 0.5, 1, 0, "Orange"}}, false, 13},
        {"cyan and black with the fix", true, true, -1, {{1, 0, 0, 0, nullptr}}, true, 13},
    };
    int n = 0;
    for (const WrongTintRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The running number gives each case its own profile: tint0.vpp, tint1.vpp and tint2.vpp.
        const std::string profile = "tint" + std::to_string(n++) + ".vpp";
        MakeProfile(profile, c);
        const std::string file = sFixtures->Path("cases.pdf");
        // Both sides are filtered alike before they are compared, because the profile's general
        // item has no counterpart in the hand-built list.
        const std::vector<Finding> byProfile = WrongTintRunOwn(RunProfile(profile, file));
        const std::vector<Finding> byHand = WrongTintRunOwn(RunByHand(c, file));
        EXPECT_TRUE(profilerun::SameFindings(byProfile, byHand))
            << "profile " << profilerun::Describe(byProfile) << "by hand "
            << profilerun::Describe(byHand);
        // Two lists that both find nothing would also agree, so the check's total is held against
        // a fixed number too. It is summed because the check's instances may be spread over
        // several findings.
        int checked = 0;
        bool fixed = false;
        for (const Finding& f : byProfile) {
            if (f.visitorID == GOVCheckColorSet::kVisitorID)
                checked += f.instances;
            // A finding of the fix with no instances does not count as a change.
            fixed = fixed || (f.visitorID == GOVChangeColorSet::kVisitorID && f.instances > 0);
        }
        EXPECT_EQ(checked, c.checkInstances);
        // Works both ways: the third case must show a change, and the first two must show none.
        EXPECT_EQ(fixed, c.fix) << profilerun::Describe(byProfile);
    }
}

} // namespace
