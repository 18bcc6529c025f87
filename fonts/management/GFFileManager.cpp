#include "fonts/management/GFFileManager.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/files/GFileOutStream.h"
#include "core/files/GFileSystemIterator.h"
#include "core/settings/GDictionaryText.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GBufferedInStreamDecorator.h"
#include "core/streams/GException.h"
#include "core/streams/GText2BinStream.h"
#include "fonts/management/GFBaseFontNames.h"
#include "fonts/management/GFFileIterator.h"
#include "fonts/management/GFFolderIterator.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFNormalizeFontName.h"

namespace {

constexpr int32_t kCacheReadChunk = 4096;
constexpr int32_t kCacheBlockKeys = 5;
const char* const kCacheVersionKey = "FontInfoCacheVersion";
const char* const kCacheVersion = "6";

// Files, folders and links, hidden ones too; one level.
constexpr int32_t kListAll = GFileSystemIterator::kFiles | GFileSystemIterator::kFolders |
                             GFileSystemIterator::kShortcuts | GFileSystemIterator::kHidden;

void AppendFontKinds(GTable<GName>& kinds) {
    kinds.Append(GFKinds::FontType1());
    kinds.Append(GFKinds::FontOTFCFF());
    kinds.Append(GFKinds::FontTrueType());
    kinds.Append(GFKinds::FontCFF());
    kinds.Append(GFKinds::Font());
}

void AppendCMapKinds(GTable<GName>& kinds) {
    kinds.Append(GFKinds::CMapCID());
    kinds.Append(GFKinds::CMapUnicode());
    kinds.Append(GFKinds::CMap());
}

// The kinds that may answer for the one asked for, best first.
GTable<GName> FallbackKinds(const GName& type) {
    GTable<GName> kinds;
    if (type == GFKinds::Unknown()) {
        AppendFontKinds(kinds);
        AppendCMapKinds(kinds);
        kinds.Append(GFKinds::FontMMType1());
        kinds.Append(GFKinds::FontCollection());
    } else if (type == GFKinds::Font()) {
        AppendFontKinds(kinds);
    } else if (type == GFKinds::CMap()) {
        AppendCMapKinds(kinds);
    } else {
        kinds.Append(type);
    }
    return kinds;
}

} // namespace

GFFileManager::GFFileManager() : mNameIndex(5), mFileIndex(5), mDirty(false), mRefreshDone(true) {}

GFFileManager::~GFFileManager() {
    WriteCache();
}

void GFFileManager::AddFolder(const GPathName& folder) {
    if (folder.IsEmpty() || folder == mCachePath)
        return;
    GSmartPtr<GFFolderIterator> source(new GFFolderIterator(folder));
    mFolderSources.Append(source);
    PushSource(source.Get());
    RegisterIdleTimeClient(this);
}

void GFFileManager::AddIterator(GFFileIterator* source) {
    if (!source)
        return;
    GSmartPtr<GFFileIterator> owned(source);
    mOtherSources.Append(owned);
    PushSource(source);
    RegisterIdleTimeClient(this);
}

bool GFFileManager::OnIdle() {
    if (ReadCacheStep())
        return true;
    if (ScanStep())
        return true;
    return !WriteCache();
}

bool GFFileManager::SetCachePath(const GPathName& path) {
    mCacheReader.reset();
    mCachePath = path;
    if (path.IsEmpty() || !path.IsFileNoThrow())
        return false;
    try {
        std::unique_ptr<GBin2TextStream> reader(new GBin2TextStream(
            new GBufferedInStreamDecorator(new GFileInStream(path), kCacheReadChunk),
            GUtf8EncodingGet()));
        // The record blocks carry no version of their own: a file of another version (or no
        // cache at all) must not be taken for records.
        GDict<GString, GString> version(kCacheBlockKeys);
        const GString* value = nullptr;
        if (ReadDictionaryText(version, *reader))
            value = version.Find(GString(kCacheVersionKey));
        if (!value || *value != GString(kCacheVersion)) {
            mDirty = true;
            return false;
        }
        mCacheReader = std::move(reader);
    } catch (const GException&) {
        mDirty = true;
        return false;
    }
    RegisterIdleTimeClient(this);
    return true;
}

