/*
 * Inserts blank pages, or pages copied from another PDF file, at places worked out from the
 * settings. Fixed places are handled when the document is entered; places relative to selected
 * pages are gathered as pages are left and handled when the document is left. Both ways end in
 * InsertAt, which takes the number of pages from PagesToAdd, inserts them in ascending order and
 * reports them. ExpandInto surrounds the visitor with steps that clear old marks and flag the new
 * pages, through a page set shared between the run's copy and the final step. Settings live in
 * members, in named settings and in a versioned record, and the three must agree on keys, types
 * and tags.
 */
#include "visitors/document/GOVAddPages.h"

#include "actiontool/GOVOpenDocumentChecker.h"
#include "core/encodings/GEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "pdf/objects/GACloneStrategyPageDictsLimited.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVariableBindings.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/library/GOVSetLastAdded.h"
#include "visitors/library/GOVSplitActionList.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>

namespace {
namespace addpages {

const int32_t kNameMessage = 405149;
const int32_t kVersion = 6;
const uint32_t kWorkflowFlags = 4;
const int32_t kModificationFlags = 32;
const int32_t kFixCategory = 2;
const int32_t kDocumentKind = 2;
const int32_t kTemporaryFolder = -2;
// Thrown by SetSetting when the switch for the embedded file is given a value that is not a bool.
const int32_t kNotABool = 2450;

// Report texts come in pairs, for a single added page and for several. ConfigurationCreated picks
// one pair.
const int32_t kCopiedOne = 4310593;
const int32_t kCopiedSeveral = 4310592;
const int32_t kBlankAtEndOne = 4309513;
const int32_t kBlankAtEndSeveral = 4309512;
const int32_t kBlankOne = 4310595;
const int32_t kBlankSeveral = 4310594;

// The first three are thrown by InsertAt during a run; the kValidate ones are the reasons Validate
// gives beforehand.
const int32_t kNoSourceMessage = 473469;
const int32_t kSourceOpenMessage = 473465;
const int32_t kNoPagesInRangeMessage = 476100;
const int32_t kValidateNoSource = 473461;
const int32_t kValidateNoLocation = 473462;
const int32_t kValidateNoPagesInRange = 473463;
const int32_t kValidateInvalidLocation = 473468;
const int32_t kValidateMixedLocations = 475862;

// These numbers are written into stored records, so an existing tag has to keep its number. Tags
// 24 and 25 are written from version 5 on and 26 from version 6 on.
enum : int32_t {
    kTagNumOfPages = 1,
    kTagCompareOperator = 2,
    kTagHasStopCondition = 3,
    kTagExactNumber = 4,
    kTagBeforeLastPage = 5,
    kTagAfterLastPage = 6,
    kTagBeforePages = 7,
    kTagBeforePagesRange = 8,
    kTagAfterPages = 9,
    kTagAfterPagesRange = 10,
    kTagInsertFromDocument = 11,
    kTagSourceFile = 12,
    kTagSourceFileName = 13,
    kTagSourceFileAllPages = 14,
    kTagSourceFilePageRange = 15,
    kTagBeforeNthEnabled = 16,
    kTagBeforeNthStride = 17,
    kTagBeforeNthFirst = 18,
    kTagBeforeNthLast = 19,
    kTagAfterNthEnabled = 20,
    kTagAfterNthStride = 21,
    kTagAfterNthFirst = 22,
    kTagAfterNthLast = 23,
    kTagBeforeSelectedPages = 24,
    kTagAfterSelectedPages = 25,
    kTagUseEmbeddedFile = 26,
};

// The same name must be used for declaring, publishing and loading a setting. Validate also looks
// up variable bindings by these names.
const char* const kNumOfPagesKey = "NumOfPages";
const char* const kCompareOperatorKey = "CompareOperator";
const char* const kHasStopConditionKey = "HasStopCondition";
const char* const kExactNumberKey = "ExactNumber";
const char* const kBeforePagesKey = "BeforePages";
const char* const kBeforePagesRangeKey = "BeforePagesRange";
const char* const kAfterPagesKey = "AfterPages";
const char* const kAfterPagesRangeKey = "AfterPagesRange";
const char* const kBeforeLastPageKey = "BeforeLastPage";
const char* const kAfterLastPageKey = "AfterLastPage";
const char* const kBeforeNthEnabledKey = "BeforeNthPageEnabled";
const char* const kBeforeNthStrideKey = "BeforeNthPageStride";
const char* const kBeforeNthFirstKey = "BeforeNthPageFirst";
const char* const kBeforeNthLastKey = "BeforeNthPageLast";
const char* const kAfterNthEnabledKey = "AfterNthPageEnabled";
const char* const kAfterNthStrideKey = "AfterNthPageStride";
const char* const kAfterNthFirstKey = "AfterNthPageFirst";
const char* const kAfterNthLastKey = "AfterNthPageLast";
const char* const kBeforeSelectedPagesKey = "BeforeSelectedPages";
const char* const kAfterSelectedPagesKey = "AfterSelectedPages";
const char* const kInsertFromDocumentKey = "InsertFromDocument";
const char* const kSourceFileKey = "SourceFile";
const char* const kUseEmbeddedFileKey = "UseEmbeddedFile";
const char* const kSourceFileNameKey = "SourceFileName";
const char* const kSourceFileAllPagesKey = "SourceFileAllPages";
const char* const kSourceFilePageRangeKey = "SourceFilePageRange";

// T has to be the very type that LoadSettings asks for. That is why the two flags held as int32_t
// are published as bool and read back through takeFlag.
template <typename T>
GSharedObject<GValueImp> ValueOf(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

std::string NativeOf(const GPathName& path) {
    return GString::ToStdString(path.GetPathString(), GUtf8EncodingGet());
}

// A PDF file may have a few bytes of other data before its header.
bool StartsAsPDF(const GPathName& path) {
    std::ifstream file(NativeOf(path), std::ios::binary);
    if (!file)
        return false;
    char head[1024] = {};
    // Reading a file shorter than 1024 bytes fails in part, but gcount still tells how many bytes
    // arrived, and only those are searched.
    file.read(head, sizeof head);
    const std::string bytes(head, size_t(file.gcount()));
    return bytes.find("%PDF-") != std::string::npos;
}

// Without a checker instance no file counts as open.
bool IsOpenInHost(const GPathName& path) {
    GOVOpenDocumentChecker* checker = GOVOpenDocumentChecker::Instance();
    return checker && checker->IsOpen(path);
}

// Every value of the range inside first..last, in ascending order; bounds counted from the
// back must be resolved before.
std::vector<int32_t> ValuesWithin(const GRange& range, int32_t first, int32_t last) {
    // The range 3-8 within 1..5 gives 3, 4, 5. A window with first above last, such as 1..0 for a
    // document without pages, gives nothing.
    std::vector<int32_t> values;
    if (first > last)
        return values;
    GRange window;
    window.AddFirstLast(first, last);
    const GRange inside = range.Intersect(window);
    for (int32_t i = 0; i < inside.GetIntervalCount(); ++i) {
        int32_t start = 0;
        int64_t length = 0;
        inside.GetRange(i, start, length);
        // After the cut with the window, start + k never passes last, so the cast back to 32 bits
        // loses nothing.
        for (int64_t k = 0; k < length; ++k)
            values.push_back(int32_t(start + k));
    }
    return values;
}

// InsertAt does not carry such a box over to a new page.
bool IsAllZero(const GRectBase<double>& box) {
    return box.mX0 == 0 && box.mY0 == 0 && box.mX1 == 0 && box.mY1 == 0;
}

// A bound setting gets its value from a variable, so the value held now says nothing about the
// run. Validate skips its checks for such settings.
bool IsBound(const GOVisitorBase& visitor, const char* key) {
    return visitor.GetVariableBindings().Find(GName(key)) != nullptr;
}

} // namespace addpages
} // namespace

// ---- The source file.

GOVAddPages::SourceFile::SourceFile(const GPathName& path)
    : mTemporary(false), mPath(path), mHasPages(false), mPageCount(-1) {
    // A file given by its path belongs to the user, so mTemporary is false and the destructor
    // leaves the file in place.
    ReadPageCount();
}

// Writes embedded bytes to a temporary file, because documents are opened by path. A failure does
// not throw: the object is left with an empty path and no pages, which Validate treats like having
// no source at all.
GOVAddPages::SourceFile::SourceFile(const GBuffer& bytes)
    : mTemporary(true), mHasPages(false), mPageCount(-1) {
    const GPathName folder(addpages::kTemporaryFolder);
    if (folder.IsEmpty())
        return;
    try {
        // Created exclusively (mode 0600), so nobody else's file is ever written to.
        GPathName(folder, GPathName("AddPages_XXXXXXXX.pdf")).CreateUniqueFile(mPath);
    } catch (const GException&) {
        // An empty path keeps the destructor from deleting a file that was not created here.
        mPath.Clear();
        return;
    }
    std::ofstream file(addpages::NativeOf(mPath), std::ios::binary | std::ios::trunc);
    file.write(bytes.Data(), bytes.Length());
    // Closing flushes the last bytes, so the stream is tested only afterwards. A partly written
    // file is removed and not used.
    file.close();
    if (!file) {
        mPath.DeleteFileNoThrow();
        mPath.Clear();
        return;
    }
    ReadPageCount();
}

// Copies of the visitor share this object, so the temporary file goes when the last of them lets
// go of it.
GOVAddPages::SourceFile::~SourceFile() {
    if (mTemporary && !mPath.IsEmpty() && mPath.IsFileNoThrow())
        mPath.DeleteFileNoThrow();
}

// Opens the document just long enough to count its pages. Each way out before the count leaves
// mHasPages false and mPageCount at -1.
void GOVAddPages::SourceFile::ReadPageCount() {
    if (mPath.IsEmpty() || !mPath.IsFileNoThrow() || !addpages::StartsAsPDF(mPath))
        return;
    // A file the host has open is not opened a second time here.
    if (addpages::IsOpenInHost(mPath))
        return;
    try {
        GODocument document(mPath);
        mPageCount = document.GetPageCount();
        mHasPages = mPageCount > 0;
    } catch (const GException&) {
        mPageCount = -1;
        mHasPages = false;
    }
}

// ---- The visitor.

GOVAddPages::GOVAddPages() : GOVAddPages(kAtLeast, 1) {}

// The reset comes first because it fills every setting; the two arguments then replace its values.
// PublishDefaults has to follow, as it declares what the members hold at that moment.
GOVAddPages::GOVAddPages(int32_t stopCondition, int32_t number)
    : mOnePage(nullptr), mSeveralPages(nullptr) {
    ResetToPrototype();
    mCompareOperator = stopCondition;
    mNumOfPages = number;
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(addpages::kWorkflowFlags);
}

// The source file and the set of added pages are shared with the other visitor, not duplicated.
// The report configurations start as null, and ConfigurationCreated makes the copy's own.
GOVAddPages::GOVAddPages(const GOVAddPages& other)
    : GOVDefaultAdd(other), mNumOfPages(other.mNumOfPages),
      mCompareOperator(other.mCompareOperator), mHasStopCondition(other.mHasStopCondition),
      mExactNumber(other.mExactNumber), mBeforePages(other.mBeforePages),
      mBeforePagesRange(other.mBeforePagesRange), mAfterPages(other.mAfterPages),
      mAfterPagesRange(other.mAfterPagesRange), mBeforeLastPage(other.mBeforeLastPage),
      mAfterLastPage(other.mAfterLastPage), mBeforeNthEnabled(other.mBeforeNthEnabled),
      mBeforeNthStride(other.mBeforeNthStride), mBeforeNthFirst(other.mBeforeNthFirst),
      mBeforeNthLast(other.mBeforeNthLast), mAfterNthEnabled(other.mAfterNthEnabled),
      mAfterNthStride(other.mAfterNthStride), mAfterNthFirst(other.mAfterNthFirst),
      mAfterNthLast(other.mAfterNthLast), mBeforeSelectedPages(other.mBeforeSelectedPages),
      mAfterSelectedPages(other.mAfterSelectedPages),
      mInsertFromDocument(other.mInsertFromDocument), mSourceFile(other.mSourceFile),
      mUseEmbeddedFile(other.mUseEmbeddedFile), mSourceFileName(other.mSourceFileName),
      mSourceFileAllPages(other.mSourceFileAllPages),
      mSourceFilePageRange(other.mSourceFilePageRange), mSelectedPages(other.mSelectedPages),
      mAddedPages(other.mAddedPages), mOnePage(nullptr), mSeveralPages(nullptr) {}

GOVAddPages::~GOVAddPages() = default;

// By default one blank page is added after the last page if the document has fewer than one page.
// ReadSettings starts from these values too, so they also stand for whatever a record of an early
// version does not carry.
void GOVAddPages::ResetToPrototype() {
    mNumOfPages = 1;
    mCompareOperator = kAtLeast;
    mHasStopCondition = 1;
    mExactNumber = 1;
    mBeforePages = false;
    mBeforePagesRange = GRange();
    mAfterPages = false;
    mAfterPagesRange = GRange();
    mBeforeLastPage = false;
    mAfterLastPage = true;
    mBeforeNthEnabled = false;
    mBeforeNthStride = 2;
    mBeforeNthFirst = GString("1");
    mBeforeNthLast = GString();
    mAfterNthEnabled = false;
    mAfterNthStride = 2;
    mAfterNthFirst = GString("1");
    mAfterNthLast = GString();
    mBeforeSelectedPages = false;
    mAfterSelectedPages = false;
    mInsertFromDocument = 0;
    mSourceFile.reset();
    mUseEmbeddedFile = true;
    mSourceFileName = GString();
    mSourceFileAllPages = true;
    mSourceFilePageRange = GRange();
}

// The clone goes through the copy constructor above, so it shares the source file but has no
// report configurations yet.
GOVisitorBase* GOVAddPages::Clone() const {
    return new GOVAddPages(*this);
}

int32_t GOVAddPages::GetVersion() const {
    return addpages::kVersion;
}

void GOVAddPages::GetName(GString& out) const {
    LookupLocalizedString(addpages::kNameMessage, out);
}

void GOVAddPages::GetDescription(GString& out) const {
    GetName(out);
}

int32_t GOVAddPages::ModificationFlags() const {
    return addpages::kModificationFlags;
}

// These two places depend on which pages the run visits, so they are served on leaving the
// document. The other places are known as soon as the page count is.
bool GOVAddPages::HasSelectedLocation() const {
    return mBeforeSelectedPages || mAfterSelectedPages;
}

// Lets ConfigurationCreated choose the text that names the end of the document as the place.
bool GOVAddPages::OnlyAfterLastPage() const {
    return !mBeforePages && !mAfterPages && !mBeforeLastPage && !mBeforeNthEnabled &&
           !mAfterNthEnabled && !HasSelectedLocation() && mAfterLastPage;
}

// The source file is checked before the places, and a problem with it ends the check, so the user
// sees one reason at a time. Settings bound to variables are taken as possibly on and as valid.
bool GOVAddPages::Validate(GString& why) const {
    using namespace addpages;
    bool result = true;
    bool checkLocations = true;
    if (mInsertFromDocument == 1) {
        // A variable can stand in for the file only if the file is used by its path; an embedded
        // file has to be present already.
        const bool required = !(IsBound(*this, kSourceFileKey) && !mUseEmbeddedFile);
        if (mSourceFile && !mSourceFile->GetPath().IsEmpty() &&
            mSourceFile->GetPath().IsFileNoThrow() && mSourceFile->HasPages()) {
            if (!mSourceFileAllPages && !IsBound(*this, kSourceFilePageRangeKey)) {
                // A copy is resolved, so the stored range keeps its bounds counted from the back.
                // A range 8-9 on a source of five pages leaves nothing and is refused.
                GRange range = mSourceFilePageRange;
                range.ResolveRelative(mSourceFile->GetPageCount());
                if (ValuesWithin(range, 1, mSourceFile->GetPageCount()).empty()) {
                    LookupLocalizedString(kValidateNoPagesInRange, why);
                    result = false;
                    checkLocations = false;
                }
            }
        } else if (required) {
            LookupLocalizedString(kValidateNoSource, why);
            result = false;
            checkLocations = false;
        }
    }
    if (!checkLocations)
        return result;
    // A switch that is off but bound to a variable may be on during the run, so it counts as
    // chosen.
    const auto counts = [this](bool flag, const char* key) { return flag || IsBound(*this, key); };
    const bool beforePages = counts(mBeforePages, kBeforePagesKey);
    const bool afterPages = counts(mAfterPages, kAfterPagesKey);
    const bool beforeNth = counts(mBeforeNthEnabled, kBeforeNthEnabledKey);
    const bool afterNth = counts(mAfterNthEnabled, kAfterNthEnabledKey);
    const bool other = beforePages || afterPages || counts(mBeforeLastPage, kBeforeLastPageKey) ||
                       counts(mAfterLastPage, kAfterLastPageKey) || beforeNth || afterNth;
    const bool selected = counts(mBeforeSelectedPages, kBeforeSelectedPagesKey) ||
                          counts(mAfterSelectedPages, kAfterSelectedPagesKey);
    // The two kinds of places are served at different moments of the run, the first shifting the
    // pages that the second refers to, so they may not be combined.
    if (other && selected) {
        LookupLocalizedString(kValidateMixedLocations, why);
        return false;
    }
    if (!other && !selected) {
        LookupLocalizedString(kValidateNoLocation, why);
        return false;
    }
    bool valid = true;
    // A place that is switched on needs at least one interval, unless a variable will supply the
    // range.
    if (beforePages && !IsBound(*this, kBeforePagesRangeKey) &&
        mBeforePagesRange.GetIntervalCount() == 0)
        valid = false;
    if (afterPages && !IsBound(*this, kAfterPagesRangeKey) &&
        mAfterPagesRange.GetIntervalCount() == 0)
        valid = false;
    const auto nthValid = [this](const char* strideKey, int32_t stride, const char* firstKey,
                                 const GString& first, const char* lastKey, const GString& last) {
        // NthPositions steps by this value, so it has to be positive.
        if (!IsBound(*this, strideKey) && stride <= 0)
            return false;
        if (IsBound(*this, firstKey) || IsBound(*this, lastKey))
            return true;
        // Builds the same text as NthPositions, so what passes here can also be parsed there. An
        // empty first page becomes "1", and an empty last page leaves the end open: "3" and
        // nothing give "3-".
        GString text = first.IsEmpty() ? GString("1") : first;
        text += GString("-");
        text += last;
        GRange parsed;
        return parsed.Parse(text) == GRange::kParseOk;
    };
    if (beforeNth && !nthValid(kBeforeNthStrideKey, mBeforeNthStride, kBeforeNthFirstKey,
                               mBeforeNthFirst, kBeforeNthLastKey, mBeforeNthLast))
        valid = false;
    if (afterNth && !nthValid(kAfterNthStrideKey, mAfterNthStride, kAfterNthFirstKey,
                              mAfterNthFirst, kAfterNthLastKey, mAfterNthLast))
        valid = false;
    if (!valid) {
        LookupLocalizedString(kValidateInvalidLocation, why);
        return false;
    }
    return result;
}

// The steps run in list order: clear old marks, widen the selection if selected pages matter,
// insert, restore the selection, mark the new pages.
void GOVAddPages::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    const auto append = [&runList](std::unique_ptr<GOVisitorBase> visitor) {
        visitor->ExpandInto(runList);
    };
    // The copy placed in the list writes its positions here and the last step reads them. Both
    // need the same object, hence the shared pointer.
    const std::shared_ptr<GOVSetLastAddedPages::PageSet> added =
        std::make_shared<GOVSetLastAddedPages::PageSet>();
    append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kSelectAll));
    append(std::make_unique<GOVSetLastAdded>(0));
    append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kRemoveTop));
    if (HasSelectedLocation()) {
        // The selection is duplicated and joined with the document itself, so that the visitor is
        // called for the document as well as for the selected pages. The user's own selection
        // stays underneath.
        append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kDuplicateTop));
        append(std::make_unique<GOVSelectType>(GOObjectKindSet(addpages::kDocumentKind)));
        append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kOr));
    }
    // The unique_ptr keeps the copy until Append has returned, so an exception there does not leak
    // it. After that it belongs to the list.
    std::unique_ptr<GOVAddPages> self(new GOVAddPages(*this));
    self->mAddedPages = added;
    runList.Append(self.get());
    self.release();
    if (HasSelectedLocation()) {
        // Takes off the widened selection pushed before the visitor and so brings back the one
        // beneath it.
        append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kRemoveTop));
        append(std::make_unique<GOVSplitActionList>());
    }
    append(std::make_unique<GOVSetLastAddedPages>(added));
}

