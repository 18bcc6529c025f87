// A page's annotation table: built from /Annots (broken elements skipped), added and removed
// annotations, the refresh message, and appearances written back when the page commits.
#include "model/GOPage.h"

#include "core/containers/GSignal.h"
#include "core/geometry/GOPathSegments.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GODocumentMessages.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOAnnotationAppearance.h"
#include "model/content/GOAppearanceContent.h"
#include "model/content/GOContent.h"
#include "model/elements/GOAnnotCustom.h"
#include "model/elements/GOAnnotWidget.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "tests/model/GORecordingVisitor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopageannotationstest {

// A direct object is stored inline in its container, an indirect one has an object number of its
// own and is reached by reference. AnnotDict makes indirect dictionaries, and the tests find them
// again by comparing with what the page hands back.
constexpr uint32_t kDirect = GAObjectImp::kCreateDirect;
constexpr uint32_t kIndirect = GAObjectImp::kCreateIndirect;

// A custom annotation that tells when it is destroyed.
class WatchedAnnotation : public GOAnnotCustom {
public:
    // The flag is borrowed, so it must outlive the annotation: the destructor writes through the
    // pointer, whoever destroys the object.
    WatchedAnnotation(const GADict& dict, bool* destroyed)
        : GOAnnotCustom(dict), mDestroyed(destroyed) {}
    ~WatchedAnnotation() override { *mDestroyed = true; }

private:
    bool* mDestroyed;
};

// Connecting in the constructor means that messages sent before the recorder exists are missed, so
// a test creates it ahead of the calls it watches. Only the refresh message is connected, so the
// size of the list is the number of refreshes.
class RefreshRecorder : public GReceiver<GODocumentPageMessage> {
public:
    RefreshRecorder() { Connect(kPageAnnotationsRefreshed); }
    void Receive(int32_t, const GODocumentPageMessage& message) override {
        mMessages.push_back(message);
    }
    std::vector<GODocumentPageMessage> mMessages;
};

class GOPageAnnotationsTest : public ::testing::Test {
protected:
    // A failed startup ends the test before its body runs. The page, 200 by 100 units, is the only
    // one the tests insert and has index 0.
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mDocument->InsertNewPage(0, GRectBase<double>(0, 0, 200, 100));
        mPage = mDocument->GetPage(0);
        mDoc = mDocument->GetPDFDoc();
    }
    // Released in the reverse order of SetUp: the page handle first, then the document it came
    // from, and the library last.
    void TearDown() override {
        mPage = GSharedObject<GOPage>();
        mDocument.reset();
        GOLibraryShutdown();
    }

    // The dictionary is not yet part of the page. A test lists it in /Annots itself, through
    // Annots or AddAnnotation, or keeps it out on purpose to play a stranger.
    GADict AnnotDict(const char* subtype) const {
        GADict dict(mDoc, kIndirect);
        dict.Put("Type", GAName(mDoc, GBuffer("Annot"), kDirect));
        dict.Put("Subtype", GAName(mDoc, GBuffer(subtype), kDirect));
        GAArray rect(mDoc, kDirect);
        WriteRectToArray(rect, GRectBase<double>(10, 10, 60, 40));
        dict.Put("Rect", rect);
        return dict;
    }
    // Writes the page dictionary directly and bypasses the page's annotation table. The table is
    // built once, on first access, so this has to run before the first GetAnnotation,
    // GetAnnotations or GetAnnotationCount of a test.
    GAArray Annots(const std::vector<GAObject>& elements) const {
        GAArray array(mDoc, kDirect);
        for (const GAObject& element : elements)
            array.Append(element);
        mPage->GetPageDict().Put("Annots", array);
        return array;
    }

    std::unique_ptr<GODocument> mDocument;
    GSharedObject<GOPage> mPage;
    GADoc mDoc;
};

