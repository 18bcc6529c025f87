#pragma once

#include "visitors/framework/GOVDefaultInform.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports, page by page, the five page boxes as the page dictionary holds them (an empty text
// for a box it lacks), the rotation inherited through the page tree and the user unit.
class GOVInformPageBoxes : public GOVDefaultInform {
public:
    static constexpr int32_t kVisitorID = 4331;

    GOVInformPageBoxes();
    GOVInformPageBoxes(const GOVInformPageBoxes& other);
    ~GOVInformPageBoxes() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void InformPage(GOPage* page) override;
    void ConfigurationCreated() override;
    int32_t GetCategory() const override;
};

void CreateInformPageBoxes(GOVisitorRegistration& registration);