// Pages gathered in an earlier run must not count in this one.
void GOVAddPages::PrepareRun() {
    GOVDefaultAdd::PrepareRun();
    mSelectedPages.Clear();
}

// Finds the lowest version that can hold the current settings. The tests go from the newest
// feature down, so the first hit decides: a range counted from the back together with an every-nth
// place gives 4, not 3. Version 1 is left for blank pages after the last page under a stop
// condition.
int32_t GOVAddPages::WrittenVersion() const {
    if (!mUseEmbeddedFile)
        return 6;
    if (HasSelectedLocation())
        return 5;
    if (mBeforeNthEnabled || mAfterNthEnabled)
        return 4;
    if ((mBeforePages && mBeforePagesRange.HasRelativeBounds()) ||
        (mAfterPages && mAfterPagesRange.HasRelativeBounds()) ||
        (!mSourceFileAllPages && mSourceFilePageRange.HasRelativeBounds()))
        return 3;
    if (mHasStopCondition == 1 && !mBeforePages && !mAfterPages && !mBeforeLastPage &&
        mAfterLastPage && mInsertFromDocument == 0)
        return 1;
    return 2;
}

void GOVAddPages::WriteSettings(const GOTaggedRecord& record) const {
    using namespace addpages;
    const int32_t version = WrittenVersion();
    // WrittenVersion returns 1 to 6, which makes the index 0 to 5. Version 5 writes the list 3, 4,
    // 5, while version 6 names itself alone.
    static const GTable<int32_t> kLists[] = {{1}, {2}, {3}, {3, 4}, {3, 4, 5}, {6}};
    record.WriteLongTable(GOTaggedRecord::kTagVersions, kLists[version - 1]);
    record.WriteLong(kTagNumOfPages, mNumOfPages);
    record.WriteLong(kTagCompareOperator, mCompareOperator);
    record.WriteLong(kTagHasStopCondition, mHasStopCondition);
    record.WriteLong(kTagExactNumber, mExactNumber);
    record.WriteBool(kTagBeforeLastPage, mBeforeLastPage);
    record.WriteBool(kTagAfterLastPage, mAfterLastPage);
    record.WriteBool(kTagBeforePages, mBeforePages);
    record.WriteRangeList(kTagBeforePagesRange, mBeforePagesRange);
    record.WriteBool(kTagAfterPages, mAfterPages);
    record.WriteRangeList(kTagAfterPagesRange, mAfterPagesRange);
    record.WriteLong(kTagInsertFromDocument, mInsertFromDocument);
    // An embedded file is written as a stream of its bytes, a linked one as the text of its path.
    // ReadSettings tells the two apart by the object's type.
    if (mInsertFromDocument == 1 && mSourceFile && !mSourceFile->GetPath().IsEmpty()) {
        if (mUseEmbeddedFile) {
            std::ifstream file(NativeOf(mSourceFile->GetPath()), std::ios::binary);
            if (file) {
                const std::string bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
                // The buffer's length is a 32-bit number, so a larger file is left out of the
                // record.
                if (bytes.size() <= size_t(std::numeric_limits<int32_t>::max()))
                    record.WriteStringFlagged(kTagSourceFile,
                                              GBuffer(bytes.data(), int32_t(bytes.size())),
                                              GOTaggedRecord::kBytesAsFlateStream);
            }
        } else {
            record.WriteText(kTagSourceFile, mSourceFile->GetPath().GetPathString());
        }
    }
    record.WriteText(kTagSourceFileName, mSourceFileName);
    record.WriteBool(kTagSourceFileAllPages, mSourceFileAllPages);
    record.WriteRangeList(kTagSourceFilePageRange, mSourceFilePageRange);
    record.WriteBool(kTagBeforeNthEnabled, mBeforeNthEnabled);
    record.WriteLong(kTagBeforeNthStride, mBeforeNthStride);
    record.WriteText(kTagBeforeNthFirst, mBeforeNthFirst);
    record.WriteText(kTagBeforeNthLast, mBeforeNthLast);
    record.WriteBool(kTagAfterNthEnabled, mAfterNthEnabled);
    record.WriteLong(kTagAfterNthStride, mAfterNthStride);
    record.WriteText(kTagAfterNthFirst, mAfterNthFirst);
    record.WriteText(kTagAfterNthLast, mAfterNthLast);
    if (version >= 5) {
        record.WriteBool(kTagBeforeSelectedPages, mBeforeSelectedPages);
        record.WriteBool(kTagAfterSelectedPages, mAfterSelectedPages);
    }
    if (version >= 6)
        record.WriteBool(kTagUseEmbeddedFile, mUseEmbeddedFile);
}

