#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Marks every selected content as changed, so that writing it drops the resources it no longer
// uses.
class GOVChangeCleanRes : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4336;

    GOVChangeCleanRes();
    GOVChangeCleanRes(const GOVChangeCleanRes& other);
    ~GOVChangeCleanRes() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t ChangeContent(GOContent* content) override;
};

void CreateChangeCleanRes(GOVisitorRegistration&);
