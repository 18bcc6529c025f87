#include "filemanager/GfmDatabaseFiles.h"

#include "core/containers/GTreeNode.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/memory/GAutoPtr.h"
#include "core/platform/posix/PPosixFileReplacer.h"
#include "core/settings/GDictionaryText.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GBufferedInStreamDecorator.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/streams/GText2BinStream.h"
#include "core/text/GDate.h"
#include "filemanager/GfmExDamagedFile.h"
#include "filemanager/GfmFactoryClientRegistry.h"
#include "filemanager/GfmFile.h"
#include "filemanager/GfmFileBaseFactoryClient.h"
#include "filemanager/GfmFileChecks.h"
#include "filemanager/GfmFileCollection.h"
#include "filemanager/GfmFileDamaged.h"
#include "filemanager/GfmFileLink.h"
#include "filemanager/GfmFileSingle.h"
#include "filemanager/GfmInfoBlock.h"

#include <string>
#include <vector>

namespace {

constexpr int32_t kReadBuffer = 1024;
constexpr int32_t kConfigurationVersion = 5;

GfmFileBase* EntryOf(const GTreeNode* node) {
    return static_cast<GfmFileBase*>(node->GetData().Get());
}

void ReplaceFile(const GPathName& path, const GBuffer& bytes) {
    path.CheckAbsolutePath();
    GString native;
    ToLongNativeString(path, native);
    const std::string nativeBytes = GString::ToStdString(native, GUtf8EncodingGet());
    PPosixFileReplacer::Replace(nativeBytes.c_str(), bytes.Data(),
                                static_cast<size_t>(bytes.Length()));
}

// A relative path is taken from the configuration file's folder; only then may a date of
// "<CURRENT>" stand for the file's present date.
void ResolveRelativePath(GfmInfoDict& block, const GPathName& folder) {
    const GString* text = block.Find("PathName");
    if (!text)
        return;
    const GPathName stored(*text);
    if (!stored.IsRelative())
        return;
    const GPathName path(folder, stored);
    block.Set("PathName", path.GetString());
    const GString* date = block.Find("ModificationDate");
    if (!date || !(*date == GString("<CURRENT>")))
        return;
    GDate onDisk;
    if (ReadLastWriteDate(path, onDisk))
        WriteInfoDate(block, "ModificationDate", onDisk);
}

// False when the header names a version this reader does not know.
bool AcceptsHeader(const GfmInfoDict& block) {
    const GString* version = block.Find("Version");
    return !version || version->ToInt32() == kConfigurationVersion ||
           *version == GString("<CURRENT>");
}

void ReadBlocks(GBin2TextStream& reader, const GPathName& folder, const FileTypeEntry* type,
                GfmEntryDict& entries, GfmFileInfoDict& sideRecords, bool& foreignVersion) {
    GfmInfoDict block(5);
    while (ReadDictionaryText(block, reader)) {
        ResolveRelativePath(block, folder);
        GSharedObject<GfmFileBase> entry = CreateEntryFromInfo(block, type);
        if (!entry.IsNull()) {
            entries.Set(entry->GetPathName().GetString(), entry);
            continue;
        }
        const GString* infoType = block.Find("InfoType");
        if (!infoType)
            continue;
        if (*infoType == GString("UnknownFile")) {
            GSharedObject<GfmFileInfo> record(new GfmUnknownFile());
            if (record->ReadInfo(block))
                sideRecords.Set(record->GetPathName().GetString(), record);
        } else if (*infoType == GString("ConfigurationInfo") && !AcceptsHeader(block)) {
            foreignVersion = true;
            return;
        }
    }
}

void WriteSubtree(const GTreeNode& node, GText2BinStream& writer, GfmInfoDict& block) {
    if (const GfmFileBase* entry = EntryOf(&node)) {
        if (!entry->IsStored())
            return;
        entry->WriteInfo(block);
        WriteInfoBlock(block, writer);
    }
    const GTable<GTreeNode*>& children = node.GetChildren();
    for (int32_t i = 0; i < children.GetCount(); ++i)
        WriteSubtree(*children[i], writer, block);
}

GfmFileBaseFactoryClient* ClientFor(const FileTypeEntry* type) {
    return type ? GfmFactoryClientRegistry::Instance().Find(type) : nullptr;
}

} // namespace

