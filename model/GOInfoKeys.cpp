/*
 * Maps document-information keys to XMP properties through one table and moves values between the
 * two. The key functions walk the table's rows and pass each match to the property functions,
 * which choose the XMP call by the kind of value. Reads stop at the first row that yields a value,
 * while writes go to every row of the key. Each direction comes in a list form and a text form,
 * and where the property's own form differs from the caller's, the values are joined or split on
 * the way.
 */
#include "model/GOInfoKeys.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "core/text/GUnicodeForm.h"
#include "core/text/GUtf16Units.h"
#include "model/resources/GOXMPMetadata.h"

#include <string>

namespace {

constexpr char16_t kInfoQuote = u'"';

// The length is passed in bytes, two for each unit, so three units give 6.
GString InfoTextFromUnits(const std::u16string& units) {
    return GString(units.data(), static_cast<int>(units.size() * sizeof(char16_t)),
                   GUnicodeEncodingGet(), true);
}

// Spaces do not call for quotes, so an item with blanks at its ends is joined bare.
bool InfoItemNeedsQuotes(const GUnicodeForm& form) {
    for (int32_t i = 0; i < form.Units(); ++i) {
        const char16_t unit = GUnitAt(form.Data(), i);
        // A semicolon ends an item as a comma does, so it is quoted too: otherwise the text
        // would not split back into the items it was joined from.
        if (unit == u',' || unit == u';' || unit == kInfoQuote)
            return true;
    }
    return false;
}

// An empty list counts as an empty text. The static gives the returned reference something that
// outlives the call; otherwise it points into the list and lasts only as long as that item.
const GString& FirstInfoItem(const GTable<GString>& list) {
    static const GString empty;
    return list.GetCount() > 0 ? list[0] : empty;
}

} // namespace

// Row order matters for a key with several rows: Keywords is looked up in the pdf namespace first
// and in dc only if that fails. Key and property names can cross over, as Author is stored in
// dc:creator while Creator is stored in xmp:CreatorTool.
const std::vector<GOInfoKeyRow>& GetInfoKeyTable() {
    static const std::vector<GOInfoKeyRow> table = {
        {"CreationDate", kInfoNamespaceXMP, "xmp:", "CreateDate", kInfoValueDate},
        {"Subject", kInfoNamespaceDC, "dc:", "description", kInfoValueLanguageAlternative},
        {"Author", kInfoNamespaceDC, "dc:", "creator", kInfoValueOrdered},
        {"Creator", kInfoNamespaceXMP, "xmp:", "CreatorTool", kInfoValueText},
        {"Keywords", kInfoNamespacePDF, "pdf:", "Keywords", kInfoValueText},
        {"Keywords", kInfoNamespaceDC, "dc:", "subject", kInfoValueUnordered},
        {"Producer", kInfoNamespacePDF, "pdf:", "Producer", kInfoValueText},
        {"ModDate", kInfoNamespaceXMP, "xmp:", "ModifyDate", kInfoValueDate},
        {"Title", kInfoNamespaceDC, "dc:", "title", kInfoValueLanguageAlternative},
        {"Copyright", kInfoNamespacePDF, "pdf:", "Copyright", kInfoValueText},
        {"MetadataDate", kInfoNamespaceXMP, "xmp:", "MetadataDate", kInfoValueDate},
        {"GTS_PDFXVersion", kInfoNamespacePDFX, "pdfxid:", "GTS_PDFXVersion", kInfoValueText},
        {"rev", kInfoNamespacePDFX, "pdfxid:", "rev", kInfoValueText},
        {"PDFAVersion", kInfoNamespacePDFA, "pdfaid:", "part", kInfoValueText},
        {"PDFAConformance", kInfoNamespacePDFA, "pdfaid:", "conformance", kInfoValueText},
        {"GTS_PDFVTVersion", kInfoNamespacePDFVT, "pdfvtid:", "GTS_PDFVTVersion", kInfoValueText},
        {"GTS_PDFVTModDate", kInfoNamespacePDFVT, "pdfvtid:", "GTS_PDFVTModDate", kInfoValueDate},
        {"ISO_PDFEVersion", kInfoNamespacePDFE, "pdfe:", "ISO_PDFEVersion", kInfoValueText},
        {"PDFUAVersion", kInfoNamespacePDFUA, "pdfuaid:", "part", kInfoValueText},
    };
    return table;
}