// Starts from the defaults, so nothing of the earlier settings survives. A negative version is
// read like the newest one.
bool GOVAddPages::ReadSettings(const GOTaggedRecord& record) {
    using namespace addpages;
    ResetToPrototype();
    const int32_t version = ReadVersions(record);
    const bool newest = version >= 6 || version < 0;
    // Has to be read before the source file, because it decides whether a stream or a path is
    // expected there. Older records keep the default, an embedded file.
    if (newest)
        record.ReadBool(kTagUseEmbeddedFile, mUseEmbeddedFile);
    if (newest || version == 5) {
        record.ReadBool(kTagBeforeSelectedPages, mBeforeSelectedPages);
        record.ReadBool(kTagAfterSelectedPages, mAfterSelectedPages);
    }
    // A version 1 record skips this block, since the defaults already describe what that version
    // stands for: a stop condition and blank pages after the last page.
    if (newest || (version >= 2 && version <= 5)) {
        record.ReadLong(kTagHasStopCondition, mHasStopCondition);
        record.ReadLong(kTagExactNumber, mExactNumber);
        record.ReadBool(kTagBeforeLastPage, mBeforeLastPage);
        record.ReadBool(kTagAfterLastPage, mAfterLastPage);
        record.ReadBool(kTagBeforePages, mBeforePages);
        record.ReadRangeList(kTagBeforePagesRange, mBeforePagesRange);
        record.ReadBool(kTagAfterPages, mAfterPages);
        record.ReadRangeList(kTagAfterPagesRange, mAfterPagesRange);
        record.ReadLong(kTagInsertFromDocument, mInsertFromDocument);
        GAObject source;
        if (record.Get(kTagSourceFile, source)) {
            if (mUseEmbeddedFile) {
                GBuffer bytes;
                // The type is checked before the bytes are taken. An object of another kind leaves
                // the visitor without a source file.
                if (source.GetType() == GAObjectImp::kStream &&
                    record.ReadString(kTagSourceFile, bytes))
                    mSourceFile = std::make_shared<SourceFile>(bytes);
            } else {
                GString text;
                if (source.GetType() == GAObjectImp::kString &&
                    record.ReadText(kTagSourceFile, text) && !text.IsEmpty())
                    mSourceFile = std::make_shared<SourceFile>(GPathName(text));
            }
            record.ReadText(kTagSourceFileName, mSourceFileName);
        }
        record.ReadBool(kTagSourceFileAllPages, mSourceFileAllPages);
        record.ReadRangeList(kTagSourceFilePageRange, mSourceFilePageRange);
    }
    record.ReadLong(kTagNumOfPages, mNumOfPages);
    record.ReadLong(kTagCompareOperator, mCompareOperator);
    // Goes by the tag's presence and not by the version, so these settings are taken from any
    // record that holds them.
    if (record.Has(kTagBeforeNthEnabled)) {
        record.ReadBool(kTagBeforeNthEnabled, mBeforeNthEnabled);
        record.ReadLong(kTagBeforeNthStride, mBeforeNthStride);
        record.ReadText(kTagBeforeNthFirst, mBeforeNthFirst);
        record.ReadText(kTagBeforeNthLast, mBeforeNthLast);
        record.ReadBool(kTagAfterNthEnabled, mAfterNthEnabled);
        record.ReadLong(kTagAfterNthStride, mAfterNthStride);
        record.ReadText(kTagAfterNthFirst, mAfterNthFirst);
        record.ReadText(kTagAfterNthLast, mAfterNthLast);
    }
    // The named settings still hold the former values at this point, and a later LoadSettings
    // would bring those back.
    PublishValues();
    return true;
}

