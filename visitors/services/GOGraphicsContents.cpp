/*
 * Keeps clones of page objects in a form of the scratch document and moves or scales them for a
 * preview. SetObjects builds the form and its bounds, FitInto derives a matrix from those bounds
 * and the target, and ApplyMatrix runs that matrix over the form and collects the bounds again.
 * FitInto therefore depends on bounds left by one of the other two. Both of those check the
 * visitor slots before touching any member, and notify the observers last, when form and bounds
 * are up to date.
 */
#include "visitors/services/GOGraphicsContents.h"

#include "core/geometry/GMatrix.h"
#include "model/GOCloneStrategyMergeRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOForm.h"
#include "visitors/framework/GOVChangeLoggerNull.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/services/GOGraphicsContentsMakers.h"

#include <climits>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Objects taken into graphics contents, and the elements the transformation runs on.
constexpr int32_t kGraphicsContentsObjectKinds = 12;
constexpr int32_t kGraphicsContentsElementKinds = 18;
constexpr double kGraphicsContentsFitTolerance = 0.1;
// A ratio meant as 1.1, or a shift meant as 0.1, lands a hair beyond the tolerance in binary:
// it still counts as within.
constexpr double kGraphicsContentsFitSlack = 1e-9;

GODocument& GraphicsContentsScratchDocument() {
    GODocument* scratch = GODocument::ScratchDocument();
    if (scratch == nullptr)
        throw GOSimpleException(GORenderingContents::kNoScratchDocument);
    return *scratch;
}

// The scratch document as current document for the lifetime of the scope.
class GraphicsContentsScratchContext {
public:
    explicit GraphicsContentsScratchContext(GODocument& scratch)
        : mToken(GOContextStack::SetCurrentDocument(&scratch)) {}
    // A copied scope would pop the same token twice.
    GraphicsContentsScratchContext(const GraphicsContentsScratchContext&) = delete;
    GraphicsContentsScratchContext& operator=(const GraphicsContentsScratchContext&) = delete;
    ~GraphicsContentsScratchContext() { GOContextStack::Pop(mToken); }

private:
    GOContextStack::Token mToken;
};

// The change logger's instance mode switched off for the lifetime of the scope.
class GraphicsContentsLoggerModeOff {
public:
    // The earlier mode is saved and put back, not simply switched on, so nested scopes restore
    // correctly.
    GraphicsContentsLoggerModeOff() : mSaved(GOVChangeLoggerNull::SetInstanceMode(false)) {}
    GraphicsContentsLoggerModeOff(const GraphicsContentsLoggerModeOff&) = delete;
    GraphicsContentsLoggerModeOff& operator=(const GraphicsContentsLoggerModeOff&) = delete;
    ~GraphicsContentsLoggerModeOff() { GOVChangeLoggerNull::RestoreInstanceMode(mSaved); }

private:
    bool mSaved;
};

// Subtracting two infinities of the same sign would give NaN, so an infinite side makes the whole
// extent infinite.
double GraphicsContentsExtent(double low, double high) {
    if (std::isinf(low) || std::isinf(high))
        return std::numeric_limits<double>::infinity();
    return high - low;
}

// The subtraction is done in double because the 32-bit one could overflow: -2000000000 to
// 2000000000 gives 4000000000.
double GraphicsContentsTargetExtent(int32_t low, int32_t high) {
    if (low == INT_MIN || high == INT_MAX)
        return std::numeric_limits<double>::infinity();
    return static_cast<double>(high) - static_cast<double>(low);
}

// The collector writes into the caller's rectangle through a reference and is destroyed on return.
// It is made before the content is looked at, so an empty slot raises even for a form without
// content.
void CollectGraphicsContentsBounds(GOForm& form, GRectBase<double>& bounds) {
    std::unique_ptr<GOVisitorBase> collector =
        GOGraphicsContentsMakers::MakeClippedBoundingBox(bounds);
    GOContent* content = form.GetContent();
    if (content == nullptr)
        return;
    for (int32_t i = 0; i < content->GetCount(); ++i)
        if (GOContentObject* object = content->GetAt(i))
            object->Process(*collector);
}

} // namespace

GOGraphicsContents::GOGraphicsContents(bool fit) : mFit(fit) {}

GOGraphicsContents::~GOGraphicsContents() = default;

