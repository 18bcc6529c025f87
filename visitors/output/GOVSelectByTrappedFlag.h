#pragma once

#include "visitors/framework/GOVDocumentSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the document by its trapped state (1 unknown, 2 true, 3 false), read as "ReadFrom"
// says: 0 the effective state, 1 the XMP property, 2 the Info entry, 3 both must match, 4 either
// may match.
class GOVSelectByTrappedFlag : public GOVDocumentSelect {
public:
    static constexpr int32_t kVisitorID = 3109;
    enum : int32_t { kConditionTag = 1, kReadFromTag = 2 };

    GOVSelectByTrappedFlag(int32_t condition, int32_t readFrom);
    GOVSelectByTrappedFlag(const GOVSelectByTrappedFlag& other);
    ~GOVSelectByTrappedFlag() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // Tag 1; "ReadFrom" 0 lists version 1 only; tag 2 always.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    // Another "ReadFrom" keeps the last answer.
    bool DecideDocument(GODocument* document) override;

    int32_t GetCondition() const { return mCondition; }
    int32_t GetReadFrom() const { return mReadFrom; }

private:
    int32_t mCondition;
    int32_t mReadFrom;
    bool mLastAnswer;
};

void CreateSelectByTrappedFlag(GOVisitorRegistration& registration);
