// Catalog and viewer properties of a model document: layout, mode and full screen, viewer
// preferences, binding, the open action, page labels, requirements, outlines and optional
// content, with qpdf reading the saved catalog.
#include "model/GODocument.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOPageLabel.h"
#include "model/native/GONumberTree.h"
#include "model/resources/GOOCProperties.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace godocumentcatalogtest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Gives each test a new document and two handles into it, the PDF document and its catalog. Tests
// change the document through the model and check the catalog entries through mRoot, or write raw
// entries through mRoot and read them back through the model, so both sides must work on the same
// live objects.
class GODocumentCatalogTest : public ::testing::Test {
protected:
    // The library has to be started before the document is built. If that assertion fails, SetUp
    // returns early and the test body is not run, but TearDown still is.
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDoc = std::make_unique<GODocument>(true);
        mPdf = mDoc->GetPDFDoc();
        mRoot = mPdf.GetRoot();
    }
    void TearDown() override {
        // The document is destroyed here, not left to the fixture's destructor, which runs only
        // after TearDown and so after the library has been shut down.
        mDoc.reset();
        GOLibraryShutdown();
    }

    void AddPages(int count) {
        // The page count is read again on each turn, so each page goes in behind the one before
        // it.
        for (int i = 0; i < count; ++i)
            mDoc->InsertNewPage(mDoc->GetPageCount(), GRectBase<double>(0, 0, 100, 100));
    }
    GAName Name(const char* text) const {
        return GAName(mPdf, GBuffer(text), GAObjectImp::kCreateDirect);
    }
    GADict Dict() const { return GADict(mPdf, GAObjectImp::kCreateDirect); }
    bool NameIs(const GADict& dict, const char* key, const char* name) const {
        const GAObject value = dict.Get(key);
        // The type is tested first, so an absent key or a value of another type gives false and no
        // GAName is made from it.
        return value.GetType() == GAObjectImp::kName && GAName(value).EqualsChars(name);
    }
    // Labels: the range from key 0 in the style, the range from key 5 decimal from 1.
    void PutLabels(const char* firstStyle) {
        // Nums alternates keys and values: 0, first, 5, second. With "r" on eight pages the labels
        // are i to v for indexes 0 to 4, then 1, 2 and 3, because the second range has no start
        // value and counts from 1.
        const GADict labels = Dict();
        const GAArray nums(mPdf, GAObjectImp::kCreateDirect);
        const GADict first = Dict();
        first.Put("S", Name(firstStyle));
        const GADict second = Dict();
        second.Put("S", Name("D"));
        nums.Append(GANumber(mPdf, 0, GAObjectImp::kCreateDirect));
        nums.Append(first);
        nums.Append(GANumber(mPdf, 5, GAObjectImp::kCreateDirect));
        nums.Append(second);
        labels.Put("Nums", nums);
        mRoot.Put("PageLabels", labels);
    }

    std::unique_ptr<GODocument> mDoc;
    GADoc mPdf;
    GADict mRoot;
};

TEST_F(GODocumentCatalogTest, LayoutAndModeCodes) {
    // Codes run from 1 to 6 and the table from 0 to 5, hence code - 1 below. Code 0 has no name:
    // it stands for an absent entry.
    const char* const layouts[] = {"SinglePage",    "OneColumn",    "TwoPageLeft",
                                   "TwoColumnLeft", "TwoPageRight", "TwoColumnRight"};
    EXPECT_EQ(mDoc->GetPageLayout(), 0);
    for (int code = 1; code <= 6; ++code) {
        SCOPED_TRACE(code);
        mDoc->SetPageLayout(code);
        EXPECT_TRUE(NameIs(mRoot, "PageLayout", layouts[code - 1]));
        EXPECT_EQ(mDoc->GetPageLayout(), code);
    }
    // A code past the table changes nothing, so the 6 from the last turn of the loop is still
    // read.
    mDoc->SetPageLayout(7);
    EXPECT_EQ(mDoc->GetPageLayout(), 6);
    mRoot.Put("PageLayout", Name("Sideways"));
    // An unknown name reads like an absent entry, although the key is there. That key then lets
    // the next call show that code 0 removes it.
    EXPECT_EQ(mDoc->GetPageLayout(), 0);
    mDoc->SetPageLayout(0);
    EXPECT_FALSE(mRoot.HasKey("PageLayout"));

    // Here the code is the index itself, because UseNone fills slot 0. The loop starts at 1, since
    // code 0 is stored by removing the key and not by writing UseNone.
    const char* const modes[] = {"UseNone", "UseOutlines", "UseThumbs", "UseAttachments", "UseOC"};
    for (int code = 1; code <= 4; ++code) {
        SCOPED_TRACE(code);
        mDoc->SetPageMode(code);
        EXPECT_TRUE(NameIs(mRoot, "PageMode", modes[code]));
        EXPECT_EQ(mDoc->GetPageMode(), code);
    }
    mDoc->SetPageMode(0);
    EXPECT_FALSE(mRoot.HasKey("PageMode"));
    EXPECT_EQ(mDoc->GetPageMode(), 0);
}

