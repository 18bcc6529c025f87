/*
 * Scales the boxes of a page about one corner of a chosen reference box and leaves the page's
 * content alone. Settings pass between record, members and named settings as ratios, except that
 * the named ones are percentages. ChangePage builds a single matrix from the reference box,
 * converts it to page space and applies it to each box the page has, so the boxes keep their
 * positions relative to each other.
 */
#include "visitors/editing/GOVChangeTransformPageBox.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GPositionSupport.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace changetransformpagebox {

const uint32_t kWorkflowFlags = 32;
const int32_t kPageKind = 1;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const GBuffer kScaleXKey("ScaleX");
const GBuffer kScaleYKey("ScaleY");
const GBuffer kCornerKey("ReferenceCorner");
const GBuffer kPageBoxKey("PageBoxType");
const GBuffer kUsePageRotationKey("UsePageRotation");

// LoadSettings must ask for the same type T that was published here.
template <class T>
GSharedObject<GValueImp> Value(T value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

} // namespace changetransformpagebox

GOVChangeTransformPageBox::GOVChangeTransformPageBox()
    : mScaleX(1), mScaleY(1), mCorner(GPositionSupport::kBottomLeft), mPageBox(GOPage::kMediaBox),
      mUsePageRotation(true) {
    using namespace changetransformpagebox;
    // The traversal is narrowed to pages: ChangePage needs no objects from inside the content.
    mStrategy.RemoveKinds(GOObjectKindSet(kPageContentKind) | GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kPageKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    // Comes last because it copies the members into the settings.
    PublishDefaults();
}

GOVChangeTransformPageBox::~GOVChangeTransformPageBox() = default;

GOVisitorBase* GOVChangeTransformPageBox::Clone() const {
    return new GOVChangeTransformPageBox(*this);
}

void GOVChangeTransformPageBox::GetName(GString& out) const {
    out = GString("Scale page boxes");
}

void GOVChangeTransformPageBox::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeTransformPageBox::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kPageBoxTag, mPageBox);
    record.WriteLong(kCornerTag, mCorner);
    record.WriteDouble(kScaleXTag, mScaleX);
    record.WriteDouble(kScaleYTag, mScaleY);
    record.WriteBool(kUsePageRotationTag, mUsePageRotation);
}

// An absent tag gives zero or false, not the constructor's default, so a record has to carry all
// five values, as WriteSettings does.
bool GOVChangeTransformPageBox::ReadSettings(const GOTaggedRecord& record) {
    if (!record.ReadLong(kPageBoxTag, mPageBox))
        mPageBox = 0;
    if (!record.ReadLong(kCornerTag, mCorner))
        mCorner = 0;
    if (!record.ReadDouble(kScaleXTag, mScaleX))
        mScaleX = 0;
    if (!record.ReadDouble(kScaleYTag, mScaleY))
        mScaleY = 0;
    if (!record.ReadBool(kUsePageRotationTag, mUsePageRotation))
        mUsePageRotation = false;
    PublishValues();
    return true;
}

void GOVChangeTransformPageBox::PublishDefaults() {
    using namespace changetransformpagebox;
    // A ratio of 1.5 is published as 150; LoadSettings divides by 100 to get it back.
    DeclareSetting(kScaleXKey, Value(mScaleX * 100));
    DeclareSetting(kScaleYKey, Value(mScaleY * 100));
    DeclareSetting(kCornerKey, Value(mCorner));
    DeclareSetting(kPageBoxKey, Value(GOPage::PageBoxType(mPageBox)));
    DeclareSetting(kUsePageRotationKey, Value(mUsePageRotation));
}

void GOVChangeTransformPageBox::PublishValues() {
    using namespace changetransformpagebox;
    SetSetting(kScaleXKey, Value(mScaleX * 100));
    SetSetting(kScaleYKey, Value(mScaleY * 100));
    SetSetting(kCornerKey, Value(mCorner));
    SetSetting(kPageBoxKey, Value(GOPage::PageBoxType(mPageBox)));
    SetSetting(kUsePageRotationKey, Value(mUsePageRotation));
}

void GOVChangeTransformPageBox::LoadSettings() {
    using namespace changetransformpagebox;
    // A setting that is missing leaves its member as it was.
    if (const auto* v = GetValueAs<double>(GetSetting(kScaleXKey).Get()))
        mScaleX = *v / 100;
    if (const auto* v = GetValueAs<double>(GetSetting(kScaleYKey).Get()))
        mScaleY = *v / 100;
    if (const auto* v = GetValueAs<int32_t>(GetSetting(kCornerKey).Get()))
        mCorner = *v;
    if (const auto* v = GetValueAs<GOPage::PageBoxType>(GetSetting(kPageBoxKey).Get()))
        mPageBox = *v;
    if (const auto* v = GetValueAs<bool>(GetSetting(kUsePageRotationKey).Get()))
        mUsePageRotation = *v;
}

void GOVChangeTransformPageBox::ConfigurationCreated() {
    SetRecordCustomText(GetRecordConfiguration(), GBuffer("en"), GString("Scaled page boxes"));
}

int32_t GOVChangeTransformPageBox::ChangePage(GOPage* page) {
    // The comparison is exact, so a factor of 1.0001 still rewrites the boxes.
    if (page == nullptr || (mScaleX == 1 && mScaleY == 1))
        return 0;
    GMatrix pageMatrix;
    page->GetPageMatrix(pageMatrix);
    // The space in which the scaling is done. The reference box is fetched with the same choice,
    // so that horizontal and vertical factors apply to the page as turned when page rotation is
    // used.
    const GMatrix c = mUsePageRotation ? pageMatrix : GOContextStack::TopContentMatrix();
    const GRectBase<double> r =
        page->GetBox(mPageBox, true, mUsePageRotation ? GOPage::kPageMatrixSpace : 0);
    GRectBase<double> s = r;
    const GMatrix scale(mScaleX, 0, 0, mScaleY, 0, 0);
    s.Transform(scale);
    // Scaling about the origin also moves the corner, so the shift from q to p puts it back. With
    // box (100, 100, 300, 500), factors of 2 and the bottom left corner, s is (200, 200, 600,
    // 1000), the shift is -100 on both axes and the result is (100, 100, 500, 900).
    const GPointBase<double> p = GetRotatedAnchorPoint(r, GPositionSupport::Position(mCorner), 0);
    const GPointBase<double> q = GetRotatedAnchorPoint(s, GPositionSupport::Position(mCorner), 0);
    GMatrix m = scale;
    m.Concat(GMatrix(1, 0, 0, 1, p.mX - q.mX, p.mY - q.mY));
    // Into page space: C x M x inverse(C).
    GMatrix inverse;
    c.Inverted(inverse);
    GMatrix inPage = c;
    inPage.Concat(m);
    inPage.Concat(inverse);
    // The matrix is complete before the loop starts, so rewriting the reference box here does not
    // affect the boxes that follow.
    for (int32_t box : {GOPage::kMediaBox, GOPage::kCropBox, GOPage::kTrimBox, GOPage::kBleedBox,
                        GOPage::kArtBox}) {
        // A box the page does not have is not created.
        if (!page->HasBox(box))
            continue;
        // Read without the page matrix, because inPage already contains the way into the scaling
        // space and back.
        GRectBase<double> rect = page->GetBox(box, false, 0);
        rect.Transform(inPage);
        page->SetBox(box, rect, false);
    }
    AddOwnInstance();
    return 3;
}

void CreateChangeTransformPageBox(GOVisitorRegistration&) {
    Register(new GOVChangeTransformPageBox());
}
