// Findings logged on the objects of real pages and stored with their page slices: what a slice
// holds comes back whole after the cache wrote it out and read it back, and a page whose content
// cannot be read still gets its slice, so that logging on it never raises.

#include "report/database/GrRDBSlicePage.h"

#include "core/localization/GStringTable.h"
#include "model/GODefaultExHandler.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOPackedPageSignature.h"
#include "model/resources/GOPageSignature.h"
#include "report/database/GrRDBPageSliceCache.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRecord.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrAnnotationID.h"
#include "report/values/GrContentObjectID.h"
#include "report/values/GrUniqueObjectID.h"
#include "report/values/GrValueNumber.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/report/database/FindingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace grrdbslicepagefindingstest {

constexpr int32_t kWidthMessage = 5209971;
const GName kWidth("Width");

// Logs one finding with its width on every path and every annotation of the pages it walks.
class WidthLogging : public finding::TestLogging {
public:
    void ConfigurationCreated() override { SetMessage(kWidthMessage); }
};

class WidthVisitor : public GOVDefault {
public:
    explicit WidthVisitor(WidthLogging& logging) : mLogging(logging) {
        mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
    }

    void VisitPath(GOPath* path) override {
        GRectBase<double> box;
        path->GetBBox(box, 1);
        Log(box);
    }
    void VisitAnnotation(GOAnnotation* annotation) override {
        GRectBase<double> rect;
        annotation->GetRect(rect);
        Log(rect);
    }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

private:
    void Log(const GRectBase<double>& box) {
        mLogging.LogNumberInRecord(mLogging.GetRecordConfiguration(), kWidth,
                                   static_cast<int32_t>(box.mX1 - box.mX0 + 0.5));
    }

    WidthLogging& mLogging;
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};

// What one page's record holds: the widths logged, each object's kind and position.
struct PageFindings {
    std::multiset<int32_t> widths;
    std::vector<int32_t> contentPositions;
    std::vector<int32_t> annotationPositions;
    int32_t instances = 0;
};

const GrObjectID* Innermost(const GrObjectID* id) {
    while (id && id->GetType() == GrObjectID::kUnique)
        id = static_cast<const GrUniqueObjectID*>(id)->GetInner();
    return id;
}

PageFindings FindingsOf(const GrRecord* record) {
    PageFindings found;
    found.instances = int32_t(finding::IDsUnder(record, "Instances").size());
    if (!record)
        return found;
    GrRecord::ValueTable* const* values = record->GetValues().Find(kWidth);
    if (!values)
        return found;
    for (int32_t v = (*values)->Next(0); v >= 0; v = (*values)->Next(v + 1)) {
        const auto* number = dynamic_cast<const GrValueNumber*>((*values)->KeyAt(v).Get());
        const GrRecord::IDList& ids = *(*values)->ValueAt(v);
        for (int32_t i = 0; i < ids.GetCount(); ++i) {
            if (number)
                found.widths.insert(static_cast<int32_t>(number->GetValue()));
            const GrObjectID* id = Innermost(ids[i]);
            if (id && id->GetType() == GrObjectID::kContentObject)
                found.contentPositions.push_back(
                    static_cast<const GrContentObjectID*>(id)->GetPosition());
            else if (id && id->GetType() == GrObjectID::kAnnotation)
                found.annotationPositions.push_back(
                    static_cast<const GrAnnotationID*>(id)->GetPosition());
        }
    }
    std::sort(found.contentPositions.begin(), found.contentPositions.end());
    return found;
}

