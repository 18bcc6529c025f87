/*
 * Draws printer's marks around the trim and bleed boxes of a page. AddOnVisitPage picks the boxes
 * and has eight segments computed, either outwards from the box corners or inwards from the edge
 * of a mark area; PageBoxMarksDraw then turns them into two paths, a white one under a black one.
 * The three settings live both in members and in named settings: the publish methods copy members
 * out and LoadSettings copies them back. ExpandInto puts steps before the visitor that take the
 * last-added mark off older objects, so that only the new marks carry it afterwards.
 */
#include "visitors/document/GOVAddPageBoxMarks.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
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
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSelectLastAdded.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const uint32_t kGOVAddPageBoxMarksFlags = 0x0C01F080;
const int32_t kGOVAddPageBoxMarksName = 473420;
const int32_t kGOVAddPageBoxMarksNoMarks = 473421;
const int32_t kGOVAddPageBoxMarksMessage = 4310570;
const int32_t kGOVAddPageBoxMarksTrimText = 4310571;
const int32_t kGOVAddPageBoxMarksBleedText = 4310572;
const int32_t kGOVAddPageBoxMarksBothText = 4310573;
const int32_t kGOVAddPageBoxMarksInDesignText = 4310574;
const int32_t kGOVAddPageBoxMarksQuarkText = 4310575;
const int32_t kGOVAddPageBoxMarksLastAddedFlag = 2;
// Declaring, setting and loading all go through these names, so a change to one has to reach all
// three uses.
const GBuffer kGOVAddPageBoxMarksTrimKey("AddTrimMarks");
const GBuffer kGOVAddPageBoxMarksBleedKey("AddBleedMarks");
const GBuffer kGOVAddPageBoxMarksStyleKey("MarkStyle");
// The mark area reaches this far beyond the bleed (or trim) box.
const double kGOVAddPageBoxMarksAreaMargin = 23;

