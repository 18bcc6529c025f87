// The placeholders of profile paths: the core's four folders, then the default profile
// collection, with the folders redirected into a scratch folder.

#include "profiles/veriform/GvfVariableSubstitutionImp.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "core/text/GString.h"
#include "tests/core/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Converts to UTF-8 std::string, so the expectations below compare and print plain text.
std::string GvfVariableSubstitutionImpText(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Points special folders at paths for the life of the object; without a path the folder's
// variable is removed, so that the folder has its default.
class FolderRedirects {
public:
    // Walks the pairs once: a variable's present value goes into mSaved as a copy before setenv or
    // unsetenv can change what getenv pointed to. List an id only once, because a second entry
    // would save the first redirect as if it were the old value.
    FolderRedirects(std::vector<std::pair<int32_t, std::string>> folders) : mFolders(folders) {
        for (const auto& [id, path] : mFolders) {
            const std::string name = SpecialFolderVariable(id);
            if (const char* old = std::getenv(name.c_str()))
                mSaved.emplace_back(name, old);
            if (path.empty())
                ::unsetenv(name.c_str());
            else
                ::setenv(name.c_str(), path.c_str(), 1);
        }
        // Comes after the last variable has changed, here and in the destructor, so that folders
        // looked up under the old environment do not carry over.
        ClearSpecialFolders();
    }
    ~FolderRedirects() {
        // Removes all the redirected variables first, then puts back the saved ones. A variable
        // that was unset before has no entry in mSaved, so this loop is what returns it to unset.
        for (const auto& folder : mFolders)
            ::unsetenv(SpecialFolderVariable(folder.first).c_str());
        for (const auto& [name, value] : mSaved)
            ::setenv(name.c_str(), value.c_str(), 1);
        ClearSpecialFolders();
    }
    // A copy would restore the environment a second time, at the end of its own life.
    FolderRedirects(const FolderRedirects&) = delete;
    FolderRedirects& operator=(const FolderRedirects&) = delete;

private:
    std::vector<std::pair<int32_t, std::string>> mFolders;
    std::vector<std::pair<std::string, std::string>> mSaved;
};

// One round trip: Collapse must turn text into collapsed, and Expand must turn collapsed into
// expanded.
struct Case {
    const char* name;
    std::string text;
    std::string collapsed;
    std::string expanded;
};

// Checks both directions of each case. Call it while the FolderRedirects of the test is alive,
// since the expected texts contain the redirected paths.
void RunCases(const std::vector<Case>& cases) {
    const GvfVariableSubstitutionImp substitution;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GString collapsed(c.text.c_str());
        substitution.Collapse(collapsed);
        EXPECT_EQ(GvfVariableSubstitutionImpText(collapsed), c.collapsed);
        // Starts from the expected placeholder text and not from what Collapse gave, so a failure
        // in one direction does not cause one in the other.
        GString expanded(c.collapsed.c_str());
        substitution.Expand(expanded);
        EXPECT_EQ(GvfVariableSubstitutionImpText(expanded), c.expanded);
    }
}

class GvfVariableSubstitutionImpTest : public ::testing::Test {
protected:
    std::string Folder(const std::string& name) const { return mScratch.Path(name); }

    scratch::ScratchFolder mScratch;
};

