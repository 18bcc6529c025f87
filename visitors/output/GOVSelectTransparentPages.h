#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Selects the pages on which anything is transparent as the plain transparency selection sees
// it. A page whose only transparency is its own page group is not selected: the group alone
// changes nothing on the page.
class GOVSelectTransparentPages : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 3148;

    GOVSelectTransparentPages();
    GOVSelectTransparentPages(const GOVSelectTransparentPages& other);
    ~GOVSelectTransparentPages() override;

    // The answer for the last page asked about.
    bool GetLastPageTransparent() const { return mLastPageTransparent; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectPage(GOPage* page) override;

private:
    bool mLastPageTransparent;
};

void CreateSelectTransparentPages(GOVisitorRegistration&);
