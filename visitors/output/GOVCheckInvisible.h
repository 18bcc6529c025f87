#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports every text and path painted neither by fill nor by stroke, in page and form
// contents, as the invisible-object selection it carries picks them.
class GOVCheckInvisible : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3138;

    GOVCheckInvisible();
    GOVCheckInvisible(const GOVCheckInvisible& other);
    ~GOVCheckInvisible() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // Stores nothing.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;
};

void CreateCheckInvisible(GOVisitorRegistration&);
