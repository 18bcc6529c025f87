// Annotations over in-memory dictionaries: the subtype table, the change messages around every
// writer, the alternate-flags mode, opacities, colours, quadrilaterals, appearances and the walk.
#include "model/elements/GOAnnotation.h"

#include "core/containers/GSignal.h"
#include "core/encodings/GEncoding.h"
#include "core/geometry/GQuad.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOAnnotationAppearance.h"
#include "model/content/GOAppearanceContent.h"
#include "model/elements/GOAnnot3D.h"
#include "model/elements/GOAnnotCaret.h"
#include "model/elements/GOAnnotChangeMessage.h"
#include "model/elements/GOAnnotCustom.h"
#include "model/elements/GOAnnotFileAttachment.h"
#include "model/elements/GOAnnotFreeText.h"
#include "model/elements/GOAnnotInk.h"
#include "model/elements/GOAnnotLine.h"
#include "model/elements/GOAnnotLink.h"
#include "model/elements/GOAnnotMarkup.h"
#include "model/elements/GOAnnotMovie.h"
#include "model/elements/GOAnnotPolyLine.h"
#include "model/elements/GOAnnotPolygon.h"
#include "model/elements/GOAnnotPopup.h"
#include "model/elements/GOAnnotPrinterMark.h"
#include "model/elements/GOAnnotProjection.h"
#include "model/elements/GOAnnotRedact.h"
#include "model/elements/GOAnnotRichMedia.h"
#include "model/elements/GOAnnotScreen.h"
#include "model/elements/GOAnnotSound.h"
#include "model/elements/GOAnnotSquareCircle.h"
#include "model/elements/GOAnnotStamp.h"
#include "model/elements/GOAnnotText.h"
#include "model/elements/GOAnnotTrapNet.h"
#include "model/elements/GOAnnotWatermark.h"
#include "model/elements/GOAnnotWidget.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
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

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goannotationtest {

// Puts annotation dictionaries together by hand in a new one-page document and checks what the
// model reads from them, writes to them and announces. AnnotDict makes a dictionary, Make turns it
// into an annotation through the object factory and, unless told otherwise, gives it the page. An
// annotation and its test hold the same dictionary, so a value written by one is seen by the other
// at once. A recorder or a cleared modified flag is set up right before the step under test,
// because the preparation would otherwise count too.
constexpr uint32_t kDirect = GAObjectImp::kCreateDirect;
// An object made this way has an object number other than 0, which is how the tests below tell it
// from a direct one.
constexpr uint32_t kIndirect = GAObjectImp::kCreateIndirect;

// The change messages sent while it lives, as "312 F" and "313 F", with the page index of
// the last one.
class ChangeRecorder : public GReceiver<GOAnnotChangeMessage> {
public:
    // What is sent before this point is missed, so most tests create the recorder after the
    // annotation, and the test for silent construction creates it before.
    ChangeRecorder() {
        Connect(GOAnnotation::kWillChangeSignal);
        Connect(GOAnnotation::kDidChangeSignal);
    }
    // A change of /Rect leaves "312 Rect" and then "313 Rect". The text list keeps order and
    // number of messages, while index and dictionary are overwritten by each message.
    void Receive(int32_t id, const GOAnnotChangeMessage& message) override {
        mSeen.push_back(std::to_string(id) + " " + GBuffer::ToStdString(message.mKey.Text()));
        mPageIndex = message.mPageIndex;
        mDict = message.mDict;
    }

    std::vector<std::string> mSeen;
    // -2 is neither a page index nor the -1 of an annotation without page, so it shows that no
    // message came.
    int32_t mPageIndex = -2;
    GADict mDict;
};

// Each test gets a library start, a document and a page of its own, so no test sees another's
// changes.
class GOAnnotationTest : public ::testing::Test {
public:
    // The order is fixed: the document needs the started library, and the page must be inserted
    // before it can be fetched. Being page 0, it gives the index 0 that the change messages carry.
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mDocument->InsertNewPage(0, GRectBase<double>(0, 0, 200, 100));
        mPage = mDocument->GetPage(0);
        mDoc = mDocument->GetPDFDoc();
    }
    // Undoes SetUp backwards: the page is let go before its document, and the document before the
    // library shuts down. Annotations are locals of the test bodies and are already gone by then.
    void TearDown() override {
        mPage = GSharedObject<GOPage>();
        mDocument.reset();
        GOLibraryShutdown();
    }

    // A new indirect dictionary on each call, so two calls with the same subtype give two
    // different annotations. It has no /F, /P or /AP, which lets a test see whether the model adds
    // one. The rectangle is 100 wide and 50 high.
    GADict AnnotDict(const char* subtype) const {
        GADict dict(mDoc, kIndirect);
        dict.Put("Type", Name("Annot"));
        dict.Put("Subtype", Name(subtype));
        dict.Put("Rect", Numbers({10, 20, 110, 70}));
        return dict;
    }
    // The factory picks the class from /Subtype and hands over a raw pointer, which is owned here
    // at once. The page is set as for an annotation read from a file, so /P is not written. Pass
    // false to see a writer work without a page.
    std::unique_ptr<GOAnnotation> Make(const GADict& dict, bool onPage = true) {
        std::unique_ptr<GOAnnotation> made(GOObjectFactory::Instance()->CreateAnnotation(dict));
        if (onPage)
            made->SetPage(mPage.Get());
        return made;
    }
    GAName Name(const char* text) const { return GAName(mDoc, GBuffer(text), kDirect); }
    GANumber Number(double value) const { return GANumber(mDoc, value, kDirect); }
    // An empty list gives an empty array, not a missing one; the quadrilateral and colour tests
    // rely on that difference.
    GAArray Numbers(const std::vector<double>& values) const {
        GAArray array(mDoc, kDirect);
        for (const double value : values)
            array.Append(Number(value));
        return array;
    }
    GAStream Stream(const char* data) const { return CreateStreamFromBuffer(mDoc, GBuffer(data)); }
    static int32_t IntOf(const GAObject& object) { return GANumber(object).GetInt(); }

    std::unique_ptr<GODocument> mDocument;
    GSharedObject<GOPage> mPage;
    // The same low-level document that mDocument works on, so SetModified and IsModified here act
    // on the flag the annotations' writers raise.
    GADoc mDoc;
};

