// The DeviceN remap fix through an action list's run list over pikepdf files: Ghostscript's
// tiffsep plates of the input and the output (a moved colorant's plate equals its source plate,
// a dropped colorant leaves no ink), the rebuilt spaces as qpdf reads them, the colour values
// pikepdf reads, the paint modes, the image placed twice, the stored record and the findings.
#include "visitors/colour/GOVChangeDeviceNRemap.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrRDBPageSliceCache.h"
#include "report/values/GrValueColorSpace.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace govchangedevicenremaptest {

using Rules = GOVChangeDeviceNRemap::RuleTable;

GODeviceNRemapRule RemapRule(int32_t kind, const char* name = "",
                             GOColorSpaceResource* space = nullptr,
                             std::vector<double> cmyk = {-1, -1, -1, -1}) {
    GODeviceNRemapRule rule;
    rule.kind = kind;
    rule.name = GBuffer(name);
    if (space != nullptr)
        rule.space = GSharedObject<GOColorSpaceResource>(space);
    for (int32_t i = 0; i < 4; ++i)
        rule.cmyk[i] = cmyk[size_t(i)];
    return rule;
}

// What read_remap_spaces.py prints of a file.
struct RemapView {
    // Per page: resource name to the space's words ("DeviceN Cyan Orange").
    std::map<int, std::map<std::string, std::string>> spaces;
    // Per page: image resource name to object number and space words.
    std::map<int, std::map<std::string, std::pair<int, std::string>>> images;
    // Per page: the colour operators in order, operator and operands.
    std::map<int, std::vector<std::string>> ops;
};

RemapView RemapRead(const std::string& file) {
    std::string out;
    EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/visitors/colour/read_remap_spaces.py '" +
                                           file + "' 2>&1",
                                       &out),
              0)
        << out;
    RemapView view;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string what, name, rest, word;
        int page = 0;
        words >> what >> page;
        if (what == "op") {
            std::getline(words, rest);
            view.ops[page].push_back(rest.substr(rest.empty() ? 0 : 1));
            continue;
        }
        words >> name;
        int object = 0;
        if (what == "image")
            words >> object;
        std::getline(words, rest);
        rest = rest.substr(rest.empty() ? 0 : 1);
        if (what == "space")
            view.spaces[page][name] = rest;
        else if (what == "image")
            view.images[page][name] = {object, rest};
    }
    return view;
}

// The operands of the op lines of the page that start with the operator, as numbers (names
// left out).
std::vector<std::vector<double>> RemapOperands(const RemapView& view, int page,
                                               const std::string& op) {
    std::vector<std::vector<double>> found;
    const auto it = view.ops.find(page);
    if (it == view.ops.end())
        return found;
    for (const std::string& line : it->second) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word != op)
            continue;
        std::vector<double> values;
        while (words >> word)
            if (word[0] != '/')
                values.push_back(std::atof(word.c_str()));
        found.push_back(values);
    }
    return found;
}

// The space words of the resource that the page's cs (or CS) operator selects.
std::string RemapSelected(const RemapView& view, int page, const std::string& op) {
    const auto it = view.ops.find(page);
    if (it == view.ops.end())
        return "";
    for (const std::string& line : it->second) {
        if (line.rfind(op + " /", 0) != 0)
            continue;
        const std::string name = line.substr(op.size() + 2);
        const auto spaces = view.spaces.find(page);
        if (spaces == view.spaces.end())
            return "?";
        const auto space = spaces->second.find(name);
        return space == spaces->second.end() ? "?" : space->second;
    }
    return "";
}

void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 2e-3) << i;
}

class DeviceNRemapTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf", "gs");
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_devicen_remap_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    struct Outcome {
        std::vector<int> pageInstances;
        bool changed = false;
        std::vector<GrValueRef> actual;
        std::vector<GrValueRef> required;
    };

    // Runs the fix alone over remap.pdf, saves the output, which qpdf must pass.
    Outcome RunRemap(const GOVChangeDeviceNRemap& fix, const std::string& output) {
        Outcome outcome;
        GODocument document(pikepdffixtures::PathOf(Fixture("remap.pdf")));
        std::unique_ptr<GOVisitorBase> configured(fix.Clone());
        dynamic_cast<GrDefaultLogging&>(*configured).SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({configured.get()}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        auto* entry = runlistfixture::EntryOf<GOVChangeDeviceNRemap>(entries);
        outcome.changed = entry->HasChanged();
        outcome.pageInstances = PageInstances(document, entry->GetRecordConfiguration());
        outcome.actual = Values(document, entry->GetRecordConfiguration(), "ActualColorSpace");
        outcome.required = Values(document, entry->GetRecordConfiguration(), "RequiredColorSpace");
        const GADocSaveParams params(pikepdffixtures::PathOf(Fixture(output)), 1, 0, 0);
        EXPECT_NO_THROW(document.Save(&params));
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + Fixture(output) + "' 2>&1", &check),
                  0)
            << check;
        return outcome;
    }

    // compare_plates.py of the input and the output for one page (from 1): check to result.
    std::map<std::string, std::string> Plates(const std::string& output, int page,
                                              const std::vector<std::string>& checks) {
        const std::string folder = Fixture("plates-" + output);
        std::string command = std::string(pikepdffixtures::kPython) +
                              " " QZV_SOURCE_DIR "/tests/visitors/colour/compare_plates.py '" +
                              folder + "' '" + Fixture("remap.pdf") + "' '" + Fixture(output) +
                              "' " + std::to_string(page);
        for (const std::string& check : checks)
            command += " '" + check + "'";
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &out), 0) << out;
        std::map<std::string, std::string> results;
        std::istringstream lines(out);
        std::string key, value;
        while (lines >> key >> value)
            results[key] = value;
        return results;
    }

    // Each moved plate within 1/255 of its source, each dropped plate without ink.
    void ExpectPlates(const std::string& output, int page, const std::vector<std::string>& checks) {
        const std::map<std::string, std::string> results = Plates(output, page, checks);
        for (const std::string& check : checks) {
            SCOPED_TRACE(check + " on page " + std::to_string(page));
            const auto found = results.find(check);
            ASSERT_NE(found, results.end());
            ASSERT_NE(found->second, "missing");
            EXPECT_LE(std::atoi(found->second.c_str()), check[0] == '-' ? 0 : 1);
        }
    }
};

// With no rule every colour with a DeviceN view gets a rebuilt space of its own colorants and
// prints as before: DeviceCMYK as the four process colorants, DeviceGray as Black of inverted
// tint (images inverted through a filter, so dark stays dark), DeviceN and Indexed images and
// the uncoloured pattern as themselves; DeviceRGB stays.
TEST_F(DeviceNRemapTest, WithoutRulesEveryPlateStaysAsItWas) {
    const Outcome outcome = RunRemap(GOVChangeDeviceNRemap(Rules(), 2), "empty.pdf");
    EXPECT_TRUE(outcome.changed);
    const std::vector<std::string> process = {"Cyan=Cyan", "Magenta=Magenta", "Yellow=Yellow",
                                              "Black=Black"};
    for (int page : {1, 2, 3, 4, 5, 6, 7}) {
        std::vector<std::string> checks = process;
        if (page == 1 || page >= 4)
            checks.push_back("Orange=Orange");
        ExpectPlates("empty.pdf", page, checks);
    }
    const RemapView view = RemapRead(Fixture("empty.pdf"));
    // DeviceCMYK and DeviceGray fills.
    std::multiset<std::string> page1;
    for (const auto& space : view.spaces.at(1))
        page1.insert(space.second);
    EXPECT_EQ(page1, (std::multiset<std::string>{"DeviceN Cyan Magenta Yellow Black",
                                                 "Separation Black"}));
    const std::vector<std::vector<double>> values = RemapOperands(view, 1, "scn");
    ASSERT_EQ(values.size(), 2u);
    ExpectValues(values[0], {0.2, 0.4, 0.6, 0.1});
    ExpectValues(values[1], {0.75});
    EXPECT_TRUE(RemapOperands(view, 1, "k").empty());
    EXPECT_TRUE(RemapOperands(view, 1, "g").empty());
    // The gray image, placed twice, became one Black image.
    ASSERT_EQ(view.images.count(2), 1u);
    std::set<int> objects;
    for (const auto& image : view.images.at(2)) {
        objects.insert(image.second.first);
        EXPECT_EQ(image.second.second, "Separation Black");
    }
    EXPECT_EQ(objects.size(), 1u);
    // DeviceRGB is left alone.
    ASSERT_EQ(RemapOperands(view, 5, "rg").size(), 1u);
    ExpectValues(RemapOperands(view, 5, "rg")[0], {0.8, 0.3, 0.1});
    // The pattern keeps its pattern over the rebuilt space.
    EXPECT_EQ(RemapSelected(view, 6, "cs"), "Pattern / DeviceN Cyan Orange");
    // A finding on every page: each has a colour with a DeviceN view.
    for (size_t page = 0; page < outcome.pageInstances.size(); ++page)
        EXPECT_GT(outcome.pageInstances[page], 0) << page;
    // The plain message names no space, so none is filed.
    EXPECT_TRUE(outcome.actual.empty());
    EXPECT_TRUE(outcome.required.empty());
}

