/*
 * Loads and saves how each folder orders its children, as a text file of dictionary blocks: a
 * header block, then one block per folder. Read empties the map, judges the header and files the
 * settings through Set; Write builds the whole text in memory before it touches the disk. The list
 * of names sits inside a block as a small table text with its own writer and reader. The map owns
 * its settings as heap objects, so a reference from Get lasts until Clear, Read or Prune deletes
 * that setting.
 */
#include "filemanager/GfmSortingInfo.h"

#include "core/containers/GTreeNode.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/memory/GSharedObject.h"
#include "core/platform/posix/PPosixFileReplacer.h"
#include "core/settings/GDictionaryText.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GBufferedInStreamDecorator.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/streams/GText2BinStream.h"
#include "filemanager/GfmFileChecks.h"
#include "filemanager/GfmInfoBlock.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr int32_t kGfmSortingInfoReadBuffer = 1024;

GBuffer ReadWholeFile(const GPathName& path) {
    GFileInStream in(path);
    GBuffer bytes;
    GBuffer chunk;
    while (in.Read(chunk, 65536) > 0)
        bytes += chunk;
    return bytes;
}

const GfmFileBase* GfmSortingInfoEntryOf(const GTreeNode* node) {
    return static_cast<const GfmFileBase*>(node->GetData().Get());
}

} // namespace

// The mode is checked before anything is changed, so a missing or unknown one leaves the object as
// it was. A known mode also replaces the list; without an "orderlist" it becomes empty and the
// result is still true.
bool GfmSortingInfo::ReadFrom(const GfmInfoDict& block) {
    const GString* mode = block.Find("sortmode");
    if (!mode)
        return false;
    if (*mode == GString("manual"))
        mMode = kManual;
    else if (*mode == GString("alphabetic"))
        mMode = kAlphabetic;
    else
        return false;
    mOrderList.RemoveAll();
    if (const GString* order = block.Find("orderlist"))
        ReadOrderListText(*order, mOrderList);
    return true;
}

// A mode other than the two known ones sets no "sortmode", and ReadFrom refuses a block without
// it. The list is written in alphabetic mode too, so the manual order is not lost meanwhile.
void GfmSortingInfo::WriteTo(GfmInfoDict& block) const {
    if (mMode == kManual)
        block.Set("sortmode", GString("manual"));
    else if (mMode == kAlphabetic)
        block.Set("sortmode", GString("alphabetic"));
    block.Set("orderlist", WriteOrderListText(mOrderList));
}

void GfmSortingInfo::SetOrderFromNode(const GTreeNode& node) {
    mOrderList.RemoveAll();
    const GTable<GTreeNode*>& children = node.GetChildren();
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        // A child without a data object has no file name and is passed over, so the list can be
        // shorter than the children.
        if (const GfmFileBase* entry = GfmSortingInfoEntryOf(children[i]))
            mOrderList.Append(entry->GetPathName().GetFileName());
    }
}

GfmSortingInfoMap::GfmSortingInfoMap() : mSettings(5) {}

GfmSortingInfoMap::~GfmSortingInfoMap() {
    Clear();
}

void GfmSortingInfoMap::Clear() {
    // The dictionary holds plain pointers, so the settings are deleted before RemoveAll forgets
    // them. Next turns negative after the last used slot.
    for (int32_t i = mSettings.Next(0); i >= 0; i = mSettings.Next(i + 1))
        delete mSettings.ValueAt(i);
    mSettings.RemoveAll();
}

bool GfmSortingInfoMap::Read(const GPathName& path) {
    Clear();
    bool accepted = false;
    try {
        GBufferedInStreamDecorator buffered(new GFileInStream(path), kGfmSortingInfoReadBuffer);
        GBin2TextStream reader(buffered, GUnicodeEncodingGet());
        GfmInfoDict block(5);
        if (!ReadDictionaryText(block, reader))
            return false;
        const GString* type = block.Find("InfoType");
        const GString* version = block.Find("Version");
        // Version 1 or lower is accepted. With "2" the result is false, yet the folder blocks
        // below are still read and filed.
        accepted = type && version && *type == GString("SortingInfo") && version->ToInt32() <= 1;
        while (ReadDictionaryText(block, reader)) {
            const GString* folder = block.Find("PathName");
            GfmSortingInfo setting;
            // One dropped block makes the result false for good, but reading goes on with the next
            // block.
            if (!folder || !setting.ReadFrom(block)) {
                accepted = false;
                continue;
            }
            Set(GPathName(*folder), setting);
        }
    } catch (const GException&) {
        return false;
    }
    return accepted;
}

