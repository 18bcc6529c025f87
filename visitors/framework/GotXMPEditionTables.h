#pragma once

// One row of a compiled XMP definition table: a kind ("V", "F", "S" or "P") and up to three
// texts. A table ends with a row whose kind is null.
//   structure tables: "V" type name, namespace, prefix; "F" field name, field type
//   property tables:  "S" namespace, prefix, schema name; "P" property name, category, type
struct GotXMPDefinitionRow {
    const char* mKind;
    const char* mText1;
    const char* mText2;
    const char* mText3;
};

// The compiled tables of the XMP schemas by edition (GotXMPEditionTables.cpp).
namespace GotXMPEditionTables {
// The structures every edition knows.
extern const GotXMPDefinitionRow kBasicStructTypes[];
extern const GotXMPDefinitionRow kStructTypes2004[];
extern const GotXMPDefinitionRow kProperties2004[];
extern const GotXMPDefinitionRow kStructTypes2005[];
extern const GotXMPDefinitionRow kProperties2005[];
extern const GotXMPDefinitionRow kStructTypes2016[];
extern const GotXMPDefinitionRow kProperties2016[];
} // namespace GotXMPEditionTables