// The type wrapped here must be the one LoadSettings asks GetValueAs for, otherwise the setting is
// not picked up.
GSharedObject<GValueImp> PageBoxMarksBool(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GSharedObject<GValueImp> PageBoxMarksLong(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

// One segment between two points. The corner marks list the end nearer the box first, the edge
// marks the end at the area's border.
struct PageBoxMarksLine {
    double x0, y0, x1, y1;
};

// Eight hairlines at the corners of r, a off the corner and b long.
void PageBoxMarksCorners(const GRectBase<double>& r, double a, double b,
                         PageBoxMarksLine (&lines)[8]) {
    // The pairs go round from top left to top right, bottom right and bottom left. With r.mX0 =
    // 100, r.mY1 = 700, a = 6 and b = 15, the first line runs from x = 94 to 79 at y = 700 and the
    // second from y = 706 to 721 at x = 100.
    const PageBoxMarksLine made[8] = {
        {r.mX0 - a, r.mY1, r.mX0 - a - b, r.mY1}, {r.mX0, r.mY1 + a, r.mX0, r.mY1 + a + b},
        {r.mX1 + a, r.mY1, r.mX1 + a + b, r.mY1}, {r.mX1, r.mY1 + a, r.mX1, r.mY1 + a + b},
        {r.mX1 + a, r.mY0, r.mX1 + a + b, r.mY0}, {r.mX1, r.mY0 - a, r.mX1, r.mY0 - a - b},
        {r.mX0 - a, r.mY0, r.mX0 - a - b, r.mY0}, {r.mX0, r.mY0 - a, r.mX0, r.mY0 - a - b},
    };
    std::copy(made, made + 8, lines);
}

// Eight lines from the edges of the area inwards, c long, on the extensions of r's edges.
void PageBoxMarksEdges(const GRectBase<double>& r, const GRectBase<double>& a, double c,
                       PageBoxMarksLine (&lines)[8]) {
    // With the area's left edge at 77, the box's at 100 and c = 14, a horizontal mark runs from x
    // = 77 to 91 and ends 9 short of the box. If the area has been cut by the media box, the marks
    // move inwards with it.
    const PageBoxMarksLine made[8] = {
        {a.mX0, r.mY1, a.mX0 + c, r.mY1}, {r.mX0, a.mY1, r.mX0, a.mY1 - c},
        {a.mX1, r.mY1, a.mX1 - c, r.mY1}, {r.mX1, a.mY1, r.mX1, a.mY1 - c},
        {a.mX1, r.mY0, a.mX1 - c, r.mY0}, {r.mX1, a.mY0, r.mX1, a.mY0 + c},
        {a.mX0, r.mY0, a.mX0 + c, r.mY0}, {r.mX0, a.mY0, r.mX0, a.mY0 + c},
    };
    std::copy(made, made + 8, lines);
}

// The underlay and the mark of one set, appended to the page and to added.
void PageBoxMarksDraw(GOPage& page, const PageBoxMarksLine (&lines)[8], int32_t style,
                      GOVAdd::AddedObjects& added) {
    // A box with an unbounded or undefined edge has no corners to mark.
    for (const PageBoxMarksLine& line : lines)
        if (!std::isfinite(line.x0) || !std::isfinite(line.y0) || !std::isfinite(line.x1) ||
            !std::isfinite(line.y1))
            return;
    // All eight segments form one path, so each set adds two objects to the page and not sixteen.
    GOPathSegments segments;
    for (const PageBoxMarksLine& line : lines) {
        segments.MoveTo(GPointBase<double>(line.x0, line.y0));
        segments.LineTo(GPointBase<double>(line.x1, line.y1));
    }
    GODocument* document = page.GetDocument();
    GOContent* content = page.GetContent();
    if (document == nullptr || content == nullptr)
        return;
    // The white border left visible on each side is (1.25 - 0.25) / 2 = 0.5 in the InDesign style
    // and (0.65 - 0.25) / 2 = 0.2 in the other.
    const double widths[2] = {style == GOVAddPageBoxMarks::kInDesign ? 1.25 : 0.65, 0.25};
    // The underlay must be appended first, since later content covers earlier content.
    for (int32_t i = 0; i < 2; ++i) {
        auto path = std::make_unique<GOPath>(GOGraphicsState(), segments, GMatrix());
        path->SetPaintStroke(true);
        path->SetPaintFill(0);
        GOColorSpaceResource* all =
            GOObjectFactory::CreateGraySeparationSpace(document->GetPDFDoc(), GBuffer("All"), 0);
        // Tint 0 is white on every plate, tint 1 black.
        path->SetStrokeColor(GOColorSpec(all, std::make_unique<GOTintValue>(i == 0 ? 0.0 : 1.0)));
        path->SetLineWidth(widths[i]);
        if (style == GOVAddPageBoxMarks::kInDesign)
            path->SetStrokeAdjustment(2);
        else
            path->SetSmoothness(0.001);
        path->SetUserFlags(kGOVAddPageBoxMarksLastAddedFlag);
        // The move empties path, so the pointer for the added list is taken before it. The page
        // content is the owner.
        GOPath* borrowed = path.get();
        content->Append(std::move(path));
        added.Append(borrowed);
    }
}

} // namespace

// The members have to be set before PublishDefaults runs, because it declares their current values
// as the defaults. A virtual call made in a constructor runs this class's own method.
GOVAddPageBoxMarks::GOVAddPageBoxMarks(bool trimMarks, bool bleedMarks, int32_t style)
    : mAddTrimMarks(trimMarks), mAddBleedMarks(bleedMarks), mMarkStyle(style) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kGOVAddPageBoxMarksFlags);
}

GOVAddPageBoxMarks::~GOVAddPageBoxMarks() = default;

GOVisitorBase* GOVAddPageBoxMarks::Clone() const {
    return new GOVAddPageBoxMarks(*this);
}

void GOVAddPageBoxMarks::GetName(GString& out) const {
    LookupLocalizedString(kGOVAddPageBoxMarksName, out);
}

void GOVAddPageBoxMarks::GetDescription(GString& out) const {
    GetName(out);
}

// At least one kind of mark must be on. The text is filled in only on failure.
bool GOVAddPageBoxMarks::Validate(GString& why) const {
    if (mAddTrimMarks || mAddBleedMarks)
        return true;
    LookupLocalizedString(kGOVAddPageBoxMarksNoMarks, why);
    return false;
}

