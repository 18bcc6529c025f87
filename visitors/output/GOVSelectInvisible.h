#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects texts and paths that are painted neither by fill nor by stroke: text in an
// invisible rendering mode, paths that only clip. Nothing else is selected.
class GOVSelectInvisible : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4202;

    GOVSelectInvisible();
    GOVSelectInvisible(const GOVSelectInvisible& other);
    ~GOVSelectInvisible() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // Stores nothing.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;
};

void CreateSelectInvisible(GOVisitorRegistration&);
