#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// "Select colorants": selects no page objects, but sets the colorant selection of every page it
// visits to all colorants (mode 0) or to no colorant at all (mode 1 and any other mode).
class GOVSelectColorants : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4928;
    enum : int32_t { kModeTag = 1 };
    enum Mode : int32_t { kSelectAll = 0, kDeselectAll = 1 };

    explicit GOVSelectColorants(int32_t mode);
    GOVSelectColorants(const GOVSelectColorants& other);
    ~GOVSelectColorants() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void GetName(GString& out) const override;
    // "Select all colorants" in mode 0, "Deselect all colorants" in mode 1, the name otherwise.
    void GetDescription(GString& out) const override;

    // Sets the page's colorant state (all colorants in mode 0, none otherwise); the answer is
    // true in mode 1 only.
    bool SelectPage(GOPage* page) override;

    int32_t GetMode() const { return mMode; }
    void SetMode(int32_t mode) { mMode = mode; }

private:
    int32_t mMode;
};

void CreateSelectColorants(GOVisitorRegistration& registration);
