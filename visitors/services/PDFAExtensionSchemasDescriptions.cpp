// The module of PDF/A extension schema descriptions: its counted start and stop, the description
// file of ready-made descriptions, the reading of a document's descriptions, the copying of a
// description from the file into a document, and the checks of descriptions and described paths.

#include "visitors/services/PDFAExtensionSchemas.h"

#include "core/containers/GTable.h"
#include "core/files/GFileInStream.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOException.h"
#include "model/resources/GOXMPMetadata.h"
#include "model/resources/GOXMPPropertyIterator.h"
#include "model/resources/GOXMPString.h"
#include "model/resources/GOXMPToolkit.h"

#include <exempi/xmp.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The description file may be large but not without end.
constexpr int64_t kMaxDescriptionFileSize = 16 * 1024 * 1024;

// The toolkit's option bits of nodes copied from the description file.
constexpr uint32_t kURIBit = 0x2;
// WriteSubtree tests this bit to keep a qualifier out of the composite branch, so a qualifier is
// written with its own value even when a composite bit is set as well.
constexpr uint32_t kQualifierBit = 0x20;
// Any one of these five bits makes WriteSubtree treat a node as a container. They are also the
// only option bits it passes on for such a node, so everything else the iterator reported is
// dropped.
constexpr uint32_t kCompositeBits = 0x100 | 0x200 | 0x400 | 0x800 | 0x1000;
constexpr uint32_t kUnorderedArray = 0x200;

// State shared by the static methods of PDFAExtensionSchemas. The tables with suffix 1 serve part
// code 6 and those with suffix 2 serve any other code. mStartCount decides when they are filled
// and emptied.
struct ExtensionSchemaModule {
    int32_t mStartCount = 0;
    PDFAExtSchemaTable mSchemas1{5};
    PDFAExtValueTypeTable mValueTypes1{5};
    PDFAExtSchemaTable mSchemas2{5};
    PDFAExtValueTypeTable mValueTypes2{5};
    GOXMPMetadata* mFile = nullptr;
    // Set together with mFile after a successful load; it is what allows the stop and a later load
    // to delete the old object.
    bool mFileOwned = false;
};

// The state is a function-local static, so it is built at first use. Before the first start the
// getters therefore answer empty tables and a null file rather than failing.
ExtensionSchemaModule& Module() {
    static ExtensionSchemaModule module;
    return module;
}

// Makes the null-terminated copy the toolkit's C functions need. The length comes from the buffer,
// and a buffer with null data is replaced by "" because std::string must not be built from a null
// pointer.
std::string ExtensionText(const GBuffer& bytes) {
    return std::string(bytes.Data() != nullptr ? bytes.Data() : "",
                       static_cast<size_t>(bytes.Length()));
}

// Takes its code from the toolkit's last error, so it has to be called directly after the failing
// call, before another toolkit call can replace that code.
[[noreturn]] void RaiseExtensionToolkitError(const char* what) {
    throw GOXMPError(GetLastXMPError(), what);
}

// The length is compared first so that memcmp never reads past the end of a shorter text.
bool ExtensionStartsWith(const GBuffer& text, const char* start) {
    const int32_t n = static_cast<int32_t>(std::strlen(start));
    return text.Length() >= n && std::memcmp(text.Data(), start, static_cast<size_t>(n)) == 0;
}

bool IsContainerSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f';
}

// The namespace URI registered for the prefix; none for a prefix the toolkit refuses.
bool ExtensionNamespaceOf(const GOXMPMetadata& metadata, const GBuffer& prefix, GBuffer& uri) {
    // A toolkit exception becomes the same answer as an unregistered prefix, so callers have one
    // case to handle. The uri may be used only after true.
    try {
        return metadata.GetNamespaceURI(prefix, uri);
    } catch (const GOXMPError&) {
        return false;
    }
}

// One node of a subtree copied from the description file.
struct CopiedNode {
    GBuffer mPath;
    GBuffer mValue;
    uint32_t mOptions;
};

