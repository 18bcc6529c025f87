#pragma once

#include "core/geometry/GRectBase.h"
#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cstdint>
#include <vector>

class GOPathBase;

// Suggests the settings of the dense-graphics selection for one page: counts the points of all
// path geometry of the page on a grid of 128 by 128 cells laid over an area (bounds inclusive)
// and derives a radius and a number of points from the counts, coarsening the grid while some
// window of 5 by 5 cells holds no point. Run by the selection's pane on its own account; not
// registered.
class GOVCollectDenseGraphicsParams : public GOVisitorBase {
public:
    static constexpr int32_t kStartCells = 128;

    // The outs are borrowed and written when the page is left; either may be null.
    GOVCollectDenseGraphicsParams(const GRectBase<double>& area, int32_t* countOut,
                                  double* radiusOut);
    ~GOVCollectDenseGraphicsParams() override;

    void VisitPage(GOPage* page) override;
    void VisitPathBase(GOPathBase* pathBase) override;
    void LeavePage(GOPage* page) override;
    // The same area and outs, a fresh strategy and handler and an empty grid.
    GOVisitorBase* Clone() const override;

    int32_t GetKind() const override;
    int32_t ModificationFlags() const override;
    bool Validate(GString& why) const override;
    // It reports nothing and changes nothing.
    int32_t GetCategory() const override;
    bool ModifiesDocument() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    // 128 rows of 128 empty cells over the area; infinite cells when a bound is infinite.
    void StartGrid();
    // The points of every sub-path mapped through the path's matrix and the walk's current
    // transformation: one for a move or line, four for a rectangle, three for a curve, two for
    // a short curve.
    void CountPathPoints(GOPathBase& pathBase);
    // Counts the point when it lies in the area.
    void AddPoint(double x, double y);
    // Writes the outs from the grid, coarsening it while a 5 by 5 window stays empty.
    void Evaluate();
    // Merges blocks of 2 by 2 cells; false, changing nothing, when columns or rows are 9 or less.
    bool Coarsen();

    int32_t GetColumns() const { return mColumns; }
    int32_t GetRows() const { return mRows; }
    int32_t GetTotal() const { return mTotal; }
    double GetCellWidth() const { return mCellWidth; }
    double GetCellHeight() const { return mCellHeight; }
    // 0 outside the grid.
    int32_t GetCell(int32_t row, int32_t column) const;

private:
    // The fewest points of any 5 by 5 window.
    int64_t SmallestWindowCount() const;
    void WriteOuts(bool atLeastOne);

    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
    int32_t* mCountOut;
    double* mRadiusOut;
    GRectBase<double> mArea;
    std::vector<std::vector<int32_t>> mGrid;
    int32_t mTotal = 0;
    int32_t mColumns = 0;
    int32_t mRows = 0;
    double mCellWidth = 0;
    double mCellHeight = 0;
};
