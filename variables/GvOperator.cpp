#include "variables/GvOperator.h"

#include "variables/GvException.h"
#include "variables/GvMessages.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlwriter.h>

#include <new>

const char* const kGvDefaultEnvironment = "com.ostrivo.environment.default";
const char* const kGvVariableEnvironment = "com.ostrivo.environment.variable";

GvEnvironment::~GvEnvironment() = default;

GvArguments::~GvArguments() = default;

GvOperator::GvOperator()
    : mKeptData(nullptr), mDataVersion(1), mChanged(false), mDataUnderstood(true) {}

GvOperator::~GvOperator() {
    FreeKeptData();
}

void GvOperator::FreeKeptData() {
    if (mKeptData) {
        xmlFreeNode(mKeptData);
        mKeptData = nullptr;
    }
}

GName GvOperator::GetEnvironment() const {
    // Asked once per evaluated node: interned once, not on every call.
    static const GName kDefault(kGvDefaultEnvironment);
    return kDefault;
}

bool GvOperator::HasData() const {
    return false;
}

void GvOperator::WriteData(_xmlTextWriter*, int32_t& version) const {
    version = 1;
}

bool GvOperator::ReadData(const _xmlNode*, int32_t version) {
    return version == 1;
}

namespace {

// A copy outside its document loses the declarations of the entities it refers to: each
// reference becomes a text node with the replacement text it has in the original.
void ResolveEntityReferences(xmlNode* copy, const xmlNode* original) {
    xmlNode* copyChild = copy->children;
    const xmlNode* originalChild = original->children;
    while (copyChild && originalChild) {
        xmlNode* next = copyChild->next;
        if (originalChild->type == XML_ENTITY_REF_NODE) {
            xmlChar* content = xmlNodeGetContent(originalChild);
            xmlNode* text = xmlNewText(content ? content : BAD_CAST "");
            xmlFree(content);
            if (!text)
                throw std::bad_alloc();
            xmlReplaceNode(copyChild, text);
            xmlFreeNode(copyChild);
        } else if (originalChild->type == XML_ELEMENT_NODE) {
            ResolveEntityReferences(copyChild, originalChild);
        }
        copyChild = next;
        originalChild = originalChild->next;
    }
}

} // namespace

bool GvOperator::ReadDataFrom(const _xmlNode* element, int32_t version) {
    FreeKeptData();
    if (element) {
        mKeptData = xmlCopyNode(const_cast<xmlNode*>(element), 1);
        if (!mKeptData)
            throw std::bad_alloc();
        ResolveEntityReferences(mKeptData, element);
        mChanged = false;
    }
    mDataVersion = version;
    mDataUnderstood = ReadData(element, version);
    return mDataUnderstood;
}

bool GvOperator::HasDataToWrite() const {
    if (mKeptData && !mChanged)
        return true;
    return HasData();
}

void GvOperator::MarkChanged() {
    mChanged = true;
    mDataUnderstood = true;
}

namespace {

class KeptDataWriter {
public:
    KeptDataWriter(xmlTextWriterPtr writer, const GName& type) : mWriter(writer), mType(type) {}

    void Check(int result) const {
        if (result < 0)
            throw GvException(kGvErrorSavingOperator, mType);
    }

    // Attributes keep their local names; only the xml prefix is always bound in the output.
    void CopyAttributes(const xmlNode* element) const {
        for (const xmlAttr* attribute = element->properties; attribute;
             attribute = attribute->next) {
            xmlChar* value = xmlNodeListGetString(element->doc, attribute->children, 1);
            const bool xmlPrefix = attribute->ns && attribute->ns->prefix &&
                                   xmlStrEqual(attribute->ns->prefix, BAD_CAST "xml");
            const int result =
                xmlPrefix ? xmlTextWriterWriteAttributeNS(mWriter, BAD_CAST "xml", attribute->name,
                                                          nullptr, value ? value : BAD_CAST "")
                          : xmlTextWriterWriteAttribute(mWriter, attribute->name,
                                                        value ? value : BAD_CAST "");
            xmlFree(value);
            Check(result);
        }
    }

