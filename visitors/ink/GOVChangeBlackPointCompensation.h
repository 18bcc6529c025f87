/*
 * Declares a visitor that carries a single integer state and acts on page elements through one
 * hook, ChangeElement. The settings, publishing and record overrides sit beside that hook, with
 * kStateTag as the tag declared for records.
 */
#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Sets the black-point compensation of every element of the page and soft-mask contents: off,
// default or on (the element's codes 0, 1 and 2).
class GOVChangeBlackPointCompensation : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4972;
    enum : int32_t { kStateTag = 1 };

    GOVChangeBlackPointCompensation();
    explicit GOVChangeBlackPointCompensation(int32_t state);
    GOVChangeBlackPointCompensation(const GOVChangeBlackPointCompensation& other);
    ~GOVChangeBlackPointCompensation() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeElement(GOElement* element) override;

    int32_t GetState() const { return mState; }

private:
    // Private and without a setter: outside code picks the state at construction and can
    // afterwards only read it through GetState.
    int32_t mState;
};

void CreateChangeBlackPointCompensation(GOVisitorRegistration&);