// Each rule kind over the DeviceN [Cyan Orange] fill and stroke of page 0, as Ghostscript
// separates them and qpdf reads the space the fill selects.
TEST_F(DeviceNRemapTest, EachRuleKindMovesThePlateItNames) {
    GOColorSpaceResource* spot2 = GOObjectFactory::CreateSeparationSpace(
        GODocument::ScratchDocument()->GetPDFDoc(), GBuffer("Spot2"), 0.1, 0.9, 0, 0);
    ASSERT_NE(spot2, nullptr);
    const GSharedObject<GOColorSpaceResource> holdSpot2(spot2);
    struct Case {
        const char* output;
        GODeviceNRemapRule rule;
        std::vector<std::string> plates;
        const char* space;
    };
    const Case cases[] = {
        {"spot.pdf",
         RemapRule(3, "Green", nullptr, {0.8, 0, 0.9, 0}),
         {"Cyan=Cyan", "Orange=Green", "-Orange"},
         "DeviceN Cyan Green"},
        {"space.pdf",
         RemapRule(2, "", spot2),
         {"Cyan=Cyan", "Orange=Spot2", "-Orange"},
         "DeviceN Cyan Spot2"},
        {"drop.pdf",
         RemapRule(5),
         {"Cyan=Cyan", "-Orange", "-Magenta", "-Yellow"},
         "Separation Cyan"},
        {"process.pdf",
         RemapRule(4),
         {"Cyan=Cyan", "-Orange"},
         "DeviceN Cyan Magenta Yellow Black"},
        {"all.pdf", RemapRule(1, "All"), {"Cyan=Cyan", "Orange=Orange"}, "DeviceN Cyan Orange"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        Rules rules;
        rules.Set(GBuffer("Orange"), c.rule);
        const Outcome outcome = RunRemap(GOVChangeDeviceNRemap(rules, 2), c.output);
        ExpectPlates(c.output, 1, c.plates);
        const RemapView view = RemapRead(Fixture(c.output));
        EXPECT_EQ(RemapSelected(view, 0, "cs"), c.space);
        EXPECT_EQ(RemapSelected(view, 0, "CS"), c.space);
        if (std::string(c.output) == "process.pdf") {
            // Orange's alternate (0 0.5 1 0) per unit of tint joins the kept Cyan.
            ASSERT_EQ(RemapOperands(view, 0, "scn").size(), 1u);
            ExpectValues(RemapOperands(view, 0, "scn")[0], {0.5, 0.35, 0.7, 0});
            ExpectValues(RemapOperands(view, 0, "SCN")[0], {0.3, 0.45, 0.9, 0});
        }
        if (std::string(c.output) == "all.pdf") {
            // The colour is untouched: no finding on its page, the values as they were.
            EXPECT_EQ(outcome.pageInstances[0], 0);
            ExpectValues(RemapOperands(view, 0, "scn")[0], {0.5, 0.7});
        } else {
            EXPECT_GT(outcome.pageInstances[0], 0);
        }
    }
}

// The new spot over every page: the Separation fill, the DeviceN and Indexed images and the
// pattern's colour all move Orange to Green.
TEST_F(DeviceNRemapTest, ImagesPatternsAndSeparationsMoveToo) {
    Rules rules;
    rules.Set(GBuffer("Orange"), RemapRule(3, "Green", nullptr, {0.8, 0, 0.9, 0}));
    RunRemap(GOVChangeDeviceNRemap(rules, 2), "green.pdf");
    for (int page : {4, 5, 6, 7})
        ExpectPlates("green.pdf", page, {"Cyan=Cyan", "Orange=Green", "-Orange"});
    const RemapView view = RemapRead(Fixture("green.pdf"));
    EXPECT_EQ(view.images.at(3).begin()->second.second, "Indexed / DeviceN Cyan Green");
    EXPECT_EQ(view.images.at(4).begin()->second.second, "DeviceN Cyan Green");
    EXPECT_EQ(RemapSelected(view, 5, "cs"), "Separation Green");
    EXPECT_EQ(RemapSelected(view, 6, "cs"), "Pattern / DeviceN Cyan Green");
}

// Fill-only leaves the strokes, stroke-only the fills and every image.
TEST_F(DeviceNRemapTest, ThePaintModeChoosesFillsOrStrokes) {
    Rules rules;
    rules.Set(GBuffer("Orange"), RemapRule(3, "Green", nullptr, {0.8, 0, 0.9, 0}));
    RunRemap(GOVChangeDeviceNRemap(rules, 0), "fills.pdf");
    RunRemap(GOVChangeDeviceNRemap(rules, 1), "strokes.pdf");
    const RemapView fills = RemapRead(Fixture("fills.pdf"));
    EXPECT_EQ(RemapSelected(fills, 0, "cs"), "DeviceN Cyan Green");
    EXPECT_EQ(RemapSelected(fills, 0, "CS"), "DeviceN Cyan Orange");
    EXPECT_EQ(fills.images.at(4).begin()->second.second, "DeviceN Cyan Green");
    const RemapView strokes = RemapRead(Fixture("strokes.pdf"));
    EXPECT_EQ(RemapSelected(strokes, 0, "cs"), "DeviceN Cyan Orange");
    EXPECT_EQ(RemapSelected(strokes, 0, "CS"), "DeviceN Cyan Green");
    EXPECT_EQ(strokes.images.at(2).begin()->second.second, "DeviceGray");
    EXPECT_EQ(strokes.images.at(3).begin()->second.second, "Indexed / DeviceN Cyan Orange");
    EXPECT_EQ(strokes.images.at(4).begin()->second.second, "DeviceN Cyan Orange");
    ExpectPlates("strokes.pdf", 5, {"Cyan=Cyan", "Orange=Orange", "-Green"});
}

// One object run over two documents makes its spaces anew in the second: the second output is
// sound and remapped like the first.
TEST_F(DeviceNRemapTest, OneObjectRemapsASecondDocumentOfItsOwn) {
    Rules rules;
    rules.Set(GBuffer("Orange"), RemapRule(3, "Green", nullptr, {0.8, 0, 0.9, 0}));
    std::unique_ptr<GOVisitorBase> configured(GOVChangeDeviceNRemap(rules, 2).Clone());
    runlistfixture::Entries entries;
    runlistfixture::Expand({configured.get()}, entries);
    for (const char* output : {"first.pdf", "second.pdf"}) {
        SCOPED_TRACE(output);
        GODocument document(pikepdffixtures::PathOf(Fixture("remap.pdf")));
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        EXPECT_TRUE(runlistfixture::EntryOf<GOVChangeDeviceNRemap>(entries)->HasChanged());
        const GADocSaveParams params(pikepdffixtures::PathOf(Fixture(output)), 1, 0, 0);
        EXPECT_NO_THROW(document.Save(&params));
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + Fixture(output) + "' 2>&1", &check),
                  0)
            << check;
        ExpectPlates(output, 1, {"Cyan=Cyan", "Orange=Green", "-Orange"});
        ExpectPlates(output, 2, {"Cyan=Cyan", "Magenta=Magenta", "Black=Black"});
    }
}

