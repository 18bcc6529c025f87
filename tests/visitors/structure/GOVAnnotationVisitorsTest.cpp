/*
 * Runs select, check, change and remove actions for annotations, form fields and attachments over
 * PDFs that pikepdf scripts write, and compares the outcome with what other tools read from the
 * same files. RunActions expands the actions into entries and takes them one after another over
 * the document and its pages, which the fixture holds so that later entries and Save meet the same
 * page objects. Results are read from the annotations' selection state, from the record
 * configurations of the run's entries, or from the saved file. Saved files are judged by qpdf's
 * JSON, condensed by small Python scripts into one-line strings, and by pdftoppm renderings.
 * Findings therefore have to be read while the entries and the document still live, and page
 * objects let go before the next document is run.
 */
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotation.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVRemoveAnnot.h"
#include "visitors/structure/GOVChangeAnnotFlags.h"
#include "visitors/structure/GOVChangeAnnotPrintSetting.h"
#include "visitors/structure/GOVChangeFlattenAnnotations.h"
#include "visitors/structure/GOVChangeFlattenFormFields.h"
#include "visitors/structure/GOVChangeRemoveNameFromForm.h"
#include "visitors/structure/GOVCheckAnnotPrintSetting.h"
#include "visitors/structure/GOVCheckAnnotationType.h"
#include "visitors/structure/GOVCheckExternalLink.h"
#include "visitors/structure/GOVRemoveAttachments.h"
#include "visitors/structure/GOVRemoveFormFields.h"
#include "visitors/structure/GOVSelectAnnotAppearanceContentsFromAnnot.h"
#include "visitors/structure/GOVSelectAnnotation.h"
#include "visitors/structure/GOVSelectAnnotationByFlags.h"
#include "visitors/structure/GOVSelectAnnotationByPrint.h"
#include "visitors/structure/GOVSelectExtLinkAnnot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govannotationvisitorstest {

