/*
 * Cuts a page into two halves when the traversal leaves it: a copy is placed right behind it, and
 * the boxes of both are then trimmed to opposite sides of the middle of a chosen box. ExpandInto
 * puts a clone of the visitor between helper visitors, and the clone hands its result on through a
 * set of page indices shared with the last of them. A second set, private to each visitor, marks
 * the inserted copies so that they are not cut again. Both sets hold plain indices, which stay
 * right only while pages are handled in ascending order.
 */
#include "visitors/geometry/GOVChangeSplitPagesInHalf.h"

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "visitors/document/GOVSetLastAddedPages.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSetLastAdded.h"

namespace {

const uint32_t kGOVChangeSplitPagesInHalfFlags = 0xC01F0A0;
const int32_t kGOVChangeSplitPagesInHalfName = 473970;
const int32_t kGOVChangeSplitPagesInHalfVertical = 4311020;
const int32_t kGOVChangeSplitPagesInHalfHorizontal = 4311021;
const int32_t kGOVChangeSplitPagesInHalfPageKind = 3;
const GBuffer kGOVChangeSplitPagesInHalfDirectionKey("SplitDirection");
const GBuffer kGOVChangeSplitPagesInHalfBoxKey("PageBoxType");

// T becomes the stored type, and LoadSettings asks for exactly that type back. This is why callers
// cast the box to GOPage::PageBoxType before publishing it.
template <class T>
GSharedObject<GValueImp> GOVChangeSplitPagesInHalfValue(T value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Shared edges count as contained, so two equal boxes contain each other.
bool GOVChangeSplitPagesInHalfContains(const GRectBase<double>& outer,
                                       const GRectBase<double>& inner) {
    return outer.mX0 <= inner.mX0 && outer.mY0 <= inner.mY0 && outer.mX1 >= inner.mX1 &&
           outer.mY1 >= inner.mY1;
}

} // namespace

// The fields must have their values before PublishDefaults runs, since it declares the settings
// from them.
GOVChangeSplitPagesInHalf::GOVChangeSplitPagesInHalf()
    : mSplitDirection(kVertically), mPageBoxType(GOPage::kTrimBox), mInserted(5),
      mProduced(std::make_shared<PageSet>(5)), mVerticalRecord(nullptr),
      mHorizontalRecord(nullptr) {
    mStrategy.AddKinds(GOObjectKindSet(kGOVChangeSplitPagesInHalfPageKind));
    SetID(kVisitorID);
    SetFlags(kGOVChangeSplitPagesInHalfFlags);
    PublishDefaults();
}

// The record pointers start as null, so a copy reports nothing until ConfigurationCreated has run
// on it.
GOVChangeSplitPagesInHalf::GOVChangeSplitPagesInHalf(const GOVChangeSplitPagesInHalf& other)
    : GOVDefaultAdd(other), mSplitDirection(other.mSplitDirection),
      mPageBoxType(other.mPageBoxType), mInserted(other.mInserted), mProduced(other.mProduced),
      mVerticalRecord(nullptr), mHorizontalRecord(nullptr) {}

GOVChangeSplitPagesInHalf::~GOVChangeSplitPagesInHalf() = default;

GOVisitorBase* GOVChangeSplitPagesInHalf::Clone() const {
    return new GOVChangeSplitPagesInHalf(*this);
}

void GOVChangeSplitPagesInHalf::GetName(GString& out) const {
    LookupLocalizedString(kGOVChangeSplitPagesInHalfName, out);
}

void GOVChangeSplitPagesInHalf::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeSplitPagesInHalf::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kSplitDirectionTag, mSplitDirection);
    record.WriteLong(kPageBoxTypeTag, mPageBoxType);
}

bool GOVChangeSplitPagesInHalf::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kSplitDirectionTag, mSplitDirection);
    record.ReadLong(kPageBoxTypeTag, mPageBoxType);
    PublishValues();
    return true;
}

void GOVChangeSplitPagesInHalf::PublishDefaults() {
    DeclareSetting(kGOVChangeSplitPagesInHalfDirectionKey,
                   GOVChangeSplitPagesInHalfValue(mSplitDirection));
    DeclareSetting(kGOVChangeSplitPagesInHalfBoxKey,
                   GOVChangeSplitPagesInHalfValue(GOPage::PageBoxType(mPageBoxType)));
}

void GOVChangeSplitPagesInHalf::PublishValues() {
    SetSetting(kGOVChangeSplitPagesInHalfDirectionKey,
               GOVChangeSplitPagesInHalfValue(mSplitDirection));
    SetSetting(kGOVChangeSplitPagesInHalfBoxKey,
               GOVChangeSplitPagesInHalfValue(GOPage::PageBoxType(mPageBoxType)));
}

