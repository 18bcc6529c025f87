// Optional-content memberships of the objects of a page written by pikepdf
// (make_oc_membership_fixtures.py), walked by the model as visitors walk it, against a walk of the
// same content streams with pikepdf's content parser (oc_membership_walk.py).
#include "visitors/services/GOOCMemberships.h"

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
#include "model/elements/GOOCGroup.h"
#include "model/elements/GOPath.h"
#include "model/native/GOOCGroupBase.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOOCProperties.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goocmembershipstest {

using M = GOOCMemberships;

// The result of TryGetText is not looked at, so a dictionary without /Name raises nothing here; it
// shows up only as a different line in the comparisons.
std::string NameOf(const GADict& dict) {
    GString name;
    dict.TryGetText("Name", name);
    return GString::ToStdString(name, GUtf8EncodingGet());
}

// A layer by its /Name, a membership dictionary as OCMD(...) of its layers' names.
std::string Describe(const GOOCGroupBase* membership) {
    // A plain layer answers with its name alone; what follows handles membership dictionaries.
    if (!membership->IsMemberDict())
        return NameOf(membership->GetDict());
    std::string text = "OCMD(";
    const GAObject groups = membership->GetDict().Get("OCGs");
    // Layers are listed only when /OCGs is an array; any other value leaves the brackets empty,
    // "OCMD()". An array of A and B gives "OCMD(A,B)", the text the tests below look for.
    if (groups.GetType() == GAObjectImp::kArray) {
        const GAArray list(groups);
        for (int32_t i = 0; i < list.GetCount(); ++i)
            text += (i > 0 ? "," : "") + NameOf(GADict(list.Get(i)));
    }
    return text + ")";
}

// The space goes before each name, so an object without memberships gives "path:" with nothing
// after the colon, and A followed by B gives "path: A B". The lines of WalkOfPython are trimmed to
// the same form.
std::string Line(const char* kind, const M::List& list) {
    std::string line = std::string(kind) + ":";
    for (int32_t i = 0; i < list.GetCount(); ++i)
        line += " " + Describe(list[i]);
    return line;
}

// Lets an error during the walk reach the test and fail it. The bare throw rethrows the exception
// being handled, so the call has to come from inside a catch block; with no active exception it
// would end the program.
class PassingHandler : public GODefaultExHandler {
public:
    void HandleException() override { throw; }
};

// What the walk saw of each painted object.
struct Seen {
    // Both arrays are indexed by the code passed to the tests, 0 to 6, and hold no defined values
    // until Record fills them.
    std::string line;
    M::List memberships;
    bool tests[7];
    bool hiddenByOC[7];
    bool markBegin = false;
};

class MembershipWalk : public GOVDefault {
public:
    // Only a reference to the state is kept, so the dictionary must outlive the walk. The tests
    // declare it first, and fill it, where they do, before Process, because the answers are
    // computed during the visits.
    explicit MembershipWalk(const GDict<GOOCGroup*, bool>& state) : mState(state) {
        mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
    }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    // The pages, as a run walks them.
    void VisitDocument(GODocument* document) override {
        for (int32_t i = 0; i < document->GetPageCount(); ++i)
            document->GetPage(i)->Process(*this);
    }
    void VisitPath(GOPath* path) override { Record("path", path); }
    void VisitImage(GOImage* image) override { Record("image", image); }
    void EnterForm(GOForm* form) override { Record("form", form); }
    void VisitMark(GOMark* mark) override {
        Record("mark", mark);
        // Record has just appended this mark's entry, so back() is that entry; calling it later or
        // not at all would mark another object, or touch an empty vector.
        seen.back().markBegin = M::IsOCMarkBegin(mark, GOContextStack::CurrentDocument());
    }
    // Annotations stay out of seen, which is compared with a walk of the content streams alone.
    // Their answers go into one flat vector, seven per annotation in code order.
    void VisitAnnotation(GOAnnotation* annotation) override {
        M::List list;
        M::AppendAnnotationOCMembership(annotation, list);
        annotationLines.push_back(Line("annotation", list));
        for (int32_t code = 0; code < 7; ++code)
            annotationTests.push_back(M::TestAnnotationOCState(annotation, code, mState));
    }