// The items a and b;c become a,"b;c" and the item x"y becomes "x""y". An empty list and a list of
// one empty item both give an empty text, so the two cannot be told apart afterwards.
GString JoinInfoValues(const GTable<GString>& items) {
    std::u16string joined;
    for (int32_t i = 0; i < items.GetCount(); ++i) {
        if (i > 0)
            joined += u',';
        const GUnicodeForm form(items[i]);
        const bool quoted = InfoItemNeedsQuotes(form);
        if (quoted)
            joined += kInfoQuote;
        for (int32_t u = 0; u < form.Units(); ++u) {
            const char16_t unit = GUnitAt(form.Data(), u);
            // Doubling happens only inside a quoted item, because a double quote is itself a
            // reason to quote.
            if (unit == kInfoQuote)
                joined += kInfoQuote;
            joined += unit;
        }
        if (quoted)
            joined += kInfoQuote;
    }
    return InfoTextFromUnits(joined);
}

void SplitInfoValues(const GString& text, GTable<GString>& items) {
    // The table is emptied before the text is read, so the text must not be one of its items.
    items.RemoveAll();
    const GUnicodeForm form(text);
    std::u16string item;
    bool quoted = false;
    // Whether the unit before was a double quote not yet paired with the one before it.
    bool afterQuote = false;
    for (int32_t i = 0; i < form.Units(); ++i) {
        const char16_t unit = GUnitAt(form.Data(), i);
        if (unit == kInfoQuote) {
            // In "x""y",z the quote after x closes the quoting and the next one reopens it and
            // adds a double quote to the item. The comma then stands outside the quotes, which
            // gives x"y and z.
            quoted = !quoted;
            if (afterQuote)
                item += kInfoQuote;
            // Toggled rather than set, so that in a run of three quotes the third starts a new
            // pair instead of adding a second character.
            afterQuote = !afterQuote;
            continue;
        }
        afterQuote = false;
        if (!quoted && (unit == u',' || unit == u';')) {
            items.Append(InfoTextFromUnits(item));
            item.clear();
            continue;
        }
        item += unit;
    }
    // Adds what follows the last separator: a text ending in a comma gets an empty last item. If a
    // quote was never closed, the separators after it are part of this item.
    items.Append(InfoTextFromUnits(item));
}

void TrimInfoValues(GTable<GString>& items) {
    // Runs from the end because RemoveAt moves the later items down; going forwards would skip the
    // item after a removed one.
    for (int32_t i = items.GetCount() - 1; i >= 0; --i) {
        items[i].TrimLeft();
        items[i].TrimRight();
        if (items[i].IsEmpty())
            items.RemoveAt(i);
    }
}

// For dates, language alternatives and texts the list ends up empty unless the property was found.
// An unknown kind leaves the list as it was.
int32_t GetXMPPropertyAsList(const GOXMPMetadata& xmp, const GBuffer& ns, const GBuffer& name,
                             int32_t kind, GTable<GString>& list) {
    GString text;
    int32_t result = GOXMPMetadata::kOtherForm;
    switch (kind) {
    case kInfoValueDate:
    case kInfoValueLanguageAlternative:
        list.RemoveAll();
        result = kind == kInfoValueDate ? xmp.GetDate(ns, name, text)
                                        : xmp.GetLocalizedDefault(ns, name, text);
        if (result == GOXMPMetadata::kFound)
            list.Append(text);
        return result;
    case kInfoValueOrdered:
        return xmp.GetSeq(ns, name, list);
    case kInfoValueUnordered:
        return xmp.GetBag(ns, name, list);
    case kInfoValueText:
        result = xmp.GetText(ns, name, text);
        if (result == GOXMPMetadata::kFound)
            SplitInfoValues(text, list);
        else
            list.RemoveAll();
        return result;
    default:
        return result;
    }
}

// For the two array kinds the text is written only when the property was found; otherwise it keeps
// what the caller had in it.
int32_t GetXMPPropertyAsText(const GOXMPMetadata& xmp, const GBuffer& ns, const GBuffer& name,
                             int32_t kind, GString& text) {
    GTable<GString> items;
    int32_t result = GOXMPMetadata::kOtherForm;
    switch (kind) {
    case kInfoValueDate:
        return xmp.GetDate(ns, name, text);
    case kInfoValueLanguageAlternative:
        return xmp.GetLocalizedDefault(ns, name, text);
    case kInfoValueText:
        return xmp.GetText(ns, name, text);
    case kInfoValueOrdered:
    case kInfoValueUnordered:
        result =
            kind == kInfoValueOrdered ? xmp.GetSeq(ns, name, items) : xmp.GetBag(ns, name, items);
        if (result == GOXMPMetadata::kFound)
            text = JoinInfoValues(items);
        return result;
    default:
        return result;
    }
}