// Kind, class and display name are checked separately, since several subtypes share a class: the
// four markup subtypes are all GOAnnotMarkup and differ in their kind.
TEST_F(GOAnnotationTest, SubtypeTableGivesKindClassAndDisplayName) {
    using IsClass = std::function<bool(GOAnnotation*)>;
    // The argument is a null pointer whose type alone matters: it lets the lambda deduce T, and
    // the pointer is never followed. The result is a check that can be stored in the table.
    const auto is = [](auto* typed) {
        using T = std::remove_pointer_t<decltype(typed)>;
        return IsClass([](GOAnnotation* a) { return dynamic_cast<T*>(a) != nullptr; });
    };
    // The last two rows are for names without a class of their own. "text" differs from "Text" in
    // case alone and still ends as custom, so the match is case-sensitive. Both keep their own
    // name in GetSubtypeName.
    const struct Case {
        const char* subtype;
        int32_t kind;
        const char* displayName;
        IsClass isClass;
    } cases[] = {
        {"Text", 0x1, "Text", is(static_cast<GOAnnotText*>(nullptr))},
        {"Link", 0x2, "Hyperlink", is(static_cast<GOAnnotLink*>(nullptr))},
        {"FreeText", 0x10, "Free text", is(static_cast<GOAnnotFreeText*>(nullptr))},
        {"Line", 0x40, "Line", is(static_cast<GOAnnotLine*>(nullptr))},
        {"Square", 0x80, "Square", is(static_cast<GOAnnotSquareCircle*>(nullptr))},
        {"Circle", 0x100, "Circle", is(static_cast<GOAnnotSquareCircle*>(nullptr))},
        {"Highlight", 0x400, "Highlight", is(static_cast<GOAnnotMarkup*>(nullptr))},
        {"Underline", 0x800, "Underline", is(static_cast<GOAnnotMarkup*>(nullptr))},
        {"Squiggly", 0x10000, "Squiggly", is(static_cast<GOAnnotMarkup*>(nullptr))},
        {"StrikeOut", 0x200, "Strike out", is(static_cast<GOAnnotMarkup*>(nullptr))},
        {"Stamp", 0x20, "Stamp", is(static_cast<GOAnnotStamp*>(nullptr))},
        {"Ink", 0x1000, "Ink", is(static_cast<GOAnnotInk*>(nullptr))},
        {"Popup", 0x4000, "Pop-up", is(static_cast<GOAnnotPopup*>(nullptr))},
        {"FileAttachment", 0x2000, "File attachment",
         is(static_cast<GOAnnotFileAttachment*>(nullptr))},
        {"Sound", 0x8, "Sound", is(static_cast<GOAnnotSound*>(nullptr))},
        {"Movie", 0x4, "Movie", is(static_cast<GOAnnotMovie*>(nullptr))},
        {"Widget", 0x40000, "Widget", is(static_cast<GOAnnotWidget*>(nullptr))},
        {"PrinterMark", 0x20000, "Printer Marks", is(static_cast<GOAnnotPrinterMark*>(nullptr))},
        {"TrapNet", 0x8000, "Trapping", is(static_cast<GOAnnotTrapNet*>(nullptr))},
        {"Polygon", 0x80000, "Polygon", is(static_cast<GOAnnotPolygon*>(nullptr))},
        {"PolyLine", 0x100000, "PolyLine", is(static_cast<GOAnnotPolyLine*>(nullptr))},
        {"Caret", 0x200000, "Caret", is(static_cast<GOAnnotCaret*>(nullptr))},
        {"Screen", 0x400000, "Screen", is(static_cast<GOAnnotScreen*>(nullptr))},
        {"Watermark", 0x800000, "Watermark", is(static_cast<GOAnnotWatermark*>(nullptr))},
        {"3D", 0x1000000, "3D", is(static_cast<GOAnnot3D*>(nullptr))},
        {"Redact", 0x2000000, "Redaction", is(static_cast<GOAnnotRedact*>(nullptr))},
        {"Projection", 0x4000000, "Projection", is(static_cast<GOAnnotProjection*>(nullptr))},
        {"RichMedia", 0x8000000, "Rich Media", is(static_cast<GOAnnotRichMedia*>(nullptr))},
        {"Foo", 0x40000000, "Custom", is(static_cast<GOAnnotCustom*>(nullptr))},
        {"text", 0x40000000, "Custom", is(static_cast<GOAnnotCustom*>(nullptr))},
    };
    // The same two kinds for each row: the kind set does not depend on the subtype, unlike
    // ReadSubtype.
    const GOObjectKindSet expectedKinds = GOObjectKindSet(1) | GOObjectKindSet(50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtype);
        const std::unique_ptr<GOAnnotation> annotation = Make(AnnotDict(c.subtype));
        EXPECT_TRUE(c.isClass(annotation.get()));
        EXPECT_EQ(annotation->ReadSubtype(), c.kind);
        GBuffer subtype;
        annotation->GetSubtypeName(subtype);
        EXPECT_EQ(GBuffer::ToStdString(subtype), c.subtype);
        GString name;
        // Static, so the display name comes from the subtype's text alone, without an annotation.
        GOAnnotation::GetTypeDisplayName(name, GBuffer(c.subtype));
        EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), c.displayName);
        EXPECT_TRUE(annotation->GetKindSet() == expectedKinds);
    }
}

// An unknown name gives a custom annotation, but a /Subtype that is no name at all gives none: the
// factory throws. Callers that walk damaged files have to expect this.
TEST_F(GOAnnotationTest, AMissingOrNonNameSubtypeIsAConversionError) {
    for (const bool number : {false, true}) {
        SCOPED_TRACE(number ? "number" : "missing");
        const GADict dict(mDoc, kIndirect);
        if (number)
            dict.Put("Subtype", Number(1));
        EXPECT_THROW(GOObjectFactory::Instance()->CreateAnnotation(dict), GAExWrongObjectType);
    }
}

