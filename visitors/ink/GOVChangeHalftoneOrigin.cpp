/*
 * Moves the halftone origin of page and form elements to one configured point. The setting stays
 * in mX and mY, while mWorkingX and mWorkingY hold the point that ChangeElement starts from; the
 * two pairs part while a selected form supplies the coordinate system. ChangeFormContent and
 * EndOfFormContent open and close that stretch, with mForm as its marker. ChangeElement adds the
 * MediaBox corner if asked, converts from page to content coordinates and writes the result when
 * it differs. Code that sets mX or mY has to set the working pair as well.
 */
#include "visitors/ink/GOVChangeHalftoneOrigin.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOPageContent.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>
#include <cmath>

namespace {
namespace changehalftoneorigin {

const int32_t kNameMessage = 476680;
const int32_t kRecordMessage = 4313100;
const uint32_t kWorkflowFlags = 0x1F000;
// The comparison of an element's origin with the wanted one.
const double kOriginTolerance = 1e-8;
enum : int32_t { kUnchanged = 0, kChanged = 3 };

const GBuffer kHTOXKey("HTOX");
const GBuffer kHTOYKey("HTOY");
const GBuffer kCoordinateSystemKey("CoordinateSystem");

// Applies the matrix to the point in place. The new x waits in a local because the formula for y
// still needs the old one: with (2, 0, 0, 2, 100, 50) the point (10, 10) becomes (120, 70).
void MapPoint(const GMatrix& m, double& x, double& y) {
    const double mappedX = m.mA * x + m.mC * y + m.mE;
    y = m.mB * x + m.mD * y + m.mF;
    x = mappedX;
}

// The process-wide comparison tolerance set to an absolute 1e-8 for one comparison.
class ToleranceScope {
public:
    ToleranceScope()
        : mTolerance(GComparisonTolerance::GetTolerance()),
          mRelative(GComparisonTolerance::GetRelative()) {
        GComparisonTolerance::SetTolerance(kOriginTolerance);
        GComparisonTolerance::SetRelative(false);
    }
    ~ToleranceScope() {
        GComparisonTolerance::SetTolerance(mTolerance);
        GComparisonTolerance::SetRelative(mRelative);
    }
    ToleranceScope(const ToleranceScope&) = delete;
    ToleranceScope& operator=(const ToleranceScope&) = delete;

private:
    double mTolerance;
    bool mRelative;
};

} // namespace changehalftoneorigin
} // namespace

GOVChangeHalftoneOrigin::GOVChangeHalftoneOrigin() : GOVChangeHalftoneOrigin(0.0, 0.0, 0) {}

GOVChangeHalftoneOrigin::GOVChangeHalftoneOrigin(double x, double y, int32_t coordinateSystem)
    : mX(x), mY(y), mCoordinateSystem(coordinateSystem), mWorkingX(x), mWorkingY(y),
      mForm(nullptr) {
    mStrategy.AddKinds(GOObjectKindSet(GOPageContent::kKind));
    mStrategy.AddKinds(GOObjectKindSet(GOFormContent::kKind));
    SetID(kVisitorID);
    SetFlags(changehalftoneorigin::kWorkflowFlags);
    // Needs the members already set, since it declares their current values as the defaults. In a
    // constructor the call reaches this class's version.
    PublishDefaults();
}

// The copy starts over: its working origin is the setting and it remembers no form.
GOVChangeHalftoneOrigin::GOVChangeHalftoneOrigin(const GOVChangeHalftoneOrigin& other)
    : GOVDefaultChange(other), mX(other.mX), mY(other.mY),
      mCoordinateSystem(other.mCoordinateSystem), mWorkingX(other.mX), mWorkingY(other.mY),
      mForm(nullptr) {}

GOVChangeHalftoneOrigin::~GOVChangeHalftoneOrigin() = default;

GOVisitorBase* GOVChangeHalftoneOrigin::Clone() const {
    return new GOVChangeHalftoneOrigin(*this);
}

void GOVChangeHalftoneOrigin::GetName(GString& out) const {
    LookupLocalizedString(changehalftoneorigin::kNameMessage, out);
}

void GOVChangeHalftoneOrigin::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeHalftoneOrigin::PublishDefaults() {
    using namespace changehalftoneorigin;
    DeclareSetting(kHTOXKey, GSharedObject<GValueImp>(new GConcreteValueImp<double>(mX)));
    DeclareSetting(kHTOYKey, GSharedObject<GValueImp>(new GConcreteValueImp<double>(mY)));
    DeclareSetting(kCoordinateSystemKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mCoordinateSystem)));
}

void GOVChangeHalftoneOrigin::PublishValues() {
    using namespace changehalftoneorigin;
    SetSetting(kHTOXKey, GSharedObject<GValueImp>(new GConcreteValueImp<double>(mX)));
    SetSetting(kHTOYKey, GSharedObject<GValueImp>(new GConcreteValueImp<double>(mY)));
    SetSetting(kCoordinateSystemKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mCoordinateSystem)));
}

