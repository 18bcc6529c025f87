#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GOBleedDecisions;
class GOCloneStrategyDeepClipping;
class GOContentObject;
class GOElement;
class GOForm;

// Fills the bleed strip of every side whose decision is mirroring with a mirror image of the
// artwork next to the trim line: the qualifying objects are copied into a side copy of the page's
// artwork, mirrored about a line just inside the inner line and limited to the strip; with
// corners, the corner between two mirrored sides gets a copy mirrored about both lines. The
// objects themselves are cut at the inner line, and the copies and the artwork end up together in
// one knockout group. One instance serves one page.
class GOVChangeMirrorObjectsIntoBleed : public GOVDefault {
public:
    // Both are borrowed.
    GOVChangeMirrorObjectsIntoBleed(GOBleedDecisions& decisions,
                                    GTable<GOContentObject*>* addedObjects);
    ~GOVChangeMirrorObjectsIntoBleed() override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    void VisitPage(GOPage* page) override;
    void EnterForm(GOForm* form) override;
    void VisitElement(GOElement* element) override;
    void LeaveForm(GOForm* form) override;
    void LeavePage(GOPage* page) override;

    // A text, or an element clipped by text, while mirroring text is off.
    bool IsExcludedText(const GOElement& element) const;
    bool Mirrorable(int32_t side, const GOElement& element) const;
    // Whether the element is cut at the inner line of the side.
    bool IsMirrorTarget(int32_t side, const GOElement& element) const;
    // The side's matrix becomes the current display matrix, then the scale and shift, then back.
    void SetMirrorMatrix(int32_t side, double sx, double sy, double tx, double ty);
    const GMatrix& GetMirrorMatrix(int32_t side) const;

    static int32_t Next(int32_t side) { return (side + 1) % 4; }
    static int32_t Prev(int32_t side) { return (side + 3) % 4; }

private:
    using Holder = std::unique_ptr<GOForm>;

    std::unique_ptr<GOForm> MakeCornerCopy(int32_t side);
    std::unique_ptr<GOForm> MakeSideCopy(int32_t side);
    void FinishCopy(GOForm& copy, const GRectBase<double>& box);
    bool IsMirroredSide(int32_t side) const;
    void Append(GOForm& parent, std::unique_ptr<GOContentObject> object) const;
    std::unique_ptr<GOContentObject> CloneOf(const GOElement& element) const;
    void PopCopy(std::vector<Holder>& stack, Holder& root);
    void ClipPass(GOPage& page, const std::function<bool(const GOElement&)>& select,
                  const GOPathSegments& outline);

    GOBleedDecisions* mDecisions;
    GTable<GOContentObject*>* mAddedObjects;
    std::array<Holder, 4> mCornerRoots;
    std::array<std::vector<Holder>, 4> mCornerStacks;
    std::array<Holder, 4> mSideRoots;
    std::array<std::vector<Holder>, 4> mSideStacks;
    std::array<GOPathSegments, 4> mSideClips;
    std::array<GMatrix, 4> mMirrorMatrices;
    std::unique_ptr<GOCloneStrategyDeepClipping> mCloneStrategy;
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};
