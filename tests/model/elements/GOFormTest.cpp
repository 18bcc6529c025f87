// The form element: copy-on-write of shared form streams and groups, writing a changed content
// back, the state a form's content starts from, the overrides of the painting state, the form's
// box and matrices on the context stacks, and forms that paint themselves.
#include "model/elements/GOForm.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GQuad.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GInStream.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOColorState.h"
#include "model/content/GOContentParser.h"
#include "model/content/GOGraphicsStateParameters.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GOResourceManager.h"
#include "model/resources/GOSoftMaskDict.h"
#include "model/resources/GOTransparencyState.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "tests/model/GORecordingVisitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goformtest {

using Point = GPointBase<double>;

// Records the id of every model exception handed to it, and the content matrix at each form
// content it enters.
class FormVisitor : public GORecordingVisitor {
public:
    // The strategy is given the whole kind set, so no object kind is missing from a recorded walk
    // because this visitor did not ask for it.
    FormVisitor() { mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds)); }
    // Has to be called while an exception is being handled: the bare throw raises that exception
    // again so it can be sorted by type, and with none in flight it would end the program.
    void HandleException() override {
        try {
            throw;
        } catch (const GOSimpleException& e) {
            mErrors.push_back(e.GetErrorId());
        } catch (...) {
            // Exceptions of other types are recorded as -1, so a test that expects an empty list
            // still fails on them.
            mErrors.push_back(-1);
        }
    }
    // The base call puts the entry into mCalls, which tests count by name. The matrix has to be
    // read here, while the form's own matrices are still on the context stack; after the walk they
    // are gone.
    void EnterFormContent(GOFormContent* content) override {
        GORecordingVisitor::EnterFormContent(content);
        mMatrices.push_back(GOContextStack::TopContentMatrix());
    }
    // Ids in the order the exceptions were handled; a test compares the whole list, so a repeated
    // error shows as well as a wrong one.
    std::vector<int32_t> mErrors;
    std::vector<GMatrix> mMatrices;
};

// Gives each test an empty document and small builders for the PDF objects a form needs. The
// builders create their objects in mDoc, so they can be used once SetUp has called CreateNew and
// until TearDown closes it.
class GOFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed startup leaves SetUp here, and gtest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(GOLibraryStartup());
        mDoc.CreateNew();
    }
    void TearDown() override {
        // The document is closed while the library is still running; the shutdown comes last, in
        // the reverse order of SetUp.
        mDoc.Close();
        GOLibraryShutdown();
    }

    GAName Name(const char* value) {
        return GAName(mDoc, GBuffer(value), GAObjectImp::kCreateDirect);
    }
    GANumber Number(double value) { return GANumber(mDoc, value, GAObjectImp::kCreateDirect); }
    // Builds direct arrays for boxes (four numbers) and matrices (six numbers, in the order a b c
    // d e f that MatrixOf reads back).
    GAArray Numbers(std::initializer_list<double> values) {
        GAArray array(mDoc, GAObjectImp::kCreateDirect);
        for (double value : values)
            array.Append(Number(value));
        return array;
    }
    // A form stream with a 10 x 10 box and the given content bytes.
    GAStream FormStream(const std::string& data, bool withResources = true) {
        // The handle is const, not the dictionary: Put changes the object behind it. The same
        // holds for the other const GADict and GAStream handles in these tests.
        const GADict dict(mDoc, GAObjectImp::kCreateDirect);
        dict.Put(GName("Type"), Name("XObject"));
        dict.Put(GName("Subtype"), Name("Form"));
        dict.Put(GName("BBox"), Numbers({0, 0, 10, 10}));
        // Without this entry the form has to draw on the resources of whatever paints it, which is
        // the case the rewrite tests need.
        if (withResources)
            dict.Put(GName("Resources"), GADict(mDoc, GAObjectImp::kCreateDirect));
        // The filter table is empty, so the bytes are stored as given and the dictionary has no
        // Filter entry. A Filter found later therefore comes from a rewrite.
        return GAStream(mDoc, dict, GBuffer(data.data(), int32_t(data.size())), false,
                        GTable<GAFilter>());
    }
    // Asking the factory twice for one stream answers the same resource object, so two GOForm
    // elements built from Resource(stream) share it. The sharing tests depend on this. The answer
    // is null if the factory's object is not a form resource.
    GOFormResource* Resource(const GAStream& stream) {
        return dynamic_cast<GOFormResource*>(
            GOObjectFactory::Instance()->GetXObjectResource(stream));
    }
    // The string is built with an explicit length, so zero bytes in the data do not cut it short.
    static std::string DataOf(const GAStream& stream) {
        GBuffer data;
        stream.GetData(data);
        return std::string(reinterpret_cast<const char*>(data.Data()), size_t(data.Length()));
    }
    // A stroked vertical line from (x, 0) to (x, 10). Its end point makes it easy to find in
    // written content: Line(5) appears there as "5 10 l".
    static std::unique_ptr<GOPath> Line(double x) {
        GOGraphicsState state = *GOGraphicsState::Default();
        state.SetStroked(true);
        GOPathSegments segments;
        segments.MoveTo(Point(x, 0));
        segments.LineTo(Point(x, 10));
        return std::make_unique<GOPath>(state, segments, GMatrix());
    }
    // Reads the entry straight from the dictionary, without a form element in between. The entry
    // must exist and hold six numbers.
    static GMatrix MatrixOf(const GADict& dict) {
        const GAArray array(dict.Get(GName("Matrix")));
        double n[6];
        for (int32_t i = 0; i < 6; ++i)
            n[i] = GANumber(array.Get(i)).GetReal();
        return GMatrix(n[0], n[1], n[2], n[3], n[4], n[5]);
    }

    GADoc mDoc;
};

