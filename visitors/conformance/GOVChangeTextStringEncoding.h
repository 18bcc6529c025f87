#pragma once

#include "pdf/objects/GADocParams.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GADoc;
class GOVisitorRegistration;

// Re-encodes the text strings reachable from the catalog and the Info dictionary into the form
// of the setting, and sets the document's save option so that strings made later follow it.
class GOVChangeTextStringEncoding : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4901;
    enum : int32_t { kStringEncodingTag = 1 };

    explicit GOVChangeTextStringEncoding(GADocParams::StringEncoding encoding);
    GOVChangeTextStringEncoding(const GOVChangeTextStringEncoding& other);
    ~GOVChangeTextStringEncoding() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    int32_t ChangeDocument(GODocument* document) override;

    GADocParams::StringEncoding GetStringEncoding() const { return mEncoding; }

    // Sets the save option and replaces the strings; answers how many were replaced.
    static int32_t ReencodeStrings(const GADoc& doc, GADocParams::StringEncoding encoding);

private:
    GADocParams::StringEncoding mEncoding;
};

void CreateChangeTextStringEncoding(GOVisitorRegistration& registration);
