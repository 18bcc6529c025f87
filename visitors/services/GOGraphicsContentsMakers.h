#pragma once

#include "core/text/GString.h"
#include "model/GOException.h"

#include <cstdint>
#include <functional>
#include <memory>

class GMatrix;
class GOVisitorBase;
template <typename T>
class GRectBase;

// The three visitors that graphics contents run belong to visitor families built above this
// library: the select of a form's contents, the collector of clipped bounding boxes and the
// matrix change. Each family fills its slot at its module start; an empty slot makes the
// operation that needs it fail with GOGraphicsContentsMakers::kVisitorMissing. Process-wide and
// unlocked, like the rest of the walk's state.
class GOGraphicsContentsMakers {
public:
    // The id of the failure of an operation whose visitor no family has installed.
    static constexpr int32_t kVisitorMissing = 1112040;

    // The failure of an empty slot: its message names the visitor, as no string table holds
    // the names of visitors of later families.
    class MissingVisitor : public GOSimpleException {
    public:
        explicit MissingVisitor(const char* visitorName);
        ~MissingVisitor() override;
        GLocalizedMessage GetMessage() const override;
        const GString& GetVisitorName() const { return mVisitorName; }

    private:
        GString mVisitorName;
    };

    using SelectMaker = std::function<std::unique_ptr<GOVisitorBase>()>;
    // The collector unites the boxes it visits into the rectangle, which outlives it.
    using BoundingBoxMaker = std::function<std::unique_ptr<GOVisitorBase>(GRectBase<double>&)>;
    using MatrixMaker = std::function<std::unique_ptr<GOVisitorBase>(const GMatrix&)>;

    // An empty function empties the slot.
    static void SetSelectContentsFromFormMaker(SelectMaker maker);
    static void SetClippedBoundingBoxMaker(BoundingBoxMaker maker);
    static void SetChangeMatrixMaker(MatrixMaker maker);

    static bool HasSelectContentsFromFormMaker();
    static bool HasClippedBoundingBoxMaker();
    static bool HasChangeMatrixMaker();

    // Each raises kVisitorMissing, naming the visitor, when its slot is empty or its maker gives
    // no visitor.
    static std::unique_ptr<GOVisitorBase> MakeSelectContentsFromForm();
    static std::unique_ptr<GOVisitorBase> MakeClippedBoundingBox(GRectBase<double>& out);
    static std::unique_ptr<GOVisitorBase> MakeChangeMatrix(const GMatrix& matrix);

    // Raises kVisitorMissing for the first empty slot of those named.
    static void RequireClippedBoundingBox();
    static void RequireAll();
};