// If no row yields a value, the answer is that of the last row tried. For Keywords, another form
// in the pdf row followed by an absent dc row gives absent.
int32_t ReadInfoKeyFromXMP(const GOXMPMetadata& xmp, const GName& key, GTable<GString>& list) {
    int32_t result = GOXMPMetadata::kAbsent;
    for (const GOInfoKeyRow& row : GetInfoKeyTable()) {
        if (row.mKey != key)
            continue;
        result = GetXMPPropertyAsList(xmp, row.mNamespace, row.mProperty, row.mKind, list);
        if (result == GOXMPMetadata::kFound)
            break;
    }
    return result;
}

// Keywords come back as stored when pdf:Keywords has them, but joined from separate items when
// only dc:subject does.
int32_t ReadInfoKeyFromXMPText(const GOXMPMetadata& xmp, const GName& key, GString& text) {
    int32_t result = GOXMPMetadata::kAbsent;
    for (const GOInfoKeyRow& row : GetInfoKeyTable()) {
        if (row.mKey != key)
            continue;
        result = GetXMPPropertyAsText(xmp, row.mNamespace, row.mProperty, row.mKind, text);
        if (result == GOXMPMetadata::kFound)
            break;
    }
    return result;
}

// There is no early exit, so the rows of a key stay in step: Keywords is written as one joined
// text to pdf:Keywords and as an unordered array to dc:subject. A key without rows writes nothing.
void WriteInfoKeyToXMP(GOXMPMetadata& xmp, const GName& key, const GTable<GString>& list) {
    for (const GOInfoKeyRow& row : GetInfoKeyTable()) {
        if (row.mKey != key)
            continue;
        xmp.RegisterNamespace(row.mNamespace, row.mPrefix);
        SetXMPPropertyFromList(xmp, row.mNamespace, row.mProperty, row.mKind, list);
    }
}

void WriteInfoKeyToXMPText(GOXMPMetadata& xmp, const GName& key, const GString& text) {
    for (const GOInfoKeyRow& row : GetInfoKeyTable()) {
        if (row.mKey != key)
            continue;
        xmp.RegisterNamespace(row.mNamespace, row.mPrefix);
        SetXMPPropertyFromText(xmp, row.mNamespace, row.mProperty, row.mKind, text);
    }
}

// Dates and language alternatives hold a single value, so only the first item is written and the
// rest are dropped. An unknown kind writes nothing.
void SetXMPPropertyFromList(GOXMPMetadata& xmp, const GBuffer& ns, const GBuffer& name,
                            int32_t kind, const GTable<GString>& list) {
    switch (kind) {
    case kInfoValueDate:
        xmp.SetDate(ns, name, FirstInfoItem(list));
        break;
    case kInfoValueLanguageAlternative:
        xmp.SetLocalizedDefault(ns, name, FirstInfoItem(list));
        break;
    case kInfoValueOrdered:
        xmp.SetSeq(ns, name, list);
        break;
    case kInfoValueUnordered:
        xmp.SetBag(ns, name, list);
        break;
    case kInfoValueText:
        xmp.SetText(ns, name, JoinInfoValues(list));
        break;
    default:
        break;
    }
}

// A text property takes the text unchanged, whereas the array kinds split it without trimming:
// red, blue is stored as red and blue with its leading space.
void SetXMPPropertyFromText(GOXMPMetadata& xmp, const GBuffer& ns, const GBuffer& name,
                            int32_t kind, const GString& text) {
    GTable<GString> items;
    switch (kind) {
    case kInfoValueDate:
        xmp.SetDate(ns, name, text);
        break;
    case kInfoValueLanguageAlternative:
        xmp.SetLocalizedDefault(ns, name, text);
        break;
    case kInfoValueText:
        xmp.SetText(ns, name, text);
        break;
    case kInfoValueOrdered:
    case kInfoValueUnordered:
        SplitInfoValues(text, items);
        if (kind == kInfoValueOrdered)
            xmp.SetSeq(ns, name, items);
        else
            xmp.SetBag(ns, name, items);
        break;
    default:
        break;
    }
}
