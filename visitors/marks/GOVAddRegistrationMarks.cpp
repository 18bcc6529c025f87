#include "visitors/marks/GOVAddRegistrationMarks.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOTintValue.h"
#include "visitors/document/GOVAddPageBoxMarks.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSelectLastAdded.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <cmath>
#include <memory>

namespace {

const uint32_t kGOVAddRegistrationMarksFlags = 0x0C01F080;
const int32_t kGOVAddRegistrationMarksName = 473435;
const int32_t kGOVAddRegistrationMarksMessage = 4310600;
const int32_t kGOVAddRegistrationMarksInDesignText = 4310601;
const int32_t kGOVAddRegistrationMarksQuarkText = 4310602;
const GBuffer kGOVAddRegistrationMarksStyleKey("MarkStyle");

// The InDesign target's size and how far its centre lies off the trim box (the size plus 7.5).
const double kRegistrationInDesignSize = 6;
const double kRegistrationInDesignOffset = 13.5;
// The QuarkXPress target: cross, ring and disc.
const double kRegistrationQuarkCross = 14;
const double kRegistrationQuarkRing = 10;
const double kRegistrationQuarkDisc = 6.2;

// The arc constant of the four-arc circle, (sqrt(7) - 1) / 3.
const double kRegistrationArc = (std::sqrt(7.0) - 1) / 3;

using RegistrationPoint = GPointBase<double>;

GOPathSegments RegistrationCircle(const RegistrationPoint& c, double diameter) {
    const double r = diameter / 2;
    const double k = kRegistrationArc * r;
    const double a = c.mX, b = c.mY;
    GOPathSegments s;
    s.MoveTo(RegistrationPoint(a + r, b));
    s.CurveTo(RegistrationPoint(a + r, b + k), RegistrationPoint(a + k, b + r),
              RegistrationPoint(a, b + r));
    s.CurveTo(RegistrationPoint(a - k, b + r), RegistrationPoint(a - r, b + k),
              RegistrationPoint(a - r, b));
    s.CurveTo(RegistrationPoint(a - r, b - k), RegistrationPoint(a - k, b - r),
              RegistrationPoint(a, b - r));
    s.CurveTo(RegistrationPoint(a + k, b - r), RegistrationPoint(a + r, b - k),
              RegistrationPoint(a + r, b));
    s.ClosePath();
    return s;
}

void RegistrationHorizontal(GOPathSegments& s, const RegistrationPoint& c, double length) {
    s.MoveTo(RegistrationPoint(c.mX - length / 2, c.mY));
    s.LineTo(RegistrationPoint(c.mX + length / 2, c.mY));
}

void RegistrationVertical(GOPathSegments& s, const RegistrationPoint& c, double length) {
    s.MoveTo(RegistrationPoint(c.mX, c.mY - length / 2));
    s.LineTo(RegistrationPoint(c.mX, c.mY + length / 2));
}

GOPathSegments RegistrationLine(const RegistrationPoint& c, double length, bool vertical) {
    GOPathSegments s;
    if (vertical)
        RegistrationVertical(s, c, length);
    else
        RegistrationHorizontal(s, c, length);
    return s;
}

GOPathSegments RegistrationCross(const RegistrationPoint& c, double d, bool longArmVertical) {
    GOPathSegments s;
    RegistrationHorizontal(s, c, longArmVertical ? d : 2 * d);
    RegistrationVertical(s, c, longArmVertical ? 2 * d : d);
    return s;
}

GOPathSegments RegistrationDiagonals(const RegistrationPoint& c, double disc) {
    const double u = std::sqrt(disc * disc / 2) / 2;
    GOPathSegments s;
    s.MoveTo(RegistrationPoint(c.mX - u, c.mY - u));
    s.LineTo(RegistrationPoint(c.mX + u, c.mY + u));
    s.MoveTo(RegistrationPoint(c.mX - u, c.mY + u));
    s.LineTo(RegistrationPoint(c.mX + u, c.mY - u));
    return s;
}

// Draws one target's paths in order, each marked as last added, onto the page and into added.
class RegistrationTarget {
public:
    RegistrationTarget(GOPage& page, GOContent& content, int32_t style, GOVAdd::AddedObjects& added)
        : mContent(content), mStyle(style), mAdded(added), mWhite(MakeColor(page, 0)),
          mBlack(MakeColor(page, 1)) {}

