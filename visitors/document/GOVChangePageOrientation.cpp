/*
 * Turns the collected pages to one orientation by setting their rotation, leaving the page boxes
 * alone. No page changes while pages are being visited: ChangeDocument empties a list of page
 * indices, ChangePage adds to it, and EndOfDocument sorts the listed pages by orientation and
 * rotates those on the wrong side. The work waits until then because both the most-found choice
 * and the only-if-pages-differ condition need the whole set. A visitor used for several documents
 * relies on ChangeDocument coming first for each one.
 */
#include "visitors/document/GOVChangePageOrientation.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/document/GOVPageBoxSelectValues.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVChangePageOrientationName = 405360;
const int32_t kGOVChangePageOrientationMessage = 4308463;
const int32_t kGOVChangePageOrientationPortraitText = 4309445;
const int32_t kGOVChangePageOrientationLandscapeText = 4309446;
const int32_t kGOVChangePageOrientationMostFoundText = 4309590;
// Equals the highest record version that WriteSettings writes and ReadSettings understands.
const int32_t kGOVChangePageOrientationVersion = 3;
const int32_t kGOVChangePageOrientationWholePages = 32;
const uint32_t kGOVChangePageOrientationFlags = 0xC01FFE0;
const int32_t kGOVChangePageOrientationDocumentKind = 2;
const int32_t kGOVChangePageOrientationPageKind = 3;
const int32_t kGOVChangePageOrientationPageContentKind = 6;
const int32_t kGOVChangePageOrientationSoftMaskContentKind = 10;
// A page the document cannot give.
const int32_t kGOVChangePageOrientationNoPage = 1119000;

const GBuffer kGOVChangePageOrientationWantedKey("WantedOrientation");
const GBuffer kGOVChangePageOrientationDifferKey("OnlyIfPagesDiffer");
const GBuffer kGOVChangePageOrientationBoxKey("ReferenceBox");

// Pops the page context on every way out.
struct ChangePageOrientationPageScope {
    explicit ChangePageOrientationPageScope(GOPage* page)
        : mToken(GOContextStack::PushPage(page)) {}
    ~ChangePageOrientationPageScope() { GOContextStack::Pop(mToken); }
    // Copying is ruled out because two scopes with one token would pop it twice.
    ChangePageOrientationPageScope(const ChangePageOrientationPageScope&) = delete;
    ChangePageOrientationPageScope& operator=(const ChangePageOrientationPageScope&) = delete;
    GOContextStack::Token mToken;
};

} // namespace

GOVChangePageOrientation::GOVChangePageOrientation(int32_t wantedOrientation, int32_t referenceBox)
    : mWantedOrientation(wantedOrientation), mOnlyIfPagesDiffer(false),
      mReferenceBox(referenceBox) {
    // Takes page contents and soft mask contents out of the strategy and puts in the document and
    // its pages, the two levels at which this visitor's change methods work.
    mStrategy.RemoveKinds(GOObjectKindSet(kGOVChangePageOrientationPageContentKind) |
                          GOObjectKindSet(kGOVChangePageOrientationSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kGOVChangePageOrientationDocumentKind) |
                       GOObjectKindSet(kGOVChangePageOrientationPageKind));
    SetID(kVisitorID);
    SetFlags(kGOVChangePageOrientationFlags);
    PublishDefaults();
}

GOVChangePageOrientation::GOVChangePageOrientation(const GOVChangePageOrientation& other)
    : GOVDefaultChange(other), mWantedOrientation(other.mWantedOrientation),
      mOnlyIfPagesDiffer(other.mOnlyIfPagesDiffer), mReferenceBox(other.mReferenceBox) {}

GOVChangePageOrientation::~GOVChangePageOrientation() = default;

GOVisitorBase* GOVChangePageOrientation::Clone() const {
    return new GOVChangePageOrientation(*this);
}

int32_t GOVChangePageOrientation::GetVersion() const {
    return kGOVChangePageOrientationVersion;
}

int32_t GOVChangePageOrientation::ModificationFlags() const {
    return kGOVChangePageOrientationWholePages;
}

void GOVChangePageOrientation::GetName(GString& out) const {
    LookupLocalizedString(kGOVChangePageOrientationName, out);
}

void GOVChangePageOrientation::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangePageOrientation::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kWantedOrientationTag, mWantedOrientation);
    // The record gets the lowest version that can hold the settings. The media box with the
    // condition off gives version 1, the condition alone gives 2, and another box gives 3. Version
    // 3 includes the condition even when it is false, because ReadSettings expects it there.
    const bool otherBox = mReferenceBox != GOPage::kMediaBox;
    const bool withDiffer = otherBox || mOnlyIfPagesDiffer;
    if (withDiffer)
        record.WriteBool(kOnlyIfPagesDifferTag, mOnlyIfPagesDiffer);
    if (otherBox)
        record.WriteLong(kReferenceBoxTag, mReferenceBox);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{otherBox     ? 3
                                                                        : withDiffer ? 2
                                                                                     : 1});
}

bool GOVChangePageOrientation::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    // Versions 1 and 2 lack one or both of these fields, so they are first set to the values whose
    // absence those versions stand for; otherwise settings from before the read would linger.
    mReferenceBox = GOPage::kMediaBox;
    mOnlyIfPagesDiffer = false;
    if (version == 3)
        record.ReadLong(kReferenceBoxTag, mReferenceBox);
    if (version == 2 || version == 3)
        record.ReadBool(kOnlyIfPagesDifferTag, mOnlyIfPagesDiffer);
    // For a version outside 1 to 3 no field is read: the wanted orientation stays as it was, while
    // box and condition keep the values set above.
    if (version >= 1 && version <= 3)
        record.ReadLong(kWantedOrientationTag, mWantedOrientation);
    // The named settings must follow the members, or a later LoadSettings would undo what was
    // read.
    PublishValues();
    return true;
}