class SlicePageFindingsTest : public finding::FindingTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/report/database/make_slice_finding_fixtures.py", mFolder));
        finding::FindingTest::SetUp();
        static const GStringTableBuiltInEntry kTexts[] = {
            {kWidthMessage, "An object of width %Width%"},
        };
        RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kTexts, 1, false);
    }
    std::unique_ptr<GODocument> Open(const char* name) {
        return std::make_unique<GODocument>(pikepdffixtures::PathOf(mFolder->Path(name)));
    }
    // The visitor walks every page of the document, holding no page slice: each page's first
    // finding moves the slices of the pages before it into the store.
    void Walk(GODocument& document, WidthLogging& logging) {
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        logging.PrepareRecordConfiguration();
        WidthVisitor visitor(logging);
        for (int32_t page = 0; page < document.GetPageCount(); ++page)
            document.GetPage(page)->Process(visitor);
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

TEST_F(SlicePageFindingsTest, FindingsOnContentObjectsAndAnnotationsComeBackFromTheStore) {
    std::unique_ptr<GODocument> document = Open("findings.pdf");
    WidthLogging logging;
    // Twice: the second walk adds to slices read back from the store, which are stored again;
    // its findings are about the same objects as the first walk's, and one finding each stays.
    for (int round = 0; round < 2; ++round)
        Walk(*document, logging);
    GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document->GetPDFDoc());
    ASSERT_NE(slice, nullptr);
    // Nobody holds a slice: every one but the last page's went to the store, and that one goes
    // too when the database is written.
    slice->GetPageSliceCache().WritePageSlices(mDatabase->GetBackingDocument());
    for (int32_t page = 0; page < document->GetPageCount(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_GE(slice->GetPageSliceCache().GetStoredPosition(page), 0);
    }

    for (int32_t page = 0; page < document->GetPageCount(); ++page) {
        SCOPED_TRACE(page);
        const GSharedObject<GrRDBSlicePage> pageSlice = slice->FindPageSlice(page);
        ASSERT_FALSE(pageSlice.IsNull());
        ASSERT_NE(pageSlice->GetRecordCollection(), nullptr);
        const PageFindings found = FindingsOf(
            pageSlice->GetRecordCollection()->FindRecord(logging.GetRecordConfiguration()));
        // The fixture's page fills page + 1 squares of widths 10, 20, ... and carries one
        // annotation of width 30 + page.
        std::multiset<int32_t> widths;
        for (int32_t k = 0; k <= page; ++k)
            widths.insert(10 * (k + 1));
        widths.insert(30 + page);
        EXPECT_EQ(found.widths, widths);
        EXPECT_EQ(found.instances, page + 2);
        // Each square is named by its own place in the page's signature.
        GOPackedPageSignature packed;
        packed.bytes = pageSlice->GetSignatureBytes();
        packed.version = pageSlice->GetSignatureVersion();
        const GOPageSignature stored(packed);
        std::vector<int32_t> expected;
        GOPageSignature fresh;
        std::unique_ptr<GODocument> again = Open("findings.pdf");
        again->GetPage(page)->GenerateSignature(fresh);
        GOContent* content = again->GetPage(page)->GetContent();
        for (int32_t i = 0; i < content->GetCount(); ++i) {
            const int32_t position = fresh.IndexOf(content->GetAt(i));
            ASSERT_GE(position, 0);
            ASSERT_LT(position, stored.GetCount());
            expected.push_back(position);
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(int32_t(expected.size()), page + 1);
        EXPECT_EQ(found.contentPositions, expected);
        // The annotation is the first of the page's list.
        EXPECT_EQ(found.annotationPositions, std::vector<int32_t>{0});
    }
}

TEST_F(SlicePageFindingsTest, AMarkOnAContentObjectIsStoredWithItsPosition) {
    std::unique_ptr<GODocument> document = Open("findings.pdf");
    GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document->GetPDFDoc());
    GrRecordConfiguration* configuration =
        mDatabase->GetConfigurationPool().CreateConfiguration(2, false);
    const GSharedObject<GOPage> page = document->GetPage(1);
    GOContent* content = page->GetContent();
    ASSERT_EQ(content->GetCount(), 2);
    GrRecord* record = slice->GetPageSlice(page.Get())->GetRecord(configuration);
    // Re-logged: the mark stays with its object.
    record->MarkObjectID(GrObjectIDPtr(new GrContentObjectID(content->GetAt(1))), true);
    // Un-logged: the finding about the object goes, and the mark with it.
    record->AddValue(GName("Instances"), new GrValueNumber(0),
                     GrObjectIDPtr(new GrContentObjectID(content->GetAt(0))));
    record->MarkObjectID(GrObjectIDPtr(new GrContentObjectID(content->GetAt(0))), false);
    // Page 2's slice moves page 1's into the store.
    slice->GetPageSlice(document->GetPage(2).Get());
    ASSERT_GE(slice->GetPageSliceCache().GetStoredPosition(1), 0);

    const GSharedObject<GrRDBSlicePage> back = slice->FindPageSlice(1);
    const GrRecord* read = back->GetRecordCollection()->FindRecord(configuration);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetValues().Count(), 0);
    GOPageSignature signature;
    page->GenerateSignature(signature);
    ASSERT_EQ(read->GetMarks().Count(), 1);
    const int32_t slot = read->GetMarks().Next(0);
    EXPECT_TRUE(read->GetMarks().ValueAt(slot));
    const GrObjectID* marked = read->GetMarks().KeyAt(slot).mID;
    ASSERT_EQ(marked->GetType(), GrObjectID::kContentObject);
    EXPECT_EQ(static_cast<const GrContentObjectID*>(marked)->GetPosition(),
              signature.IndexOf(content->GetAt(1)));
}

