#pragma once

#include "report/values/GrObjectID.h"

class GOPage;

// A page, by the index its document shows it at.
class GrPageID : public GrObjectID {
public:
    // -1 without a page.
    explicit GrPageID(const GOPage* page = nullptr);
    ~GrPageID() override;

    // "PageIndex".
    void Read(const GAObject& stored) override;
    GAObject Write(const GADoc& doc) const override;
    uint32_t Hash() const override { return static_cast<uint32_t>(mPageIndex); }
    bool IsEqual(const GrObjectID& other) const override;
    int32_t GetType() const override { return kPage; }
    GrObjectIDPtr Clone() const override;

    int32_t GetPageIndex() const { return mPageIndex; }

private:
    int32_t mPageIndex;
};