void GOVChangePageOrientation::PublishDefaults() {
    DeclareSetting(kGOVChangePageOrientationWantedKey,
                   pageboxselect::LongValue(mWantedOrientation));
    DeclareSetting(kGOVChangePageOrientationDifferKey,
                   pageboxselect::BoolValue(mOnlyIfPagesDiffer));
    DeclareSetting(kGOVChangePageOrientationBoxKey, pageboxselect::BoxTypeValue(mReferenceBox));
}

void GOVChangePageOrientation::PublishValues() {
    SetSetting(kGOVChangePageOrientationWantedKey, pageboxselect::LongValue(mWantedOrientation));
    SetSetting(kGOVChangePageOrientationDifferKey, pageboxselect::BoolValue(mOnlyIfPagesDiffer));
    SetSetting(kGOVChangePageOrientationBoxKey, pageboxselect::BoxTypeValue(mReferenceBox));
}

void GOVChangePageOrientation::LoadSettings() {
    pageboxselect::LoadLongOrZero(*this, kGOVChangePageOrientationWantedKey, mWantedOrientation);
    pageboxselect::LoadBool(*this, kGOVChangePageOrientationDifferKey, mOnlyIfPagesDiffer);
    pageboxselect::LoadBoxType(*this, kGOVChangePageOrientationBoxKey, mReferenceBox);
}

void GOVChangePageOrientation::ConfigurationCreated() {
    SetMessage(kGOVChangePageOrientationMessage);
    const GName key("RequiredPageOrientation");
    // Logs the requirement as a text for the three known choices; with another value only the
    // message is set.
    switch (mWantedOrientation) {
    case kPortrait:
        LogOwnStringIDNoInstance(key, kGOVChangePageOrientationPortraitText);
        break;
    case kLandscape:
        LogOwnStringIDNoInstance(key, kGOVChangePageOrientationLandscapeText);
        break;
    case kMostFound:
        LogOwnStringIDNoInstance(key, kGOVChangePageOrientationMostFoundText);
        break;
    default:
        break;
    }
}

int32_t GOVChangePageOrientation::ChangeDocument(GODocument*) {
    // Indices left from an earlier document would otherwise be looked up in this one.
    mPages.clear();
    return 0;
}

// Only notes the index and reports no change; the page itself is fetched again in EndOfDocument.
int32_t GOVChangePageOrientation::ChangePage(GOPage* page) {
    if (page != nullptr)
        mPages.push_back(page->GetPageIndex());
    return 0;
}

int32_t GOVChangePageOrientation::EndOfDocument(GODocument* document) {
    if (document == nullptr)
        return 0;
    const int32_t count = document->GetPageCount();
    std::vector<GSharedObject<GOPage>> portrait;
    std::vector<GSharedObject<GOPage>> landscape;
    for (int32_t index : mPages) {
        if (index < 0 || index >= count)
            continue;
        try {
            GSharedObject<GOPage> page = document->GetPage(index);
            if (page.IsNull())
                continue;
            // The orientation is judged by the reference box, so the same page may count
            // differently for the trim box than for the media box. A page that is neither portrait
            // nor landscape joins no list: it is not turned and has no say in the majority.
            const int32_t orientation = page->GetOrientation(mReferenceBox);
            if (orientation == GOPage::kPortrait)
                portrait.push_back(page);
            else if (orientation == GOPage::kLandscape)
                landscape.push_back(page);
        } catch (const GOSimpleException& e) {
            // A page the document cannot give is left out and the others still count; any other
            // error goes on to the caller before a single page has been turned.
            if (e.GetErrorId() != kGOVChangePageOrientationNoPage)
                throw;
        }
    }
    // One empty list means the pages already agree, even if they agree on the orientation that is
    // not wanted. Ten landscape pages thus stay landscape when portrait is asked for with this
    // condition on.
    if (mOnlyIfPagesDiffer && (portrait.empty() || landscape.empty()))
        return 0;
    // A tie goes to portrait: with 3 portrait and 3 landscape pages the landscape ones are turned,
    // with 3 and 5 the portrait ones are.
    const bool toPortrait =
        mWantedOrientation == kPortrait ||
        (mWantedOrientation == kMostFound && portrait.size() >= landscape.size());
    int32_t result = 0;
    for (const GSharedObject<GOPage>& page : toPortrait ? landscape : portrait) {
        const GRectBase<double> box =
            page->GetBox(mReferenceBox, mReferenceBox != GOPage::kMediaBox, 0);
        double width = 0;
        double height = 0;
        pageboxselect::BoxExtent(box.mX0, box.mY0, box.mX1, box.mY1, width, height);
        // The rotation is set outright, not added to the present one, so it follows from the box's
        // own extent. A box 842 wide and 595 high needs 270 to stand upright; one 595 wide and 842
        // high that shows as landscape through its rotation just goes back to 0.
        if (toPortrait)
            page->SetRotate(height > width ? 0 : 270);
        else
            page->SetRotate(height > width ? 90 : 0);
        // The instance is recorded while this page is on the context stack, and the scope pops it
        // again before the next page's turn.
        const ChangePageOrientationPageScope scope(page.Get());
        AddOwnInstance();
        result = 3;
    }
    return result;
}

// The prototype asks for portrait by the trim box, with the condition off as the constructor sets
// it; since that is not the media box, its settings are written as version 3.
void CreateChangePageOrientation(GOVisitorRegistration&) {
    Register(new GOVChangePageOrientation(GOVChangePageOrientation::kPortrait, GOPage::kTrimBox));
}