// A null, a number or a dictionary without a subtype name in /Annots is skipped: the
// annotations after it stay visible.
TEST_F(GOPageAnnotationsTest, ElementsThatAreNoAnnotationDictionaryAreSkipped) {
    const GADict square = AnnotDict("Square");
    const GADict link = AnnotDict("Link");
    GADict noSubtype = AnnotDict("Circle");
    noSubtype.Remove("Subtype");
    GADict numberSubtype = AnnotDict("Circle");
    // The key is present here but holds a number, so a check for the mere presence of /Subtype
    // would let this dictionary through.
    numberSubtype.Put("Subtype", GANumber(mDoc, 3, kDirect));
    // Seven elements, of which positions 0 and 5 are usable. Table indexes are therefore not array
    // positions: the link at position 5 becomes annotation 1.
    Annots({square, GAObject(), noSubtype, GANumber(mDoc, 5, kDirect), numberSubtype, link,
            GAString(mDoc, GBuffer("x"), kDirect)});
    // Has to be fatal, since the next lines dereference annotations 0 and 1.
    ASSERT_EQ(mPage->GetAnnotationCount(), 2);
    EXPECT_EQ(mPage->GetAnnotation(0)->GetDict(), square);
    EXPECT_EQ(mPage->GetAnnotation(1)->GetDict(), link);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(mPage->GetAnnotation(i)->GetPage(), mPage.Get());
    // An index past the end or below zero gives null instead of an error.
    EXPECT_EQ(mPage->GetAnnotation(2), nullptr);
    EXPECT_EQ(mPage->GetAnnotation(-1), nullptr);
    EXPECT_EQ(&mPage->GetAnnotations(), &mPage->GetAnnotations()) << "built once";
}

TEST_F(GOPageAnnotationsTest, NoArrayGivesNoAnnotations) {
    // The value is a well-formed annotation dictionary, yet it is not taken as a list of one: only
    // an array counts.
    mPage->GetPageDict().Put("Annots", AnnotDict("Square"));
    EXPECT_EQ(mPage->GetAnnotationCount(), 0);
}

// A dictionary without /Subtype used to end the table with an error, hiding every annotation
// after it; now the whole table is built and stays so.
TEST_F(GOPageAnnotationsTest, ADictionaryWithoutSubtypeNoLongerEndsTheTable) {
    const GADict square = AnnotDict("Square");
    const GADict broken(mDoc, kIndirect);
    const GADict link = AnnotDict("Link");
    Annots({square, broken, link});
    // The first access builds the table, so an error from the broken element would show here. The
    // checks below then read that same table.
    EXPECT_NO_THROW(mPage->GetAnnotations());
    ASSERT_EQ(mPage->GetAnnotationCount(), 2);
    EXPECT_EQ(mPage->GetAnnotation(0)->GetDict(), square);
    EXPECT_EQ(mPage->GetAnnotation(1)->GetDict(), link);
}

TEST_F(GOPageAnnotationsTest, AnAnnotationAddedBeforeTheTableIsBuiltIsMadeAgain) {
    bool destroyed = false;
    const GADict dict = AnnotDict("Foo");
    // Nothing has asked for the table yet, so the page only records the dictionary in /Annots and
    // lets the object go. A caller must not keep a pointer to an annotation added this way.
    mPage->AddAnnotation(std::make_unique<WatchedAnnotation>(dict, &destroyed));
    EXPECT_TRUE(destroyed);
    const GAArray annots = mPage->GetPageDict().GetArray("Annots");
    EXPECT_NE(annots.GetObjNum(), 0u) << "a new indirect array";
    ASSERT_EQ(annots.GetCount(), 1);
    EXPECT_EQ(annots.Get(0), dict);
    ASSERT_EQ(mPage->GetAnnotationCount(), 1);
    EXPECT_EQ(mPage->GetAnnotation(0)->GetDict(), dict);
    // The table is built from the dictionary alone, so the class of the object passed in is lost.
    EXPECT_EQ(dynamic_cast<WatchedAnnotation*>(mPage->GetAnnotation(0)), nullptr) << "fresh";
}

TEST_F(GOPageAnnotationsTest, AnAnnotationAddedToABuiltTableJoinsIt) {
    const GADict first = AnnotDict("Square");
    Annots({first});
    // This count is more than a check: it builds the table, which makes AddAnnotation keep the
    // object instead of dropping it.
    ASSERT_EQ(mPage->GetAnnotationCount(), 1);
    auto widget = std::make_unique<GOAnnotWidget>(mDoc, GRectBase<double>(1, 1, 5, 5));
    // Taken before the move, because the unique pointer is empty afterwards. The page owns the
    // widget from then on.
    GOAnnotWidget* added = widget.get();
    mPage->AddAnnotation(std::move(widget));
    ASSERT_EQ(mPage->GetAnnotationCount(), 2);
    EXPECT_EQ(mPage->GetAnnotation(1), added);
    EXPECT_EQ(added->GetPage(), mPage.Get());
    EXPECT_EQ(added->GetDict().Get("P"), mPage->GetPageDict()) << "a new annotation knows its page";
    // The array and the table grow together; if one lagged behind, a table built later from
    // /Annots would differ from this one.
    EXPECT_EQ(mPage->GetPageDict().GetArray("Annots").GetCount(), 2);
}