    std::vector<Seen> seen;
    std::vector<std::string> annotationLines;
    std::vector<bool> annotationTests;

private:
    // Asks everything while the object is being visited and stores the answers, so the tests can
    // compare them once the walk is over.
    void Record(const char* kind, GOObject* object) {
        Seen s;
        M::CollectOCMemberships(object, s.memberships);
        s.line = Line(kind, s.memberships);
        for (int32_t code = 0; code < 7; ++code) {
            s.tests[code] = M::TestObjectOCState(object, code, mState);
            s.hiddenByOC[code] = M::IsHiddenByOptionalContent(object, code, mState);
        }
        seen.push_back(s);
    }

    const GDict<GOOCGroup*, bool>& mState;
    GOProcessingStrategyDefault mStrategy;
    PassingHandler mHandler;
};

std::vector<std::string> WalkOfPython(const std::string& file) {
    std::string output;
    // The script's error output is merged into the text, so a failing run shows its message. A
    // function that returns a value cannot use ASSERT, so after a failure the lines are still
    // split and returned.
    EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/visitors/services/oc_membership_walk.py '" +
                                           file + "' 2>&1",
                                       &output),
              0)
        << output;
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output.size()) {
        // A last line without a newline ends at the end of the text; start then passes the size
        // and the loop stops.
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        std::string line = output.substr(start, end - start);
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Layer B is off by default; the membership dictionary needs A and B on.
bool IsHiddenName(const std::string& token) {
    // A search for the letter is enough: "OCMD(A,B)" contains B, while "A", "C" and the prefix
    // "OCMD" do not. A new fixture layer with a B in its name would count as hidden too.
    return token == "B" || token.find("B") != std::string::npos;
}

class GOOCMembershipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure inside a helper leaves only that helper; the wrapper makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/services/make_oc_membership_fixtures.py", mFolder));
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

TEST_F(GOOCMembershipsTest, ListsEqualAWalkOfTheContentStreams) {
    for (const char* file : {"layers.pdf", "plain.pdf"}) {
        SCOPED_TRACE(file);
        const std::string path = mFolder->Path(file);
        GODocument doc(pikepdffixtures::PathOf(path));
        GDict<GOOCGroup*, bool> state;
        // Without optional-content properties the state stays empty and the walk runs all the
        // same.
        if (GOOCProperties* properties = doc.LoadOptionalContent(false))
            properties->FillVisibilityState(state);
        MembershipWalk walk(state);
        doc.Process(walk);
        std::vector<std::string> lines;
        for (const Seen& s : walk.seen)
            lines.push_back(s.line);
        const std::vector<std::string> expected = WalkOfPython(path);
        EXPECT_EQ(lines, expected);
        // Must be fatal, since the next check reads the first element.
        ASSERT_EQ(walk.annotationLines.size(), 1u);
        EXPECT_EQ(walk.annotationLines[0],
                  std::string(file) == std::string("layers.pdf") ? "annotation: C" : "annotation:");
    }
}

TEST_F(GOOCMembershipsTest, TestsOverTheMemberships) {
    for (const char* file : {"layers.pdf", "plain.pdf"}) {
        SCOPED_TRACE(file);
        const std::string path = mFolder->Path(file);
        GODocument doc(pikepdffixtures::PathOf(path));
        GDict<GOOCGroup*, bool> state;
        if (GOOCProperties* properties = doc.LoadOptionalContent(false))
            properties->FillVisibilityState(state);
        MembershipWalk walk(state);
        doc.Process(walk);
        // An empty walk would let the loop below pass without checking anything.
        ASSERT_FALSE(walk.seen.empty());
        for (const Seen& s : walk.seen) {
            SCOPED_TRACE(s.line);
            const int32_t count = s.memberships.GetCount();
            // The expectation comes from the layer names alone, not from the state the walk used,
            // so the two are worked out independently.
            bool hidden = false;
            for (int32_t i = 0; i < count; ++i)
                hidden = hidden || IsHiddenName(Describe(s.memberships[i]));
            struct Case {
                int32_t code;
                bool expected;
            };
            // For "path: A OCMD(A,B)" count is 2 and hidden is true, so codes 0, 3 and 5 hold. For
            // "path: A" codes 0, 2 and 4 hold, and for "path:" codes 1, 2 and 4. Code 6 is false
            // throughout, the one place where this table differs from the modes below.
            const Case cases[] = {
                {0, count > 0}, {1, count == 0}, {2, !hidden}, {3, hidden},
                {4, !hidden},   {5, hidden},     {6, false},
            };
            for (const Case& c : cases)
                EXPECT_EQ(s.tests[c.code], c.expected) << "test " << c.code;
            // The hidden-by-layers question: modes 3 and 5 some layer off, 0 any layer, 1 none,
            // every other mode all layers on.
            const Case modes[] = {
                {0, count > 0}, {1, count == 0}, {2, !hidden}, {3, hidden},
                {4, !hidden},   {5, hidden},     {6, !hidden},
            };
            for (const Case& c : modes)
                EXPECT_EQ(s.hiddenByOC[c.code], c.expected) << "mode " << c.code;
        }
        // The annotation alone: layer C, which is on.
        const bool layered = std::string(file) == "layers.pdf";
        // Comparing the whole vector also proves that exactly one annotation was visited, as a
        // second would add seven more values.
        const std::vector<bool> annotation = {layered, !layered, true, false, true, false, false};
        EXPECT_EQ(walk.annotationTests, annotation);
    }
}

TEST_F(GOOCMembershipsTest, MarksAndReferences) {
    GODocument doc(pikepdffixtures::PathOf(mFolder->Path("layers.pdf")));
    GOOCProperties* properties = doc.LoadOptionalContent(false);
    ASSERT_NE(properties, nullptr);
    // Left empty on purpose: this test reads the memberships and markBegin, never the answers that
    // depend on the state.
    GDict<GOOCGroup*, bool> state;
    MembershipWalk walk(state);
    doc.Process(walk);
    GOOCGroup* a = properties->FindGroupByName(GString("A"), false);
    GOOCGroup* b = properties->FindGroupByName(GString("B"), false);
    GOOCGroup* c = properties->FindGroupByName(GString("C"), false);
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
    struct Case {
        const char* line;
        bool refersA;
        bool refersB;
        bool refersC;
        bool markBegin;
    };
    // A membership dictionary refers to the layers it lists: "path: A OCMD(A,B)" refers to B
    // although B is not in the list by itself.
    const Case cases[] = {
        {"path:", false, false, false, false},
        {"path: A", true, false, false, false},
        {"path: A OCMD(A,B)", true, true, false, false},
        {"path: A B C", true, true, true, false},
        {"image: C", false, false, true, false},
        // The empty sequence begins one; the point does not.
        {"mark: B", false, true, false, true},
        {"mark: A", true, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        // With several objects of the same line the last one is taken. The pointer stays valid
        // because seen no longer grows after the walk.
        const Seen* found = nullptr;
        for (const Seen& s : walk.seen) {
            if (s.line == k.line)
                found = &s;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(M::AnyMembershipRefers(found->memberships, a), k.refersA);
        EXPECT_EQ(M::AnyMembershipRefers(found->memberships, b), k.refersB);
        EXPECT_EQ(M::AnyMembershipRefers(found->memberships, c), k.refersC);
        EXPECT_EQ(found->markBegin, k.markBegin);
    }
    EXPECT_FALSE(M::AnyMembershipRefers(M::List(), a));
    // Values that are no dictionary, and objects outside every walk, give none.
    EXPECT_EQ(M::GetDictMembership(GAObject(), &doc), nullptr);
    // Without a document even a real layer dictionary gives none; with it, the next line expects
    // the very object FindGroupByName returned, not an equal one.
    EXPECT_EQ(M::GetDictMembership(a->GetDict(), nullptr), nullptr);
    EXPECT_EQ(M::GetDictMembership(a->GetDict(), &doc), a);
    EXPECT_EQ(M::GetMarkOCMembership(nullptr, &doc), nullptr);
    EXPECT_FALSE(M::IsOCMarkBegin(nullptr, &doc));
    EXPECT_EQ(M::GetXObjectOCMembership(nullptr, &doc), nullptr);
    M::List none;
    M::CollectOCMemberships(nullptr, none);
    EXPECT_EQ(none.GetCount(), 0);
}

} // namespace goocmembershipstest
