#pragma once

#include "model/GODocument.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports the document whose binding is the one given, found by an attached binding select.
class GOVCheckBinding : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3113;
    enum : int32_t { kBindingTag = 1 };

    explicit GOVCheckBinding(GODocument::Binding binding);
    GOVCheckBinding(const GOVCheckBinding& other);
    ~GOVCheckBinding() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // Stored as the value itself; a stored 2 reads as right, anything else as left.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Takes "Binding" but leaves the select as it is.
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    GODocument::Binding GetBinding() const { return mBinding; }

private:
    GODocument::Binding mBinding;
};

void CreateCheckBinding(GOVisitorRegistration& registration);