bool GFFileManager::ReadCacheStep() {
    if (!mCacheReader)
        return false;
    try {
        InfoRef info;
        if (ReadFontInfoBlock(*mCacheReader, info)) {
            AddInfo(info, false);
            return true;
        }
        mCacheReader.reset();
        return false;
    } catch (const GException&) {
        // A reader that failed once may fail at every block: it is given up, and the next
        // write rebuilds the file from the records held.
        mDirty = true;
        mCacheReader.reset();
        return true;
    }
}

bool GFFileManager::WriteCache() {
    if (mCachePath.IsEmpty() || !mDirty)
        return true;
    mCacheReader.reset();
    try {
        GFileOutStream file(mCachePath, 1);
        {
            GText2BinStream writer(file, GUtf8EncodingGet());
            GDict<GString, GString> version(kCacheBlockKeys);
            version.Set(GString(kCacheVersionKey), GString(kCacheVersion));
            WriteDictionaryText(version, writer);
            for (int32_t f = mFileIndex.Next(0); f >= 0; f = mFileIndex.Next(f + 1)) {
                const InfoList& list = mFileIndex.ValueAt(f);
                for (int32_t i = list.GetCount() - 1; i >= 0; --i) {
                    GDict<GString, GString> block(kCacheBlockKeys);
                    list[i]->WriteTo(block);
                    WriteDictionaryText(block, writer);
                }
            }
            writer.Flush();
        }
        file.Close();
    } catch (const GException&) {
        // Dirty stays set: the next idle call tries the whole write again.
        return false;
    }
    mDirty = false;
    return true;
}

void GFFileManager::FinishCache() {
    while (ReadCacheStep()) {
    }
}

void GFFileManager::FinishAll() {
    FinishCache();
    while (ScanStep()) {
    }
}

void GFFileManager::PushSource(GFFileIterator* source) {
    mPendingSources.Append(source);
}

void GFFileManager::PushPath(const GPathName& path, GFFileIterator* source) {
    mPendingPaths.Append(path);
    mPendingPathSources.Append(source);
}

bool GFFileManager::ScanStep() {
    if (mPendingSources.GetCount() > 0) {
        GFFileIterator* source = mPendingSources[mPendingSources.GetCount() - 1];
        try {
            GPathName path;
            if (source->Next(path))
                PushPath(path, source);
            else
                mPendingSources.RemoveLast();
        } catch (const GException&) {
            // A source that fails is given up for this pass.
            mPendingSources.RemoveLast();
        }
    }
    if (mPendingPaths.GetCount() > 0) {
        const int32_t last = mPendingPaths.GetCount() - 1;
        const GPathName path = mPendingPaths[last];
        GFFileIterator* source = mPendingPathSources[last];
        mPendingPaths.RemoveLast();
        mPendingPathSources.RemoveLast();
        try {
            ExaminePath(path, source);
        } catch (const GException&) {
            // The path is not tried again in this pass.
        }
    }
    return mPendingSources.GetCount() > 0 || mPendingPaths.GetCount() > 0;
}

