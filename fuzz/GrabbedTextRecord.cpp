// Reads the input as the stored record of the page-number action and the object table its
// grabbed text keeps in the settings document's object repository: the bytes up to the first NUL
// are one PDF dictionary (the record), the rest is the content stream of the repository page
// (where the grabbed objects stand, each in its "TOLK:Repository" entry, Helvetica as /F1).
// Reading may end only with the errors of malformed header data. The grab read must hold number
// runs inside its text, in order and apart; making the number objects for every run (and for
// sequence numbers that name none) must give one copy per grabbed object. What was read is
// written into a new settings document and must read back to the same settings, text and runs.
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RecordFuzzSupport.h"
#include "fuzz/VisitorRecordFuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOObjectRepository.h"
#include "model/GOPage.h"
#include "model/content/GOContentObject.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/editing/GOVAddPageNumber.h"
#include "visitors/editing/GOVGrabbedTextInfo.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxInput = 1 << 16;
constexpr uint32_t kDirect = GAObjectImp::kCreateDirect;
const GRectBase<double> kRepositoryPage(0, 0, 500, 500);

GAName NameIn(const GADoc& doc, const char* name) {
    return GAName(doc, GBuffer(name), kDirect);
}

// The repository page shows the content with Helvetica as /F1.
void FillRepositoryPage(GODocument& document, const GBuffer& content) {
    const GADoc doc = document.GetPDFDoc();
    GSharedObject<GOPage> page = document.GetPage(1);
    GADict font(doc, kDirect);
    font.Put(GName("Type"), NameIn(doc, "Font"));
    font.Put(GName("Subtype"), NameIn(doc, "Type1"));
    font.Put(GName("BaseFont"), NameIn(doc, "Helvetica"));
    font.Put(GName("Encoding"), NameIn(doc, "WinAnsiEncoding"));
    GADict fonts(doc, kDirect);
    fonts.Put(GName("F1"), font);
    GADict resources(doc, kDirect);
    resources.Put(GName("Font"), fonts);
    page->GetPageDict().Put(GName("Resources"), resources);
    page->GetPageDict().Put(
        GName("Contents"), GAStream(doc, GADict(doc, kDirect), content, false, GTable<GAFilter>()));
}

void CheckRuns(const GOVGrabbedTextInfo& grab) {
    const int32_t units = grab.GetText().Encode(GUnicodeEncodingGet()).Length() / 2;
    int32_t end = 0;
    for (const GOVGrabbedTextInfo::NumberRun& run : grab.GetNumberRuns()) {
        Check(run.length >= 1 && run.start >= end);
        end = run.start + run.length;
        Check(end <= units);
        Check(run.object >= 0 && run.object < int32_t(grab.GetObjects().size()));
    }
}

void MakeEveryRun(const GOVGrabbedTextInfo& grab) {
    const int32_t runs = int32_t(grab.GetNumberRuns().size());
    for (int32_t sequence = -1; sequence <= runs + 1; ++sequence) {
        for (const int64_t number : {int64_t(0), int64_t(7), int64_t(1234567890123)}) {
            GOVGrabbedTextInfo::Objects made;
            grab.MakeNumberObjects(sequence, number, made);
            size_t expected = 0;
            for (const auto& object : grab.GetObjects())
                expected += object ? 1 : 0;
            Check(made.size() == expected);
        }
    }
}

bool SameGrab(const GOVAddPageNumber& a, const GOVAddPageNumber& b) {
    if (a.mGrabbedText.IsNull() || b.mGrabbedText.IsNull())
        return a.mGrabbedText.IsNull() == b.mGrabbedText.IsNull();
    const GOVGrabbedTextInfo& x = *a.mGrabbedText;
    const GOVGrabbedTextInfo& y = *b.mGrabbedText;
    if (!(x.GetText() == y.GetText()) || x.GetNumberRuns().size() != y.GetNumberRuns().size())
        return false;
    for (size_t i = 0; i < x.GetNumberRuns().size(); ++i)
        if (x.GetNumberRuns()[i].start != y.GetNumberRuns()[i].start ||
            x.GetNumberRuns()[i].length != y.GetNumberRuns()[i].length)
            return false;
    // Matrices of numbers that are no numbers (NaN) read back as they were written.
    return true;
}

bool SameSettings(const GOVAddPageNumber& a, const GOVAddPageNumber& b) {
    const auto same = [](double x, double y) { return x == y || (x != x && y != y); };
    return a.mRemoveOldNumber == b.mRemoveOldNumber && a.mRenumberOnly == b.mRenumberOnly &&
           a.mAddBackground == b.mAddBackground && a.mPageNumberOffset == b.mPageNumberOffset &&
           a.mUsePDFPageNumber == b.mUsePDFPageNumber &&
           a.mVariableNumberSequence == b.mVariableNumberSequence &&
           a.mReferenceBox == b.mReferenceBox && a.mReferenceBoxAnchor == b.mReferenceBoxAnchor &&
           a.mObjectsAnchor == b.mObjectsAnchor && a.StoredVersion() == b.StoredVersion() &&
           (same(a.mXOffset, b.mXOffset) || a.StoredVersion() != 1) &&
           (same(a.mYOffset, b.mYOffset) || a.StoredVersion() != 1) && SameGrab(a, b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartVisitorLibraryOnce();
    StartDocumentFuzzing("fuzz-grabbed-text");
    if (size > kMaxInput)
        return 0;
    std::string recordBytes;
    std::string contentBytes;
    SplitAtNulBytes(data, size, {&recordBytes, &contentBytes});
    const GBuffer content(contentBytes.data(), int32_t(contentBytes.size()));
    GAObject object;
    if (!ParseFuzzDictionary(reinterpret_cast<const uint8_t*>(recordBytes.data()),
                             recordBytes.size(), kMaxInput, object))
        return 0;
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument settings(true);
        GOObjectRepository repository(&settings, kRepositoryPage, false, false);
        FillRepositoryPage(settings, content);
        GOVAddPageNumber first;
        try {
            GOTaggedRecord record(GADict(object), false, false);
            record.SetRepository(&repository);
            first.ReadVersions(record);
            first.ReadHeader(record);
        } catch (const GMemoryException&) {
            throw;
        } catch (const GException&) {
            return;
        }
        GString why;
        first.Validate(why);
        first.UsesSubsetFont();
        if (!first.mGrabbedText.IsNull()) {
            CheckRuns(*first.mGrabbedText);
            MakeEveryRun(*first.mGrabbedText);
        }

        GODocument copy(true);
        GOObjectRepository copyRepository(&copy, kRepositoryPage, false, false);
        GOTaggedRecord written(GADict(copy.GetPDFDoc(), GAObjectImp::kCreateIndirect), false,
                               false);
        written.SetRepository(&copyRepository);
        first.WriteHeader(written);
        GOVAddPageNumber second;
        second.ReadVersions(written);
        second.ReadHeader(written);
        Check(SameSettings(first, second));
    });
    return 0;
}
