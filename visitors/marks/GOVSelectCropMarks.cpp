/*
 * Detects the crop marks of a page, keeps them as a list of segments and selects the paths and
 * sub-paths that match one of them. SelectPage gets the inner and outer box from mSupport and
 * appends the marks of the wanted boxes to mMarks; SelectPath and SelectSubPath read that list and
 * select nothing while it is empty. The two choices and the detection settings in mSupport go
 * through one shared GOCropMarksSettings for storing, publishing and loading.
 */
#include "visitors/marks/GOVSelectCropMarks.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/marks/GOMarkSegments.h"

#include <cmath>

namespace {

const int32_t kSelectCropMarksName = 494480;
const int32_t kSelectCropMarksBoth = 494558;
const int32_t kSelectCropMarksBleed = 494559;
const int32_t kSelectCropMarksInvalid = 494557;

const GOCropMarksSettings& SelectCropMarksSettings() {
    // Built on the first call and shared by the instances, which pass in their own values each
    // time.
    static const GOCropMarksSettings settings("SelectTrimMarks", "SelectBleedMarks");
    return settings;
}

bool CropNear(double a, double b) {
    return GComparisonTolerance::IsNearlyEqual(a, b);
}

} // namespace

GOVSelectCropMarks::GOVSelectCropMarks() : mSelectTrimMarks(true), mSelectBleedMarks(true) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(mSupport.GetVeriformFlags());
    SetSubID(1);
}

// The page's marks are copied too, with their pointers to the same paths; here these pointers are
// only compared, not followed.
GOVSelectCropMarks::GOVSelectCropMarks(const GOVSelectCropMarks& other)
    : GOVDefaultSelect(other), mSelectTrimMarks(other.mSelectTrimMarks),
      mSelectBleedMarks(other.mSelectBleedMarks), mSupport(other.mSupport), mPaths(other.mPaths),
      mMarks(other.mMarks) {}

GOVSelectCropMarks::~GOVSelectCropMarks() = default;

GOVisitorBase* GOVSelectCropMarks::Clone() const {
    auto* copy = new GOVSelectCropMarks(*this);
    copy->PublishValues();
    return copy;
}

int32_t GOVSelectCropMarks::GetVersion() const {
    return 3;
}

void GOVSelectCropMarks::GetName(GString& out) const {
    LookupLocalizedString(kSelectCropMarksName, out);
}

void GOVSelectCropMarks::GetDescription(GString& out) const {
    // Trim marks alone use the plain name as description, and so does the case where neither kind
    // is chosen.
    const int32_t id = mSelectTrimMarks && mSelectBleedMarks ? kSelectCropMarksBoth
                       : mSelectBleedMarks                   ? kSelectCropMarksBleed
                                                             : kSelectCropMarksName;
    LookupLocalizedString(id, out);
}

bool GOVSelectCropMarks::Validate(GString& why) const {
    // At least one colour and one kind of mark are needed, as otherwise nothing could be selected.
    // The text in why is set only on failure.
    if (GOCropMarksSettings::AnyColor(mSupport) && (mSelectTrimMarks || mSelectBleedMarks))
        return true;
    LookupLocalizedString(kSelectCropMarksInvalid, why);
    return false;
}

void GOVSelectCropMarks::WriteSettings(const GOTaggedRecord& record) const {
    GOCropMarksSettings::Write(record, GetID(), mSelectTrimMarks, mSelectBleedMarks, mSupport);
}

bool GOVSelectCropMarks::ReadSettings(const GOTaggedRecord& record) {
    GOCropMarksSettings::Read(*this, record, mSelectTrimMarks, mSelectBleedMarks, mSupport);
    PublishValues();
    return true;
}

void GOVSelectCropMarks::PublishDefaults() {
    SelectCropMarksSettings().Put(*this, false, mSelectTrimMarks, mSelectBleedMarks, mSupport);
}

void GOVSelectCropMarks::PublishValues() {
    SelectCropMarksSettings().Put(*this, true, mSelectTrimMarks, mSelectBleedMarks, mSupport);
}

void GOVSelectCropMarks::LoadSettings() {
    SelectCropMarksSettings().Load(*this, mSelectTrimMarks, mSelectBleedMarks, mSupport);
}

void GOVSelectCropMarks::AppendMarks(const GOCropMarkBox& box) {
    // GetMarks fills all eight entries, so the array and the insert below must keep the same
    // count. The marks are added to those present: trim and bleed together give 16.
    GOCropMark marks[8];
    box.GetMarks(marks);
    mMarks.insert(mMarks.end(), marks, marks + 8);
}

bool GOVSelectCropMarks::SelectPage(GOPage* page) {
    // Cleared before the null test and the detection, so marks of the previous page cannot match
    // here if either ends early.
    mMarks.clear();
    if (page == nullptr)
        return false;
    try {
        GProgressSection section(0);
        GOCropMarkBox inner, outer;
        const int32_t found = mSupport.Detect(*page, mPaths, inner, outer);
        // One box found is the inner one, and the outer box counts only when two were found. With
        // a result of 1 and only bleed marks chosen, mMarks stays empty and nothing on the page is
        // selected.
        if (found >= 1 && mSelectTrimMarks)
            AppendMarks(inner);
        if (found == 2 && mSelectBleedMarks)
            AppendMarks(outer);
    } catch (const GException&) {
        // A failure is handed to the handler and the visit goes on; if Detect threw, mMarks is
        // still empty.
        GetExceptionHandler().HandleException();
    }
    return false;
}

bool GOVSelectCropMarks::MatchesBox(const GRectBase<double>& box) const {
    for (const GOCropMark& m : mMarks) {
        if (CropNear(m.y0, box.mY0) && CropNear(m.y1, box.mY1)) {
            // With both y values equal, the x ends may differ, but by the same amount. For a mark
            // from 10 to 30, a box from 9.5 to 30.5 passes this first test with 0.5 at each end,
            // while 9.5 to 30 fails with 0.5 and 0. Since signs are dropped, IsNearlyEqualPair
            // must agree as well.
            if (CropNear(std::fabs(m.x0 - box.mX0), std::fabs(m.x1 - box.mX1)) &&
                IsNearlyEqualPair(m.x0, m.x1, box.mX0, box.mX1, 1.0, false))
                return true;
        } else if (CropNear(m.x0, box.mX0) && CropNear(m.x1, box.mX1)) {
            // The same test with the axes exchanged, for a mark that agrees with the box in x and
            // may differ in y.
            if (CropNear(std::fabs(m.y0 - box.mY0), std::fabs(m.y1 - box.mY1)) &&
                IsNearlyEqualPair(m.y0, m.y1, box.mY0, box.mY1, 1.0, false))
                return true;
        }
    }
    return false;
}

bool GOVSelectCropMarks::SelectPath(GOPath* path) {
    if (path == nullptr || mMarks.empty())
        return false;
    // A path that supplied a mark is taken by identity; the box comparison after the loop catches
    // others drawn in the same place.
    for (const GOCropMark& m : mMarks)
        if (m.path == path)
            return true;
    return MatchesBox(MarkOutlineBox(*path));
}

bool GOVSelectCropMarks::SelectSubPath(GOSubPath* subPath) {
    if (subPath == nullptr || mMarks.empty())
        return false;
    return MatchesBox(MarkOutlineBox(*subPath));
}

void CreateSelectCropMarks(GOVisitorRegistration&) {
    Register(new GOVSelectCropMarks());
}