// Declares each setting with its type and its current value. A setting added here also needs its
// line in PublishValues and in LoadSettings.
void GOVAddPages::PublishDefaults() {
    using namespace addpages;
    DeclareSetting(GBuffer(kNumOfPagesKey), ValueOf<int32_t>(mNumOfPages));
    DeclareSetting(GBuffer(kCompareOperatorKey), ValueOf<int32_t>(mCompareOperator));
    DeclareSetting(GBuffer(kHasStopConditionKey), ValueOf<bool>(mHasStopCondition == 1));
    DeclareSetting(GBuffer(kExactNumberKey), ValueOf<int32_t>(mExactNumber));
    DeclareSetting(GBuffer(kBeforePagesKey), ValueOf<bool>(mBeforePages));
    DeclareSetting(GBuffer(kBeforePagesRangeKey), ValueOf<GRange>(mBeforePagesRange));
    DeclareSetting(GBuffer(kAfterPagesKey), ValueOf<bool>(mAfterPages));
    DeclareSetting(GBuffer(kAfterPagesRangeKey), ValueOf<GRange>(mAfterPagesRange));
    DeclareSetting(GBuffer(kBeforeLastPageKey), ValueOf<bool>(mBeforeLastPage));
    DeclareSetting(GBuffer(kAfterLastPageKey), ValueOf<bool>(mAfterLastPage));
    DeclareSetting(GBuffer(kBeforeNthEnabledKey), ValueOf<bool>(mBeforeNthEnabled));
    DeclareSetting(GBuffer(kBeforeNthStrideKey), ValueOf<int32_t>(mBeforeNthStride));
    DeclareSetting(GBuffer(kBeforeNthFirstKey), ValueOf<GString>(mBeforeNthFirst));
    DeclareSetting(GBuffer(kBeforeNthLastKey), ValueOf<GString>(mBeforeNthLast));
    DeclareSetting(GBuffer(kAfterNthEnabledKey), ValueOf<bool>(mAfterNthEnabled));
    DeclareSetting(GBuffer(kAfterNthStrideKey), ValueOf<int32_t>(mAfterNthStride));
    DeclareSetting(GBuffer(kAfterNthFirstKey), ValueOf<GString>(mAfterNthFirst));
    DeclareSetting(GBuffer(kAfterNthLastKey), ValueOf<GString>(mAfterNthLast));
    DeclareSetting(GBuffer(kBeforeSelectedPagesKey), ValueOf<bool>(mBeforeSelectedPages));
    DeclareSetting(GBuffer(kAfterSelectedPagesKey), ValueOf<bool>(mAfterSelectedPages));
    DeclareSetting(GBuffer(kInsertFromDocumentKey), ValueOf<bool>(mInsertFromDocument == 1));
    // Without a source file the setting holds an empty path, which LoadSettings turns back into no
    // file.
    DeclareSetting(GBuffer(kSourceFileKey),
                   ValueOf<GPathName>(mSourceFile ? mSourceFile->GetPath() : GPathName()));
    DeclareSetting(GBuffer(kUseEmbeddedFileKey), ValueOf<bool>(mUseEmbeddedFile));
    DeclareSetting(GBuffer(kSourceFileNameKey), ValueOf<GString>(mSourceFileName));
    DeclareSetting(GBuffer(kSourceFileAllPagesKey), ValueOf<bool>(mSourceFileAllPages));
    DeclareSetting(GBuffer(kSourceFilePageRangeKey), ValueOf<GRange>(mSourceFilePageRange));
}

