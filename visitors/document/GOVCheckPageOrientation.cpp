/*
 * Judges page orientation in one of two ways, chosen by mPurpose. For all portrait or all
 * landscape, a select for the opposite orientation is attached and CheckPage reports each page it
 * is given. For all the same, no select is attached: CheckDocument empties mPages, CheckPage lists
 * page indexes, and EndOfDocument fetches those pages again and adds at most one instance. These
 * three calls must come in that order, since the list carries the state between them.
 */
#include "visitors/document/GOVCheckPageOrientation.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/document/GOVPageBoxSelectValues.h"
#include "visitors/document/GOVSelectByPageOrientation.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVCheckPageOrientationName = 405345;
const int32_t kGOVCheckPageOrientationMessage = 4308460;
const int32_t kGOVCheckPageOrientationPortraitText = 4309436;
const int32_t kGOVCheckPageOrientationLandscapeText = 4309437;
const int32_t kGOVCheckPageOrientationSameText = 4309438;
const int32_t kGOVCheckPageOrientationVersion = 2;
const uint32_t kGOVCheckPageOrientationFlags = 0xC01FFE0;
const int32_t kGOVCheckPageOrientationPageKind = 3;
const int32_t kGOVCheckPageOrientationPageContentKind = 6;
const int32_t kGOVCheckPageOrientationSoftMaskContentKind = 10;
// The one error ID that ClassifyListedPages takes as a page that cannot be had and passes over.
const int32_t kGOVCheckPageOrientationNoPage = 1119000;

const GBuffer kGOVCheckPageOrientationPurposeKey("Purpose");
const GBuffer kGOVCheckPageOrientationBoxKey("ReferenceBox");

// Wraps the number as a CheckAction because LoadSettings asks for that very type. The cast does
// not check the range, so a number other than the three constants goes through unchanged.
GSharedObject<GValueImp> CheckPageOrientationPurposeValue(int32_t purpose) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GOVCheckPageOrientation::CheckAction>(
        static_cast<GOVCheckPageOrientation::CheckAction>(purpose)));
}

} // namespace

GOVCheckPageOrientation::GOVCheckPageOrientation(int32_t purpose, int32_t referenceBox)
    : mPurpose(purpose), mReferenceBox(referenceBox) {
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kGOVCheckPageOrientationPageContentKind) |
                                     GOObjectKindSet(kGOVCheckPageOrientationSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kGOVCheckPageOrientationPageKind));
    SetID(kVisitorID);
    SetFlags(kGOVCheckPageOrientationFlags);
    AttachSelectOfPurpose();
    PublishDefaults();
}

// Being written by hand, this constructor copies only what it names; a new member that a clone
// needs must be added to the list.
GOVCheckPageOrientation::GOVCheckPageOrientation(const GOVCheckPageOrientation& other)
    : GOVDefaultCheck(other), mPurpose(other.mPurpose), mReferenceBox(other.mReferenceBox) {}

GOVCheckPageOrientation::~GOVCheckPageOrientation() = default;

GOVisitorBase* GOVCheckPageOrientation::Clone() const {
    return new GOVCheckPageOrientation(*this);
}

int32_t GOVCheckPageOrientation::GetVersion() const {
    // Version 2 is the record form with a reference box. WriteSettings lists 1 instead when the
    // box is the media box.
    return kGOVCheckPageOrientationVersion;
}

void GOVCheckPageOrientation::GetName(GString& out) const {
    LookupLocalizedString(kGOVCheckPageOrientationName, out);
}

void GOVCheckPageOrientation::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckPageOrientation::AttachSelectOfPurpose() {
    switch (mPurpose) {
    case kAllPortrait:
        // The select has to pick the pages that break the rule, hence the opposite orientation:
        // under kAllPortrait the landscape pages come through and are reported.
        SetSelectVisitor(new GOVSelectByPageOrientation(
            GOVSelectByPageOrientation::kLandscapeAction, mReferenceBox));
        break;
    case kAllLandscape:
        SetSelectVisitor(new GOVSelectByPageOrientation(GOVSelectByPageOrientation::kPortraitAction,
                                                        mReferenceBox));
        break;
    case kAllSame:
        // Drops a select left over from an earlier purpose. With one orientation filtered out,
        // EndOfDocument could never see both.
        SetSelectVisitor(nullptr);
        break;
    default:
        // An unknown purpose leaves whatever select is attached in place.
        break;
    }
}

void GOVCheckPageOrientation::WriteSettings(const GOTaggedRecord& record) const {
    // The media box is the implied value of version 1, so only another box is written and raises
    // the version. A trim box gives the box tag and version 2; a media box gives the purpose alone
    // and version 1.
    const bool otherBox = mReferenceBox != GOPage::kMediaBox;
    if (otherBox)
        record.WriteLong(kReferenceBoxTag, mReferenceBox);
    record.WriteLong(kPurposeTag, mPurpose);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{otherBox ? 2 : 1});
}

