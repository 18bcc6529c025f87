#pragma once

#include "visitors/services/PDFAExtSchema.h"

#include <cstdint>

class GOXMPMetadata;
template <typename T>
class GTable;

// The PDF/A extension schema descriptions of XMP metadata (the container pdfaExtension:schemas):
// reading a document's descriptions into records, the schemas and value types PDF/A-1 and
// PDF/A-2 predefine, a resource file of ready-made descriptions that can be copied into a
// document, and the checks of descriptions and of property paths against declared value types.
//
// The error counts belong to the callers: whatever meets a path, key or value it does not know
// adds 1 and goes on. Part codes: 6 selects the PDF/A-1 set of predefined schemas and value types,
// any other code the PDF/A-2 set; a few schema checks are stricter for code 7.
//
// The predefined tables and the description file are process-wide, built by the first
// StartExtensionSchemas and dropped by the last StopExtensionSchemas; main thread only, while the
// document model runs.
class PDFAExtensionSchemas {
public:
    // Path syntax of the container.
    static constexpr const char* kNamespace = "http://www.aiim.org/pdfa/ns/extension/";
    static constexpr const char* kSchemaPrefix = "pdfaExtension:schemas[";
    static constexpr const char* kSchemaSeparator = "/pdfaSchema:";
    static constexpr const char* kPropertyPrefix = "property[";
    static constexpr const char* kPropertySeparator = "/pdfaProperty:";
    static constexpr const char* kValueTypePrefix = "valueType[";
    static constexpr const char* kValueTypeSeparator = "/pdfaType:";
    static constexpr const char* kFieldPrefix = "field[";
    static constexpr const char* kFieldSeparator = "/pdfaField:";
    static constexpr const char* kPdfaidNamespace = "http://www.aiim.org/pdfa/ns/id/";
    static constexpr const char* kDescriptionFileName =
        "PDFAExtensionSchemasDescriptionSchemas.xml";

    // ---- Records and paths.

    // One indexed step of a path: the prefix, an index (decimal, octal with a leading 0, or
    // hexadecimal with a leading 0x, optionally signed, within 32 bits), anything up to the first
    // "]" after the prefix, then the separator; rest is what follows. The record of the index is
    // found, or inserted empty. A path that does not read so adds 1 to the count and answers
    // false (an index beyond 32 bits among them).
    static bool ReadIndexedPathStep(PDFAExtSchemaTable& table, const GBuffer& path,
                                    const char* prefix, const char* separator, int32_t& errorCount,
                                    GBuffer& rest, PDFAExtSchema*& record);
    static bool ReadIndexedPathStep(PDFAExtPropertyTable& table, const GBuffer& path,
                                    const char* prefix, const char* separator, int32_t& errorCount,
                                    GBuffer& rest, PDFAExtProperty*& record);
    static bool ReadIndexedPathStep(PDFAExtValueTypeTable& table, const GBuffer& path,
                                    const char* prefix, const char* separator, int32_t& errorCount,
                                    GBuffer& rest, PDFAExtValueType*& record);
    // The index of an indexed step: false when the path does not begin with the prefix and a
    // number in one of the three forms that fits 32 bits.
    static bool ReadStepIndex(const GBuffer& path, const char* prefix, int32_t& index);

    static void SetSchemaValue(PDFAExtSchema& schema, const GBuffer& rest, const GBuffer& value,
                               int32_t& errorCount);
    static void SetPropertyValue(PDFAExtProperty& property, const GBuffer& key,
                                 const GBuffer& value, int32_t& errorCount);
    static void SetValueTypeValue(PDFAExtValueType& valueType, const GBuffer& rest,
                                  const GBuffer& value, int32_t& errorCount);
    static void SetFieldValue(PDFAExtProperty& field, const GBuffer& key, const GBuffer& value,
                              int32_t& errorCount);

    // New tables (owned by the caller) with the document's descriptions: from packet bytes, or
    // from the metadata.
    static PDFAExtSchemaTable* ReadExtensionSchemas(const GBuffer& packet, int32_t& errorCount);
    static PDFAExtSchemaTable* ReadExtensionSchemas(const GOXMPMetadata& metadata,
                                                    int32_t& errorCount);
    static void DeleteExtensionSchemas(PDFAExtSchemaTable*& table);

