#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlwriter.h>

#include <memory>
#include <string>

namespace vtest {

struct XmlDocDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDoc = std::unique_ptr<xmlDoc, XmlDocDeleter>;

inline XmlDoc ParseXml(const std::string& text) {
    return XmlDoc(
        xmlReadMemory(text.data(), int(text.size()), "test.xml", nullptr, XML_PARSE_NONET));
}

inline xmlNode* Root(const XmlDoc& doc) {
    return doc ? xmlDocGetRootElement(doc.get()) : nullptr;
}

// Runs write with a writer whose only open element is <OperatorData>, without indentation, and
// gives what was written inside that element.
template <typename Write>
std::string WriteInsideElement(Write write) {
    xmlBuffer* buffer = xmlBufferCreate();
    xmlTextWriter* writer = xmlNewTextWriterMemory(buffer, 0);
    xmlTextWriterStartElement(writer, BAD_CAST "OperatorData");
    write(writer);
    xmlTextWriterEndElement(writer);
    xmlFreeTextWriter(writer);
    std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                     size_t(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    const std::string open = "<OperatorData>";
    const std::string close = "</OperatorData>";
    if (text.compare(0, open.size(), open) == 0 && text.size() >= open.size() + close.size() &&
        text.compare(text.size() - close.size(), close.size(), close) == 0)
        return text.substr(open.size(), text.size() - open.size() - close.size());
    return text == "<OperatorData/>" ? std::string() : text;
}

} // namespace vtest
