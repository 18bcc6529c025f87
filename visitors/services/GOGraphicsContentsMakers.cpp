/*
 * Holds three process-wide maker functions and creates visitors through them, so that the code
 * running the visitors needs no knowledge of their classes. The setters must have filled the slots
 * before a Make call, which otherwise throws an exception carrying the visitor's name. The Require
 * calls make the same slot test without creating anything, which lets a caller fail before it
 * changes its own state.
 */
#include "visitors/services/GOGraphicsContentsMakers.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVisitorBase.h"

#include <utility>

namespace {

// A default std::function is empty, so each slot counts as not installed until its setter runs.
struct GraphicsContentsMakerSlots {
    GOGraphicsContentsMakers::SelectMaker select;
    GOGraphicsContentsMakers::BoundingBoxMaker boundingBox;
    GOGraphicsContentsMakers::MatrixMaker matrix;
};

// The function-local static is built on first use, so a setter called during static initialisation
// still finds constructed slots.
GraphicsContentsMakerSlots& GraphicsContentsSlots() {
    static GraphicsContentsMakerSlots slots;
    return slots;
}

[[noreturn]] void ThrowGraphicsContentsVisitorMissing(const char* visitorName) {
    throw GOGraphicsContentsMakers::MissingVisitor(visitorName);
}

constexpr const char* kSelectContentsFromFormName = "GOVSelectContentsFromForm";
constexpr const char* kClippedBoundingBoxName = "GOVGetClippedBoundingBox";
constexpr const char* kChangeMatrixName = "GOVChangeMatrix";

} // namespace

// All three visitors share one failure id; only the stored name tells them apart.
GOGraphicsContentsMakers::MissingVisitor::MissingVisitor(const char* visitorName)
    : GOSimpleException(kVisitorMissing), mVisitorName(visitorName) {}

GOGraphicsContentsMakers::MissingVisitor::~MissingVisitor() = default;

GLocalizedMessage GOGraphicsContentsMakers::MissingVisitor::GetMessage() const {
    return GLocalizedMessage(mVisitorName + GString(" is not installed"));
}

void GOGraphicsContentsMakers::SetSelectContentsFromFormMaker(SelectMaker maker) {
    GraphicsContentsSlots().select = std::move(maker);
}

void GOGraphicsContentsMakers::SetClippedBoundingBoxMaker(BoundingBoxMaker maker) {
    GraphicsContentsSlots().boundingBox = std::move(maker);
}

void GOGraphicsContentsMakers::SetChangeMatrixMaker(MatrixMaker maker) {
    GraphicsContentsSlots().matrix = std::move(maker);
}

bool GOGraphicsContentsMakers::HasSelectContentsFromFormMaker() {
    return static_cast<bool>(GraphicsContentsSlots().select);
}

bool GOGraphicsContentsMakers::HasClippedBoundingBoxMaker() {
    return static_cast<bool>(GraphicsContentsSlots().boundingBox);
}

bool GOGraphicsContentsMakers::HasChangeMatrixMaker() {
    return static_cast<bool>(GraphicsContentsSlots().matrix);
}

std::unique_ptr<GOVisitorBase> GOGraphicsContentsMakers::MakeSelectContentsFromForm() {
    std::unique_ptr<GOVisitorBase> visitor;
    // Calling an empty std::function would throw std::bad_function_call, so the slot is tested
    // first. An empty slot and a maker that returns null then both end in the null test below.
    if (HasSelectContentsFromFormMaker())
        visitor = GraphicsContentsSlots().select();
    if (!visitor)
        ThrowGraphicsContentsVisitorMissing(kSelectContentsFromFormName);
    return visitor;
}

std::unique_ptr<GOVisitorBase>
GOGraphicsContentsMakers::MakeClippedBoundingBox(GRectBase<double>& out) {
    std::unique_ptr<GOVisitorBase> visitor;
    if (HasClippedBoundingBoxMaker())
        visitor = GraphicsContentsSlots().boundingBox(out);
    if (!visitor)
        ThrowGraphicsContentsVisitorMissing(kClippedBoundingBoxName);
    return visitor;
}

std::unique_ptr<GOVisitorBase> GOGraphicsContentsMakers::MakeChangeMatrix(const GMatrix& matrix) {
    std::unique_ptr<GOVisitorBase> visitor;
    if (HasChangeMatrixMaker())
        visitor = GraphicsContentsSlots().matrix(matrix);
    if (!visitor)
        ThrowGraphicsContentsVisitorMissing(kChangeMatrixName);
    return visitor;
}

// Tests the slot only: a maker that is installed but returns null is still reported later, by the
// Make call.
void GOGraphicsContentsMakers::RequireClippedBoundingBox() {
    if (!HasClippedBoundingBoxMaker())
        ThrowGraphicsContentsVisitorMissing(kClippedBoundingBoxName);
}

// The slots are tested in the order select, bounding box, matrix, and the first empty one is
// named. With only the bounding box installed, the exception names GOVSelectContentsFromForm.
void GOGraphicsContentsMakers::RequireAll() {
    if (!HasSelectContentsFromFormMaker())
        ThrowGraphicsContentsVisitorMissing(kSelectContentsFromFormName);
    RequireClippedBoundingBox();
    if (!HasChangeMatrixMaker())
        ThrowGraphicsContentsVisitorMissing(kChangeMatrixName);
}
