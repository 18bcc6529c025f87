#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "visitors/library/GOVComputerVisionImage.h"

#include <cstdint>

class GRange;
template <typename T>
class GTable;

// One place where the finder saw the reference image: a value of the engine's and the four
// corners of the match in pixels of the page image.
struct FindImageMatch {
    int32_t mValue = 0;
    int32_t mPoints[4][2] = {};

    // The smallest pixel rectangle holding the four corners (left, top as x0, y0).
    GRectBase<int32_t> Bounds() const;
};

// The engine's matcher of one visitor: keeps a reference image and looks for it in page images.
class GOVComputerVisionImageFinder : public GOVComputerVisionObject {
public:
    GOVComputerVisionImageFinder() = default;
    ~GOVComputerVisionImageFinder() override;

    // Whether the image can serve as reference (the pane offers a grabbed piece of a page).
    virtual bool AcceptReference(const GOVComputerVisionImageHandle& image) = 0;
    // Loads the reference of a document run: 0 loaded; 1 to 10 the image could not be loaded;
    // 11 it holds too little to match against; other codes are the engine's.
    virtual int32_t LoadReference(const GOVComputerVisionImageHandle& image) = 0;
    virtual bool HasReference() const = 0;
    // The matches in the page image within the areas of interest, whose size in pixels lies
    // between min and max (outside them without between; min and max 0: any size), whose
    // similarity in percent and rotation in degrees lie in the ranges. False: the search failed.
    virtual bool Find(const GOVComputerVisionImageHandle& page,
                      const GTable<GRectBase<double>>& areas, bool between, int32_t minPixels,
                      int32_t maxPixels, const GRange& similarity, const GRange& rotations,
                      GTable<FindImageMatch>& matches, GTable<FindImageMatch>& others) = 0;
    virtual void EndDocument() = 0;
};

using GOVComputerVisionImageFinderHandle = GSharedObject<GOVComputerVisionImageFinder>;
