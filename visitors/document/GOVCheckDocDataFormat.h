#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports a document whose data format is not the wanted one ("DocDataFormat" 1 binary, 2
// ASCII), found by an attached data-format select of the opposite format.
class GOVCheckDocDataFormat : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 1167;
    enum : int32_t { kDocDataFormatTag = 1 };

    explicit GOVCheckDocDataFormat(int32_t dataFormat);
    GOVCheckDocDataFormat(const GOVCheckDocDataFormat& other);
    ~GOVCheckDocDataFormat() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // Reads the format, then attaches a select made from it.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    // The message and the constant "DocFormat": the format the document has.
    void ConfigurationCreated() override;

    int32_t GetDataFormat() const { return mDataFormat; }

private:
    void InstallSelectVisitor();

    int32_t mDataFormat;
};

void CreateCheckDocDataFormat(GOVisitorRegistration& registration);