// Reading a page for a check must not change it: building a note leaves /F alone.
TEST_F(GOAnnotationTest, BuildingAnnotationsWritesNothing) {
    // Created before the annotation, unlike elsewhere, because it is the construction itself that
    // must stay silent.
    ChangeRecorder recorder;
    const GADict dict = AnnotDict("Text");
    // Cleared after the dictionary is built, so that just Make and the reading that follows could
    // raise it again.
    mDoc.SetModified(false);
    const std::unique_ptr<GOAnnotation> note = Make(dict);
    EXPECT_FALSE(dict.HasKey("F"));
    EXPECT_FALSE(dict.HasKey("P")) << "read from the file, not new";
    EXPECT_TRUE(recorder.mSeen.empty());
    // A missing /F reads as 0. The flag checked next shows that this answer was not written back.
    EXPECT_EQ(note->GetFlags(), 0);
    EXPECT_FALSE(mDoc.IsModified());
}

// Each writer must send exactly two messages that name the key it changes. A listener depends on
// the pair: a writer that sent one half, or a second pair, would fail the comparison.
TEST_F(GOAnnotationTest, WritersAnnounceTheirKeyBeforeAndAfter) {
    GTable<GQuad> quads;
    quads.Append(GQuad({0, 0}, {1, 0}, {1, 1}, {0, 1}));
    const struct Case {
        const char* name;
        const char* key;
        std::function<void(GOAnnotation&)> write;
    } cases[] = {
        {"rect", "Rect", [](GOAnnotation& a) { a.SetRect(GRectBase<double>(1, 2, 3, 4)); }},
        {"quads", "QuadPoints", [&](GOAnnotation& a) { a.SetQuadPoints(quads); }},
        {"flags", "F", [](GOAnnotation& a) { a.SetFlags(4); }},
        {"appearance dict", "AP",
         [this](GOAnnotation& a) { a.SetAppearanceDict(GADict(mDoc, kDirect)); }},
        {"appearance stream", "AP",
         [this](GOAnnotation& a) { a.SetAppearanceStream(Stream("0 0 m"), GBuffer(), 'N'); }},
        {"struct parent", "StructParent",
         [](GOAnnotation& a) { EXPECT_TRUE(a.RemoveStructParent()); }},
        {"line", "L",
         [](GOAnnotation& a) {
             dynamic_cast<GOAnnotLine&>(a).SetLine({1, 2}, {3, 4});
         }},
    };
    for (const Case& c : cases) {
        for (const bool onPage : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (onPage ? " on the page" : " without page"));
            // A line for all cases, because SetLine needs that class and the other writers work on
            // any annotation.
            const GADict dict = AnnotDict("Line");
            // Put in for the case that removes it: without the entry RemoveStructParent answers
            // false.
            dict.Put("StructParent", Number(3));
            const std::unique_ptr<GOAnnotation> annotation = Make(dict, onPage);
            ChangeRecorder recorder;
            c.write(*annotation);
            EXPECT_EQ(recorder.mSeen, (std::vector<std::string>{std::string("312 ") + c.key,
                                                                std::string("313 ") + c.key}));
            // An annotation without a page still announces its changes, with -1 as the index.
            EXPECT_EQ(recorder.mPageIndex, onPage ? 0 : -1);
            EXPECT_EQ(recorder.mDict, dict);
        }
    }
}

TEST_F(GOAnnotationTest, WrittenValuesAreWhatTheWritersWereGiven) {
    const GADict dict = AnnotDict("Line");
    const std::unique_ptr<GOAnnotation> annotation = Make(dict);
    // The corners are given the wrong way round: 30 40 5 6 is read back as 5 6 30 40, lower values
    // first.
    annotation->SetRect(GRectBase<double>(30, 40, 5, 6));
    GRectBase<double> rect;
    annotation->GetRect(rect);
    EXPECT_EQ(std::vector<double>({rect.mX0, rect.mY0, rect.mX1, rect.mY1}),
              std::vector<double>({5, 6, 30, 40}));
    EXPECT_TRUE(dict.GetArray("Rect").IsDirect());

    auto& line = dynamic_cast<GOAnnotLine&>(*annotation);
    line.SetLine({1, 2}, {3, 4});
    GPointBase<double> start, end;
    line.GetLine(start, end);
    EXPECT_EQ(std::vector<double>({start.mX, start.mY, end.mX, end.mY}),
              std::vector<double>({1, 2, 3, 4}));

    annotation->SetFlags(6);
    EXPECT_EQ(IntOf(dict.Get("F")), 6);
    // Flags are a set of bits, so they are stored as an integer and not as a real that happens to
    // be 6.
    EXPECT_TRUE(GANumber(dict.Get("F")).IsInteger());
    EXPECT_FALSE(annotation->RemoveStructParent()) << "nothing to remove";
}

