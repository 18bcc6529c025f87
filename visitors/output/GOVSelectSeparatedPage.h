#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

// Selects the pages that carry separation information (a page dictionary with SeparationInfo,
// the mark of one separation of a pre-separated document) and everything on them. Not
// registered by itself: the pre-separated-page check builds it; no settings.
class GOVSelectSeparatedPage : public GOVDefaultSelect {
public:
    GOVSelectSeparatedPage();
    // Copies the flag of the page last visited.
    GOVSelectSeparatedPage(const GOVSelectSeparatedPage& other);
    ~GOVSelectSeparatedPage() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectPage(GOPage* page) override;
    // Every object of the page follows the page.
    bool SelectObject(GOObject* object) override;

    // Whether the page dictionary has SeparationInfo, whatever its value.
    static bool HasSeparationInfo(const GOPage& page);

private:
    bool mPageSeparated;
};