    void Stroke(const GOPathSegments& geometry, bool white, double width) {
        auto path = std::make_unique<GOPath>(GOGraphicsState(), geometry, GMatrix());
        path->SetPaintStroke(true);
        path->SetPaintFill(0);
        path->SetStrokeColor(white ? mWhite : mBlack);
        path->SetLineWidth(width);
        if (mStyle == GOVAddRegistrationMarks::kInDesign)
            path->SetStrokeAdjustment(2);
        else
            path->SetSmoothness(0.001);
        Append(std::move(path));
    }

    void Fill(const GOPathSegments& geometry, bool white) {
        auto path = std::make_unique<GOPath>(GOGraphicsState(), geometry, GMatrix());
        path->SetPaintStroke(false);
        path->SetPaintFill(2);
        path->SetFillColor(white ? mWhite : mBlack);
        Append(std::move(path));
    }

private:
    static GOColorSpec MakeColor(GOPage& page, double tint) {
        GOColorSpaceResource* all = GOObjectFactory::CreateGraySeparationSpace(
            page.GetDocument()->GetPDFDoc(), GBuffer("All"), 0);
        return GOColorSpec(all, std::make_unique<GOTintValue>(tint));
    }

    void Append(std::unique_ptr<GOPath> path) {
        path->SetUserFlags(GOVSetLastAdded::kLastAddedFlag);
        GOPath* borrowed = path.get();
        mContent.Append(std::move(path));
        mAdded.Append(borrowed);
    }

    GOContent& mContent;
    int32_t mStyle;
    GOVAdd::AddedObjects& mAdded;
    GOColorSpec mWhite;
    GOColorSpec mBlack;
};

void RegistrationInDesignTarget(GOPage& page, GOContent& content, const RegistrationPoint& c,
                                GOVAdd::AddedObjects& added) {
    RegistrationTarget target(page, content, GOVAddRegistrationMarks::kInDesign, added);
    const double size = kRegistrationInDesignSize;
    const double ring = (size - 1) * 2;
    target.Stroke(RegistrationCircle(c, ring), true, 1.25);
    target.Stroke(RegistrationLine(c, 2 * size, true), true, 1.25);
    target.Stroke(RegistrationLine(c, 2 * size, false), true, 1.25);
    target.Stroke(RegistrationCircle(c, ring), false, 0.25);
    target.Stroke(RegistrationCircle(c, size), true, 1.25);
    target.Stroke(RegistrationLine(c, 2 * size, true), false, 0.25);
    target.Stroke(RegistrationLine(c, 2 * size, false), false, 0.25);
    target.Fill(RegistrationCircle(c, size), false);
    target.Stroke(RegistrationLine(c, size, true), true, 0.25);
    target.Stroke(RegistrationLine(c, size, false), true, 0.25);
}

void RegistrationQuarkTarget(GOPage& page, GOContent& content, const RegistrationPoint& c,
                             bool longArmVertical, GOVAdd::AddedObjects& added) {
    RegistrationTarget target(page, content, GOVAddRegistrationMarks::kQuarkXPress, added);
    target.Stroke(RegistrationCross(c, kRegistrationQuarkCross, longArmVertical), true, 0.65);
    target.Stroke(RegistrationCircle(c, kRegistrationQuarkRing), true, 0.65);
    target.Fill(RegistrationCircle(c, kRegistrationQuarkDisc + 0.2), true);
    target.Stroke(RegistrationCross(c, kRegistrationQuarkCross, longArmVertical), false, 0.25);
    target.Stroke(RegistrationCircle(c, kRegistrationQuarkRing), false, 0.25);
    target.Fill(RegistrationCircle(c, kRegistrationQuarkDisc - 0.2), false);
    target.Stroke(RegistrationDiagonals(c, kRegistrationQuarkDisc), true, 0.25);
}

bool RegistrationFinite(const RegistrationPoint& p) {
    return std::isfinite(p.mX) && std::isfinite(p.mY);
}

} // namespace

GOVAddRegistrationMarks::GOVAddRegistrationMarks(int32_t style) : mMarkStyle(style) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kGOVAddRegistrationMarksFlags);
}

GOVAddRegistrationMarks::~GOVAddRegistrationMarks() = default;

GOVisitorBase* GOVAddRegistrationMarks::Clone() const {
    return new GOVAddRegistrationMarks(*this);
}

void GOVAddRegistrationMarks::GetName(GString& out) const {
    LookupLocalizedString(kGOVAddRegistrationMarksName, out);
}

