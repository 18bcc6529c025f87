#pragma once

#include "core/containers/GTable.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports, once per document, the types of the action dictionaries hanging from the catalog
// that are not allowed.
class GOVCheckActions : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3211;
    enum : int32_t { kAllowedTag = 1 };

    GOVCheckActions();
    // The types not to report, without duplicates.
    explicit GOVCheckActions(const GTable<int32_t>& allowed);
    GOVCheckActions(const GOVCheckActions& other);
    ~GOVCheckActions() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // Version 1 when every type is reported (no list); else 3 when the list holds a type of
    // version 3, else 2.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    const GTable<int32_t>& GetAllowed() const { return mAllowed; }

private:
    void FinishConstruction();
    bool IsAllowed(int32_t type) const;

    GTable<int32_t> mAllowed;
};

void CreateCheckActions(GOVisitorRegistration& registration);
