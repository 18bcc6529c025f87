#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports each page-piece barcode form whose value fails the comparison with the reference:
// equal, not equal, contains or does not contain, with or without letter case, as text or as a
// regular expression (an invalid pattern matches nothing).
class GOVCheckTolvaBarcodeValue : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4850;
    enum CompareOperation : int32_t {
        kEquals = 0,
        kNotEquals = 1,
        kContains = 2,
        kNotContains = 3,
    };
    enum : int32_t { kValueTag = 0, kOperationTag = 1, kCaseSensitiveTag = 2, kRegexTag = 3 };

    GOVCheckTolvaBarcodeValue();
    GOVCheckTolvaBarcodeValue(const GOVCheckTolvaBarcodeValue& other);
    ~GOVCheckTolvaBarcodeValue() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckForm(GOForm* form) override;

    // Whether the value passes the comparison the settings ask for.
    bool Passes(const GString& value) const;
    // The text id of the "Operation" value of the record; 0 for an operation outside the four.
    int32_t OperationMessage() const;

    GString mBarcodeValue;
    CompareOperation mOperation = kEquals;
    bool mCaseSensitive = false;
    bool mRegex = false;
};

QZV_VALUE_TYPE_CODE(1057, GOVCheckTolvaBarcodeValue::CompareOperation);

void CreateCheckTolvaBarcodeValue(GOVisitorRegistration&);
