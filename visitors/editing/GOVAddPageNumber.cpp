#include "visitors/editing/GOVAddPageNumber.h"

#include "actiontool/GOVReferenceBoxPlacement.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOPageGeometry.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "report/database/GrDefaultLogging.h"
#include "report/values/GRDBCustomMessage.h"
#include "visitors/document/GOVGetFixedBoundingBox.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSelectHitElement.h"
#include "visitors/document/GOVSelectObjIfPageSel.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/editing/GOVGrabbedTextInfo.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVChangeMatrix.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <memory>
#include <utility>
#include <vector>

namespace {
namespace addpagenumber {

const int32_t kNameMessage = 410300;
const int32_t kAddedRecord = 4308103;
const int32_t kNoSampleMessage = 471830;
const uint32_t kWorkflowFlags = 0x0C01F080;
const int32_t kVersion = 3;
const int32_t kMatrixMode = 1002;
const int32_t kNonzeroRule = 1;
const int32_t kPageKind = 3;
const int32_t kPageContentKind = 6;
const int32_t kTextKind = 25;

#define APN_KEY(name, text) const GBuffer name(text)
APN_KEY(kRemoveOldNumberKey, "RemoveOldNumber");
APN_KEY(kRenumberOnlyKey, "RenumberOnly");
APN_KEY(kAddBackgroundKey, "AddBackground");
APN_KEY(kPageNumberOffsetKey, "PageNumberOffset");
APN_KEY(kUsePDFPageNumberKey, "UsePDFPageNumber");
APN_KEY(kVariableNumberSequenceKey, "VariableNumberSequence");
APN_KEY(kGrabbedTextKey, "GrabbedText");
APN_KEY(kObjectsAnchorKey, "ObjectsAnchor");
APN_KEY(kReferenceBoxAnchorKey, "ReferenceBoxAnchor");
APN_KEY(kReferenceBoxKey, "ReferenceBox");
APN_KEY(kXOffsetKey, "XOffset");
APN_KEY(kYOffsetKey, "YOffset");
#undef APN_KEY

template <class T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

template <class T>
void Take(const GOVisitorBase& visitor, const GBuffer& key, T& member) {
    if (const T* value = GetValueAs<T>(visitor.GetSetting(key).Get()))
        member = *value;
}

template <class T>
const T& Require(const GOVisitorBase& visitor, const GBuffer& key) {
    const T* value = GetValueAs<T>(visitor.GetSetting(key).Get());
    if (value == nullptr)
        throw GSimpleException(GException::kGeneral);
    return *value;
}

// One visitor over loose objects, each seeing itself selected.
void RunOver(const GOVGrabbedTextInfo::Objects& objects, GOVisitorBase& visitor) {
    GOVSelectOperator all(GOVSelectOperator::kSelectAll);
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    for (const std::unique_ptr<GOContentObject>& object : objects) {
        object->Process(all);
        object->Process(visitor);
        object->Process(removeTop);
    }
}

GRectBase<double> BoxOf(const GOVGrabbedTextInfo::Objects& objects) {
    GRectBase<double> box(0, 0, 0, 0);
    GOVGetFixedBoundingBox measure(true, false, nullptr, nullptr);
    RunOver(objects, measure);
    measure.GetBoundingBox(box);
    return box;
}

GMatrix Times(const GMatrix& first, const GMatrix& then) {
    GMatrix out = first;
    out.Concat(then);
    return out;
}

// A white rectangle: filled with DeviceCMYK 0 0 0 0, not stroked, the rectangle given in the
// view and the path drawn in page space.
std::unique_ptr<GOContentObject> Background(const GRectBase<double>& rect, const GMatrix& toPage) {
    GOPathSegments segments;
    segments.SetRect(rect);
    auto path = std::make_unique<GOPath>(GOGraphicsState(), segments, toPage);
    path->SetPaintFill(kNonzeroRule);
    path->SetPaintStroke(false);
    if (GOObjectFactory* factory = GOObjectFactory::Instance())
        path->SetFillColor(
            GOColorSpec(factory->GetDeviceCMYKSpace(),
                        std::make_unique<GOColorNValue>(GTable<double>{0.0, 0.0, 0.0, 0.0})));
    return path;
}

void Feed(const GOVAddContentObject::ObjectsHandle& holder, GOVGrabbedTextInfo::Objects objects) {
    if (holder)
        holder->objects = std::move(objects);
}

} // namespace addpagenumber
} // namespace

