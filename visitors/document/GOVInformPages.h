#pragma once

#include "core/localization/GRange.h"
#include "visitors/framework/GOVDefaultInform.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports, once per document, how many pages it has and which pages the run passed to it
// ("1-3,5,7-9").
class GOVInformPages : public GOVDefaultInform {
public:
    static constexpr int32_t kVisitorID = 1213;

    GOVInformPages();
    GOVInformPages(const GOVInformPages& other);
    ~GOVInformPages() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void InformPage(GOPage* page) override;
    void EndOfDocument(GODocument* document) override;
    void ConfigurationCreated() override;
    int32_t GetCategory() const override;

    // Indexes of the pages reached; once the document is left, their page numbers.
    const GRange& GetPagesReached() const { return mPages; }

private:
    GRange mPages;
};

void CreateInformPages(GOVisitorRegistration& registration);