TEST_F(GOAnnotationTest, LinesKeepWhatCouldBeRead) {
    const struct Case {
        // The four numbers are read in order, start x and y, then end x and y, up to the first
        // that is missing or no number. What is left becomes 0, and the reader does not throw.
        const char* name;
        std::function<GAObject(GOAnnotationTest&)> line;
        std::vector<double> expected;
    } cases[] = {
        {"missing", [](GOAnnotationTest&) { return GAObject(); }, {0, 0, 0, 0}},
        {"short",
         [](GOAnnotationTest& t) {
             return t.Numbers({1, 2, 3});
         },
         {1, 2, 3, 0}},
        {"name inside",
         [](GOAnnotationTest& t) {
             // Gives 1 0 0 0, not 1 0 3 0: reading stops at the name, and the good number behind
             // it is not used.
             GAArray a = t.Numbers({1});
             a.Append(t.Name("x"));
             a.Append(t.Number(3));
             return a;
         },
         {1, 0, 0, 0}},
        {"not an array", [](GOAnnotationTest& t) { return t.Number(5); }, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict dict = AnnotDict("Line");
        dict.Put("L", c.line(*this));
        const std::unique_ptr<GOAnnotation> annotation = Make(dict);
        // Set to 9 beforehand, so a 0 in the result was put there by GetLine and is not just an
        // untouched start value.
        GPointBase<double> start(9, 9), end(9, 9);
        dynamic_cast<GOAnnotLine&>(*annotation).GetLine(start, end);
        EXPECT_EQ(std::vector<double>({start.mX, start.mY, end.mX, end.mY}), c.expected);
    }
}

// A change that fails still tells the listeners that it is over.
TEST_F(GOAnnotationTest, AFailedChangeStillSendsDidChange) {
    const GADict dict = AnnotDict("Square");
    const GADict viewMode(mDoc, kIndirect);
    viewMode.Put("UsingAltFlags", GABool(mDoc, true, kDirect));
    // With the alternate mode on, SetFlags has to deal with the saved F, meets a name where a
    // number belongs and throws. By then 312 has already gone out, which makes this a failure in
    // the middle of a change.
    viewMode.Put("F", Name("broken"));
    dict.Put("TOLK:ViewModeSupport", viewMode);
    const std::unique_ptr<GOAnnotation> annotation = Make(dict);
    ChangeRecorder recorder;
    EXPECT_THROW(annotation->SetFlags(4), GAExWrongObjectType);
    // The second message comes although the writer threw, so a listener that prepared itself on
    // 312 is always released.
    EXPECT_EQ(recorder.mSeen, (std::vector<std::string>{"312 F", "313 F"}));
}

// While the alternate mode is on, GetFlags answers the saved flags and not /F. With /F 6 and 4
// saved it gives 4; with /F 2 and nothing saved it gives 0. A view-mode dictionary without
// UsingAltFlags changes nothing, so /F 6 stays 6.
TEST_F(GOAnnotationTest, FlagsWithAndWithoutTheAlternateMode) {
    struct Case {
        const char* name;
        int32_t ownF;   // -1: no /F
        int32_t savedF; // -1: no F in the view-mode dictionary; -2: no view mode
        bool usingAlt;
        int32_t expectedFlags; // GetFlags before any change
    } const cases[] = {
        {"no /F", -1, -2, false, 0},
        {"plain /F", 6, -2, false, 6},
        {"alternate, saved 4", 6, 4, true, 4},
        {"alternate, nothing saved", 2, -1, true, 0},
        {"view mode without the flag", 6, 4, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict dict = AnnotDict("Square");
        if (c.ownF >= 0)
            dict.Put("F", Number(c.ownF));
        // -2 leaves the whole dictionary out, while -1 puts it in without an F. The two must stay
        // apart, as they are different cases for the reader.
        if (c.savedF != -2) {
            const GADict viewMode(mDoc, kIndirect);
            if (c.savedF >= 0)
                viewMode.Put("F", Number(c.savedF));
            if (c.usingAlt)
                viewMode.Put("UsingAltFlags", GABool(mDoc, true, kDirect));
            dict.Put("TOLK:ViewModeSupport", viewMode);
        }
        const std::unique_ptr<GOAnnotation> annotation = Make(dict);
        EXPECT_EQ(annotation->GetFlags(), c.expectedFlags);
    }
}

// The new flags go to two places: as given into the view-mode dictionary, and with the hidden bit
// 2 added into /F. So the later restore finds the new flags, and the annotation stays hidden until
// then.
TEST_F(GOAnnotationTest, SetFlagsInTheAlternateModeKeepsTheAnnotationHidden) {
    const GADict dict = AnnotDict("Square");
    dict.Put("F", Number(2));
    const GADict viewMode(mDoc, kIndirect);
    viewMode.Put("F", Number(0));
    viewMode.Put("UsingAltFlags", GABool(mDoc, true, kDirect));
    dict.Put("TOLK:ViewModeSupport", viewMode);
    const std::unique_ptr<GOAnnotation> annotation = Make(dict);
    mDoc.SetModified(false);
    annotation->SetFlags(4);
    const GADict after = annotation->GetViewModeSupport();
    ASSERT_TRUE(after.IsValid());
    EXPECT_EQ(IntOf(after.Get("F")), 4);
    EXPECT_TRUE(GABool(after.Get("UsingAltFlags")).GetValue());
    // The 4 that was asked for plus the hidden bit 2. GetFlags below still answers 4, the saved
    // value.
    EXPECT_EQ(IntOf(dict.Get("F")), 6);
    EXPECT_EQ(annotation->GetFlags(), 4);
    EXPECT_TRUE(mDoc.IsModified()) << "setting the flags is a change";
}

TEST_F(GOAnnotationTest, ViewModeTogglesLeaveTheDocumentUnmodified) {
    const GADict dict = AnnotDict("Square");
    // 4 does not contain the hidden bit, so the change to 6 and back can be seen.
    dict.Put("F", Number(4));
    const std::unique_ptr<GOAnnotation> annotation = Make(dict);
    mDoc.SetModified(false);

    ChangeRecorder recorder;
    annotation->UseAlternateFlags();
    // /F has changed and the messages were sent, yet the document does not count as modified:
    // toggling the view is not an edit the user would have to save.
    EXPECT_FALSE(mDoc.IsModified());
    EXPECT_EQ(IntOf(dict.Get("F")), 6);
    EXPECT_EQ(annotation->GetFlags(), 4);
    EXPECT_TRUE(dict.Get("TOLK:ViewModeSupport").GetObjNum() != 0) << "indirect";

    // By now /F is 6. If the second call saved it again, the original 4 would be lost and a
    // restore would leave the annotation hidden.
    annotation->UseAlternateFlags();
    EXPECT_EQ(annotation->GetFlags(), 4) << "a second toggle keeps the saved flags";

    EXPECT_TRUE(annotation->RestoreOriginalFlags());
    EXPECT_FALSE(mDoc.IsModified());
    EXPECT_EQ(IntOf(dict.Get("F")), 4);
    EXPECT_FALSE(dict.HasKey("TOLK:ViewModeSupport"));
    // With the view-mode dictionary gone there is nothing to restore, so the answer is false.
    EXPECT_FALSE(annotation->RestoreOriginalFlags());
    // Three pairs for four calls: two toggles and the first restore. The restore that found
    // nothing sends no message.
    EXPECT_EQ(recorder.mSeen,
              (std::vector<std::string>{"312 F", "313 F", "312 F", "313 F", "312 F", "313 F"}));
}

// Nothing saved means that there was no /F before the mode was turned on. Restoring therefore
// takes /F out altogether instead of writing a 0.
TEST_F(GOAnnotationTest, RestoringWithoutSavedFlagsRemovesFlagsAndViewMode) {
    const GADict dict = AnnotDict("Square");
    dict.Put("F", Number(2));
    const GADict viewMode(mDoc, kIndirect);
    viewMode.Put("UsingAltFlags", GABool(mDoc, true, kDirect));
    dict.Put("TOLK:ViewModeSupport", viewMode);
    const std::unique_ptr<GOAnnotation> annotation = Make(dict);
    EXPECT_TRUE(annotation->RestoreOriginalFlags());
    EXPECT_FALSE(dict.HasKey("F"));
    EXPECT_FALSE(dict.HasKey("TOLK:ViewModeSupport"));
}

// /CA is dropped when it is 1, and /ca when it equals the stroke's opacity, because a missing /ca
// follows /CA. With 0.7 and 0.2 present, 0.5 and 0.5 write /CA 0.5 and remove /ca, which sends
// both pairs of messages.
TEST_F(GOAnnotationTest, OpacitiesDropWhatEqualsTheirDefault) {
    struct Case {
        const char* name;
        double stroke;
        double fill;
        bool present;        // /CA 0.7 and /ca 0.2 before
        double expectedCA;   // -1: absent
        double expectedFill; // -1: absent
        // A key that is absent and stays absent is not announced, so 1 and 1 on a plain dictionary
        // sends nothing. 1.0000001 counts as 1, so equality is judged with a small tolerance.
        std::vector<std::string> messages;
    } const cases[] = {
        {"1 1 present", 1.0, 1.0, true, -1, -1, {"312 CA", "313 CA", "312 ca", "313 ca"}},
        {"1 1 absent", 1.0, 1.0, false, -1, -1, {}},
        {"half half present", 0.5, 0.5, true, 0.5, -1, {"312 CA", "313 CA", "312 ca", "313 ca"}},
        {"half half absent", 0.5, 0.5, false, 0.5, -1, {"312 CA", "313 CA"}},
        {"near 1 and 0.3", 1.0000001, 0.3, true, -1, 0.3, {"312 CA", "313 CA", "312 ca", "313 ca"}},
        {"near 1 and 0.3 absent", 1.0000001, 0.3, false, -1, 0.3, {"312 ca", "313 ca"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict dict = AnnotDict("Ink");
        if (c.present) {
            dict.Put("CA", Number(0.7));
            dict.Put("ca", Number(0.2));
        }
        const std::unique_ptr<GOAnnotation> annotation = Make(dict);
        ChangeRecorder recorder;
        annotation->SetOpacities(c.stroke, c.fill);
        EXPECT_EQ(recorder.mSeen, c.messages);
        // Presence is checked apart from the value: a reader would answer the default for a
        // missing key, so a /CA of 1 left behind would otherwise go unnoticed.
        EXPECT_EQ(dict.HasKey("CA"), c.expectedCA >= 0);
        if (c.expectedCA >= 0) {
            EXPECT_DOUBLE_EQ(GANumber(dict.Get("CA")).GetReal(), c.expectedCA);
        }
        EXPECT_EQ(dict.HasKey("ca"), c.expectedFill >= 0);
        if (c.expectedFill >= 0) {
            EXPECT_DOUBLE_EQ(GANumber(dict.Get("ca")).GetReal(), c.expectedFill);
        }
    }
}

// The fill depends on the stroke while /ca is missing, so a change of one must not move the other.
// Each step goes on from the dictionary that the step before it left.
TEST_F(GOAnnotationTest, OneOpacityKeepsTheOtherAsRead) {
    const GADict dict = AnnotDict("Ink");
    dict.Put("CA", Number(0.4));
    const std::unique_ptr<GOAnnotation> annotation = Make(dict);
    EXPECT_DOUBLE_EQ(annotation->GetFillOpacity(), 0.4) << "fill follows the stroke";
    // Before the call the fill is 0.4 by way of /CA. Writing 0.8 there alone would raise the fill
    // too, so 0.4 is stored as /ca in the same call.
    annotation->SetOpacity(0.8);
    EXPECT_DOUBLE_EQ(annotation->GetOpacity(), 0.8);
    EXPECT_DOUBLE_EQ(annotation->GetFillOpacity(), 0.4) << "the inherited fill is written out";
    // Now fill and stroke are both 0.8, so /ca says nothing new and is removed.
    annotation->SetFillOpacity(0.8);
    EXPECT_FALSE(dict.HasKey("ca"));
    dict.Put("CA", Name("odd"));
    EXPECT_DOUBLE_EQ(annotation->GetOpacity(), 1.0) << "not a number";
}

// The count decides as a whole: twelve numbers are refused and do not give one quadrilateral with
// four left over. A missing array answers false, an empty one true with nothing added.
TEST_F(GOAnnotationTest, QuadPointsComeInGroupsOfEight) {
    struct Case {
        const char* name;
        int32_t count; // numbers 1, 2, 3 ...; -1: no array
        bool expected;
        int32_t quads;
    } const cases[] = {
        {"none", -1, false, 0},   {"empty", 0, true, 0},    {"eight", 8, true, 1},
        {"twelve", 12, false, 0}, {"sixteen", 16, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict dict = AnnotDict("Highlight");
        if (c.count >= 0) {
            std::vector<double> values;
            for (int32_t i = 0; i < c.count; ++i)
                values.push_back(i + 1);
            dict.Put("QuadPoints", Numbers(values));
        }
        const std::unique_ptr<GOAnnotation> annotation = Make(dict);
        GTable<GQuad> quads;
        // One entry is there beforehand, to show that the reader adds to the table and does not
        // clear it. A caller who wants just the new ones has to pass an empty table.
        quads.Append(GQuad());
        EXPECT_EQ(annotation->GetQuadPoints(quads), c.expected);
        ASSERT_EQ(quads.GetCount(), 1 + c.quads) << "appended after what was there";
        for (int32_t q = 0; q < c.quads; ++q) {
            const GQuad& quad = quads[1 + q];
            EXPECT_EQ(quad.mValid, 1);
            // Quadrilateral q starts at number 8q + 1. For q = 1 the first point is 9 10 and the
            // last one 15 16.
            EXPECT_EQ(quad.mPoints[0].mX, 8 * q + 1);
            EXPECT_EQ(quad.mPoints[0].mY, 8 * q + 2);
            EXPECT_EQ(quad.mPoints[3].mX, 8 * q + 7);
            EXPECT_EQ(quad.mPoints[3].mY, 8 * q + 8);
        }
    }
}

TEST_F(GOAnnotationTest, QuadPointsAreWrittenCornerByCorner) {
    const GADict dict = AnnotDict("Highlight");
    const std::unique_ptr<GOAnnotation> annotation = Make(dict);
    GTable<GQuad> quads;
    quads.Append(GQuad({1, 2}, {3, 4}, {5, 6}, {7, 8}));
    quads.Append(GQuad({9, 10}, {11, 12}, {13, 14}, {15, 16}));
    annotation->SetQuadPoints(quads);
    const GAArray written = dict.GetArray("QuadPoints");
    ASSERT_EQ(written.GetCount(), 16);
    // Two quadrilaterals give 16 numbers, x before y and corner after corner, so the number at
    // index i has to be i + 1. The corners are not sorted on the way.
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_EQ(written.GetNumber(i).GetReal(), i + 1) << i;
    // An empty table removes the key. An empty array left behind would read as true in
    // GetQuadPoints, where a missing one reads as false.
    annotation->SetQuadPoints(GTable<GQuad>());
    EXPECT_FALSE(dict.HasKey("QuadPoints"));
}

// How many numbers there are picks the colour space: 1 is gray, 3 is RGB and 4 is CMYK. Other
// counts, the empty array among them, mean no colour.
TEST_F(GOAnnotationTest, ColoursOfOneThreeOrFourNumbers) {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    struct Case {
        const char* name;
        std::vector<double> values;
        bool expected;
        // Compared as a pointer below, so a colour must carry the factory's own space object and
        // not an equal one.
        GOColorSpaceResource* space;
    } const cases[] = {
        {"empty", {}, false, nullptr},
        {"gray", {0.5}, true, factory->GetDeviceGraySpace()},
        {"two", {0.1, 0.2}, false, nullptr},
        {"rgb", {0.1, 0.2, 0.3}, true, factory->GetDeviceRGBSpace()},
        {"cmyk", {0.1, 0.2, 0.3, 0.4}, true, factory->GetDeviceCMYKSpace()},
        {"five", {0.1, 0.2, 0.3, 0.4, 0.5}, false, nullptr},
    };
    for (const bool interior : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (interior ? " IC" : " C"));
            // /IC is read by GOAnnotSquareCircle, so that round needs a circle. /C is read by the
            // base class, and an ink annotation will do.
            const GADict dict = AnnotDict(interior ? "Circle" : "Ink");
            dict.Put(interior ? "IC" : "C", Numbers(c.values));
            const std::unique_ptr<GOAnnotation> annotation = Make(dict);
            GOColorSpec color;
            const bool read =
                interior ? dynamic_cast<GOAnnotSquareCircle&>(*annotation).GetInteriorColor(color)
                         : annotation->GetColor(color);
            EXPECT_EQ(read, c.expected);
            // A colour that was refused has no value to look at, so its components are not
            // touched.
            if (!c.expected)
                continue;
            EXPECT_EQ(color.GetColorSpace(), c.space);
            GTable<double> components;
            color.GetValue()->GetComponents(components);
            ASSERT_EQ(components.GetCount(), static_cast<int32_t>(c.values.size()));
            for (int32_t i = 0; i < components.GetCount(); ++i)
                EXPECT_DOUBLE_EQ(components[i], c.values[size_t(i)]);
        }
    }
    const GADict dict = AnnotDict("Ink");
    // A wrong type under /C is answered with false, unlike a wrong type under /AP or /A, which
    // throws.
    dict.Put("C", Name("red"));
    GOColorSpec color;
    EXPECT_FALSE(Make(dict)->GetColor(color)) << "not an array";
}

TEST_F(GOAnnotationTest, AppearanceStatesAndStreams) {
    struct Case {
        const char* name;
        std::function<void(GOAnnotationTest&, const GADict&)> build;
        // Written as the kind's letter, a colon and the state's name. A stream that stands
        // directly under the kind has no state, so "N:" ends at the colon.
        std::vector<std::string> appearances; // which:state
    } const cases[] = {
        {"no AP", [](GOAnnotationTest&, const GADict&) {}, {}},
        {"lone N stream",
         [](GOAnnotationTest& t, const GADict& ap) { ap.Put("N", t.Stream("0 0 m")); },
         {"N:"}},
        {"N states",
         [](GOAnnotationTest& t, const GADict& ap) {
             const GADict states(t.mDoc, kDirect);
             states.Put("On", t.Stream("1 0 m"));
             states.Put("Off", t.Stream("2 0 m"));
             ap.Put("N", states);
         },
         {"N:On", "N:Off"}},
        {"D state that is a number, R stream",
         [](GOAnnotationTest& t, const GADict& ap) {
             const GADict states(t.mDoc, kDirect);
             // A state that is not a stream is passed over, and the good state beside it is still
             // loaded.
             states.Put("On", t.Number(3));
             states.Put("Off", t.Stream("3 0 m"));
             ap.Put("D", states);
             ap.Put("R", t.Stream("4 0 m"));
         },
         {"R:", "D:Off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict dict = AnnotDict("Widget");
        // This case has to leave /AP out entirely, since an empty /AP would be another case.
        if (std::string(c.name) != "no AP") {
            const GADict ap(mDoc, kDirect);
            c.build(*this, ap);
            dict.Put("AP", ap);
        }
        const std::unique_ptr<GOAnnotation> annotation = Make(dict);
        // Needed before counting: the appearances are not built together with the annotation.
        annotation->LoadAppearances();
        std::vector<std::string> seen;
        for (int32_t i = 0; i < annotation->GetAppearanceCount(); ++i) {
            const GOAnnotationAppearance* appearance = annotation->GetAppearance(i);
            seen.push_back(std::string(1, static_cast<char>(appearance->GetAppearanceKind())) +
                           ":" + GBuffer::ToStdString(appearance->GetStateName()));
        }
        // States of one kind come in the dictionary's own order, kinds in the order N, R, D.
        std::vector<std::string> ordered;
        // Sorts the expected entries the way the loader must deliver them. The order of states is
        // taken from the dictionary itself, so the test does not depend on how a dictionary orders
        // its keys.
        for (const char* which : {"N", "R", "D"}) {
            for (const std::string& entry : c.appearances) {
                if (entry[0] != which[0])
                    continue;
                const GAObject states = GADict(dict.Get("AP")).Get(which);
                // A stream directly under the kind has no keys to go through, so its entry is
                // taken over as it stands.
                if (states.GetType() != GAObjectImp::kDict) {
                    ordered.push_back(entry);
                    continue;
                }
                GADictIterator it{GADict(states)};
                GName key;
                while (it.NextKey(key)) {
                    const std::string named =
                        std::string(which) + ":" + GBuffer::ToStdString(key.Text());
                    // The first half leaves out keys that are not expected, such as the state that
                    // is a number. The second half is needed because each expected entry of a kind
                    // goes through all the keys again: with On and Off, the second round adds
                    // nothing.
                    if (std::find(c.appearances.begin(), c.appearances.end(), named) !=
                            c.appearances.end() &&
                        std::find(ordered.begin(), ordered.end(), named) == ordered.end())
                        ordered.push_back(named);
                }
            }
        }
        // Guards the sorting above: an expected entry whose key is not in the dictionary would
        // just drop out, and the comparison would then be with a shorter list.
        ASSERT_EQ(ordered.size(), c.appearances.size());
        EXPECT_EQ(seen, ordered);
    }
}

// What is missing is answered with false, what has the wrong type throws. The steps build on one
// dictionary, so their order matters.
TEST_F(GOAnnotationTest, AppearanceReadersOnOddEntries) {
    const GADict dict = AnnotDict("Widget");
    const std::unique_ptr<GOAnnotation> annotation = Make(dict);
    GAStream stream;
    EXPECT_FALSE(annotation->GetAppearanceStream(stream, GBuffer(), 'N')) << "no AP";
    GADict ap(mDoc, kDirect);
    EXPECT_FALSE(annotation->GetAppearanceDict(ap));
    dict.Put("AP", ap);
    EXPECT_FALSE(annotation->GetAppearanceStream(stream, GBuffer(), 'X')) << "no N";
    // ap is still the dictionary that was put under /AP, so this changes the annotation's own
    // entry without another Put.
    ap.Put("N", Number(1));
    EXPECT_THROW(annotation->GetAppearanceStream(stream, GBuffer(), 'N'), GAExWrongObjectType);
    EXPECT_THROW(annotation->LoadAppearances(), GAExWrongObjectType);
    // Replaces the dictionary by a number, so the failure now comes from /AP itself and no longer
    // from what is in it.
    dict.Put("AP", Number(2));
    GTable<GBuffer> states;
    EXPECT_THROW(annotation->GetAppearanceStates(states, 'N'), GAExWrongObjectType);
    dict.Put("A", Name("x"));
    GADict action;
    EXPECT_THROW(annotation->GetAction(action), GAExWrongObjectType);
    dict.Put("AS", Name("On"));
    GBuffer state;
    EXPECT_TRUE(annotation->GetAppearanceState(state));
    EXPECT_EQ(GBuffer::ToStdString(state), "On");
}

// Setting a stream for a state has to make two levels first: an indirect /AP, and in it a direct
// dictionary for the kind that maps On to the stream.
TEST_F(GOAnnotationTest, AStateStreamWithoutAppearancesMakesThem) {
    const GADict dict = AnnotDict("Widget");
    const std::unique_ptr<GOAnnotation> annotation = Make(dict);
    const GAStream on = Stream("0 0 m");
    annotation->SetAppearanceStream(on, GBuffer("On"), 'R');
    const GAObject ap = dict.Get("AP");
    ASSERT_EQ(ap.GetType(), GAObjectImp::kDict);
    EXPECT_NE(ap.GetObjNum(), 0u) << "indirect";
    const GAObject r = GADict(ap).Get("R");
    ASSERT_EQ(r.GetType(), GAObjectImp::kDict);
    EXPECT_TRUE(r.IsDirect());
    EXPECT_EQ(GADict(r).Get("On"), on);
    GAStream read;
    EXPECT_TRUE(annotation->GetAppearanceStream(read, GBuffer("On"), 'R'));
    EXPECT_EQ(read, on);

    const GAStream lone = Stream("1 0 m");
    // Without a state name the stream goes directly under the kind, with no dictionary between.
    annotation->SetAppearanceStream(lone, GBuffer(), 'N');
    // Read through the handle taken before the second call: the existing /AP was added to and not
    // replaced, so /R with its On stays reachable.
    EXPECT_EQ(GADict(ap).Get("N"), lone);
}

// An annotation keeps its appearances after the first walk, so a pointer to one stays good until
// the rewritten signal names the annotation's dictionary. After that signal, pointers from before
// must not be used.
TEST_F(GOAnnotationTest, AppearancesAreBuiltOnceUntilTheirDictionaryIsRewritten) {
    const GADict dict = AnnotDict("Stamp");
    const GADict ap(mDoc, kDirect);
    ap.Put("N", Stream("0 0 m 10 10 l S"));
    dict.Put("AP", ap);
    const std::unique_ptr<GOAnnotation> annotation = Make(dict);
    GORecordingVisitor visitor;
    // Asks for appearance contents, so that the walk has a reason to go into the appearances and
    // build them.
    visitor.mStrategy.AddKinds(GOObjectKindSet(GOAppearanceContent::kKind));
    annotation->Process(visitor);
    ASSERT_EQ(annotation->GetAppearanceCount(), 1);
    const GOAnnotationAppearance* first = annotation->GetAppearance(0);
    annotation->Process(visitor);
    ASSERT_EQ(annotation->GetAppearanceCount(), 1);
    // The same address after a second walk, so nothing was built anew. An equal count alone would
    // not show this.
    EXPECT_EQ(annotation->GetAppearance(0), first) << "built once";

    GSignal<GOAnnotationDictMessage>* rewritten =
        GSignal<GOAnnotationDictMessage>::Get(GOAnnotation::kDictRewrittenSignal);
    // AnnotDict makes a new dictionary here. Same subtype and same entries are not enough: the
    // annotation reacts to its own dictionary alone.
    rewritten->Send(GOAnnotationDictMessage(mDoc, AnnotDict("Stamp")));
    ASSERT_EQ(annotation->GetAppearanceCount(), 1) << "another dictionary changes nothing";
    EXPECT_EQ(annotation->GetAppearance(0), first);

    rewritten->Send(GOAnnotationDictMessage(mDoc, dict));
    // Dropped at once, but not read again until the next walk. In between the count is 0 although
    // /AP is still there.
    EXPECT_EQ(annotation->GetAppearanceCount(), 0) << "dropped";
    annotation->Process(visitor);
    EXPECT_EQ(annotation->GetAppearanceCount(), 1) << "read again";
}

TEST_F(GOAnnotationTest, ProcessVisitsAppearancesThenTheAnnotationInItsContext) {
    const GADict dict = AnnotDict("Stamp");
    const GADict ap(mDoc, kDirect);
    ap.Put("N", Stream("0 0 m 10 10 l S"));
    dict.Put("AP", ap);
    const std::unique_ptr<GOAnnotation> annotation = Make(dict);

    // Notes which annotation is on top of the context stack during the call, and throws afterwards
    // if asked. The base is called first, so the visit is recorded even when it ends in a throw.
    class Visitor : public GORecordingVisitor {
    public:
        void VisitAnnotation(GOAnnotation* a) override {
            GORecordingVisitor::VisitAnnotation(a);
            mTop = GOContextStack::TopAnnotation();
            if (mThrow)
                throw GOSimpleException(1121015);
        }
        GOAnnotation* mTop = nullptr;
        bool mThrow = false;
    };
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "VisitAnnotation throws" : "plain");
        // A new visitor for each pass, so the recorded calls and the count of handled errors start
        // empty.
        Visitor visitor;
        visitor.mThrow = fail;
        visitor.mStrategy.AddKinds(GOObjectKindSet(GOAppearanceContent::kKind));
        // The throwing pass must not throw here either: Process hands the error to the visitor,
        // which counts it in mHandled and lets the walk end normally.
        EXPECT_NO_THROW(annotation->Process(visitor));
        ASSERT_FALSE(visitor.mCalls.empty());
        EXPECT_EQ(visitor.mCalls.front(), "EnterContent");
        EXPECT_EQ(visitor.mCalls.back(), "VisitAnnotation");
        EXPECT_EQ(visitor.mTop, annotation.get());
        EXPECT_EQ(visitor.mHandled, fail ? 1 : 0);
        // The annotation is on the stack during the visit and off it afterwards. If it stayed
        // after a throw, a later walk would run in the wrong context.
        EXPECT_EQ(GOContextStack::TopAnnotation(), nullptr) << "left";

        // Now the visitor passes the error on, so Process is left by an exception, the harder case
        // for taking the annotation off the stack.
        visitor.mRethrow = true;
        if (fail) {
            EXPECT_THROW(annotation->Process(visitor), GOSimpleException);
        }
        EXPECT_EQ(GOContextStack::TopAnnotation(), nullptr) << "left on a throw too";
    }
}

// An annotation that came from a dictionary knows its page without writing it, so that reading a
// file does not change it. One made by its constructor has no /P yet and gets it from SetPage.
TEST_F(GOAnnotationTest, OnlyNewAnnotationsGetThePage) {
    const std::unique_ptr<GOAnnotation> read = Make(AnnotDict("Square"));
    EXPECT_FALSE(read->GetDict().HasKey("P"));
    EXPECT_EQ(read->GetPage(), mPage.Get());

    GOAnnotWidget fresh(mDoc, GRectBase<double>(1, 2, 3, 4));
    EXPECT_TRUE(fresh.IsNew());
    const GADict& dict = fresh.GetDict();
    EXPECT_NE(dict.GetObjNum(), 0u) << "indirect";
    EXPECT_TRUE(GAName(dict.Get("Type")).EqualsChars("Annot"));
    EXPECT_TRUE(GAName(dict.Get("Subtype")).EqualsChars("Widget"));
    EXPECT_EQ(fresh.ReadSubtype(), GOAnnotation::kWidget);
    // A null page writes no entry at all, not even an empty one, and the later call with a real
    // page still fills /P in.
    fresh.SetPage(nullptr);
    EXPECT_FALSE(dict.HasKey("P"));
    fresh.SetPage(mPage.Get());
    EXPECT_EQ(dict.Get("P"), mPage->GetPageDict());

    GOAnnotWidget own(mDoc, GRectBase<double>(1, 2, 3, 4));
    const GADict other(mDoc, kIndirect);
    // An entry that is already there wins over the page passed in, even on a new annotation.
    own.GetDict().Put("P", other);
    own.SetPage(mPage.Get());
    EXPECT_EQ(own.GetDict().Get("P"), other) << "an own /P stays";
}

// The copy belongs to the target: its dictionary is another one, in the other document, and the
// class is again chosen to fit the subtype.
TEST_F(GOAnnotationTest, CloneCopiesTheDictionaryIntoTheTarget) {
    // Declared before the clone, so it is destroyed after it: the clone's dictionary lives in this
    // document.
    GODocument target(true);
    const GADict dict = AnnotDict("Circle");
    dict.Put("F", Number(4));
    const std::unique_ptr<GOAnnotation> annotation = Make(dict);
    GOCloneStrategyDeepRes strategy(target.GetPDFDoc(), true);
    const std::unique_ptr<GOObject> clone = annotation->Clone(strategy);
    auto* copy = dynamic_cast<GOAnnotSquareCircle*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetDict(), dict);
    EXPECT_EQ(copy->GetDict().GetDoc(), target.GetPDFDoc());
    EXPECT_EQ(copy->GetFlags(), 4);
    // The source is on a page, but a page of the old document would be wrong for the copy, so it
    // has none until it is added somewhere.
    EXPECT_EQ(copy->GetPage(), nullptr);
}

} // namespace goannotationtest
