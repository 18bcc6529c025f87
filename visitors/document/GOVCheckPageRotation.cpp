/*
 * Reports pages that do not have a set rotation. Unlike a check with an attached select, it writes
 * its selection into the run list: ExpandInto places the rotation select, its negation and a clone
 * of the check one after another. CheckPage then adds an instance for each page that reaches the
 * clone. The rotation is the only setting, and the record, the published value and the run list
 * are all made from mRotation.
 */
#include "visitors/document/GOVCheckPageRotation.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/document/GOVPageBoxSelectValues.h"
#include "visitors/document/GOVSelectPageRotation.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>
#include <string>

namespace {

const int32_t kGOVCheckPageRotationName = 494260;
const int32_t kGOVCheckPageRotationDescription = 494261;
const int32_t kGOVCheckPageRotationMessage = 4310300;
const uint32_t kGOVCheckPageRotationFlags = 0xC01FFE0;
const int32_t kGOVCheckPageRotationPageKind = 3;
const int32_t kGOVCheckPageRotationPageContentKind = 6;
const int32_t kGOVCheckPageRotationSoftMaskContentKind = 10;

const GBuffer kGOVCheckPageRotationKey("Rotation");

// The list owns an entry from the moment it is appended.
void CheckPageRotationAppend(GTable<GOVisitorBase*>& runList,
                             std::unique_ptr<GOVisitorBase> entry) {
    // Appending comes before release so that, if Append throws, the unique_ptr still owns the
    // entry and deletes it; the other order would leak it.
    runList.Append(entry.get());
    entry.release();
}

} // namespace

GOVCheckPageRotation::GOVCheckPageRotation(int32_t rotation) : mRotation(rotation) {
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kGOVCheckPageRotationPageContentKind) |
                                     GOObjectKindSet(kGOVCheckPageRotationSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kGOVCheckPageRotationPageKind));
    SetID(kVisitorID);
    SetFlags(kGOVCheckPageRotationFlags);
    PublishDefaults();
}

GOVCheckPageRotation::~GOVCheckPageRotation() = default;

GOVisitorBase* GOVCheckPageRotation::Clone() const {
    return new GOVCheckPageRotation(*this);
}

void GOVCheckPageRotation::GetName(GString& out) const {
    LookupLocalizedString(kGOVCheckPageRotationName, out);
}

void GOVCheckPageRotation::GetDescription(GString& out) const {
    LookupLocalizedString(kGOVCheckPageRotationDescription, out);
    // Puts the rotation into the text as a decimal number, so a check for 90 is described with
    // "90" and the description follows the setting.
    out.ReplaceArgs(GString(std::to_string(mRotation).c_str()));
}

// The order of the entries is the logic. The select's answer is inverted by Not, joined by And to
// the duplicated top, and only then does the check's clone follow; the last entry removes the top
// again. With a rotation of 90, pages turned by 90 are held back and the others reach the clone.
void GOVCheckPageRotation::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    CheckPageRotationAppend(runList,
                            std::make_unique<GOVSelectOperator>(GOVSelectOperator::kDuplicateTop));
    GOVSelectPageRotation(mRotation).ExpandInto(runList);
    CheckPageRotationAppend(runList, std::make_unique<GOVSelectOperator>(GOVSelectOperator::kNot));
    CheckPageRotationAppend(runList, std::make_unique<GOVSelectOperator>(GOVSelectOperator::kAnd));
    // A clone goes in because the list takes ownership of its entries; this object stays with its
    // own owner.
    CheckPageRotationAppend(runList, std::unique_ptr<GOVisitorBase>(Clone()));
    CheckPageRotationAppend(runList,
                            std::make_unique<GOVSelectOperator>(GOVSelectOperator::kRemoveTop));
}

void GOVCheckPageRotation::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kRotationTag, mRotation);
}

bool GOVCheckPageRotation::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kRotationTag, mRotation);
    // No select needs rebuilding here, since ExpandInto makes one from mRotation each time it
    // runs.
    PublishValues();
    return true;
}

void GOVCheckPageRotation::PublishDefaults() {
    DeclareSetting(kGOVCheckPageRotationKey, pageboxselect::LongValue(mRotation));
}

void GOVCheckPageRotation::PublishValues() {
    SetSetting(kGOVCheckPageRotationKey, pageboxselect::LongValue(mRotation));
}

void GOVCheckPageRotation::LoadSettings() {
    pageboxselect::LoadLong(*this, kGOVCheckPageRotationKey, mRotation);
}

void GOVCheckPageRotation::ConfigurationCreated() {
    SetMessage(kGOVCheckPageRotationMessage);
    LogOwnNumberNoInstance(GName("Rotation"), mRotation);
}

// Does not compare rotations: the entries placed ahead of the clone have done so.
void GOVCheckPageRotation::CheckPage(GOPage* page) {
    if (page != nullptr)
        AddOwnInstance();
}

void CreateCheckPageRotation(GOVisitorRegistration&) {
    Register(new GOVCheckPageRotation(0));
}