namespace apn = addpagenumber;

GOVAddPageNumber::GOVAddPageNumber() {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(apn::kWorkflowFlags);
}

GOVAddPageNumber::GOVAddPageNumber(const GOVAddPageNumber& other)
    : GOVDefaultAdd(other), mRemoveOldNumber(other.mRemoveOldNumber),
      mRenumberOnly(other.mRenumberOnly), mAddBackground(other.mAddBackground),
      mPageNumberOffset(other.mPageNumberOffset), mUsePDFPageNumber(other.mUsePDFPageNumber),
      mVariableNumberSequence(other.mVariableNumberSequence), mGrabbedText(other.mGrabbedText),
      mObjectsAnchor(other.mObjectsAnchor), mReferenceBoxAnchor(other.mReferenceBoxAnchor),
      mReferenceBox(other.mReferenceBox), mXOffset(other.mXOffset), mYOffset(other.mYOffset),
      mCounter(-1), mHitSelector(other.mHitSelector), mBackground(other.mBackground),
      mNumber(other.mNumber) {}

GOVAddPageNumber::~GOVAddPageNumber() = default;

GOVisitorBase* GOVAddPageNumber::Clone() const {
    return new GOVAddPageNumber(*this);
}

int32_t GOVAddPageNumber::GetVersion() const {
    return apn::kVersion;
}

void GOVAddPageNumber::GetName(GString& out) const {
    LookupLocalizedString(apn::kNameMessage, out);
}

void GOVAddPageNumber::GetDescription(GString& out) const {
    GetName(out);
}

bool GOVAddPageNumber::Validate(GString& why) const {
    if (mGrabbedText.IsNull()) {
        LookupLocalizedString(apn::kNoSampleMessage, why);
        return false;
    }
    return true;
}

int32_t GOVAddPageNumber::OperandCount() const {
    return 1;
}

void GOVAddPageNumber::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    using Op = GOVSelectOperator;
    const int32_t start = runList.GetCount();
    auto* first = static_cast<GOVAddPageNumber*>(Clone());
    first->mHitSelector = nullptr;
    first->mBackground.reset();
    first->mNumber.reset();
    const bool remove = mRemoveOldNumber;
    const bool renumber = mRenumberOnly;
    runList.Append(new Op(Op::kSelectAll));
    runList.Append(new GOVSetLastAdded(0));
    runList.Append(new Op(Op::kRemoveTop));
    if (remove || renumber) {
        runList.Append(new GOVSelectObjIfPageSel());
        runList.Append(new GOVSelectType(GOObjectKindSet(apn::kTextKind)));
        first->mHitSelector = new GOVSelectHitElement();
        runList.Append(first->mHitSelector);
        runList.Append(new Op(Op::kAnd));
    }
    if (renumber) {
        runList.Append(new GOVSelectPageIfObjSel(true));
        runList.Append(new Op(Op::kOr));
        runList.Append(new Op(Op::kAnd));
    } else if (remove) {
        runList.Append(new GOVSelectType(GOObjectKindSet(apn::kPageKind)));
        runList.Append(new Op(Op::kOr));
        runList.Append(new Op(Op::kAnd));
    }
    if (remove)
        runList.Append(new GOVDefaultRemove());
    if (mAddBackground) {
        runList.Append(new GOVSelectObjIfPageSel());
        runList.Append(new GOVSelectType(GOObjectKindSet(apn::kPageContentKind)));
        runList.Append(new Op(Op::kAnd));
        auto* background = new GOVAddContentObject();
        first->mBackground = background->GetObjects();
        runList.Append(background);
        runList.Append(new Op(Op::kRemoveTop));
    }
    runList.Append(new GOVSelectObjIfPageSel());
    runList.Append(new GOVSelectType(GOObjectKindSet(apn::kPageContentKind)));
    runList.Append(new Op(Op::kAnd));
    auto* context = new GOVSetReportContext(apn::kAddedRecord);
    if (GetCustomMessages()) {
        context->EnsureCustomMessages();
        context->GetCustomMessages()->Assign(*GetCustomMessages());
    }
    runList.Append(context);
    auto* number = new GOVAddContentObject();
    number->SetSeverity(GetSeverity());
    number->SetSeverityFlags(GetSeverity() != GrDefaultLogging::kDoNotLog);
    number->SetReportMode(GetReportMode());
    first->mNumber = number->GetObjects();
    runList.Append(number);
    runList.Append(new GOVResetReportContext());
    runList.Append(new Op(Op::kRemoveTop));
    if (remove || renumber)
        runList.Append(new Op(Op::kRemoveTop));
    runList.InsertAt(start, first);
}

