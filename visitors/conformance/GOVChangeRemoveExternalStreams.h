#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Embeds the data of the external streams whose files lie in the document's own folder and
// removes their file specifications; the number of embedded streams is reported once. Streams
// reached only through a Metadata entry, and those whose file is missing, outside the folder or
// named absolutely, stay external.
class GOVChangeRemoveExternalStreams : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4320;

    GOVChangeRemoveExternalStreams();
    GOVChangeRemoveExternalStreams(const GOVChangeRemoveExternalStreams& other);
    ~GOVChangeRemoveExternalStreams() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t EndOfDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateChangeRemoveExternalStreams(GOVisitorRegistration& registration);
