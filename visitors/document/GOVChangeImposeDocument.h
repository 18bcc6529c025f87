#pragma once

#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <vector>

class GOCloneStrategy;
class GODocument;
class GOForm;
class GOPage;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Imposes the selected pages two-up on new sheet pages, left and right of a gutter, in booklet
// (printer-spread) or consecutive (reader-spread) order for left or right binding. The sheets
// are appended with media, trim and bleed boxes, each placed page shows its trim area and, away
// from the spine, what its chosen box holds beyond it; printer marks may be added. The pages
// placed are removed afterwards.
class GOVChangeImposeDocument : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4923;
    enum SpreadType : int32_t { kPrinterSpreads = 0, kReaderSpreads = 1 };
    enum BindingEdge : int32_t { kBindingFromDocument = 0, kBindingLeft = 1, kBindingRight = 2 };
    enum : int32_t {
        kSpreadTypeTag = 1,
        kGutterWidthTag = 2,
        kSourcePageBoxTag = 3,
        kBindingEdgeTag = 4,
        kEnforceBleedMarginTag = 5,
        kBleedMarginTag = 6,
        kInsertPrinterMarksTag = 7,
        kSizeSignatureManuallyTag = 8,
        kSignatureWidthTag = 9,
        kSignatureHeightTag = 10,
    };
    // A blank half of a sheet in the padded page list.
    static constexpr int32_t kBlank = -1;

    // The four entries of one sheet from the padded list, as (left, right) of each side.
    struct SheetSides {
        int32_t left1;
        int32_t right1;
        int32_t left2;
        int32_t right2;
    };
    // The sheet boxes in the sheet's space.
    struct SheetBoxes {
        GRectBase<double> media;
        GRectBase<double> trim;
        GRectBase<double> bleed;
    };

    GOVChangeImposeDocument();
    // The settings and the record configurations, as the logging base copies its own; the page
    // list starts empty.
    GOVChangeImposeDocument(const GOVChangeImposeDocument& other);
    ~GOVChangeImposeDocument() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void PrepareRun() override;

    // Gathers the page; nothing changes yet.
    int32_t ChangePage(GOPage* page) override;
    // The imposition of the pages gathered.
    void LeaveDocument(GODocument* document) override;

    // The page list padded as the spread type asks: a blank first for reader spreads, then
    // blanks up to a multiple of four.
    static std::vector<int32_t> PaddedPageList(const std::vector<int32_t>& pages,
                                               int32_t spreadType);
    // The halves of sheet k of the padded list; binding 2 is right binding, any other left.
    static SheetSides SidesOfSheet(const std::vector<int32_t>& padded, int32_t sheet,
                                   int32_t spreadType, int32_t binding);

    int32_t GetSpreadType() const { return mSpreadType; }
    double GetGutterWidth() const { return mGutterWidth; }
    int32_t GetSourcePageBox() const { return mSourcePageBox; }
    int32_t GetBindingEdge() const { return mBindingEdge; }
    bool GetEnforceBleedMargin() const { return mEnforceBleedMargin; }
    double GetBleedMargin() const { return mBleedMargin; }
    bool GetInsertPrinterMarks() const { return mInsertPrinterMarks; }
    bool GetSizeSignatureManually() const { return mSizeSignatureManually; }
    double GetSignatureWidth() const { return mSignatureWidth; }
    double GetSignatureHeight() const { return mSignatureHeight; }
    const std::vector<int32_t>& GetPageList() const { return mPages; }

    GrRecordConfiguration* GetLeftPagesRecord() const { return mLeftPages; }
    GrRecordConfiguration* GetLeftEmptyRecord() const { return mLeftEmpty; }
    GrRecordConfiguration* GetRightPagesRecord() const { return mRightPages; }
    GrRecordConfiguration* GetRightEmptyRecord() const { return mRightEmpty; }

private:
    // True when a sheet side was added; the pages placed on the sheets go into placed.
    bool Impose(GODocument& document, const std::vector<int32_t>& pages,
                std::vector<int32_t>& placed);
    // False when the page is a blank, or names no page of the document as it was.
    bool IsPage(GODocument& document, int32_t entry, int32_t pageCount) const;
    bool ComputeSheetBoxes(GODocument& document, const SheetSides& sides, int32_t pageCount,
                           SheetBoxes& boxes) const;
    void AddSheetSide(GODocument& document, const SheetBoxes& boxes, int32_t left, int32_t right,
                      int32_t pageCount, GOCloneStrategy& strategy, std::vector<int32_t>& placed);
    // The form of the placed page, null for a blank half.
    GOForm* PlaceHalf(GODocument& document, GOPage& sheet, const GRectBase<double>& half,
                      int32_t entry, bool rightHalf, int32_t pageCount, GOCloneStrategy& strategy,
                      std::vector<int32_t>& placed);
    // A placed page in the context of its form, an empty half in that of the sheet page.
    void ReportHalf(GOForm* form, int32_t entry, bool rightHalf);
    void RemoveSourcePages(GODocument& document, std::vector<int32_t> placed);

    int32_t mSpreadType;
    double mGutterWidth;
    int32_t mSourcePageBox;
    int32_t mBindingEdge;
    bool mEnforceBleedMargin;
    double mBleedMargin;
    bool mInsertPrinterMarks;
    bool mSizeSignatureManually;
    double mSignatureWidth;
    double mSignatureHeight;
    std::vector<int32_t> mPages;
    GrRecordConfiguration* mLeftPages;
    GrRecordConfiguration* mLeftEmpty;
    GrRecordConfiguration* mRightPages;
    GrRecordConfiguration* mRightEmpty;
};

void CreateChangeImposeDocument(GOVisitorRegistration& registration);
