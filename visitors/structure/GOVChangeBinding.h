#pragma once

#include "model/GODocument.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Sets the binding (reading direction) of the document's viewer preferences.
class GOVChangeBinding : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2086;
    enum : int32_t { kBindingTag = 1 };

    explicit GOVChangeBinding(GODocument::Binding binding);
    GOVChangeBinding(const GOVChangeBinding& other);
    ~GOVChangeBinding() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    int32_t ModificationFlags() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // Stored as 0 for left and 1 for right; a stored 0 reads as left, anything else as right.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    GODocument::Binding GetBinding() const { return mBinding; }

private:
    GODocument::Binding mBinding;
};

void CreateChangeBinding(GOVisitorRegistration& registration);