bool GfmSortingInfoMap::Write(const GPathName& path) const {
    try {
        GBuffer bytes;
        {
            // The writer lives only in this scope, so it is finished with bytes before they are
            // compared and saved below.
            GText2BinStream writer(new GMemoryOutStream(&bytes), GUnicodeEncodingGet());
            GfmInfoDict block(5);
            block.Set("InfoType", GString("SortingInfo"));
            block.Set("Version", GString("1"));
            WriteInfoBlock(block, writer);
            // By folder, so that the same settings always make the same file.
            std::vector<int32_t> slots;
            for (int32_t i = mSettings.Next(0); i >= 0; i = mSettings.Next(i + 1))
                slots.push_back(i);
            std::sort(slots.begin(), slots.end(), [this](int32_t a, int32_t b) {
                return mSettings.KeyAt(a).GetString() < mSettings.KeyAt(b).GetString();
            });
            for (int32_t i : slots) {
                // The block is reused, so the keys of the header or of the folder before must go
                // first.
                block.RemoveAll();
                block.Set("PathName", mSettings.KeyAt(i).GetString());
                mSettings.ValueAt(i)->WriteTo(block);
                WriteInfoBlock(block, writer);
            }
        }
        path.CheckAbsolutePath();
        // The database saves after every operation; an unchanged file is left alone.
        if (IsRegularFile(path) && ReadWholeFile(path) == bytes)
            return true;
        GString native;
        ToLongNativeString(path, native);
        const std::string nativeBytes = GString::ToStdString(native, GUtf8EncodingGet());
        PPosixFileReplacer::Replace(nativeBytes.c_str(), bytes.Data(),
                                    static_cast<size_t>(bytes.Length()));
        return true;
    } catch (const std::exception&) {
        return false;
    } catch (const GException&) {
        return false;
    }
}

void GfmSortingInfoMap::Prune() {
    try {
        for (int32_t i = mSettings.Next(0); i >= 0;) {
            // A copy, so that Remove is not handed a key that lives in the entry it removes.
            const GPathName folder = mSettings.KeyAt(i);
            if (folder.IsRelative() || !folder.IsFolderNoThrow()) {
                delete mSettings.ValueAt(i);
                mSettings.Remove(folder);
                // The scan starts over instead of relying on slot numbers from before the removal.
                // It still ends, because each restart has one setting less.
                i = mSettings.Next(0);
                continue;
            }
            i = mSettings.Next(i + 1);
        }
    } catch (const GException&) {
    }
}

GfmSortingInfo& GfmSortingInfoMap::Get(const GPathName& folder) {
    if (GfmSortingInfo** found = mSettings.Find(folder))
        return **found;
    GfmSortingInfo* setting = new GfmSortingInfo();
    mSettings.Set(folder, setting);
    return *setting;
}

const GfmSortingInfo* GfmSortingInfoMap::Find(const GPathName& folder) const {
    GfmSortingInfo* const* found = mSettings.Find(folder);
    return found ? *found : nullptr;
}

void GfmSortingInfoMap::Set(const GPathName& folder, const GfmSortingInfo& setting) {
    // An existing setting is overwritten in place, so references that Get gave out stay valid and
    // see the new values.
    if (GfmSortingInfo** found = mSettings.Find(folder)) {
        **found = setting;
        return;
    }
    mSettings.Set(folder, new GfmSortingInfo(setting));
}

GString WriteOrderListText(const GTable<GString>& names) {
    GBuffer bytes;
    {
        // The UTF-16 writer starts with the byte-order mark, which the text keeps as U+FEFF.
        GText2BinStream writer(new GMemoryOutStream(&bytes), GUnicodeEncodingGet());
        writer.WriteChars("#BEGINTABLE");
        writer.WriteLineEnd();
        for (int32_t i = 0; i < names.GetCount(); ++i) {
            writer.WriteQuotedString(names[i]);
            writer.WriteLineEnd();
        }
        writer.WriteChars("#ENDTABLE");
        writer.WriteLineEnd();
    }
    return GString(bytes, GUnicodeEncodingGet(), true);
}

// A text that does not begin with "#BEGINTABLE" gives an empty list. Names are taken until
// ReadQuotedString finds none; the closing word is then consumed if present, but not required. A
// GException on the way drops the names already read as well.
void ReadOrderListText(const GString& text, GTable<GString>& out) {
    out.RemoveAll();
    try {
        GString units(text);
        units.MakeUnicode();
        GMemoryInStream source(units.Bytes());
        GBufferedInStreamDecorator buffered(source, kGfmSortingInfoReadBuffer);
        GBin2TextStream reader(buffered, nullptr);
        GString word;
        if (!reader.ReadWord(word) || word != GString("#BEGINTABLE"))
            return;
        reader.SkipWhitespace(true);
        GString name;
        GString rest;
        for (;;) {
            reader.SkipWhitespace(false);
            if (!reader.ReadQuotedString(name))
                break;
            reader.ReadTextLine(rest);
            out.Append(name);
        }
        if (reader.ReadWord(word) && word == GString("#ENDTABLE"))
            reader.ReadTextLine(rest);
    } catch (const GException&) {
        out.RemoveAll();
    }
}

// A cache file "Maps_all" is paired with "Maps_all_SortingInfo"; GfmtDatabases relies on this name
// to recognise and delete the pair.
GPathName SortingInfoPathFor(const GPathName& configuration) {
    if (configuration.IsEmpty())
        return GPathName();
    GPathName path(configuration);
    path.SetBaseName(configuration.GetBaseName() + GString("_SortingInfo"));
    return path;
}