// Every node of the subtree at the path, the node itself first, qualifiers included.
std::vector<CopiedNode> ReadSubtree(const GOXMPMetadata& source, const GBuffer& path) {
    // The iterator is released by hand below; the failure code is read before that release and
    // thrown after it.
    XmpIteratorPtr iterator =
        xmp_iterator_new(source.GetTree(), PDFAExtensionSchemas::kNamespace,
                         ExtensionText(path).c_str(), static_cast<XmpIterOptions>(0));
    if (iterator == nullptr)
        RaiseExtensionToolkitError("XMP description could not be read");
    std::vector<CopiedNode> nodes;
    GOXMPString schema;
    GOXMPString nodePath;
    GOXMPString value;
    for (;;) {
        uint32_t options = 0;
        // False means either the end of the subtree or a failure. The loop cannot tell them apart,
        // which is why the last error is examined once it ends.
        if (!xmp_iterator_next(iterator, schema.Get(), nodePath.Get(), value.Get(), &options))
            break;
        CopiedNode node;
        nodePath.CopyTo(node.mPath);
        value.CopyTo(node.mValue);
        node.mOptions = options;
        if (!node.mPath.IsEmpty())
            nodes.push_back(std::move(node));
    }
    const int32_t error = GetLastXMPError();
    xmp_iterator_free(iterator);
    if (error != 0)
        throw GOXMPError(error, "XMP description could not be read");
    return nodes;
}

// The toolkit's C interface duplicates no subtree: nodes are written one by one, each parent
// (composite nodes with the empty value the interface takes for them)
// before its children, so that array items are appended in order.
void WriteSubtree(GOXMPMetadata& target, const std::vector<CopiedNode>& nodes,
                  const GBuffer& sourceItem, const GBuffer& targetItem) {
    // The order of the nodes matters: the iterator delivers a parent before its children, and a
    // child can only be set once its parent exists in the target.
    for (const CopiedNode& node : nodes) {
        // The item path ends in "]", so the prefix test does not confuse items:
        // "pdfaExtension:schemas[1]" is no prefix of
        // "pdfaExtension:schemas[10]/pdfaSchema:prefix".
        if (!ExtensionStartsWith(node.mPath, ExtensionText(sourceItem).c_str()))
            continue;
        // Moves the node to the new item by exchanging the front of its path. With source item
        // schemas[3] and target item schemas[1], "pdfaExtension:schemas[3]/pdfaSchema:prefix"
        // becomes "pdfaExtension:schemas[1]/pdfaSchema:prefix".
        GBuffer path = targetItem;
        path += node.mPath.Mid(sourceItem.Length());
        const std::string text = ExtensionText(path);
        bool written = false;
        if ((node.mOptions & kCompositeBits) != 0 && (node.mOptions & kQualifierBit) == 0)
            written = xmp_set_property(target.GetTree(), PDFAExtensionSchemas::kNamespace,
                                       text.c_str(), "", node.mOptions & kCompositeBits);
        else
            written =
                xmp_set_property(target.GetTree(), PDFAExtensionSchemas::kNamespace, text.c_str(),
                                 ExtensionText(node.mValue).c_str(), node.mOptions & kURIBit);
        // Nodes written before the failure stay in the target; nothing here rolls them back.
        if (!written)
            RaiseExtensionToolkitError("XMP description could not be copied");
    }
}

} // namespace

// ---- The module ---------------------------------------------------------------------------

void PDFAExtensionSchemas::StartExtensionSchemas() {
    ExtensionSchemaModule& module = Module();
    // The count rises on every call, including those that return here, so each start needs its own
    // stop.
    if (module.mStartCount++ > 0)
        return;
    LoadPredefinedValueTypes(module.mValueTypes1, false);
    LoadPredefinedSchemas(module.mSchemas1, false);
    LoadPredefinedValueTypes(module.mValueTypes2, true);
    LoadPredefinedSchemas(module.mSchemas2, true);
    LoadSchemaDescriptionFile();
}

void PDFAExtensionSchemas::StopExtensionSchemas() {
    ExtensionSchemaModule& module = Module();
    // A stop without a matching start is ignored, which keeps the count from going below zero.
    // With two starts, the first stop lowers the count to 1 and returns; the second reaches the
    // clean-up.
    if (module.mStartCount == 0 || --module.mStartCount > 0)
        return;
    // From here on, pointers obtained earlier from GetDescriptionFile, or to records of the
    // predefined tables, must no longer be used.
    module.mSchemas1.RemoveAll();
    module.mValueTypes1.RemoveAll();
    module.mSchemas2.RemoveAll();
    module.mValueTypes2.RemoveAll();
    if (module.mFileOwned)
        delete module.mFile;
    module.mFile = nullptr;
    module.mFileOwned = false;
}

