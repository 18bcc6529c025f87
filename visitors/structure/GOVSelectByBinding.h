#pragma once

#include "model/GODocument.h"
#include "visitors/framework/GOVDocumentSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the document whose binding (reading direction of its viewer preferences) is the one
// asked for, and then every object of that document.
class GOVSelectByBinding : public GOVDocumentSelect {
public:
    static constexpr int32_t kVisitorID = 3112;
    enum : int32_t { kBindingTag = 1 };

    explicit GOVSelectByBinding(GODocument::Binding binding);
    GOVSelectByBinding(const GOVSelectByBinding& other);
    ~GOVSelectByBinding() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // A stored 2 reads as right, any other value (or none) as left.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool DecideDocument(GODocument* document) override;
    bool SelectObject(GOObject* object) override;

    GODocument::Binding GetBinding() const { return mBinding; }

private:
    GODocument::Binding mBinding;
    bool mSelected;
};

void CreateSelectByBinding(GOVisitorRegistration& registration);
