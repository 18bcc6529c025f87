/*
 * Reads and writes the frame of an XML preset, that is its root, version, names and descriptions,
 * and leaves the other children of the root to a subclass. Reading goes from file to bytes to
 * parsed document: ReadPresetFile and ReadPresetBytes both end in ReadPreset, which resets the
 * state, walks the root's children and then calls FinishReading. Writing goes the other way, from
 * WritePreset on a libxml2 writer through WriteDocument into memory and from there to the file.
 * The outcome of a read is kept in flags, so a caller has to ask IsValid, IsMalformed or
 * IsFullySupported afterwards.
 */
#include "variables/GxfXmlPreset.h"

#include "variables/GvMessages.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/localization/GStringTable.h"
#include "core/platform/posix/PPosixFileReplacer.h"
#include "core/streams/GCustomException.h"
#include "pdf/native/GXmlText.h"
#include "pdf/native/XmlErrorSilencer.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlwriter.h>

#include <memory>

namespace {

// Files come from other users and servers: no network, no external subsets, no entity
// substitution and libxml2's default size limits.
constexpr int kParseOptions = XML_PARSE_NONET;

// Preset files are small; a larger one is not read whole into memory.
constexpr int64_t kMaxPresetFileBytes = int64_t(1) << 30;

struct DocDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

struct WriterDeleter {
    void operator()(xmlTextWriter* writer) const { xmlFreeTextWriter(writer); }
};

struct BufferDeleter {
    void operator()(xmlBuffer* buffer) const { xmlBufferFree(buffer); }
};

GString LangAttribute(const xmlNode* node) {
    // Only the element's own attribute counts, not one inherited from an ancestor.
    xmlChar* own = xmlGetNsProp(node, BAD_CAST "lang", XML_XML_NAMESPACE);
    // xmlGetNsProp hands its caller an allocated string, so the text is converted first and the
    // libxml2 string freed after that.
    const GString tag = GStringFromXmlText(own);
    xmlFree(own);
    return tag;
}

[[noreturn]] void ThrowWriteError() {
    throw GCustomException(kGvXmlWriteError, GetLocalizedString(kGvXmlWriteError));
}

// Carries the same code as ThrowWriteError and differs in the text alone, so a handler that tests
// the code catches both.
[[noreturn]] void ThrowWriteErrorAtPath(const GString& path) {
    GString text = GetLocalizedString(kGvXmlWriteErrorAtPath);
    text.ReplaceArgs(path);
    throw GCustomException(kGvXmlWriteError, text);
}

} // namespace

bool IsXmlElementNamed(const _xmlNode* node, const char* name) {
    return node && node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST name);
}

// A preset that was never read counts as valid and of the current version, which lets a new
// document be saved.
GxfXmlPreset::GxfXmlPreset(const char* rootName, const char* namespaceUri, int32_t currentVersion)
    : mRootName(rootName), mNamespaceUri(namespaceUri), mCurrentVersion(currentVersion),
      mVersionToWrite(currentVersion), mVersionRead(currentVersion), mValid(true),
      mFullySupported(true), mModified(false) {}

GxfXmlPreset::~GxfXmlPreset() = default;

void GxfXmlPreset::GetName(GString& out) const {
    out = mName.GetText();
}

// Setting the text it already has leaves the modified flag alone. A real change goes through the
// virtual SetModified, so a subclass can react to it.
void GxfXmlPreset::SetName(const GString& name) {
    if (name == mName.GetText())
        return;
    mName.SetText(name);
    SetModified(true);
}

void GxfXmlPreset::GetDescription(GString& out) const {
    out = mDescription.GetText();
}

void GxfXmlPreset::SetDescription(const GString& description) {
    if (description == mDescription.GetText())
        return;
    mDescription.SetText(description);
    SetModified(true);
}

void GxfXmlPreset::ReadPresetFile(const GString& path, GxfXmlPreset& preset) {
    GBuffer bytes;
    try {
        GFileInStream stream(path);
        GBuffer chunk;
        while (stream.Read(chunk, GInStream::kCopyChunkSize) > 0) {
            // The sum is taken in 64 bits so that it cannot overflow before the comparison.
            // Exactly 1073741824 bytes still pass; one more drops everything read so far, and the
            // empty buffer then counts as malformed.
            if (int64_t(bytes.Length()) + chunk.Length() > kMaxPresetFileBytes) {
                bytes.SetLength(0);
                break;
            }
            bytes += chunk;
        }
    } catch (const GMemoryException&) {
        // Running out of memory says nothing about the file, so it is passed on and not turned
        // into an invalid preset.
        throw;
    } catch (const GException&) {
        // Reading a null document clears what the preset held before and marks it invalid.
        // ReadPreset does not set mMalformed itself, so its callers here do that after it.
        preset.ReadPreset(nullptr);
        preset.mMalformed = true;
        return;
    }
    preset.ReadPresetBytes(bytes);
}

