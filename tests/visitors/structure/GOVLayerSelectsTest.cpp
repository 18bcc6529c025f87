/*
 * Runs layer and contents selections over a PDF written by a fixture script and compares what ends
 * up selected with expected lists. RunChain sends each visitor over the layers and then the first
 * page, and SelectedRecorder reads the outcome. The visitors affect one another through the
 * selection left on the document's objects, so their order matters. The settings tests use no PDF
 * fixture: values go in by SetSetting, take effect with LoadSettings and are carried through a
 * tagged record.
 */
#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODefaultExHandler.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOOCGroup.h"
#include "model/elements/GOOCGroupUsageValue.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOOCProperties.h"
#include "report/database/GrDefaultLogging.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/structure/GOVSelectContentsByLayerName.h"
#include "visitors/structure/GOVSelectContentsFromLayer.h"
#include "visitors/structure/GOVSelectLayersByName.h"
#include "visitors/structure/GOVSelectLayersByUsage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govlayerselectstest {

// What is selected once the chain has run: the layers by name, the painted objects by the x of
// their box ("path 10", "image 40"), the annotation as "annotation".
class SelectedRecorder : public GOVDefault {
public:
    SelectedRecorder() { mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds)); }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    // A selected layer with an empty name is recorded too, so "" in an expected list stands for a
    // layer and not for nothing.
    void VisitOCGroup(GOOCGroup* group) override {
        if (group->IsSelected())
            layers.push_back(GString::ToStdString(group->GetName(), GUtf8EncodingGet()));
    }
    void VisitPath(GOPath* path) override { Record("path", path); }
    void VisitImage(GOImage* image) override { Record("image", image); }
    // Unlike paths and images, an annotation goes on to the base visit, selected or not. Its own
    // entry is pushed first, so anything recorded during that visit would follow it.
    void VisitAnnotation(GOAnnotation* annotation) override {
        if (annotation->IsSelected())
            objects.push_back("annotation");
        GOVDefault::VisitAnnotation(annotation);
    }

    std::vector<std::string> layers;
    std::vector<std::string> objects;

private:
    // Objects of one kind are told apart by their left edge alone, so the fixture's paths need
    // distinct x values, such as 10, 20, 50 and 60.
    void Record(const char* kind, GOObject* object) {
        if (!object->IsSelected())
            return;
        GRectBase<double> box;
        GrDefaultLogging::GetReportBox(*object, box);
        // Rounding absorbs floating-point noise: 9.9998 gives "path 10", where a plain cast to int
        // would give "path 9".
        objects.push_back(std::string(kind) + " " + std::to_string(int(std::lround(box.mX0))));
    }

    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};

struct Selected {
    std::vector<std::string> layers;
    std::vector<std::string> objects;
    // The layers a contents selection still remembers after the run finished.
    int remembered = 0;
};

using Entries = std::vector<std::unique_ptr<GOVisitorBase>>;

// Each entry over the layers first and then over the page, as a run goes; then the recorder.
Selected RunChain(const std::vector<GOVisitorBase*>& chain, GODocument& document) {
    // Takes ownership of the raw pointers in chain. Callers pass freshly created visitors and must
    // not delete or reuse them, because they are destroyed on return.
    Entries entries;
    // Gives the visitors under test a common starting state, so the expected lists show what the
    // chain itself kept.
    entries.emplace_back(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    for (GOVisitorBase* visitor : chain)
        entries.emplace_back(visitor);
    GTable<GOOCGroup*> groups;
    document.GetOptionalContent()->GetOCGroups(groups);
    const GSharedObject<GOPage> page = document.GetPage(0);
    SelectedRecorder recorder;
    // Declared after the entries, the page and the recorder, so on return the context is given up
    // before any of them is destroyed.
    finding::ContextScope scope;
    scope.Add(GOContextStack::SetCurrentDocument(&document));
    // Each entry finishes its pass over the layers and the page before the next one starts. A
    // contents selection relies on this, as it works from the layers that the entry before it left
    // selected.
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        for (int32_t i = 0; i < groups.GetCount(); ++i)
            groups[i]->Process(*entry);
        page->Process(*entry);
    }
    for (int32_t i = 0; i < groups.GetCount(); ++i)
        groups[i]->Process(recorder);
    page->Process(recorder);
    // The lists are copied before FinishRun, so nothing an entry does at the end of its run can
    // change them.
    Selected selected{recorder.layers, recorder.objects, 0};
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->FinishRun();
        // Counted after FinishRun, to see what survives it. Other visitor types fail the cast and
        // add nothing, so a chain without a contents selection gives 0.
        if (auto* contents = dynamic_cast<GOVSelectContentsFromLayer*>(entry.get()))
            selected.remembered += contents->GetSelectedLayers().GetCount();
    }
    return selected;
}

class GOVLayerSelectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDatabase = std::make_unique<GrReportDatabase>();
        GrReportDatabase::Push(mDatabase.get(), mScope);
        // A fatal failure inside the helper ends only the helper. The macro makes it end SetUp as
        // well, and gtest then skips the test body, which would otherwise use mFolder.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/structure/make_layer_selection_fixtures.py", mFolder));
    }
    void TearDown() override {
        // The database was pushed through this scope by raw pointer, so the scope has to end
        // before the database is destroyed.
        mScope.End();
        mDatabase.reset();
    }

    std::string Fixture() const { return mFolder->Path() + "/select.pdf"; }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GrReportDatabase> mDatabase;
    GrReportDatabaseScope mScope;
};

TEST_F(GOVLayerSelectsTest, LayersByNameFollowTheMatchOptions) {
    struct Case {
        const char* pattern;
        bool ignoreCase, substring, negation, regex;
        std::vector<std::string> layers;
    };
    // The layers are "logo", "Logo 2", "" and "Other", and the results must keep that order. With
    // substring matching, "Logo" finds two of them if case is ignored, but only "Logo 2" if it
    // counts. The empty pattern matches only the empty name, so negated it gives the other three.
    // "([" is not a valid regular expression and matches nothing, so negated it gives all four.
    const Case kCases[] = {
        {"Logo", true, false, false, false, {"logo"}},
        {"Logo", true, true, false, false, {"logo", "Logo 2"}},
        {"Logo", false, true, false, false, {"Logo 2"}},
        {"", true, false, true, false, {"logo", "Logo 2", "Other"}},
        {"([", true, false, true, true, {"logo", "Logo 2", "", "Other"}},
        {"([", true, false, false, true, {}},
        {"^[lL]ogo$", false, false, false, true, {"logo"}},
        // A regular expression searches with the substring flag, else matches the whole name.
        {"th.r", false, true, false, true, {"Other"}},
        {"th.r", false, false, false, true, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pattern);
        // A new document for each case keeps the selection of one case out of the next.
        GODocument document(pikepdffixtures::PathOf(Fixture()));
        const Selected seen =
            RunChain({new GOVSelectLayersByName(GString(c.pattern), c.ignoreCase, c.substring,
                                                c.negation, c.regex)},
                     document);
        EXPECT_EQ(seen.layers, c.layers);
    }
}

TEST_F(GOVLayerSelectsTest, LayersByPrintState) {
    struct Case {
        GOOCGroup::Usage usage;
        std::vector<std::string> layers;
    };
    // The states split the four layers without overlap: three are not set, one is off and none is
    // on.
    const Case kCases[] = {
        {GOOCGroup::kUsageNotSet, {"logo", "", "Other"}},
        {GOOCGroup::kUsageOff, {"Logo 2"}},
        {GOOCGroup::kUsageOn, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.usage);
        GODocument document(pikepdffixtures::PathOf(Fixture()));
        const Selected seen = RunChain({new GOVSelectLayersByUsage(c.usage)}, document);
        EXPECT_EQ(seen.layers, c.layers);
    }
}

