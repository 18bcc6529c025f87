#pragma once

#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

class GOObject;
class GpgCompound;

// Element -> the compound it owns, keyed by the element's address.
using GOVElementCompounds = std::unordered_map<const GOObject*, std::unique_ptr<GpgCompound>>;

// For every painted element of a page (paths, images, inline images, shadings and forms) the
// region it really paints, in display space: its own area within all the clip paths that apply
// to it and within the boxes of the forms around it. Clip texts limit nothing here. An element
// reported again replaces its earlier region; an element without any region (a shading that is
// neither clipped nor inside a form, a path that is neither stroked nor filled) gets no entry.
class GOVGetElementIntersectionsWithEdge : public GOVDefault {
public:
    // The table is borrowed.
    explicit GOVGetElementIntersectionsWithEdge(GOVElementCompounds* target);
    ~GOVGetElementIntersectionsWithEdge() override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    void VisitShading(GOShading* shading) override;
    void VisitInlineImage(GOInlineImage* inlineImage) override;
    void VisitImage(GOImage* image) override;
    void VisitPath(GOPath* path) override;
    void EnterForm(GOForm* form) override;
    void LeaveForm(GOForm* form) override;

    // The intersection of the clip paths that clip the element (groups searched member by
    // member), in display space; null without any clip path.
    static std::unique_ptr<GpgCompound> ClipRegion(const GOElement& element);

private:
    void PushMark();
    void PopToMark();
    void PushRegion(std::unique_ptr<GpgCompound> region);
    void PushClip(const GOElement& element);
    void Report(const GOObject& element);

    GOVElementCompounds* mTarget;
    std::vector<std::unique_ptr<GpgCompound>> mRegions;
    std::vector<size_t> mMarks;
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};
