#pragma once

#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Fits each page to a grid of columns and rows: a displayed width (height) that is not one
// column (row) plus a whole number of column (row) and spacing is cut to the nearest such size
// below, or grown to one cell when it is narrower than that, within a quarter point. All boxes
// move their right and top edges by the change, and the contents are scaled into the new page.
class GOVChangeFitPageToRowsCols : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3169;
    static constexpr double kTolerance = 0.25;
    enum : int32_t {
        kFitToColumnsTag = 1,
        kFitToRowsTag = 2,
        kColumnWidthTag = 3,
        kColumnSpacingTag = 4,
        kRowHeightTag = 5,
        kRowSpacingTag = 6,
        kToleranceTag = 7,
        kPageBoxTypeTag = 8,
    };

    GOVChangeFitPageToRowsCols(bool fitToColumns, bool fitToRows, double columnWidth,
                               double columnSpacing, double rowHeight, double rowSpacing,
                               int32_t pageBoxType);
    GOVChangeFitPageToRowsCols(const GOVChangeFitPageToRowsCols& other);
    ~GOVChangeFitPageToRowsCols() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t ChangePage(GOPage* page) override;

    // The length fitted to cells of the size with the gap; false when it fits as it is.
    bool Fit(double length, double cell, double gap, double& fitted) const;

private:
    bool mFitToColumns;
    bool mFitToRows;
    double mColumnWidth;
    double mColumnSpacing;
    double mRowHeight;
    double mRowSpacing;
    int32_t mPageBoxType;
    GOVComparator mLess;
    GOVComparator mGreater;
};

void CreateChangeFitPageToRowsCols(GOVisitorRegistration&);
