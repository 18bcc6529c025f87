#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOPage;
class GOVisitorRegistration;
class GString;

// Reports the pages whose chosen box does not fit a grid of columns (one column width plus whole
// steps of spacing and width) or of rows, within a quarter point; its page-format select chooses
// the pages.
class GOVCheckPageFormat : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3123;
    enum : int32_t {
        kColumnWidthTag = 1,
        kColumnSpacingTag = 2,
        kRowHeightTag = 3,
        kRowSpacingTag = 4,
        kCheckHeightTag = 5,
        kCheckWidthTag = 6,
        kPageBoxTag = 7,
    };

    // The width flag comes before the height flag, as in the select.
    GOVCheckPageFormat(double columnWidth, double columnSpacing, double rowHeight,
                       double rowSpacing, bool checkWidth, bool checkHeight, int32_t pageBox);
    GOVCheckPageFormat(const GOVCheckPageFormat& other);
    ~GOVCheckPageFormat() override;

    double GetColumnWidth() const { return mColumnWidth; }
    double GetColumnSpacing() const { return mColumnSpacing; }
    double GetRowHeight() const { return mRowHeight; }
    double GetRowSpacing() const { return mRowSpacing; }
    bool GetCheckWidth() const { return mCheckWidth; }
    bool GetCheckHeight() const { return mCheckHeight; }
    int32_t GetPageBox() const { return mPageBox; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // Attaches a select made from the values read.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Leaves the attached select as it is.
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckPage(GOPage* page) override;

private:
    void AttachSelect();

    double mColumnWidth;
    double mColumnSpacing;
    double mRowHeight;
    double mRowSpacing;
    bool mCheckWidth;
    bool mCheckHeight;
    int32_t mPageBox;
};

// Registers the prototype: cells of 1 without gaps, both directions, the media box.
void CreateCheckPageFormat(GOVisitorRegistration&);