void ReadFileDatabaseConfiguration(const GPathName& configuration, const FileTypeEntry* type,
                                   GfmEntryDict& entries, GfmFileInfoDict& sideRecords) {
    entries.RemoveAll();
    sideRecords.RemoveAll();
    bool foreignVersion = false;
    try {
        if (!IsRegularFile(configuration))
            return;
        GBufferedInStreamDecorator buffered(new GFileInStream(configuration), kReadBuffer);
        GBin2TextStream reader(buffered, GUnicodeEncodingGet());
        ReadBlocks(reader, configuration.GetParent(), type, entries, sideRecords, foreignVersion);
    } catch (const GException&) {
        foreignVersion = true;
    }
    if (foreignVersion)
        entries.RemoveAll();
}

bool WriteFileDatabaseConfiguration(GfmRootContext& context, const GTreeNode& rootNode) {
    if (context.mPathToWrite.IsEmpty() || !context.mChanged) {
        context.mChanged = false;
        return true;
    }
    try {
        GBuffer bytes;
        {
            GText2BinStream writer(new GMemoryOutStream(&bytes), GUnicodeEncodingGet());
            GfmInfoDict block(5);
            block.Set("InfoType", GString("ConfigurationInfo"));
            block.Set("Version", GString(kConfigurationVersion));
            WriteInfoBlock(block, writer);
            WriteSubtree(rootNode, writer, block);
            for (int32_t i = context.mUnknownFiles.Next(0); i >= 0;
                 i = context.mUnknownFiles.Next(i + 1)) {
                context.mUnknownFiles.ValueAt(i)->WriteInfo(block);
                WriteInfoBlock(block, writer);
            }
        }
        ReplaceFile(context.mPathToWrite, bytes);
    } catch (const GException&) {
        return false;
    }
    context.mChanged = false;
    return true;
}

void WriteSortingInformation(GfmRootContext& context) {
    const GPathName path = SortingInfoPathFor(context.mPathToWrite);
    if (path.IsEmpty())
        return;
    context.mSortingInfo.Prune();
    context.mSortingInfo.Write(path);
}

GSharedObject<GfmFileBase> CreateEntryFromInfo(const GfmInfoDict& info, const FileTypeEntry* type) {
    static_cast<void>(type);
    const GString* infoType = info.Find("InfoType");
    if (!infoType)
        return GSharedObject<GfmFileBase>();
    GSharedObject<GfmFileBase> entry;
    if (*infoType == GString("File"))
        entry = new GfmFileSingle();
    else if (*infoType == GString("Collection"))
        entry = new GfmFileCollection();
    else if (*infoType == GString("Link"))
        entry = new GfmFileLink();
    else
        return GSharedObject<GfmFileBase>();
    try {
        if (entry->ReadInfo(info))
            return entry;
    } catch (const GException&) {
    }
    return GSharedObject<GfmFileBase>();
}

GSharedObject<GfmFileBase> CreateEntryForPath(const GPathName& path, const FileTypeEntry* type) {
    if (path.IsFolderNoThrow())
        return CreateCollectionEntry(path, type, true, false);
    // FIFOs, devices and sockets are never opened: reading one could stall the program.
    if (!IsRegularFile(path))
        return GSharedObject<GfmFileBase>();
    GSharedObject<GfmFileLink> link = ReadLinkFile(path, type, false);
    if (!link.IsNull())
        return GSharedObject<GfmFileBase>(link.Get());
    return CreateSingleEntry(path, type, false);
}

GSharedObject<GfmFileBase> CreateEntryOfKind(const GPathName& path, const FileTypeEntry* type,
                                             int32_t kind) {
    switch (kind) {
    case GfmFileBase::kCollection:
        return CreateCollectionEntry(path, type, false, true);
    case GfmFileBase::kSingle:
        return CreateSingleEntry(path, type, true);
    case GfmFileBase::kLink:
        return GSharedObject<GfmFileBase>(ReadLinkFile(path, type, false).Get());
    default:
        return GSharedObject<GfmFileBase>();
    }
}

