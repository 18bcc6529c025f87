/*
 * Turns one setting, the method, into a sequence of page selections and rotation changes.
 * ExpandInto builds the sequence in postfix order, selections first, then the operators that
 * combine them, then the changes that act on the result, and passes each entry through Expand so
 * that changes take over this action's severity. The method and the reference box are kept in
 * members, mirrored in the named settings and stored in a versioned record.
 */
#include "visitors/structure/GOVChangeNormalizePageRotateKey.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "visitors/document/GOVChangeApplyPageRotation.h"
#include "visitors/document/GOVChangePageRotation.h"
#include "visitors/document/GOVSelectByPageOrientation.h"
#include "visitors/document/GOVSelectPageRotation.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <initializer_list>

namespace changenormalizepagerotatekey {

const int32_t kName = 473393;
const uint32_t kFlags = 0x0C01FFE0;
const int32_t kModificationFlags = 0x20;
const int32_t kOperandCount = 1;
const int32_t kVersion = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;

const GBuffer kMethodKey("NormalizeMethod");
const GBuffer kReferenceBoxKey("ReferenceBox");

GSharedObject<GValueImp> MethodValue(int32_t method) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(method));
}

// Wrapped as PageBoxType and not as a plain integer, because LoadSettings asks for that type.
GSharedObject<GValueImp> BoxValue(int32_t box) {
    return GSharedObject<GValueImp>(
        new GConcreteValueImp<GOPage::PageBoxType>(GOPage::PageBoxType(box)));
}

// The severity of the action passed on: off only when the action's is off and nothing
// overrides it.
void Expand(const GOVChangeNormalizePageRotateKey& action, GOVisitorBase& visitor,
            GTable<GOVisitorBase*>& runList) {
    // Only changes receive the severity; selections and operators fail the cast and are expanded
    // as they are. It has to be set before ExpandInto, which hands the visitor over to the run
    // list.
    if (dynamic_cast<GOVChange*>(&visitor) != nullptr)
        visitor.SetSeverityFlags(action.IsCollectingAll() ||
                                 action.GetSeverity() != GrDefaultLogging::kDoNotLog);
    visitor.ExpandInto(runList);
}

} // namespace changenormalizepagerotatekey

namespace cnprk = changenormalizepagerotatekey;

GOVChangeNormalizePageRotateKey::GOVChangeNormalizePageRotateKey(int32_t method,
                                                                 int32_t referenceBox)
    : mMethod(method), mReferenceBox(referenceBox) {
    mStrategy.RemoveKinds(GOObjectKindSet(cnprk::kPageContentKind) |
                          GOObjectKindSet(cnprk::kSoftMaskContentKind));
    SetID(kVisitorID);
    SetFlags(cnprk::kFlags);
    // Publishes the constructor's arguments as the declared values, so both members must be
    // initialized by now.
    PublishDefaults();
}

GOVChangeNormalizePageRotateKey::GOVChangeNormalizePageRotateKey(
    const GOVChangeNormalizePageRotateKey& other) = default;

GOVChangeNormalizePageRotateKey::~GOVChangeNormalizePageRotateKey() = default;

GOVisitorBase* GOVChangeNormalizePageRotateKey::Clone() const {
    return new GOVChangeNormalizePageRotateKey(*this);
}

int32_t GOVChangeNormalizePageRotateKey::GetVersion() const {
    return cnprk::kVersion;
}

void GOVChangeNormalizePageRotateKey::GetName(GString& out) const {
    LookupLocalizedString(cnprk::kName, out);
}

void GOVChangeNormalizePageRotateKey::GetDescription(GString& out) const {
    GetName(out);
}

int32_t GOVChangeNormalizePageRotateKey::ModificationFlags() const {
    return cnprk::kModificationFlags;
}

int32_t GOVChangeNormalizePageRotateKey::OperandCount() const {
    return cnprk::kOperandCount;
}

void GOVChangeNormalizePageRotateKey::WriteSettings(const GOTaggedRecord& record) const {
    // The media box is the implied default and is not written. A trim box gives version 2 with
    // both tags, a media box gives version 1 with the method alone; ReadSettings relies on this
    // pairing.
    const bool withBox = mReferenceBox != GOPage::kMediaBox;
    if (withBox)
        record.WriteLong(kReferenceBoxTag, mReferenceBox);
    record.WriteLong(kMethodTag, mMethod);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{withBox ? 2 : 1});
}