void GOVAddPageBoxMarks::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    record.WriteBool(kAddTrimMarksTag, mAddTrimMarks);
    record.WriteBool(kAddBleedMarksTag, mAddBleedMarks);
    record.WriteLong(kMarkStyleTag, mMarkStyle);
}

// Members are reset first and read only from a version 1 record, so any other record ends with
// trim marks on, bleed marks off and the InDesign style. Publishing at the end brings the named
// settings into line with the members.
bool GOVAddPageBoxMarks::ReadSettings(const GOTaggedRecord& record) {
    mAddTrimMarks = true;
    mAddBleedMarks = false;
    mMarkStyle = kInDesign;
    if (ReadVersions(record) == 1) {
        record.ReadBool(kAddTrimMarksTag, mAddTrimMarks);
        record.ReadBool(kAddBleedMarksTag, mAddBleedMarks);
        record.ReadLong(kMarkStyleTag, mMarkStyle);
    }
    PublishValues();
    return true;
}

void GOVAddPageBoxMarks::PublishDefaults() {
    DeclareSetting(kGOVAddPageBoxMarksTrimKey, PageBoxMarksBool(mAddTrimMarks));
    DeclareSetting(kGOVAddPageBoxMarksBleedKey, PageBoxMarksBool(mAddBleedMarks));
    DeclareSetting(kGOVAddPageBoxMarksStyleKey, PageBoxMarksLong(mMarkStyle));
}

// The counterpart of LoadSettings: it has to run whenever the members change by another way than
// the settings.
void GOVAddPageBoxMarks::PublishValues() {
    SetSetting(kGOVAddPageBoxMarksTrimKey, PageBoxMarksBool(mAddTrimMarks));
    SetSetting(kGOVAddPageBoxMarksBleedKey, PageBoxMarksBool(mAddBleedMarks));
    SetSetting(kGOVAddPageBoxMarksStyleKey, PageBoxMarksLong(mMarkStyle));
}

// A switch without a usable value keeps its member as it is, while the style falls back to
// InDesign.
void GOVAddPageBoxMarks::LoadSettings() {
    if (const auto* v = GetValueAs<bool>(GetSetting(kGOVAddPageBoxMarksTrimKey).Get()))
        mAddTrimMarks = *v;
    if (const auto* v = GetValueAs<bool>(GetSetting(kGOVAddPageBoxMarksBleedKey).Get()))
        mAddBleedMarks = *v;
    const auto* style = GetValueAs<int32_t>(GetSetting(kGOVAddPageBoxMarksStyleKey).Get());
    mMarkStyle = style != nullptr ? *style : kInDesign;
}

// One text names the kinds of marks that are on and one the style. With no kind on, or with a
// style outside the two, the text in question is left out.
void GOVAddPageBoxMarks::ConfigurationCreated() {
    SetMessage(kGOVAddPageBoxMarksMessage);
    if (mAddTrimMarks || mAddBleedMarks)
        LogOwnStringIDNoInstance(GName("Marks"), mAddTrimMarks && mAddBleedMarks
                                                     ? kGOVAddPageBoxMarksBothText
                                                 : mAddTrimMarks ? kGOVAddPageBoxMarksTrimText
                                                                 : kGOVAddPageBoxMarksBleedText);
    if (mMarkStyle == kInDesign || mMarkStyle == kQuarkXPress)
        LogOwnStringIDNoInstance(GName("Style"), mMarkStyle == kInDesign
                                                     ? kGOVAddPageBoxMarksInDesignText
                                                     : kGOVAddPageBoxMarksQuarkText);
}

// The steps select what is still marked as last added, clear that mark and drop the selection
// again, all before this visitor's clone. Placed after it, they would wipe the mark from the new
// paths.
void GOVAddPageBoxMarks::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    const auto append = [&runList](std::unique_ptr<GOVisitorBase> visitor) {
        visitor->ExpandInto(runList);
    };
    append(std::make_unique<GOVSelectLastAdded>());
    append(std::make_unique<GOVSetLastAdded>(0));
    append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kRemoveTop));
    runList.Append(Clone());
}

