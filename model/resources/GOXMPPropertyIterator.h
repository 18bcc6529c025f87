#pragma once

#include "core/text/GBuffer.h"

#include <exempi/xmp.h>

#include <memory>

class GOXMPMetadata;

// A position in a walk over an XMP tree: on an item (schema namespace URI, property path,
// value) or at the end, from which it never returns. Loops test against End():
//   for (auto it = metadata.BeginAll(false); it != GOXMPPropertyIterator::End(); it.Next())
// Movable, not copyable.
class GOXMPPropertyIterator {
public:
    // The toolkit's option bits of a walk.
    enum : uint32_t { kAllNodes = 0, kJustChildren = 0x100, kJustLeafNodes = 0x200 };

    // Starts the walk over the namespace's schema (empty: the whole tree) and moves onto the
    // first item. Toolkit errors raise GOSimpleException 1119503 (unknown schema), 1119504
    // (bad value) or 1119500.
    GOXMPPropertyIterator(const GOXMPMetadata& metadata, const GBuffer& ns, uint32_t options,
                          bool childrenOnly, bool topLevelNames);
    GOXMPPropertyIterator(GOXMPPropertyIterator&& other) noexcept;
    GOXMPPropertyIterator& operator=(GOXMPPropertyIterator&& other) noexcept;
    GOXMPPropertyIterator(const GOXMPPropertyIterator&) = delete;
    GOXMPPropertyIterator& operator=(const GOXMPPropertyIterator&) = delete;
    ~GOXMPPropertyIterator();

    // The end of every walk.
    static const GOXMPPropertyIterator& End();

    // A toolkit error ends the walk.
    void Next();

    bool AtEnd() const { return mIterator == nullptr; }
    // The current item; empty at the end.
    const GBuffer& GetNamespace() const;
    const GBuffer& GetPath() const;
    const GBuffer& GetValue() const;

    // True when exactly one side is at the end, or both walk and differ in metadata, start
    // namespace, children-only flag or current item.
    bool operator!=(const GOXMPPropertyIterator& other) const;
    bool operator==(const GOXMPPropertyIterator& other) const { return !(*this != other); }

private:
    struct Item {
        GBuffer mNamespace;
        GBuffer mPath;
        GBuffer mValue;
    };

    GOXMPPropertyIterator();
    void Finish();
    static void TopLevelName(const GBuffer& path, GBuffer& name);

    std::unique_ptr<Item> mItem;
    XmpIteratorPtr mIterator = nullptr;
    const GOXMPMetadata* mMetadata = nullptr;
    GBuffer mStartNamespace;
    bool mChildrenOnly = false;
    bool mTopLevelNames = false;
};
