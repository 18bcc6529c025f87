/*
 * Reads an outline item's links and count from its dictionary and hands edits to an implementation
 * object made along with the bookmark. Links are resolved through the object factory, so the items
 * reached are its shared bookmarks rather than fresh wrappers. Without an implementation, edits do
 * nothing and removals answer null; without a factory, every link is null.
 */
#include "model/native/GOBookmark.h"

#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOCloneStrategy.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOVisitor.h"
#include "model/native/GOBookmarkImp.h"
#include "model/native/GONativeObjectImpFactory.h"
#include "pdf/objects/GANumber.h"

namespace {

constexpr int32_t kBookmarkKind = 51;
constexpr int32_t kBookmarkNoOwningCopy = 1111008;

} // namespace

// mDict is declared before mImp, so the dictionary is already set when the implementation receives
// this; the object itself is still under construction at that point.
GOBookmark::GOBookmark(const GADict& dict)
    : mDict(dict), mImp(GONativeObjectImpFactory::Instance()->CreateBookmarkImp(this)) {}

// Defined here because deleting the implementation needs its full type, which the header only
// declares; it goes while mDict still exists.
GOBookmark::~GOBookmark() {
    mImp.reset();
}

const GOObjectKindSet& GOBookmark::GetKindSet() const {
    static const GOObjectKindSet kinds = GOObjectKindSet(1) | GOObjectKindSet(kBookmarkKind);
    return kinds;
}

std::unique_ptr<GOObject> GOBookmark::Clone(GOCloneStrategy&) const {
    throw GOSimpleException(kBookmarkNoOwningCopy);
}

GSharedObject<GOBookmark> GOBookmark::CloneBookmark(GOCloneStrategy& strategy) const {
    GAObject copy = mDict;
    copy.Clone(*strategy.GetLowLevelStrategy(), strategy.GetTargetDoc());
    // A shared handle holds the new object before registration, so it has an owner if
    // RegisterBookmark throws. Without a factory the copy is still returned, only unregistered.
    const GSharedObject<GOBookmark> bookmark(new GOBookmark(GADict(copy)));
    if (GOObjectFactory* factory = GOObjectFactory::Instance())
        factory->RegisterBookmark(bookmark.Get());
    return bookmark;
}

void GOBookmark::Process(GOVisitor& visitor) {
    try {
        visitor.VisitObject(this);
    } catch (const GException&) {
        // Called inside the catch, where the exception is still the current one; exceptions of
        // other types pass through to the caller.
        visitor.GetExceptionHandler().HandleException();
    }
}

int32_t GOBookmark::GetCount() const {
    const GAObject count = mDict.Get("Count");
    // The type is tested before the conversion, so a /Count of another kind reads as 0. A closed
    // item's -3 comes back as -3, which IsOpen takes as not open.
    return count.GetType() == GAObjectImp::kNumber ? GANumber(count).GetInt() : 0;
}

GSharedObject<GOBookmark> GOBookmark::GetLinked(const char* key) const {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (factory == nullptr)
        return GSharedObject<GOBookmark>();
    return GSharedObject<GOBookmark>(factory->GetBookmark(mDict.Get(key)));
}

GSharedObject<GOBookmark> GOBookmark::GetFirst() const {
    return GetLinked("First");
}

GSharedObject<GOBookmark> GOBookmark::GetLast() const {
    return GetLinked("Last");
}

GSharedObject<GOBookmark> GOBookmark::GetNext() const {
    return GetLinked("Next");
}

GSharedObject<GOBookmark> GOBookmark::GetPrev() const {
    return GetLinked("Prev");
}

GSharedObject<GOBookmark> GOBookmark::GetParent() const {
    return GetLinked("Parent");
}

void GOBookmark::AppendChild(GOBookmark& child) {
    if (mImp)
        mImp->AppendChild(child);
}

void GOBookmark::InsertBefore(GOBookmark& item) {
    if (mImp)
        mImp->InsertBefore(item);
}

void GOBookmark::InsertAfter(GOBookmark& item) {
    if (mImp)
        mImp->InsertAfter(item);
}

GSharedObject<GOBookmark> GOBookmark::RemoveNext() {
    return mImp ? mImp->RemoveNext() : GSharedObject<GOBookmark>();
}

GSharedObject<GOBookmark> GOBookmark::RemovePrev() {
    return mImp ? mImp->RemovePrev() : GSharedObject<GOBookmark>();
}

GSharedObject<GOBookmark> GOBookmark::RemoveFirstChild() {
    return mImp ? mImp->RemoveFirstChild() : GSharedObject<GOBookmark>();
}

GSharedObject<GOBookmark> GOBookmark::RemoveLastChild() {
    return mImp ? mImp->RemoveLastChild() : GSharedObject<GOBookmark>();
}

// An item whose /Count is 0 or absent is still not open after SetOpen(true), as there is no sign
// to change.
void GOBookmark::SetOpen(bool open) {
    if (mImp)
        mImp->SetOpen(open);
}

void GOBookmark::SetFlags(int32_t flags) {
    if (mImp)
        mImp->SetFlags(flags);
}

void GOBookmark::SetColor(const GORGBValue& color) {
    if (mImp)
        mImp->SetColor(color);
}