TEST_F(GOPageAnnotationsTest, RemovingTakesTheDictionaryAndTheObject) {
    const GADict square = AnnotDict("Square");
    const GADict link = AnnotDict("Link");
    Annots({square, link});
    ASSERT_EQ(mPage->GetAnnotationCount(), 2);
    // The link moves up from index 1 to index 0, so an index or pointer held across a removal no
    // longer fits.
    EXPECT_TRUE(mPage->RemoveAnnotation(mPage->GetAnnotation(0)));
    ASSERT_EQ(mPage->GetAnnotationCount(), 1);
    EXPECT_EQ(mPage->GetAnnotation(0)->GetDict(), link);
    EXPECT_EQ(mPage->GetPageDict().GetArray("Annots").GetCount(), 1);

    // Lives on the stack and was never listed, so the page must neither delete it nor touch its
    // own table: the count stays at 1.
    GOAnnotCustom stranger(AnnotDict("Foo"));
    EXPECT_FALSE(mPage->RemoveAnnotation(&stranger)) << "not in /Annots";
    EXPECT_EQ(mPage->GetAnnotationCount(), 1);

    EXPECT_TRUE(mPage->RemoveAnnotation(mPage->GetAnnotation(0)));
    EXPECT_EQ(mPage->GetAnnotationCount(), 0);
    EXPECT_FALSE(mPage->GetPageDict().HasKey("Annots")) << "the emptied array goes";
}

TEST_F(GOPageAnnotationsTest, AnnotsThatIsNoArrayBecomesANewArray) {
    // The dictionary standing in /Annots is replaced, not wrapped: the new array holds the added
    // circle alone.
    mPage->GetPageDict().Put("Annots", AnnotDict("Square"));
    const GADict dict = AnnotDict("Circle");
    mPage->AddAnnotation(std::make_unique<GOAnnotCustom>(dict));
    const GAArray annots = mPage->GetPageDict().GetArray("Annots");
    ASSERT_EQ(annots.GetCount(), 1);
    EXPECT_EQ(annots.Get(0), dict);

    mPage->GetPageDict().Put("Annots", GAArray(mDoc, kDirect));
    GOAnnotCustom absent(AnnotDict("Foo"));
    // The result is false because nothing was removed, but the call still changes the page: it
    // drops the empty array. The return value tells about the annotation, not about the page
    // dictionary.
    EXPECT_FALSE(mPage->RemoveAnnotation(&absent));
    EXPECT_FALSE(mPage->GetPageDict().HasKey("Annots")) << "an empty array goes too";
}

TEST_F(GOPageAnnotationsTest, RefreshTellsReceiversOnceTheTableIsBuilt) {
    RefreshRecorder recorder;
    // Without a built table there is nothing to refresh, neither by a direct call nor through the
    // commit below.
    mPage->RefreshAnnotations();
    EXPECT_TRUE(recorder.mMessages.empty()) << "no table";
    mPage->CommitContent(true);
    EXPECT_TRUE(recorder.mMessages.empty());

    Annots({AnnotDict("Square")});
    // Called for its effect of building the table; the same commit that was silent above now sends
    // one message.
    mPage->GetAnnotations();
    mPage->CommitContent(true);
    ASSERT_EQ(recorder.mMessages.size(), 1u) << "an unchanged content still refreshes";
    EXPECT_EQ(recorder.mMessages[0].mDocument, mDocument.get());
    EXPECT_EQ(recorder.mMessages[0].mIndex, 0);

    // Unloading silences the refresh again, so the count stays at the one message from the commit.
    mPage->Unload();
    mPage->RefreshAnnotations();
    EXPECT_EQ(recorder.mMessages.size(), 1u) << "unloaded";
}

// Adds one stamp whose only appearance stream sits at /AP /D /On, one level deeper than a stream
// placed directly under /D. The write-back has to find and replace it in that nested dictionary.
class AppearanceWriteBackTest : public GOPageAnnotationsTest {
protected:
    void SetUp() override {
        GOPageAnnotationsTest::SetUp();
        mStream = CreateStreamFromBuffer(mDoc, GBuffer("0 0 m 10 0 l S"));
        const GADict resources(mDoc, kDirect);
        // The content never uses GS0. It is there so that the rewritten stream has a resource to
        // leave out.
        const GADict states(mDoc, kDirect);
        states.Put("GS0", GADict(mDoc, kDirect));
        resources.Put("ExtGState", states);
        mStream.GetDict().Put("Resources", resources);
        // The array is empty because only the survival of the key is checked, not a rectangle.
        mStream.GetDict().Put("BBox", GAArray(mDoc, kDirect));
        mDict = AnnotDict("Stamp");
        const GADict ap(mDoc, kDirect);
        const GADict down(mDoc, kDirect);
        down.Put("On", mStream);
        ap.Put("D", down);
        mDict.Put("AP", ap);
        Annots({mDict});
    }