// A value of another type than the expected one is passed over.
void GOVChangeHalftoneOrigin::LoadSettings() {
    using namespace changehalftoneorigin;
    if (const double* x = GetValueAs<double>(GetSetting(kHTOXKey).Get()))
        mX = *x;
    if (const double* y = GetValueAs<double>(GetSetting(kHTOYKey).Get()))
        mY = *y;
    if (const int32_t* system = GetValueAs<int32_t>(GetSetting(kCoordinateSystemKey).Get()))
        mCoordinateSystem = *system;
    mWorkingX = mX;
    mWorkingY = mY;
}

void GOVChangeHalftoneOrigin::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDoublePair(kOriginTag, mX, mY);
    record.WriteLong(kCoordinateSystemTag, mCoordinateSystem);
}

// An absent tag leaves its member as it was.
bool GOVChangeHalftoneOrigin::ReadSettings(const GOTaggedRecord& record) {
    // Read through locals that start from the members; both coordinates are taken over together,
    // or neither.
    double x = mX;
    double y = mY;
    if (record.ReadDoublePair(kOriginTag, x, y)) {
        mX = x;
        mY = y;
    }
    mWorkingX = mX;
    mWorkingY = mY;
    int32_t system = 0;
    if (record.ReadLong(kCoordinateSystemTag, system))
        mCoordinateSystem = system;
    PublishValues();
    return true;
}

void GOVChangeHalftoneOrigin::ConfigurationCreated() {
    SetMessage(changehalftoneorigin::kRecordMessage);
}

void GOVChangeHalftoneOrigin::BeginPage(GOPage* page) {
    GOVDefaultChange::BeginPage(page);
    // A form remembered from an earlier page must not keep the first selected form of this page
    // from being taken.
    mForm = nullptr;
}

void GOVChangeHalftoneOrigin::FinishPage(GOPage* page) {
    mForm = nullptr;
    GOVDefaultChange::FinishPage(page);
}

int32_t GOVChangeHalftoneOrigin::ChangeFormContent(GOFormContent* formContent) {
    const GOForm* form = formContent->GetForm();
    // The !mForm test lets the outermost selected form win: a selected form nested in it leaves
    // the working origin alone. Once the outer one has ended, the next selected form is taken
    // afresh.
    if (mCoordinateSystem == kFormPlacement && !mForm && form && form->IsSelected()) {
        mForm = form;
        // Starts from the setting, not from the working origin, so that placements do not add up.
        // The matrix on the stack at this point takes form coordinates to the page.
        mWorkingX = mX;
        mWorkingY = mY;
        changehalftoneorigin::MapPoint(GOContextStack::TopPageMatrix(), mWorkingX, mWorkingY);
    }
    return GOVDefaultChange::ChangeFormContent(formContent);
}

int32_t GOVChangeHalftoneOrigin::EndOfFormContent(GOFormContent* formContent) {
    // Nested forms end here too, hence the comparison; only the form that moved the origin puts it
    // back.
    if (mForm && formContent->GetForm() == mForm) {
        mForm = nullptr;
        mWorkingX = mX;
        mWorkingY = mY;
    }
    return GOVDefaultChange::EndOfFormContent(formContent);
}

int32_t GOVChangeHalftoneOrigin::ChangeElement(GOElement* element) {
    using namespace changehalftoneorigin;
    double x = mWorkingX;
    double y = mWorkingY;
    if (mCoordinateSystem == kMediaBoxCorner) {
        if (const GOPage* page = GOContextStack::TopPage()) {
            const GRectBase<double> media =
                page->GetBox(GOPage::kMediaBox, false, GOPage::kPageMatrixSpace);
            // The corners may come in either order, for instance after a page matrix that turns or
            // mirrors the page: x values 612 and 0 give 0 as the left edge.
            x += std::min(media.mX0, media.mX1);
            y += std::min(media.mY0, media.mY1);
        }
    }
    // Into the element's own coordinates; a content that maps onto no area keeps the point.
    GMatrix toContent = GOContextStack::TopPageMatrix();
    // A determinant this close to zero has no usable inverse. For (2, 0, 0, 2, 100, 50) it is 4,
    // and the inverse takes the page point (120, 70) back to (10, 10).
    if (std::fabs(toContent.mA * toContent.mD - toContent.mB * toContent.mC) >= 1e-30) {
        toContent.Invert();
        MapPoint(toContent, x, y);
    }
    double currentX = 0.0;
    double currentY = 0.0;
    element->GetHalftoneOrigin(currentX, currentY);
    bool equal = false;
    {
        // The inner block ends the scope right after the comparison, so the element is changed
        // under the caller's tolerance.
        const ToleranceScope scope;
        equal = IsNearlyEqualPair(currentX, currentY, x, y, GComparisonTolerance::GetTolerance(),
                                  GComparisonTolerance::GetRelative());
    }
    // Equal numbers alone do not settle it: an element with a nonzero origin mode is written and
    // counted too.
    if (equal && !element->GetHalftoneOriginMode())
        return kUnchanged;
    element->SetHalftoneOrigin(x, y);
    AddOwnInstance();
    return kChanged;
}

void CreateChangeHalftoneOrigin(GOVisitorRegistration&) {
    Register(new GOVChangeHalftoneOrigin());
}
