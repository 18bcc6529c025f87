/*
 * Declares a document-level change visitor that adds no data members to its base, so what it does
 * depends on the document it is given.
 */
#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Asks the next save of a document that lacks a file identifier for new ones.
class GOVChangeDocumentID : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4330;

    GOVChangeDocumentID();
    GOVChangeDocumentID(const GOVChangeDocumentID& other);
    ~GOVChangeDocumentID() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    // Returns 3 when new identifiers were requested, and 0 for a null document, one with both
    // identifiers or one with a request pending.
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateChangeDocumentID(GOVisitorRegistration& registration);