    // Every schema of the table through CheckSchema; each that fails adds 1.
    static void CheckAllSchemas(PDFAExtSchemaTable* const& table, int32_t& errorCount,
                                int32_t partCode);
    // Whether the property path (for example xmpMM:History[2]/stEvt:action) is declared, by the
    // predefined schemas or by the table, with a value type whose form the path follows.
    static bool CheckPropertyPath(PDFAExtSchemaTable* const& table, const GBuffer& path,
                                  const GOXMPMetadata& metadata, int32_t partCode);
    static bool CheckPathAgainstValueType(const GBuffer& rest, const GBuffer& typeName,
                                          const PDFAExtSchema& schema,
                                          const GOXMPMetadata& metadata,
                                          const PDFAExtValueTypeTable& valueTypes);
    // Copies of the table's value types, then of the schema's, each in slot order.
    static void CollectValueTypes(const PDFAExtSchema& schema, const PDFAExtValueTypeTable& table,
                                  GTable<PDFAExtValueType>& out);
    // The path up to its first "[", then "[index]".
    static GBuffer MakeIndexedPath(const GBuffer& path, int32_t index);
    static const PDFAExtProperty* FindPropertyByName(const PDFAExtPropertyTable& table,
                                                     const GBuffer& name);

    // ---- The module.

    // Counted: the first start builds the predefined tables and loads the description file.
    static void StartExtensionSchemas();
    static void StopExtensionSchemas();
    // The description file of the resource folder's "xml" folder; a missing or unreadable file
    // leaves the module without one.
    static void LoadSchemaDescriptionFile();
    // The loaded description file, or null.
    static const GOXMPMetadata* GetDescriptionFile();

    static const PDFAExtSchemaTable& GetPredefinedSchemas(int32_t partCode);
    static const PDFAExtValueTypeTable& GetPredefinedValueTypes(int32_t partCode);

    // Reads the metadata's descriptions into the table and compares a description of the
    // PDF/A identification schema with the predefined one.
    static void FillExtensionSchemas(PDFAExtSchemaTable& table, const GOXMPMetadata& metadata,
                                     int32_t& errorCount);
    // 1 + the number of items the array named by the path's text before "[" has in the
    // container's namespace.
    static int32_t NextArrayIndex(const GOXMPMetadata& metadata, const GBuffer& itemPath);
    // Copies every description of the namespace from the description file into the metadata's
    // container (made when missing), then reads the descriptions into the table again. False
    // without the file or a description of the namespace. Toolkit failures raise GOXMPError.
    static bool AddSchemaDescriptionFromFile(PDFAExtSchemaTable& table, int32_t unused,
                                             const GBuffer& namespaceURI, GOXMPMetadata& metadata);
    static bool CheckSchema(const PDFAExtSchema& schema, int32_t partCode);
    static bool DescribeAndCheckPropertyPath(PDFAExtSchemaTable& table, const GBuffer& path,
                                             const GBuffer& value, GOXMPMetadata& metadata,
                                             int32_t partCode);
    static bool CheckDescribedPath(const PDFAExtSchemaTable& table, const GBuffer& rest,
                                   const GBuffer& value, const GBuffer& valueType,
                                   const GBuffer& namespaceURI, const GOXMPMetadata& metadata,
                                   int32_t partCode);

    static const PDFAExtSchema* FindSchemaByNamespace(const PDFAExtSchemaTable& table,
                                                      const GBuffer& namespaceURI);
    static const PDFAExtProperty* FindSchemaProperty(const PDFAExtSchemaTable& table,
                                                     const GBuffer& namespaceURI,
                                                     const GBuffer& name,
                                                     const PDFAExtSchema*& schema);
    // In the table, then in the fallback when it has entries.
    static const PDFAExtValueType* FindValueType(const PDFAExtValueTypeTable& table,
                                                 const PDFAExtValueTypeTable& fallback,
                                                 const GBuffer& typeName);

    // ---- Value-type texts.

    // The 20 basic XMP value types.
    static void GetBasicValueTypes(GTable<GBuffer>& out);
    // "alt", "bag" or "seq", one white-space character, then an item type.
    static bool IsContainerValueType(const GBuffer& text);
    static bool IsKnownValueType(const GBuffer& text, const GTable<GBuffer>& names);
    static void StripContainerWord(GBuffer& text);
    // prefix:name, then indexes, then after a "/" the rest (xmpMM:History[2]/stEvt:action gives
    // xmpMM, History and stEvt:action). False without ":" or without a name.
    static bool SplitPropertyPath(const GBuffer& path, GBuffer& prefix, GBuffer& name,
                                  GBuffer& rest);
    static PDFAExtSchema MakePdfaidDescription();

private:
    static void LoadPredefinedValueTypes(PDFAExtValueTypeTable& table, bool secondSet);
    static void LoadPredefinedSchemas(PDFAExtSchemaTable& table, bool secondSet);
};