using Indices = std::vector<int>;
using runlistfixture::Entries;

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Settings are checked by the type of the value they carry, so the tests need both wrappers: the
// flag test hands a Long to a key that takes a Bool, and the kind test a Bool to a key that takes
// a Long, and both expect the value to be ignored.
GSharedObject<GValueImp> Long(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> Bool(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// Per annotation of the first page, as qpdf's JSON gives them: "<subtype> <F>" ("-" for an
// absent entry), joined by commas.
std::string QpdfAnnotations(const std::string& file) {
    // In qpdf's JSON the second element of "qpdf" maps "obj:n g R" to the objects; v() follows one
    // such reference and returns direct values unchanged. The script takes the first entry of the
    // root's /Kids as the page, so the fixture needs a flat page tree. "[1:]" strips the slash of
    // a name, and the "-" default becomes empty by it, which "or" turns back into "-". The shell
    // quotes both file and script in single quotes, so neither may contain one.
    std::string output;
    shellcommand::RunCommand(
        "qpdf --json --json-key=qpdf '" + file + "' | " + pikepdffixtures::kPython +
            " -c 'import json,sys\n"
            "d=json.load(sys.stdin)[\"qpdf\"][1]\n"
            "def v(x):\n"
            "    return d[\"obj:\"+x][\"value\"] if isinstance(x,str) and x.endswith(\" R\") "
            "else x\n"
            "root=next(o[\"value\"] for o in d.values() if isinstance(o,dict) and "
            "isinstance(o.get(\"value\"),dict) and o[\"value\"].get(\"/Type\")==\"/Catalog\")\n"
            "page=v(v(v(root[\"/Pages\"])[\"/Kids\"])[0])\n"
            "out=[]\n"
            "for a in v(page.get(\"/Annots\",[])):\n"
            "    a=v(a)\n"
            "    out.append(\"%s %s\"%(a.get(\"/Subtype\",\"-\")[1:] or "
            "\"-\",a.get(\"/F\",\"-\")))\n"
            "print(\",\".join(out))\n"
            "' 2>&1",
        &output);
    // The text ends in the newline of Python's print, which the expected strings must have too.
    // Python's error output is joined to it, so a failing script shows up as a mismatch with its
    // message.
    return output;
}

// The catalog's names dictionary as "<key>:<names of its Names array>" entries, or "none".
std::string QpdfNames(const std::string& file) {
    // Strings in the JSON carry the prefix "u:", which tells the keys of a Names array from the
    // references beside them; "e[2:]" cuts it off. The trees are sorted by key, so the result
    // doesn't depend on the dictionary's order, as in "EmbeddedFiles:a.txt JavaScript:keep". /Kids
    // of a name tree are not followed: a tree split into kids would come out with no names.
    std::string output;
    shellcommand::RunCommand(
        "qpdf --json --json-key=qpdf '" + file + "' | " + pikepdffixtures::kPython +
            " -c 'import json,sys\n"
            "d=json.load(sys.stdin)[\"qpdf\"][1]\n"
            "def v(x):\n"
            "    return d[\"obj:\"+x][\"value\"] if isinstance(x,str) and x.endswith(\" R\") "
            "else x\n"
            "root=next(o[\"value\"] for o in d.values() if isinstance(o,dict) and "
            "isinstance(o.get(\"value\"),dict) and o[\"value\"].get(\"/Type\")==\"/Catalog\")\n"
            "n=v(root.get(\"/Names\"))\n"
            "if n is None: print(\"none\")\n"
            "else: print(\" \".join(sorted(k[1:]+\":\"+\"|\".join(e[2:] for e in "
            "v(v(t).get(\"/Names\",[])) if isinstance(e,str) and e.startswith(\"u:\")) "
            "for k,t in n.items())))\n"
            "' 2>&1",
        &output);
    return output;
}

// Whether the catalog has the key, then per page "<annotations>|<XObjects with /OC>/<XObjects>",
// as qpdf's JSON gives them.
std::string QpdfPages(const std::string& file, const char* catalogKey) {
    // An XObject is a stream, which the JSON keeps under "stream" and not under "value", so s()
    // reads its dictionary where v() would fail. The catalog key is passed without its slash.
    // "True 0|1/2 0|0/1" reads: the key is there, page one has no annotations and two XObjects,
    // one of them with /OC, and page two has one XObject without it. Resources inherited from a
    // parent node are not looked up.
    std::string output;
    shellcommand::RunCommand(
        "qpdf --json --json-key=qpdf '" + file + "' | " + pikepdffixtures::kPython +
            " -c 'import json,sys\n"
            "d=json.load(sys.stdin)[\"qpdf\"][1]\n"
            "def v(x):\n"
            "    return d[\"obj:\"+x][\"value\"] if isinstance(x,str) and x.endswith(\" R\") "
            "else x\n"
            "def s(x):\n"
            "    o=d[\"obj:\"+x] if isinstance(x,str) else {}\n"
            "    return o[\"stream\"][\"dict\"] if \"stream\" in o else {}\n"
            "root=next(o[\"value\"] for o in d.values() if isinstance(o,dict) and "
            "isinstance(o.get(\"value\"),dict) and o[\"value\"].get(\"/Type\")==\"/Catalog\")\n"
            "out=[str(\"/" +
            std::string(catalogKey) +
            "\" in root)]\n"
            "for p in v(v(root[\"/Pages\"])[\"/Kids\"]):\n"
            "    p=v(p)\n"
            "    x=v(v(p.get(\"/Resources\",{})).get(\"/XObject\",{}))\n"
            "    oc=sum(1 for r in x.values() if \"/OC\" in s(r))\n"
            "    out.append(\"%d|%d/%d\"%(len(v(p.get(\"/Annots\",[]))),oc,len(x)))\n"
            "print(\" \".join(out))\n"
            "' 2>&1",
        &output);
    return output;
}

// The first page as pdftoppm renders it, as PPM bytes.
std::string Rendered(const std::string& file, const std::string& stem, bool hideAnnotations) {
    // With -singlefile pdftoppm adds no page number, so the output is the stem plus ".ppm". Each
    // call needs a stem of its own, or a later rendering would replace an earlier one.
    shellcommand::RunCommand(std::string("pdftoppm -r 72 -singlefile ") +
                             (hideAnnotations ? "-hide-annotations '" : "'") + file + "' '" + stem +
                             "' 2>&1");
    // The exit status isn't looked at: when no file was written the stream doesn't open and the
    // result is an empty string. Two failed renderings would compare equal, which is why the
    // flattening and form tests first assert that their reference image is not empty.
    std::ifstream in(stem + ".ppm", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Holds the fixture folders and the pages of the document being run. gtest creates a new object
// for each test, so the page list starts empty and the folders unset.
class GOVAnnotationVisitorsTest : public runlistfixture::RunListTest {
protected:
    // The base is set up first, then the tools are asked for before the script that needs Python
    // runs. The assertion wrapper is needed because a fatal failure inside WriteFixtures returns
    // from that function alone.
    void SetUp() override {
        runlistfixture::RunListTest::SetUp();
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/structure/make_annotation_fixtures.py", mFolder));
    }

    // Called just by the tests that use the flattening files, so the others don't depend on
    // pdftoppm here. Callers wrap it in ASSERT_NO_FATAL_FAILURE, since a fatal failure in here
    // would otherwise let the test body run on with mFlattenFolder unset.
    void NeedFlattenFixtures() {
        QZV_NEED_TOOLS("pdftoppm");
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/structure/make_flatten_fixtures.py", mFlattenFolder));
    }

    // Dereferences mFlattenFolder, so NeedFlattenFixtures must have succeeded before.
    std::string FlattenPath(const std::string& name) const {
        return mFlattenFolder->Path() + "/" + name;
    }

    std::string Path(const std::string& name) const { return mFolder->Path() + "/" + name; }

    // The actions expanded behind a select-all, each entry over the document node, the pages
    // and the end of the document, as a run goes.
    void RunActions(const std::vector<const GOVisitorBase*>& actions, GODocument& document,
                    Entries& entries) {
        // The entries are objects of their own, not the actions passed in. The caller owns them,
        // so findings can be read after the run; they have to be looked up by type or id among the
        // entries.
        runlistfixture::Expand(actions, entries);
        // Starts at the number of pages already held, so a second call fetches none twice.
        // SelectedBy and Save empty the list, so that the next document is read from its first
        // page.
        for (int32_t page = int32_t(mPages.size()); page < document.GetPageCount(); ++page)
            mPages.push_back(document.GetPage(page));
        // The document stays the current one until the function returns, which covers preparation,
        // processing and finishing of each entry.
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        // One entry goes over the whole document before the next one starts. That order lets a
        // remover or an operator find the complete selection left by the entries before it.
        // Severity, run and record configuration are set up before the first node is processed,
        // and LeaveDocument comes after the last page and before FinishRun.
        for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
            entry->SetSeverity(GrDefaultLogging::kWarning);
            entry->PrepareRun();
            entry->PrepareRecordConfiguration();
            document.Process(*entry);
            for (const GSharedObject<GOPage>& page : mPages)
                page->Process(*entry);
            entry->LeaveDocument(&document);
            entry->FinishRun();
        }
    }

    // The annotations of the first page that the top selection entries hold.
    Indices Selected(GODocument& document) {
        // Indices are appended in ascending order, so the expected lists must be written in that
        // order too. Pages after the first are not looked at.
        const GSharedObject<GOPage> page = document.GetPage(0);
        Indices selected;
        for (int32_t i = 0; i < page->GetAnnotationCount(); ++i)
            if (page->GetAnnotation(i)->IsSelected())
                selected.push_back(i);
        return selected;
    }

    // Opens the file anew for each call, so no selection of an earlier action is left over. The
    // indices are taken before the pages are let go, and the pages are let go while their document
    // still exists.
    Indices SelectedBy(const GOVisitorBase& select) {
        GODocument document(pikepdffixtures::PathOf(Path("annotations.pdf")));
        Entries entries;
        RunActions({&select}, document, entries);
        const Indices selected = Selected(document);
        mPages.clear();
        return selected;
    }

    // The own configuration of the run's entry with the id.
    static GrRecordConfiguration* RunConfiguration(const Entries& entries, int32_t id) {
        // Returns the first entry with the id, so with two entries of the same id the later one
        // can't be reached this way. The pointer belongs to the entry and lives no longer than it;
        // null means that the expansion held no such entry, which the callers that check for it
        // report as a failure.
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            if (entry->GetID() == id)
                return entry->GetRecordConfiguration();
        return nullptr;
    }

    // The pages' contents are written as a run's end writes them.
    void Save(GODocument& document, const std::string& target) {
        // Changes to page contents are held in the page objects, so they are committed before the
        // document is written; afterwards the pages are let go and a later run has to fetch them
        // again.
        for (const GSharedObject<GOPage>& page : mPages)
            page->CommitContent(true);
        const GADocSaveParams params(pikepdffixtures::PathOf(target), 1, 0, 0);
        document.Save(&params);
        mPages.clear();
        std::string output;
        // qpdf exits with a nonzero status for warnings as well as for errors, so a file that it
        // merely has to repair fails here too.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0)
            << output;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<scratch::ScratchFolder> mFlattenFolder;
    // Shared by RunActions, which fills and processes them, and Save, which commits their
    // contents. Entries of one run have to see the same objects, since what one of them does to a
    // page must reach the next.
    std::vector<GSharedObject<GOPage>> mPages;
};

// Fixture annotations: 0 Text /F 4, 1 Link URI, 2 Link GoToR /F 6, 3 Square /F 2, 4 Redact
// /F 0x204, 5 Caret /F 0x10, 6 "Blob" /F 4, 7 FileAttachment /F 4, 8 Link Launch,
// 9 Widget /F 4.
TEST_F(GOVAnnotationVisitorsTest, SelectsByKindFlagsPrintStateAndLinkAction) {
    // The action is held by its base type, so one table can mix the select classes, and each row
    // is run alone on a newly opened document.
    struct Case {
        const char* name;
        std::unique_ptr<GOVisitorBase> select;
        Indices selected;
    };
    // The kind and flag rows are bit masks. With mask 0x4 and false, annotations lacking the bit
    // are wanted: 1 and 8 have no /F, 3 has 2 and 5 has 0x10, while 4 with 0x204 has the bit and
    // stays out. Annotation 2 has /F 6, hidden and printing, and still counts as one that prints,
    // because the hidden bit isn't weighed. An empty mask selects nothing, whether the flags are
    // wanted or not. The external link mask 7 joins 0x1, 0x2 and 0x4, which the last three rows
    // take singly.
    Case cases[] = {
        {"every kind", std::make_unique<GOVSelectAnnotation>(-1), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"links", std::make_unique<GOVSelectAnnotation>(0x2), {1, 2, 8}},
        {"other kinds", std::make_unique<GOVSelectAnnotation>(0x40000000), {6}},
        {"redaction", std::make_unique<GOVSelectAnnotation>(0x2000000), {4}},
        {"no kinds", std::make_unique<GOVSelectAnnotation>(0), {}},
        {"hidden", std::make_unique<GOVSelectAnnotationByFlags>(0x2, true), {2, 3}},
        {"not printing", std::make_unique<GOVSelectAnnotationByFlags>(0x4, false), {1, 3, 5, 8}},
        {"locked contents", std::make_unique<GOVSelectAnnotationByFlags>(0x200, true), {4}},
        {"empty mask", std::make_unique<GOVSelectAnnotationByFlags>(0, true), {}},
        {"empty mask lacking", std::make_unique<GOVSelectAnnotationByFlags>(0, false), {}},
        {"prints", std::make_unique<GOVSelectAnnotationByPrint>(true), {0, 2, 4, 6, 7, 9}},
        {"does not print", std::make_unique<GOVSelectAnnotationByPrint>(false), {1, 3, 5, 8}},
        {"external links", std::make_unique<GOVSelectExtLinkAnnot>(7), {1, 2, 8}},
        {"URI links", std::make_unique<GOVSelectExtLinkAnnot>(0x4), {1}},
        {"GoToR links", std::make_unique<GOVSelectExtLinkAnnot>(0x1), {2}},
        {"Launch links", std::make_unique<GOVSelectExtLinkAnnot>(0x2), {8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SelectedBy(*c.select), c.selected);
    }
}

TEST_F(GOVAnnotationVisitorsTest, KindSetsReadAndWriteTheOldestVersionThatKeepsThem) {
    // A record stores the kind mask with a list of versions, and the same mask can mean different
    // kinds in different versions. The bit 0x40000000 stands for kinds that a version has no bit
    // for.
    struct Case {
        int32_t stored;
        // Empty: no version list in the record.
        std::vector<int32_t> versions;
        int32_t read;
    };
    // In an older record the bit for other kinds is widened to the bits added later: version 1
    // turns 0x40000001 into 0x4fff0001, version 2 adds 0x0ff80000 and version 3 adds 0x0e000000.
    // Without that bit, bits unknown to the version are dropped, so 0xc0000 in version 2 reads as
    // 0x40000. A record with no list reads as version 1, and of the list {1, 4} the 4 is used,
    // which keeps 0x2000000.
    const Case kReads[] = {
        {0x40000001, {1}, 0x4fff0001},
        {0x1, {1}, 0x1},
        {0x1 | 0x10000, {}, 0x1},
        {0x40000000, {2}, 0x4ff80000},
        {0x40000 | 0x80000, {2}, 0x40000},
        {0x40000000, {3}, 0x4e000000},
        {0x1000000 | 0x2000000, {3}, 0x1000000},
        {0x2000000, {1, 4}, 0x2000000},
        // Only versions above the reader's own: read as the oldest.
        {0x40000000, {5}, 0x4fff0000},
    };
    for (const Case& c : kReads) {
        SCOPED_TRACE(c.stored);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        // The mask and the versions are written by hand and not through WriteSettings, since that
        // would pick the version itself and could not produce these pairs.
        record.WriteLong(GOVSelectAnnotation::kTypesTag, c.stored);
        if (!c.versions.empty()) {
            GTable<int32_t> versions;
            for (int32_t v : c.versions)
                versions.Append(v);
            record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
        }
        // Both visitors start with no kinds, so what they return comes from the record. They read
        // the same tag and have to interpret it alike; a change to the reading of one must be made
        // for the other.
        GOVSelectAnnotation select(0);
        select.ReadSettings(record);
        EXPECT_EQ(select.GetKinds(), c.read);
        GOVCheckAnnotationType check(0);
        check.ReadSettings(record);
        EXPECT_EQ(check.GetKinds(), c.read);
    }
    // The expected version is the lowest one that reads the mask back unchanged. 0x4fff0001 can go
    // out as version 1, because widening adds nothing new to it. 0x42000000 needs version 4:
    // version 3 would read it as 0x4e000000. 0x10000 without the bit for other kinds needs version
    // 2, since version 1 would drop it.
    const struct {
        int32_t kinds;
        int32_t version;
    } kWrites[] = {
        {0x1, 1},     {0x4fff0001, 1}, {0x40000000, 4}, {0x10000, 2},   {0x4ff80000, 2},
        {0x80000, 3}, {0x4e000000, 3}, {0x42000000, 4}, {0x2000000, 4}, {-1, 1},
    };
    for (const auto& c : kWrites) {
        SCOPED_TRACE(c.kinds);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        GOVSelectAnnotation(c.kinds).WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        // Exactly one version is listed, and the mask beside it is stored as it is; the version
        // alone tells a reader how to take it.
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        int32_t stored = 0;
        EXPECT_TRUE(record.ReadLong(GOVSelectAnnotation::kTypesTag, stored));
        EXPECT_EQ(stored, c.kinds);
    }
}

TEST_F(GOVAnnotationVisitorsTest, FlagKeysSetTheirBitsAndWrongKindsAreIgnored) {
    // Starts with mask 0x2. Hidden set to false clears that bit, LockedContents adds 0x200, and
    // Print is given a number instead of a Bool and leaves 0x4 unset, so 0x200 remains. The values
    // are taken over by LoadSettings, so the getters are asked after it.
    GOVSelectAnnotationByFlags select(0x2, true);
    select.SetSetting(GBuffer("Hidden"), Bool(false));
    select.SetSetting(GBuffer("LockedContents"), Bool(true));
    select.SetSetting(GBuffer("Print"), Long(1));
    select.SetSetting(GBuffer("Required"), Bool(false));
    select.LoadSettings();
    EXPECT_EQ(select.GetMask(), 0x200);
    EXPECT_FALSE(select.GetRequired());
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    select.WriteSettings(record);
    GTable<int32_t> versions;
    record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
    ASSERT_EQ(versions.GetCount(), 1);
    // The mask decides the version: 0x200 is written as version 2, while the mask 0x4 further
    // down, also with Required false, goes out as version 1.
    EXPECT_EQ(versions[0], 2);
    // The change action reads what the select action wrote, so the two share one record layout. It
    // is built with the opposite values, mask 0 and true, so that both results must have come from
    // the record.
    GOVChangeAnnotFlags change(0, true);
    change.ReadSettings(record);
    EXPECT_EQ(change.GetMask(), 0x200);
    EXPECT_FALSE(change.GetRequired());
    GOVChangeAnnotFlags plain(0x4, false);
    recordfile::RecordDocument second;
    const GOTaggedRecord other(second.Record(), false, false);
    plain.WriteSettings(other);
    // The table still holds the 2 of the first record. Reading has to replace it: if the new value
    // were appended, index 0 would still give 2.
    other.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
    EXPECT_EQ(versions[0], 1);

    // -1 is the mask with each bit set. The value of the wrong type must leave it standing, and
    // not turn it into 0 or 1; the number after it shows that the key itself works.
    GOVSelectAnnotation kinds(-1);
    kinds.SetSetting(GBuffer("AnnotationTypes"), Bool(true));
    kinds.LoadSettings();
    EXPECT_EQ(kinds.GetKinds(), -1);
    kinds.SetSetting(GBuffer("AnnotationTypes"), Long(0x2));
    kinds.LoadSettings();
    EXPECT_EQ(kinds.GetKinds(), 0x2);
}

TEST_F(GOVAnnotationVisitorsTest, TypeCheckReportsDisplayTextsAndCustom) {
    GODocument document(pikepdffixtures::PathOf(Path("annotations.pdf")));
    GOVCheckAnnotationType check(GOVCheckAnnotationType::kAllKinds);
    // The run works on expanded entries, not on this object. The shared state is created before
    // the expansion, and the test later asks this object, not the entry, whether it is violated.
    check.CreateSharedState();
    Entries entries;
    RunActions({&check}, document, entries);
    auto* run = runlistfixture::EntryOf<GOVCheckAnnotationType>(entries);
    ASSERT_NE(run, nullptr);
    GrRecordConfiguration* configuration = run->GetRecordConfiguration();
    EXPECT_EQ(Instances(document, configuration), 10);
    std::set<std::string> texts;
    std::set<int32_t> ids;
    // Kinds with a display text are filed as strings and the unknown "Blob" as a message id, so
    // each value is tried as both. The sets merge the three links into one "Hyperlink": ten
    // instances give seven texts and one id.
    for (const GrValueRef& value : Values(document, configuration, "AnnotationName")) {
        if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
            texts.insert(Utf8(text->GetText()));
        else if (const auto* id = dynamic_cast<const GrValueStringID*>(value.Get()))
            ids.insert(id->GetID());
    }
    EXPECT_EQ(texts, (std::set<std::string>{"Text", "Hyperlink", "Square", "Redaction",
                                            "File attachment", "Widget", "Caret"}));
    EXPECT_EQ(ids, (std::set<int32_t>{4303018}));
    EXPECT_TRUE(check.IsViolated());

    GODocument again(pikepdffixtures::PathOf(Path("annotations.pdf")));
    GOVCheckAnnotationType links(0x2);
    Entries linkEntries;
    RunActions({&links}, again, linkEntries);
    EXPECT_EQ(Instances(again, runlistfixture::EntryOf<GOVCheckAnnotationType>(linkEntries)
                                   ->GetRecordConfiguration()),
              3);
}

TEST_F(GOVAnnotationVisitorsTest, PrintAndLinkChecksReportTheirCandidates) {
    struct Case {
        const char* name;
        std::unique_ptr<GOVisitorBase> check;
        int instances;
        int32_t message;
    };
    // The two print rows split the ten annotations into six and four. The print check has a
    // message for each of its two settings, while the external link check files the same message
    // whichever link actions it looks for.
    Case cases[] = {
        {"prints", std::make_unique<GOVCheckAnnotPrintSetting>(true), 6, 4308488},
        {"does not print", std::make_unique<GOVCheckAnnotPrintSetting>(false), 4, 4308489},
        {"external links", std::make_unique<GOVCheckExternalLink>(7), 3, 4308492},
        {"URI links", std::make_unique<GOVCheckExternalLink>(4), 1, 4308492},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GODocument document(pikepdffixtures::PathOf(Path("annotations.pdf")));
        Entries entries;
        RunActions({c.check.get()}, document, entries);
        // The findings are in the expanded entry, so it is looked up by the id of the action that
        // was passed in.
        GrRecordConfiguration* configuration = RunConfiguration(entries, c.check->GetID());
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), c.message);
        EXPECT_EQ(Instances(document, configuration), c.instances);
        mPages.clear();
    }
    // A new value through the pane changes the candidates at once.
    GOVCheckAnnotPrintSetting check(true);
    // Built for printing annotations, which would give six findings; the four expected at the end
    // are those that don't print, so the new value must have replaced the one from the
    // constructor.
    check.SetSetting(GBuffer("PrintSet"), Bool(false));
    check.LoadSettings();
    GODocument document(pikepdffixtures::PathOf(Path("annotations.pdf")));
    Entries entries;
    RunActions({&check}, document, entries);
    EXPECT_EQ(Instances(document, RunConfiguration(entries, check.GetID())), 4);
}

TEST_F(GOVAnnotationVisitorsTest, FlagAndPrintFixesChangeOnlyWhatDiffers) {
    struct Case {
        const char* name;
        std::unique_ptr<GOVisitorBase> fix;
        int changed;
        const char* after;
    };
    // An annotation counts as changed when its flags really differ afterwards. Clearing hidden
    // touches two, 6 to 4 and 2 to 0, and a link without /F gets none written. Setting 0x20
    // touches ten: a missing /F becomes 32 and 516 becomes 548. Setting print adds 4 but leaves
    // hidden alone, so 2 becomes 6. Clearing print takes 516 to 512 and 4 to 0, where the entry
    // stays with the value 0.
    Case cases[] = {
        {"clear hidden", std::make_unique<GOVChangeAnnotFlags>(0x2, false), 2,
         "Text 4,Link -,Link 4,Square 0,Redact 516,Caret 16,Blob 4,FileAttachment 4,Link -,Widget "
         "4"},
        {"set no-view", std::make_unique<GOVChangeAnnotFlags>(0x20, true), 10,
         "Text 36,Link 32,Link 38,Square 34,Redact 548,Caret 48,Blob 36,FileAttachment 36,Link 32,"
         "Widget 36"},
        {"set print", std::make_unique<GOVChangeAnnotPrintSetting>(true), 4,
         "Text 4,Link 4,Link 6,Square 6,Redact 516,Caret 20,Blob 4,FileAttachment 4,Link 4,Widget "
         "4"},
        {"clear print", std::make_unique<GOVChangeAnnotPrintSetting>(false), 6,
         "Text 0,Link -,Link 2,Square 2,Redact 512,Caret 16,Blob 0,FileAttachment 0,Link -,"
         "Widget 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case names contain spaces, so the path does as well; the helpers put it in quotes
        // for the shell.
        const std::string target = Path(std::string("fixed-") + c.name + ".pdf");
        {
            GODocument document(pikepdffixtures::PathOf(Path("annotations.pdf")));
            Entries entries;
            RunActions({c.fix.get()}, document, entries);
            EXPECT_EQ(Instances(document, RunConfiguration(entries, c.fix->GetID())), c.changed);
            Save(document, target);
        }
        EXPECT_EQ(QpdfAnnotations(target), std::string(c.after) + "\n");
    }
}

TEST_F(GOVAnnotationVisitorsTest, RemoversTakeTheSelectedAnnotationsOff) {
    const std::string direct = Path("removed-direct.pdf");
    {
        GODocument document(pikepdffixtures::PathOf(Path("annotations.pdf")));
        GOVSelectAnnotation links(0x2);
        GOVRemoveAnnot remove;
        Entries entries;
        // The select comes first: the remover takes what is selected when its turn comes, and
        // without the select it would find the result of the leading select-all.
        RunActions({&links, &remove}, document, entries);
        auto* run = runlistfixture::EntryOf<GOVRemoveAnnot>(entries);
        ASSERT_NE(run->GetRemovedConfiguration(), nullptr);
        EXPECT_EQ(run->GetRemovedConfiguration()->GetContext()->GetMessageID(), 4308122);
        // Removals are counted in a configuration of their own, with its own message. Links 1, 2
        // and 8 make the three.
        EXPECT_EQ(Instances(document, run->GetRemovedConfiguration()), 3);
        Save(document, direct);
    }
    EXPECT_EQ(QpdfAnnotations(direct),
              "Text 4,Square 2,Redact 516,Caret 16,Blob 4,FileAttachment 4,Widget 4\n");
    // The default remover hands annotations to its own annotation remover, which reports them;
    // it reports nothing of them itself.
    const std::string byDefault = Path("removed-default.pdf");
    {
        GODocument document(pikepdffixtures::PathOf(Path("annotations.pdf")));
        // Text and the bit for other kinds, so annotations 0 and 6 go, the latter being the
        // "Blob".
        GOVSelectAnnotation text(0x1 | 0x40000000);
        GOVDefaultRemove remove;
        Entries entries;
        RunActions({&text, &remove}, document, entries);
        EXPECT_EQ(
            Instances(document,
                      runlistfixture::EntryOf<GOVDefaultRemove>(entries)->GetRecordConfiguration()),
            0);
        Save(document, byDefault);
    }
    EXPECT_EQ(QpdfAnnotations(byDefault),
              "Link -,Link 6,Square 2,Redact 516,Caret 16,FileAttachment 4,Link -,Widget 4\n");
}

TEST_F(GOVAnnotationVisitorsTest, AttachmentRemovalKeepsCollectionsAndOtherScripts) {
    struct Case {
        const char* file;
        int removedFiles;
        int removedAnnotations;
        const char* attachments;
        const char* names;
        const char* annotations;
    };
    // Attachments and their annotations are counted apart. A collection keeps its embedded files
    // and the compatibility script beside them, yet its file attachment annotation is still
    // removed. Elsewhere the files go and the script "keep" stays. Where files were the sole
    // names, the names dictionary itself leaves the catalog, which QpdfNames prints as "none".
    const Case kCases[] = {
        {"attachments.pdf", 1, 1, "", "JavaScript:keep\n", "Text 4\n"},
        {"collection.pdf", 0, 1, "a.txt",
         "EmbeddedFiles:a.txt JavaScript:"
         "ADBE::FileAttachmentsCompatibility|keep\n",
         "Text 4\n"},
        {"onlyfiles.pdf", 1, 0, "", "none\n", "\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        const std::string target = Path(std::string("stripped-") + c.file);
        {
            GODocument document(pikepdffixtures::PathOf(Path(c.file)));
            GOVRemoveAttachments remove;
            Entries entries;
            RunActions({&remove}, document, entries);
            auto* run = runlistfixture::EntryOf<GOVRemoveAttachments>(entries);
            ASSERT_NE(run, nullptr);
            EXPECT_EQ(Instances(document, run->GetRemovedFilesConfiguration()), c.removedFiles);
            EXPECT_EQ(Instances(document, run->GetRemovedAnnotationConfiguration()),
                      c.removedAnnotations);
            Save(document, target);
        }
        std::string listed;
        shellcommand::RunCommand("qpdf --list-attachments '" + target + "' 2>&1", &listed);
        // A row that names an attachment wants it listed; otherwise "a.txt" must be missing from
        // the list.
        if (*c.attachments)
            EXPECT_NE(listed.find(c.attachments), std::string::npos) << listed;
        else
            EXPECT_EQ(listed.find("a.txt"), std::string::npos) << listed;
        EXPECT_EQ(QpdfNames(target), c.names);
        EXPECT_EQ(QpdfAnnotations(target), c.annotations);
    }
}

// Per page, the /Name entries of the XObjects its resources hold ("-" for none), as qpdf's
// JSON gives them.
std::string QpdfXObjectNames(const std::string& file) {
    // Here v() follows a reference only if the object has a "value". XObjects are streams and have
    // none, so their references stay strings, which the lookup of the stream dictionary needs.
    // Names are sorted within a page and pages are parted by a space: "Fm0=/Fm0,Fm1=-" is a form
    // with /Name followed by one without.
    std::string output;
    shellcommand::RunCommand(
        "qpdf --json --json-key=qpdf '" + file + "' | " + pikepdffixtures::kPython +
            " -c 'import json,sys\n"
            "d=json.load(sys.stdin)[\"qpdf\"][1]\n"
            "def v(x):\n"
            "    return d[\"obj:\"+x][\"value\"] if isinstance(x,str) and x.endswith(\" R\") "
            "and \"value\" in d[\"obj:\"+x] else x\n"
            "root=next(o[\"value\"] for o in d.values() if isinstance(o,dict) and "
            "isinstance(o.get(\"value\"),dict) and o[\"value\"].get(\"/Type\")==\"/Catalog\")\n"
            "out=[]\n"
            "for p in v(v(root[\"/Pages\"])[\"/Kids\"]):\n"
            "    x=v(v(v(p)[\"/Resources\"]).get(\"/XObject\",{}))\n"
            "    "
            "out.append(\",\".join(k[1:]+\"=\"+d[\"obj:\"+r][\"stream\"][\"dict\"].get(\"/"
            "Name\",\"-\") "
            "for k,r in sorted(x.items())))\n"
            "print(\" \".join(out))\n"
            "' 2>&1",
        &output);
    return output;
}

TEST_F(GOVAnnotationVisitorsTest, XObjectNamesGoOnceAndEachDrawingIsReported) {
    const std::string target = Path("unnamed.pdf");
    // Pins down the input first, so that names missing later are known to have been removed by the
    // run.
    ASSERT_EQ(QpdfXObjectNames(Path("names.pdf")), "Fm0=/Fm0,Fm1=-,Im0=/Im0 Im0=/Im0 Im0=/Im0\n");
    {
        GODocument document(pikepdffixtures::PathOf(Path("names.pdf")));
        GOVChangeRemoveNameFromForm change;
        Entries entries;
        RunActions({&change}, document, entries);
        auto* run = runlistfixture::EntryOf<GOVChangeRemoveNameFromForm>(entries);
        ASSERT_NE(run, nullptr);
        // An image drawn on three pages is reported on each, though its name can be taken off just
        // once. The form counts on the first page alone, and Fm1, which has no /Name, adds nothing
        // there.
        EXPECT_EQ(PageInstances(document, run->GetImageConfiguration()),
                  (std::vector<int>{1, 1, 1}));
        EXPECT_EQ(PageInstances(document, run->GetFormConfiguration()),
                  (std::vector<int>{1, 0, 0}));
        Save(document, target);
    }
    // The pages draw copies without /Name (under names of their own); the first page's
    // resources may keep the originals it no longer draws.
    const std::string after = QpdfXObjectNames(target);
    // Cuts off the first page, which ends at the first space. The remainder may hold "=-" but no
    // "=/", which would be a /Name still present. The output has to contain a space, since substr
    // throws for a position past the end.
    const std::string others = after.substr(after.find(' '));
    EXPECT_EQ(others.find("=/"), std::string::npos) << after;
    QZV_NEED_TOOLS("pdftoppm");
    // Taking the names off must not alter what is drawn. The images are compared inside
    // EXPECT_TRUE, so a difference doesn't print their binary contents.
    EXPECT_TRUE(Rendered(target, Path("unnamed"), false) ==
                Rendered(Path("names.pdf"), Path("named"), false));
}

// Over all pages: the annotations with a /Subtype name and those of them whose /F has Print, as
// qpdf's JSON gives them ("<all> <printing>").
std::string QpdfAnnotationCounts(const std::string& file) {
    // Pages come from qpdf's own "pages" list, so nested page trees are covered, unlike in the
    // other scripts. References to missing objects stay strings and are filtered out with entries
    // that are no dictionary or lack a /Subtype name. "or []" covers an /Annots that resolves to
    // null. Print is bit 4 of /F, and a missing /F counts as 0.
    std::string output;
    shellcommand::RunCommand(
        "qpdf --json --json-key=pages --json-key=qpdf '" + file + "' | " +
            pikepdffixtures::kPython +
            " -c 'import json,sys\n"
            "j=json.load(sys.stdin)\n"
            "d=j[\"qpdf\"][1]\n"
            "def v(x):\n"
            "    return d[\"obj:\"+x].get(\"value\") if isinstance(x,str) and x.endswith(\" R\") "
            "and \"obj:\"+x in d else x\n"
            "a=[v(r) for p in j[\"pages\"] for r in v(v(p[\"object\"]).get(\"/Annots\",[])) "
            "or []]\n"
            "a=[x for x in a if isinstance(x,dict) and isinstance(x.get(\"/Subtype\"),str) and "
            "x[\"/Subtype\"].startswith(\"/\")]\n"
            "f=[x for x in a if isinstance(v(x.get(\"/F\",0)),int) and v(x.get(\"/F\",0))&4]\n"
            "print(len(a),len(f))\n"
            "' 2>&1",
        &output);
    return output;
}

TEST_F(GOVAnnotationVisitorsTest, CorpusAnnotationsAreCountedAsQpdfListsThem) {
    QZV_NEED_CORPUS();
    const char* const kFiles[] = {
        "pdfjs/annotation-freetext.pdf",      "pdfjs/annotation-highlight.pdf",
        "pdfjs/annotation-line.pdf",          "pdfjs/annotation-link-text-popup.pdf",
        "pdfjs/annotation-square-circle.pdf", "pdfjs/annotation-text-widget.pdf",
        "pdfjs/annotation_hidden_print.pdf",  "pdfjs/file_url_link.pdf",
        "pdfjs/multimedia_annotations.pdf",   "pdfjs/tracemonkey_with_annotations.pdf",
        "qpdf/annotations-rotated-90.pdf",
    };
    for (const char* name : kFiles) {
        SCOPED_TRACE(name);
        const std::string file = testtools::CorpusPath(name);
        std::istringstream expected(QpdfAnnotationCounts(file));
        int all = -1;
        int printing = -1;
        // If the script printed a message instead of numbers, the first extraction fails and the
        // second leaves printing at -1, so the assertion below also catches a failed command.
        expected >> all >> printing;
        ASSERT_GE(printing, 0);
        GODocument document(pikepdffixtures::PathOf(file));
        GOVCheckAnnotationType types(GOVCheckAnnotationType::kAllKinds);
        GOVCheckAnnotPrintSetting prints(true);
        Entries entries;
        // Both checks go through one run, and their counts are told apart by id. The first check
        // must not disturb the selection that the second one works on.
        RunActions({&types, &prints}, document, entries);
        EXPECT_EQ(Instances(document, RunConfiguration(entries, types.GetID())), all);
        EXPECT_EQ(Instances(document, RunConfiguration(entries, prints.GetID())), printing);
        mPages.clear();
    }
}

TEST_F(GOVAnnotationVisitorsTest, AppearanceContentsFollowTheirAnnotationsSelection) {
    ASSERT_NO_FATAL_FAILURE(NeedFlattenFixtures());
    struct Case {
        const char* name;
        int32_t kinds;
        int32_t action;
        bool paths;
        bool page;
    };
    // render.pdf: an empty page content and two annotations whose appearances paint one path
    // each.
    const Case kCases[] = {
        {"none selected, outside selected", 0, 1, false, true},
        {"all selected, outside not", -1, 0, true, false},
        {"none selected, outside not", 0, 0, false, false},
        {"all selected, outside selected", -1, 1, true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GODocument document(pikepdffixtures::PathOf(FlattenPath("render.pdf")));
        const std::vector<GSharedObject<GOPage>> pages = selectionchain::PagesOf(document);
        GOVSelectOperator all(GOVSelectOperator::kSelectAll);
        GOVSelectAnnotation annotations(c.kinds);
        GOVSelectAnnotAppearanceContentsFromAnnot contents(c.action);
        EXPECT_EQ(contents.OperandCount(), 1);
        // The operator takes one operand, the annotation selection just before it in the chain.
        // The select-all stands at the bottom and would show through as selected paths if the
        // operator failed to replace its operand's result.
        selectionchain::Run(document, pages, {&all, &annotations, &contents});
        const std::vector<selectionchain::Seen> seen = selectionchain::Collect(document, pages);
        const std::vector<selectionchain::Seen> paths = selectionchain::OfKind(seen, 21);
        // Two paths are required first, since with none found the loop over them would pass
        // without comparing anything.
        ASSERT_EQ(paths.size(), 2u);
        for (const selectionchain::Seen& path : paths)
            EXPECT_EQ(path.selected, c.paths);
        EXPECT_EQ(selectionchain::SelectedPages(seen),
                  c.page ? std::vector<int32_t>{1} : std::vector<int32_t>{});
    }
}

TEST_F(GOVAnnotationVisitorsTest, PlacementMapsTheBoxOntoTheRectangle) {
    struct Case {
        const char* name;
        GRectBase<double> box;
        GRectBase<double> rect;
        int32_t rotate;
        bool placed;
        GMatrix matrix;
    };
    // The box is scaled to the rectangle, then turned counterclockwise about the rectangle's upper
    // left corner. Moved box: 75/15 gives 5 and 20/10 gives 2, and x starts at 80 + 5*5 = 105.
    // Quarter turn: the scales are 4 and 2 and the fixed corner is (20, 120), so the box origin at
    // (20, 100) swings to (40, 120). A box without width or height can't be scaled and is refused.
    const Case kCases[] = {
        {"scaled", {0, 0, 10, 10}, {20, 20, 60, 60}, 0, true, {4, 0, 0, 4, 20, 20}},
        {"moved box", {-5, 0, 10, 10}, {80, 30, 155, 50}, 0, true, {5, 0, 0, 2, 105, 30}},
        {"quarter turn", {0, 0, 10, 10}, {20, 100, 60, 120}, 90, true, {0, 4, -2, 0, 40, 120}},
        {"half turn", {0, 0, 10, 10}, {20, 100, 60, 120}, -180, true, {-4, 0, 0, -2, 20, 140}},
        {"three quarters", {0, 0, 10, 10}, {20, 100, 60, 120}, 270, true, {0, -4, 2, 0, 0, 120}},
        {"no width", {0, 0, 0, 10}, {20, 20, 60, 60}, 0, false, {}},
        {"no height", {0, 5, 10, 5}, {20, 20, 60, 60}, 0, false, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GMatrix matrix;
        ASSERT_EQ(GOVChangeFlattenAnnotations::Placement(c.box, c.rect, c.rotate, matrix),
                  c.placed);
        // For a refused box no matrix is expected, and the one in the table is just a filler.
        if (!c.placed)
            continue;
        const double got[] = {matrix.mA, matrix.mB, matrix.mC, matrix.mD, matrix.mE, matrix.mF};
        const double want[] = {c.matrix.mA, c.matrix.mB, c.matrix.mC,
                               c.matrix.mD, c.matrix.mE, c.matrix.mF};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(got[i], want[i], 1e-9) << i;
    }
}

TEST_F(GOVAnnotationVisitorsTest, FlatteningDrawsPrintingAppearancesAndRemovesEveryAnnotation) {
    ASSERT_NO_FATAL_FAILURE(NeedFlattenFixtures());
    const std::string target = FlattenPath("flattened.pdf");
    {
        GODocument document(pikepdffixtures::PathOf(FlattenPath("flatten.pdf")));
        GOVChangeFlattenAnnotations flatten;
        Entries entries;
        RunActions({&flatten}, document, entries);
        auto* run = runlistfixture::EntryOf<GOVChangeFlattenAnnotations>(entries);
        ASSERT_NE(run, nullptr);
        // The counts add up: three drawn, one not printing, one hidden and two without a usable
        // appearance make the seven that the remover reports below. An annotation that isn't drawn
        // is thus removed all the same.
        EXPECT_EQ(PageInstances(document, run->GetFlattenedConfiguration()),
                  (std::vector<int>{2, 1}));
        EXPECT_EQ(Instances(document, run->GetNotPrintingConfiguration()), 1);
        EXPECT_EQ(Instances(document, run->GetHiddenConfiguration()), 1);
        // The widget without an appearance for its state and the appearance without width.
        EXPECT_EQ(Instances(document, run->GetNoAppearanceConfiguration()), 2);
        // No remover was passed in; its entry comes from the expansion of the flattening action.
        auto* remove = runlistfixture::EntryOf<GOVRemoveAnnot>(entries);
        ASSERT_NE(remove, nullptr);
        EXPECT_EQ(Instances(document, remove->GetRemovedConfiguration()), 7);
        Save(document, target);
    }
    // Two forms on the first page, one keeping the layer; one on the second.
    EXPECT_EQ(QpdfPages(target, "OCProperties"), "True 0|1/2 0|0/1\n");
}

TEST_F(GOVAnnotationVisitorsTest, FlattenedPrintingAnnotationsRenderAsBefore) {
    ASSERT_NO_FATAL_FAILURE(NeedFlattenFixtures());
    const std::string input = FlattenPath("render.pdf");
    const std::string target = FlattenPath("rendered.pdf");
    {
        GODocument document(pikepdffixtures::PathOf(input));
        GOVChangeFlattenAnnotations flatten;
        Entries entries;
        RunActions({&flatten}, document, entries);
        Save(document, target);
    }
    // The form dictionary is gone from the catalog, the page has no annotations left, and its two
    // appearances are now XObjects of the page.
    EXPECT_EQ(QpdfPages(target, "AcroForm"), "False 0|0/2\n");
    const std::string before = Rendered(input, FlattenPath("before"), false);
    // Guards the comparison below, which two empty results would pass.
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(Rendered(target, FlattenPath("after"), false) == before);
}

TEST_F(GOVAnnotationVisitorsTest, FormFieldsGoWithTheirFormWhateverTheSelection) {
    ASSERT_NO_FATAL_FAILURE(NeedFlattenFixtures());
    const std::string input = FlattenPath("forms.pdf");
    const std::string shown = Rendered(input, FlattenPath("shown"), false);
    const std::string hidden = Rendered(input, FlattenPath("hidden"), true);
    ASSERT_FALSE(shown.empty());
    // The annotations must be visible in the input. If both images were equal, the comparisons at
    // the end could not tell flattening from removal.
    ASSERT_FALSE(shown == hidden);
    struct Case {
        const char* name;
        bool flatten;
        bool onlyLinks;
        int findings;
        const char* annotations;
        const char* pages;
    };
    // The link survives in each row, as it is no form field. With links selected the two widgets
    // stay and nothing is reported, yet the form dictionary still leaves the catalog: its removal
    // doesn't depend on the selection. Flattening differs from removal by the two XObjects that
    // take the widgets' place.
    const Case kCases[] = {
        {"removed", false, false, 2, "Link -\n", "False 1|0/0\n"},
        {"flattened", true, false, 2, "Link -\n", "False 1|0/2\n"},
        {"links selected", false, true, 0, "Widget 4,Widget 4,Link -\n", "False 3|0/0\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string target = FlattenPath(std::string("forms-") + c.name + ".pdf");
        {
            GODocument document(pikepdffixtures::PathOf(input));
            GOVSelectAnnotation links(0x2);
            GOVRemoveFormFields remove;
            GOVChangeFlattenFormFields flatten;
            std::vector<const GOVisitorBase*> actions;
            // Without this select the action meets the result of the leading select-all, which
            // includes the widgets.
            if (c.onlyLinks)
                actions.push_back(&links);
            // The two pointers have unrelated class types, so one is cast to the base to give the
            // conditional a common type. The action is last in the list, which the lookup through
            // back() relies on.
            actions.push_back(c.flatten ? static_cast<const GOVisitorBase*>(&flatten) : &remove);
            Entries entries;
            RunActions(actions, document, entries);
            EXPECT_EQ(Instances(document, RunConfiguration(entries, actions.back()->GetID())),
                      c.findings);
            // Flattening ends with the annotation remover, which takes the widgets before the
            // form-field removal comes to them.
            if (c.flatten) {
                auto* removed = runlistfixture::EntryOf<GOVRemoveAnnot>(entries);
                ASSERT_NE(removed, nullptr);
                EXPECT_EQ(Instances(document, removed->GetRemovedConfiguration()), 2);
                EXPECT_EQ(
                    Instances(document, RunConfiguration(entries, GOVRemoveFormFields::kVisitorID)),
                    0);
            }
            Save(document, target);
        }
        EXPECT_EQ(QpdfAnnotations(target), c.annotations);
        EXPECT_EQ(QpdfPages(target, "AcroForm"), c.pages);
        // In the remaining row the widgets are still annotations, so neither reference image is
        // the one to expect.
        if (!c.onlyLinks) {
            // The output is rendered with annotations hidden, so what shows must come from the
            // page contents: after flattening that equals the input with its annotations, after
            // removal the input without them.
            EXPECT_TRUE(Rendered(target, FlattenPath(std::string("out-") + c.name), true) ==
                        (c.flatten ? shown : hidden));
        }
    }
}

} // namespace govannotationvisitorstest
