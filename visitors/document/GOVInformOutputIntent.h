#pragma once

#include "visitors/document/GOVInformLogWhenRun.h"

#include <cstdint>

class GOOutputIntent;
class GOVisitorRegistration;
template <typename T>
class GTable;

// Reports every output intent of the catalog (page index -1) and of each page: its subtype,
// the descriptive entries it has as pairs of a label and a text, and the labels of the entries
// a complete intent needs but lacks. Each intent of a list is a finding of its own: its index in
// the list is the serial of the report object id.
class GOVInformOutputIntent : public GOVInformLogWhenRun {
public:
    static constexpr int32_t kVisitorID = 4333;

    GOVInformOutputIntent();
    GOVInformOutputIntent(const GOVInformOutputIntent& other);
    ~GOVInformOutputIntent() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void InformPage(GOPage* page) override;
    void InformDocument(GODocument* document) override;
    int32_t NothingFoundMessageID() const override;
    void GetName(GString& out) const override;
    void ConfigurationCreated() override;
    GrObjectIDPtr CurrentObjectID() override;
    int32_t GetCategory() const override;

    // The index of the intent last reported within its list.
    int32_t GetIntentIndex() const { return mIndex; }

private:
    void ReportIntents(const GTable<GOOutputIntent*>& intents, int32_t pageIndex);
    void ReportIntent(GOOutputIntent& intent, int32_t pageIndex);

    int32_t mIndex;
};

void CreateInformOutputIntent(GOVisitorRegistration& registration);
