#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

// The select of the city-font check: the texts and clipping texts whose font's name (subset
// tags removed) is exactly one of the classic system fonts named after cities ("Athens",
// "Chicago", "Geneva", "London", "New York", "NewYork", "San Francisco", "SanFrancisco",
// "Venice", "Monaco"). Lives only inside its check: it has no id and no settings.
class GOVSelectCityFonts : public GOVDefaultSelect {
public:
    GOVSelectCityFonts();
    GOVSelectCityFonts(const GOVSelectCityFonts& other);
    ~GOVSelectCityFonts() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    bool SelectTextBase(GOTextBase* textBase) override;
};