void GOVAddRegistrationMarks::GetDescription(GString& out) const {
    GetName(out);
}

void GOVAddRegistrationMarks::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    record.WriteLong(kMarkStyleTag, mMarkStyle);
}

bool GOVAddRegistrationMarks::ReadSettings(const GOTaggedRecord& record) {
    mMarkStyle = kInDesign;
    if (ReadVersions(record) == 1)
        record.ReadLong(kMarkStyleTag, mMarkStyle);
    PublishValues();
    return true;
}

void GOVAddRegistrationMarks::PublishDefaults() {
    DeclareSetting(kGOVAddRegistrationMarksStyleKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mMarkStyle)));
}

void GOVAddRegistrationMarks::PublishValues() {
    SetSetting(kGOVAddRegistrationMarksStyleKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mMarkStyle)));
}

void GOVAddRegistrationMarks::LoadSettings() {
    const auto* style = GetValueAs<int32_t>(GetSetting(kGOVAddRegistrationMarksStyleKey).Get());
    mMarkStyle = style != nullptr ? *style : kInDesign;
}

void GOVAddRegistrationMarks::ConfigurationCreated() {
    SetMessage(kGOVAddRegistrationMarksMessage);
    if (mMarkStyle == kInDesign || mMarkStyle == kQuarkXPress)
        LogOwnStringIDNoInstance(GName("Style"), mMarkStyle == kInDesign
                                                     ? kGOVAddRegistrationMarksInDesignText
                                                     : kGOVAddRegistrationMarksQuarkText);
}

void GOVAddRegistrationMarks::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    const auto append = [&runList](std::unique_ptr<GOVisitorBase> visitor) {
        visitor->ExpandInto(runList);
    };
    append(std::make_unique<GOVSelectLastAdded>());
    append(std::make_unique<GOVSetLastAdded>(0));
    append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kRemoveTop));
    runList.Append(Clone());
}

bool GOVAddRegistrationMarks::TargetCentres(GOPage& page, int32_t style,
                                            RegistrationPoint (&centres)[4]) {
    if (!page.HasBox(GOPage::kTrimBox) || (style != kInDesign && style != kQuarkXPress))
        return false;
    const GRectBase<double> t = page.GetBox(GOPage::kTrimBox, false, 0);
    const double cx = (t.mX0 + t.mX1) / 2;
    const double cy = (t.mY0 + t.mY1) / 2;
    if (style == kInDesign) {
        const double o = kRegistrationInDesignOffset;
        centres[0] = RegistrationPoint(cx, t.mY1 + o);
        centres[1] = RegistrationPoint(cx, t.mY0 - o);
        centres[2] = RegistrationPoint(t.mX0 - o, cy);
        centres[3] = RegistrationPoint(t.mX1 + o, cy);
    } else {
        const GRectBase<double> a = GOVAddPageBoxMarks::MarkArea(
            page.GetBox(GOPage::kMediaBox, false, 0), page.GetBox(GOPage::kBleedBox, false, 0), t);
        const double h = kRegistrationQuarkCross / 2;
        centres[0] = RegistrationPoint(cx, a.mY1 - h);
        centres[1] = RegistrationPoint(cx, a.mY0 + h);
        centres[2] = RegistrationPoint(a.mX0 + h, cy);
        centres[3] = RegistrationPoint(a.mX1 - h, cy);
    }
    return true;
}

int32_t GOVAddRegistrationMarks::AddOnVisitPage(GOPage* page, AddedObjects& added) {
    RegistrationPoint centres[4];
    if (page == nullptr || !TargetCentres(*page, mMarkStyle, centres))
        return 0;
    GOContent* content = page->GetContent();
    if (page->GetDocument() == nullptr || content == nullptr)
        return 0;
    for (int32_t i = 0; i < 4; ++i) {
        // A box with an unbounded edge has no middle to mark.
        if (!RegistrationFinite(centres[i]))
            continue;
        if (mMarkStyle == kInDesign)
            RegistrationInDesignTarget(*page, *content, centres[i], added);
        else
            RegistrationQuarkTarget(*page, *content, centres[i], i < 2 ? false : true, added);
    }
    if (added.GetCount() == 0)
        return 0;
    AddOwnInstance();
    return kAdded;
}

void CreateAddRegistrationMarks(GOVisitorRegistration&) {
    Register(new GOVAddRegistrationMarks(GOVAddRegistrationMarks::kInDesign));
}
