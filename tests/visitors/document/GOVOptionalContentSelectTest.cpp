/*
 * Checks the visitors that select, collect or guard page objects by their optional content, mostly
 * against a walk of the same content streams done by a Python script. Both sides reduce a painted
 * object to a text line, its kind followed by its memberships, so the tests compare plain lists
 * whose order and repeats count. A visitor first works on a page and leaves its selection on the
 * objects; a recording visitor then passes over that page and copies lines and selection state
 * out. The document must be set as the current one during these passes, and the spacing of the
 * lines matters because the expectations are picked by substring.
 */
#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODefaultExHandler.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOMark.h"
#include "model/elements/GOPath.h"
#include "model/native/GOOCGroupBase.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOOCProperties.h"
#include "pdf/objects/GAArray.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "visitors/document/GOVCollectLayers.h"
#include "visitors/document/GOVRenderingGuardForOptionalContent.h"
#include "visitors/document/GOVSelectObjectsInOCGroup.h"
#include "visitors/document/GOVSelectOptionalContent.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/services/GOOCMemberships.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govoptionalcontentselecttest {

using Lines = std::vector<std::string>;

// Converts to UTF-8 so that names can be compared with the script's output as plain bytes.
std::string NameOf(const GADict& dict) {
    GString name;
    dict.TryGetText("Name", name);
    return GString::ToStdString(name, GUtf8EncodingGet());
}

// A layer by its /Name, a membership dictionary as OCMD(...) of its layers' names.
std::string Describe(const GOOCGroupBase* membership) {
    // A plain layer ends here; only a membership dictionary goes on to have its groups listed.
    if (!membership->IsMemberDict())
        return NameOf(membership->GetDict());
    std::string text = "OCMD(";
    const GAObject groups = membership->GetDict().Get("OCGs");
    // Only an array is listed: an OCGs entry of another type, or none, gives "OCMD()".
    if (groups.GetType() == GAObjectImp::kArray) {
        const GAArray list(groups);
        // The comma has no space after it, so layers A and B give "OCMD(A,B)"; IsHiddenLine
        // searches for ",B" and relies on this.
        for (int32_t i = 0; i < list.GetCount(); ++i)
            text += (i > 0 ? "," : "") + NameOf(GADict(list.Get(i)));
    }
    return text + ")";
}

// Each membership brings its own leading space: none gives "path:", A and B give "path: A B".
// HasMembership tells the two apart by the space after the colon.
std::string Line(const char* kind, const GOOCMemberships::List& list) {
    std::string line = std::string(kind) + ":";
    for (int32_t i = 0; i < list.GetCount(); ++i)
        line += " " + Describe(list[i]);
    return line;
}

// Every painted object as "kind: memberships" with whether it is selected on top and its whole
// selection stack.
class Recorder : public GOVDefault {
public:
    // Holds copies only, so a recording stays usable after the page has been processed again or
    // its selection has changed.
    struct Seen {
        std::string line;
        bool selected;
        int32_t stack;
    };

    // Takes in every object kind, so that the strategy holds back none of the kinds recorded
    // below.
    Recorder() { mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds)); }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    void VisitPath(GOPath* path) override { Record("path", path); }
    void VisitImage(GOImage* image) override { Record("image", image); }
    void EnterForm(GOForm* form) override { Record("form", form); }
    void VisitMark(GOMark* mark) override { Record("mark", mark); }
    // An annotation's memberships come from a call of their own, not from the one Record uses. The
    // "annotation" prefix lets tests drop these lines where the Python walk, which covers content
    // streams, is the reference.
    void VisitAnnotation(GOAnnotation* annotation) override {
        GOOCMemberships::List list;
        GOOCMemberships::AppendAnnotationOCMembership(annotation, list);
        seen.push_back(
            {Line("annotation", list), annotation->IsSelected(), annotation->GetSelectionStack()});
    }

    // Keeps walk order and duplicates, so a comparison also fails on a swapped or doubled object.
    Lines Selected() const {
        Lines out;
        for (const Seen& s : seen)
            if (s.selected)
                out.push_back(s.line);
        return out;
    }
    // Covers unselected objects too, so two recordings of an unchanged page can be compared entry
    // by entry.
    std::vector<int32_t> Stacks() const {
        std::vector<int32_t> out;
        for (const Seen& s : seen)
            out.push_back(s.stack);
        return out;
    }

    std::vector<Seen> seen;