void GOVChangeSplitPagesInHalf::LoadSettings() {
    const auto* direction =
        GetValueAs<int32_t>(GetSetting(kGOVChangeSplitPagesInHalfDirectionKey).Get());
    // A value of another type selects the horizontal cut here, whereas the box below keeps what it
    // had.
    mSplitDirection = direction ? *direction : kHorizontally;
    if (const auto* v =
            GetValueAs<GOPage::PageBoxType>(GetSetting(kGOVChangeSplitPagesInHalfBoxKey).Get()))
        mPageBoxType = *v;
}

void GOVChangeSplitPagesInHalf::ConfigurationCreated() {
    mHorizontalRecord = CreateDefaultRecordConfiguration(GetSeverity());
    if (mHorizontalRecord)
        SetRecordMessage(mHorizontalRecord, kGOVChangeSplitPagesInHalfHorizontal);
    mVerticalRecord = CreateDefaultRecordConfiguration(GetSeverity());
    if (mVerticalRecord)
        SetRecordMessage(mVerticalRecord, kGOVChangeSplitPagesInHalfVertical);
}

void GOVChangeSplitPagesInHalf::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    const auto append = [&runList](std::unique_ptr<GOVisitorBase> visitor) {
        visitor->ExpandInto(runList);
    };
    // A fresh set for each expansion keeps this run's pages apart from those that other copies of
    // the visitor collected.
    const std::shared_ptr<PageSet> produced = std::make_shared<PageSet>(5);
    append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kSelectAll));
    append(std::make_unique<GOVSetLastAdded>(0));
    append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kRemoveTop));
    std::unique_ptr<GOVChangeSplitPagesInHalf> self(new GOVChangeSplitPagesInHalf(*this));
    self->mProduced = produced;
    // Appended directly, because calling ExpandInto on the clone would expand it again without
    // end. The pointer is released only after the append, so the clone is still freed if the
    // append throws.
    runList.Append(self.get());
    self.release();
    append(std::make_unique<GOVSetLastAddedPages>(produced));
}

void GOVChangeSplitPagesInHalf::PrepareRun() {
    GOVDefaultAdd::PrepareRun();
    // Indices from an earlier run would make AddOnLeavePage skip pages that have not been cut.
    // mProduced is not cleared, as the marking visitor later in the run list holds the same set.
    mInserted.RemoveAll();
}

void GOVChangeSplitPagesInHalf::FinishRun() {
    mInserted.RemoveAll();
    GOVDefaultAdd::FinishRun();
}

// Both halves meet at the centre of the chosen box, not of the media box. With a media box from 0
// to 1000 and a chosen box from 100 to 700, the cut is at x = 400: left keeps 0 to 400 and right
// keeps 400 to 1000.
void GOVChangeSplitPagesInHalf::SplitVertically(GOPage& left, GOPage& right) {
    const int32_t media = GOPage::kMediaBox;
    {
        const GRectBase<double> a = left.GetBox(mPageBoxType, true, 0);
        GRectBase<double> m = left.GetBox(media, false, 0);
        m.mX1 = (a.mX0 + a.mX1) / 2;
        left.SetBox(media, m, true);
    }
    {
        const GRectBase<double> a = right.GetBox(mPageBoxType, true, 0);
        GRectBase<double> m = right.GetBox(media, false, 0);
        m.mX0 = (a.mX0 + a.mX1) / 2;
        right.SetBox(media, m, true);
    }
    // The media box is settled against the chosen box first, because the loop below uses it as the
    // reference for the remaining boxes. The chosen box is skipped there, having already served as
    // the reference itself.
    left.MirrorExtensionToRight(media, mPageBoxType);
    right.MirrorExtensionToLeft(media, mPageBoxType);
    for (int32_t kind : {GOPage::kCropBox, GOPage::kBleedBox, GOPage::kTrimBox}) {
        if (kind == mPageBoxType)
            continue;
        left.MirrorExtensionToRight(kind, media);
        right.MirrorExtensionToLeft(kind, media);
    }
}