void GOVAddPageNumber::PrepareRun() {
    GOVDefaultAdd::PrepareRun();
    mCounter = mPageNumberOffset;
}

void GOVAddPageNumber::ConfigurationCreated() {
    SetMessage(apn::kAddedRecord);
}

bool GOVAddPageNumber::UsesSubsetFont() const {
    return !mGrabbedText.IsNull() && mGrabbedText->UsesSubsetFont();
}

int32_t GOVAddPageNumber::AddOnVisitPage(GOPage* page, AddedObjects&) {
    if (page == nullptr || mGrabbedText.IsNull())
        return kAdded;
    int64_t number = 0;
    if (mUsePDFPageNumber) {
        number = int64_t(page->GetPageIndex()) + mPageNumberOffset;
        mCounter = int32_t(number);
    } else {
        number = mCounter;
        ++mCounter;
    }
    GOVGrabbedTextInfo::Objects objects;
    mGrabbedText->MakeNumberObjects(mVariableNumberSequence, number, objects);
    GOVChangeMatrix grab(mGrabbedText->GetObjectMatrix(), false, apn::kMatrixMode);
    apn::RunOver(objects, grab);
    const GRectBase<double> box = apn::BoxOf(objects);

    // The number is placed as the page is seen: the reference box and the anchors are taken in
    // the view (the page turned by its /Rotate and scaled by its /UserUnit), and the number goes
    // into page space through the inverse of the view, so that it reads upright at its anchor.
    const GMatrix view = GetPageViewMatrix(*page);
    GMatrix toPage;
    view.Inverted(toPage);
    const GRectBase<double> reference = page->GetBox(mReferenceBox, true, GOPage::kPageMatrixSpace);
    const GPointBase<double> to = GetRotatedAnchorPoint(reference, mReferenceBoxAnchor, 0);
    const GPointBase<double> from = GetRotatedAnchorPoint(box, mObjectsAnchor, 0);
    const GMatrix shift(1, 0, 0, 1, to.mX + mXOffset - from.mX, to.mY + mYOffset - from.mY);
    GOVChangeMatrix place(apn::Times(shift, toPage), false, apn::kMatrixMode);
    apn::RunOver(objects, place);

    GRectBase<double> grown = box;
    grown.Transform(shift);
    grown.mX0 -= kMargin;
    grown.mY0 -= kMargin;
    grown.mX1 += kMargin;
    grown.mY1 += kMargin;
    if (mHitSelector != nullptr)
        mHitSelector->SetTarget(grown);
    if (mBackground) {
        GOVGrabbedTextInfo::Objects background;
        background.push_back(apn::Background(grown, toPage));
        apn::Feed(mBackground, std::move(background));
    }
    apn::Feed(mNumber, std::move(objects));
    return kAdded;
}

int32_t GOVAddPageNumber::LegacyAlignment(int32_t referenceBoxAnchor) {
    switch (referenceBoxAnchor) {
    case GPositionSupport::kBottomLeft:
    case GPositionSupport::kTopLeft:
    case GPositionSupport::kLeftMiddle:
        return 1;
    case GPositionSupport::kBottomRight:
    case GPositionSupport::kTopRight:
    case GPositionSupport::kRightMiddle:
        return 3;
    default:
        return 2;
    }
}

int32_t GOVAddPageNumber::StoredVersion() const {
    if (!mUsePDFPageNumber)
        return 3;
    return mReferenceBox == GOPage::kCropBox ? 1 : 2;
}

GOVReferenceBoxPlacement GOVAddPageNumber::GetPlacement() const {
    GOVReferenceBoxPlacement placement;
    placement.mReferenceBox = mReferenceBox;
    placement.mReferenceBoxAnchor = mReferenceBoxAnchor;
    placement.mObjectsAnchor = mObjectsAnchor;
    placement.mXOffset = mXOffset;
    placement.mYOffset = mYOffset;
    return placement;
}

void GOVAddPageNumber::SetPlacement(const GOVReferenceBoxPlacement& placement) {
    mReferenceBox = static_cast<GOPage::PageBoxType>(placement.mReferenceBox);
    mReferenceBoxAnchor = static_cast<GPositionSupport::Position>(placement.mReferenceBoxAnchor);
    mObjectsAnchor = static_cast<GPositionSupport::Position>(placement.mObjectsAnchor);
    mXOffset = placement.mXOffset;
    mYOffset = placement.mYOffset;
}

