#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// "Check contents compression": one finding per page whose content streams are not all
// Flate-compressed; the content-compression select it owns finds the pages.
class GOVCheckContentCompression : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 2098;

    GOVCheckContentCompression();
    GOVCheckContentCompression(const GOVCheckContentCompression& other);
    ~GOVCheckContentCompression() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckPage(GOPage* page) override;
};

void CreateCheckContentCompression(GOVisitorRegistration&);