// Compares entry by entry with a tolerance, since many expected values pass through an inverse or
// a product of matrices.
void ExpectMatrix(const GMatrix& m, const GMatrix& expected) {
    EXPECT_NEAR(m.mA, expected.mA, 1e-9);
    EXPECT_NEAR(m.mB, expected.mB, 1e-9);
    EXPECT_NEAR(m.mC, expected.mC, 1e-9);
    EXPECT_NEAR(m.mD, expected.mD, 1e-9);
    EXPECT_NEAR(m.mE, expected.mE, 1e-9);
    EXPECT_NEAR(m.mF, expected.mF, 1e-9);
}

TEST_F(GOFormTest, KindsAndTheResourceManagerRow) {
    const GAStream stream = FormStream("");
    const GADict xobjects(mDoc, GAObjectImp::kCreateDirect);
    xobjects.Put(GName("F"), stream);
    const GADict resources(mDoc, GAObjectImp::kCreateDirect);
    resources.Put(GName("XObject"), xobjects);
    GOResourceManager manager(resources);
    const std::unique_ptr<GOXObject> element = manager.CreateXObjectElement(GBuffer("F"));
    auto* form = dynamic_cast<GOForm*>(element.get());
    ASSERT_NE(form, nullptr);
    // The set is compared for equality, so a kind too many fails as well as one missing.
    EXPECT_TRUE(form->GetKindSet() == GOObjectKindSet::FromKinds({1, 4, 12, 18, 27, 28}));
    // The element made by the manager uses the very resource object the factory answers for the
    // stream, not a second one.
    EXPECT_EQ(form->GetFormResource(), Resource(stream));
    EXPECT_EQ(form->GetForm(), form);
    // The form was not appended to any content, so there is no page to answer.
    EXPECT_EQ(form->GetPage(), nullptr);
}

