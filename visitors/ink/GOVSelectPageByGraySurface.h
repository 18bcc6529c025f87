#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// "Select page by gray surface": renders the page box with about 50,000 pixels over paper white
// and selects the page, with all its objects, by how its share of coloured pixels compares with
// a reference share; a pixel is gray when its chroma in Lab is within the gray tolerance.
// Percentages are published; members and records hold fractions.
class GOVSelectPageByGraySurface : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4838;
    enum : int32_t {
        kReferenceSurfaceTag = 1,
        kCompareOperatorTag = 2,
        kGrayToleranceTag = 3,
        kPageBoxTypeTag = 4,
    };

    GOVSelectPageByGraySurface();
    // The reference share and the tolerance as fractions.
    GOVSelectPageByGraySurface(int32_t compareOperator, double referenceSurface,
                               double grayTolerance, int32_t pageBoxType);
    GOVSelectPageByGraySurface(const GOVSelectPageByGraySurface& other);
    ~GOVSelectPageByGraySurface() override;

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

    // The resolution that gives the box about 50,000 pixels; 0 for a box without a usable one.
    static double Resolution(double width, double height);

    int32_t GetCompareOperator() const { return mCompareOperator; }
    double GetReferenceSurface() const { return mReferenceSurface; }
    double GetGrayTolerance() const { return mGrayTolerance; }
    int32_t GetPageBoxType() const { return mPageBoxType; }
    bool GetAnswer() const { return mAnswer; }
    // The coloured share of the last page, counting having stopped once past the reference.
    double GetLastColouredShare() const { return mLastShare; }

private:
    void Declare(bool declare);

    int32_t mCompareOperator;
    double mReferenceSurface;
    double mGrayTolerance;
    int32_t mPageBoxType;
    bool mAnswer = false;
    double mLastShare = 0;
};

void CreateSelectPageByGraySurface(GOVisitorRegistration&);
