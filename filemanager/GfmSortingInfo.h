#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GNonCopyable.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileBase.h"

#include <cstdint>

class GTreeNode;

// How one folder of a database orders its children: by hand, after a list of file names, or by
// name.
class GfmSortingInfo {
public:
    enum : int32_t { kManual = 0, kAlphabetic = 1 };

    GfmSortingInfo() : mMode(kManual) {}

    int32_t GetMode() const { return mMode; }
    void SetMode(int32_t mode) { mMode = mode; }
    const GTable<GString>& GetOrderList() const { return mOrderList; }
    void SetOrderList(const GTable<GString>& names) { mOrderList = names; }

    // False without a known "sortmode".
    bool ReadFrom(const GfmInfoDict& block);
    void WriteTo(GfmInfoDict& block) const;
    // The file names of the node's children, in their present order.
    void SetOrderFromNode(const GTreeNode& node);

private:
    int32_t mMode;
    GTable<GString> mOrderList;
};

// The sort settings of the folders of one root, by folder, as its sorting-information file keeps
// them.
class GfmSortingInfoMap : public GNonCopyable {
public:
    GfmSortingInfoMap();
    ~GfmSortingInfoMap();

    // Never throws; false for a missing or foreign file and for every dropped block, while the
    // settings read stay filed.
    bool Read(const GPathName& path);
    // Replaces the file in one step; false when it could not be written.
    bool Write(const GPathName& path) const;
    // Drops the settings of folders that no longer exist.
    void Prune();
    // The folder's setting, made (manual, empty) and filed when it has none.
    GfmSortingInfo& Get(const GPathName& folder);
    const GfmSortingInfo* Find(const GPathName& folder) const;
    void Set(const GPathName& folder, const GfmSortingInfo& setting);
    void Clear();
    int32_t Count() const { return mSettings.Count(); }

private:
    GDict<GPathName, GfmSortingInfo*> mSettings;
};

// The core's table text of a list of names as one UTF-16 text: U+FEFF, "#BEGINTABLE", one
// quoted, escaped line per name, "#ENDTABLE", CR LF line ends.
GString WriteOrderListText(const GTable<GString>& names);
// Reads such a text back; never throws: what cannot be read is left out.
void ReadOrderListText(const GString& text, GTable<GString>& out);

// "<base>_SortingInfo.<ext>" beside the configuration file; empty for an empty path.
GPathName SortingInfoPathFor(const GPathName& configuration);
