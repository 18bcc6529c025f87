// The access-control check and the checks and fixes of alternate presentations, sub-page
// navigation and enforced viewer preferences over pikepdf fixtures; fixed files are read back
// with qpdf's JSON, pass qpdf --check and render as the input did.
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotation.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/conformance/GOVChangeRemoveAdditionalActions.h"
#include "visitors/conformance/GOVChangeRemoveAltPresentations.h"
#include "visitors/conformance/GOVChangeRemoveEnforcedViewerPreferences.h"
#include "visitors/conformance/GOVChangeRemoveSubPageNavigation.h"
#include "visitors/conformance/GOVCheckAccessControl.h"
#include "visitors/conformance/GOVCheckAdditionalActions.h"
#include "visitors/conformance/GOVCheckAltPresentations.h"
#include "visitors/conformance/GOVCheckAnnotFlags.h"
#include "visitors/conformance/GOVCheckAppearances.h"
#include "visitors/conformance/GOVCheckEnforcedViewerPreferences.h"
#include "visitors/conformance/GOVCheckSubPageNavigation.h"
#include "visitors/conformance/GOVCheckXFAForm.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govaccessandinteractivefeaturestest {

// Renders the first page of the file at 36 dpi and answers the bytes of the image, header
// included, so comparing two results with == compares the page size as well as each pixel. The
// image stays on disk as stem plus ".ppm", so the two files of a comparison need different stems,
// as with "before" and "after" below.
std::string RenderedPage(const std::string& file, const std::string& stem) {
    // With -singlefile pdftoppm adds no page number to the output name, which is why the name
    // opened on the next line is known without the page count.
    shellcommand::RunCommand("pdftoppm -r 36 -singlefile '" + file + "' '" + stem + "' 2>&1");
    std::ifstream in(stem + ".ppm", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The catalog's /Names keys, /ViewerPreferences keys and the first page's keys, as qpdf's JSON
// gives them.
std::string QpdfFeatures(const std::string& file) {
    // The second element of qpdf's JSON array maps "obj:N G R" to each object and "trailer" to the
    // trailer. The helper r in the script follows one indirect reference and passes direct values
    // through, so a dictionary is found whether it is stored inline or as an object of its own.
    // The output is one line of three fields, with "-" for a dictionary or key that is absent:
    // "/Dests /PrintScaling -" means one key in each dictionary and no /PresSteps on the page.
    std::string output;
    shellcommand::RunCommand(
        "qpdf --json=2 --json-key=qpdf '" + file + "' | " + pikepdffixtures::kPython +
            " -c 'import json,sys\n"
            "o=json.load(sys.stdin)[\"qpdf\"][1]\n"
            "r=lambda v: o[\"obj:\"+v][\"value\"] if isinstance(v,str) and v.endswith(\" R\") "
            "else v\n"
            "root=r(o[\"trailer\"][\"value\"][\"/Root\"])\n"
            "names=r(root.get(\"/Names\"))\n"
            "vp=r(root.get(\"/ViewerPreferences\"))\n"
            "page=r(r(r(root[\"/Pages\"])[\"/Kids\"])[0])\n"
            "keys=lambda d: \",\".join(sorted(d)) if isinstance(d,dict) else \"-\"\n"
            "print(keys(names)+\" \"+keys(vp)+\" \"+(\"PresSteps\" if \"/PresSteps\" in page "
            "else \"-\"))\n"
            "' 2>&1",
        &output);
    return output;
}

// Runs the checks and fixes over the access fixtures. A test opens a fixture through In, runs a
// visitor with the inherited Run, and reads the findings back from the document's record for one
// of the visitor's configurations.
class GOVAccessAndInteractiveFeaturesTest : public documentrun::DocumentRunTest {
protected:
    // The base class is set up before anything else is used. A fatal failure while the fixtures
    // are written ends SetUp, and gtest then leaves out the test body, so no test dereferences an
    // empty mFixtures.
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        QZV_NEED_TOOLS("pdftoppm");
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/conformance/make_access_fixtures.py", mFixtures));
    }

    // The name need not exist yet: the tests also use this for the files they save and for the
    // stems of rendered pages, which puts them beside the fixtures.
    std::string In(const std::string& name) const { return mFixtures->Path() + "/" + name; }

    // Counts the entries under "Instances" in the configuration's record, one for each time the
    // finding was reported.
    int Instances(GODocument& document, GrRecordConfiguration* configuration) {
        return int(finding::IDsUnder(RecordOf(document, configuration), "Instances").size());
    }

    // Collects the values under "Key" that are byte buffers and passes over values of another
    // type. The strings are built from pointer and length, so they do not depend on a terminating
    // zero.
    std::vector<std::string> Keys(GODocument& document, GrRecordConfiguration* configuration) {
        std::vector<std::string> keys;
        for (const GrValueRef& value :
             finding::ValuesUnder(RecordOf(document, configuration), "Key"))
            if (const auto* bytes = dynamic_cast<const GrValueBuffer*>(value.Get()))
                keys.emplace_back(bytes->GetBytes().Data(), size_t(bytes->GetBytes().Length()));
        // Sorting makes the result independent of the order in which the keys were reported, so an
        // expected list has to be written in sorted order too, such as "DocMDP" before "Other".
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    // gtest creates a new fixture object for each test, so the files are written anew for each one
    // and a test cannot rely on a file that another test saved.
    std::unique_ptr<scratch::ScratchFolder> mFixtures;
};

// Each case runs one check with its own flags over one file and compares all three kinds of
// finding: /Perms itself, single keys in it, and digests.
TEST_F(GOVAccessAndInteractiveFeaturesTest, AccessControlReportsEachKeyThatIsNotAllowed) {
    struct Case {
        const char* name;
        const char* file;
        int32_t flags;
        bool digests;
        int perms;
        std::vector<std::string> keys;
        int digestFindings;
    };
    // A cleared bit forbids something. 13 is 8+4+1 and lacks 2, so DocMDP is reported and UR is
    // not; 11 is 8+2+1 and lacks 4, so it is the other way round; 12 lacks 1 as well, so /Perms
    // itself is reported. A /Perms of another type yields nothing even with flags 0.
    const Case kCases[] = {
        {"no Perms", "noperms.pdf", 13, true, 0, {}, 0},
        {"Perms of another type", "permsname.pdf", 0, true, 0, {}, 0},
        {"Perms not allowed", "permsempty.pdf", 12, false, 1, {}, 0},
        {"default flags", "permsmixed.pdf", 13, false, 0, {"DocMDP", "Other"}, 0},
        {"DocMDP allowed, digests checked", "permsmixed.pdf", 11, true, 0, {"Other", "UR"}, 4},
        // Without bit 1 the DocMDP signature is reported as a key and not looked into.
        {"DocMDP not allowed, digests asked",
         "permsmixed.pdf",
         13,
         true,
         0,
         {"DocMDP", "Other"},
         0},
        {"a Reference that is no array", "permsnoref.pdf", 11, true, 0, {}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GODocument document(structurefixtures::PathOf(In(c.file)));
        GOVCheckAccessControl check(c.flags, c.digests);
        // The tests that read IsViolated create the shared state before the check runs; those that
        // only count findings do without it.
        check.CreateSharedState();
        Run(check, document);
        EXPECT_EQ(Instances(document, check.GetPermsConfiguration()), c.perms);
        EXPECT_EQ(Instances(document, check.GetKeyConfiguration()), int(c.keys.size()));
        EXPECT_EQ(Keys(document, check.GetKeyConfiguration()), c.keys);
        EXPECT_EQ(Instances(document, check.GetDigestConfiguration()), c.digestFindings);
        // The flag has to agree with the records: for flags 11 over permsmixed.pdf the sum is
        // 0+2+4, so it is set, and for noperms.pdf the sum is 0, so it stays clear.
        EXPECT_EQ(check.IsViolated(), c.perms + c.keys.size() + c.digestFindings > 0);
    }
}

// Settings are written in the lowest version that can hold them. 13 with digests is version 1 and
// stores neither value, other flags with digests need version 2 and the flags tag, and digests
// switched off needs version 3, which stores both values even when the flags are 13.
TEST(GOVAccessControlRecordsTest, RecordsKeepTheOlderFormatsWhereTheyCan) {
    struct Case {
        int32_t flags;
        bool digests;
        int32_t version;
        bool hasFlags;
        bool hasDigests;
    };
    const Case kCases[] = {
        {13, true, 1, false, false},
        {11, true, 2, true, false},
        {13, false, 3, true, true},
        {3, false, 3, true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.version);
        GOVCheckAccessControl check(c.flags, c.digests);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        check.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        int32_t flags = 0;
        bool digests = false;
        // The results of ReadLong and ReadBool tell whether the tag is in the record, and that is
        // what is compared here, not the value read.
        EXPECT_EQ(record.ReadLong(GOVCheckAccessControl::kFlagsTag, flags), c.hasFlags);
        EXPECT_EQ(record.ReadBool(GOVCheckAccessControl::kCheckDigestsTag, digests), c.hasDigests);
        // This starts from 0 and false, so in the first case, where the record has neither tag,
        // the expected 13 and true show that ReadSettings fills in defaults for missing tags and
        // does not keep the old values.
        GOVCheckAccessControl read(0, false);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetPermissionFlags(), c.flags);
        EXPECT_EQ(read.GetCheckDigests(), c.digests);
    }
}

TEST(GOVAccessControlRecordsTest, LoadingTheSettingsClearsTheDigestBits) {
    GOVCheckAccessControl check(0x7f, true);
    check.PublishValues();
    check.LoadSettings();
    // Only the low four bits survive the load: 0x7f becomes 0xf. The digest choice is a setting of
    // its own and stays true.
    EXPECT_EQ(check.GetPermissionFlags(), 0xf);
    EXPECT_TRUE(check.GetCheckDigests());
    // "UR" true means that UR is reported.
    check.SetSetting(GBuffer("UR"), GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    // An integer where a boolean is expected counts as not set, so bit 1 is cleared. Together with
    // UR, which clears 4, 0xf becomes 0xa.
    check.SetSetting(GBuffer("Allow"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    check.LoadSettings();
    EXPECT_EQ(check.GetPermissionFlags(), 0xa);
}

// Runs the presence checks over a file that has all the features, removes them, and reads the
// saved file back with qpdf, so the result does not rest on the visitors' own view of the
// document.
TEST_F(GOVAccessAndInteractiveFeaturesTest, PresenceChecksAndFixesOfInteractiveFeatures) {
    {
        GODocument document(structurefixtures::PathOf(In("features.pdf")));
        GOVCheckAltPresentations alternates;
        GOVCheckEnforcedViewerPreferences enforced;
        for (GOVisitorBase* check : std::vector<GOVisitorBase*>{&alternates, &enforced}) {
            Run(*check, document);
            EXPECT_EQ(InstancesOf(document, *check), 1);
        }
        GOVCheckSubPageNavigation steps;
        EXPECT_EQ(steps.GetID(), 4393);
    }
    // Establishes that the features are in the input; without this the comparison after the fix
    // could pass on a file that never had them.
    EXPECT_EQ(QpdfFeatures(In("features.pdf")),
              "/AlternatePresentations,/Dests /Enforce,/PrintScaling PresSteps\n");
    const std::string target = In("nofeatures.pdf");
    {
        GODocument document(structurefixtures::PathOf(In("features.pdf")));
        GOVChangeRemoveAltPresentations alternates;
        GOVChangeRemoveEnforcedViewerPreferences enforced;
        // The Change methods answer 3 where they removed something and 0 where they found nothing
        // to remove.
        EXPECT_EQ(alternates.ChangeDocument(&document), 3);
        EXPECT_EQ(enforced.ChangeDocument(&document), 3);
        GOVChangeRemoveSubPageNavigation steps;
        const GSharedObject<GOPage> page = document.GetPage(0);
        EXPECT_EQ(steps.ChangePage(page.Get()), 3);
        // The second call finds the page already changed in memory, before any save, so the fix
        // can be repeated without effect.
        EXPECT_EQ(steps.ChangePage(page.Get()), 0);
        // The result goes to a path of its own, which leaves features.pdf unchanged for the
        // rendering comparison below. The document is closed at the end of this block, before qpdf
        // and pdftoppm read the saved file.
        const GADocSaveParams params(structurefixtures::PathOf(target), 1, 0, 0);
        document.Save(&params);
    }
    std::string output;
    EXPECT_TRUE(structurefixtures::QpdfChecks(target, output)) << output;
    // Only the targeted entries are gone: /Dests and /PrintScaling were in the same dictionaries
    // and have to stay.
    EXPECT_EQ(QpdfFeatures(target), "/Dests /PrintScaling -\n");
    EXPECT_EQ(RenderedPage(In("features.pdf"), In("before")), RenderedPage(target, In("after")));

    // An /Enforce name is no enforcement to the check, yet the fix removes it; /Names that is
    // no dictionary is left alone.
    GODocument document(structurefixtures::PathOf(In("enforcename.pdf")));
    GOVCheckEnforcedViewerPreferences enforced;
    Run(enforced, document);
    EXPECT_EQ(InstancesOf(document, enforced), 0);
    GOVCheckAltPresentations alternates;
    Run(alternates, document);
    EXPECT_EQ(InstancesOf(document, alternates), 0);
    GOVChangeRemoveAltPresentations removeAlternates;
    EXPECT_EQ(removeAlternates.ChangeDocument(&document), 0);
    GOVChangeRemoveEnforcedViewerPreferences removeEnforced;
    EXPECT_EQ(removeEnforced.ChangeDocument(&document), 3);
    GOVChangeRemoveSubPageNavigation steps;
    EXPECT_EQ(steps.ChangePage(document.GetPage(0).Get()), 0);
}

TEST_F(GOVAccessAndInteractiveFeaturesTest, AdditionalActionsOfEveryPlace) {
    // The places of the document-level finding, in order.
    auto places = [this](GODocument& document, GOVisitorBase& visitor) {
        // Each value under "AALocation" is a table of string IDs. The IDs are kept in the order of
        // the record and not sorted, because the expectations below compare the order as well.
        std::vector<int32_t> ids;
        for (const GrValueRef& value : finding::ValuesUnder(
                 RecordOf(document, visitor.GetRecordConfiguration()), "AALocation"))
            if (const auto* table = dynamic_cast<const GrValueTable*>(value.Get()))
                for (int32_t i = 0; i < table->GetCount(); ++i)
                    if (const auto* id = dynamic_cast<const GrValueStringID*>(table->GetAt(i)))
                        ids.push_back(id->GetID());
        return ids;
    };
    {
        GODocument document(structurefixtures::PathOf(In("aa.pdf")));
        GOVCheckAdditionalActions check;
        check.CreateSharedState();
        Run(check, document);
        EXPECT_EQ(places(document, check), (std::vector<int32_t>{4310486, 4310489}));
        EXPECT_TRUE(check.IsViolated());
        const GSharedObject<GOPage> page = document.GetPage(0);
        check.CheckPage(page.Get());
        check.CheckAnnotation(page->GetAnnotations()[0]);
    }
    const std::string target = In("noaa.pdf");
    {
        GODocument document(structurefixtures::PathOf(In("aa.pdf")));
        GOVChangeRemoveAdditionalActions remove;
        Run(remove, document);
        // The fix records the same two places as the check did, so a run of the fix reports what
        // it removed.
        EXPECT_EQ(places(document, remove), (std::vector<int32_t>{4310486, 4310489}));
        const GSharedObject<GOPage> page = document.GetPage(0);
        EXPECT_EQ(remove.ChangePage(page.Get()), 3);
        EXPECT_EQ(remove.ChangeAnnotation(page->GetAnnotations()[0]), 3);
        // The run above already removed the document-level actions, so nothing is left here, while
        // the page and the annotation still had theirs and answered 3. The run therefore covers
        // the document only, and pages and annotations have to be changed by calls of their own
        // before the save.
        EXPECT_EQ(remove.ChangeDocument(&document), 0);
        const GADocSaveParams params(structurefixtures::PathOf(target), 1, 0, 0);
        document.Save(&params);
    }
    std::string output;
    EXPECT_TRUE(structurefixtures::QpdfChecks(target, output)) << output;
    // No /AA is left anywhere.
    shellcommand::RunCommand("qpdf --json=2 '" + target + "' | grep -c '\"/AA\"' 2>&1", &output);
    // grep -c prints 0 when no line matches but exits with status 1, so the printed count is
    // compared and not the result of the command.
    EXPECT_EQ(output, "0\n");
    EXPECT_EQ(RenderedPage(In("aa.pdf"), In("before")), RenderedPage(target, In("after")));
}

TEST_F(GOVAccessAndInteractiveFeaturesTest, XFAFormsAndNeedsRendering) {
    struct Case {
        const char* file;
        bool logNeedsRendering;
        int xfa;
        int needsRendering;
    };
    // The first two cases use the same file, so only the constructor argument can account for the
    // difference in the second finding. An /XFA that is a stream or an array is reported, one that
    // is a name is not.
    const Case kCases[] = {
        {"xfastream.pdf", true, 1, 1}, {"xfastream.pdf", false, 1, 0}, {"xfaarray.pdf", true, 1, 0},
        {"xfaname.pdf", true, 0, 0},   {"noperms.pdf", true, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file + std::string(c.logNeedsRendering ? " logged" : ""));
        GODocument document(structurefixtures::PathOf(In(c.file)));
        GOVCheckXFAForm check(c.logNeedsRendering);
        // Read before the run, as the severity the constructor gives the check.
        EXPECT_EQ(check.GetSeverity(), GrDefaultLogging::kError);
        check.CreateSharedState();
        Run(check, document);
        EXPECT_EQ(Instances(document, check.GetXFAConfiguration()), c.xfa);
        EXPECT_EQ(Instances(document, check.GetNeedsRenderingConfiguration()), c.needsRendering);
        EXPECT_EQ(check.IsViolated(), c.xfa + c.needsRendering > 0);
    }
    for (bool logged : {false, true}) {
        SCOPED_TRACE(logged);
        GOVCheckXFAForm check(logged);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        check.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions[0], logged ? 2 : 1);
        EXPECT_EQ(record.Has(GOVCheckXFAForm::kLogNeedsRenderingTag), logged);
        // Starting from the opposite value shows that ReadSettings assigns in both cases. For
        // false the record holds no tag, and its absence has to be read as false.
        GOVCheckXFAForm read(!logged);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetLogNeedsRendering(), logged);
    }
}

TEST_F(GOVAccessAndInteractiveFeaturesTest, AnnotationFlagsThatAreNotAsRequired) {
    struct Case {
        int32_t mask;
        bool required;
        std::vector<bool> violated; // per annotation: F 0, F 3, F 516
    };
    // With required true an annotation is violated when the masked bit is missing: for mask 4, F 0
    // and F 3 lack it, while 516 is 512+4 and has it. With required false it is violated when
    // masked bits are set: mask 3 meets only F 3, and mask 512 only F 516.
    const Case kCases[] = {
        {4, true, {true, true, false}},
        {3, false, {false, true, false}},
        {512, false, {false, false, true}},
        {1, false, {false, true, false}},
    };
    GODocument document(structurefixtures::PathOf(In("flags.pdf")));
    const GSharedObject<GOPage> page = document.GetPage(0);
    GTable<GOAnnotation*>& annotations = page->GetAnnotations();
    // The loops below index both the annotations and the expected values up to 3, so a different
    // count has to end the test here.
    ASSERT_EQ(annotations.GetCount(), 3);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.mask);
        for (int32_t a = 0; a < 3; ++a) {
            // A new check for each annotation, since a violation found on one would otherwise
            // still be set when the next is asked.
            GOVCheckAnnotFlags check(c.mask, c.required);
            check.CreateSharedState();
            check.CheckAnnotation(annotations[a]);
            EXPECT_EQ(check.IsViolated(), c.violated[size_t(a)]) << "annotation " << a;
        }
    }
}

TEST(GOVAnnotFlagsSettingsTest, FlagKeysNamesAndRecords) {
    const GBuffer key = GOVCheckAnnotFlags::AnnotFlagSettingKey(512);
    EXPECT_EQ(std::string(key.Data(), size_t(key.Length())), "LockedContents");
    // 3 is two flags at once, and only a single flag has a setting key, so the answer is empty.
    EXPECT_EQ(GOVCheckAnnotFlags::AnnotFlagSettingKey(3).Length(), 0);
    EXPECT_EQ(GOVCheckAnnotFlags::AnnotFlagNameID(4), 4310467);
    EXPECT_EQ(GOVCheckAnnotFlags::AnnotFlagNameID(1024), 4310474);
    for (int32_t mask : {5, 512 | 1}) {
        SCOPED_TRACE(mask);
        GOVCheckAnnotFlags check(mask, true);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        check.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        // Bit 512 alone decides the version: 5 is written as version 1, and 513 as version 2.
        EXPECT_EQ(versions[0], (mask & 512) ? 2 : 1);
        GOVCheckAnnotFlags read(1, false);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetMask(), mask);
        EXPECT_TRUE(read.GetRequired());
    }
    // A flag key of another value kind clears its bit.
    GOVCheckAnnotFlags check(1, false);
    check.SetSetting(GBuffer("Hidden"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    check.SetSetting(GBuffer("Invisible"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    check.LoadSettings();
    // The mask starts at 1, Hidden adds 2, and the integer given for Invisible clears 1, which
    // leaves 2.
    EXPECT_EQ(check.GetMask(), 2);
    EXPECT_FALSE(check.GetRequired());
}

TEST_F(GOVAccessAndInteractiveFeaturesTest, AppearancesAgainstTheRulesOfEachVersion) {
    struct Case {
        int32_t version;
        // Per annotation of the fixture, in order.
        std::vector<bool> violated;
    };
    // ISO 19005-1 6.5.3 and 19005-2 6.3.3: AP holds only N; a button field's N is a
    // subdictionary (the widget after the Circle, and the kid whose parent field is a button has
    // a stream, which is wrong), any other field's N a stream; a field without AP is reported.
    const Case kCases[] = {
        {6, {true, true, true, false, false, false, true, false, true, true}},
        {7, {true, true, true, true, false, false, true, false, true, true}},
        {8, {true, true, true, true, false, false, true, false, true, true}},
        {3, {false, false, false, false, false, false, false, false, false, false}},
    };
    GODocument document(structurefixtures::PathOf(In("appearances.pdf")));
    const GSharedObject<GOPage> page = document.GetPage(0);
    GTable<GOAnnotation*>& annotations = page->GetAnnotations();
    ASSERT_EQ(annotations.GetCount(), 10);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.version);
        for (int32_t a = 0; a < 10; ++a) {
            GOVCheckAppearances check(c.version);
            check.CreateSharedState();
            check.CheckAnnotation(annotations[a]);
            EXPECT_EQ(check.IsViolated(), c.violated[size_t(a)]) << "annotation " << a;
        }
    }
    for (int32_t version : {3, 6, 7}) {
        SCOPED_TRACE(version);
        // The need-appearances finding belongs to the document, so it takes a run and not
        // CheckAnnotation. Version 3 reports it too, although it reports none of the annotations.
        GOVCheckAppearances check(version);
        Run(check, document);
        EXPECT_EQ(
            Instances(document, check.GetConfiguration(GOVCheckAppearances::kNeedAppearances)), 1);
        GODocument other(structurefixtures::PathOf(In("needfalse.pdf")));
        GOVCheckAppearances none(version);
        Run(none, other);
        EXPECT_EQ(Instances(other, none.GetConfiguration(GOVCheckAppearances::kNeedAppearances)),
                  0);
        recordfile::RecordDocument record;
        const GOTaggedRecord tagged(record.Record(), false, false);
        check.WriteSettings(tagged);
        // Version 6 is the default and is left out of the record. The reader starts from 0, so it
        // can answer 6 only by taking the missing tag for that default.
        EXPECT_EQ(tagged.Has(GOVCheckAppearances::kVersionTag), version != 6);
        GOVCheckAppearances read(0);
        read.ReadSettings(tagged);
        EXPECT_EQ(read.GetStandardVersion(), version);
    }
}

} // namespace govaccessandinteractivefeaturestest
