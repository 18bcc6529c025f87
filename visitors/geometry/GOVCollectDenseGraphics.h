#pragma once

#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"

#include <cstdint>
#include <memory>
#include <unordered_set>

class GOContentObject;

// The paths and clipping paths that lie in dense areas of a page.
using GOVDenseSet = std::unordered_set<const GOContentObject*>;

// Run over one page: lays a grid of cells a fifth of the window wide (at least 5 by 5) over the
// media box, counts the nodes of every path and clipping path per cell (a curve's control points
// included), marks the cells of every 5 by 5 window whose count reaches the threshold scaled to
// the window's area, and leaves in the dense set the paths none of whose nodes inside the box
// lies in an unmarked cell. Only cells that hold nodes are kept and only windows over them are
// judged, so memory and time follow the nodes, not the size of the page. A media box with an
// edge that is not finite, or a window that is not positive, finds nothing.
class GOVCollectDenseGraphics : public GOVDefault {
public:
    GOVCollectDenseGraphics(int32_t threshold, double windowSize, GOVDenseSet& dense);
    ~GOVCollectDenseGraphics() override;

    void VisitPage(GOPage* page) override;
    void LeavePage(GOPage* page) override;
    void VisitPathBase(GOPathBase* pathBase) override;
    GOProcessingStrategy& GetProcessingStrategy() override;
    GExceptionHandler& GetExceptionHandler() override;

    // The grid of the last page: columns, rows and the node count a window must reach.
    int64_t GetColumns() const { return mColumns; }
    int64_t GetRows() const { return mRows; }
    double GetThresholdCount() const { return mThresholdCount; }

private:
    struct Grid;
    void AddNode(const GOContentObject* path, double x, double y);

    int32_t mThreshold;
    double mWindowSize;
    GOVDenseSet& mDense;
    bool mValid;
    double mX0, mY0, mX1, mY1;
    int64_t mColumns;
    int64_t mRows;
    double mCellWidth;
    double mCellHeight;
    double mThresholdCount;
    std::unique_ptr<Grid> mGrid;
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};
