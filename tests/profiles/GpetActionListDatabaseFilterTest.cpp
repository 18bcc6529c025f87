/*
 * Checks which tree nodes the filter accepts, using a small database tree built in memory. The
 * fixture's constructor makes the two folders, List turns properties into an entry, Append hangs
 * it in the tree, and the tests pass the returned node to AcceptsNode. Tree and filter are
 * members, and gtest makes a new fixture for each test, so a search text or hidden folder doesn't
 * carry over to the next one.
 */
#include "profiles/GpetActionListDatabaseFilter.h"

#include "core/containers/GTreeNode.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileCollection.h"
#include "filemanager/GfmFileLink.h"
#include "filemanager/GfmFileSingle.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Properties = std::vector<std::pair<const char*, const char*>>;

// A database tree of its own: a top-level folder holding a folder, which holds the entries the
// tests add. Entries read their published properties from "OD_" keys, as from the database's
// configuration file.
class GpetActionListDatabaseFilterTest : public ::testing::Test {
protected:
    GpetActionListDatabaseFilterTest() : mFilter(nullptr, nullptr) {
        mTop = Append(&mRoot, new GfmFileCollection());
        mFolder = Append(mTop, new GfmFileCollection(GPathName("/lists/folder"), nullptr));
    }

    // The node becomes the parent's last child, because the parent's path is extended by its
    // current child count. The first entry under mFolder, itself child 0 of child 0, goes in at 0,
    // 0, 0 and the second at 0, 0, 1.
    GTreeNode* Append(GTreeNode* parent, GfmFileBase* entry) {
        GTreePath path;
        parent->GetIndexPath(path);
        path.Append(parent->GetChildren().GetCount());
        GAutoPtr<GTreeNode> node(new GTreeNode(entry));
        // Taken before InsertAt gets the owning pointer, so the result doesn't depend on what that
        // call leaves in node.
        GTreeNode* made = node.Get();
        GTreeNode::InsertAt(&mRoot, path, node);
        return made;
    }

    GTreeNode* List(const Properties& properties) {
        auto* entry = new GfmFileSingle();
        GfmInfoDict info;
        info.Set(GName("PathName"), GString("/lists/folder/list.kfp"));
        for (const auto& [key, value] : properties) {
            GName name;
            name.Assign(GBuffer((std::string("OD_") + key).c_str()));
            info.Set(name, GString(value));
        }
        // EXPECT and not ASSERT, since gtest's fatal assertions can't be used in a function that
        // returns a value. After a failure the entry is still added.
        EXPECT_TRUE(entry->ReadInfo(info));
        return Append(mFolder, entry);
    }

    GTreeNode mRoot;
    GTreeNode* mTop;
    GTreeNode* mFolder;
    GpetActionListDatabaseFilter mFilter;
};

TEST_F(GpetActionListDatabaseFilterTest, OnlyListsThatCanRestrictAreShown) {
    const Properties selectOnly = {{"HasSelect", "true"}, {"SelectionLevelDelta", "1"}};
    // Copies the accepted base and adds one pair, so a refusal can only come from that pair.
    const auto with = [&selectOnly](const char* key, const char* value) {
        Properties properties = selectOnly;
        properties.emplace_back(key, value);
        return properties;
    };
    struct Case {
        const char* name;
        Properties properties;
        bool shown;
    };
    // Only lower-case "true" counts: "True" doesn't grant HasSelect, and "TRUE" in HasChange
    // doesn't bar the list. 4294967297 is 2^32 + 1, which would read as 1 and be shown if it were
    // cut to 32 bits.
    const Case cases[] = {
        {"select only, delta 1", selectOnly, true},
        {"capital True", {{"HasSelect", "True"}, {"SelectionLevelDelta", "1"}}, false},
        {"select with delta 0", {{"HasSelect", "true"}, {"SelectionLevelDelta", "0"}}, false},
        {"select with negative delta",
         {{"HasSelect", "true"}, {"SelectionLevelDelta", "-1"}},
         false},
        {"select without delta", {{"HasSelect", "true"}}, false},
        {"delta not a number", {{"HasSelect", "true"}, {"SelectionLevelDelta", "two"}}, false},
        {"delta beyond 32 bits",
         {{"HasSelect", "true"}, {"SelectionLevelDelta", "4294967297"}},
         false},
        {"delta 12", {{"HasSelect", "true"}, {"SelectionLevelDelta", "12"}}, true},
        {"no properties", {}, false},
        {"settings false", with("HasSettings", "false"), true},
        {"settings", with("HasSettings", "true"), false},
        {"change", with("HasChange", "true"), false},
        {"check", with("HasCheck", "true"), false},
        {"inform", with("HasInform", "true"), false},
        {"remove", with("HasRemove", "true"), false},
        {"add", with("HasAdd", "true"), false},
        {"Veriform removal", with("HasRemoveVeriformInfo", "true"), false},
        {"colour management", with("HasCMMChange", "true"), false},
        {"change written TRUE", with("HasChange", "TRUE"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mFilter.AcceptsNode(List(c.properties), false), c.shown);
    }
}

TEST_F(GpetActionListDatabaseFilterTest, FoldersAndLinksAreLeftToTheBaseFilter) {
    GTreeNode* link =
        Append(mFolder, new GfmFileLink(GPathName("/lists/folder/a.ln_"),
                                        GPathName("/elsewhere/a.kfp"), nullptr, GString("A"),
                                        GString(), GString(), GString(), GfmInfoDict()));
    GTreeNode* empty =
        Append(mFolder, new GfmFileCollection(GPathName("/lists/folder/sub"), nullptr));
    // Neither folder has a HasSelect property, yet both pass, while a list without properties is
    // refused.
    EXPECT_TRUE(mFilter.AcceptsNode(mFolder, false));
    EXPECT_TRUE(mFilter.AcceptsNode(empty, false));
    EXPECT_TRUE(mFilter.AcceptsNode(link, false));
    mFilter.HideFolder(GPathName("/lists/folder/sub"), false);
    EXPECT_FALSE(mFilter.AcceptsNode(empty, false));
    // This is the folder of the link's second path. The link's own path lies in /lists/folder,
    // which isn't hidden.
    mFilter.HideFolder(GPathName("/elsewhere"), false);
    EXPECT_FALSE(mFilter.AcceptsNode(link, false));
}

TEST_F(GpetActionListDatabaseFilterTest, BaseRefusalComesFirst) {
    // Accepted on its properties alone, so the refusal below must come from the search text. With
    // true as second argument the same list passes despite that text.
    GTreeNode* list = List({{"HasSelect", "true"}, {"SelectionLevelDelta", "1"}});
    mFilter.SetSearchText(GString("nothing matches this"));
    EXPECT_FALSE(mFilter.AcceptsNode(list, false));
    EXPECT_TRUE(mFilter.AcceptsNode(list, true));
    EXPECT_FALSE(mFilter.AcceptsNode(nullptr, false));
}

} // namespace