void GOVAddPageNumber::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t version = StoredVersion();
    const int32_t keyTag = GOVisitorIdentity::kMaxID;
    if (mGrabbedText.IsNull())
        record.Remove(keyTag);
    else
        mGrabbedText->StoreObjects(record, keyTag, GBuffer{int(kVisitorID)});
    record.WriteBool(kRemoveOldNumberTag, mRemoveOldNumber);
    record.WriteBool(kRenumberOnlyTag, mRenumberOnly);
    record.WriteBool(kAddBackgroundTag, mAddBackground);
    record.WriteLong(kAlignmentTag, LegacyAlignment(mReferenceBoxAnchor));
    record.WriteLong(kPageNumberOffsetTag, mPageNumberOffset);
    record.WriteLong(kVariableNumberSequenceTag, mVariableNumberSequence);
    record.WriteMatrix(kFileMatrixTag,
                       mGrabbedText.IsNull() ? GMatrix() : mGrabbedText->GetFileMatrix());
    record.WriteMatrix(kObjectMatrixTag,
                       mGrabbedText.IsNull() ? GMatrix() : mGrabbedText->GetObjectMatrix());
    if (version == 1) {
        record.WriteLong(kLegacyBoxAnchorTag, mReferenceBoxAnchor);
        for (int32_t i = 0; i < 3; ++i) {
            record.WriteLong(kLegacyObjectsAnchorTag + i, mObjectsAnchor);
            record.WriteDoublePair(kLegacyOffsetTag + i, mXOffset, mYOffset);
        }
    } else {
        GString text;
        GetPlacement().ToText(text);
        for (int32_t i = 0; i < 4; ++i)
            record.WriteText(kPositionTextTag + i, text);
        if (version == 3)
            record.WriteBool(kUsePDFPageNumberTag, mUsePDFPageNumber);
    }
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVAddPageNumber::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    GOVReferenceBoxPlacement position;
    position.mReferenceBox = GOPage::kCropBox;
    position.mReferenceBoxAnchor = GPositionSupport::kTopLeft;
    position.mObjectsAnchor = GPositionSupport::kBottomLeft;
    position.mXOffset = 10;
    position.mYOffset = 10;
    record.ReadBool(kRemoveOldNumberTag, mRemoveOldNumber);
    record.ReadBool(kRenumberOnlyTag, mRenumberOnly);
    record.ReadBool(kAddBackgroundTag, mAddBackground);
    record.ReadLong(kPageNumberOffsetTag, mPageNumberOffset);
    record.ReadLong(kVariableNumberSequenceTag, mVariableNumberSequence);
    GMatrix fileMatrix;
    GMatrix objectMatrix;
    if (!record.ReadMatrix(kFileMatrixTag, fileMatrix))
        fileMatrix = GMatrix();
    if (!record.ReadMatrix(kObjectMatrixTag, objectMatrix))
        objectMatrix = GMatrix();
    mGrabbedText =
        GOVGrabbedTextInfo::Load(record, GOVisitorIdentity::kMaxID, fileMatrix, objectMatrix);

    // The three stored records, one per legacy alignment; blank unless the version has them.
    GOVReferenceBoxPlacement records[3];
    if (version == 0 || version == 1) {
        mUsePDFPageNumber = true;
        for (int32_t i = 0; i < 3; ++i) {
            records[i].mReferenceBox = GOPage::kCropBox;
            record.ReadLong(kLegacyBoxAnchorTag, records[i].mReferenceBoxAnchor);
            record.ReadLong(kLegacyObjectsAnchorTag + i, records[i].mObjectsAnchor);
            record.ReadDoublePair(kLegacyOffsetTag + i, records[i].mXOffset, records[i].mYOffset);
        }
    } else if (version == 2 || version == 3) {
        mUsePDFPageNumber = true;
        if (version == 3)
            record.ReadBool(kUsePDFPageNumberTag, mUsePDFPageNumber);
        for (int32_t i = 0; i < 4; ++i) {
            GString text;
            if (!record.ReadText(kPositionTextTag + i, text))
                continue;
            GOVReferenceBoxPlacement& target = i < 3 ? records[i] : position;
            try {
                target.FromText(text);
            } catch (const GMemoryException&) {
                throw;
            } catch (const GException&) {
                // An overlong token: the record stays as it was.
            }
        }
    }
    int32_t alignment = 0;
    if (record.ReadLong(kAlignmentTag, alignment) && alignment >= 1 && alignment <= 3)
        position = records[alignment - 1];
    SetPlacement(position);
    PublishValues();
    return true;
}