bool GOVChangeNormalizePageRotateKey::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    // Reset first, because a version 1 record carries no box and would otherwise leave the earlier
    // one in place.
    mReferenceBox = GOPage::kMediaBox;
    if (version == 2)
        record.ReadLong(kReferenceBoxTag, mReferenceBox);
    // With any other version the method keeps its current value, while the box has already gone
    // back to the media box.
    if (version == 1 || version == 2)
        record.ReadLong(kMethodTag, mMethod);
    PublishValues();
    return true;
}

void GOVChangeNormalizePageRotateKey::PublishDefaults() {
    DeclareSetting(cnprk::kMethodKey, cnprk::MethodValue(mMethod));
    DeclareSetting(cnprk::kReferenceBoxKey, cnprk::BoxValue(mReferenceBox));
}

void GOVChangeNormalizePageRotateKey::PublishValues() {
    SetSetting(cnprk::kMethodKey, cnprk::MethodValue(mMethod));
    SetSetting(cnprk::kReferenceBoxKey, cnprk::BoxValue(mReferenceBox));
}

void GOVChangeNormalizePageRotateKey::LoadSettings() {
    const int32_t* method = GetValueAs<int32_t>(GetSetting(cnprk::kMethodKey).Get());
    // An unavailable method falls back to 0, which is kBakeIn, whereas an unavailable box leaves
    // mReferenceBox as it was.
    mMethod = method != nullptr ? *method : 0;
    if (const auto* box =
            GetValueAs<GOPage::PageBoxType>(GetSetting(cnprk::kReferenceBoxKey).Get()))
        mReferenceBox = *box;
}

void GOVChangeNormalizePageRotateKey::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    using cnprk::Expand;
    // The visitors in each case are locals that end with its block, so the run list must not keep
    // their addresses.
    switch (mMethod) {
    case kBakeIn: {
        GOVSelectOperator all(GOVSelectOperator::kSelectAll);
        GOVChangeApplyPageRotation apply;
        Expand(*this, all, runList);
        Expand(*this, apply, runList);
        break;
    }
    case kLandscapeAsPortrait: {
        // Only this method uses the reference box, which is handed to both orientation selections.
        GOVSelectByPageOrientation landscape(GOVSelectByPageOrientation::kLandscapeAction,
                                             mReferenceBox);
        GOVSelectByPageOrientation portrait(GOVSelectByPageOrientation::kPortraitAction,
                                            mReferenceBox);
        // Read the lists below as postfix: by0, by180, kOr selects pages turned by 0 or 180, and
        // kAnd then narrows that to the landscape pages selected first.
        GOVSelectPageRotation by0(0), by90(90), by180(180), by270(270);
        GOVSelectOperator orOp(GOVSelectOperator::kOr), andOp(GOVSelectOperator::kAnd);
        // For a landscape page with /Rotate 0, to270 sets 270, apply bakes that turn into the
        // page, and to90 sets 90. The turns add up to 360, so the page looks as before while its
        // geometry is now portrait. Swapping any of the three would spoil this.
        GOVChangePageRotation to270(270), to90(90);
        GOVChangeApplyPageRotation apply;
        // The landscape pages whose /Rotate is 0 or 180 turn to portrait geometry, shown turned.
        for (GOVisitorBase* visitor : std::initializer_list<GOVisitorBase*>{
                 &landscape, &by0, &by180, &orOp, &andOp, &to270, &apply, &to90})
            Expand(*this, *visitor, runList);
        // The portrait pages whose /Rotate is 90 or 270 get their rotation baked in.
        for (GOVisitorBase* visitor :
             std::initializer_list<GOVisitorBase*>{&portrait, &by90, &by270, &orOp, &andOp, &apply})
            Expand(*this, *visitor, runList);
        break;
    }
    case kReset: {
        GOVSelectOperator all(GOVSelectOperator::kSelectAll);
        GOVChangePageRotation to0(0);
        Expand(*this, all, runList);
        Expand(*this, to0, runList);
        break;
    }
    default:
        break;
    }
}

void CreateChangeNormalizePageRotateKey(GOVisitorRegistration&) {
    Register(new GOVChangeNormalizePageRotateKey(GOVChangeNormalizePageRotateKey::kBakeIn,
                                                 GOPage::kTrimBox));
}
