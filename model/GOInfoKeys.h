#pragma once

#include "core/text/GName.h"

#include <cstdint>
#include <vector>

class GBuffer;
class GOXMPMetadata;
class GString;
template <typename T>
class GTable;

// Document-information keys (the names of the trailer's /Info entries) and the XMP properties
// that carry the same values, with the text lists that join several values into one text.
//
// Read results are those of GOXMPMetadata: 0 found, 1 absent (or no XMP), 2 the property is
// there in the other array form or its path is not valid.

// How an XMP property holds its value.
enum GOInfoValueKind : int32_t {
    kInfoValueDate = 0,
    // The item whose xml:lang qualifier is "x-default".
    kInfoValueLanguageAlternative = 1,
    kInfoValueOrdered = 2,
    kInfoValueText = 3,
    kInfoValueUnordered = 4,
};

constexpr const char* kInfoNamespaceXMP = "http://ns.adobe.com/xap/1.0/";
constexpr const char* kInfoNamespaceDC = "http://purl.org/dc/elements/1.1/";
constexpr const char* kInfoNamespacePDF = "http://ns.adobe.com/pdf/1.3/";
constexpr const char* kInfoNamespacePDFX = "http://www.npes.org/pdfx/ns/id/";
constexpr const char* kInfoNamespacePDFA = "http://www.aiim.org/pdfa/ns/id/";
constexpr const char* kInfoNamespacePDFVT = "http://www.npes.org/pdfvt/ns/id/";
constexpr const char* kInfoNamespacePDFE = "http://www.aiim.org/pdfe/ns/id/";
constexpr const char* kInfoNamespacePDFUA = "http://www.aiim.org/pdfua/ns/id/";

// One XMP property of a key. A key may have several rows (Keywords has two).
struct GOInfoKeyRow {
    GName mKey;
    const char* mNamespace;
    const char* mPrefix;
    const char* mProperty;
    int32_t mKind;
};

// The rows of every key, in the order in which reads try them.
const std::vector<GOInfoKeyRow>& GetInfoKeyTable();

// Items joined with ","; an item holding a comma, a semicolon or a double quote is written
// between double quotes with its double quotes doubled.
GString JoinInfoValues(const GTable<GString>& items);
// The items of the text (out is emptied first): a double quote toggles quoting, two in a row
// add one double quote to the item; "," and ";" outside quotes end an item. The last item is
// always added (an empty text gives one empty item); nothing is trimmed.
void SplitInfoValues(const GString& text, GTable<GString>& items);
// Trims backspace, tab, line feed, vertical tab, carriage return and space from both ends of
// each item and drops the items left empty.
void TrimInfoValues(GTable<GString>& items);

// One property read by kind as a list or as one text; a kind outside the five answers 2.
int32_t GetXMPPropertyAsList(const GOXMPMetadata& xmp, const GBuffer& ns, const GBuffer& name,
                             int32_t kind, GTable<GString>& list);
int32_t GetXMPPropertyAsText(const GOXMPMetadata& xmp, const GBuffer& ns, const GBuffer& name,
                             int32_t kind, GString& text);
// The rows of the key tried in order until one is found; 1 for a key without rows.
int32_t ReadInfoKeyFromXMP(const GOXMPMetadata& xmp, const GName& key, GTable<GString>& list);
int32_t ReadInfoKeyFromXMPText(const GOXMPMetadata& xmp, const GName& key, GString& text);

// Every row of the key written after its namespace is registered. A date from an empty text is
// the present time; a text that is no PDF date raises GOSimpleException 1119004.
void WriteInfoKeyToXMP(GOXMPMetadata& xmp, const GName& key, const GTable<GString>& list);
void WriteInfoKeyToXMPText(GOXMPMetadata& xmp, const GName& key, const GString& text);
// The same for one property, whose namespace the caller has registered.
void SetXMPPropertyFromList(GOXMPMetadata& xmp, const GBuffer& ns, const GBuffer& name,
                            int32_t kind, const GTable<GString>& list);
void SetXMPPropertyFromText(GOXMPMetadata& xmp, const GBuffer& ns, const GBuffer& name,
                            int32_t kind, const GString& text);
