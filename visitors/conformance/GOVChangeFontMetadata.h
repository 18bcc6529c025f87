#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <unordered_map>

class GOFontResource;
class GOVisitorRegistration;

// Adds the title and rights properties that the XMP metadata of embedded font programs lacks,
// replacing metadata that does not parse.
class GOVChangeFontMetadata : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4751;

    GOVChangeFontMetadata();
    GOVChangeFontMetadata(const GOVChangeFontMetadata& other);
    ~GOVChangeFontMetadata() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t ChangeFontResource(GOFontResource* fontResource) override;
    // After the last page: a changed font whose program lost its metadata since gets it again.
    void LeaveDocument(GODocument* document) override;
    void ConfigurationCreated() override;

private:
    // The resources changed in this run, each held by a reference.
    std::unordered_map<GOFontResource*, GSharedObject<GOFontResource>> mChanged;
    int32_t mNesting;
};

void CreateChangeFontMetadata(GOVisitorRegistration& registration);