GSharedObject<GfmFileBase> CreateCollectionEntry(const GPathName& folder, const FileTypeEntry* type,
                                                 bool force, bool askClient) {
    static_cast<void>(askClient);
    if (force || folder.IsFolderNoThrow())
        return GSharedObject<GfmFileBase>(new GfmFileCollection(folder, type));
    return GSharedObject<GfmFileBase>();
}

GSharedObject<GfmFileBase> CreateSingleEntry(const GPathName& path, const FileTypeEntry* type,
                                             bool askClient) {
    static_cast<void>(askClient);
    GfmFileBaseFactoryClient* client = ClientFor(type);
    if (!client || !IsRegularFile(path))
        return GSharedObject<GfmFileBase>();
    try {
        GAutoPtr<GfmFile> file;
        if (!client->OpenFile(path, type, file) || !file.Get())
            return GSharedObject<GfmFileBase>();
        GSharedObject<GfmFileSingle> single(new GfmFileSingle());
        single->InitFromFile(path, *file);
        return GSharedObject<GfmFileBase>(single.Get());
    } catch (const GfmExDamagedFile& damaged) {
        return GSharedObject<GfmFileBase>(new GfmFileDamaged(path, type, damaged.GetReason()));
    } catch (const GException&) {
        return GSharedObject<GfmFileBase>();
    }
}

bool FindDamageReason(const GPathName& path, const FileTypeEntry* type, GString& reason) {
    reason.Clear();
    GfmFileBaseFactoryClient* client = ClientFor(type);
    if (!client || !IsRegularFile(path))
        return false;
    try {
        GAutoPtr<GfmFile> file;
        client->OpenFile(path, type, file);
    } catch (const GfmExDamagedFile& damaged) {
        reason = damaged.GetReason();
        return true;
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
    }
    return false;
}

GSharedObject<GfmFileLink> CreateLinkFile(const GPathName& linkPath, const GfmFileBase& original) {
    try {
        GString name;
        GString author;
        GString company;
        GString description;
        original.GetName(name);
        original.GetAuthor(author);
        original.GetCompany(company);
        original.GetDescription(description);
        GSharedObject<GfmFileLink> link(
            new GfmFileLink(linkPath, original.GetPathName(), original.GetFileType(), name, author,
                            company, description, original.GetOtherData()));
        GBuffer bytes;
        {
            GText2BinStream writer(new GMemoryOutStream(&bytes), GUtf8EncodingGet());
            GfmInfoDict block(5);
            link->WriteLinkInfo(block, false);
            WriteInfoBlock(block, writer);
        }
        ReplaceFile(linkPath, bytes);
        link->RefreshState();
        return link;
    } catch (const GException&) {
        return GSharedObject<GfmFileLink>();
    }
}

GSharedObject<GfmFileLink> ReadLinkFile(const GPathName& path, const FileTypeEntry* type,
                                        bool outsideDatabase) {
    if (!IsRegularFile(path) || !CanReadPath(path))
        return GSharedObject<GfmFileLink>();
    try {
        GBufferedInStreamDecorator buffered(new GFileInStream(path), kReadBuffer);
        GBin2TextStream reader(buffered, GUtf8EncodingGet());
        reader.SetMark();
        GString word;
        if (!reader.ReadWord(word) || word != GString("#BEGINDICT"))
            return GSharedObject<GfmFileLink>();
        reader.ResetToMark();
        GfmInfoDict block(5);
        ReadDictionaryText(block, reader);
        GSharedObject<GfmFileLink> link(new GfmFileLink(path, outsideDatabase));
        if (!link->ReadLinkInfo(block, false) || link->GetFileType() != type)
            return GSharedObject<GfmFileLink>();
        link->RefreshState();
        return link;
    } catch (const GException&) {
        return GSharedObject<GfmFileLink>();
    }
}