void GxfXmlPreset::ReadPresetBytes(const GBuffer& bytes) {
    std::unique_ptr<xmlDoc, DocDeleter> doc;
    if (bytes.Length() > 0) {
        const XmlErrorSilencer silencer;
        // xmlReadMemory answers null for text that is not well-formed, so a null document stands
        // for empty and for garbled input alike.
        doc.reset(xmlReadMemory(bytes.Data(), bytes.Length(), nullptr, nullptr, kParseOptions));
    }
    ReadPreset(doc.get());
    mMalformed = doc == nullptr;
}

// Splits the text at the dots: a major number above the current version makes the preset invalid,
// a minor number above 0 only makes it not fully supported. With current version 2, "2.1" stays
// valid but is not fully supported, and "3.0" is invalid. The flags are only ever cleared here;
// ReadPreset sets them beforehand.
void GxfXmlPreset::ReadVersion(const _xmlNode* node) {
    GTable<GString> pieces;
    GetXmlNodeText(node, true).Split(GString("."), pieces, true);
    mVersionRead = pieces.GetCount() > 0 ? pieces[0].ToInt() : 0;
    const int32_t minor = pieces.GetCount() > 1 ? pieces[1].ToInt() : 0;
    if (mVersionRead > mCurrentVersion)
        mValid = false;
    if (minor > 0)
        mFullySupported = false;
}

void GxfXmlPreset::ReadPreset(_xmlDoc* document) {
    Clear();
    SetModified(false);
    mValid = true;
    mFullySupported = true;
    mName.Clear();
    mDescription.Clear();
    mVersionRead = 0;
    mVersionToWrite = mCurrentVersion;
    try {
        ReadDocument(document);
    } catch (...) {
        // FinishReading has to run on both ways out, so that a subclass can close what it opened
        // in Clear or ReadContent; the exception then goes on to the caller.
        FinishReading();
        throw;
    }
    FinishReading();
}

void GxfXmlPreset::ReadDocument(_xmlDoc* document) {
    const xmlNode* root = document ? xmlDocGetRootElement(document) : nullptr;
    if (!IsXmlElementNamed(root, mRootName.CStr())) {
        mValid = false;
        return;
    }
    bool nameFromId = false;
    bool descriptionFromId = false;
    for (const xmlNode* child = root->children; child; child = child->next) {
        if (IsXmlElementNamed(child, "Version")) {
            ReadVersion(child);
        } else if (IsXmlElementNamed(child, "Name")) {
            if (!nameFromId)
                mName.SetTextForLanguage(LangAttribute(child), GetXmlNodeText(child, false));
        } else if (IsXmlElementNamed(child, "NameID")) {
            const int32_t id = GetXmlNodeText(child, true).ToInt();
            // Ids of 0 and 1 are ignored and the Name elements keep counting. From 2 on, the
            // localized string is used and Name elements that follow are skipped. DescriptionID
            // works the same way.
            if (id > 1) {
                mName.SetText(GetLocalizedString(id));
                nameFromId = true;
            }
        } else if (IsXmlElementNamed(child, "Description")) {
            if (!descriptionFromId)
                mDescription.SetTextForLanguage(LangAttribute(child), GetXmlNodeText(child, false));
        } else if (IsXmlElementNamed(child, "DescriptionID")) {
            const int32_t id = GetXmlNodeText(child, true).ToInt();
            if (id > 1) {
                mDescription.SetText(GetLocalizedString(id));
                descriptionFromId = true;
            }
        } else {
            // Blank text and comments between the elements are nodes too and arrive here, so an
            // override must test the node type before using it. GetVersionRead answers 0 in there
            // until the Version element has been passed.
            ReadContent(child);
        }
    }
    if (mVersionRead == 0)
        mValid = false;
}