void PDFAExtensionSchemas::LoadSchemaDescriptionFile() {
    ExtensionSchemaModule& module = Module();
    try {
        GPathName path(52);
        path.AppendText(GString(kDescriptionFileName));
        // Leaves without an exception when the path did not resolve to an absolute one or names no
        // file; the module then keeps the file state it had.
        if (path.IsRelative() || !path.IsFileNoThrow())
            return;
        GFileInStream stream(path);
        const int64_t size = stream.GetSize();
        // Besides bounding the memory used, the upper limit of 16777216 bytes keeps the remaining
        // length within int32_t for the cast in the read loop.
        if (size <= 0 || size > kMaxDescriptionFileSize)
            return;
        GBuffer bytes;
        GBuffer chunk;
        // One read may deliver fewer bytes than asked for, so the loop asks for the remainder
        // until the size is reached or a read brings nothing.
        while (bytes.Length() < size &&
               stream.Read(chunk, static_cast<int32_t>(size - bytes.Length())) > 0)
            bytes += chunk;
        auto metadata = std::make_unique<GOXMPMetadata>(bytes);
        if (!metadata->IsParsed())
            return;
        // The old object is deleted only after the new one has parsed, so a failed reload leaves
        // the previous file in place.
        if (module.mFileOwned)
            delete module.mFile;
        module.mFile = metadata.release();
        module.mFileOwned = true;
    } catch (const GException&) {
        // The module works without the file.
    }
}

const GOXMPMetadata* PDFAExtensionSchemas::GetDescriptionFile() {
    return Module().mFile;
}

const PDFAExtSchemaTable& PDFAExtensionSchemas::GetPredefinedSchemas(int32_t partCode) {
    // Only code 6 is singled out; an unknown code silently gets the second set.
    return partCode == 6 ? Module().mSchemas1 : Module().mSchemas2;
}

const PDFAExtValueTypeTable& PDFAExtensionSchemas::GetPredefinedValueTypes(int32_t partCode) {
    return partCode == 6 ? Module().mValueTypes1 : Module().mValueTypes2;
}

// ---- Reading and copying descriptions ------------------------------------------------------

void PDFAExtensionSchemas::FillExtensionSchemas(PDFAExtSchemaTable& table,
                                                const GOXMPMetadata& metadata,
                                                int32_t& errorCount) {
    // The table is not cleared first. Paths carry the item index, so a repeated reading finds the
    // same records again and sets their values anew, while new indexes add records.
    for (GOXMPPropertyIterator it = metadata.BeginProperties(kNamespace, false);
         it != GOXMPPropertyIterator::End(); it.Next()) {
        GBuffer rest;
        PDFAExtSchema* schema = nullptr;
        if (ReadIndexedPathStep(table, it.GetPath(), kSchemaPrefix, kSchemaSeparator, errorCount,
                                rest, schema))
            SetSchemaValue(*schema, rest, it.GetValue(), errorCount);
    }
    // This has to wait until the loop is done: each path sets a single value of a record, so a
    // description is complete only after all paths were read.
    const PDFAExtSchema* described = FindSchemaByNamespace(table, GBuffer(kPdfaidNamespace));
    if (described == nullptr)
        return;
    // When the predefined tables are not loaded this is an empty schema, and the property
    // comparison below has nothing to go through.
    const PDFAExtSchema predefined = MakePdfaidDescription();
    if (described->mPrefix != GBuffer("pdfaid"))
        ++errorCount;
    const PDFAExtPropertyTable& properties = predefined.mProperties;
    for (int32_t i = properties.Next(0); i >= 0; i = properties.Next(i + 1)) {
        const PDFAExtProperty& expected = properties.ValueAt(i);
        const PDFAExtProperty* found = FindPropertyByName(described->mProperties, expected.mName);
        // A predefined property that the document's description leaves out is not an error. One
        // whose value type and category both differ still adds only 1.
        if (found != nullptr &&
            (found->mValueType != expected.mValueType || found->mCategory != expected.mCategory))
            ++errorCount;
    }
}

int32_t PDFAExtensionSchemas::NextArrayIndex(const GOXMPMetadata& metadata,
                                             const GBuffer& itemPath) {
    // XMP array items count from 1. The items are probed one after another: with items 1 and 2
    // present the answer is 3, and with no array it is 1. The upper bound keeps the index from
    // overflowing.
    int32_t index = 1;
    while (index < INT32_MAX &&
           xmp_has_property(metadata.GetTree(), kNamespace,
                            ExtensionText(MakeIndexedPath(itemPath, index)).c_str()))
        ++index;
    return index;
}

