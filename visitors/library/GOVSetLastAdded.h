#pragma once

#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cstdint>

class GString;

// Marks or unmarks every object of every content it is offered as last added, whatever the
// selection says: add and edit fixes clear the mark before they run and set it on what they
// make, so that a later selection finds exactly the new objects.
class GOVSetLastAdded : public GOVisitorBase {
public:
    static constexpr int32_t kVisitorID = 4342;
    // The user-flags value of the mark.
    static constexpr uint32_t kLastAddedFlag = 2;

    // A non-zero mode sets the mark, 0 clears it.
    explicit GOVSetLastAdded(int32_t mode);
    GOVSetLastAdded(const GOVSetLastAdded& other);
    ~GOVSetLastAdded() override;

    GOVisitorBase* Clone() const override;
    int32_t GetKind() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    int32_t GetCategory() const override;
    bool ModifiesDocument() const override;
    // Nothing is stored, so a stored action always clears.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }

    void VisitObject(GOObject* object) override;

    int32_t GetMode() const { return mMode; }

private:
    GOProcessingStrategyDefault mStrategy;
    int32_t mMode;
};

// Registers the prototype, which clears.
void CreateSetLastAdded();
