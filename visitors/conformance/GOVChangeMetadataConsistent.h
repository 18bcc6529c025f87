#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Makes the Info dictionary and the XMP metadata agree, each standard entry taking the value of
// the more recent place; without "AllowMultipleAuthors" only the first XMP creator stays.
class GOVChangeMetadataConsistent : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4382;
    enum : int32_t { kAllowMultipleAuthorsTag = 1 };

    explicit GOVChangeMetadataConsistent(bool allowMultipleAuthors);
    GOVChangeMetadataConsistent(const GOVChangeMetadataConsistent& other);
    ~GOVChangeMetadataConsistent() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    bool GetAllowMultipleAuthors() const { return mAllowMultipleAuthors; }

private:
    bool mAllowMultipleAuthors;
};

void CreateChangeMetadataConsistent(GOVisitorRegistration& registration);