bool PDFAExtensionSchemas::AddSchemaDescriptionFromFile(PDFAExtSchemaTable& table, int32_t,
                                                        const GBuffer& namespaceURI,
                                                        GOXMPMetadata& metadata) {
    // Returning before any write means that without a file the metadata stays unchanged.
    const GOXMPMetadata* file = GetDescriptionFile();
    if (file == nullptr)
        return false;
    // The items to copy, found before anything is written.
    std::vector<GBuffer> sourceItems;
    for (GOXMPPropertyIterator it = file->BeginProperties(kNamespace, false);
         it != GOXMPPropertyIterator::End(); it.Next()) {
        if (it.GetPath().Find(GBuffer("pdfaSchema:namespaceURI")) < 0 ||
            it.GetValue() != namespaceURI)
            continue;
        // Cuts the path back to the array item, so
        // "pdfaExtension:schemas[3]/pdfaSchema:namespaceURI" gives "pdfaExtension:schemas[3]", the
        // root of the subtree to copy.
        const int32_t slash = it.GetPath().FindByte('/');
        sourceItems.push_back(slash < 0 ? it.GetPath() : it.GetPath().Mid(0, slash));
    }
    bool added = false;
    const GBuffer arrayPath("pdfaExtension:schemas");
    for (const GBuffer& sourceItem : sourceItems) {
        // The array must exist before an item can be set in it. The test is repeated for each item
        // but creates the array at most once.
        if (!xmp_has_property(metadata.GetTree(), kNamespace, ExtensionText(arrayPath).c_str()) &&
            !xmp_set_property(metadata.GetTree(), kNamespace, ExtensionText(arrayPath).c_str(), "",
                              kUnorderedArray))
            RaiseExtensionToolkitError("XMP description array could not be made");
        // The index is determined anew for each item because the previous copy has just taken one.
        // If the document holds two descriptions, the first copy becomes item 3 and the next one
        // item 4.
        const GBuffer targetItem =
            MakeIndexedPath(sourceItem, NextArrayIndex(metadata, sourceItem));
        WriteSubtree(metadata, ReadSubtree(*file, sourceItem), sourceItem, targetItem);
        added = true;
    }
    // Read once after all copies: reading after each would give the same table, at a cost that
    // grows with the square of the copies.
    if (added) {
        // Errors met in this reading go to a local count, so the caller's error count is not
        // raised by it.
        int32_t discarded = 0;
        FillExtensionSchemas(table, metadata, discarded);
    }
    return added;
}

// ---- Checks --------------------------------------------------------------------------------

bool PDFAExtensionSchemas::CheckSchema(const PDFAExtSchema& schema, int32_t partCode) {
    // The schema name is demanded only for code 7, the prefix for every code.
    if ((partCode == 7 && !schema.mSchemaSet) || !schema.mPrefixSet)
        return false;
    // The known names are built in a fixed order: GetBasicValueTypes empties its output first, so
    // the declared types have to be appended after it.
    GTable<GBuffer> known;
    GetBasicValueTypes(known);
    GTable<PDFAExtValueType> valueTypes;
    // The schema's own types are collected before any field is checked, so a field may use a type
    // that is declared in a later slot.
    CollectValueTypes(schema, GetPredefinedValueTypes(partCode), valueTypes);
    for (int32_t i = 0; i < valueTypes.GetCount(); ++i)
        known.Append(valueTypes[i].mType);
    const PDFAExtValueTypeTable& own = schema.mValueTypes;
    // Slots can have gaps. Next(i) gives the next occupied slot from i on and a negative number
    // when none is left, hence the restart at i + 1.
    for (int32_t i = own.Next(0); i >= 0; i = own.Next(i + 1)) {
        const PDFAExtValueType& valueType = own.ValueAt(i);
        if (!valueType.mTypeSet || !valueType.mPrefixSet || !valueType.mDescriptionSet ||
            (partCode == 7 && !valueType.mNamespaceURISet))
            return false;
        const PDFAExtPropertyTable& fields = valueType.mFields;
        for (int32_t j = fields.Next(0); j >= 0; j = fields.Next(j + 1)) {
            const PDFAExtProperty& field = fields.ValueAt(j);
            if (!field.mNameSet || !field.mValueTypeSet || !field.mDescriptionSet ||
                !IsKnownValueType(field.mValueType, known))
                return false;
        }
    }
    // The property list is optional: a schema may describe value types only.
    const PDFAExtPropertyTable& properties = schema.mProperties;
    for (int32_t i = properties.Next(0); i >= 0; i = properties.Next(i + 1)) {
        const PDFAExtProperty& property = properties.ValueAt(i);
        if (!property.mNameSet || !property.mValueTypeSet || !property.mCategorySet ||
            !property.mDescriptionSet || !IsKnownValueType(property.mValueType, known))
            return false;
    }
    return true;
}

