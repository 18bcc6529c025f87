#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Changes nothing but marks each page's content as changed, so that the content is written
// anew; it reports nothing.
class GOVChangeNothing : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 10000;

    GOVChangeNothing();
    GOVChangeNothing(const GOVChangeNothing& other);
    ~GOVChangeNothing() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    int32_t ChangePage(GOPage* page) override;
};

void CreateChangeNothing(GOVisitorRegistration&);
