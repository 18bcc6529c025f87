#pragma once

#include "variables/GvOperator.h"
#include "variables/GvValue.h"

#include "core/containers/GTable.h"
#include "core/text/GString.h"

#include <cstdint>

// The operator that yields a fixed value, with the settings of the value's input in the
// editors: whether the user may type a value, and the list of predefined values offered.
class GvOperatorConstant : public GvOperator {
public:
    class Item {
    public:
        Item() = default;
        Item(const GvValue& value, const GString& label) : mValue(value), mLabel(label) {}
        const GvValue& GetValue() const { return mValue; }
        const GString& GetLabel() const { return mLabel; }
        void SetValue(const GvValue& value) { mValue = value; }
        void SetLabel(const GString& label) { mLabel = label; }
        bool operator==(const Item& other) const {
            return mValue == other.mValue && mLabel == other.mLabel;
        }

    private:
        GvValue mValue;
        GString mLabel;
    };

    GvOperatorConstant();
    GvOperatorConstant(const GvValue& value, bool allowKeyboardInput, bool allowPredefined,
                       const GTable<Item>& predefined);
    ~GvOperatorConstant() override;

    GName GetOperatorType() const override;
    GvResultValue& Evaluate(GvResultValue& result, GvEnvironment& environment,
                            GvArguments& arguments) override;
    GAutoPtr<GvOperator> Clone() const override;
    bool HasData() const override;
    void WriteData(_xmlTextWriter* writer, int32_t& version) const override;
    bool ReadData(const _xmlNode* element, int32_t version) override;

    const GvValue& GetValue() const { return mValue; }
    bool AllowsKeyboardInput() const { return mAllowKeyboardInput; }
    bool AllowsPredefined() const { return mAllowPredefined; }
    const GTable<Item>& GetPredefined() const { return mPredefined; }

    // A value from its text and its type name ("Number", "Boolean", "String", or empty to guess
    // from the text).
    static GvValue ParseValue(const GString& text, const GString& valueType);
    // "Number", "Boolean", "String", or the empty text for an empty value.
    static GString ValueTypeName(const GvValue& value);
    // The text a value is stored as: reals in the shortest form that reads back to the same
    // double, everything else as its text.
    static GString ValueText(const GvValue& value);
    static GTable<Item> ReadPredefined(const _xmlNode* element);
    static void WritePredefined(_xmlTextWriter* writer, const GTable<Item>& items);

private:
    GvValue mValue;
    bool mAllowKeyboardInput;
    bool mAllowPredefined;
    GTable<Item> mPredefined;
};

extern const char* const kGvConstantOperatorType;