void GOGraphicsContents::SetObjects(const std::vector<GOObject*>& objects) {
    // Asked first, so that an empty slot raises before anything is cloned.
    GOGraphicsContentsMakers::RequireClippedBoundingBox();
    GODocument& scratch = GraphicsContentsScratchDocument();
    const GOObjectKindSet wanted(kGraphicsContentsObjectKinds);
    std::vector<GOContentObject*> taken;
    for (GOObject* object : objects) {
        if (object == nullptr || !object->GetKindSet().Intersects(wanted))
            continue;
        if (auto* contentObject = dynamic_cast<GOContentObject*>(object))
            taken.push_back(contentObject);
    }
    // Built aside and taken only once complete, so that a failure keeps the previous form.
    GOCloneStrategyMergeRes strategy(scratch.GetPDFDoc());
    auto form = std::make_unique<GOForm>(scratch, taken, strategy);
    GRectBase<double> bounds;
    CollectGraphicsContentsBounds(*form, bounds);
    {
        // The scratch document is current only while the form is written; the block ends the scope
        // before the members change and the observers run.
        const GraphicsContentsScratchContext context(scratch);
        form->MakeUnique(true, false);
    }
    mGraphicsForm = std::move(form);
    mBounds = bounds;
    Notify(kContentsChanged);
}

void GOGraphicsContents::ApplyMatrix(const GMatrix& matrix) {
    // Must come before the bounds are reset: if it raises, form and bounds are still the previous
    // ones.
    GOGraphicsContentsMakers::RequireAll();
    if (!mGraphicsForm)
        return;
    GODocument& scratch = GraphicsContentsScratchDocument();
    const GraphicsContentsLoggerModeOff loggerMode;
    // The collector unites boxes into this rectangle, so the old bounds would otherwise remain
    // part of the result.
    mBounds = GRectBase<double>();
    // The order matters: the selection is built first, then the matrix is applied, and only then
    // is the box collected, so the bounds describe the moved objects. The last operator removes
    // the top selection before the next object starts again with kSelectAll.
    std::vector<std::unique_ptr<GOVisitorBase>> visitors;
    visitors.push_back(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kSelectAll));
    visitors.push_back(GOGraphicsContentsMakers::MakeSelectContentsFromForm());
    visitors.push_back(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kAnd));
    visitors.push_back(GOGraphicsContentsMakers::MakeChangeMatrix(matrix));
    visitors.push_back(GOGraphicsContentsMakers::MakeClippedBoundingBox(mBounds));
    visitors.push_back(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kRemoveTop));
    const GraphicsContentsScratchContext context(scratch);
    const GOObjectKindSet elements(kGraphicsContentsElementKinds);
    if (GOContent* content = mGraphicsForm->GetContent()) {
        for (int32_t i = 0; i < content->GetCount(); ++i) {
            GOContentObject* object = content->GetAt(i);
            if (object == nullptr || !object->GetKindSet().Intersects(elements))
                continue;
            // Each object passes through the whole sequence before the next one begins, since the
            // visitors build on the selection left by the one before.
            for (const std::unique_ptr<GOVisitorBase>& visitor : visitors)
                object->Process(*visitor);
        }
    }
    // Takes the bounds just collected, so it has to follow the loop. Without content the loop is
    // skipped and the bounds passed are empty.
    mGraphicsForm->CopyResource(mBounds);
    mGraphicsForm->MakeUnique(true, false);
    Notify(kContentsChanged);
}

// With fitting on, contents of 200 by 100 at the origin and a target of 0 to 100 both ways give
// scale min(0.5, 1) = 0.5, dx = 50 - 50 = 0 and dy = 50 - 25 = 25. The contents then cover 0 to
// 100 across and 25 to 75 down the other axis, centred.
void GOGraphicsContents::FitInto(const GRectBase<int32_t>& target) {
    const double width = GraphicsContentsExtent(mBounds.mX0, mBounds.mX1);
    const double height = GraphicsContentsExtent(mBounds.mY0, mBounds.mY1);
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // extents. The empty bounds before SetObjects stop here too.
    if (!(width > 0) || !(height > 0))
        return;
    double scale = 1;
    if (mFit) {
        const double targetWidth = GraphicsContentsTargetExtent(target.mX0, target.mX1);
        const double targetHeight = GraphicsContentsTargetExtent(target.mY0, target.mY1);
        scale = std::fmin(targetWidth / width, targetHeight / height);
    }
    // The centre is taken from the scaled bounds because the matrix scales before it shifts.
    const double dx = (static_cast<double>(target.mX0) + static_cast<double>(target.mX1)) / 2 -
                      (mBounds.mX0 * scale + mBounds.mX1 * scale) / 2;
    const double dy = (static_cast<double>(target.mY0) + static_cast<double>(target.mY1)) / 2 -
                      (mBounds.mY0 * scale + mBounds.mY1 * scale) / 2;
    // Unbounded contents or targets give no matrix that could be written.
    if (!std::isfinite(scale) || !std::isfinite(dx) || !std::isfinite(dy))
        return;
    const double limit = kGraphicsContentsFitTolerance + kGraphicsContentsFitSlack;
    // A scale of 1.05 with shifts of 0.05 leaves the form alone and notifies nobody; a scale of
    // 0.85 is 0.15 off and is applied.
    if (std::fabs(scale - 1) > limit || std::fabs(dx) > limit || std::fabs(dy) > limit)
        ApplyMatrix(GMatrix(scale, 0, 0, scale, dx, dy));
}
