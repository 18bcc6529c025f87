#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOOutputIntent;
class GOVisitorRegistration;
template <typename T>
class GTable;

// Finds output intents of the document and of its pages that carry dot-gain data: a
// MixingHints dictionary with a DotGain dictionary. One finding per such intent; each marks the
// shared PDF/X state violated.
class GOVCheckOutputIntentDotGain : public GOVDefaultCheck,
                                    public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4965;

    GOVCheckOutputIntentDotGain();
    // Shares the PDF/X state.
    GOVCheckOutputIntentDotGain(const GOVCheckOutputIntentDotGain& other);
    ~GOVCheckOutputIntentDotGain() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // No settings of its own.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckDocument(GODocument* document) override;
    void CheckPage(GOPage* page) override;
    void ConfigurationCreated() override;

    // Whether the intent's MixingHints holds a DotGain dictionary; unreadable entries count as
    // none.
    static bool HasDotGain(const GOOutputIntent& intent);

private:
    void ReportIntents(const GTable<GOOutputIntent*>& intents);
};

void CreateCheckOutputIntentDotGain(GOVisitorRegistration& registration);