// False comes only from the final check of the path against its value type. Whatever cannot be
// looked up, such as a path that does not split, an unregistered prefix or an undeclared property,
// answers true. The call may change both the table and the metadata, because a description absent
// from the table is copied in from the file.
bool PDFAExtensionSchemas::DescribeAndCheckPropertyPath(PDFAExtSchemaTable& table,
                                                        const GBuffer& path, const GBuffer& value,
                                                        GOXMPMetadata& metadata, int32_t partCode) {
    GBuffer prefix;
    GBuffer name;
    GBuffer rest;
    if (!SplitPropertyPath(path, prefix, name, rest))
        return true;
    GBuffer uri;
    if (!ExtensionNamespaceOf(metadata, prefix, uri))
        return true;
    // A description the document already carries is not copied again: every path of the
    // namespace would otherwise add one more copy.
    if (FindSchemaByNamespace(table, uri) == nullptr &&
        !AddSchemaDescriptionFromFile(table, 0, uri, metadata))
        return true;
    const PDFAExtSchema* schema = nullptr;
    // The predefined schemas are asked first, so a document's description cannot replace the value
    // type of a predefined property. The look-up comes after the copying above, which may have
    // added records to the table.
    const PDFAExtProperty* property =
        FindSchemaProperty(GetPredefinedSchemas(partCode), uri, name, schema);
    if (property == nullptr)
        property = FindSchemaProperty(table, uri, name, schema);
    if (property == nullptr || schema == nullptr)
        return true;
    return CheckDescribedPath(table, rest, value, property->mValueType, uri, metadata, partCode);
}

bool PDFAExtensionSchemas::CheckDescribedPath(const PDFAExtSchemaTable& table, const GBuffer& rest,
                                              const GBuffer&, const GBuffer& valueType,
                                              const GBuffer& namespaceURI,
                                              const GOXMPMetadata& metadata, int32_t partCode) {
    // The schema is needed for its own value types; CheckPathAgainstValueType receives it together
    // with the predefined types of the part.
    const PDFAExtSchema* schema = FindSchemaByNamespace(table, namespaceURI);
    if (schema != nullptr)
        return CheckPathAgainstValueType(rest, valueType, *schema, metadata,
                                         GetPredefinedValueTypes(partCode));
    // Without the namespace's description only a basic value type without field steps passes.
    GTable<GBuffer> basic;
    GetBasicValueTypes(basic);
    // A rest that begins with "?" is a qualifier step: "?xml:lang" passes for the type Text,
    // whereas "stEvt:action" does not. The emptiness test must come first because it guards the
    // access to the first byte.
    return IsKnownValueType(valueType, basic) && (rest.IsEmpty() || rest.Data()[0] == '?');
}

// ---- Look-ups ------------------------------------------------------------------------------

const PDFAExtSchema* PDFAExtensionSchemas::FindSchemaByNamespace(const PDFAExtSchemaTable& table,
                                                                 const GBuffer& namespaceURI) {
    // If several records carry the same namespace, the one in the lowest slot wins. The answer
    // points into the table, so it is valid only as long as the table keeps that record.
    for (int32_t i = table.Next(0); i >= 0; i = table.Next(i + 1)) {
        if (table.ValueAt(i).mNamespaceURI == namespaceURI)
            return &table.ValueAt(i);
    }
    return nullptr;
}

const PDFAExtProperty* PDFAExtensionSchemas::FindSchemaProperty(const PDFAExtSchemaTable& table,
                                                                const GBuffer& namespaceURI,
                                                                const GBuffer& name,
                                                                const PDFAExtSchema*& schema) {
    // The schema is handed back even when it lacks the property, so a caller has to test the
    // returned property and not only the schema.
    schema = FindSchemaByNamespace(table, namespaceURI);
    if (schema == nullptr)
        return nullptr;
    return FindPropertyByName(schema->mProperties, name);
}