TEST_F(GODocumentCatalogTest, FullScreenKeepsTheModeToReturnTo) {
    mRoot.Put("PageMode", Name("UseThumbs"));
    // Going full screen takes over the PageMode entry, so the former mode moves to
    // NonFullScreenPageMode in the viewer preferences.
    mDoc->SetFullScreen(true);
    EXPECT_TRUE(mDoc->IsFullScreen());
    EXPECT_TRUE(NameIs(mRoot, "PageMode", "FullScreen"));
    EXPECT_TRUE(NameIs(mRoot.GetDict("ViewerPreferences"), "NonFullScreenPageMode", "UseThumbs"));
    // The mode read is the one to return to, 2 for UseThumbs, and not the FullScreen name that now
    // stands in PageMode. Full screen is asked for separately with IsFullScreen.
    EXPECT_EQ(mDoc->GetPageMode(), 2);
    // While full screen is on, a new mode goes to the stored entry. Leaving full screen then
    // brings UseOutlines back to PageMode, not the UseThumbs the test began with.
    mDoc->SetPageMode(1);
    EXPECT_TRUE(NameIs(mRoot.GetDict("ViewerPreferences"), "NonFullScreenPageMode", "UseOutlines"));
    mDoc->SetFullScreen(false);
    EXPECT_FALSE(mDoc->IsFullScreen());
    EXPECT_TRUE(NameIs(mRoot, "PageMode", "UseOutlines"));
    // NonFullScreenPageMode was the only preference, so taking it out empties the dictionary, and
    // an emptied dictionary is dropped from the catalog.
    EXPECT_FALSE(mRoot.HasKey("ViewerPreferences"));
    // Full screen over no mode, and back: nothing is left.
    mRoot.Remove("PageMode");
    mDoc->SetFullScreen(true);
    mDoc->SetFullScreen(false);
    EXPECT_FALSE(mRoot.HasKey("PageMode"));
    EXPECT_FALSE(mRoot.HasKey("ViewerPreferences"));
}

TEST_F(GODocumentCatalogTest, ViewerPreferencesAndEmptiedDictionaries) {
    const char* const flags[] = {"HideToolbar", "HideMenubar",  "HideWindowUI",
                                 "FitWindow",   "CenterWindow", "DisplayDocTitle"};
    // Each turn starts without a ViewerPreferences dictionary, because clearing the only flag at
    // the end of the previous turn removes the dictionary as well.
    for (int flag = 0; flag < 6; ++flag) {
        SCOPED_TRACE(flags[flag]);
        EXPECT_FALSE(mDoc->GetViewerPreference(flag));
        mDoc->SetViewerPreference(flag, true);
        EXPECT_TRUE(mDoc->GetViewerPreference(flag));
        const GAObject value = mRoot.GetDict("ViewerPreferences").Get(flags[flag]);
        ASSERT_EQ(value.GetType(), GAObjectImp::kBool);
        // The flag has to be stored inside the dictionary, not as an indirect object of its own.
        EXPECT_TRUE(value.IsDirect());
        mDoc->SetViewerPreference(flag, false);
        EXPECT_FALSE(mRoot.HasKey("ViewerPreferences"));
    }
    // A false value reads as false; a key of another dictionary survives the removal.
    const GADict preferences = Dict();
    preferences.Put("FitWindow", GABool(mPdf, false, GAObjectImp::kCreateDirect));
    preferences.Put("Duplex", Name("Simplex"));
    mRoot.Put("ViewerPreferences", preferences);
    EXPECT_FALSE(mDoc->GetViewerPreference(3));
    // Setting a flag to false removes its key even when the stored value was false already. Duplex
    // is still there, so this time the dictionary stays.
    mDoc->SetViewerPreference(3, false);
    EXPECT_TRUE(mRoot.HasKey("ViewerPreferences"));
    EXPECT_FALSE(preferences.HasKey("FitWindow"));
    // A flag number outside 0 to 5 reads as false and raises no error.
    EXPECT_FALSE(mDoc->GetViewerPreference(9));
}

