#pragma once

#include "visitors/framework/GOVDefaultInform.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports, once per document, which stream filters its objects use, whether its data is ASCII
// or binary, and whether any stream is filtered. Metadata streams do not count.
class GOVInformFilterFormatCompr : public GOVDefaultInform {
public:
    static constexpr int32_t kVisitorID = 1208;

    GOVInformFilterFormatCompr();
    GOVInformFilterFormatCompr(const GOVInformFilterFormatCompr& other);
    ~GOVInformFilterFormatCompr() override;

    // The report text of a filter kind code (0 to 8; any other code is "Unknown filter").
    static int32_t FilterMessageOfKind(int32_t kind);

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void EndOfDocument(GODocument* document) override;
    void ConfigurationCreated() override;
    int32_t GetCategory() const override;
};

void CreateInformFilterFormatCompr(GOVisitorRegistration& registration);
