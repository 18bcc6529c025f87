#include "model/GOObjectRepository.h"

#include "core/localization/GProgressSection.h"
#include "core/streams/GException.h"
#include "core/text/GDate.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOMarkedContentProperty.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAString.h"

namespace {

constexpr int32_t kCouldNotInsertPage = 1119001;
constexpr int32_t kCouldNotGetPageCount = 1119002;
constexpr int32_t kCouldNotGenerateContent = 1121015;
constexpr int32_t kRepositoryPageIndex = 1;
constexpr int32_t kSaveMode = 1;
// The date and time are fourteen digits; "__" before them, "_" and a number after.
constexpr int32_t kStampLength = 14;

// Keeps the repository's document current while an operation runs, also when it throws.
class DocumentContext {
public:
    explicit DocumentContext(GODocument* document)
        : mToken(GOContextStack::SetCurrentDocument(document)) {}
    ~DocumentContext() { GOContextStack::Pop(mToken); }
    DocumentContext(const DocumentContext&) = delete;
    DocumentContext& operator=(const DocumentContext&) = delete;

private:
    GOContextStack::Token mToken;
};

// The repository entry of an object: its outermost marked-content level when that carries the
// repository tag, else null.
const GOMarkedContentProperty* RepositoryEntry(const GOContentObject& object) {
    const GOMarkedContentLevels& levels = object.GetMarkedContent();
    if (levels.GetCount() == 0)
        return nullptr;
    const GOMarkedContentProperty* outermost = levels[0].Get();
    return outermost->GetTag() == GBuffer(GOObjectRepository::kRepositoryTag) ? outermost : nullptr;
}

// The local date and time as YYYYMMDDHHmmSS.
GBuffer DateTimeStamp() {
    GBuffer text;
    GDate(true).ToPDFString(text);
    // "D:" comes first.
    return GBuffer(text.Data() + 2, kStampLength);
}

bool Contains(const GTable<GBuffer>& ids, const GBuffer& id) {
    for (int32_t i = 0; i < ids.GetCount(); ++i)
        if (ids[i] == id)
            return true;
    return false;
}

// Whether the name already ends in "__", fourteen characters, "_" and a number, judged as the
// stored IDs were always judged: by where the underscores stand.
bool EndsInStamp(const GBuffer& name, int32_t& lastUnderscore) {
    const int32_t length = name.Length();
    if (length <= kStampLength + 4)
        return false;
    lastUnderscore = name.FindLastByteUpTo('_', length - 1);
    const int32_t p = lastUnderscore;
    return p > kStampLength + 2 && name.Data()[p - kStampLength - 2] == '_' &&
           name.Data()[p - kStampLength - 1] == '_';
}

} // namespace

GOObjectRepository::GOObjectRepository(GODocument* document, const GRectBase<double>& pageRect,
                                       bool save, bool saveToPath)
    : mDocument(document), mSave(save), mSaveToPath(saveToPath) {
    int32_t count = mDocument->GetPageCount();
    // A page count that cannot be read, or one that an insertion does not raise, would
    // otherwise have pages inserted for ever.
    if (count < 0)
        throw GOSimpleException(kCouldNotGetPageCount);
    while (count < kRepositoryPageIndex + 1) {
        mDocument->InsertNewPage(0, pageRect);
        const int32_t now = mDocument->GetPageCount();
        if (now <= count)
            throw GOSimpleException(kCouldNotInsertPage);
        count = now;
    }
}

GOObjectRepository::~GOObjectRepository() = default;

GSharedObject<GOPage> GOObjectRepository::RepositoryPage() {
    return mDocument->GetPage(kRepositoryPageIndex);
}

void GOObjectRepository::CollectIDs(GTable<GBuffer>& ids) {
    const GSharedObject<GOPage> page = RepositoryPage();
    const GOContent* content = page->GetContent();
    const int32_t count = content->GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const GOMarkedContentProperty* entry = RepositoryEntry(*content->GetAt(i));
        if (!entry)
            continue;
        const GBuffer id = GADict(entry->GetPropertyList()).GetString(GName("ID")).GetBytes();
        if (!Contains(ids, id))
            ids.Append(id);
    }
}

void GOObjectRepository::ReadRepository(GTable<GBuffer>& ids) {
    const GProgressSection section(0);
    const DocumentContext context(mDocument);
    ids.RemoveAll();
    CollectIDs(ids);
}

bool GOObjectRepository::HasID(const GBuffer& name) {
    const GProgressSection section(0);
    const DocumentContext context(mDocument);
    GTable<GBuffer> ids;
    CollectIDs(ids);
    return Contains(ids, name);
}

void GOObjectRepository::AppendFreeNumber(GBuffer& text) {
    GTable<GBuffer> ids;
    {
        const DocumentContext context(mDocument);
        CollectIDs(ids);
    }
    // Among n + 1 candidates for n IDs one is free.
    for (int32_t n = 1;; ++n) {
        GBuffer candidate = text;
        candidate += "_";
        candidate += GBuffer(n);
        if (!Contains(ids, candidate)) {
            text = candidate;
            return;
        }
    }
}

void GOObjectRepository::MakeUniqueID(GBuffer& id) {
    const GProgressSection section(0);
    id += "__";
    id += DateTimeStamp();
    AppendFreeNumber(id);
}

void GOObjectRepository::MakeUniqueName(GBuffer& name) {
    const GProgressSection section(0);
    int32_t lastUnderscore = -1;
    if (EndsInStamp(name, lastUnderscore)) {
        name.SetLength(lastUnderscore);
    } else {
        name += "__";
        name += DateTimeStamp();
    }
    AppendFreeNumber(name);
}

void GOObjectRepository::Clear() {
    {
        const DocumentContext context(mDocument);
        const GSharedObject<GOPage> page = RepositoryPage();
        GOContent* content = page->GetContent();
        // Writing a changed content back needs the content generator, which the model does not
        // have yet: refused before anything is deleted, so memory and file stay alike.
        if (content->GetCount() > 0)
            throw GOSimpleException(kCouldNotGenerateContent);
    }
    SaveDocument();
}

void GOObjectRepository::SaveDocument() {
    if (!mSave)
        return;
    const GProgressSection section(0);
    if (!mSaveToPath) {
        const GADocSaveParams params(kSaveMode);
        mDocument->Save(&params);
        return;
    }
    const GADocSaveParams params(mPath, kSaveMode, 0, 0);
    mDocument->Save(&params);
    // Read and write for the owner and the current user; others get no more than the umask
    // gives new files and never the right to write, so that no other local user can change the
    // objects this file hands to later runs.
    try {
        mPath.SetPermissions(7, true, true, false);
    } catch (const GException&) {
        // The file is saved; its rights are a courtesy.
    }
}