private:
    void Record(const char* kind, GOObject* object) {
        GOOCMemberships::List list;
        GOOCMemberships::CollectOCMemberships(object, list);
        seen.push_back({Line(kind, list), object->IsSelected(), object->GetSelectionStack()});
    }

    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};

// The painted objects as a walk of the content streams by pikepdf lists them.
Lines WalkOfPython(const std::string& file) {
    std::string output;
    // The error stream is merged into the output so that a failing script's message shows in the
    // test log. The check is an EXPECT because gtest's ASSERT macros need a function returning
    // void.
    EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/visitors/services/oc_membership_walk.py '" +
                                           file + "' 2>&1",
                                       &output),
              0)
        << output;
    Lines lines;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        // A last line without a newline runs to the end of the output; start then becomes size + 1
        // and the loop ends.
        if (end == std::string::npos)
            end = output.size();
        std::string line = output.substr(start, end - start);
        // Trailing spaces go so that "path: " from the script equals the "path:" that Line builds
        // for an object without memberships.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Layer B is off by default, and the membership dictionary needs A and B on.
bool IsHiddenLine(const std::string& line) {
    // " B" finds "path: B" and "path: A B", ",B" finds "path: OCMD(A,B)". This holds for the
    // fixtures' layer names only: another name starting with B would match as well.
    return line.find(" B") != std::string::npos || line.find(",B") != std::string::npos;
}

bool HasMembership(const std::string& line) {
    return line.find(": ") != std::string::npos;
}

class GOVOptionalContentSelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs for each test; a fatal failure while writing the fixtures stops the test before its
        // body opens a missing file.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/services/make_oc_membership_fixtures.py", mFolder));
    }

    std::string Path(const char* name) const { return mFolder->Path(name); }

    // Each visitor over the document (its hook) and the page, in order; then the recorder.
    static Recorder Walk(GODocument& document, const GSharedObject<GOPage>& page,
                         const std::vector<GOVisitor*>& visitors) {
        // Keeps the document current for the visitors and for the recorder, until the function
        // returns.
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        for (GOVisitor* visitor : visitors) {
            // Processing starts at the page, so the document hook is called by hand, and before
            // the page.
            visitor->VisitDocument(&document);
            page->Process(*visitor);
        }
        Recorder recorder;
        page->Process(recorder);
        return recorder;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

TEST_F(GOVOptionalContentSelectTest, ModesAgreeWithAWalkOfTheContentStreams) {
    for (const char* file : {"layers.pdf", "plain.pdf"}) {
        SCOPED_TRACE(file);
        const Lines walked = WalkOfPython(Path(file));
        // With an empty walk both lists could be empty and the comparisons below would pass
        // without testing anything.
        ASSERT_FALSE(walked.empty());
        struct Case {
            int32_t mode;
            bool (*wanted)(const std::string&);
        };
        // An object without memberships, such as "path:", is expected under modes 2, 4 and 16, but
        // not under 1, 3, 8 or 32.
        const Case kCases[] = {
            {1, [](const std::string& l) { return HasMembership(l); }},
            {3, [](const std::string& l) { return HasMembership(l); }},
            {2, [](const std::string& l) { return !HasMembership(l); }},
            {4, [](const std::string& l) { return !IsHiddenLine(l); }},
            {16, [](const std::string& l) { return !IsHiddenLine(l); }},
            {8, [](const std::string& l) { return IsHiddenLine(l); }},
            {32, [](const std::string& l) { return IsHiddenLine(l); }},
        };
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.mode);
            // Opened anew for each mode, so no selection from the mode before is left on the
            // objects.
            GODocument document(pikepdffixtures::PathOf(Path(file)));
            const GSharedObject<GOPage> page = document.GetPage(0);
            GOVSelectOptionalContent select(c.mode);
            const Recorder seen = Walk(document, page, {&select});
            Lines expected;
            for (const std::string& line : walked)
                if (c.wanted(line))
                    expected.push_back(line);
            Lines selected;
            for (const std::string& line : seen.Selected())
                if (line.rfind("annotation", 0) != 0)
                    selected.push_back(line);
            EXPECT_EQ(selected, expected);
        }
    }
}

