/*
 * Compares the orientation of one page box with a fixed orientation or with a reference gained
 * from the document, and selects the page on the result. For the most-used and all-equal actions
 * SelectDocument has to run first, as it scans the pages ahead; the different-from-first action
 * instead picks up its reference in SelectPage as pages go by. SelectObject repeats the last
 * page's answer. Records are written in the lowest of three layouts that can hold the settings.
 */
#include "visitors/document/GOVSelectByPageOrientation.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "visitors/document/GOVPageBoxSelectValues.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVSelectByPageOrientationName = 473400;
const int32_t kGOVSelectByPageOrientationVersion = 3;
const uint32_t kGOVSelectByPageOrientationFlags = 0xC01FFE0;

const GBuffer kGOVSelectByPageOrientationActionKey("Action");
const GBuffer kGOVSelectByPageOrientationBoxKey("ReferenceBox");

} // namespace

GOVSelectByPageOrientation::GOVSelectByPageOrientation(int32_t action, int32_t referenceBox)
    : mAction(action), mReferenceBox(referenceBox), mReference(GOPage::kSquare), mLastResult(false),
      mAllEqual(false) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kGOVSelectByPageOrientationFlags);
}

// With the reference back at square, a copy doing the most-used action selects nothing until its
// own SelectDocument has run, and one doing different-from-first takes a new first page.
GOVSelectByPageOrientation::GOVSelectByPageOrientation(const GOVSelectByPageOrientation& other)
    : GOVDefaultSelect(other), mAction(other.mAction), mReferenceBox(other.mReferenceBox),
      mReference(GOPage::kSquare), mLastResult(other.mLastResult), mAllEqual(other.mAllEqual) {}

GOVSelectByPageOrientation::~GOVSelectByPageOrientation() = default;

GOVisitorBase* GOVSelectByPageOrientation::Clone() const {
    return new GOVSelectByPageOrientation(*this);
}

int32_t GOVSelectByPageOrientation::GetVersion() const {
    return kGOVSelectByPageOrientationVersion;
}

void GOVSelectByPageOrientation::GetName(GString& out) const {
    LookupLocalizedString(kGOVSelectByPageOrientationName, out);
}

void GOVSelectByPageOrientation::GetDescription(GString& out) const {
    GetName(out);
}

// Picks the lowest version that can express the settings: portrait on the media box is 1, portrait
// on the trim box is 2, and the most-used or all-equal action is 3 whatever the box.
int32_t GOVSelectByPageOrientation::StoredVersion() const {
    if (mAction == kMostUsedAction || mAction == kAllEqualAction)
        return 3;
    return mReferenceBox != GOPage::kMediaBox ? 2 : 1;
}

void GOVSelectByPageOrientation::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t version = StoredVersion();
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    // Version 1 stores no box, which is unambiguous because it is only chosen for the media box.
    if (version >= 2)
        record.WriteLong(kReferenceBoxTag, mReferenceBox);
    record.WriteLong(kActionTag, mAction);
}

bool GOVSelectByPageOrientation::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    // Set before reading, since a version 1 record carries no box and nothing is read from a
    // record of unknown version; the latter ends as portrait on the media box.
    mReferenceBox = GOPage::kMediaBox;
    mAction = kPortraitAction;
    if (version == 2 || version == 3)
        record.ReadLong(kReferenceBoxTag, mReferenceBox);
    if (version >= 1 && version <= 3)
        record.ReadLong(kActionTag, mAction);
    PublishValues();
    return true;
}

void GOVSelectByPageOrientation::PublishDefaults() {
    DeclareSetting(kGOVSelectByPageOrientationActionKey, pageboxselect::LongValue(mAction));
    DeclareSetting(kGOVSelectByPageOrientationBoxKey, pageboxselect::BoxTypeValue(mReferenceBox));
}

void GOVSelectByPageOrientation::PublishValues() {
    SetSetting(kGOVSelectByPageOrientationActionKey, pageboxselect::LongValue(mAction));
    SetSetting(kGOVSelectByPageOrientationBoxKey, pageboxselect::BoxTypeValue(mReferenceBox));
}

void GOVSelectByPageOrientation::LoadSettings() {
    pageboxselect::LoadLongOrZero(*this, kGOVSelectByPageOrientationActionKey, mAction);
    pageboxselect::LoadBoxType(*this, kGOVSelectByPageOrientationBoxKey, mReferenceBox);
}

bool GOVSelectByPageOrientation::SelectDocument(GODocument* document) {
    const int32_t count = document->GetPageCount();
    if (mAction == kMostUsedAction) {
        int32_t portrait = 0;
        int32_t landscape = 0;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t orientation = document->GetPage(i)->GetOrientation(mReferenceBox);
            // A square page counts on both sides and so leaves the difference alone: 3 portrait, 2
            // landscape and 4 square pages give 7 against 6, hence portrait.
            portrait += orientation != GOPage::kLandscape;
            landscape += orientation != GOPage::kPortrait;
        }
        // A tie, or an empty document, gives square. SelectPage turns square pages away before
        // comparing, so no page is selected then.
        mReference = portrait > landscape    ? GOPage::kPortrait
                     : portrait == landscape ? GOPage::kSquare
                                             : GOPage::kLandscape;
    } else if (mAction == kAllEqualAction) {
        mAllEqual = true;
        mReference =
            count > 0 ? document->GetPage(0)->GetOrientation(mReferenceBox) : GOPage::kSquare;
        for (int32_t i = 1; i < count && mAllEqual; ++i) {
            const int32_t orientation = document->GetPage(i)->GetOrientation(mReferenceBox);
            // Square pages neither set nor upset the reference: square, portrait, square, portrait
            // counts as all equal, and a landscape page after that ends the loop.
            if (mReference == GOPage::kSquare)
                mReference = orientation;
            else if (orientation != GOPage::kSquare && orientation != mReference)
                mAllEqual = false;
        }
    }
    return false;
}

bool GOVSelectByPageOrientation::SelectPage(GOPage* page) {
    mLastResult = false;
    const int32_t orientation = page->GetOrientation(mReferenceBox);
    if (orientation == GOPage::kSquare)
        return false;
    switch (mAction) {
    case kPortraitAction:
        mLastResult = orientation == GOPage::kPortrait;
        break;
    case kLandscapeAction:
        mLastResult = orientation == GOPage::kLandscape;
        break;
    case kDifferentFromFirstAction:
        // The first page that is not square, in the order pages are visited, only sets the
        // reference and is not selected itself.
        if (mReference == GOPage::kSquare)
            mReference = orientation;
        else
            mLastResult = orientation != mReference;
        break;
    case kMostUsedAction:
        mLastResult = orientation == mReference;
        break;
    case kAllEqualAction:
        mLastResult = mAllEqual;
        break;
    default:
        break;
    }
    return mLastResult;
}

bool GOVSelectByPageOrientation::SelectObject(GOObject*) {
    return mLastResult;
}

void CreateSelectByPageOrientation(GOVisitorRegistration&) {
    Register(new GOVSelectByPageOrientation(GOVSelectByPageOrientation::kDifferentFromFirstAction,
                                            GOPage::kTrimBox));
}