bool GOVCheckPageOrientation::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    // Set before the version is looked at, because a version 1 record carries no box and must not
    // inherit the one this object held before. For versions other than 1 and 2 the purpose stays
    // as it was.
    mReferenceBox = GOPage::kMediaBox;
    if (version == 2)
        record.ReadLong(kReferenceBoxTag, mReferenceBox);
    if (version == 1 || version == 2) {
        int32_t purpose = 0;
        record.ReadLong(kPurposeTag, purpose);
        mPurpose = purpose;
    }
    // Comes after both reads, as the select depends on the purpose and the box together.
    AttachSelectOfPurpose();
    PublishValues();
    return true;
}

void GOVCheckPageOrientation::PublishDefaults() {
    DeclareSetting(kGOVCheckPageOrientationPurposeKey, CheckPageOrientationPurposeValue(mPurpose));
    DeclareSetting(kGOVCheckPageOrientationBoxKey, pageboxselect::BoxTypeValue(mReferenceBox));
}

void GOVCheckPageOrientation::PublishValues() {
    SetSetting(kGOVCheckPageOrientationPurposeKey, CheckPageOrientationPurposeValue(mPurpose));
    SetSetting(kGOVCheckPageOrientationBoxKey, pageboxselect::BoxTypeValue(mReferenceBox));
}

void GOVCheckPageOrientation::LoadSettings() {
    // A null result means there is no value of this type, and the present purpose is kept.
    if (const auto* purpose =
            GetValueAs<CheckAction>(GetSetting(kGOVCheckPageOrientationPurposeKey).Get()))
        mPurpose = *purpose;
    pageboxselect::LoadBoxType(*this, kGOVCheckPageOrientationBoxKey, mReferenceBox);
}

void GOVCheckPageOrientation::ConfigurationCreated() {
    SetMessage(kGOVCheckPageOrientationMessage);
    const GName key("OrientationType");
    switch (mPurpose) {
    case kAllPortrait:
        LogOwnStringIDNoInstance(key, kGOVCheckPageOrientationPortraitText);
        break;
    case kAllLandscape:
        LogOwnStringIDNoInstance(key, kGOVCheckPageOrientationLandscapeText);
        break;
    case kAllSame:
        LogOwnStringIDNoInstance(key, kGOVCheckPageOrientationSameText);
        break;
    default:
        break;
    }
}

void GOVCheckPageOrientation::CheckDocument(GODocument*) {
    // Starts each document with an empty list, so indexes from a previous one cannot be looked up
    // in this one.
    mPages.clear();
}

void GOVCheckPageOrientation::CheckPage(GOPage* page) {
    if (page == nullptr)
        return;
    // One page cannot show a mixture, so it is only noted here by index and judged in
    // EndOfDocument. In the other modes the select has already singled out the page.
    if (mPurpose == kAllSame)
        mPages.push_back(page->GetPageIndex());
    else
        AddOwnInstance();
}

void GOVCheckPageOrientation::EndOfDocument(GODocument* document) {
    if (mPurpose != kAllSame || document == nullptr)
        return;
    bool portrait = false;
    bool landscape = false;
    try {
        ClassifyListedPages(*document, portrait, landscape);
    } catch (const GException&) {
        // The list is emptied on this path too. The failure goes to the exception handler and no
        // instance is added, even if both orientations had been seen by then.
        mPages.clear();
        GetExceptionHandler().HandleException();
        return;
    }
    mPages.clear();
    // Pages that are portrait, square and landscape give one instance for the whole document;
    // portrait and square alone give none, and neither does an empty list.
    if (portrait && landscape)
        AddOwnInstance();
}

// Only ever turns the two flags on, so the caller must pass them in as false. The order of the
// pages and repeated indexes make no difference to the result.
void GOVCheckPageOrientation::ClassifyListedPages(GODocument& document, bool& portrait,
                                                  bool& landscape) const {
    const int32_t count = document.GetPageCount();
    for (int32_t index : mPages) {
        // Indexes outside the document's current page count are passed over before a fetch is
        // tried.
        if (index < 0 || index >= count)
            continue;
        try {
            const GSharedObject<GOPage> page = document.GetPage(index);
            if (page.IsNull())
                continue;
            const int32_t orientation = page->GetOrientation(mReferenceBox);
            portrait = portrait || orientation == GOPage::kPortrait;
            landscape = landscape || orientation == GOPage::kLandscape;
        } catch (const GOSimpleException& e) {
            // The try block sits inside the loop so that one unavailable page does not end the
            // search. Errors with another ID are thrown on to the caller.
            if (e.GetErrorId() != kGOVCheckPageOrientationNoPage)
                throw;
        }
    }
}

void CreateCheckPageOrientation(GOVisitorRegistration&) {
    Register(new GOVCheckPageOrientation(GOVCheckPageOrientation::kAllSame, GOPage::kTrimBox));
}
