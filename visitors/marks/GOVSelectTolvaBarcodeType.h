#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the page-piece barcode forms of one type of the barcode-type vocabulary, or with the
// match flag clear those of every other type, and what they paint. Action lists store the type
// by name; a few old names read as their type and one of them ("GS1_DataBar-14") is written
// back as it was read.
class GOVSelectTolvaBarcodeType : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4852;
    enum : int32_t { kTypeNameTag = 0 };

    // The prototype: "EAN-13", matching.
    GOVSelectTolvaBarcodeType();
    GOVSelectTolvaBarcodeType(int32_t type, bool match);
    GOVSelectTolvaBarcodeType(const GOVSelectTolvaBarcodeType& other);
    ~GOVSelectTolvaBarcodeType() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectForm(GOForm* form) override;

    // The type a stored name reads as (0 for a name outside the table), and the name a type is
    // stored under (empty outside the table).
    static int32_t TypeOfStoredName(const char* name);
    static const char* StoredNameOfType(int32_t type);
    // Whether a record of the type lists version 2.
    static bool NeedsVersion2(int32_t type);

    int32_t GetType() const { return mType; }
    bool GetMatch() const { return mMatch; }
    bool GetAlias() const { return mAlias; }

private:
    int32_t mType;
    bool mMatch;
    bool mAlias;
};

void CreateSelectTolvaBarcodeType(GOVisitorRegistration&);