TEST_F(GOVLayerSelectsTest, ContentsOfSelectedLayers) {
    struct Case {
        const char* pattern;
        std::vector<std::string> objects;
    };
    // Names are matched whole and with case here, so "logo" does not bring in the image of "Logo
    // 2". A name that no layer has must give an empty result, not the full selection the chain
    // started from.
    const Case kCases[] = {
        // The annotation's appearance is governed by the annotation's layer.
        {"logo", {"path 10", "path 60", "annotation"}},
        {"Logo 2", {"image 40"}},
        // A membership dictionary naming the layer only in its visibility expression.
        {"Other", {"path 20", "path 50"}},
        {"nothing", {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pattern);
        GODocument document(pikepdffixtures::PathOf(Fixture()));
        const Selected seen =
            RunChain({new GOVSelectLayersByName(GString(c.pattern), false, false, false, false),
                      new GOVSelectContentsFromLayer()},
                     document);
        EXPECT_EQ(seen.objects, c.objects);
        // The run's end forgets the layers.
        EXPECT_EQ(seen.remembered, 0);
    }
}

TEST(GOVLayerSelectsSettingsTest, MatchCaseIsStoredInverted) {
    GOVSelectLayersByName select;
    EXPECT_TRUE(select.GetIgnoreCase());
    select.SetSetting(GBuffer("MatchCase"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    select.SetSetting(GBuffer("LayerName"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<GString>(GString("Cut"))));
    // This flag is given as an int32_t, the others as bool. The 1 is not taken as true: the
    // substring flag is still false after LoadSettings.
    select.SetSetting(GBuffer("SubString"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    select.SetSetting(GBuffer("RegularExpression"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    select.LoadSettings();
    EXPECT_FALSE(select.GetIgnoreCase());
    EXPECT_FALSE(select.GetSubstring());
    EXPECT_TRUE(select.GetRegex());

    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    select.WriteSettings(record);
    // Starts as true, so the false expected below must come from the record.
    bool stored = true;
    EXPECT_TRUE(record.ReadBool(GOVSelectLayersByName::kIgnoreCaseTag, stored));
    EXPECT_FALSE(stored);
    GString pattern;
    EXPECT_TRUE(record.ReadText(GOVSelectLayersByName::kNameTag, pattern));
    EXPECT_EQ(pattern, GString("Cut"));
    // Each argument is the opposite of the recorded value, such as substring true against false
    // and regex false against true, so a setting that ReadSettings left alone would show.
    GOVSelectLayersByName read(GString("x"), true, true, true, false);
    read.ReadSettings(record);
    EXPECT_EQ(read.GetPattern(), GString("Cut"));
    EXPECT_FALSE(read.GetIgnoreCase());
    EXPECT_FALSE(read.GetSubstring());
    EXPECT_FALSE(read.GetNegation());
    EXPECT_TRUE(read.GetRegex());

    GOVSelectLayersByUsage usage;
    EXPECT_EQ(usage.GetUsage(), GOOCGroup::kUsageNotSet);
    // The value differs from the default checked above, so the final comparison holds only if it
    // passed through the record.
    usage.SetSetting(
        GBuffer("UsagePrint"),
        GSharedObject<GValueImp>(new GConcreteValueImp<GOOCGroup::Usage>(GOOCGroup::kUsageOn)));
    usage.LoadSettings();
    const GOTaggedRecord usageRecord(document.Record(), false, false);
    usage.WriteSettings(usageRecord);
    GOVSelectLayersByUsage readUsage;
    readUsage.ReadSettings(usageRecord);
    EXPECT_EQ(readUsage.GetUsage(), GOOCGroup::kUsageOn);
}

} // namespace govlayerselectstest

namespace govlayerselectstest {

TEST(GOVLayerSelectsSettingsTest, ContentsByLayerNameExpandsIntoThreeEntries) {
    GOVSelectContentsByLayerName select;
    select.SetSetting(GBuffer("LayerName"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<GString>(GString("Die"))));
    select.SetSetting(GBuffer("MatchCase"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    select.LoadSettings();
    GTable<GOVisitorBase*> list;
    select.ExpandInto(list);
    // The expanded entries arrive as raw pointers. Owning them before the first assertion frees
    // them even if the test ends early.
    std::vector<std::unique_ptr<GOVisitorBase>> owned;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        owned.emplace_back(list[i]);
    ASSERT_EQ(owned.size(), 3u);
    const auto* byName = dynamic_cast<GOVSelectLayersByName*>(owned[0].get());
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->GetPattern(), GString("Die"));
    EXPECT_FALSE(byName->GetIgnoreCase());
    EXPECT_NE(dynamic_cast<GOVSelectContentsFromLayer*>(owned[1].get()), nullptr);
    const auto* orEntry = dynamic_cast<GOVSelectOperator*>(owned[2].get());
    ASSERT_NE(orEntry, nullptr);

    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    select.WriteSettings(record);
    // Neither expected number is -1, so a variable left unwritten cannot pass.
    int32_t fixed1 = -1;
    int32_t fixed2 = -1;
    EXPECT_TRUE(record.ReadLong(GOVSelectContentsByLayerName::kFixedTag1, fixed1));
    EXPECT_TRUE(record.ReadLong(GOVSelectContentsByLayerName::kFixedTag2, fixed2));
    EXPECT_EQ(fixed1, 0);
    EXPECT_EQ(fixed2, 2);
    bool ignoreCase = true;
    EXPECT_TRUE(record.ReadBool(GOVSelectContentsByLayerName::kIgnoreCaseTag, ignoreCase));
    EXPECT_FALSE(ignoreCase);
    bool regex = false;
    // The return value is the point here: regular expressions were not switched on, and the record
    // then yields no value under this tag, while the reads above succeed.
    EXPECT_FALSE(record.ReadBool(GOVSelectContentsByLayerName::kRegexTag, regex));
    GTable<int32_t> versions;
    record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
    ASSERT_EQ(versions.GetCount(), 1);
    EXPECT_EQ(versions[0], 1);
    GOVSelectContentsByLayerName read;
    read.ReadSettings(record);
    EXPECT_EQ(read.GetPattern(), GString("Die"));
    EXPECT_FALSE(read.GetIgnoreCase());
}

} // namespace govlayerselectstest
