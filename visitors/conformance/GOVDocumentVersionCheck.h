#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

// A check that looks at the document alone and has one whole-number setting, "Version" (stored
// under tag 1); what the number means is the subclass's.
class GOVDocumentVersionCheck : public GOVDefaultCheck {
public:
    enum : int32_t { kVersionTag = 1 };

    ~GOVDocumentVersionCheck() override;

    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

protected:
    GOVDocumentVersionCheck(int32_t visitorID, uint32_t workflowFlags, int32_t version);
    GOVDocumentVersionCheck(const GOVDocumentVersionCheck& other);

    int32_t GetVersionSetting() const { return mVersionSetting; }

private:
    int32_t mVersionSetting;
};
