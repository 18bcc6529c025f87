#include "visitors/document/GOVCheckObjectOutsideBox.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSelectType.h"

#include <memory>

#include <cstdint>

namespace {

const int32_t kGOVCheckObjectOutsideBoxNameMessage = 405060;
const int32_t kRecordMessage = 4309406;
const int32_t kCustomBoxText = 4309407;
// "media box" is this plus 1.
const int32_t kBoxTextBase = 4308604;
const uint32_t kGOVCheckObjectOutsideBoxFlags = 0x4020;
const int32_t kGOVCheckObjectOutsideBoxPageContentKind = 6;
const int32_t kFormContentKind = 7;

const GBuffer kPageBoxKey("PageBox");
const GBuffer kBoxKey("Box");
const GBuffer kSelectObjectsKey("SelectObjects");

GSharedObject<GValueImp> OutsideBoxLongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> OutsideBoxRectValue(const GRectBase<double>& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GRectBase<double>>(value));
}

GSharedObject<GValueImp> OutsideBoxBoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// Painting elements, not clipping objects or clipping groups.
GOObjectKindSet GraphicElementKinds() {
    GOObjectKindSet kinds(GOObjectKindSet::kPaintingElements);
    kinds.Remove(GOObjectKindSet(GOObjectKindSet::kAllClippingObjects));
    return kinds;
}

void AppendOperator(GTable<GOVisitorBase*>& runList, int32_t code) {
    runList.Append(new GOVSelectOperator(code));
}

// The message id of a text numbered from base by a stored value; false when a hostile value
// would take it out of the id range, and the text is then left out.
bool OutsideBoxTextOf(int32_t base, int32_t offset, int32_t& out) {
    const int64_t id = int64_t(base) + int64_t(offset);
    if (id < 0 || id > INT32_MAX)
        return false;
    out = int32_t(id);
    return true;
}

} // namespace

GOVCheckObjectOutsideBox::GOVCheckObjectOutsideBox(int32_t boxKind)
    : mBoxKind(boxKind), mSelectObjects(false) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kGOVCheckObjectOutsideBoxPageContentKind) |
                                  GOObjectKindSet(kFormContentKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kGOVCheckObjectOutsideBoxFlags);
}

GOVCheckObjectOutsideBox::GOVCheckObjectOutsideBox(const GOVCheckObjectOutsideBox& other) = default;

GOVCheckObjectOutsideBox::~GOVCheckObjectOutsideBox() = default;

GOVisitorBase* GOVCheckObjectOutsideBox::Clone() const {
    return new GOVCheckObjectOutsideBox(*this);
}

void GOVCheckObjectOutsideBox::GetName(GString& out) const {
    LookupLocalizedString(kGOVCheckObjectOutsideBoxNameMessage, out);
}

void GOVCheckObjectOutsideBox::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckObjectOutsideBox::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    if (!mSelectObjects)
        AppendOperator(runList, GOVSelectOperator::kDuplicateTop);
    {
        const std::unique_ptr<GOVSelectInRegion> region(
            mBoxKind == kCustomBox ? new GOVSelectInRegion(mBox) : new GOVSelectInRegion(mBoxKind));
        region->ExpandInto(runList);
    }
    {
        const GOVSelectType types(GraphicElementKinds());
        types.ExpandInto(runList);
    }
    AppendOperator(runList, GOVSelectOperator::kAnd);
    if (!mSelectObjects)
        AppendOperator(runList, GOVSelectOperator::kAnd);
    runList.Append(Clone());
    if (!mSelectObjects)
        AppendOperator(runList, GOVSelectOperator::kRemoveTop);
}

void GOVCheckObjectOutsideBox::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kPageBoxTag, mBoxKind);
    record.WriteDouble(kLeftTag, mBox.mX0);
    record.WriteDouble(kRightTag, mBox.mX1);
    record.WriteDouble(kBottomTag, mBox.mY0);
    record.WriteDouble(kTopTag, mBox.mY1);
    record.WriteBool(kSelectObjectsTag, mSelectObjects);
}

bool GOVCheckObjectOutsideBox::ReadSettings(const GOTaggedRecord& record) {
    // Whatever is missing or of another type reads as 0 or false.
    mBoxKind = 0;
    if (!record.ReadLong(kPageBoxTag, mBoxKind))
        mBoxKind = 0;
    const struct {
        int32_t tag;
        double& edge;
    } edges[] = {
        {kLeftTag, mBox.mX0}, {kRightTag, mBox.mX1}, {kBottomTag, mBox.mY0}, {kTopTag, mBox.mY1}};
    for (const auto& e : edges)
        if (!record.ReadDouble(e.tag, e.edge))
            e.edge = 0;
    if (!record.ReadBool(kSelectObjectsTag, mSelectObjects))
        mSelectObjects = false;
    PublishValues();
    return true;
}

void GOVCheckObjectOutsideBox::PublishDefaults() {
    DeclareSetting(kPageBoxKey, OutsideBoxLongValue(mBoxKind));
    DeclareSetting(kBoxKey, OutsideBoxRectValue(mBox));
    DeclareSetting(kSelectObjectsKey, OutsideBoxBoolValue(mSelectObjects));
}

void GOVCheckObjectOutsideBox::PublishValues() {
    SetSetting(kPageBoxKey, OutsideBoxLongValue(mBoxKind));
    SetSetting(kBoxKey, OutsideBoxRectValue(mBox));
    SetSetting(kSelectObjectsKey, OutsideBoxBoolValue(mSelectObjects));
}

void GOVCheckObjectOutsideBox::LoadSettings() {
    if (const int32_t* boxKind = GetValueAs<int32_t>(GetSetting(kPageBoxKey).Get()))
        mBoxKind = *boxKind;
    if (const GRectBase<double>* box = GetValueAs<GRectBase<double>>(GetSetting(kBoxKey).Get()))
        mBox = *box;
    if (const bool* selectObjects = GetValueAs<bool>(GetSetting(kSelectObjectsKey).Get()))
        mSelectObjects = *selectObjects;
}

void GOVCheckObjectOutsideBox::ConfigurationCreated() {
    SetMessage(kRecordMessage);
    int32_t boxText = kCustomBoxText;
    if (mBoxKind == kCustomBox || OutsideBoxTextOf(kBoxTextBase, mBoxKind, boxText))
        LogStringIDInRecord(GetRecordConfiguration(), GName("BoxType"), boxText);
}

void GOVCheckObjectOutsideBox::CheckElement(GOElement*) {
    if (GOContextStack::TopAnnotation() != nullptr)
        return;
    AddOwnInstance();
}

void CreateCheckObjectOutsideBox(GOVisitorRegistration&) {
    Register(new GOVCheckObjectOutsideBox(1));
}