TEST_F(GvfVariableSubstitutionImpTest, FoldersBecomePlaceholdersAndBack) {
    const std::string user = Folder("user");
    const std::string common = Folder("common");
    const std::string temp = Folder("temp");
    const std::string resources = Folder("resources");
    const std::string collection = Folder("collection");
    // The ids pair with the placeholders like this: -4 user preferences, -3 global preferences, -2
    // temporary folder, 11 resource folder, 17 default profile collection.
    const FolderRedirects redirects(
        {{-4, user}, {-3, common}, {-2, temp}, {11, resources}, {17, collection}});

    // Besides one case for each folder, the table shows that a text may hold several folders, or
    // one folder twice, and that each occurrence is replaced. A path below none of the folders
    // must come back unchanged from both directions.
    RunCases({
        {"user folder", user + "/Profiles/Sheet.vpp", "%OstrivoUserPreferences%/Profiles/Sheet.vpp",
         user + "/Profiles/Sheet.vpp"},
        {"all users' folder", common + "/a.vpp", "%OstrivoGlobalPreferences%/a.vpp",
         common + "/a.vpp"},
        {"temporary folder", temp + "/b.vpp", "%SystemGlobalTemp%/b.vpp", temp + "/b.vpp"},
        {"resource folder", resources + "/c.vpp", "%OstrivoResourceFolder%/c.vpp",
         resources + "/c.vpp"},
        {"profile collection", collection + "/Press/d.vpp",
         "%OstrivoDefaultPDFProfileCollection%/Press/d.vpp", collection + "/Press/d.vpp"},
        {"twice in one text", collection + "/x.vpp;" + collection + "/y.vpp",
         "%OstrivoDefaultPDFProfileCollection%/x.vpp;%OstrivoDefaultPDFProfileCollection%/y.vpp",
         collection + "/x.vpp;" + collection + "/y.vpp"},
        {"two different folders", user + "/u.vpp|" + collection + "/c.vpp",
         "%OstrivoUserPreferences%/u.vpp|%OstrivoDefaultPDFProfileCollection%/c.vpp",
         user + "/u.vpp|" + collection + "/c.vpp"},
        {"outside every folder", "/srv/profiles/e.vpp", "/srv/profiles/e.vpp",
         "/srv/profiles/e.vpp"},
    });
}

// The core's folders are replaced first: a collection inside the user's folder is written under
// the user's placeholder, which expands to the same path.
TEST_F(GvfVariableSubstitutionImpTest, CollectionInsideTheUserFolderTakesTheUserPlaceholder) {
    const std::string user = Folder("user");
    // The collection's path begins with the user's path. Once that beginning has become
    // %OstrivoUserPreferences%, the full collection path no longer occurs in the text, so the
    // second replacement finds nothing.
    const FolderRedirects redirects({{-4, user}, {17, user + "/Collection"}});
    RunCases({{"nested", user + "/Collection/f.vpp", "%OstrivoUserPreferences%/Collection/f.vpp",
               user + "/Collection/f.vpp"}});
}

TEST_F(GvfVariableSubstitutionImpTest, UnregisteredCollectionFolder) {
    const std::string user = Folder("user");
    // The empty path removes the variable of folder 17, which leaves the collection without a
    // path.
    const FolderRedirects redirects({{-4, user}, {17, ""}});
    // The rest of the test depends on this: if the collection had a path, its placeholder would
    // expand to that path and not vanish.
    ASSERT_TRUE(GPathName(17).GetPathString().IsEmpty());

    const GvfVariableSubstitutionImp substitution;
    // The second loop uses the same type, and there the field collapsed holds the expected result
    // of Expand.
    struct Expectation {
        const char* name;
        std::string text;
        std::string collapsed;
    };
    // Collapsing leaves what the core's placeholders leave.
    for (const Expectation& c : std::vector<Expectation>{
             {"user path", user + "/g.vpp", "%OstrivoUserPreferences%/g.vpp"},
             {"other path", "/srv/h.vpp", "/srv/h.vpp"},
             {"empty text", "", ""},
         }) {
        SCOPED_TRACE(c.name);
        GString text(c.text.c_str());
        substitution.Collapse(text);
        EXPECT_EQ(GvfVariableSubstitutionImpText(text), c.collapsed);
    }
    // Expanding removes the collection placeholder, every occurrence.
    for (const Expectation& c : std::vector<Expectation>{
             {"one", "%OstrivoDefaultPDFProfileCollection%/i.vpp", "/i.vpp"},
             {"two", "%OstrivoDefaultPDFProfileCollection%/a:%OstrivoDefaultPDFProfileCollection%",
              "/a:"},
             {"with the user's", "%OstrivoUserPreferences%/%OstrivoDefaultPDFProfileCollection%k",
              user + "/k"},
         }) {
        SCOPED_TRACE(c.name);
        GString text(c.text.c_str());
        // In the last case both placeholders are replaced: the user's becomes the folder path, the
        // collection's becomes nothing, and the slash and the k around it stay, which gives user +
        // "/k".
        substitution.Expand(text);
        EXPECT_EQ(GvfVariableSubstitutionImpText(text), c.collapsed);
    }
}

} // namespace