TEST_F(GOVOptionalContentSelectTest, ObjectsOfOneLayerAndCollectedMemberships) {
    GODocument document(pikepdffixtures::PathOf(Path("layers.pdf")));
    const GSharedObject<GOPage> page = document.GetPage(0);
    GOOCProperties* properties = document.LoadOptionalContent(false);
    ASSERT_NE(properties, nullptr);
    GOOCGroup* c = properties->FindGroupByName(GString("C"), false);
    ASSERT_NE(c, nullptr);
    GOVSelectObjectsInOCGroup select(c);
    const Recorder seen = Walk(document, page, {&select});
    Lines expected;
    // Kind names are lower case, so " C" can only come from a membership, as in "image: C".
    for (const std::string& line : WalkOfPython(Path("layers.pdf")))
        if (line.find(" C") != std::string::npos)
            expected.push_back(line);
    Lines selected;
    for (const std::string& line : seen.Selected())
        if (line.rfind("annotation", 0) != 0)
            selected.push_back(line);
    EXPECT_EQ(selected, expected);

    // Distinct memberships in walk order: A, the dictionary, B, C from the page, the
    // annotation's C once.
    GTable<GOOCGroupBase*> used;
    GODefaultExHandler handler;
    GOVCollectLayers collect(used, handler);
    // The scope inside Walk ended when it returned, so the document has to be made current again
    // for the collector.
    finding::ContextScope scope;
    scope.Add(GOContextStack::SetCurrentDocument(&document));
    RunOnAllPages(collect, document);
    std::vector<std::string> names;
    for (int32_t i = 0; i < used.GetCount(); ++i)
        names.push_back(Describe(used[i]));
    EXPECT_EQ(names, (std::vector<std::string>{"A", "OCMD(A,B)", "B", "C"}));
}

TEST_F(GOVOptionalContentSelectTest, GuardSelectsTheVisibleContentAndRestoresTheStacks) {
    // With 0 the guard is expected to select all visible objects, with 1 only those that were
    // selected before it began.
    for (int32_t within : {0, 1}) {
        SCOPED_TRACE(within);
        GODocument document(pikepdffixtures::PathOf(Path("layers.pdf")));
        const GSharedObject<GOPage> page = document.GetPage(0);
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        // Everything selected, then the paths alone on top.
        GOVSelectOperator all(GOVSelectOperator::kSelectAll);
        page->Process(all);
        GOVSelectType paths(GOObjectKindSet(21));
        page->Process(paths);
        // Taken ahead of Begin, as the reference both for the selection during the guard and for
        // the stacks after it.
        Recorder before;
        page->Process(before);
        GOVRenderingGuardForOptionalContent guard(page.Get(), within);
        guard.Begin();
        Recorder during;
        page->Process(during);
        guard.End();
        Recorder after;
        page->Process(after);
        // Compares whole stacks, not just the top, so a level left behind by the guard shows even
        // where the top is right.
        EXPECT_EQ(after.Stacks(), before.Stacks());
        Lines expected;
        // An unselected "image: A" is expected with 0 but not with 1; a selected "path: B" is
        // expected with neither, because its layer is hidden.
        for (const Recorder::Seen& s : before.seen)
            if ((!within || s.selected) && !IsHiddenLine(s.line))
                expected.push_back(s.line);
        EXPECT_EQ(during.Selected(), expected);
    }
}

} // namespace govoptionalcontentselecttest

namespace govoptionalcontentselecttest {

// Needs no document, so it stands outside the fixture class and runs without Python.
TEST(GOVOptionalContentSelectSettingsTest, DescriptionAndRecord) {
    struct Case {
        int32_t mode;
        const char* description;
    };
    // The text for mode 3 is expected with its %1 placeholder still in place.
    const Case kCases[] = {
        {1, "Select content that is optional"},
        {8, "Select content that is by default invisible"},
        {3, "Select content that is %1"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.mode);
        GOVSelectOptionalContent select(c.mode);
        GString text;
        select.GetDescription(text);
        EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), c.description);
    }
}

} // namespace govoptionalcontentselecttest