void GFFileManager::ExaminePath(const GPathName& path, GFFileIterator* source) {
    int32_t kind = GFFileIterator::kOther;
    if (source)
        kind = source->Classify(path);
    else if (path.IsFileNoThrow())
        kind = GFFileIterator::kFile;
    else if (path.IsFolderNoThrow())
        kind = GFFileIterator::kFolder;

    if (kind == GFFileIterator::kFile) {
        if (path == mCachePath)
            return;
        if (InfoList* known = mFileIndex.Find(path)) {
            // Known from an earlier pass: the records stand again without opening the file;
            // their dates are checked before a search relies on them.
            for (int32_t i = known->GetCount() - 1; i >= 0; --i) {
                (*known)[i]->SetPresent(true);
                (*known)[i]->SetSource(source);
            }
            mRefreshDone = false;
            return;
        }
        InfoList infos;
        GFFileInfoCached::CreateInfos(path, infos, source);
        for (int32_t i = 0; i < infos.GetCount(); ++i)
            AddInfo(infos[i], true);
    } else if (kind == GFFileIterator::kFolder) {
        ListFolder(path, source);
    }
}

void GFFileManager::ListFolder(const GPathName& folder, GFFileIterator* source) {
    const GFileSystemIterator end;
    for (GFileSystemIterator it(folder, kListAll, 0); it.IsNotEqual(end); it.Next()) {
        if (it.GetCurrent() != mCachePath)
            PushPath(it.GetCurrent(), source);
    }
}

void GFFileManager::AddInfo(const InfoRef& info, bool dirty) {
    // The names of the record, then the base name of a URW design among them (once).
    GTable<GString> keys;
    const GTable<GString>& names = info->GetNames();
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        if (names[i].IsEmpty())
            continue;
        GString key(names[i]);
        NormalizeFontName(key);
        keys.Append(key);
    }
    const int32_t own = keys.GetCount();
    for (int32_t i = 0; i < own; ++i) {
        GString base;
        if (FindBaseFontNameOfURWName(keys[i], base)) {
            NormalizeFontName(base);
            bool known = false;
            for (int32_t k = 0; k < own && !known; ++k)
                known = keys[k] == base;
            if (!known)
                keys.Append(base);
            break;
        }
    }
    for (int32_t i = 0; i < keys.GetCount(); ++i) {
        const GString& key = keys[i];
        GSmartPtr<TypeIndex>* types = mNameIndex.Find(key);
        if (!types) {
            mNameIndex.Set(key, GSmartPtr<TypeIndex>(new TypeIndex(5)));
            types = mNameIndex.Find(key);
        }
        InfoList* list = (*types)->Find(info->GetType());
        if (!list) {
            (*types)->Set(info->GetType(), InfoList());
            list = (*types)->Find(info->GetType());
        }
        list->Append(info);
    }
    InfoList* files = mFileIndex.Find(info->GetPath());
    if (!files) {
        mFileIndex.Set(info->GetPath(), InfoList());
        files = mFileIndex.Find(info->GetPath());
    }
    files->Append(info);
    if (dirty)
        mDirty = true;
}

void GFFileManager::RemoveFile(const GPathName& path) {
    GTable<GString> emptyNames;
    for (int32_t n = mNameIndex.Next(0); n >= 0; n = mNameIndex.Next(n + 1)) {
        TypeIndex& types = *mNameIndex.ValueAt(n);
        GTable<GName> emptyTypes;
        for (int32_t t = types.Next(0); t >= 0; t = types.Next(t + 1)) {
            InfoList& list = types.ValueAt(t);
            for (int32_t i = list.GetCount() - 1; i >= 0; --i) {
                if (list[i]->GetPath() == path)
                    list.RemoveAt(i);
            }
            if (list.GetCount() == 0)
                emptyTypes.Append(types.KeyAt(t));
        }
        for (int32_t i = 0; i < emptyTypes.GetCount(); ++i)
            types.Remove(emptyTypes[i]);
        if (types.Count() == 0)
            emptyNames.Append(mNameIndex.KeyAt(n));
    }
    for (int32_t i = 0; i < emptyNames.GetCount(); ++i)
        mNameIndex.Remove(emptyNames[i]);
    mFileIndex.Remove(path);
}