    // Iterative, so that deeply nested kept data cannot exhaust the stack.
    void CopyChildren(const xmlNode* parent) const {
        const xmlNode* node = parent->children;
        while (node) {
            bool descend = false;
            switch (node->type) {
            case XML_ELEMENT_NODE:
                Check(xmlTextWriterStartElement(mWriter, node->name));
                CopyAttributes(node);
                descend = node->children != nullptr;
                if (!descend)
                    Check(xmlTextWriterEndElement(mWriter));
                break;
            case XML_TEXT_NODE:
                Check(
                    xmlTextWriterWriteString(mWriter, node->content ? node->content : BAD_CAST ""));
                break;
            case XML_CDATA_SECTION_NODE:
                Check(
                    xmlTextWriterWriteCDATA(mWriter, node->content ? node->content : BAD_CAST ""));
                break;
            case XML_COMMENT_NODE:
                Check(xmlTextWriterWriteComment(mWriter,
                                                node->content ? node->content : BAD_CAST ""));
                break;
            case XML_PI_NODE:
                Check(xmlTextWriterWritePI(mWriter, node->name, node->content));
                break;
            case XML_ENTITY_REF_NODE: {
                // The saved file has no document type to declare the entity in, so its
                // replacement text is written in its place.
                xmlChar* text = xmlNodeGetContent(node);
                const int result = xmlTextWriterWriteString(mWriter, text ? text : BAD_CAST "");
                xmlFree(text);
                Check(result);
                break;
            }
            default:
                throw GvException(kGvErrorSavingOperator, mType);
            }
            if (descend) {
                node = node->children;
                continue;
            }
            while (node && !node->next && node->parent != parent) {
                node = node->parent;
                Check(xmlTextWriterEndElement(mWriter));
            }
            node = node ? node->next : nullptr;
        }
    }

private:
    xmlTextWriterPtr mWriter;
    GName mType;
};

} // namespace

void GvOperator::WriteKeptData(_xmlTextWriter* writer) const {
    const KeptDataWriter copier(writer, GetOperatorType());
    copier.Check(xmlTextWriterSetIndent(writer, 0));
    copier.CopyAttributes(mKeptData);
    copier.CopyChildren(mKeptData);
}

void GvOperator::WriteDataTo(_xmlTextWriter* writer, int32_t& version) const {
    if (!mKeptData || mChanged) {
        WriteData(writer, version);
        return;
    }
    WriteKeptData(writer);
    version = mDataVersion;
    if (xmlTextWriterSetIndent(writer, 1) < 0 ||
        xmlTextWriterSetIndentString(writer, BAD_CAST "") < 0)
        throw GvException(kGvErrorSavingOperator, GetOperatorType());
}

GAutoPtr<GvOperator> GvOperator::Duplicate() const {
    GAutoPtr<GvOperator> copy = Clone();
    if (!copy.Get() || !HasDataToWrite())
        return copy;
    xmlBuffer* buffer = xmlBufferCreate();
    xmlTextWriter* writer = buffer ? xmlNewTextWriterMemory(buffer, 0) : nullptr;
    if (!writer) {
        if (buffer)
            xmlBufferFree(buffer);
        throw std::bad_alloc();
    }
    int32_t version = 1;
    try {
        if (xmlTextWriterStartElement(writer, BAD_CAST "OperatorData") < 0)
            throw GvException(kGvErrorSavingOperator, GetOperatorType());
        WriteDataTo(writer, version);
        if (xmlTextWriterEndElement(writer) < 0)
            throw GvException(kGvErrorSavingOperator, GetOperatorType());
    } catch (...) {
        xmlFreeTextWriter(writer);
        xmlBufferFree(buffer);
        throw;
    }
    xmlFreeTextWriter(writer);
    xmlDoc* doc = xmlReadMemory(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                                xmlBufferLength(buffer), nullptr, nullptr, XML_PARSE_NONET);
    xmlBufferFree(buffer);
    if (!doc)
        throw GvException(kGvErrorSavingOperator, GetOperatorType());
    try {
        copy->ReadDataFrom(xmlDocGetRootElement(doc), version);
    } catch (...) {
        xmlFreeDoc(doc);
        throw;
    }
    xmlFreeDoc(doc);
    return copy;
}