TEST_F(GODocumentCatalogTest, BindingFromDirectionThenPageDirection) {
    struct Case {
        const char* what;
        const char* direction;     // null: absent
        const char* pageDirection; // null: absent
        GODocument::Binding binding;
    };
    // Direction is looked at first, PageDirection only when Direction is absent, and left to right
    // is the answer when both are. In "Direction wins" the two disagree, and L2R from Direction is
    // what counts.
    const Case cases[] = {
        {"Direction R2L", "R2L", nullptr, GODocument::kRightToLeft},
        {"PageDirection R2L", nullptr, "R2L", GODocument::kRightToLeft},
        {"Direction wins", "L2R", "R2L", GODocument::kLeftToRight},
        {"neither", nullptr, nullptr, GODocument::kLeftToRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GADict preferences = Dict();
        if (c.direction)
            preferences.Put("Direction", Name(c.direction));
        if (c.pageDirection)
            preferences.Put("PageDirection", Name(c.pageDirection));
        mRoot.Put("ViewerPreferences", preferences);
        EXPECT_EQ(mDoc->GetPageDirection(), c.binding);
        // The result tells whether something changed: asking for the binding already in force
        // gives false, even where it comes from PageDirection or from the default.
        EXPECT_FALSE(mDoc->SetPageDirection(c.binding));
        const GODocument::Binding other = c.binding == GODocument::kLeftToRight
                                              ? GODocument::kRightToLeft
                                              : GODocument::kLeftToRight;
        EXPECT_TRUE(mDoc->SetPageDirection(other));
        EXPECT_EQ(mDoc->GetPageDirection(), other);
        // A change is written to Direction and PageDirection is removed, so one entry is left to
        // decide. The check goes through the handle made before the call, so the setter has to
        // edit this dictionary in place, not put a new one in the catalog.
        EXPECT_FALSE(preferences.HasKey("PageDirection"));
        EXPECT_TRUE(
            NameIs(preferences, "Direction", other == GODocument::kRightToLeft ? "R2L" : "L2R"));
    }
    // Without preferences: an empty dictionary for left to right, /R2L for right to left.
    mRoot.Remove("ViewerPreferences");
    EXPECT_TRUE(mDoc->SetPageDirection(GODocument::kLeftToRight));
    // Left to right was already the reading without preferences, yet the call above returns true,
    // because it added the dictionary.
    EXPECT_EQ(mRoot.GetDict("ViewerPreferences").GetCount(), 0);
    // The empty dictionary is taken away again, so that right to left is also tried on a catalog
    // without preferences.
    mRoot.Remove("ViewerPreferences");
    EXPECT_TRUE(mDoc->SetPageDirection(GODocument::kRightToLeft));
    EXPECT_TRUE(NameIs(mRoot.GetDict("ViewerPreferences"), "Direction", "R2L"));
}

TEST_F(GODocumentCatalogTest, OpenActionWrittenAndRead) {
    AddPages(8);
    // The pages are now labelled i, ii, iii, iv, v, 1, 2, 3. The text of an open action is
    // searched among these labels first and taken as a page number only if no label matches: "iii"
    // is index 2, while "7" is no label and so means page seven, index 6.
    PutLabels("r");
    struct Case {
        const char* what;
        const char* text;
        int32_t kind;
        double zoom;
        bool result;
        int32_t page;                 // index of the page written, -1 none
        std::vector<double> operands; // after the fit name; NaN for null
        const char* fit;
    };
    // NaN marks an operand that must be a PDF null. It can't be mistaken for a number in the
    // table, and the loop below recognises it by its being unequal to itself.
    const double null = std::numeric_limits<double>::quiet_NaN();
    // The zoom is a percentage in the model and a factor in the file: 150 is written as 1.5 and
    // read back as 150. A zoom of 0 with kind 0 is written as null instead.
    const Case cases[] = {
        {"label, zoom", "iii", 1, 150, true, 2, {-32768, -32768, 1.5}, "XYZ"},
        {"label, no zoom", "iv", 0, 0, true, 3, {null, null, null}, "XYZ"},
        {"number", "7", 2, 0, true, 6, {}, "Fit"},
        {"FitH", "ii", 3, 0, true, 1, {-32768}, "FitH"},
        {"FitV", "ii", 4, 0, true, 1, {-32768}, "FitV"},
        {"FitR", "ii", 5, 0, true, 1, {-32768, -32768, -32768, -32768}, "FitR"},
        {"FitB", "ii", 6, 0, true, 1, {}, "FitB"},
        {"FitBH", "ii", 7, 0, true, 1, {-32768}, "FitBH"},
        {"FitBV", "ii", 8, 0, true, 1, {-32768}, "FitBV"},
        {"unknown kind", "ii", 12, 0, true, 1, {}, nullptr},
        {"neither label nor page", "xyz", 2, 0, false, 0, {}, "Fit"},
        {"page number zero", "0", 2, 0, false, 0, {}, "Fit"},
        {"empty text", "", 2, 0, false, 0, {}, "Fit"},
        {"past the pages", "9", 2, 0, false, 0, {}, "Fit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a case could pass on the action left by the case before it.
        mRoot.Remove("OpenAction");
        // A false result does not mean that nothing was written. When the text leads to no page,
        // as with "xyz", "0" or "9" on eight pages, the action is still made and points to the
        // first page.
        EXPECT_EQ(mDoc->SetOpenAction(GString(c.text), c.kind, c.zoom), c.result);
        const GADict action = mRoot.GetDict("OpenAction");
        EXPECT_TRUE(NameIs(action, "S", "GoTo"));
        const GAArray destination = action.GetArray("D");
        EXPECT_FALSE(destination.IsDirect());
        EXPECT_EQ(destination.Get(0), mDoc->GetPage(c.page)->GetPageDict());
        // An unknown kind writes the page alone, with no fit name and no operands, so there is
        // nothing further to compare.
        if (c.fit == nullptr) {
            EXPECT_EQ(destination.GetCount(), 1);
            continue;
        }
        EXPECT_TRUE(GAName(destination.Get(1)).EqualsChars(c.fit));
        // The page and the fit name come before the operands: XYZ makes 2 + 3 = 5 elements, FitR 2
        // + 4 = 6, Fit just 2. The count is asserted, since the loop below indexes by it.
        ASSERT_EQ(destination.GetCount(), 2 + static_cast<int32_t>(c.operands.size()));
        for (size_t i = 0; i < c.operands.size(); ++i) {
            const GAObject operand = destination.Get(static_cast<int32_t>(i) + 2);
            if (c.operands[i] != c.operands[i]) {
                EXPECT_TRUE(operand.IsNull());
            } else {
                EXPECT_DOUBLE_EQ(GANumber(operand).GetReal(), c.operands[i]);
            }
        }
        // Read back: the label of the page, the kind and the zoom.
        GString text;
        int32_t kind = -1;
        double zoom = 0;
        EXPECT_TRUE(mDoc->GetOpenAction(text, kind, zoom));
        // The label starts as the plain page number, the value it keeps if no range covers the
        // page. Here ReadPageLabels replaces it, so index 2 is expected to read as "iii".
        GOPageLabel label(GOPageLabel::kDecimal, GString(), c.page + 1);
        mDoc->ReadPageLabels(c.page, label);
        EXPECT_EQ(Utf8(text), Utf8(label.GetText()));
        EXPECT_EQ(kind, c.kind == 12 ? 0 : c.kind);
        // Only kind 1 carries a zoom of its own; for the other kinds the reader reports 100.
        EXPECT_DOUBLE_EQ(zoom, c.kind == 1 ? c.zoom : 100);
    }
    // With these labels "1" is the sixth page.
    EXPECT_TRUE(mDoc->SetOpenAction(GString("1"), 0, 0));
    // This shows that labels go before page numbers. Taken as a number, "1" would be the first
    // page, and with kind 0 the action would have been removed.
    EXPECT_EQ(mRoot.GetDict("OpenAction").GetArray("D").Get(0), mDoc->GetPage(5)->GetPageDict());
    // Kind 0 on the first page removes the action: true when there was one.
    EXPECT_TRUE(mDoc->SetOpenAction(GString("i"), 0, 0));
    EXPECT_FALSE(mRoot.HasKey("OpenAction"));
    EXPECT_FALSE(mDoc->SetOpenAction(GString("i"), 0, 0));
    // Without labels "1" is the page number. An action to the second page is written first, so
    // that the removal has something to remove and returns true.
    mRoot.Remove("PageLabels");
    mDoc->SetOpenAction(GString("2"), 2, 0);
    EXPECT_TRUE(mDoc->SetOpenAction(GString("1"), 0, 0));
    EXPECT_FALSE(mRoot.HasKey("OpenAction"));
    // An action that is not a dictionary is replaced.
    mRoot.Put("OpenAction", GANumber(mPdf, 3, GAObjectImp::kCreateDirect));
    EXPECT_TRUE(mDoc->SetOpenAction(GString("2"), 2, 0));
    EXPECT_EQ(mRoot.Get("OpenAction").GetType(), GAObjectImp::kDict);
}

TEST_F(GODocumentCatalogTest, OpenActionFindsLetterLabels) {
    AddPages(3);
    const GADict labels = Dict();
    const GAArray nums(mPdf, GAObjectImp::kCreateDirect);
    const GADict range = Dict();
    range.Put("S", Name("A"));
    range.Put("P", GAString(mPdf, GBuffer("x-"), GAObjectImp::kCreateDirect));
    // Letters repeat and do not count on like spreadsheet columns: 26 is Z, 27 is AA, 28 is BB. So
    // x-A would be value 1 and x-AAA value 53, both outside the three pages.
    range.Put("St", GANumber(mPdf, 26, GAObjectImp::kCreateDirect));
    nums.Append(GANumber(mPdf, 0, GAObjectImp::kCreateDirect));
    nums.Append(range);
    labels.Put("Nums", nums);
    mRoot.Put("PageLabels", labels);
    // Pages are labelled x-Z, x-AA, x-BB.
    struct Case {
        const char* text;
        bool found;
        int32_t page;
    };
    // A label that is not found leads to index 0, the same page as x-Z, so only the result tells
    // the two apart.
    const Case cases[] = {{"x-AA", true, 1},
                          {"x-BB", true, 2},
                          {"x-A", false, 0},
                          {"x-Z", true, 0},
                          {"x-AAA", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(mDoc->SetOpenAction(GString(c.text), 2, 0), c.found);
        EXPECT_EQ(mRoot.GetDict("OpenAction").GetArray("D").Get(0),
                  mDoc->GetPage(c.page)->GetPageDict());
    }
}

TEST_F(GODocumentCatalogTest, OpenActionWithoutPagesWritesNothing) {
    // With no page to point to, not even the fallback to the first page is possible, and the
    // catalog stays as it was.
    EXPECT_FALSE(mDoc->SetOpenAction(GString("1"), 2, 0));
    EXPECT_FALSE(mRoot.HasKey("OpenAction"));
    EXPECT_FALSE(mDoc->SetOpenAction(GString("0"), 1, 100));
    EXPECT_FALSE(mRoot.HasKey("OpenAction"));
    mRoot.Put("OpenAction", Dict());
    // An action already present is removed even though there are no pages, but the result is still
    // false.
    EXPECT_FALSE(mDoc->SetOpenAction(GString(""), 0, 0));
    EXPECT_FALSE(mRoot.HasKey("OpenAction"));
}

TEST_F(GODocumentCatalogTest, OpenActionsThatCannotBeUnderstood) {
    AddPages(2);
    // Only the result matters here, so the text and the zoom are dropped.
    const auto read = [&](int32_t& kind) {
        GString text;
        double zoom = 0;
        return mDoc->GetOpenAction(text, kind, zoom);
    };
    struct Case {
        const char* what;
        // The action is built when its turn comes, so each case puts a new object into the
        // catalog.
        std::function<GAObject()> action; // null object: none
        bool result;
    };
    const auto goTo = [&](const GAObject& destination) {
        const GADict action = Dict();
        action.Put("S", Name("GoTo"));
        // A null destination leaves the D key out altogether, which makes the "GoTo without D"
        // case.
        if (!destination.IsNull())
            action.Put("D", destination);
        return action;
    };
    // No action at all and a GoTo without D both count as understood and give true. False is for
    // an action that is there but can't be expressed as page, kind and zoom, including a bare
    // destination array, which PDF itself allows in this place.
    const Case cases[] = {
        {"none", [] { return GAObject(); }, true},
        {"bare destination",
         [&] {
             const GAArray d(mPdf, GAObjectImp::kCreateDirect);
             d.Append(mDoc->GetPage(1)->GetPageDict());
             d.Append(Name("Fit"));
             return GAObject(d);
         },
         false},
        {"JavaScript",
         [&] {
             const GADict action = Dict();
             action.Put("S", Name("JavaScript"));
             return GAObject(action);
         },
         false},
        {"GoTo without D", [&] { return GAObject(goTo(GAObject())); }, true},
        {"D no array", [&] { return GAObject(goTo(Name("Chapter"))); }, false},
        {"D to no page",
         [&] {
             const GAArray d(mPdf, GAObjectImp::kCreateDirect);
             // The first element is a number where a page dictionary is expected, so no page of
             // this document can be matched.
             d.Append(GANumber(mPdf, 1, GAObjectImp::kCreateDirect));
             return GAObject(goTo(d));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GAObject action = c.action();
        // The cases share one catalog, so "none" has to remove the key to be without an action.
        if (action.IsNull())
            mRoot.Remove("OpenAction");
        else
            mRoot.Put("OpenAction", action);
        int32_t kind = -1;
        EXPECT_EQ(read(kind), c.result);
    }
}

TEST_F(GODocumentCatalogTest, PageLabelRanges) {
    AddPages(8);
    EXPECT_FALSE(mDoc->HasPageLabels());
    // With no label tree ReadPageLabels must leave the label it was given alone: value 4 in upper
    // letters is D, and with the prefix the text stays "xD".
    GOPageLabel unchanged(GOPageLabel::kUpperLetters, GString("x"), 4);
    mDoc->ReadPageLabels(3, unchanged);
    EXPECT_EQ(Utf8(unchanged.GetText()), "xD");
    PutLabels("r");
    EXPECT_TRUE(mDoc->HasPageLabels());
    const char* const expected[] = {"i", "ii", "iii", "iv", "v", "1", "2", "3"};
    for (int i = 0; i < 8; ++i) {
        GOPageLabel label(GOPageLabel::kDecimal, GString(), i + 1);
        mDoc->ReadPageLabels(i, label);
        EXPECT_EQ(Utf8(label.GetText()), expected[i]) << "page " << i;
    }
    // A range starts at the greatest key not above the page and ends one before the next key. With
    // keys 0 and 5, page 3 lies in 0 to 4. Page 7 lies in the last range, which has no next key
    // and so ends at the largest int32_t, whatever the page count.
    GONumberTree tree(mRoot.GetDict("PageLabels"));
    struct Case {
        int32_t page;
        bool found;
        int32_t first;
        int32_t last;
    };
    const Case cases[] = {
        {7, true, 5, 2147483647}, {3, true, 0, 4}, {5, true, 5, 2147483647}, {0, true, 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        int32_t first = -1;
        int32_t last = -1;
        EXPECT_EQ(GODocument::FindPageLabelRange(tree, c.page, first, last), c.found);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
    int32_t first = -1;
    int32_t last = -1;
    // A page before the first key has no range, and neither has any page in an empty tree.
    EXPECT_FALSE(GODocument::FindPageLabelRange(tree, -1, first, last));
    GONumberTree empty(Dict());
    EXPECT_FALSE(GODocument::FindPageLabelRange(empty, 3, first, last));
    // A label written for a page is the label read for it; removing drops the whole tree.
    const GOPageLabel prefixed(GOPageLabel::kDecimal, GString("A-"), 1);
    mDoc->SetPageLabel(2, prefixed);
    // It starts as a default label, so the equality below can only come from what was written to
    // the tree.
    GOPageLabel written;
    mDoc->ReadPageLabels(2, written);
    EXPECT_EQ(written, prefixed);
    mDoc->RemovePageLabels();
    EXPECT_FALSE(mDoc->HasPageLabels());
    EXPECT_FALSE(mRoot.HasKey("PageLabels"));
}

TEST_F(GODocumentCatalogTest, RequirementsOnAndOff) {
    // The numbers run from 0 to 24. For 25 the buffer keeps what it held, so a caller has to set
    // it beforehand to notice a number without a name.
    GBuffer name("kept");
    GODocument::GetRequirementName(25, name);
    EXPECT_EQ(name, GBuffer("kept"));
    GODocument::GetRequirementName(0, name);
    EXPECT_EQ(name, GBuffer("OCInteract"));
    GODocument::GetRequirementName(24, name);
    EXPECT_EQ(name, GBuffer("Encryption"));
    GODocument::GetRequirementName(5, name);
    EXPECT_EQ(name, GBuffer("3DMarkup"));

    EXPECT_FALSE(mDoc->HasRequirement(10));
    mDoc->SetRequirement(10, true);
    // Setting a requirement a second time adds no second entry, which is why the array holds two
    // elements after three calls.
    mDoc->SetRequirement(10, true);
    mDoc->SetRequirement(21, true);
    const GAArray requirements = mRoot.GetArray("Requirements");
    EXPECT_FALSE(requirements.IsDirect());
    ASSERT_EQ(requirements.GetCount(), 2);
    EXPECT_TRUE(NameIs(requirements.GetDict(0), "S", "EnableJavaScripts"));
    EXPECT_FALSE(requirements.Get(0).IsDirect());
    EXPECT_TRUE(NameIs(requirements.GetDict(1), "S", "DPartInteract"));
    EXPECT_TRUE(mDoc->HasRequirement(10));
    EXPECT_TRUE(mDoc->HasRequirement(21));
    EXPECT_FALSE(mDoc->HasRequirement(0));
    // Removing one of two requirements keeps the array for the other. Only when the last one goes
    // does the key leave the catalog.
    mDoc->SetRequirement(10, false);
    EXPECT_FALSE(mDoc->HasRequirement(10));
    EXPECT_TRUE(mRoot.HasKey("Requirements"));
    mDoc->SetRequirement(21, false);
    EXPECT_FALSE(mRoot.HasKey("Requirements"));
    // Elements that are no dictionaries are passed over.
    const GAArray odd(mPdf, GAObjectImp::kCreateDirect);
    odd.Append(GANumber(mPdf, 1, GAObjectImp::kCreateDirect));
    mRoot.Put("Requirements", odd);
    mDoc->SetRequirement(3, true);
    EXPECT_TRUE(mDoc->HasRequirement(3));
    // The number is neither removed nor replaced: the new requirement is appended behind it, in
    // the array that was already there.
    EXPECT_EQ(odd.GetCount(), 2);
}

TEST_F(GODocumentCatalogTest, OutlinesAndOptionalContent) {
    mRoot.Put("Outlines", GADict(mPdf, GAObjectImp::kCreateIndirect));
    mDoc->RemoveOutlines();
    EXPECT_FALSE(mRoot.HasKey("Outlines"));
    // A second call finds no outlines and has to pass without an exception.
    mDoc->RemoveOutlines();

    // Asking for optional content does not create any; only LoadOptionalContent with true does.
    // Once it is made, later calls return the same object.
    EXPECT_EQ(mDoc->GetOptionalContent(), nullptr);
    EXPECT_FALSE(mRoot.HasKey("OCProperties"));
    GOOCProperties* made = mDoc->LoadOptionalContent(true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(mRoot.GetDict("OCProperties"), made->GetDict());
    EXPECT_EQ(mDoc->GetOptionalContent(), made);
    // Optional content without groups leaves the catalog when the caches are cleared.
    mDoc->ClearCaches(false);
    EXPECT_FALSE(mRoot.HasKey("OCProperties"));
    // An existing dictionary is attached.
    const GADict properties(mPdf, GAObjectImp::kCreateIndirect);
    const GAArray groups(mPdf, GAObjectImp::kCreateDirect);
    const GADict group(mPdf, GAObjectImp::kCreateIndirect);
    group.Put("Type", Name("OCG"));
    group.Put("Name", GAString(mPdf, GBuffer("Layer"), GAObjectImp::kCreateDirect));
    groups.Append(group);
    properties.Put("OCGs", groups);
    mRoot.Put("OCProperties", properties);
    // The document is asked again after the caches were cleared, and the pointer held in made is
    // not used further.
    GOOCProperties* attached = mDoc->GetOptionalContent();
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached->GetDict(), properties);
    EXPECT_EQ(attached->GetGroupCount(), 1);
    mDoc->ClearCaches(false);
    // One group is enough to keep the entry through the same call that removed it above.
    EXPECT_TRUE(mRoot.HasKey("OCProperties"));
}

TEST_F(GODocumentCatalogTest, SettersNeedPermission) {
    QZV_NEED_TOOLS("qpdf");
    scratch::ScratchFolder folder;
    const std::string plain = folder.Path("plain.pdf");
    const std::string locked = folder.Path("locked.pdf");
    AddPages(1);
    const GADocSaveParams params(pikepdffixtures::PathOf(plain), 1, 0, 0);
    mDoc->Save(&params);
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand("qpdf --encrypt user owner 256 --modify=none --annotate=n "
                                       "--assemble=n -- '" +
                                           plain + "' '" + locked + "' 2>&1",
                                       &output),
              0)
        << output;
    // The file is opened with the user password, because the restrictions set by qpdf bind the
    // user; the owner password would give full rights and no setter would be refused.
    GODocument doc(pikepdffixtures::PathOf(locked), GBuffer("user"));
    // The list covers setters of the document and one of a page. The trace below gives the
    // position in this list, counted from 0, so a new entry in the middle shifts the numbers after
    // it.
    const std::function<void()> setters[] = {
        [&] { doc.SetPageLayout(1); },
        [&] { doc.SetPageMode(1); },
        [&] { doc.SetFullScreen(true); },
        [&] { doc.SetViewerPreference(0, true); },
        [&] { doc.SetPageDirection(GODocument::kRightToLeft); },
        [&] { doc.SetOpenAction(GString("1"), 2, 0); },
        [&] { doc.SetRequirement(0, true); },
        [&] { doc.RemoveOutlines(); },
        [&] { doc.CreateOutputIntent(); },
        [&] { doc.RemoveAllOutputIntents(); },
        [&] { doc.RemoveDPartTree(); },
        [&] { doc.GetPage(0)->CreateOutputIntent(); },
    };
    int index = 0;
    for (const auto& setter : setters) {
        SCOPED_TRACE(index++);
        // Only a GOSimpleException is caught here, and its id must be the one for a refused
        // change. An exception of another type leaves the test body and fails the test.
        try {
            setter();
            ADD_FAILURE() << "no exception";
        } catch (const GOSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 1122100);
        }
    }
    // The refusal has to come before the write: the catalog must not have gained an entry from a
    // setter that then threw.
    EXPECT_FALSE(doc.GetPDFDoc().GetRoot().HasKey("PageLayout"));
    EXPECT_FALSE(doc.GetPDFDoc().GetRoot().HasKey("OutputIntents"));
}

TEST_F(GODocumentCatalogTest, SavedCatalogAsQpdfShowsIt) {
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    AddPages(3);
    mDoc->SetPageLayout(4);
    // The mode is set before full screen, so that it ends up in NonFullScreenPageMode, where the
    // script looks for it.
    mRoot.Put("PageMode", Name("UseOutlines"));
    mDoc->SetFullScreen(true);
    mDoc->SetViewerPreference(5, true);
    mDoc->SetPageDirection(GODocument::kRightToLeft);
    // This document has no page labels, so "2" is the page number, index 1, and kind 3 is FitH.
    // The printed line therefore holds "1 /FitH -32768".
    ASSERT_TRUE(mDoc->SetOpenAction(GString("2"), 3, 0));
    mDoc->SetRequirement(22, true);
    GOOutputIntent* intent = mDoc->CreateOutputIntent();
    intent->SetSubtype(GBuffer("GTS_PDFX"));
    intent->SetOutputConditionIdentifier(GString("FOGRA39"));
    GOOutputIntent* pageIntent = mDoc->GetPage(2)->CreateOutputIntent();
    pageIntent->SetSubtype(GBuffer("GTS_PDFX"));
    pageIntent->SetOutputCondition(GString("Newsprint"));
    scratch::ScratchFolder folder;
    const std::string target = folder.Path("catalog.pdf");
    const GADocSaveParams params(pikepdffixtures::PathOf(target), 1, 0, 0);
    mDoc->Save(&params);
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0) << output;
    // qpdf's JSON of the file, read back by a small script: the catalog's entries, the page the
    // open action leads to, the output intents of the catalog and of the third page.
    const std::string script =
        "import json,sys\n"
        "d=json.load(sys.stdin)\n"
        "o=d['qpdf'][1]\n"
        "def v(r): return o['obj:'+r]['value'] if isinstance(r,str) and 'obj:'+r in o else r\n"
        "c=v(o['trailer']['value']['/Root'])\n"
        "p=[x['object'] for x in d['pages']]\n"
        "vp=v(c['/ViewerPreferences'])\n"
        "a=v(c['/OpenAction'])\n"
        "dd=v(a['/D'])\n"
        "i=v(v(c['/OutputIntents'])[0])\n"
        "pi=v(v(v(p[2])['/OutputIntents'])[0])\n"
        "r=v(v(c['/Requirements'])[0])\n"
        "print(c['/PageLayout'],c['/PageMode'],vp['/NonFullScreenPageMode'],"
        "vp['/DisplayDocTitle'],vp['/Direction'],a['/S'],p.index(dd[0]),dd[1],dd[2],"
        "i['/Type'],i['/S'],i['/OutputConditionIdentifier'],pi['/S'],pi['/OutputCondition'],"
        "r['/S'])\n";
    // The script is full of single quotes, which would end the quoting of a shell argument, so it
    // is handed over as a file in the scratch folder.
    const std::string scriptFile = folder.Path("read.py");
    FILE* out = std::fopen(scriptFile.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs(script.c_str(), out);
    // The file has to be closed before the command runs, since buffered text might otherwise not
    // have reached it.
    std::fclose(out);
    // The text of the qpdf check is cleared, so that the comparison below is about the script's
    // line alone.
    output.clear();
    // The error output redirected here is the script's, so a Python traceback shows up in the
    // failure message.
    ASSERT_EQ(shellcommand::RunCommand("qpdf --json '" + target + "' | " +
                                           pikepdffixtures::kPython + " '" + scriptFile + "' 2>&1",
                                       &output),
              0)
        << output;
    // The values come in the order of the script's print call. True is Python's spelling of the
    // JSON boolean, and "u:" is the mark qpdf's JSON puts before text strings, while names keep
    // their slash.
    EXPECT_EQ(output,
              "/TwoColumnLeft /FullScreen /UseOutlines True /R2L /GoTo 1 /FitH -32768 "
              "/OutputIntent /GTS_PDFX u:FOGRA39 /GTS_PDFX u:Newsprint /SeparationSimulation\n");
}

} // namespace godocumentcatalogtest
