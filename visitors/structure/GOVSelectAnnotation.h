#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;
class GOTaggedRecord;

// Selects annotations whose subtype is one of a set of annotation kinds (one bit per subtype,
// 0x40000000 for every subtype it does not know).
class GOVSelectAnnotation : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 2062;
    static constexpr int32_t kOtherKinds = 0x40000000;
    enum : int32_t { kTypesTag = 1 };

    explicit GOVSelectAnnotation(int32_t kinds);
    GOVSelectAnnotation(const GOVSelectAnnotation& other);
    ~GOVSelectAnnotation() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // Kinds a stored version did not know yet counted as other kinds then: they are selected on
    // reading when the stored set holds the other kinds, and cleared otherwise.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectAnnotation(GOAnnotation* annotation) override;

    int32_t GetKinds() const { return mKinds; }

    // The annotation's kind bit; an annotation without a /Subtype name is of the other kinds.
    static int32_t KindOf(const GOAnnotation& annotation);
    // The kinds that a settings record of the version did not know on their own.
    static int32_t UnknownKindsOfVersion(int32_t version);
    // The set as a record of the stored version meant it.
    static int32_t UpgradeKinds(int32_t kinds, int32_t storedVersion);
    // The oldest settings version that reads the set back unchanged (the current one, 4, when
    // no older one does).
    static int32_t OldestVersionFor(int32_t kinds);

private:
    int32_t mKinds;
};

void CreateSelectAnnotation(GOVisitorRegistration& registration);