    // Processes the annotation with a visitor that wants appearance contents.
    GOAnnotation* Loaded() {
        // The page keeps ownership of the annotation. Processing it with a visitor that asks for
        // appearance contents is what makes GetLoadedContent return something; a visitor without
        // that kind would not ask for them.
        GOAnnotation* annotation = mPage->GetAnnotation(0);
        GORecordingVisitor visitor;
        visitor.mStrategy.AddKinds(GOObjectKindSet(GOAppearanceContent::kKind));
        annotation->Process(visitor);
        return annotation;
    }

    GAStream mStream;
    GADict mDict;
};

TEST_F(AppearanceWriteBackTest, AChangedAppearanceBecomesANewStream) {
    GOAnnotation* annotation = Loaded();
    ASSERT_EQ(annotation->GetAppearanceCount(), 1);
    GOAnnotationAppearance* appearance = annotation->GetAppearance(0);
    GOContent* content = appearance->GetLoadedContent();
    ASSERT_NE(content, nullptr);
    // A copy of the default state with stroking turned on, which is why the added path ends in S
    // in the expected stream.
    GOGraphicsState state = *GOGraphicsState::Default();
    state.SetStroked(true);
    GOPathSegments segments;
    segments.MoveTo(GPointBase<double>(0, 5));
    segments.LineTo(GPointBase<double>(10, 5));
    content->Append(std::make_unique<GOPath>(state, segments, GMatrix()));
    // The commit goes by this flag: a loaded content without it is left as it is, as the next test
    // shows.
    content->SetChanged();

    // The content of the page itself was not touched; the commit reaches the appearances all the
    // same.
    mPage->CommitContent(true);
    // Read again from the annotation dictionary, to prove that the entry was replaced there and
    // not only in the appearance object.
    const GAObject written = GADict(mDict.GetDict("AP").Get("D")).Get("On");
    ASSERT_EQ(written.GetType(), GAObjectImp::kStream);
    EXPECT_NE(written, mStream);
    const GAStream stream(written);
    EXPECT_TRUE(GAName(stream.GetDict().Get("Filter")).EqualsChars("FlateDecode"));
    EXPECT_TRUE(stream.GetDict().HasKey("LastModified"));
    EXPECT_TRUE(stream.GetDict().HasKey("BBox")) << "the other entries are kept";
    // The generator keeps only the resources the content uses, and this one uses none.
    EXPECT_EQ(stream.GetDict().Get("Resources").GetType(), GAObjectImp::kDict);
    GBuffer data;
    ASSERT_TRUE(stream.GetData(data));
    // The old line at height 0 comes first and the appended one at height 5 follows, both inside a
    // single q and Q pair.
    EXPECT_EQ(GBuffer::ToStdString(data), "q\n0 0 m\n10 0 l\nS\n0 5 m\n10 5 l\nS\nQ\n");
    EXPECT_FALSE(content->IsChanged());
    // The appearance must follow the new stream and its content must lose the changed mark, or the
    // second commit below would write yet another stream.
    EXPECT_EQ(appearance->GetStream(), written);

    mPage->CommitContent(true);
    EXPECT_EQ(GADict(mDict.GetDict("AP").Get("D")).Get("On"), written) << "written once";
}

TEST_F(AppearanceWriteBackTest, AnUnchangedOrUnreadAppearanceIsLeftAlone) {
    // At this point no visitor has loaded the appearance, so the commit has no content to write
    // from and the stream keeps its identity.
    mPage->CommitContent(true);
    EXPECT_EQ(GADict(mDict.GetDict("AP").Get("D")).Get("On"), mStream) << "never read";
    GOAnnotation* annotation = Loaded();
    ASSERT_EQ(annotation->GetAppearanceCount(), 1);
    // False means that nothing was written. Reading a content does not count as changing it.
    EXPECT_FALSE(annotation->GetAppearance(0)->WriteBack(true));
    mPage->CommitContent(true);
    EXPECT_EQ(GADict(mDict.GetDict("AP").Get("D")).Get("On"), mStream) << "unchanged";
}

} // namespace gopageannotationstest
