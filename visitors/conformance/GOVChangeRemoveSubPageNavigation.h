/*
 * Declares a change visitor that works page by page: ChangePage is the only object callback it
 * overrides, so other object kinds are left to GOVDefaultChange, and the free function at the end
 * takes the registration object.
 */
#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Removes the sub-page navigation (/PresSteps) of each page.
class GOVChangeRemoveSubPageNavigation : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4967;

    GOVChangeRemoveSubPageNavigation();
    GOVChangeRemoveSubPageNavigation(const GOVChangeRemoveSubPageNavigation& other);
    ~GOVChangeRemoveSubPageNavigation() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t ChangePage(GOPage* page) override;
    void ConfigurationCreated() override;
};

void CreateChangeRemoveSubPageNavigation(GOVisitorRegistration& registration);