// Two placements of one stream: a change through one gives it a stream of its own and leaves
// the other, and the stream it keeps, as they were.
TEST_F(GOFormTest, DictionaryChangesGoToACopyOfASharedStream) {
    // The predicate is asked twice per case: it must be false for the dictionary of the old stream
    // and true for that of the new one.
    struct Case {
        const char* name;
        std::function<void(GOForm&)> change;
        std::function<bool(const GADict&)> changed;
    };
    const GAObject opi = GADict(mDoc, GAObjectImp::kCreateDirect);
    const std::vector<Case> cases = {
        {"matrix", [](GOForm& f) { f.SetFormMatrix(GMatrix(2, 0, 0, 2, 1, 1)); },
         [](const GADict& d) { return d.HasKey(GName("Matrix")); }},
        {"OPI", [&](GOForm& f) { f.SetOPI(opi); },
         [](const GADict& d) { return d.HasKey(GName("OPI")); }},
        {"box", [](GOForm& f) { f.CopyResource(GRectBase<double>(1, 2, 3, 4)); },
         [](const GADict& d) {
             // BBox is there from the start, so its presence says nothing. The fourth number tells
             // the boxes apart: 10 in the stream as built, 4 after the change.
             return GANumber(GAArray(d.Get(GName("BBox"))).Get(3)).GetReal() == 4;
         }},
        {"group", [](GOForm& f) { f.MakeTransparencyGroup(); },
         [](const GADict& d) { return d.HasKey(GName("Group")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh stream, so a change made by an earlier case cannot satisfy or
        // spoil a later one.
        const GAStream stream = FormStream("0 0 m 10 10 l S\n");
        GOForm first(Resource(stream));
        GOForm second(Resource(stream));
        c.change(first);
        EXPECT_NE(first.GetFormResource(), second.GetFormResource());
        // GetImp compares the identity of the underlying objects. An equal copy would not pass,
        // because the second form must still use the original stream itself.
        EXPECT_EQ(second.GetFormResource()->GetStream().GetImp(), stream.GetImp());
        EXPECT_FALSE(c.changed(stream.GetDict()));
        EXPECT_TRUE(c.changed(first.GetFormResource()->GetStream().GetDict()));
    }
}

TEST_F(GOFormTest, SetFormMatrixAnswersTheNewMatrixAndLeavesTheOther) {
    const GAStream stream = FormStream("");
    stream.GetDict().Put(GName("Matrix"), Numbers({1, 0, 0, 1, 3, 4}));
    GOForm first(Resource(stream));
    GOForm second(Resource(stream));
    GMatrix m;
    // Reading the matrix before setting it makes a stale remembered value show up in the read that
    // follows. The second form is asked for the first time after the change, and still has to
    // answer the old matrix.
    first.GetFormMatrix(m);
    ExpectMatrix(m, GMatrix(1, 0, 0, 1, 3, 4));
    first.SetFormMatrix(GMatrix(2, 0, 0, 2, 0, 0));
    first.GetFormMatrix(m);
    ExpectMatrix(m, GMatrix(2, 0, 0, 2, 0, 0));
    second.GetFormMatrix(m);
    ExpectMatrix(m, GMatrix(1, 0, 0, 1, 3, 4));
    // Looks at the dictionary itself, because the answer of the second element alone would not
    // show whether the shared stream was written to.
    ExpectMatrix(MatrixOf(stream.GetDict()), GMatrix(1, 0, 0, 1, 3, 4));
}

// A Group dictionary shared by two streams stays as it was for the other stream whichever
// group entry changes.
TEST_F(GOFormTest, GroupChangesLeaveASharedGroupAlone) {
    struct Case {
        const char* name;
        const char* key;
        std::function<void(GOForm&)> change;
    };
    const std::vector<Case> cases = {
        {"isolated", "I", [](GOForm& f) { f.SetIsolated(true); }},
        {"knockout", "K", [](GOForm& f) { f.SetKnockout(true); }},
        {"colour space", "CS",
         [](GOForm& f) { f.SetGroupColorSpace(GOObjectFactory::Instance()->GetDeviceRGBSpace()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The group is indirect so that both streams refer to one dictionary. A copied stream
        // would still point at it, so copying the stream alone is not enough: the group has to be
        // copied before the entry is set.
        const GADict group(mDoc, GAObjectImp::kCreateIndirect);
        group.Put(GName("S"), Name("Transparency"));
        const GAStream a = FormStream("");
        const GAStream b = FormStream("");
        a.GetDict().Put(GName("Group"), group);
        b.GetDict().Put(GName("Group"), group);
        GOForm form(Resource(a));
        // The twin shares the stream with the changed form, the other form shares just the group
        // through a second stream. Together they cover both levels of sharing.
        GOForm twin(Resource(a));
        GOForm other(Resource(b));
        c.change(form);
        EXPECT_FALSE(group.HasKey(GName(c.key)));
        // The group is looked up again through each stream, which also notices a stream whose
        // Group entry was replaced by the changed copy.
        EXPECT_FALSE(GADict(b.GetDict().Get(GName("Group"))).HasKey(GName(c.key)));
        EXPECT_FALSE(GADict(a.GetDict().Get(GName("Group"))).HasKey(GName(c.key)));
        EXPECT_FALSE(twin.IsKnockout() || twin.IsIsolated());
        const GADict changed(form.GetFormResource()->GetStream().GetDict().Get(GName("Group")));
        EXPECT_TRUE(changed.HasKey(GName(c.key)));
        // With its Group replaced by a copy, the form must still count as a transparency group.
        EXPECT_TRUE(form.IsTransparencyGroup());
        EXPECT_FALSE(other.IsKnockout() || other.IsIsolated());
    }
}

// Which forms are written back: a complete content that changed, or one drawing on the
// resources of the content painting it (no Resources of its own, not painted on a page).
TEST_F(GOFormTest, NeedsRewrite) {
    // Where read is false the block that sets the other two flags is skipped, so changed and
    // complete have no effect in those rows.
    struct Case {
        const char* name;
        int owner; // 0 none, 1 page content, 2 form content
        bool resources;
        bool read;
        bool changed;
        bool complete;
        bool expected;
    };
    // Several rows differ from another in a single column: "changed" and "changed, incomplete" in
    // complete, the two read rows without resources in the owner, and "no resources, never read"
    // from "no resources, in a form" in read. A failing row thus points at the condition that
    // broke.
    const Case cases[] = {
        {"never read", 0, true, false, false, true, false},
        {"read, unchanged", 0, true, true, false, true, false},
        {"changed", 0, true, true, true, true, true},
        {"changed, incomplete", 0, true, true, true, false, false},
        {"no resources, in a form", 2, false, true, false, true, true},
        {"no resources, on a page", 1, false, true, false, true, false},
        {"no resources, never read", 2, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GAStream stream = FormStream("0 0 m 10 10 l S\n", c.resources);
        GOPageContent page(nullptr);
        GOFormContent outer(nullptr);
        // Append takes over the element, so the raw pointer is kept for the checks. It stays valid
        // because page, outer or, with no owner, the unique_ptr itself lives to the end of the
        // loop body.
        auto owned = std::make_unique<GOForm>(Resource(stream));
        GOForm* form = owned.get();
        if (c.owner == 1)
            page.Append(std::move(owned));
        else if (c.owner == 2)
            outer.Append(std::move(owned));
        if (c.read) {
            GOContent* content = form->GetContent();
            content->EnableChangeTracking();
            if (c.changed)
                content->SetChanged();
            // Set after the content was read, so that the value from the table is the one
            // NeedsRewrite sees.
            content->SetComplete(c.complete);
        }
        EXPECT_EQ(form->NeedsRewrite(), c.expected);
    }
}

TEST_F(GOFormTest, MakeUniqueWritesAChangedContentIntoANewFlateStream) {
    const std::string data = "0 0 m 10 10 l S\n";
    const GAStream stream = FormStream(data);
    // Added so the test can see the entry dropped from the written stream while the old stream
    // keeps it.
    stream.GetDict().Put(GName("Name"), Name("Fm1"));
    GOForm form(Resource(stream));
    GOForm other(Resource(stream));
    GOContent* content = form.GetContent();
    content->EnableChangeTracking();
    content->Append(Line(5));
    content->SetChanged();
    // With (true, false) the changed content goes into a new stream and the shared one is left
    // alone; compare the in-place test, which passes (false, true).
    form.MakeUnique(true, false);

    const GAStream written = form.GetFormResource()->GetStream();
    EXPECT_NE(written.GetImp(), stream.GetImp());
    const GADict dict = written.GetDict();
    EXPECT_FALSE(dict.HasKey(GName("Name")));
    EXPECT_EQ(dict.Get(GName("Resources")).GetType(), GAObjectImp::kDict);
    EXPECT_TRUE(GAName(dict.Get(GName("Filter"))).EqualsChars("FlateDecode"));
    // The stream is Flate coded, so this text can be found because GetData answers the decoded
    // bytes.
    EXPECT_NE(DataOf(written).find("5 10 l"), std::string::npos) << DataOf(written);
    // Writing clears the changed mark. That is what makes the second call below a no-op instead of
    // yet another stream.
    EXPECT_FALSE(content->IsChanged());
    // The old stream is everybody else's and stays as it was.
    EXPECT_EQ(DataOf(stream), data);
    EXPECT_TRUE(stream.GetDict().HasKey(GName("Name")));
    EXPECT_FALSE(stream.GetDict().HasKey(GName("Filter")));
    EXPECT_EQ(other.GetFormResource()->GetStream().GetImp(), stream.GetImp());
    // Written once: a second call has nothing to do.
    form.MakeUnique(true, false);
    EXPECT_EQ(form.GetFormResource()->GetStream().GetImp(), written.GetImp());
}

TEST_F(GOFormTest, MakeUniqueInPlaceTellsTheOtherPlacements) {
    const GAStream stream = FormStream("0 0 m 10 10 l S\n");
    GOForm form(Resource(stream));
    GOForm other(Resource(stream));
    GOForm edited(Resource(stream));
    // The other placement must have read its content before the rewrite; the test is about
    // dropping a content already held, which at this point has one object.
    GOContent* otherContent = other.GetContent();
    ASSERT_EQ(otherContent->GetCount(), 1);
    GOContent* editedContent = edited.GetContent();
    // This placement loses its single object, so its count of 0 cannot be confused with the 2
    // objects it would have after reading the rewritten stream.
    editedContent->DeleteAt(0);
    editedContent->SetChanged();
    GOContent* content = form.GetContent();
    content->EnableChangeTracking();
    content->Append(Line(5));
    content->SetChanged();
    // Keeps the stream and replaces its content, so every placement of the stream is affected and
    // has to be told.
    form.MakeUnique(false, true);
    EXPECT_EQ(form.GetFormResource()->GetStream().GetImp(), stream.GetImp());
    // The form that did the writing goes on with the same content object, so pointers a caller
    // holds into it stay usable.
    EXPECT_EQ(form.GetContent(), content);
    // The other placement reads the rewritten stream again; an edited content stays.
    EXPECT_EQ(other.GetContent()->GetCount(), 2);
    EXPECT_EQ(edited.GetContent(), editedContent);
    EXPECT_EQ(editedContent->GetCount(), 0);
}

TEST_F(GOFormTest, AFormWithoutResourcesInsideAFormGetsItsOwn) {
    const GAStream stream = FormStream("0 0 m 10 10 l S\n", false);
    GOFormContent outer(nullptr);
    auto owned = std::make_unique<GOForm>(Resource(stream));
    GOForm* form = owned.get();
    outer.Append(std::move(owned));
    // The content is read but not marked changed: the missing Resources alone cause the rewrite.
    // Without this read nothing would be written, as the "never read" row of NeedsRewrite shows.
    form->GetContent();
    form->MakeUnique(true, false);
    EXPECT_NE(form->GetFormResource()->GetStream().GetImp(), stream.GetImp());
    EXPECT_TRUE(form->GetFormResource()->GetStream().GetDict().HasKey(GName("Resources")));
    EXPECT_FALSE(stream.GetDict().HasKey(GName("Resources")));
    // The new stream has its own Resources and the content is unchanged, so neither reason for a
    // rewrite is left.
    EXPECT_FALSE(form->NeedsRewrite());
}

// The content of a group form starts with Normal and full alphas whatever the painting state;
// any other form keeps the painting state's transparency.
TEST_F(GOFormTest, InitialStateOfTheContent) {
    // A forContent other than 0 asks for the state the content starts from, 0 for the state the
    // form itself is painted in.
    struct Case {
        const char* name;
        bool group;
        int32_t forContent;
        double alpha;
        const char* blend;
    };
    const Case cases[] = {
        {"group, content", true, 1, 1.0, "Normal"},
        {"plain, content", false, 1, 0.5, "Multiply"},
        {"group, placement", true, 0, 0.5, "Multiply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GAStream stream = FormStream("");
        if (c.group) {
            const GADict group(mDoc, GAObjectImp::kCreateDirect);
            group.Put(GName("S"), Name("Transparency"));
            stream.GetDict().Put(GName("Group"), group);
        }
        GOForm form(Resource(stream));
        GOGraphicsState painting = *GOGraphicsState::Default();
        painting.SetFillAlpha(0.5);
        painting.SetStrokeAlpha(0.5);
        painting.SetBlendMode(GBuffer("Multiply"));
        // The translation tells the two states apart: the content starts with the identity, since
        // it draws in its own coordinates, while the placement keeps (7, 7).
        painting.SetMatrix(GMatrix(1, 0, 0, 1, 7, 7));
        form.SetFromGraphicsState(painting);
        // Starts from the defaults, so an alpha of 0.5 or the mode Multiply can only have come
        // from the painting state the form stored.
        GOGraphicsState state = *GOGraphicsState::Default();
        form.GetInitialGraphicsState(state, c.forContent);
        EXPECT_EQ(state.GetFillAlpha(), c.alpha);
        EXPECT_EQ(state.GetStrokeAlpha(), c.alpha);
        GTable<GBuffer> modes;
        state.GetBlendModes(modes);
        ASSERT_GE(modes.GetCount(), 1);
        EXPECT_TRUE(modes[0] == GBuffer(c.blend));
        ExpectMatrix(state.GetMatrix(), c.forContent != 0 ? GMatrix() : GMatrix(1, 0, 0, 1, 7, 7));
    }
}

// The soft mask of the painting state is seen in the form's coordinates: its matrix times the
// inverse of /Matrix x element matrix; nearly identical placements keep no overrides.
TEST_F(GOFormTest, OverridesOfThePaintingState) {
    struct Case {
        const char* name;
        GMatrix formMatrix;
        GMatrix elementMatrix;
        bool softMask;
        bool transparencyOverride;
        GMatrix maskMatrix;
    };
    // For the scaled form the product is [2 0 0 2 0 0], its inverse [0.5 0 0 0.5 0 0], and the
    // mask's identity matrix times that is the expected value. For the moved element the inverse
    // is the translation by (-10, -20). An offset of 0.000001 still counts as the identity, and
    // without a mask there is nothing to adjust even under a scaling.
    const Case cases[] = {
        {"identity", GMatrix(), GMatrix(), true, false, GMatrix()},
        {"nearly identity", GMatrix(1, 0, 0, 1, 0.000001, 0), GMatrix(), true, false, GMatrix()},
        {"scaled form", GMatrix(2, 0, 0, 2, 0, 0), GMatrix(), true, true,
         GMatrix(0.5, 0, 0, 0.5, 0, 0)},
        {"moved element", GMatrix(), GMatrix(1, 0, 0, 1, 10, 20), true, true,
         GMatrix(1, 0, 0, 1, -10, -20)},
        {"no mask", GMatrix(2, 0, 0, 2, 0, 0), GMatrix(), false, false, GMatrix()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GAStream stream = FormStream("");
        const GMatrix& f = c.formMatrix;
        stream.GetDict().Put(GName("Matrix"), Numbers({f.mA, f.mB, f.mC, f.mD, f.mE, f.mF}));
        GOForm form(Resource(stream));
        GOGraphicsState painting = *GOGraphicsState::Default();
        painting.SetMatrix(c.elementMatrix);
        // An empty mask is enough here, because the test looks at the matrix kept with the mask
        // and not at what the mask draws.
        const GSharedObject<GOSoftMaskDict> mask(new GOSoftMaskDict(GAObject()));
        if (c.softMask)
            painting.SetSoftMaskWithMatrix(mask.Get(), GMatrix());
        form.SetFromGraphicsState(painting);
        // Plain device colours need no adjusting.
        EXPECT_EQ(form.GetColorOverride(), nullptr);
        // Stops the test on a mismatch, because the next block dereferences the override.
        ASSERT_EQ(form.GetTransparencyOverride() != nullptr, c.transparencyOverride);
        if (c.transparencyOverride) {
            ExpectMatrix(form.GetTransparencyOverride()->GetSoftMaskMatrix(), c.maskMatrix);
            // The painting state's own part is not changed.
            ExpectMatrix(painting.GetSoftMaskMatrix(), GMatrix());
        }
    }
}

TEST_F(GOFormTest, PatternOverridesOfDeviceColoursAndNonPatternSpaces) {
    GOGraphicsState state = *GOGraphicsState::Default();
    state.SetFillColorSpace(GOObjectFactory::Instance()->GetDeviceRGBSpace());
    state.SetStrokeColorSpace(GOObjectFactory::Instance()->GetDeviceRGBSpace());
    EXPECT_TRUE(GOForm::MakePatternColorOverride(*state.GetColorState(), GMatrix(2, 0, 0, 2, 0, 0))
                    .IsNull());
    // The flag is compared with its earlier value instead of false, since setting up the document
    // may already have marked it.
    const bool modified = mDoc.IsModified();
    EXPECT_TRUE(GOForm::TransformPatternSpace(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                                              GMatrix(2, 0, 0, 2, 0, 0))
                    .IsNull());
    GOColorSpaceResource* empty = GOObjectFactory::Instance()->GetPatternSpace();
    // The empty pattern space has no pattern and so no matrix to change: it comes back itself,
    // whereas a null answer means the space is not a pattern space.
    EXPECT_EQ(GOForm::TransformPatternSpace(empty, GMatrix(2, 0, 0, 2, 0, 0)).Get(), empty);
    EXPECT_EQ(mDoc.IsModified(), modified);
}

TEST_F(GOFormTest, SetResourceTakesTheNewMatrixAndDropsTheContent) {
    const GAStream first = FormStream("0 0 m 10 10 l S\n");
    const GAStream second = FormStream("");
    second.GetDict().Put(GName("Matrix"), Numbers({1, 0, 0, 1, 5, 5}));
    GOForm form(Resource(first));
    GMatrix m;
    // Matrix and content are both read from the first resource beforehand, so a value kept across
    // SetResource would be noticed.
    form.GetFormMatrix(m);
    ExpectMatrix(m, GMatrix());
    ASSERT_EQ(form.GetContent()->GetCount(), 1);
    form.SetResource(Resource(second));
    form.GetFormMatrix(m);
    ExpectMatrix(m, GMatrix(1, 0, 0, 1, 5, 5));
    // The second stream is empty, so a count of 1 here would mean the old content had been kept.
    EXPECT_EQ(form.GetContent()->GetCount(), 0);
}

// A content that breaks off fails each time it is asked for: the part read before the break is
// not handed to a later caller, so that a soft mask's group read first by a rendering, which
// left the masked object out, is not painted by the next rendering of the same page.
TEST_F(GOFormTest, AContentThatCannotBeReadWholeFailsEveryTime) {
    // Both streams begin with a complete filled rectangle and break afterwards: "re" needs four
    // operands and gets one, and the second ends inside an open dictionary. The rectangle is the
    // partial content that must not be handed out.
    const struct {
        const char* name;
        const char* data;
    } cases[] = {{"an operator short of operands", "0.5 g 0 0 5 5 re f 2444 re f\n"},
                 {"a dictionary never closed", "0 0 1 rg 0 0 5 5 re f <<"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOForm form(Resource(FormStream(c.data)));
        // One form is asked three times; a content stored before the first failure would make the
        // second call return without throwing.
        for (int32_t attempt = 0; attempt < 3; ++attempt) {
            SCOPED_TRACE(attempt);
            EXPECT_THROW(form.GetContent(), GException);
        }
    }
}

TEST_F(GOFormTest, BuildFormFromObjectsKeepsEveryEntryButTheResources) {
    const GAStream stream = FormStream("0 0 m 10 10 l S\n");
    const GADict dict = stream.GetDict();
    dict.Put(GName("Matrix"), Numbers({1, 0, 0, 1, 2, 3}));
    const GADict group(mDoc, GAObjectImp::kCreateDirect);
    group.Put(GName("S"), Name("Transparency"));
    dict.Put(GName("Group"), group);
    GOForm form(Resource(stream));
    // The strategy gets the source's own document, so the copy is made within one file.
    GOCloneStrategyShallow strategy(mDoc);
    const std::unique_ptr<GOForm> built = BuildFormFromObjects(form, strategy);
    const GAStream copy = built->GetFormResource()->GetStream();
    EXPECT_NE(copy.GetImp(), stream.GetImp());
    for (const char* key : {"Type", "Subtype", "BBox", "Matrix", "Group"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(copy.GetDict().HasKey(GName(key)));
    }
    // Resources is the one entry left out, and the data is empty too: the built form carries the
    // description of the source without its drawing.
    EXPECT_FALSE(copy.GetDict().HasKey(GName("Resources")));
    EXPECT_EQ(DataOf(copy), "");
    EXPECT_TRUE(built->IsTransparencyGroup());
    // The source dictionary must not lose the entry that the copy goes without.
    EXPECT_TRUE(dict.HasKey(GName("Resources")));
}

// Resources that a form's manager created are stored in the stream when the form goes; an
// untouched manager leaves the stream as it was.
TEST_F(GOFormTest, DestructionStoresCreatedResources) {
    for (const bool add : {true, false}) {
        SCOPED_TRACE(add ? "added" : "untouched");
        const GAStream stream = FormStream("", false);
        const GAStream placed = FormStream("");
        {
            // The element lives in an inner block because the resources are stored when it is
            // destroyed; the checks have to run after that.
            GOForm form(Resource(stream));
            // The manager is asked for in both passes, so the untouched pass shows that merely
            // creating one writes nothing to the stream.
            GOResourceManager* manager = form.GetResourceManager();
            if (add)
                manager->AddResource(Resource(placed));
        }
        EXPECT_EQ(stream.GetDict().HasKey(GName("Resources")), add);
        if (add) {
            const GADict resources(stream.GetDict().Get(GName("Resources")));
            // The added form is stored under the XObject category and appears there exactly once.
            EXPECT_EQ(GADict(resources.Get(GName("XObject"))).GetCount(), 1);
        }
    }
}

// The form's box through /Matrix and the element matrix, and its placed quadrilateral.
TEST_F(GOFormTest, BoxAndHitTest) {
    const GAStream stream = FormStream("");
    stream.GetDict().Put(GName("Matrix"), Numbers({2, 0, 0, 2, 0, 0}));
    GOForm form(Resource(stream));
    form.SetMatrix(GMatrix(1, 0, 0, 1, 100, 0));
    GRectBase<double> box;
    // The box [0 0 10 10] is doubled by /Matrix to [0 0 20 20] and then moved by 100, giving [100
    // 0 120 20].
    form.GetBBox(box, 0);
    EXPECT_DOUBLE_EQ(box.mX0, 100);
    EXPECT_DOUBLE_EQ(box.mX1, 120);
    EXPECT_DOUBLE_EQ(box.mY1, 20);
    struct Case {
        const char* name;
        GQuad quad;
        bool expected;
    };
    // "Around" has all its corners outside the box, so testing corners against the box would miss
    // it. "Outside" covers exactly the box before any matrix, so it would be hit if the placement
    // were ignored.
    const Case cases[] = {
        {"inside", GQuad({105, 5}, {110, 5}, {110, 10}, {105, 10}), true},
        {"around", GQuad({90, -10}, {130, -10}, {130, 30}, {90, 30}), true},
        {"crossing", GQuad({115, 15}, {140, 15}, {140, 40}, {115, 40}), true},
        {"outside", GQuad({0, 0}, {10, 0}, {10, 10}, {0, 10}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(form.IntersectsQuad(c.quad), c.expected);
    }
}

// A form content is entered under /Matrix, then the element matrix, then the enclosing one.
TEST_F(GOFormTest, FormContentMatrixOnTheContextStack) {
    const GAStream stream = FormStream("0 0 m 10 10 l S\n");
    stream.GetDict().Put(GName("Matrix"), Numbers({2, 0, 0, 2, 0, 0}));
    GOForm form(Resource(stream));
    form.SetMatrix(GMatrix(1, 0, 0, 1, 10, 0));
    FormVisitor visitor;
    // Stands in for the matrix of an enclosing content; the scale of 3 makes the order of the
    // products visible in the translation.
    const GOContextStack::Token token = GOContextStack::PushMatrix(GMatrix(3, 0, 0, 3, 0, 0));
    form.Process(visitor);
    GOContextStack::Pop(token);
    EXPECT_TRUE(visitor.mErrors.empty());
    ASSERT_EQ(visitor.mMatrices.size(), 1u);
    // The scales multiply to 2 x 3 = 6, and the element's shift of 10 is scaled by the enclosing 3
    // to 30. As a check, x = 1 goes to 2, then 12, then 36, which is 6 x 1 + 30. In another order
    // the shift would differ.
    ExpectMatrix(visitor.mMatrices[0], GMatrix(6, 0, 0, 6, 30, 0));
    EXPECT_EQ(visitor.mCalls.front(), "EnterForm");
    EXPECT_EQ(visitor.mCalls.back(), "LeaveForm");
}

// A walk that builds contents keeps the form's content; one that does not sees the same objects
// read once.
TEST_F(GOFormTest, ProcessInBothModes) {
    for (const uint8_t mode : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(mode));
        const GAStream stream = FormStream("0 0 m 10 10 l S 0 0 5 5 re f\n");
        GOForm form(Resource(stream));
        FormVisitor visitor;
        visitor.mStrategy.SetMode(mode);
        form.Process(visitor);
        EXPECT_TRUE(visitor.mErrors.empty());
        // The stroked line and the filled rectangle are one path each, and a walk that read the
        // content twice over would count more than 2.
        EXPECT_EQ(std::count(visitor.mCalls.begin(), visitor.mCalls.end(), "VisitPath"), 2);
        // Kept only when built: an edit of a kept content is what a later rewrite writes.
        if (mode == 0) {
            form.GetContent()->SetChanged();
            EXPECT_TRUE(form.NeedsRewrite());
        } else {
            // The content is not asked for in this branch, because GetContent would itself read
            // and keep it.
            EXPECT_FALSE(form.NeedsRewrite());
        }
    }
}

// The colours the painting content set itself before the Do are the form's blocked parameters.
TEST_F(GOFormTest, TheReaderStoresTheParametersSetBeforeTheForm) {
    struct Case {
        const char* content;
        bool fillBlocked;
    };
    // The last case sets the colour as well, but Q restores the state from before q, so at the Do
    // no fill colour set by the content is in force.
    const Case cases[] = {{"0.5 g /F Do", true}, {"/F Do", false}, {"q 0.5 g Q /F Do", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        const GADict xobjects(mDoc, GAObjectImp::kCreateDirect);
        xobjects.Put(GName("F"), FormStream("0 0 5 5 re f\n"));
        const GADict resources(mDoc, GAObjectImp::kCreateDirect);
        resources.Put(GName("XObject"), xobjects);
        GOResourceManager manager(resources);
        GOPageContent content(nullptr);
        GTable<GAObject> streams;
        streams.Append(GAStream(mDoc, GADict(mDoc, GAObjectImp::kCreateDirect), GBuffer(c.content),
                                false, GTable<GAFilter>()));
        GOContentParser parser;
        parser.Parse(streams, manager, content);
        ASSERT_EQ(content.GetCount(), 1);
        auto* form = dynamic_cast<GOForm*>(content.GetAt(0));
        ASSERT_NE(form, nullptr);
        // The mask has one bit per parameter; the test looks at the fill colour bit alone, so
        // other bits do not matter.
        EXPECT_EQ((form->GetBlockedMask() & GOGraphicsStateParameters::FillColor) != 0,
                  c.fillBlocked);
    }
}

// An edit inside a form marks the content painting it; a page commit writes the form once.
TEST_F(GOFormTest, AnEditInsideAFormReachesThePageAndIsWrittenOnce) {
    GODocument doc(true);
    doc.InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
    const GSharedObject<GOPage> page = doc.GetPage(0);
    GOContent* pageContent = page->GetContent();
    auto owned = std::make_unique<GOForm>(doc, GRectBase<double>(0, 0, 10, 10));
    GOForm* form = owned.get();
    // The form joins the page content before it is edited, since an edit is passed on to the
    // content that owns the form.
    pageContent->Append(std::move(owned));
    // Appending changes the page content too. The mark is cleared here so that finding it set
    // further down proves the edit inside the form reached the page.
    pageContent->ClearChanged();
    GOContent* content = form->GetContent();
    // With tracking on, the Append below marks the content by itself; there is no SetChanged call
    // in this test for the form's content.
    content->EnableChangeTracking();
    content->Append(Line(1));
    EXPECT_TRUE(content->IsChanged());
    EXPECT_TRUE(pageContent->IsChanged());
    page->CommitContent(false);
    // Kept for the last check: a form written again into a new stream would have another resource.
    GOFormResource* written = form->GetFormResource();
    EXPECT_FALSE(content->IsChanged());
    EXPECT_NE(DataOf(written->GetStream()).find("1 10 l"), std::string::npos);
    // Nothing changed since: the next commit writes the page only, the form keeps its stream.
    pageContent->SetChanged();
    page->CommitContent(false);
    EXPECT_EQ(form->GetFormResource(), written);
}

// A damaged file whose form paints itself, directly or through another form: the walk enters
// each stream once, tells the handler and ends.
TEST_F(GOFormTest, AFormPaintingItselfIsNotEnteredAgain) {
    for (const bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "directly" : "through another form");
        // Directly, A paints A; otherwise A paints B and B paints A, so the loop closes one level
        // deeper.
        const GAStream a = FormStream(direct ? "/A Do\n" : "/B Do\n", false);
        const GAStream b = FormStream("/A Do\n", false);
        const GADict xobjects(mDoc, GAObjectImp::kCreateDirect);
        xobjects.Put(GName("A"), a);
        xobjects.Put(GName("B"), b);
        // Both streams refer to this one dictionary, which in turn holds both streams. That closes
        // the circle, and each name is found from inside either form.
        const GADict resources(mDoc, GAObjectImp::kCreateIndirect);
        resources.Put(GName("XObject"), xobjects);
        a.GetDict().Put(GName("Resources"), resources);
        b.GetDict().Put(GName("Resources"), resources);
        GOForm form(Resource(a));
        FormVisitor visitor;
        form.Process(visitor);
        // The whole list is compared: the loop is reported once in both cases, and nothing else
        // goes wrong during the walk.
        EXPECT_EQ(visitor.mErrors, std::vector<int32_t>{1121015});
        // Directly, A is entered and its painting of itself is refused. Through B, A and B are
        // each entered once and the second A is refused.
        const size_t entered = direct ? 1u : 2u;
        EXPECT_EQ(std::count(visitor.mCalls.begin(), visitor.mCalls.end(), "EnterFormContent"),
                  long(entered));
    }
}

} // namespace goformtest
