/*
 * Builds two stroked paths with the same geometry and appends them to the page content, the wide
 * tint 0 path first and the narrow tint 1 path over it. AddOnVisitPage turns the gap into a
 * rectangle centred on the trim box, and ImpositionMarksPath turns that rectangle into line
 * segments. The gap is the only state, so a clone is a plain copy and there is nothing to store or
 * read.
 */
#include "visitors/document/GOVAddImpositionSpecificMarks.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOLineState.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <memory>

namespace {

std::unique_ptr<GOPath> ImpositionMarksPath(const GRectBase<double>& r, double centre,
                                            const GMatrix& toUser, GOColorSpaceResource* all,
                                            double tint, double width) {
    using Marks = GOVAddImpositionSpecificMarks;
    GOPathSegments segments;
    for (const double x : {r.mX0, centre, r.mX1}) {
        segments.MoveTo(GPointBase<double>(x, r.mY0 - Marks::kOffset));
        segments.LineTo(GPointBase<double>(x, r.mY0 - Marks::kOffset - Marks::kLength));
        segments.MoveTo(GPointBase<double>(x, r.mY1 + Marks::kOffset));
        segments.LineTo(GPointBase<double>(x, r.mY1 + Marks::kOffset + Marks::kLength));
    }
    auto path = std::make_unique<GOPath>(GOGraphicsState(), segments, toUser);
    path->SetPaintFill(0);
    path->SetPaintStroke(true);
    path->SetStrokeColor(GOColorSpec(all, std::make_unique<GOTintValue>(tint)));
    path->SetLineWidth(width);
    path->SetStrokeAdjustment(GOLineState::kStrokeAdjustmentOn);
    path->SetUserFlags(GOVSetLastAdded::kLastAddedFlag);
    return path;
}

} // namespace

GOVAddImpositionSpecificMarks::GOVAddImpositionSpecificMarks(double gap) : mGap(gap) {}

GOVAddImpositionSpecificMarks::GOVAddImpositionSpecificMarks(
    const GOVAddImpositionSpecificMarks& other) = default;

GOVAddImpositionSpecificMarks::~GOVAddImpositionSpecificMarks() = default;

GOVisitorBase* GOVAddImpositionSpecificMarks::Clone() const {
    return new GOVAddImpositionSpecificMarks(*this);
}

void GOVAddImpositionSpecificMarks::WriteSettings(const GOTaggedRecord&) const {}

bool GOVAddImpositionSpecificMarks::ReadSettings(const GOTaggedRecord&) {
    return true;
}

int32_t GOVAddImpositionSpecificMarks::AddOnVisitPage(GOPage* page, AddedObjects& added) {
    if (page == nullptr || page->GetDocument() == nullptr)
        return 0;
    GOContent* content = page->GetContent();
    if (content == nullptr)
        return 0;
    const GRectBase<double> t = page->GetBox(GOPage::kTrimBox, false, GOPage::kPageMatrixSpace);
    // For a trim box from x = 0 to 1200 and a gap of 20, c is 600 and r runs from 590 to 610.
    const double c = (t.mX0 + t.mX1) / 2;
    const double h = mGap / 2;
    const GRectBase<double> r(c - h, t.mY0, c + h, t.mY1);
    // The marks are drawn in the page's oriented space.
    GMatrix toUser;
    page->GetPageMatrix(toUser);
    // The page matrix leads into the oriented space; the paths need the way back to the space of
    // the page content.
    toUser.Invert();
    GSharedObject<GOColorSpaceResource> all(GOObjectFactory::CreateGraySeparationSpace(
        page->GetDocument()->GetPDFDoc(), GBuffer("All"), 0));
    // Later content paints over earlier content, so the wide line has to come first. It shows
    // (1.25 - 0.25) / 2 = 0.5 on either side of the thin one.
    for (const auto& [tint, width] :
         {std::pair<double, double>(0, kWhiteWidth), std::pair<double, double>(1, kBlackWidth)}) {
        std::unique_ptr<GOPath> path = ImpositionMarksPath(r, c, toUser, all.Get(), tint, width);
        // The list gets its plain pointer before the move, because path is null afterwards.
        added.Append(path.get());
        content->Append(std::move(path));
    }
    content->SetChanged();
    return 0;
}
