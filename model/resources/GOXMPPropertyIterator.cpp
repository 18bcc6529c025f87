#include "model/resources/GOXMPPropertyIterator.h"

#include "model/resources/GOXMPMetadata.h"
#include "model/resources/GOXMPString.h"
#include "model/resources/GOXMPToolkit.h"

#include <string>
#include <utility>

namespace {

const GBuffer& EmptyBytes() {
    static const GBuffer empty;
    return empty;
}

} // namespace

GOXMPPropertyIterator::GOXMPPropertyIterator() = default;

GOXMPPropertyIterator::GOXMPPropertyIterator(const GOXMPMetadata& metadata, const GBuffer& ns,
                                             uint32_t options, bool childrenOnly,
                                             bool topLevelNames)
    : mMetadata(&metadata), mStartNamespace(ns), mChildrenOnly(childrenOnly),
      mTopLevelNames(topLevelNames) {
    const std::string schema(ns.Data() != nullptr ? ns.Data() : "",
                             static_cast<size_t>(ns.Length()));
    mIterator = xmp_iterator_new(metadata.GetTree(), schema.c_str(), "",
                                 static_cast<XmpIterOptions>(options));
    if (mIterator == nullptr)
        ThrowLastXMPError();
    Next();
}

GOXMPPropertyIterator::GOXMPPropertyIterator(GOXMPPropertyIterator&& other) noexcept
    : mItem(std::move(other.mItem)), mIterator(other.mIterator), mMetadata(other.mMetadata),
      mStartNamespace(std::move(other.mStartNamespace)), mChildrenOnly(other.mChildrenOnly),
      mTopLevelNames(other.mTopLevelNames) {
    other.mIterator = nullptr;
}

GOXMPPropertyIterator& GOXMPPropertyIterator::operator=(GOXMPPropertyIterator&& other) noexcept {
    if (this != &other) {
        Finish();
        mItem = std::move(other.mItem);
        mIterator = other.mIterator;
        other.mIterator = nullptr;
        mMetadata = other.mMetadata;
        mStartNamespace = std::move(other.mStartNamespace);
        mChildrenOnly = other.mChildrenOnly;
        mTopLevelNames = other.mTopLevelNames;
    }
    return *this;
}

GOXMPPropertyIterator::~GOXMPPropertyIterator() {
    Finish();
}

const GOXMPPropertyIterator& GOXMPPropertyIterator::End() {
    static const GOXMPPropertyIterator end;
    return end;
}

void GOXMPPropertyIterator::Finish() {
    mItem.reset();
    if (mIterator != nullptr) {
        xmp_iterator_free(mIterator);
        mIterator = nullptr;
    }
}

void GOXMPPropertyIterator::TopLevelName(const GBuffer& path, GBuffer& name) {
    name.SetLength(0);
    int32_t end = path.FindByte('/');
    if (end < 0)
        end = path.Length();
    const GBuffer head(path.Data(), end);
    const int32_t colon = head.FindByte(':');
    if (colon < 0 || head.FindByte(':', colon + 1) >= 0)
        return;
    int32_t stop = head.FindByte('[', colon + 1);
    if (stop < 0)
        stop = head.Length();
    name.Assign(head.Data() + colon + 1, stop - colon - 1);
}

void GOXMPPropertyIterator::Next() {
    if (mIterator == nullptr)
        return;
    GOXMPString schema;
    GOXMPString path;
    GOXMPString value;
    for (;;) {
        uint32_t options = 0;
        if (!xmp_iterator_next(mIterator, schema.Get(), path.Get(), value.Get(), &options)) {
            Finish();
            return;
        }
        auto item = std::make_unique<Item>();
        schema.CopyTo(item->mNamespace);
        path.CopyTo(item->mPath);
        value.CopyTo(item->mValue);
        if (mTopLevelNames) {
            if (item->mPath.IsEmpty())
                continue;
            GBuffer name;
            TopLevelName(item->mPath, name);
            if (mItem && mItem->mNamespace == item->mNamespace && mItem->mPath == name)
                continue;
            item->mPath = name;
        }
        mItem = std::move(item);
        return;
    }
}

const GBuffer& GOXMPPropertyIterator::GetNamespace() const {
    return mItem ? mItem->mNamespace : EmptyBytes();
}

const GBuffer& GOXMPPropertyIterator::GetPath() const {
    return mItem ? mItem->mPath : EmptyBytes();
}

const GBuffer& GOXMPPropertyIterator::GetValue() const {
    return mItem ? mItem->mValue : EmptyBytes();
}

bool GOXMPPropertyIterator::operator!=(const GOXMPPropertyIterator& other) const {
    const bool walking = mIterator != nullptr;
    const bool otherWalking = other.mIterator != nullptr;
    if (walking != otherWalking)
        return true;
    if (!walking)
        return false;
    if (mMetadata != other.mMetadata || mStartNamespace != other.mStartNamespace ||
        mChildrenOnly != other.mChildrenOnly)
        return true;
    return GetNamespace() != other.GetNamespace() || GetPath() != other.GetPath() ||
           GetValue() != other.GetValue();
}
