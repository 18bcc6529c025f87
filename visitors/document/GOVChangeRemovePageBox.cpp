#include "visitors/document/GOVChangeRemovePageBox.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const uint32_t kGOVChangeRemovePageBoxFlags = 0x4020;
const int32_t kGOVChangeRemovePageBoxName = 410129;
// Box words of the name, by kind - 2: "crop", "art", "trim", "bleed".
const int32_t kGOVChangeRemovePageBoxWords = 410124;
const int32_t kGOVChangeRemovePageBoxMessage = 4308426;
// Report box names + kind.
const int32_t kGOVChangeRemovePageBoxReportBoxNames = 4308604;
const int32_t kGOVChangeRemovePageBoxPageKind = 3;
const int32_t kGOVChangeRemovePageBoxPageContentKind = 6;
const int32_t kGOVChangeRemovePageBoxSoftMaskContentKind = 10;

bool GOVChangeRemovePageBoxKnownKind(int32_t kind) {
    return kind >= GOPage::kCropBox && kind <= GOPage::kBleedBox;
}

} // namespace

GOVChangeRemovePageBox::GOVChangeRemovePageBox(int32_t boxKind) : mBoxKind(boxKind) {
    mStrategy.RemoveKinds(GOObjectKindSet(kGOVChangeRemovePageBoxPageContentKind) |
                          GOObjectKindSet(kGOVChangeRemovePageBoxSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kGOVChangeRemovePageBoxPageKind));
    if (GOVChangeRemovePageBoxKnownKind(boxKind))
        SetID(kCropBoxID + boxKind - GOPage::kCropBox);
    SetFlags(kGOVChangeRemovePageBoxFlags);
}

GOVChangeRemovePageBox::~GOVChangeRemovePageBox() = default;

GOVisitorBase* GOVChangeRemovePageBox::Clone() const {
    return new GOVChangeRemovePageBox(*this);
}

int32_t GOVChangeRemovePageBox::GetVersion() const {
    return kVersion;
}

void GOVChangeRemovePageBox::GetName(GString& out) const {
    LookupLocalizedString(kGOVChangeRemovePageBoxName, out);
    if (GOVChangeRemovePageBoxKnownKind(mBoxKind))
        out.ReplaceArgs(
            GetLocalizedString(kGOVChangeRemovePageBoxWords + mBoxKind - GOPage::kCropBox));
}

void GOVChangeRemovePageBox::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeRemovePageBox::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{kStoredVersion});
    record.WriteLong(kConstantTag, 1);
    record.WriteLong(kBoxKindTag, mBoxKind);
}

bool GOVChangeRemovePageBox::ReadSettings(const GOTaggedRecord& record) {
    // The kind comes from the prototype of the id; only the version is read.
    GTable<int32_t> versions;
    ReadVersionList(record, versions);
    return true;
}

void GOVChangeRemovePageBox::ConfigurationCreated() {
    SetMessage(kGOVChangeRemovePageBoxMessage);
    if (GOVChangeRemovePageBoxKnownKind(mBoxKind))
        LogOwnStringIDNoInstance(GName("BoxType"),
                                 kGOVChangeRemovePageBoxReportBoxNames + mBoxKind);
}

int32_t GOVChangeRemovePageBox::ChangePage(GOPage* page) {
    if (page == nullptr || !GOVChangeRemovePageBoxKnownKind(mBoxKind) || !page->HasBox(mBoxKind))
        return 0;
    page->RemoveBox(mBoxKind);
    AddOwnInstance();
    return 3;
}

void CreateChangeRemovePageBox(GOVisitorRegistration&) {
    for (int32_t kind : {GOPage::kCropBox, GOPage::kArtBox, GOPage::kTrimBox, GOPage::kBleedBox})
        Register(new GOVChangeRemovePageBox(kind));
}