void GOVAddPages::PublishValues() {
    using namespace addpages;
    // Calls the base method on purpose: the override below empties the file settings when
    // embedding is switched off, while here the members already fit together.
    const auto put = [this](const char* key, const GSharedObject<GValueImp>& value) {
        GOVDefaultAdd::SetSetting(GBuffer(key), value);
    };
    put(kNumOfPagesKey, ValueOf<int32_t>(mNumOfPages));
    put(kCompareOperatorKey, ValueOf<int32_t>(mCompareOperator));
    put(kHasStopConditionKey, ValueOf<bool>(mHasStopCondition == 1));
    put(kExactNumberKey, ValueOf<int32_t>(mExactNumber));
    put(kBeforePagesKey, ValueOf<bool>(mBeforePages));
    put(kBeforePagesRangeKey, ValueOf<GRange>(mBeforePagesRange));
    put(kAfterPagesKey, ValueOf<bool>(mAfterPages));
    put(kAfterPagesRangeKey, ValueOf<GRange>(mAfterPagesRange));
    put(kBeforeLastPageKey, ValueOf<bool>(mBeforeLastPage));
    put(kAfterLastPageKey, ValueOf<bool>(mAfterLastPage));
    put(kBeforeNthEnabledKey, ValueOf<bool>(mBeforeNthEnabled));
    put(kBeforeNthStrideKey, ValueOf<int32_t>(mBeforeNthStride));
    put(kBeforeNthFirstKey, ValueOf<GString>(mBeforeNthFirst));
    put(kBeforeNthLastKey, ValueOf<GString>(mBeforeNthLast));
    put(kAfterNthEnabledKey, ValueOf<bool>(mAfterNthEnabled));
    put(kAfterNthStrideKey, ValueOf<int32_t>(mAfterNthStride));
    put(kAfterNthFirstKey, ValueOf<GString>(mAfterNthFirst));
    put(kAfterNthLastKey, ValueOf<GString>(mAfterNthLast));
    put(kBeforeSelectedPagesKey, ValueOf<bool>(mBeforeSelectedPages));
    put(kAfterSelectedPagesKey, ValueOf<bool>(mAfterSelectedPages));
    put(kInsertFromDocumentKey, ValueOf<bool>(mInsertFromDocument == 1));
    put(kSourceFileKey, ValueOf<GPathName>(mSourceFile ? mSourceFile->GetPath() : GPathName()));
    put(kUseEmbeddedFileKey, ValueOf<bool>(mUseEmbeddedFile));
    put(kSourceFileNameKey, ValueOf<GString>(mSourceFileName));
    put(kSourceFileAllPagesKey, ValueOf<bool>(mSourceFileAllPages));
    put(kSourceFilePageRangeKey, ValueOf<GRange>(mSourceFilePageRange));
}