bool GFFileManager::RefreshChanged() {
    if (mRefreshDone)
        return false;
    mRefreshDone = true;
    GTable<GPathName> marked;
    GTable<GFFileIterator*> sources;
    for (int32_t f = mFileIndex.Next(0); f >= 0; f = mFileIndex.Next(f + 1)) {
        const InfoList& list = mFileIndex.ValueAt(f);
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            if (list[i]->IsStale()) {
                marked.Append(mFileIndex.KeyAt(f));
                sources.Append(list[i]->GetSource());
                break;
            }
        }
    }
    for (int32_t i = marked.GetCount() - 1; i >= 0; --i) {
        RemoveFile(marked[i]);
        PushPath(marked[i], sources[i]);
    }
    if (marked.GetCount() == 0)
        return false;
    FinishCache();
    FinishAll();
    return true;
}

void GFFileManager::Restart() {
    mPendingSources.RemoveAll();
    mPendingPaths.RemoveAll();
    mPendingPathSources.RemoveAll();
    for (int32_t f = mFileIndex.Next(0); f >= 0; f = mFileIndex.Next(f + 1)) {
        InfoList& list = mFileIndex.ValueAt(f);
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            list[i]->SetPresent(false);
            list[i]->SetSource(nullptr);
        }
    }
    mRefreshDone = false;
    for (int32_t i = mFolderSources.GetCount() - 1; i >= 0; --i) {
        mFolderSources[i]->Rewind();
        PushSource(mFolderSources[i].Get());
    }
    for (int32_t i = mOtherSources.GetCount() - 1; i >= 0; --i) {
        mOtherSources[i]->Rewind();
        PushSource(mOtherSources[i].Get());
    }
    RegisterIdleTimeClient(this);
}

GFFileManager::InfoRef GFFileManager::Lookup(const GString& normalizedName, const GName& type,
                                             bool cidAllowed) const {
    const GSmartPtr<TypeIndex>* types = mNameIndex.Find(normalizedName);
    if (!types)
        return InfoRef();
    const InfoList* list = (*types)->Find(type);
    if (!list)
        return InfoRef();
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        const InfoRef& info = (*list)[i];
        if (info->IsUsable() && (cidAllowed || !info->IsCIDFont()))
            return info;
    }
    return InfoRef();
}

GFFileManager::InfoRef GFFileManager::FindInfo(const GString& normalizedName, const GName& type,
                                               bool cidAllowed) {
    FinishCache();
    FinishAll();
    InfoRef found = Lookup(normalizedName, type, cidAllowed);
    if (found.IsNull() && RefreshChanged())
        found = Lookup(normalizedName, type, cidAllowed);
    while (!found.IsNull() && found->IsStale()) {
        const GPathName path = found->GetPath();
        GFFileIterator* source = found->GetSource();
        RemoveFile(path);
        PushPath(path, source);
        FinishCache();
        FinishAll();
        found = Lookup(normalizedName, type, cidAllowed);
    }
    return found;
}

bool GFFileManager::FindByName(const GBuffer& name, const GName& type, InfoRef& out,
                               bool cidAllowed) {
    out = nullptr;
    try {
        GString key(name, GUtf8EncodingGet(), false);
        NormalizeFontName(key);
        out = FindInfo(key, type, cidAllowed);
    } catch (const GException&) {
        out = nullptr;
    }
    return !out.IsNull();
}

bool GFFileManager::FindWithFallback(const GBuffer& name, const GName& type, InfoRef& out,
                                     bool cidAllowed) {
    const GTable<GName> kinds = FallbackKinds(type);
    for (int32_t i = 0; i < kinds.GetCount(); ++i) {
        if (FindByName(name, kinds[i], out, cidAllowed))
            return true;
    }
    return false;
}

bool GFFileManager::Contains(const GFFileInfoCached* info) const {
    if (!info)
        return false;
    const InfoList* list = mFileIndex.Find(info->GetPath());
    if (!list)
        return false;
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        if ((*list)[i].Get() == info)
            return true;
    }
    return false;
}
