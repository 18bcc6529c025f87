#pragma once

#include "core/containers/GTable.h"
#include "core/text/GString.h"

#include <cstdint>

class GBuffer;
class GODocument;
class GOPage;
template <class K, class V>
class GDict;

// The placeholders that text-placing actions let the user write ("%Page Number%",
// "%Date;...%"), their values on a document or page, and the conversions between the current
// form and the older stored form of short codes ("%#p") and padded names.
//
// One translator per process, made on first use; its list is only read after that.
class GOVVariableTranslator {
public:
    static GOVVariableTranslator& Instance();
    virtual ~GOVVariableTranslator();
    GOVVariableTranslator(const GOVVariableTranslator&) = delete;
    GOVVariableTranslator& operator=(const GOVVariableTranslator&) = delete;

    // All sixteen names, the two padded ones among them, and the thirteen short codes of
    // older texts, in the same order.
    static void ListAllVariables(GTable<GString>& out);
    static void ListLegacyCodes(GTable<GString>& out);
    // The names that are searched, expanded and converted: all without the padded two.
    const GTable<GString>& GetVariables() const { return mVariables; }

    // The index of the earlier of the name's plain form "%Name%" and its parameter form
    // "%Name;...%" from start, ignoring case, or -1; occurrence receives the placeholder as it
    // stands (the name for the plain form). Names of 2 units or fewer are never found.
    int32_t FindVariable(const GString& text, const GString& name, int32_t start,
                         GString& occurrence) const;
    // The name, with its percent signs and in the list's spelling when it is one of the
    // names, and the parameters "key=value" between ";". A malformed occurrence gives an
    // empty name and no parameters.
    void ParseVariable(const GString& occurrence, GString& name,
                       GDict<GBuffer, GString>& parameters) const;
    // The value of one placeholder. Without a page, a document of one page gives its page;
    // the page number and page-box names need a page: GOSimpleException 1119000 otherwise.
    void ExpandVariable(GODocument* document, GOPage* page, const GString& occurrence,
                        GString& out) const;

    // Every placeholder of the text replaced by its value, name after name in list order.
    void ExpandForDocument(GODocument* document, GString& text) const;
    void ExpandForPage(GOPage* page, GString& text) const;
    // The page on top of the model's page context and its document.
    void ExpandForCurrentPage(GString& text) const;
    bool ContainsVariable(const GString& text) const;

    // A stored text in the current form: short codes become names, and the page offset of the
    // older form is moved into the page-number placeholders.
    void FromStoredText(GString& text, int32_t pageOffset) const;
    // The current form as stored by older versions; false, and the text unchanged, when it
    // uses what that form cannot hold (parameters other than one offset shared by all page
    // numbers and a padding of 0 or 6).
    bool ToStoredText(GString& text, int32_t& pageOffset) const;

private:
    GOVVariableTranslator();
    void Expand(GODocument* document, GOPage* page, GString& text) const;

    GTable<GString> mVariables;
};