void GOVAddPageNumber::PublishDefaults() {
    DeclareSetting(apn::kRemoveOldNumberKey, apn::Value(mRemoveOldNumber));
    DeclareSetting(apn::kRenumberOnlyKey, apn::Value(mRenumberOnly));
    DeclareSetting(apn::kAddBackgroundKey, apn::Value(mAddBackground));
    DeclareSetting(apn::kPageNumberOffsetKey, apn::Value(mPageNumberOffset));
    DeclareSetting(apn::kUsePDFPageNumberKey, apn::Value(mUsePDFPageNumber));
    DeclareSetting(apn::kVariableNumberSequenceKey, apn::Value(mVariableNumberSequence));
    DeclareSetting(apn::kGrabbedTextKey, apn::Value(mGrabbedText));
    DeclareSetting(apn::kObjectsAnchorKey, apn::Value(mObjectsAnchor));
    DeclareSetting(apn::kReferenceBoxAnchorKey, apn::Value(mReferenceBoxAnchor));
    DeclareSetting(apn::kReferenceBoxKey, apn::Value(mReferenceBox));
    DeclareSetting(apn::kXOffsetKey, apn::Value(mXOffset));
    DeclareSetting(apn::kYOffsetKey, apn::Value(mYOffset));
}

void GOVAddPageNumber::PublishValues() {
    SetSetting(apn::kRemoveOldNumberKey, apn::Value(mRemoveOldNumber));
    SetSetting(apn::kRenumberOnlyKey, apn::Value(mRenumberOnly));
    SetSetting(apn::kAddBackgroundKey, apn::Value(mAddBackground));
    SetSetting(apn::kPageNumberOffsetKey, apn::Value(mPageNumberOffset));
    SetSetting(apn::kUsePDFPageNumberKey, apn::Value(mUsePDFPageNumber));
    SetSetting(apn::kVariableNumberSequenceKey, apn::Value(mVariableNumberSequence));
    SetSetting(apn::kGrabbedTextKey, apn::Value(mGrabbedText));
    SetSetting(apn::kObjectsAnchorKey, apn::Value(mObjectsAnchor));
    SetSetting(apn::kReferenceBoxAnchorKey, apn::Value(mReferenceBoxAnchor));
    SetSetting(apn::kReferenceBoxKey, apn::Value(mReferenceBox));
    SetSetting(apn::kXOffsetKey, apn::Value(mXOffset));
    SetSetting(apn::kYOffsetKey, apn::Value(mYOffset));
}

void GOVAddPageNumber::LoadSettings() {
    apn::Take(*this, apn::kRemoveOldNumberKey, mRemoveOldNumber);
    apn::Take(*this, apn::kRenumberOnlyKey, mRenumberOnly);
    apn::Take(*this, apn::kAddBackgroundKey, mAddBackground);
    apn::Take(*this, apn::kPageNumberOffsetKey, mPageNumberOffset);
    apn::Take(*this, apn::kUsePDFPageNumberKey, mUsePDFPageNumber);
    apn::Take(*this, apn::kVariableNumberSequenceKey, mVariableNumberSequence);
    // The position is one record: all five settings are read before any is taken.
    const auto objectsAnchor =
        apn::Require<GPositionSupport::Position>(*this, apn::kObjectsAnchorKey);
    const auto boxAnchor =
        apn::Require<GPositionSupport::Position>(*this, apn::kReferenceBoxAnchorKey);
    const auto box = apn::Require<GOPage::PageBoxType>(*this, apn::kReferenceBoxKey);
    const double x = apn::Require<double>(*this, apn::kXOffsetKey);
    const double y = apn::Require<double>(*this, apn::kYOffsetKey);
    mObjectsAnchor = objectsAnchor;
    mReferenceBoxAnchor = boxAnchor;
    mReferenceBox = box;
    mXOffset = x;
    mYOffset = y;
    apn::Take(*this, apn::kGrabbedTextKey, mGrabbedText);
}

void CreateAddPageNumber(GOVisitorRegistration&) {
    Register(new GOVAddPageNumber());
}
