#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// "Select page by ink coverage (non-Black only)": renders the page box at 72 dpi and selects
// the page, with all its objects, when no ink other than black reaches the reference coverage in
// any square window: the pages that print in black only in practice.
class GOVSelectPageByNonBlackInkCoverage : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4837;
    enum : int32_t { kReferenceCoverageTag = 1, kWindowSideTag = 2, kPageBoxTypeTag = 3 };

    GOVSelectPageByNonBlackInkCoverage();
    GOVSelectPageByNonBlackInkCoverage(int32_t referenceCoverage, double windowSide,
                                       int32_t pageBoxType);
    GOVSelectPageByNonBlackInkCoverage(const GOVSelectPageByNonBlackInkCoverage& other);
    ~GOVSelectPageByNonBlackInkCoverage() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectPage(GOPage* page) override;
    bool SelectObject(GOObject* object) override;
    bool SelectOnLeavePage(GOPage* page) override;

    // Pixels of the measuring window's side: the side cut to whole points, less one from 2 on.
    static int32_t WindowPixels(double windowSide);

    int32_t GetReferenceCoverage() const { return mReferenceCoverage; }
    double GetWindowSide() const { return mWindowSide; }
    int32_t GetPageBoxType() const { return mPageBoxType; }
    bool GetAnswer() const { return mAnswer; }

private:
    void Declare(bool declare);

    int32_t mReferenceCoverage;
    double mWindowSide;
    int32_t mPageBoxType;
    bool mAnswer = false;
};

void CreateSelectPageByNonBlackInkCoverage(GOVisitorRegistration&);
