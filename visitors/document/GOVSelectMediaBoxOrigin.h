#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the pages whose media box, as stored, does not start at the origin (within 0.001).
// Only the pages: the objects on them are left unselected.
class GOVSelectMediaBoxOrigin : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4510;

    GOVSelectMediaBoxOrigin();
    GOVSelectMediaBoxOrigin(const GOVSelectMediaBoxOrigin& other);
    ~GOVSelectMediaBoxOrigin() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // No settings: nothing is stored.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectPage(GOPage* page) override;
};

void CreateSelectMediaBoxOrigin(GOVisitorRegistration&);
