#pragma once

#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects pages, and the objects on them, whose box is not made of whole columns (its width) or
// whole rows (its height): narrower than one column, or a remainder beyond the tolerance of 0.25
// after the first column and any number of further columns with their gaps.
class GOVSelectByPageFormat : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4223;
    enum : int32_t {
        kColumnWidthTag = 1,
        kColumnSpacingTag = 2,
        kRowHeightTag = 3,
        kRowSpacingTag = 4,
        kCheckHeightTag = 5,
        kCheckWidthTag = 6,
        kPageBoxTag = 7,
    };

    // The width flag comes before the height flag.
    GOVSelectByPageFormat(double columnWidth, double columnSpacing, double rowHeight,
                          double rowSpacing, bool checkWidth, bool checkHeight, int32_t pageBox);
    GOVSelectByPageFormat(const GOVSelectByPageFormat& other);
    ~GOVSelectByPageFormat() override;

    double GetColumnWidth() const { return mColumnWidth; }
    double GetColumnSpacing() const { return mColumnSpacing; }
    double GetRowHeight() const { return mRowHeight; }
    double GetRowSpacing() const { return mRowSpacing; }
    bool GetCheckWidth() const { return mCheckWidth; }
    bool GetCheckHeight() const { return mCheckHeight; }
    int32_t GetPageBox() const { return mPageBox; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectPage(GOPage* page) override;
    bool SelectObject(GOObject* object) override;

private:
    // Whether an extent breaks the rule of one side.
    bool BreaksSide(double extent, double unit, double spacing) const;

    double mColumnWidth;
    double mColumnSpacing;
    double mRowHeight;
    double mRowSpacing;
    bool mCheckHeight;
    bool mCheckWidth;
    int32_t mPageBox;
    GOVComparator mLess;
    GOVComparator mGreater;
    bool mLastResult;
};

void CreateSelectByPageFormat(GOVisitorRegistration&);
