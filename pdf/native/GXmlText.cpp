#include "pdf/native/GXmlText.h"

#include "core/encodings/GEncoding.h"

#include <libxml/xmlstring.h>

GString GStringFromXmlText(const xmlChar* text) {
    if (!text)
        return GString();
    const int length = xmlStrlen(text);
    return GString(text, length, GUtf8EncodingGet(), false);
}

GString GStringFromXmlName(const xmlNode* node) {
    return node ? GStringFromXmlText(node->name) : GString();
}

GString GetXmlNodeText(const xmlNode* node, bool trim) {
    if (!node)
        return GString();
    xmlChar* content = xmlNodeListGetString(node->doc, node->children, 1);
    GString text;
    try {
        text = GStringFromXmlText(content);
    } catch (...) {
        xmlFree(content);
        throw;
    }
    xmlFree(content);
    if (trim) {
        text.TrimLeft();
        text.TrimRight();
        for (const char16_t lineBreak : {u'\n', u'\r'}) {
            for (int32_t at = text.FindChar(lineBreak, 0); at >= 0;
                 at = text.FindChar(lineBreak, at))
                text.Remove(at, 1);
        }
    }
    return text;
}
