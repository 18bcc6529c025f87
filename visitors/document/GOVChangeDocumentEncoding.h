/*
 * Declares a document-level change that turns ASCII encoding on or off by one purpose number,
 * which the settings methods carry and EndOfDocument acts on.
 */
#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Applies (purpose 111) or removes (112) the ASCII encoding of the document's streams through
// the stream re-encoding of "Optimize document structure".
class GOVChangeDocumentEncoding : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3137;
    // The numbers go into settings records as they are, so changing one would alter what stored
    // records mean.
    enum : int32_t { kApplyASCII = 111, kRemoveASCII = 112 };
    enum : int32_t { kPurposeTag = 1 };

    explicit GOVChangeDocumentEncoding(int32_t purpose);
    GOVChangeDocumentEncoding(const GOVChangeDocumentEncoding& other);
    ~GOVChangeDocumentEncoding() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    int32_t ModificationFlags() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    // Returns 3 when the stream re-encoding reports a change, otherwise 0.
    int32_t EndOfDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    int32_t GetPurpose() const { return mPurpose; }

private:
    // Stored as given by the constructor, without a range check.
    int32_t mPurpose;
};

void CreateChangeDocumentEncoding(GOVisitorRegistration& registration);
