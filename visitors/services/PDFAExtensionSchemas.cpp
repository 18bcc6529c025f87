// The records of PDF/A extension schema descriptions: reading one description path into them,
// the walk that checks all schemas, and the check of property paths against declared value types.

#include "visitors/services/PDFAExtensionSchemas.h"

#include "core/containers/GTable.h"
#include "model/resources/GOXMPMetadata.h"
#include "model/resources/GOXMPToolkit.h"

#include <cstring>
#include <memory>

namespace {

// The length test comes first, so memcmp never reads past the end of a text shorter than start.
bool StartsWithText(const GBuffer& text, const char* start) {
    const int32_t n = static_cast<int32_t>(std::strlen(start));
    return text.Length() >= n && std::memcmp(text.Data(), start, static_cast<size_t>(n)) == 0;
}

bool EqualsText(const GBuffer& text, const char* other) {
    return text == GBuffer(other);
}

// The white space that the C library's number conversions skip.
bool IsConversionSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The start value 99 exceeds the bases used here, so a character that is no hex digit gives -1.
// The base limits the rest: 8 gives -1 in base 8, and f gives 15 in base 16.
int32_t DigitValueInBase(char c, int32_t base) {
    int32_t value = 99;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// The record under the index, inserted empty when there is none.
template <class Record>
bool ReadIndexedStep(GDict<int32_t, Record>& table, const GBuffer& path, const char* prefix,
                     const char* separator, int32_t& errorCount, GBuffer& rest, Record*& record) {
    // Splits one path step into prefix, index, closing bracket, separator and rest. With prefix
    // "a[", separator "/b:" and path "a[2]/b:name", the caller gets the record under 2 and the
    // rest "name". A malformed step adds one error and creates no record, because the table is
    // touched only after the tests have passed.
    int32_t index = 0;
    if (!PDFAExtensionSchemas::ReadStepIndex(path, prefix, index)) {
        ++errorCount;
        return false;
    }
    const int32_t prefixLength = static_cast<int32_t>(std::strlen(prefix));
    const int32_t close = path.FindByte(']', prefixLength);
    const int32_t separatorLength = static_cast<int32_t>(std::strlen(separator));
    if (close < 0 || !StartsWithText(path.Mid(close + 1), separator)) {
        ++errorCount;
        return false;
    }
    // Paths with the same index fill the same record, since only the first one inserts. The second
    // Find gives the address inside the table, so the callers' writes land there and not in the
    // temporary.
    record = table.Find(index);
    if (record == nullptr) {
        table.Set(index, Record());
        record = table.Find(index);
    }
    rest = path.Mid(close + 1 + separatorLength);
    return true;
}

} // namespace

// Reads the integer after the prefix by the rules of strtol with base 0: white space, an optional
// sign, then octal after 0, hexadecimal after 0x, else decimal. So 12 gives 12, 010 gives 8, 0x1F
// gives 31 and -3 gives -3. Reading stops at the first character that is no digit in the base, and
// index is written only on success.
bool PDFAExtensionSchemas::ReadStepIndex(const GBuffer& path, const char* prefix, int32_t& index) {
    if (!StartsWithText(path, prefix))
        return false;
    const char* p = path.Data();
    const int32_t n = path.Length();
    int32_t i = static_cast<int32_t>(std::strlen(prefix));
    while (i < n && IsConversionSpace(p[i]))
        ++i;
    bool negative = false;
    if (i < n && (p[i] == '-' || p[i] == '+')) {
        negative = p[i] == '-';
        ++i;
    }
    int32_t base = 10;
    // The leading 0 is not skipped, because it counts as a digit itself: a plain 0 gives the value
    // 0 instead of failing for want of digits.
    if (i < n && p[i] == '0') {
        base = 8;
        // The x counts only with a hex digit behind it; 0xg is read as octal 0 and stops at the x.
        if (i + 2 < n && (p[i + 1] == 'x' || p[i + 1] == 'X') &&
            DigitValueInBase(p[i + 2], 16) >= 0) {
            base = 16;
            i += 2;
        }
    }
    // The magnitude is kept within 2^31, so that no index beyond 32 bits is taken for another.
    const int64_t limit = negative ? int64_t(1) << 31 : (int64_t(1) << 31) - 1;
    int64_t value = 0;
    int32_t digits = 0;
    for (; i < n; ++i) {
        const int32_t digit = DigitValueInBase(p[i], base);
        if (digit < 0)
            break;
        value = value * base + digit;
        // Tested after every digit, so value stays far below the 64-bit range. 2147483647 passes
        // and 2147483648 fails, but with a minus sign 2147483648 still passes.
        if (value > limit)
            return false;
        ++digits;
    }
    if (digits == 0)
        return false;
    // Negated while still 64 bits wide, because 2^31 does not fit into int32_t but -2^31 does.
    index = static_cast<int32_t>(negative ? -value : value);
    return true;
}

bool PDFAExtensionSchemas::ReadIndexedPathStep(PDFAExtSchemaTable& table, const GBuffer& path,
                                               const char* prefix, const char* separator,
                                               int32_t& errorCount, GBuffer& rest,
                                               PDFAExtSchema*& record) {
    return ReadIndexedStep(table, path, prefix, separator, errorCount, rest, record);
}

bool PDFAExtensionSchemas::ReadIndexedPathStep(PDFAExtPropertyTable& table, const GBuffer& path,
                                               const char* prefix, const char* separator,
                                               int32_t& errorCount, GBuffer& rest,
                                               PDFAExtProperty*& record) {
    return ReadIndexedStep(table, path, prefix, separator, errorCount, rest, record);
}

bool PDFAExtensionSchemas::ReadIndexedPathStep(PDFAExtValueTypeTable& table, const GBuffer& path,
                                               const char* prefix, const char* separator,
                                               int32_t& errorCount, GBuffer& rest,
                                               PDFAExtValueType*& record) {
    return ReadIndexedStep(table, path, prefix, separator, errorCount, rest, record);
}

// First level of the descent: a plain key stores a text and sets its flag, while an indexed step
// picks a property or value type and passes the shortened path on. ReadIndexedPathStep has already
// counted a malformed step, so the failing branch adds nothing. A key given twice keeps the last
// value.
void PDFAExtensionSchemas::SetSchemaValue(PDFAExtSchema& schema, const GBuffer& rest,
                                          const GBuffer& value, int32_t& errorCount) {
    if (EqualsText(rest, "namespaceURI")) {
        schema.mNamespaceURI = value;
        schema.mNamespaceURISet = 1;
    } else if (EqualsText(rest, "prefix")) {
        schema.mPrefix = value;
        schema.mPrefixSet = 1;
    } else if (EqualsText(rest, "schema")) {
        schema.mSchema = value;
        schema.mSchemaSet = 1;
    } else if (StartsWithText(rest, kPropertyPrefix)) {
        GBuffer key;
        PDFAExtProperty* property = nullptr;
        if (ReadIndexedPathStep(schema.mProperties, rest, kPropertyPrefix, kPropertySeparator,
                                errorCount, key, property))
            SetPropertyValue(*property, key, value, errorCount);
    } else if (StartsWithText(rest, kValueTypePrefix)) {
        GBuffer valueTypeRest;
        PDFAExtValueType* valueType = nullptr;
        if (ReadIndexedPathStep(schema.mValueTypes, rest, kValueTypePrefix, kValueTypeSeparator,
                                errorCount, valueTypeRest, valueType))
            SetValueTypeValue(*valueType, valueTypeRest, value, errorCount);
    } else {
        ++errorCount;
    }
}

void PDFAExtensionSchemas::SetPropertyValue(PDFAExtProperty& property, const GBuffer& key,
                                            const GBuffer& value, int32_t& errorCount) {
    if (EqualsText(key, "name")) {
        property.mName = value;
        property.mNameSet = 1;
    } else if (EqualsText(key, "valueType")) {
        property.mValueType = value;
        property.mValueTypeSet = 1;
    } else if (EqualsText(key, "description")) {
        property.mDescription = value;
        property.mDescriptionSet = 1;
    } else if (EqualsText(key, "category")) {
        property.mCategory = value;
        property.mCategorySet = 1;
        // Any other category is counted as an error but stays stored with its flag set.
        if (!EqualsText(value, "external") && !EqualsText(value, "internal"))
            ++errorCount;
    } else {
        ++errorCount;
    }
}

// Works like SetSchemaValue one level down: a plain key fills the value type itself, and a field
// step sends its remainder to SetFieldValue. A path naming value type 2 and field 1 thus fills
// entry 1 in the mFields of type 2.
void PDFAExtensionSchemas::SetValueTypeValue(PDFAExtValueType& valueType, const GBuffer& rest,
                                             const GBuffer& value, int32_t& errorCount) {
    if (EqualsText(rest, "type")) {
        valueType.mType = value;
        valueType.mTypeSet = 1;
    } else if (EqualsText(rest, "namespaceURI")) {
        valueType.mNamespaceURI = value;
        valueType.mNamespaceURISet = 1;
    } else if (EqualsText(rest, "prefix")) {
        valueType.mPrefix = value;
        valueType.mPrefixSet = 1;
    } else if (EqualsText(rest, "description")) {
        valueType.mDescription = value;
        valueType.mDescriptionSet = 1;
    } else if (StartsWithText(rest, kFieldPrefix)) {
        GBuffer key;
        PDFAExtProperty* field = nullptr;
        if (ReadIndexedPathStep(valueType.mFields, rest, kFieldPrefix, kFieldSeparator, errorCount,
                                key, field))
            SetFieldValue(*field, key, value, errorCount);
    } else {
        ++errorCount;
    }
}

// Fields share the record type of properties but take no category: that key counts as an error
// here and leaves mCategorySet clear.
void PDFAExtensionSchemas::SetFieldValue(PDFAExtProperty& field, const GBuffer& key,
                                         const GBuffer& value, int32_t& errorCount) {
    if (EqualsText(key, "name")) {
        field.mName = value;
        field.mNameSet = 1;
    } else if (EqualsText(key, "valueType")) {
        field.mValueType = value;
        field.mValueTypeSet = 1;
    } else if (EqualsText(key, "description")) {
        field.mDescription = value;
        field.mDescriptionSet = 1;
    } else {
        ++errorCount;
    }
}

PDFAExtSchemaTable* PDFAExtensionSchemas::ReadExtensionSchemas(const GBuffer& packet,
                                                               int32_t& errorCount) {
    const GOXMPMetadata metadata(packet);
    return ReadExtensionSchemas(metadata, errorCount);
}

PDFAExtSchemaTable* PDFAExtensionSchemas::ReadExtensionSchemas(const GOXMPMetadata& metadata,
                                                               int32_t& errorCount) {
    // The unique_ptr frees the table if filling throws. Otherwise the caller owns the result, even
    // when errors were counted, and ends it with DeleteExtensionSchemas.
    auto table = std::make_unique<PDFAExtSchemaTable>(5);
    FillExtensionSchemas(*table, metadata, errorCount);
    return table.release();
}

void PDFAExtensionSchemas::DeleteExtensionSchemas(PDFAExtSchemaTable*& table) {
    delete table;
    table = nullptr;
}

void PDFAExtensionSchemas::CheckAllSchemas(PDFAExtSchemaTable* const& table, int32_t& errorCount,
                                           int32_t partCode) {
    if (table == nullptr)
        return;
    for (int32_t i = table->Next(0); i >= 0; i = table->Next(i + 1)) {
        const PDFAExtSchema copy = table->ValueAt(i);
        // A failing schema adds exactly one error, however much is wrong in it, and the walk goes
        // on to the next.
        if (!CheckSchema(copy, partCode))
            ++errorCount;
    }
}

// Resolves the first step to a namespace URI and a property, then leaves the remaining steps to
// CheckPathAgainstValueType. The lookup goes by URI and not by prefix, so the packet may use
// another prefix than the schema declares.
bool PDFAExtensionSchemas::CheckPropertyPath(PDFAExtSchemaTable* const& table, const GBuffer& path,
                                             const GOXMPMetadata& metadata, int32_t partCode) {
    GBuffer prefix;
    GBuffer name;
    GBuffer rest;
    if (!SplitPropertyPath(path, prefix, name, rest))
        return false;
    GBuffer uri;
    try {
        if (!metadata.GetNamespaceURI(prefix, uri))
            return false;
    } catch (const GOXMPError&) {
        // A prefix the toolkit refuses names no namespace.
        return false;
    }
    const PDFAExtSchema* schema = nullptr;
    // The predefined schemas come first; a declared property is looked up only when they have none
    // with this URI and name. With a null table they are the only source.
    const PDFAExtProperty* property =
        FindSchemaProperty(GetPredefinedSchemas(partCode), uri, name, schema);
    if (property == nullptr && table != nullptr)
        property = FindSchemaProperty(*table, uri, name, schema);
    if (property == nullptr || schema == nullptr)
        return false;
    return CheckPathAgainstValueType(rest, property->mValueType, *schema, metadata,
                                     GetPredefinedValueTypes(partCode));
}

bool PDFAExtensionSchemas::CheckPathAgainstValueType(const GBuffer& rest, const GBuffer& typeName,
                                                     const PDFAExtSchema& schema,
                                                     const GOXMPMetadata& metadata,
                                                     const PDFAExtValueTypeTable& valueTypes) {
    // Follows the path and the declared types side by side. For a step p:a and a type T, the loop
    // finds T, checks that p stands for T's namespace, takes T's field a, and goes on with the
    // rest of the path and the type of a.
    GTable<GBuffer> basic;
    GetBasicValueTypes(basic);
    // One field step per turn: the path gets shorter every time, so the walk ends.
    GBuffer remaining = rest;
    GBuffer type = typeName;
    for (;;) {
        // A known type ends the walk: the path must be used up or go on with a question mark,
        // which starts a qualifier in XMP paths. The empty test must come first, since it guards
        // the access to the first character.
        if (IsKnownValueType(type, basic))
            return remaining.IsEmpty() || remaining.Data()[0] == '?';
        GBuffer prefix;
        GBuffer name;
        GBuffer next;
        if (!SplitPropertyPath(remaining, prefix, name, next))
            return false;
        // The container word goes only after the test for a known type, so that test sees the type
        // as declared while FindValueType gets the shortened name.
        StripContainerWord(type);
        const PDFAExtValueType* valueType = FindValueType(schema.mValueTypes, valueTypes, type);
        GBuffer uri;
        try {
            if (!metadata.GetNamespaceURI(prefix, uri))
                return false;
        } catch (const GOXMPError&) {
            return false;
        }
        // The prefix of the step must lead to the namespace of the type that owns the field, so a
        // field of the right name under another namespace is refused.
        if (valueType == nullptr || valueType->mNamespaceURI != uri)
            return false;
        const PDFAExtProperty* field = FindPropertyByName(valueType->mFields, name);
        if (field == nullptr)
            return false;
        type = field->mValueType;
        remaining = next;
    }
}

void PDFAExtensionSchemas::CollectValueTypes(const PDFAExtSchema& schema,
                                             const PDFAExtValueTypeTable& table,
                                             GTable<PDFAExtValueType>& out) {
    // Emptied first, so nothing from an earlier call remains. The types of the passed table
    // precede the schema's own, and equal names are not merged.
    out.RemoveAll();
    for (int32_t i = table.Next(0); i >= 0; i = table.Next(i + 1))
        out.Append(table.ValueAt(i));
    for (int32_t i = schema.mValueTypes.Next(0); i >= 0; i = schema.mValueTypes.Next(i + 1))
        out.Append(schema.mValueTypes.ValueAt(i));
}

GBuffer PDFAExtensionSchemas::MakeIndexedPath(const GBuffer& path, int32_t index) {
    // Cuts at the first bracket, so everything behind it is lost: with index 3, both "a" and
    // "a[1]/b" give "a[3]".
    const int32_t open = path.FindByte('[');
    GBuffer result = open < 0 ? path : path.Mid(0, open);
    GBuffer number;
    number.SetInt(index);
    result += GBuffer("[");
    result += number;
    result += GBuffer("]");
    return result;
}

const PDFAExtProperty* PDFAExtensionSchemas::FindPropertyByName(const PDFAExtPropertyTable& table,
                                                                const GBuffer& name) {
    // The first match in table order wins when names repeat. The returned pointer refers into the
    // table, so it must not be used after the table is gone.
    for (int32_t i = table.Next(0); i >= 0; i = table.Next(i + 1)) {
        if (table.ValueAt(i).mName == name)
            return &table.ValueAt(i);
    }
    return nullptr;
}