// One entry runs over remap.pdf twice, page by page to each run's finish, the first run's
// changes dropped (its output not kept); the second run remaps as a run of its own rules would:
// with the rules unchanged as the first run did, with rules read anew between the runs by those,
// the placed images too.
TEST_F(DeviceNRemapTest, ASecondRunOverTheSameDocumentRemapsByItsOwnRules) {
    struct Case {
        const char* output;
        GODeviceNRemapRule second;
        const char* space;
    };
    const Case cases[] = {
        {"again-spot.pdf", RemapRule(3, "Green", nullptr, {0.8, 0, 0.9, 0}), "DeviceN Cyan Green"},
        {"again-process.pdf", RemapRule(4), "DeviceN Cyan Magenta Yellow Black"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        Rules first;
        first.Set(GBuffer("Orange"), RemapRule(3, "Green", nullptr, {0.8, 0, 0.9, 0}));
        std::unique_ptr<GOVisitorBase> configured(GOVChangeDeviceNRemap(first, 2).Clone());
        runlistfixture::Entries entries;
        runlistfixture::Expand({configured.get()}, entries);
        GODocument document(pikepdffixtures::PathOf(Fixture("remap.pdf")));
        {
            std::vector<GSharedObject<GOPage>> dropped;
            runlistfixture::RunPageByPage(entries, document, dropped);
        }
        // Let go uncommitted, the pages come back from the file.
        document.PurgePageCache();
        auto* entry = runlistfixture::EntryOf<GOVChangeDeviceNRemap>(entries);
        ASSERT_NE(entry, nullptr);
        Rules second;
        second.Set(GBuffer("Orange"), c.second);
        recordfile::RecordDocument holder;
        const GOTaggedRecord record(holder.Record(), false, false);
        GOVChangeDeviceNRemap(second, 2).WriteSettings(record);
        ASSERT_TRUE(entry->ReadSettings(record));
        std::vector<GSharedObject<GOPage>> pages;
        runlistfixture::RunPageByPage(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        EXPECT_TRUE(entry->HasChanged());
        const GADocSaveParams params(pikepdffixtures::PathOf(Fixture(c.output)), 1, 0, 0);
        ASSERT_NO_THROW(document.Save(&params));
        const RemapView view = RemapRead(Fixture(c.output));
        EXPECT_EQ(RemapSelected(view, 0, "cs"), c.space);
        ASSERT_EQ(view.images.count(4), 1u);
        EXPECT_EQ(view.images.at(4).begin()->second.second, c.space);
        ExpectPlates(c.output, 1, {"Cyan=Cyan", "-Orange"});
    }
}

// The record as qpdf reads it, read back; a stored target space that is not a Separation is
// dropped from its rule, a stored count larger than the rules present reads only those, and a
// record without a paint mode gives both.
TEST_F(DeviceNRemapTest, TheRecordHoldsElevenTagsPerRule) {
    recordfile::RecordDocument scratch;
    GOColorSpaceResource* spot2 = GOObjectFactory::CreateSeparationSpace(
        GODocument::ScratchDocument()->GetPDFDoc(), GBuffer("Spot2"), 0.1, 0.9, 0, 0);
    const GSharedObject<GOColorSpaceResource> holdSpot2(spot2);
    Rules rules;
    rules.Set(GBuffer("Orange"), RemapRule(2, "Spot2", spot2));
    GOVChangeDeviceNRemap fix(rules, 1);
    recordfile::RecordDocument document;
    {
        GOTaggedRecord record(document.Record(), false, false);
        fix.WriteSettings(record);
    }
    const std::string path = Fixture("record.pdf");
    const GADict saved = document.SaveAndReopen(path);
    const std::map<std::string, std::string> entries = recordfile::QpdfRecordEntries(path);
    const std::map<std::string, std::string> expected = {
        {"/1", "1"},   {"/2", "1"},   {"/10", "\"u:Orange\""}, {"/11", "2"}, {"/12", "\"u:Spot2\""},
        {"/13", "-1"}, {"/14", "-1"}, {"/15", "-1"},           {"/16", "-1"}};
    for (const auto& entry : expected) {
        const auto found = entries.find(entry.first);
        ASSERT_NE(found, entries.end()) << entry.first;
        EXPECT_EQ(found->second, entry.second) << entry.first;
    }
    ASSERT_EQ(entries.count("/17"), 1u);
    EXPECT_NE(entries.at("/17").find("/Separation"), std::string::npos) << entries.at("/17");
    EXPECT_NE(entries.at("/17").find("/Spot2"), std::string::npos) << entries.at("/17");

    GOVChangeDeviceNRemap read(Rules(), 2);
    ASSERT_TRUE(read.ReadSettings(GOTaggedRecord(saved, false, false)));
    EXPECT_EQ(read.GetPaintMode(), 1);
    ASSERT_EQ(read.GetRules().Count(), 1);
    const GODeviceNRemapRule* rule = read.GetRules().Find(GBuffer("Orange"));
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->kind, 2);
    EXPECT_TRUE(rule->name == GBuffer("Spot2"));
    ASSERT_FALSE(rule->space.IsNull());
    EXPECT_EQ(rule->space->GetType(), GOColorSpaceResource::kSeparation);
    EXPECT_DOUBLE_EQ(rule->cmyk[0], -1.0);

    // A DeviceN target space, a hostile count and no paint mode.
    recordfile::RecordDocument hostile;
    GOTaggedRecord record(hostile.Record(), false, false);
    record.WriteLong(2, 2000000000);
    record.WriteString(10, GBuffer("Cyan"), true);
    record.WriteLong(11, 2);
    GOColorSpaceResource* process =
        GOObjectFactory::CreateProcessDeviceNSpace(GODocument::ScratchDocument()->GetPDFDoc());
    const GSharedObject<GOColorSpaceResource> holdProcess(process);
    GOCloneStrategyDeepRes strategy(record.GetDoc(), false);
    const GSharedObject<GOResource> copy(strategy.CloneResource(process));
    ASSERT_FALSE(copy.IsNull());
    record.Set(17, copy->GetPDFObject());
    GOVChangeDeviceNRemap loaded(Rules(), 0);
    ASSERT_TRUE(loaded.ReadSettings(record));
    EXPECT_EQ(loaded.GetPaintMode(), 2);
    ASSERT_EQ(loaded.GetRules().Count(), 1);
    const GODeviceNRemapRule* cyan = loaded.GetRules().Find(GBuffer("Cyan"));
    ASSERT_NE(cyan, nullptr);
    EXPECT_EQ(cyan->kind, 2);
    EXPECT_TRUE(cyan->space.IsNull());
}

// The findings carry the space before and the space after when the message shown asks for
// them, as an enclosing context that names them does.
TEST_F(DeviceNRemapTest, FindingsNameTheSpaceBeforeAndAfter) {
    mDatabase->GetConfigurationPool().PushContext(
        GString("%Context%: %ActualColorSpace% to %RequiredColorSpace%"));
    Rules rules;
    rules.Set(GBuffer("Orange"), RemapRule(3, "Green", nullptr, {0.8, 0, 0.9, 0}));
    const Outcome outcome = RunRemap(GOVChangeDeviceNRemap(rules, 2), "findings.pdf");
    ASSERT_FALSE(outcome.required.empty());
    ASSERT_EQ(outcome.actual.size(), outcome.required.size());
    std::set<std::string> before;
    std::set<std::string> after;
    for (size_t i = 0; i < outcome.actual.size(); ++i) {
        const auto* a = dynamic_cast<const GrValueColorSpace*>(outcome.actual[i].Get());
        const auto* r = dynamic_cast<const GrValueColorSpace*>(outcome.required[i].Get());
        ASSERT_NE(a, nullptr);
        ASSERT_NE(r, nullptr);
        ASSERT_NE(a->GetColorSpace(), nullptr);
        ASSERT_NE(r->GetColorSpace(), nullptr);
        before.insert(std::to_string(a->GetColorSpace()->GetType()));
        after.insert(std::to_string(r->GetColorSpace()->GetType()));
    }
    EXPECT_EQ(before.count(std::to_string(GOColorSpaceResource::kDeviceCMYK)), 1u);
    EXPECT_EQ(before.count(std::to_string(GOColorSpaceResource::kDeviceGray)), 1u);
    EXPECT_EQ(after.count(std::to_string(GOColorSpaceResource::kDeviceGray)), 0u);
}

// The names the values show, each once; "?" for a value that is no colour space.
std::set<std::string> SpaceNames(const std::vector<GrValueRef>& values) {
    std::set<std::string> names;
    for (const GrValueRef& value : values) {
        const auto* space = dynamic_cast<const GrValueColorSpace*>(value.Get());
        GString name;
        if (space)
            space->GetName(name);
        const GBuffer bytes = name.Encode(GUtf8EncodingGet());
        names.insert(space ? std::string(bytes.Data(), size_t(bytes.Length())) : "?");
    }
    return names;
}

// The findings are read once the file has closed, from memory and again after the database
// wrote its slices to the store, as reports read them; then the database ends and the next file
// is opened and closed.
TEST_F(DeviceNRemapTest, FindingsAreReadAfterTheFileClosesAndOutliveIt) {
    // The message names both spaces, so the record keeps them.
    mDatabase->GetConfigurationPool().PushContext(
        GString("%Context%: %ActualColorSpace% to %RequiredColorSpace%"));
    Rules rules;
    rules.Set(GBuffer("Orange"), RemapRule(3, "Green", nullptr, {0.8, 0, 0.9, 0}));
    std::unique_ptr<GOVisitorBase> fix(GOVChangeDeviceNRemap(rules, 2).Clone());
    dynamic_cast<GrDefaultLogging&>(*fix).SetSeverity(GrDefaultLogging::kWarning);
    runlistfixture::Entries entries;
    runlistfixture::Expand({fix.get()}, entries);
    auto* entry = runlistfixture::EntryOf<GOVChangeDeviceNRemap>(entries);
    ASSERT_NE(entry, nullptr);
    const char* const kKeys[] = {"ActualColorSpace", "RequiredColorSpace"};
    std::set<std::string> whileOpen[2];
    int32_t pages = 0;
    {
        GODocument document(pikepdffixtures::PathOf(Fixture("remap.pdf")));
        pages = document.GetPageCount();
        Run(entries, document);
        for (int k = 0; k < 2; ++k)
            whileOpen[k] = SpaceNames(Values(document, entry->GetRecordConfiguration(), kKeys[k]));
    }
    mHeldSlices.clear();
    // The fixture's DeviceCMYK and DeviceGray colours are remapped; none becomes gray.
    EXPECT_EQ(whileOpen[0].count("Device CMYK color space"), 1u);
    EXPECT_EQ(whileOpen[0].count("Device grayscale color space"), 1u);
    EXPECT_EQ(whileOpen[1].count("Device grayscale color space"), 0u);
    EXPECT_EQ(whileOpen[1].count("?"), 0u);
    ASSERT_EQ(mDatabase->GetDocSliceCount(), 1);
    GrRDBSliceDoc& slice = *mDatabase->GetDocSlice(0);
    const auto namesAfterClose = [&](const char* key) {
        std::vector<GrValueRef> values;
        for (int32_t page = 0; page < pages; ++page) {
            const GSharedObject<GrRDBSlicePage> pageSlice = slice.FindPageSlice(page);
            if (!pageSlice.IsNull())
                for (const GrValueRef& value : finding::ValuesUnder(
                         pageSlice->GetRecord(entry->GetRecordConfiguration()), key))
                    values.push_back(value);
        }
        return SpaceNames(values);
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "from memory" : "from the store");
        for (int k = 0; k < 2; ++k)
            EXPECT_NO_THROW(EXPECT_EQ(namesAfterClose(kKeys[k]), whileOpen[k]));
        slice.GetPageSliceCache().WritePageSlices(mDatabase->GetBackingDocument());
    }
    RunListTest::TearDown();
    RunListTest::SetUp();
    EXPECT_NO_THROW(GODocument(pikepdffixtures::PathOf(Fixture("remap.pdf"))));
}

} // namespace govchangedevicenremaptest
