#pragma once

#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cstdint>

// Copies each object's current selection into bit 0x1 of its user flags, so that a later step
// can still tell what was selected after the selection stack moved on. Built in code by the
// fixes that need it; never registered.
class GOVSelectStackToUser : public GOVisitorBase {
public:
    static constexpr uint32_t kSelectedFlag = 1;

    GOVSelectStackToUser();
    GOVSelectStackToUser(const GOVSelectStackToUser& other);
    ~GOVSelectStackToUser() override;

    GOVisitorBase* Clone() const override;
    int32_t GetKind() const override;
    int32_t GetCategory() const override;
    bool ModifiesDocument() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }

    void VisitObject(GOObject* object) override;

private:
    GOProcessingStrategyDefault mStrategy;
};