const PDFAExtValueType* PDFAExtensionSchemas::FindValueType(const PDFAExtValueTypeTable& table,
                                                            const PDFAExtValueTypeTable& fallback,
                                                            const GBuffer& typeName) {
    // Names are compared whole, so a text such as "bag Text" does not find "Text"; a container
    // word must be removed beforehand, as StripContainerWord does.
    for (int32_t i = table.Next(0); i >= 0; i = table.Next(i + 1)) {
        if (table.ValueAt(i).mType == typeName)
            return &table.ValueAt(i);
    }
    if (fallback.Count() == 0)
        return nullptr;
    for (int32_t i = fallback.Next(0); i >= 0; i = fallback.Next(i + 1)) {
        if (fallback.ValueAt(i).mType == typeName)
            return &fallback.ValueAt(i);
    }
    return nullptr;
}

// ---- Value-type texts ----------------------------------------------------------------------

void PDFAExtensionSchemas::GetBasicValueTypes(GTable<GBuffer>& out) {
    // The spelling counts, since these names are compared byte by byte. Some contain spaces, so a
    // value type must not be split at white space before it is looked up.
    static const char* const kBasicTypes[] = {
        "Boolean",       "Choice",        "Date",
        "Integer",       "Lang Alt",      "Locale",
        "MIMEType",      "ProperName",    "Real",
        "Text",          "URI",           "URL",
        "XPath",         "AgentName",     "RenditionClass",
        "Rational",      "GPSCoordinate", "ClosedChoice of Text",
        "closed Choice", "String",
    };
    out.RemoveAll();
    for (const char* type : kBasicTypes)
        out.Append(GBuffer(type));
}

bool PDFAExtensionSchemas::IsContainerValueType(const GBuffer& text) {
    // Four bytes hold only the word and its space, with no item type. The test also guarantees
    // that p[3] and p[4] below can be read.
    if (text.Length() <= 4)
        return false;
    const char* p = text.Data();
    const bool word = std::memcmp(p, "alt", 3) == 0 || std::memcmp(p, "bag", 3) == 0 ||
                      std::memcmp(p, "seq", 3) == 0;
    // Exactly one white-space character is accepted: "bag Text" qualifies, while "bag" followed by
    // two spaces does not. The words are lower case only, so "Bag Text" fails too.
    return word && IsContainerSpace(p[3]) && !IsContainerSpace(p[4]);
}

bool PDFAExtensionSchemas::IsKnownValueType(const GBuffer& text, const GTable<GBuffer>& names) {
    // Only one container word is taken off. "seq Text" is known through "Text", but "bag seq Text"
    // leaves "seq Text", which is known only if the list has that very name.
    const GBuffer item = IsContainerValueType(text) ? text.Mid(4) : text;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        if (names[i] == text || names[i] == item)
            return true;
    }
    return false;
}

void PDFAExtensionSchemas::StripContainerWord(GBuffer& text) {
    // Text without a container word stays as it is, and only the first of several words is
    // removed.
    if (IsContainerValueType(text))
        text = text.Mid(4);
}

bool PDFAExtensionSchemas::SplitPropertyPath(const GBuffer& path, GBuffer& prefix, GBuffer& name,
                                             GBuffer& rest) {
    // The first colon ends the prefix; later ones, as in "stEvt:action", belong to the rest. In
    // "xmpMM:History[2]/stEvt:action" it is at position 5.
    const int32_t colon = path.FindByte(':');
    if (colon < 0)
        return false;
    prefix = path.Mid(0, colon);
    const char* p = path.Data();
    const int32_t n = path.Length();
    int32_t i = colon + 1;
    while (i < n && p[i] != '[' && p[i] != '/')
        ++i;
    name = path.Mid(colon + 1, i - colon - 1);
    // Skips any run of indexes, so "[1][2]" is passed as a whole. In the example the bracket at 13
    // closes at 15, the slash at 16 is skipped and the rest begins at 17.
    while (i < n) {
        if (p[i] == '[') {
            const int32_t close = path.FindByte(']', i);
            // An index without its closing bracket uses up the remaining path, which leaves the
            // rest empty.
            i = close < 0 ? n : close + 1;
        } else {
            if (p[i] == '/')
                ++i;
            break;
        }
    }
    rest = path.Mid(i);
    // An empty prefix is not refused here; only the name decides.
    return !name.IsEmpty();
}

PDFAExtSchema PDFAExtensionSchemas::MakePdfaidDescription() {
    // Code 7 selects the second set, whichever part the caller is checking. The result is a copy,
    // so it does not depend on the table afterwards.
    const PDFAExtSchema* predefined =
        FindSchemaByNamespace(GetPredefinedSchemas(7), GBuffer(kPdfaidNamespace));
    return predefined != nullptr ? *predefined : PDFAExtSchema();
}