// Copies the named settings into the members. A value that is absent or of another type leaves its
// member alone, except for the two flags, which then become 0.
void GOVAddPages::LoadSettings() {
    using namespace addpages;
    const auto get = [this](const char* key) { return GetSetting(GBuffer(key)); };
    const auto takeLong = [&get](const char* key, int32_t& out) {
        if (const int32_t* value = GetValueAs<int32_t>(get(key).Get()))
            out = *value;
    };
    const auto takeBool = [&get](const char* key, bool& out) {
        if (const bool* value = GetValueAs<bool>(get(key).Get()))
            out = *value;
    };
    // Turns the published bool into the 0 or 1 that the rest of the class compares with.
    const auto takeFlag = [&get](const char* key, int32_t& out) {
        const bool* value = GetValueAs<bool>(get(key).Get());
        out = value && *value ? 1 : 0;
    };
    const auto takeRange = [&get](const char* key, GRange& out) {
        if (const GRange* value = GetValueAs<GRange>(get(key).Get()))
            out = *value;
    };
    const auto takeText = [&get](const char* key, GString& out) {
        if (const GString* value = GetValueAs<GString>(get(key).Get()))
            out = *value;
    };
    takeLong(kNumOfPagesKey, mNumOfPages);
    takeLong(kCompareOperatorKey, mCompareOperator);
    takeFlag(kHasStopConditionKey, mHasStopCondition);
    takeLong(kExactNumberKey, mExactNumber);
    takeBool(kBeforePagesKey, mBeforePages);
    takeRange(kBeforePagesRangeKey, mBeforePagesRange);
    takeBool(kAfterPagesKey, mAfterPages);
    takeRange(kAfterPagesRangeKey, mAfterPagesRange);
    takeBool(kBeforeLastPageKey, mBeforeLastPage);
    takeBool(kAfterLastPageKey, mAfterLastPage);
    takeBool(kBeforeNthEnabledKey, mBeforeNthEnabled);
    takeLong(kBeforeNthStrideKey, mBeforeNthStride);
    takeText(kBeforeNthFirstKey, mBeforeNthFirst);
    takeText(kBeforeNthLastKey, mBeforeNthLast);
    takeBool(kAfterNthEnabledKey, mAfterNthEnabled);
    takeLong(kAfterNthStrideKey, mAfterNthStride);
    takeText(kAfterNthFirstKey, mAfterNthFirst);
    takeText(kAfterNthLastKey, mAfterNthLast);
    takeBool(kBeforeSelectedPagesKey, mBeforeSelectedPages);
    takeBool(kAfterSelectedPagesKey, mAfterSelectedPages);
    takeFlag(kInsertFromDocumentKey, mInsertFromDocument);
    takeBool(kUseEmbeddedFileKey, mUseEmbeddedFile);
    takeText(kSourceFileNameKey, mSourceFileName);
    takeBool(kSourceFileAllPagesKey, mSourceFileAllPages);
    takeRange(kSourceFilePageRangeKey, mSourceFilePageRange);
    if (const GPathName* path = GetValueAs<GPathName>(get(kSourceFileKey).Get())) {
        // The file object is replaced only when the path differs. Keeping it for an equal path
        // saves opening the document again and keeps a temporary copy alive, whose file would
        // otherwise be deleted with its last owner.
        if (!mSourceFile || !(mSourceFile->GetPath() == *path)) {
            if (path->IsEmpty())
                mSourceFile.reset();
            else
                mSourceFile = std::make_shared<SourceFile>(*path);
        }
    }
}

// Switching from an embedded to a linked file empties the file's path and name first, since the
// path held until then may be that of the temporary copy. The caller is expected to set the new
// path afterwards. Other keys go straight to the base class.
GSharedObject<GValueImp> GOVAddPages::SetSetting(const GBuffer& key,
                                                 const GSharedObject<GValueImp>& value) {
    using namespace addpages;
    // The test looks at the member, which holds the state from the last load or read, so the type
    // check and the emptying apply only while embedding is on.
    if (key == GBuffer(kUseEmbeddedFileKey) && mUseEmbeddedFile) {
        const bool* flag = GetValueAs<bool>(value.Get());
        if (!flag)
            throw GSimpleException(kNotABool);
        if (!*flag) {
            GOVDefaultAdd::SetSetting(GBuffer(kSourceFileKey), ValueOf<GPathName>(GPathName()));
            GOVDefaultAdd::SetSetting(GBuffer(kSourceFileNameKey), ValueOf<GString>(GString()));
        }
    }
    return GOVDefaultAdd::SetSetting(key, value);
}

