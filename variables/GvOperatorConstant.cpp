#include "variables/GvOperatorConstant.h"

#include "variables/GvException.h"
#include "variables/GvMessages.h"
#include "variables/GvNumberText.h"
#include "variables/GvResultValue.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GXmlText.h"

#include <libxml/tree.h>
#include <libxml/xmlwriter.h>

const char* const kGvConstantOperatorType = "com.ostrivo.operator.constant";

namespace {

void Check(int result) {
    if (result < 0)
        throw GvException(kGvErrorSavingOperator, GName(kGvConstantOperatorType));
}

void WriteTextElement(xmlTextWriterPtr writer, const char* name, const GString& text) {
    const GBuffer bytes = text.Encode(GUtf8EncodingGet());
    Check(xmlTextWriterStartElement(writer, BAD_CAST name));
    Check(xmlTextWriterWriteString(writer, BAD_CAST bytes.CStr()));
    Check(xmlTextWriterEndElement(writer));
}

bool IsNamed(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST name);
}

// Writes Value (when its text is not empty) and ValueType (when the value is not empty).
void WriteValueElements(xmlTextWriterPtr writer, const GvValue& value) {
    if (value.IsEmpty())
        return;
    const GString text = GvOperatorConstant::ValueText(value);
    if (!text.IsEmpty())
        WriteTextElement(writer, "Value", text);
    WriteTextElement(writer, "ValueType", GvOperatorConstant::ValueTypeName(value));
}

} // namespace

GvOperatorConstant::GvOperatorConstant() : mAllowKeyboardInput(true), mAllowPredefined(false) {}

GvOperatorConstant::GvOperatorConstant(const GvValue& value, bool allowKeyboardInput,
                                       bool allowPredefined, const GTable<Item>& predefined)
    : mValue(value), mAllowKeyboardInput(allowKeyboardInput), mAllowPredefined(allowPredefined),
      mPredefined(predefined) {}

GvOperatorConstant::~GvOperatorConstant() = default;

GName GvOperatorConstant::GetOperatorType() const {
    return GName(kGvConstantOperatorType);
}

GvResultValue& GvOperatorConstant::Evaluate(GvResultValue& result, GvEnvironment&, GvArguments&) {
    result = GvResultValue(mValue, 0);
    return result;
}

GAutoPtr<GvOperator> GvOperatorConstant::Clone() const {
    return GAutoPtr<GvOperator>(new GvOperatorConstant(mValue, true, false, GTable<Item>()));
}

bool GvOperatorConstant::HasData() const {
    return !(mValue.IsEmpty() && mAllowKeyboardInput && !mAllowPredefined &&
             mPredefined.GetCount() == 0);
}

GString GvOperatorConstant::ValueText(const GvValue& value) {
    // Six decimals would turn 1e-7 into 0 on every save.
    if (value.GetKind() == kGvReal)
        return ShortestRealText(value.GetReal());
    return value.ToString();
}

GString GvOperatorConstant::ValueTypeName(const GvValue& value) {
    switch (value.GetKind()) {
    case kGvReal:
    case kGvInteger:
    case kGvInteger64:
        return GString("Number");
    case kGvBoolean:
        return GString("Boolean");
    case kGvEmpty:
        return GString();
    default:
        return GString("String");
    }
}

void GvOperatorConstant::WriteData(_xmlTextWriter* writer, int32_t& version) const {
    WriteValueElements(writer, mValue);
    if (mAllowKeyboardInput && !mAllowPredefined && mPredefined.GetCount() == 0) {
        version = 1;
        return;
    }
    version = 2;
    if (!mAllowKeyboardInput)
        WriteTextElement(writer, "AllowKeyboardInput", GString("false"));
    if (mAllowPredefined)
        WriteTextElement(writer, "AllowPredefined", GString("true"));
    WritePredefined(writer, mPredefined);
}

void GvOperatorConstant::WritePredefined(_xmlTextWriter* writer, const GTable<Item>& items) {
    if (items.GetCount() == 0)
        return;
    Check(xmlTextWriterStartElement(writer, BAD_CAST "Predefined"));
    for (int32_t i = 0; i < items.GetCount(); ++i) {
        Check(xmlTextWriterStartElement(writer, BAD_CAST "Item"));
        WriteValueElements(writer, items[i].GetValue());
        if (!items[i].GetLabel().IsEmpty())
            WriteTextElement(writer, "Label", items[i].GetLabel());
        Check(xmlTextWriterEndElement(writer));
    }
    Check(xmlTextWriterEndElement(writer));
}

GTable<GvOperatorConstant::Item> GvOperatorConstant::ReadPredefined(const _xmlNode* element) {
    GTable<Item> items;
    for (const xmlNode* item = element ? element->children : nullptr; item; item = item->next) {
        if (!IsNamed(item, "Item"))
            continue;
        GString value;
        GString valueType;
        GString label;
        for (const xmlNode* child = item->children; child; child = child->next) {
            if (IsNamed(child, "Value"))
                value = GetXmlNodeText(child, false);
            else if (IsNamed(child, "ValueType"))
                valueType = GetXmlNodeText(child, true);
            else if (IsNamed(child, "Label"))
                label = GetXmlNodeText(child, false);
        }
        items.Append(Item(ParseValue(value, valueType), label));
    }
    return items;
}

bool GvOperatorConstant::ReadData(const _xmlNode* element, int32_t version) {
    mValue = GvValue();
    mAllowKeyboardInput = true;
    mAllowPredefined = false;
    mPredefined.RemoveAll();
    if (element) {
        GString value;
        GString valueType;
        for (const xmlNode* child = element->children; child; child = child->next) {
            if (IsNamed(child, "Value"))
                value = GetXmlNodeText(child, false);
            else if (IsNamed(child, "ValueType"))
                valueType = GetXmlNodeText(child, true);
            else if (IsNamed(child, "AllowKeyboardInput"))
                mAllowKeyboardInput = GetXmlNodeText(child, true) == GString("true");
            else if (IsNamed(child, "AllowPredefined"))
                mAllowPredefined = GetXmlNodeText(child, true) == GString("true");
            else if (IsNamed(child, "Predefined"))
                mPredefined = ReadPredefined(child);
            else if (IsNamed(child, "OperatorType"))
                MarkChanged();
        }
        mValue = ParseValue(value, valueType);
    }
    return version <= 2;
}

GvValue GvOperatorConstant::ParseValue(const GString& text, const GString& valueType) {
    GString working = TrimmedText(text);
    working.ToLower();
    const auto number = [&working]() {
        // Integers beyond 2^53 would lose digits on their way through a double.
        int64_t exact = 0;
        if (ParseExactInteger(working.Encode(GUtf8EncodingGet()), exact)) {
            if (exact >= INT32_MIN && exact <= INT32_MAX)
                return GvValue(int32_t(exact));
            return GvValue(exact);
        }
        return GvValue::FromNumber(LeadingNumberValue(working));
    };
    if (!valueType.IsEmpty()) {
        if (valueType == GString("Boolean"))
            return GvValue(working == GString("true"));
        if (valueType == GString("Number"))
            return number();
        if (valueType == GString("String"))
            return GvValue(text);
        return GvValue();
    }
    if (text.IsEmpty())
        return GvValue();
    if (working == GString("false"))
        return GvValue(false);
    if (working == GString("true"))
        return GvValue(true);
    if (IsNumberText(working))
        return number();
    return GvValue(text);
}
