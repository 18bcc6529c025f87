#pragma once

#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"
#include "core/memory/GNonCopyable.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GADoc.h"

#include <exempi/xmp.h>

#include <cstdint>
#include <memory>

class GOXMPMetadataImp;
class GOXMPPropertyIterator;
class GString;

// A namespace URI with the prefix it should carry.
struct GOXMPNamespacePair {
    GBuffer mURI;
    GBuffer mPrefix;
};

// One XMP packet parsed into the toolkit's tree: typed getters and setters by schema namespace
// URI and property name, walks over the properties, and the way back into a document's
// /Metadata stream. A packet that does not parse leaves an empty tree (IsParsed false); the
// object always has a tree.
//
// Observers are told kTreeReplaced after every parse (an empty or broken packet included),
// kWillSerialize just before the tree is serialised (they may still write into it) and kStored
// after the packet was written into its document.
//
// Main thread only, and only while the model is started (the toolkit runs then).
class GOXMPMetadata : private GNonCopyable, public GSubjectT<> {
public:
    enum : int32_t { kTreeReplaced = 10, kWillSerialize = 11, kStored = 12 };
    // Getter results.
    enum : int32_t { kFound = 0, kAbsent = 1, kOtherForm = 2 };

    GOXMPMetadata();
    explicit GOXMPMetadata(const GBuffer& packet);
    ~GOXMPMetadata() override;

    bool IsParsed() const { return mParsed; }
    // The document last read from or stored to (an empty handle before).
    const GADoc& GetSourceDocument() const { return mSource; }

    // Reads the document's catalog packet into a new tree (an absent one gives an empty tree)
    // and notifies kTreeReplaced; answers whether a packet was there. A damaged stream answers
    // false and leaves the tree and observers alone.
    bool Load(const GADoc& doc);
    // Serialises the tree into a new /Metadata stream of the document's catalog and notifies
    // kStored. Never throws: false, and no kStored, when the packet could not be written.
    bool Store(const GADoc& doc);
    // Notifies kWillSerialize, then writes the whole packet (wrapper, 75 bytes of padding, the
    // toolkit's line ends and indent); GOSimpleException 1119505 when the toolkit cannot.
    void Serialize(GBuffer& packet);
    // Parses the bytes into a new tree (an empty one on failure) and notifies kTreeReplaced.
    void SetPacket(const GBuffer& packet);
    // Serialises the tree, registers each pair in order (a toolkit error passes as GOXMPError)
    // and parses the packet again, so that the tree uses the registered prefixes; when that
    // parse fails the tree stays and nothing is notified.
    void ReparseWithNamespaces(const GTable<GOXMPNamespacePair>& namespaces);

    // Getters answer kFound, kAbsent or kOtherForm (also for a path the toolkit rejects) and
    // never throw. Values are UTF-8 bytes or texts decoded from them.
    int32_t GetProperty(const GBuffer& ns, const GBuffer& name, GBuffer& value) const;
    int32_t GetText(const GBuffer& ns, const GBuffer& name, GString& text) const;
    // Unordered arrays only; an ordered one answers kOtherForm, an empty one kAbsent.
    int32_t GetBag(const GBuffer& ns, const GBuffer& name, GTable<GString>& items) const;
    // Ordered arrays only.
    int32_t GetSeq(const GBuffer& ns, const GBuffer& name, GTable<GString>& items) const;
    int32_t GetFirstItem(const GBuffer& ns, const GBuffer& name, GString& text) const;
    // The item of a language alternative whose xml:lang is "x-default"; an alternative without
    // one answers kAbsent, a property of another form kOtherForm.
    int32_t GetLocalizedDefault(const GBuffer& ns, const GBuffer& name, GString& text) const;
    // The date as a PDF date text ("D:YYYYMMDDHHmmSS" and "Z" or the zone as +HH'mm'); the
    // text is left alone when the property is absent or empty.
    int32_t GetDate(const GBuffer& ns, const GBuffer& name, GString& text) const;
    bool HasProperty(const GBuffer& ns, const GBuffer& name) const;
    bool GetNamespacePrefix(const GBuffer& uri, GBuffer& prefix) const;
    // False when no namespace has the prefix; a prefix the toolkit rejects raises GOXMPError.
    bool GetNamespaceURI(const GBuffer& prefix, GBuffer& uri) const;

    // Setters replace what was there; toolkit errors raise GOSimpleException 1119503 (unknown
    // schema), 1119504 (bad value) or 1119500.
    void SetProperty(const GBuffer& ns, const GBuffer& name, const GBuffer& value);
    void SetText(const GBuffer& ns, const GBuffer& name, const GString& text);
    // An empty list leaves the property deleted.
    void SetBag(const GBuffer& ns, const GBuffer& name, const GTable<GString>& items);
    void SetSeq(const GBuffer& ns, const GBuffer& name, const GTable<GString>& items);
    // A language alternative holding one "x-default" entry.
    void SetLocalizedDefault(const GBuffer& ns, const GBuffer& name, const GString& text);
    // A PDF date text ("D:" optional), written in its own zone; an empty text writes now.
    // GOSimpleException 1119004 when the text is no date.
    void SetDate(const GBuffer& ns, const GBuffer& name, const GString& text);
    bool DeleteProperty(const GBuffer& ns, const GBuffer& name);
    // Leaves an empty tree; observers are not told.
    void EraseAllProperties();
    // True when the namespace carries the prefix afterwards.
    bool RegisterNamespace(const GBuffer& uri, const GBuffer& prefix);

    // Walks over one schema (the whole tree when ns is empty): its direct children, or else
    // every leaf.
    GOXMPPropertyIterator BeginProperties(const GBuffer& ns, bool childrenOnly) const;
    GOXMPPropertyIterator BeginProperties(const char* ns, bool childrenOnly) const;
    // Every leaf of the tree; with topLevelNames one item per top-level property of each schema,
    // named by its local name.
    GOXMPPropertyIterator BeginAll(bool topLevelNames) const;

    // The toolkit's tree, for callers that need a call this class does not offer.
    XmpPtr GetTree() const { return mTree; }

private:
    // A new tree, or null when the toolkit rejects the bytes.
    static XmpPtr ParsePacket(const GBuffer& packet);
    void InstallTree(XmpPtr tree);
    void ReplaceTree(const GBuffer& packet);
    void Append(const GBuffer& ns, const GBuffer& name, uint32_t arrayOptions,
                const GTable<GString>& items);
    int32_t GetArray(const GBuffer& ns, const GBuffer& name, bool ordered,
                     GTable<GString>& items) const;

    std::unique_ptr<GOXMPMetadataImp> mImp;
    bool mParsed = false;
    XmpPtr mTree = nullptr;
    GADoc mSource;
};