// The libxml2 writer calls report failure as a negative number; other results are byte counts or
// 0.
void GxfXmlPreset::CheckWrite(int result) {
    if (result < 0)
        ThrowWriteError();
}

void GxfXmlPreset::WriteElement(_xmlTextWriter* writer, const char* name, const GString& text) {
    const GBuffer bytes = text.Encode(GUtf8EncodingGet());
    CheckWrite(xmlTextWriterWriteElement(writer, BAD_CAST name, BAD_CAST bytes.CStr()));
}

void GxfXmlPreset::WriteLocalized(_xmlTextWriter* writer, const char* name,
                                  const GvLocalizedText& texts) {
    for (int32_t i = 0; i < texts.GetCount(); ++i) {
        const GvLocalizedText::Entry& entry = texts.GetEntry(i);
        CheckWrite(xmlTextWriterStartElement(writer, BAD_CAST name));
        if (!entry.first.IsEmpty()) {
            const GBuffer tag = entry.first.Encode(GUtf8EncodingGet());
            // The namespace address is null because the xml prefix is predefined and needs no
            // declaration. An entry tagged "de" gets xml:lang="de", while one with an empty tag is
            // written without the attribute.
            CheckWrite(xmlTextWriterWriteAttributeNS(writer, BAD_CAST "xml", BAD_CAST "lang",
                                                     nullptr, BAD_CAST tag.CStr()));
        }
        const GBuffer text = entry.second.Encode(GUtf8EncodingGet());
        CheckWrite(xmlTextWriterWriteString(writer, BAD_CAST text.CStr()));
        CheckWrite(xmlTextWriterEndElement(writer));
    }
}

void GxfXmlPreset::WritePreset(_xmlTextWriter* writer) {
    // Runs before the version is written, so an override can still choose it with
    // SetVersionToWrite.
    PrepareWrite();
    // Pairs FinishWrite with a PrepareWrite that succeeded, also when a writer call throws.
    // Exceptions are swallowed because one leaving a destructor would end the program.
    struct Finisher {
        ~Finisher() {
            try {
                preset.FinishWrite();
            } catch (...) {
            }
        }
        GxfXmlPreset& preset;
    } finisher{*this};
    CheckWrite(xmlTextWriterStartElement(writer, BAD_CAST mRootName.CStr()));
    CheckWrite(
        xmlTextWriterWriteAttribute(writer, BAD_CAST "xmlns", BAD_CAST mNamespaceUri.CStr()));
    WriteElement(writer, "Version", GString(int(mVersionToWrite)));
    WriteLocalized(writer, "Name", mName);
    WriteLocalized(writer, "Description", mDescription);
    WriteContent(writer);
    CheckWrite(xmlTextWriterEndElement(writer));
}

GBuffer GxfXmlPreset::WriteDocument(GxfXmlPreset& preset) {
    std::unique_ptr<xmlBuffer, BufferDeleter> buffer(xmlBufferCreate());
    if (!buffer)
        throw GMemoryException();
    // Declared after the buffer and so destroyed before it: the writer still flushes into the
    // buffer when it is freed, also after an exception. For the same reason the content is read
    // only once the writer is gone.
    std::unique_ptr<xmlTextWriter, WriterDeleter> writer(xmlNewTextWriterMemory(buffer.get(), 0));
    if (!writer)
        ThrowWriteError();
    CheckWrite(xmlTextWriterSetIndent(writer.get(), 1));
    CheckWrite(xmlTextWriterSetIndentString(writer.get(), BAD_CAST "  "));
    CheckWrite(xmlTextWriterStartDocument(writer.get(), "1.0", "UTF-8", nullptr));
    preset.WritePreset(writer.get());
    CheckWrite(xmlTextWriterEndDocument(writer.get()));
    writer.reset(); // flushes into the buffer
    return GBuffer(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
                   xmlBufferLength(buffer.get()));
}

GBuffer GxfXmlPreset::WritePresetBytes() {
    return WriteDocument(*this);
}

void GxfXmlPreset::WritePresetFile(const GString& path) {
    // The document is built completely before the path is touched, so a failure in WriteContent
    // leaves an existing file as it was.
    const GBuffer bytes = WritePresetBytes();
    const GBuffer nativePath = path.Encode(GUtf8EncodingGet());
    try {
        PPosixFileReplacer::Replace(nativePath.CStr(), bytes.Data(), size_t(bytes.Length()));
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        ThrowWriteErrorAtPath(path);
    }
}
