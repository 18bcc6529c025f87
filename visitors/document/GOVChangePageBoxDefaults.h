#pragma once

#include "model/GOPageBoxFallbacks.h"
#include "visitors/framework/GOVSettings.h"

#include <cstdint>

class GOVisitorRegistration;

// Decides which box stands in for a crop, art, trim or bleed box that a page does not hold, for
// every action after it: each page it visits takes its own copy of the record, and the document
// takes the record when the walk enters and leaves it. The run's start, end and reset give the
// current document its initial record back.
class GOVChangePageBoxDefaults : public GOVSettings {
public:
    static constexpr int32_t kVisitorID = 4785;
    // One tag per fallback; no version tag.
    enum : int32_t { kCropTag = 2, kArtTag = 3, kTrimTag = 4, kBleedTag = 5 };

    // The initial record.
    GOVChangePageBoxDefaults();
    GOVChangePageBoxDefaults(const GOVChangePageBoxDefaults& other);
    ~GOVChangePageBoxDefaults() override;

    const GOPageBoxFallbacks& GetDefaults() const { return mDefaults; }
    void SetDefaults(const GOPageBoxFallbacks& defaults) { mDefaults = defaults; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    void VisitDocument(GODocument* document) override;
    void VisitPage(GOPage* page) override;
    void LeaveDocument(GODocument* document) override;
    void PrepareRun() override;
    // Also drops the current page's own copy.
    void ResetRunState() override;
    // The current page drops its own copy.
    void BeginDocument() override;
    void FinishRun() override;

private:
    GOPageBoxFallbacks mDefaults;
};

void CreateChangePageBoxDefaults(GOVisitorRegistration&);
