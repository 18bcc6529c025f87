// Sort strategies over a folder node: names in the user's locale, as `sort` orders them, and
// orders kept by hand.
#include "filemanager/GfmSortStrategy.h"
#include "core/containers/GTreeNode.h"
#include "filemanager/GfmFileCollection.h"
#include "filemanager/GfmFileSingle.h"
#include "filemanager/GfmSortingInfo.h"
#include "tests/TestTools.h"
#include "tests/filemanager/GfmTestDocuments.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace gfmtest;

namespace {

// A single entry whose name and path are given, without a file behind it.
GfmFileBase* Entry(const std::string& folder, const std::string& file, const std::string& name) {
    // ReadInfo fills the entry from the dictionary alone, so the sort tests need no documents on
    // disk. The result is a raw pointer that Folder hands straight to a tree node.
    GfmInfoDict info(5);
    info.Set("PathName", Text(folder + "/" + file));
    info.Set("Name", Text(name));
    auto* entry = new GfmFileSingle();
    entry->ReadInfo(info);
    return entry;
}

// A folder node with one child per name, the file name being the name itself.
std::unique_ptr<GTreeNode> Folder(const std::vector<std::string>& names) {
    auto* folder = new GfmFileCollection();
    GfmInfoDict info(5);
    info.Set("PathName", GString("/folder"));
    folder->ReadInfo(info);
    std::unique_ptr<GTreeNode> node(new GTreeNode(folder));
    for (const std::string& name : names) {
        GAutoPtr<GTreeNode> child(new GTreeNode(Entry("/folder", name, name)));
        GTreePath at;
        // The current child count as the index appends: three names go in at 0, 1 and 2, so the
        // node starts in the order given.
        at.Append(node->GetChildren().GetCount());
        GTreeNode::InsertAt(node.get(), at, child);
    }
    return node;
}

std::vector<std::string> Names(const GTreeNode& node) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < node.GetChildren().GetCount(); ++i) {
        GString name;
        // The cast holds because Folder puts nothing but file entries under the node.
        static_cast<GfmFileBase*>(node.GetChildren()[i]->GetData().Get())->GetName(name);
        names.push_back(Utf8(name));
    }
    return names;
}

// Gets the reference order from the system's sort, one name per line. A name must therefore hold
// no line break and stay below 255 bytes, as a longer line would come back in pieces. If the
// command cannot be started the result is empty, which fails the comparison.
std::vector<std::string> SortedBySortCommand(const std::vector<std::string>& names) {
    scratch::ScratchFolder folder;
    std::string lines;
    for (const std::string& name : names)
        lines += name + "\n";
    scratch::WriteFile(folder.Path("names"), lines);
    std::vector<std::string> sorted;
    if (FILE* pipe =
            ::popen(("LC_ALL=en_US.UTF-8 sort '" + folder.Path("names") + "'").c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe)) {
            std::string text(line);
            if (!text.empty() && text.back() == '\n')
                text.pop_back();
            sorted.push_back(text);
        }
        ::pclose(pipe);
    }
    return sorted;
}

// Switches ICU's default locale for the lifetime of the object and puts the previous one back. The
// default is shared by the whole process, so without the destructor later tests would run under
// English too.
class EnglishLocale {
public:
    EnglishLocale() : mSaved(icu::Locale::getDefault()) {
        // ICU calls do nothing when they are handed a status that already holds an error, so it
        // has to start at zero.
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
    }
    ~EnglishLocale() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(mSaved, status);
    }

private:
    icu::Locale mSaved;
};

bool HasEnglishLocale() {
    // The exit status of a pipeline is that of its last command, here grep, so zero means that a
    // line matched. The hyphen is optional and case is ignored, which accepts both "en_US.utf8"
    // and "en_US.UTF-8".
    std::FILE* pipe = ::popen("locale -a 2>/dev/null | grep -qi '^en_US.utf-\\?8$'", "r");
    return pipe && ::pclose(pipe) == 0;
}

} // namespace