TEST_F(SlicePageFindingsTest, APageWhoseContentCannotBeReadStillGetsItsSlice) {
    std::unique_ptr<GODocument> document = Open("damaged.pdf");
    GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document->GetPDFDoc());
    // The content itself fails to read, as it does for qpdf.
    GOPageSignature complete;
    document->GetPage(1)->GenerateSignature(complete);
    GOPageSignature partial;
    EXPECT_ANY_THROW(document->GetPage(0)->GenerateSignature(partial));

    GSharedObject<GrRDBSlicePage> damaged;
    ASSERT_NO_THROW(damaged = slice->GetPageSlice(document->GetPage(0).Get()));
    ASSERT_FALSE(damaged.IsNull());
    // What the walk read before the content failed: the page, but never a complete page walk.
    GOPackedPageSignature packed;
    packed.bytes = damaged->GetSignatureBytes();
    packed.version = damaged->GetSignatureVersion();
    const GOPageSignature held(packed);
    ASSERT_GT(held.GetCount(), 0);
    EXPECT_EQ(held.GetToken(0).code, GOPageSignatureToken::kPage);
    EXPECT_EQ(held.GetToken(0).operand, 0);
    std::multimap<int32_t, int32_t> pairing;
    EXPECT_FALSE(held.Compare(complete, pairing, false));
    // The readable page's signature is the one its walk gives.
    const GSharedObject<GrRDBSlicePage> readable = slice->GetPageSlice(document->GetPage(1).Get());
    GOPackedPageSignature completePacked;
    complete.Pack(completePacked);
    EXPECT_TRUE(readable->GetSignatureBytes() == completePacked.bytes);
    damaged = nullptr;

    // Logging on the damaged page files its finding there, and the slice stores and reads back.
    WidthLogging logging;
    finding::ContextScope scope;
    scope.Add(GOContextStack::SetCurrentDocument(document.get()));
    scope.Add(GOContextStack::PushPage(document->GetPage(0).Get()));
    logging.PrepareRecordConfiguration();
    ASSERT_NO_THROW(logging.LogNumberInRecord(logging.GetRecordConfiguration(), kWidth, 7));
    slice->GetPageSliceCache().WritePageSlices(mDatabase->GetBackingDocument());
    const GSharedObject<GrRDBSlicePage> back = slice->FindPageSlice(0);
    ASSERT_FALSE(back.IsNull());
    const PageFindings found =
        FindingsOf(back->GetRecordCollection()->FindRecord(logging.GetRecordConfiguration()));
    EXPECT_EQ(found.widths, (std::multiset<int32_t>{7}));
}

} // namespace grrdbslicepagefindingstest