GRectBase<double> GOVAddPageBoxMarks::MarkArea(const GRectBase<double>& media,
                                               const GRectBase<double>& bleed,
                                               const GRectBase<double>& trim) {
    const double m = kGOVAddPageBoxMarksAreaMargin;
    // As a negated test this also catches an undefined edge, since comparisons with NaN are false.
    // With a trim box from 0 to 600 and a bleed box from -30 to 630, the bleed reaches 30 beyond
    // and the area becomes -23 to 623.
    if (!(bleed.mX0 >= trim.mX0 - m && bleed.mX1 <= trim.mX1 + m && bleed.mY0 >= trim.mY0 - m &&
          bleed.mY1 <= trim.mY1 + m))
        return GRectBase<double>(trim.mX0 - m, trim.mY0 - m, trim.mX1 + m, trim.mY1 + m);
    // A bleed box from 91 to 509 grows to 68 to 532. A media box from 80 to 520 lies inside that
    // and is the area itself; one from 0 to 600 is cut down to 68 to 532.
    const GRectBase<double> grown(bleed.mX0 - m, bleed.mY0 - m, bleed.mX1 + m, bleed.mY1 + m);
    if (grown.mX0 <= media.mX0 && grown.mX1 >= media.mX1 && grown.mY0 <= media.mY0 &&
        grown.mY1 >= media.mY1)
        return media;
    const GRectBase<double> cut(std::max(media.mX0, grown.mX0), std::max(media.mY0, grown.mY0),
                                std::min(media.mX1, grown.mX1), std::min(media.mY1, grown.mY1));
    // Boxes that do not meet would leave an inverted rectangle.
    if (cut.mX0 > cut.mX1 || cut.mY0 > cut.mY1)
        return GRectBase<double>(0, 0, 0, 0);
    return cut;
}

// Marks are drawn only for boxes the page really has. In the corner style both sets end at the
// same distance from their box, 6 + 15 = 3 + 18 = 21.
int32_t GOVAddPageBoxMarks::AddOnVisitPage(GOPage* page, AddedObjects& added) {
    if (page == nullptr)
        return 0;
    PageBoxMarksLine lines[8];
    if (mMarkStyle == kInDesign) {
        if (mAddTrimMarks && page->HasBox(GOPage::kTrimBox)) {
            PageBoxMarksCorners(page->GetBox(GOPage::kTrimBox, false, 0), 6, 15, lines);
            PageBoxMarksDraw(*page, lines, mMarkStyle, added);
        }
        if (mAddBleedMarks && page->HasBox(GOPage::kBleedBox)) {
            PageBoxMarksCorners(page->GetBox(GOPage::kBleedBox, false, 0), 3, 18, lines);
            PageBoxMarksDraw(*page, lines, mMarkStyle, added);
        }
    } else if (mMarkStyle == kQuarkXPress) {
        const GRectBase<double> trim = page->GetBox(GOPage::kTrimBox, false, 0);
        const GRectBase<double> bleed = page->GetBox(GOPage::kBleedBox, false, 0);
        // Trim and bleed marks share one area, so both sets begin at the same outer edges.
        const GRectBase<double> area =
            MarkArea(page->GetBox(GOPage::kMediaBox, false, 0), bleed, trim);
        if (mAddTrimMarks && page->HasBox(GOPage::kTrimBox)) {
            PageBoxMarksEdges(trim, area, 14, lines);
            PageBoxMarksDraw(*page, lines, mMarkStyle, added);
        }
        if (mAddBleedMarks && page->HasBox(GOPage::kBleedBox)) {
            PageBoxMarksEdges(bleed, area, 14, lines);
            PageBoxMarksDraw(*page, lines, mMarkStyle, added);
        }
    }
    // The list decides and not the settings: a page without the wanted box, or with an unbounded
    // one, gets no marks and no report entry.
    if (added.GetCount() == 0)
        return 0;
    AddOwnInstance();
    return kAdded;
}

// The registered prototype has the same values that ReadSettings falls back to.
void CreateAddPageBoxMarks(GOVisitorRegistration&) {
    Register(new GOVAddPageBoxMarks(true, false, GOVAddPageBoxMarks::kInDesign));
}
