#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "pdf/objects/GAObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOFunction;
class GOVisitorRegistration;
class GString;

// Gives every selected element one device-dependent rendering parameter grabbed beforehand from
// a sample object: the black generation, the halftone, the transfer functions or the
// undercolour removal. An action list keeps the grabbed values as a sample path in its object
// repository.
class GOVChangeExtGState : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2073;
    enum : int32_t { kBlackGeneration = 0, kHalftone = 1, kTransfer = 2, kUndercolorRemoval = 3 };
    enum : int32_t { kTypeTag = 1, kHasBGTag = 2, kHasHTTag = 3, kHasTRTag = 4, kHasUCRTag = 5 };

    GOVChangeExtGState();
    ~GOVChangeExtGState() override;

    int32_t GetType() const { return mType; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // The parameter of "Type" must have been grabbed; the message leaves %1 to the caller.
    bool Validate(GString& why) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeElement(GOElement* element) override;

private:
    void Publish(bool declare);

    int32_t mType;
    bool mHasBG;
    bool mHasHT;
    bool mHasTR;
    bool mHasUCR;
    GSharedObject<GOFunction> mBlackGeneration;
    GSharedObject<GOFunction> mUndercolorRemoval;
    GAObject mHalftone;
    GTable<GSharedObject<GOFunction>> mTransfers;
};

// Registers the prototype: 0.
void CreateChangeExtGState(GOVisitorRegistration&);
