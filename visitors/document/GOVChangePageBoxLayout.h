#pragma once

#include "core/containers/GTable.h"
#include "model/GOPage.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Rewrites the boxes of every page whose box layout breaks the rules of a purpose: for screen
// viewing the page takes the size of its first box of a search order and loses its production
// boxes; for press the trim box takes that size and bleed and media box are grown to their
// least offsets; for PDF/X the boxes are nested as the version asks, a missing trim box
// optionally made from the media box and four offsets.
class GOVChangePageBoxLayout : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3178;
    enum : int32_t {
        kPurposeTag = 1,
        kMinMediaOffsetTag = 2,
        kMinBleedOffsetTag = 3,
        kWhatWithCropBoxTag = 4,
        kFirstOrderTag = 5,
        kPDFXVersionTag = 10,
        kSetMissingTrimBoxTag = 11,
        kTrimBoxOffsetLeftTag = 12,
        kTrimBoxOffsetRightTag = 13,
        kTrimBoxOffsetTopTag = 14,
        kTrimBoxOffsetBottomTag = 15,
    };
    static constexpr int32_t kOrderLength = 5;

    // Without an order the search order is art, trim, crop, bleed and media box.
    GOVChangePageBoxLayout(int32_t purpose, double minMediaOffset, double minBleedOffset,
                           int32_t cropRule, const GTable<GOPage::PageBoxType>* order,
                           int32_t pdfxVersion, bool setMissingTrimBox, double trimLeft,
                           double trimRight, double trimTop, double trimBottom);
    ~GOVChangePageBoxLayout() override;

    int32_t GetPurpose() const { return mPurpose; }
    const GTable<GOPage::PageBoxType>& GetOrder() const { return mOrder; }
    int32_t GetPDFXVersion() const { return mPDFXVersion; }
    bool GetSetMissingTrimBox() const { return mSetMissingTrimBox; }
    // Left, right, top, bottom.
    const double* GetTrimBoxOffsets() const { return mTrimOffsets; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t ChangePage(GOPage* page) override;

private:
    // The first box of the order the page holds, clipped to the media box.
    GRectBase<double> ReferenceBox(const GOPage& page) const;
    int32_t ChangeForScreen(GOPage& page) const;
    int32_t ChangeForPress(GOPage& page) const;
    int32_t ChangeForPDFX(GOPage& page) const;

    int32_t mPurpose;
    double mMinMediaOffset;
    double mMinBleedOffset;
    int32_t mCropRule;
    GTable<GOPage::PageBoxType> mOrder;
    int32_t mPDFXVersion;
    bool mSetMissingTrimBox;
    double mTrimOffsets[4];
};

// Registers the prototype: screen viewing, no offsets, no crop box or one equal to the media
// box, the default search order, PDF/X-1a:2001, no trim box made.
void CreateChangePageBoxLayout(GOVisitorRegistration&);
