#pragma once

#include "visitors/framework/GOVDocumentSelect.h"

#include <cstdint>

// The select of the document-flag checks. Type 1 (needs repair) selects the document when its
// repaired-on-open flag equals the expected value; type 2 (optimized for Fast Web View) when
// its linearized flag differs from it.
class GOVSelectDocumentFlags : public GOVDocumentSelect {
public:
    enum : int32_t { kNeedsRepair = 1, kFastWebView = 2 };
    enum : int32_t { kNeedsRepairID = 4216, kFastWebViewID = 4217 };

    GOVSelectDocumentFlags(int32_t type, bool value);
    GOVSelectDocumentFlags(const GOVSelectDocumentFlags& other);
    ~GOVSelectDocumentFlags() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool DecideDocument(GODocument* document) override;

    int32_t GetType() const { return mType; }
    bool GetValue() const { return mValue; }

private:
    int32_t mType;
    bool mValue;
};
