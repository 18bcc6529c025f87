#pragma once

#include "core/text/GString.h"
#include "visitors/framework/GOVSettings.h"

#include <cstdint>

class GOVisitorRegistration;

// Opens a report context for the actions after it: every record configuration made while the
// context is open wraps its message in the context's text (a message id, or a custom text when
// the id is 0). It touches no object; all it does happens when the run prepares its logging.
class GOVSetReportContext : public GOVSettings {
public:
    static constexpr int32_t kVisitorID = 4326;
    // "%Context%": wraps nothing.
    static constexpr int32_t kDefaultContext = 4309880;

    explicit GOVSetReportContext(int32_t contextId);
    GOVSetReportContext(const GOVSetReportContext& other);
    ~GOVSetReportContext() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // Tag 0 the context id; tag 1 the custom text, stored only when the id is 0. A record with
    // an id alone is written as version 1.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    // Pushes the context onto the current report database's chain; while the messages are
    // being collected it makes its own configuration instead.
    void PrepareRecordConfiguration() override;
    void ConfigurationCreated() override;

    int32_t GetContextID() const { return mContextID; }
    void SetContextID(int32_t contextId) { mContextID = contextId; }
    const GString& GetCustomText() const { return mCustomText; }
    void SetCustomText(const GString& text) { mCustomText = text; }

private:
    int32_t mContextID;
    GString mCustomText;
};

void CreateSetReportContext(GOVisitorRegistration& registration);