TEST(GfmSortStrategyTest, NamesOfLettersAndDigitsSortAsSortDoesUnderEnglish) {
    QZV_NEED_TOOLS("sort");
    QZV_NEED(HasEnglishLocale(), "the en_US.UTF-8 locale");
    // Has to be in place before Sort runs, which is given no locale; the sort command gets the
    // same one through LC_ALL.
    const EnglishLocale english;
    const std::vector<std::vector<std::string>> sets = {
        {"b", "B", "a"},
        {"report10", "Report2", "report2", "10", "9", "a1", "A1", "zeta", "Alpha", "alpha"},
        {"Beta", "beta", "BETA", "b", "Bb", "bB", "ab", "aB", "Ab"},
    };
    for (const std::vector<std::string>& names : sets) {
        SCOPED_TRACE(names.front());
        std::unique_ptr<GTreeNode> node = Folder(names);
        // Sort rearranges the children of the node itself, so the names are read from the same
        // node afterwards.
        GfmAlphabeticSortStrategy(node.get(), nullptr).Sort();
        EXPECT_EQ(Names(*node), SortedBySortCommand(names));
    }
}

TEST(GfmSortStrategyTest, ManualOrderCases) {
    struct Case {
        const char* name;
        std::vector<std::string> children;
        // The list held by the setting before Sort; "stored" is the list it holds afterwards,
        // which Sort rewrites to match the children.
        std::vector<std::string> order;
        std::vector<std::string> expected;
        std::vector<std::string> stored;
    };
    // With children c, a, b, d and the list b, a, the listed two come first and c, d follow in
    // their present order. The full result b, a, c, d is then stored, so a partial list becomes
    // complete and a name without a child disappears from it.
    const Case cases[] = {
        {"empty list moves nothing and stores the present order",
         {"c", "a", "b"},
         {},
         {"c", "a", "b"},
         {"c", "a", "b"}},
        {"listed names first, the rest after in their order",
         {"c", "a", "b", "d"},
         {"b", "a"},
         {"b", "a", "c", "d"},
         {"b", "a", "c", "d"}},
        {"a vanished name drops out of the list",
         {"c", "a", "b"},
         {"b", "gone", "c", "a"},
         {"b", "c", "a"},
         {"b", "c", "a"}},
        {"a full list is kept as it is",
         {"c", "a", "b"},
         {"a", "b", "c"},
         {"a", "b", "c"},
         {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GTreeNode> node = Folder(c.children);
        GfmSortingInfo setting;
        GTable<GString> order;
        for (const std::string& name : c.order)
            order.Append(Text(name));
        setting.SetOrderList(order);
        // The strategy writes to this very setting, not to a copy, which is why the stored order
        // can be read from it below.
        GfmManualSortStrategy(setting, node.get(), nullptr).Sort();
        EXPECT_EQ(Names(*node), c.expected);
        std::vector<std::string> stored;
        for (int32_t i = 0; i < setting.GetOrderList().GetCount(); ++i)
            stored.push_back(Utf8(setting.GetOrderList()[i]));
        EXPECT_EQ(stored, c.stored);
    }

    SCOPED_TRACE("a move from 0 to 3 without a tree lands at 2");
    std::unique_ptr<GTreeNode> node = Folder({"a", "b", "c", "d"});
    GfmSortingInfo setting;
    // The target counts positions before the move: taking "a" from 0 shifts the later children
    // down by one, so 3 becomes 2 and the result is b, c, a, d.
    GfmManualSortStrategy(setting, node.get(), nullptr).MoveChildTo(0, 3);
    EXPECT_EQ(Names(*node), (std::vector<std::string>{"b", "c", "a", "d"}));
    // The move stores the order of all four children, not just the one that moved.
    EXPECT_EQ(setting.GetOrderList().GetCount(), 4);
}