// Returns zero-based page indices in ascending order. For first "2", an open end, a stride of 3
// and ten pages, these are pages 2, 5 and 8, so the result is 1, 4, 7. Unusable input gives an
// empty result and not an error.
std::vector<int32_t> GOVAddPages::NthPositions(const GString& first, const GString& last,
                                               int32_t stride, int32_t pageCount) {
    std::vector<int32_t> positions;
    if (stride < 1 || pageCount < 1)
        return positions;
    GString text = first.IsEmpty() ? GString("1") : first;
    text += GString("-");
    text += last;
    GRange range;
    if (range.Parse(text) != GRange::kParseOk)
        return positions;
    range.ResolveRelative(pageCount);
    if (range.GetIntervalCount() == 0)
        return positions;
    int32_t start = 0;
    int64_t length = 0;
    // Only the first interval counts, as the text built above describes a single stretch.
    range.GetRange(0, start, length);
    if (start < 1)
        return positions;
    // A last page beyond the document is cut to the page count. The loop counts in 64 bits, so
    // adding a large stride near the end cannot overflow.
    const int64_t end = std::min<int64_t>(int64_t(start) + length - 1, pageCount);
    for (int64_t page = start; page <= end; page += stride)
        positions.push_back(int32_t(page - 1));
    return positions;
}

// An index names the page before which something is inserted, and the page count itself means the
// end. The set sorts the indices, as InsertAt needs them, and merges equal ones: before page 3 and
// after page 2 are both index 2, so that place is served once.
std::vector<int32_t> GOVAddPages::LocationIndices(int32_t pageCount) const {
    std::set<int32_t> positions;
    if (mBeforePages) {
        GRange range = mBeforePagesRange;
        range.ResolveRelative(pageCount);
        for (int32_t page : addpages::ValuesWithin(range, 1, pageCount))
            positions.insert(page - 1);
    }
    if (mBeforeLastPage && pageCount > 0)
        positions.insert(pageCount - 1);
    if (mAfterPages) {
        GRange range = mAfterPagesRange;
        range.ResolveRelative(pageCount);
        // The page number counted from 1 is also the index right behind that page, so nothing is
        // subtracted here.
        for (int32_t page : addpages::ValuesWithin(range, 1, pageCount))
            positions.insert(page);
    }
    // Also holds for a document without pages, where the end is index 0.
    if (mAfterLastPage)
        positions.insert(std::max(pageCount, 0));
    if (mBeforeNthEnabled)
        for (int32_t index :
             NthPositions(mBeforeNthFirst, mBeforeNthLast, mBeforeNthStride, pageCount))
            positions.insert(index);
    if (mAfterNthEnabled)
        for (int32_t index :
             NthPositions(mAfterNthFirst, mAfterNthLast, mAfterNthStride, pageCount))
            positions.insert(index + 1);
    return std::vector<int32_t>(positions.begin(), positions.end());
}

// With an exact number, three places, two source pages and a number of 4 make 3 * 2 * 4 = 24
// pages. With a stop condition only the present page count matters, and neither the places nor the
// size of the source changes the result.
int64_t GOVAddPages::PagesToAdd(int32_t pageCount, int64_t locations, int64_t perLocation) const {
    if (mHasStopCondition == 0)
        return locations * perLocation * std::max<int64_t>(mExactNumber, 0);
    if (mHasStopCondition != 1)
        return 0;
    const int64_t count = pageCount;
    switch (mCompareOperator) {
    case kAtLeast:
        // With three pages and a wanted minimum of eight, five are added.
        return count < mNumOfPages ? mNumOfPages - count : 0;
    case kMultipleOf: {
        // Zero has no multiples to fill up to, and it would be a division by zero below.
        if (mNumOfPages == 0)
            return 0;
        // Widened before abs, because the lowest 32-bit number has no positive counterpart. Ten
        // pages and a divisor of 4 leave a rest of 2, so 4 - 2 = 2 pages are added.
        const int64_t divisor = std::abs(int64_t(mNumOfPages));
        const int64_t rest = count % divisor;
        return rest != 0 ? divisor - rest : 0;
    }
    // One page always changes an even count into an odd one, and the next case does the reverse.
    case kUntilOdd:
        return count % 2 == 0 ? 1 : 0;
    case kUntilEven:
        return count % 2 != 0 ? 1 : 0;
    default:
        return 0;
    }
}

// Serves the places that do not depend on a selection. If only selected pages are asked for, the
// index list is empty and InsertAt returns at once.
int32_t GOVAddPages::AddOnVisitDocument(GODocument* document, AddedObjects&) {
    const int32_t pageCount = document->GetPageCount();
    if (pageCount < 0)
        return 0;
    return InsertAt(document, LocationIndices(pageCount));
}

// Only takes note of the page. Inserting now would shift the indices of the pages still to be
// visited.
int32_t GOVAddPages::AddOnLeavePage(GOPage* page, AddedObjects&) {
    if (HasSelectedLocation())
        mSelectedPages.Add(page->GetPageIndex());
    return 0;
}

int32_t GOVAddPages::AddOnLeaveDocument(GODocument* document, AddedObjects&) {
    if (!HasSelectedLocation())
        return 0;
    std::set<int32_t> indices;
    const int32_t pageCount = document->GetPageCount();
    // The pages gathered belong to this document only.
    const std::vector<int32_t> selected =
        addpages::ValuesWithin(mSelectedPages, 0, std::max(pageCount - 1, -1));
    // Cleared before the insertion, so the next document starts empty even if InsertAt throws.
    mSelectedPages.Clear();
    // Neighbouring pages share a place: indices 1 and 2 with both switches on give 1, 2, 2, 3 and
    // the set keeps 1, 2, 3.
    for (int32_t index : selected) {
        if (mBeforeSelectedPages)
            indices.insert(index);
        if (mAfterSelectedPages)
            indices.insert(index + 1);
    }
    return InsertAt(document, std::vector<int32_t>(indices.begin(), indices.end()));
}