// The same steps along y, which grows upwards: top raises its lower edge to the centre and bottom
// lowers its upper edge to it. A chosen box from 100 to 700 gives a cut at y = 400.
void GOVChangeSplitPagesInHalf::SplitHorizontally(GOPage& top, GOPage& bottom) {
    const int32_t media = GOPage::kMediaBox;
    {
        const GRectBase<double> a = top.GetBox(mPageBoxType, true, 0);
        GRectBase<double> m = top.GetBox(media, false, 0);
        m.mY0 = (a.mY0 + a.mY1) / 2;
        top.SetBox(media, m, true);
    }
    {
        const GRectBase<double> a = bottom.GetBox(mPageBoxType, true, 0);
        GRectBase<double> m = bottom.GetBox(media, false, 0);
        m.mY1 = (a.mY0 + a.mY1) / 2;
        bottom.SetBox(media, m, true);
    }
    top.MirrorExtensionToBottom(media, mPageBoxType);
    bottom.MirrorExtensionToTop(media, mPageBoxType);
    for (int32_t kind : {GOPage::kCropBox, GOPage::kBleedBox, GOPage::kTrimBox}) {
        if (kind == mPageBoxType)
            continue;
        top.MirrorExtensionToBottom(kind, media);
        bottom.MirrorExtensionToTop(kind, media);
    }
}

// Restores the rule that the bleed box encloses the trim box, which the mirroring may have broken.
// The chosen box wins and the other is set equal to it; when neither of the two was chosen, both
// stay as they are.
void GOVChangeSplitPagesInHalf::MatchTrimAndBleed(GOPage& page) {
    if (!page.HasBox(GOPage::kTrimBox) || !page.HasBox(GOPage::kBleedBox))
        return;
    const GRectBase<double> trim = page.GetBox(GOPage::kTrimBox, false, 0);
    const GRectBase<double> bleed = page.GetBox(GOPage::kBleedBox, false, 0);
    if (GOVChangeSplitPagesInHalfContains(bleed, trim))
        return;
    if (mPageBoxType == GOPage::kTrimBox)
        page.SetBox(GOPage::kBleedBox, trim, false);
    else if (mPageBoxType == GOPage::kBleedBox)
        page.SetBox(GOPage::kTrimBox, bleed, false);
}

int32_t GOVChangeSplitPagesInHalf::AddOnLeavePage(GOPage* page, AddedObjects&) {
    if (page == nullptr || page->GetDocument() == nullptr)
        return 0;
    GProgressSection section(0.0);
    const int32_t c = page->GetPageIndex();
    // A negative index means there is no position to insert behind. An index in mInserted is a
    // half made earlier in this run: cutting page 0 yields 0 and 1, page 1 is skipped, and the
    // former page 1 is cut as page 2.
    if (c < 0 || mInserted.Contains(c))
        return 0;
    GODocument& document = *page->GetDocument();
    document.InsertNewPage(c + 1, page->GetBox(GOPage::kMediaBox, true, 0));
    mInserted.Add(c + 1);
    mProduced->Add(c);
    mProduced->Add(c + 1);
    // The copy must be made before any box changes, since both halves start from the uncut page.
    document.CopyPageToFollowing(c);
    const GSharedObject<GOPage> copy = document.GetPage(c + 1);
    int32_t d = mSplitDirection;
    if (d == kByOrientation)
        d = page->GetOrientation(mPageBoxType) == GOPage::kLandscape ? kVertically : kHorizontally;
    // Chosen before the rotation is taken into account, so the finding names the cut as the viewer
    // sees it.
    GrRecordConfiguration* record = d == kVertically ? mVerticalRecord : mHorizontalRecord;
    // Brings negative and large rotations into 0 to 359; -90 becomes 270.
    const int32_t r = ((page->GetRotate() % 360) + 360) % 360;
    // On a page turned by a quarter, a cut that looks vertical runs horizontally in page
    // coordinates, and the reverse.
    if (r == 90 || r == 270)
        d = d == kVertically ? kHorizontally : kVertically;
    if (d == kVertically) {
        // The original page keeps the half displayed on the left or at the top, so the reading
        // order holds. At a rotation of 180 the displayed left is the right side in page
        // coordinates, hence the swap.
        GOPage& left = r >= 180 ? *copy : *page;
        GOPage& right = r >= 180 ? *page : *copy;
        SplitVertically(left, right);
    } else {
        // At 90 the lower part of the page is displayed on the left, and at 180 it is displayed at
        // the top, so in both cases the original takes the bottom. At 270 the upper part is
        // displayed on the left and the original takes the top.
        const bool copyOnTop = r >= 90 && r <= 269;
        SplitHorizontally(copyOnTop ? *copy : *page, copyOnTop ? *page : *copy);
    }
    MatchTrimAndBleed(*page);
    MatchTrimAndBleed(*copy);
    for (GOPage* half : {page, copy.Get()}) {
        // Each half is on the context stack while its finding is added, so that one cut gives a
        // finding for both pages.
        const GOContextStack::Token token = GOContextStack::PushPage(half);
        if (record && IsRecordEnabled(record))
            AddInstance(record);
        GOContextStack::Pop(token);
    }
    return 1;
}

void CreateChangeSplitPagesInHalf(GOVisitorRegistration&) {
    Register(new GOVChangeSplitPagesInHalf());
}