// Expects ascending indices that refer to the document as it is before the first insertion.
// Problems with the source are thrown as exceptions before the document is touched.
int32_t GOVAddPages::InsertAt(GODocument* document, const std::vector<int32_t>& indices) {
    using namespace addpages;
    if (indices.empty())
        return 0;
    const int32_t pageCount = document->GetPageCount();
    if (pageCount < 0)
        return 0;
    const bool copying = mInsertFromDocument == 1;
    std::unique_ptr<GODocument> source;
    std::vector<int32_t> sourcePages;
    if (copying) {
        // Checked again at run time, because the file may have gone since the settings were
        // validated.
        if (!mSourceFile || mSourceFile->GetPath().IsEmpty() ||
            !mSourceFile->GetPath().IsFileNoThrow())
            throw GOSimpleException(kNoSourceMessage);
        if (IsOpenInHost(mSourceFile->GetPath()))
            throw GOSimpleException(kSourceOpenMessage);
        source = std::make_unique<GODocument>(mSourceFile->GetPath());
        const int32_t sourceCount = source->GetPageCount();
        if (mSourceFileAllPages) {
            for (int32_t i = 0; i < sourceCount; ++i)
                sourcePages.push_back(i);
        } else {
            GRange range = mSourceFilePageRange;
            // The setting counts pages from 1 and the document from 0, so 3-5 becomes 2..4. For
            // the same reason the bounds counted from the back are resolved against the last index
            // and not against the page count.
            range.Offset(-1);
            range.ResolveRelative(sourceCount - 1);
            sourcePages = ValuesWithin(range, 0, sourceCount - 1);
        }
        if (sourcePages.empty())
            throw GOSimpleException(kNoPagesInRangeMessage);
    }
    // With an exact number each place gets the whole set of source pages that many times: two
    // pages and a number of 3 make six. Under a stop condition each place gets one page in turn.
    const int64_t perLocation =
        mHasStopCondition == 0 ? (copying ? int64_t(sourcePages.size()) : 1) * mExactNumber : 1;
    const int64_t total =
        PagesToAdd(pageCount, int64_t(indices.size()), copying ? int64_t(sourcePages.size()) : 1);
    // No document holds more pages than a 32-bit count.
    if (total <= 0 || perLocation <= 0 ||
        total > int64_t(std::numeric_limits<int32_t>::max()) - pageCount)
        return 0;

    // Blank pages take the shape of the first page; a document without pages has none.
    GRectBase<double> mediaBox;
    std::vector<std::pair<int32_t, GRectBase<double>>> boxes;
    int32_t rotate = 0;
    double userUnit = 1;
    if (!copying) {
        if (pageCount == 0)
            return 0;
        // The first page is read before anything is inserted, since a page put at index 0 would
        // take its position.
        const GSharedObject<GOPage> first = document->GetPage(0);
        mediaBox = first->GetRawBox(GOPage::kMediaBox);
        for (int32_t code :
             {GOPage::kCropBox, GOPage::kArtBox, GOPage::kBleedBox, GOPage::kTrimBox})
            if (first->HasRawBox(code))
                boxes.emplace_back(code, first->GetRawBox(code));
        rotate = first->GetRotate();
        userUnit = first->GetUserUnit();
    }

    GRange addedRange;
    size_t location = 0;
    size_t sourceAt = 0;
    int32_t k = 0;
    // Goes through the places and stays at the last one until the total is reached. With places 0
    // and 4, one page per place and a total of 3, pages land at 0, 5 and 6. If the total is
    // smaller than the number of places, the later ones get nothing.
    while (k < total) {
        const int32_t q = indices[location];
        GACloneStrategyPageDictsLimited strategy;
        for (int64_t i = 0; i < perLocation && k < total; ++i) {
            // k pages have been inserted so far, each at or before this place, so the index has
            // moved on by k.
            const int32_t at = q + k;
            if (copying) {
                document->InsertPages(at, *source, sourcePages[sourceAt], 1, false, strategy);
                // Starts again with the first source page after the last one, and carries on from
                // one place to the next: two source pages and five insertions give 0, 1, 0, 1, 0.
                sourceAt = (sourceAt + 1) % sourcePages.size();
            } else {
                document->InsertNewPage(at, mediaBox);
                const GSharedObject<GOPage> page = document->GetPage(at);
                // Only boxes that the first page sets itself were gathered.
                for (const auto& box : boxes)
                    if (!addpages::IsAllZero(box.second))
                        page->SetBox(box.first, box.second, false);
                page->SetRotate(rotate);
                // 1 is the default user unit in PDF, so the entry is written only for a page that
                // differs from it.
                if (std::fabs(userUnit - 1) > GComparisonTolerance::GetTolerance())
                    page->SetUserUnit(userUnit);
            }
            // The report counts pages from 1, the shared set from 0. Later insertions lie behind
            // earlier ones, so positions recorded here stay right.
            addedRange.Add(at + 1);
            if (mAddedPages)
                mAddedPages->Add(at);
            ++k;
        }
        if (location + 1 < indices.size())
            ++location;
    }

    // Both pointers are null until ConfigurationCreated has run. The pages are then inserted
    // without a report entry.
    GrRecordConfiguration* configuration = total <= 1 ? mOnePage : mSeveralPages;
    if (configuration && IsRecordEnabled(configuration)) {
        // The instance has to exist before the values below are added to it.
        AddInstance(configuration);
        static const GName kCountKey("NumberOfAddedPages");
        static const GName kLocationKey("Location");
        if (IsKeyEnabled(configuration, kCountKey))
            AddValue(configuration, kCountKey, GrValueRef(new GrValueNumber(int32_t(total))));
        if (IsKeyEnabled(configuration, kLocationKey)) {
            GString text;
            // Joins neighbouring pages, so that pages 3, 4, 5 and 9 read as 3-5,9.
            addedRange.ToText(text, 0, GString(","), GString("-"));
            AddValue(configuration, kLocationKey, GrValueRef(new GrValueString(text)));
        }
    }
    return kAdded;
}

// The texts are chosen from the settings as they are now, so these have to be loaded before.
// Copying decides first, then whether the end of the document is the only place.
void GOVAddPages::ConfigurationCreated() {
    using namespace addpages;
    int32_t one = kBlankOne;
    int32_t several = kBlankSeveral;
    if (mInsertFromDocument != 0) {
        one = kCopiedOne;
        several = kCopiedSeveral;
    } else if (OnlyAfterLastPage()) {
        one = kBlankAtEndOne;
        several = kBlankAtEndSeveral;
    }
    // Two configurations are made because the number of added pages is known only during the run,
    // when InsertAt takes one of them.
    mOnePage = CreateRecordConfiguration(GetSeverity(), kFixCategory);
    if (mOnePage)
        SetRecordMessage(mOnePage, one);
    mSeveralPages = CreateRecordConfiguration(GetSeverity(), kFixCategory);
    if (mSeveralPages)
        SetRecordMessage(mSeveralPages, several);
}

// Registers a visitor with the default settings, which serves as the prototype for clones.
void CreateAddPages(GOVisitorRegistration&) {
    Register(new GOVAddPages());
}
