/*
 * Exercises the two process-wide path lists, display names and read-only marks, through their
 * setters, their queries and the notifications they send. A recorder attached as an observer turns
 * a notification into text, so a test can check both the answer of a query and whether observers
 * heard of the change. Since the instances outlive a test, both tests take out the paths they put
 * in and detach their recorder before they end.
 */
#include "core/containers/GObserverT.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "filemanager/GfmReadOnlyFiles.h"
#include "filemanager/GfmRenamedFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string GfmPathListsUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

GString GfmPathListsText(const char* utf8) {
    return GString::FromStdString(utf8, GUtf8EncodingGet());
}

// Records every notification as "hint path".
class GfmPathListsRecorder : public GObserverT<GPathName> {
public:
    void Update(GSubjectT<GPathName>*, int32_t hint, const GPathName& path) override {
        mHeard.push_back(std::to_string(hint) + " " + GfmPathListsUtf8(path.GetString()));
    }
    std::vector<std::string> mHeard;
};

} // namespace

TEST(GfmPathListsTest, DisplayNamesAreStoredReplacedAndRemoved) {
    // A name that is empty or equal to the last part of the path removes the stored one, so
    // "Action Lists" after "Ours" answers false and is heard, while the same call with nothing
    // stored is silent.
    struct Step {
        const char* name; // what is set
        bool stored;      // GetDisplayName's answer afterwards
        const char* shown;
        bool heard; // a notification went out
    };
    // Each step follows on from the one before.
    const Step steps[] = {
        {"", false, "Action Lists", false}, {"Action Lists", false, "Action Lists", false},
        {"Mine", true, "Mine", true},       {"Mine", true, "Mine", false},
        {"Ours", true, "Ours", true},       {"Action Lists", false, "Action Lists", true},
        {"Ours", true, "Ours", true},       {"", false, "Action Lists", true},
        {"", false, "Action Lists", false},
    };
    const GPathName folder("/data/Action Lists");
    const GPathName other("/data/Profiles");
    GfmRenamedFiles& names = GfmRenamedFiles::Instance();
    // Stored before the recorder is attached, so it goes unheard; the check after the loop shows
    // that the steps on the folder leave this path's name alone.
    names.SetDisplayName(other, GfmPathListsText("Theirs"));
    GfmPathListsRecorder recorder;
    names.Attach(&recorder, 0);
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string("set \"") + s.name + "\"");
        recorder.mHeard.clear();
        names.SetDisplayName(folder, GfmPathListsText(s.name));
        // Starts with other text to prove that the call fills it even when it answers false.
        GString shown("stale");
        EXPECT_EQ(names.GetDisplayName(folder, shown), s.stored);
        EXPECT_EQ(GfmPathListsUtf8(shown), s.shown);
        EXPECT_EQ(recorder.mHeard, s.heard ? std::vector<std::string>{"10 /data/Action Lists"}
                                           : std::vector<std::string>{});
    }
    GString shown;
    EXPECT_TRUE(names.GetDisplayName(other, shown));
    EXPECT_EQ(GfmPathListsUtf8(shown), "Theirs");
    // The recorder is a local, so it must be detached before it goes out of scope.
    names.Detach(&recorder);
    names.SetDisplayName(other, GString());
}

TEST(GfmPathListsTest, ReadOnlyPathsCoverTheirContents) {
    GfmReadOnlyFiles& list = GfmReadOnlyFiles::Instance();
    GfmPathListsRecorder recorder;
    list.Attach(&recorder, 0);
    list.SetReadOnly(GPathName("/shared/Profiles"), true);
    list.SetReadOnly(GPathName("/shared/Profiles"), true);
    list.SetReadOnly(GPathName("/home/u/Lists/Fixed.vpp"), true);
    EXPECT_EQ(recorder.mHeard,
              (std::vector<std::string>{"10 /shared/Profiles", "10 /home/u/Lists/Fixed.vpp"}));

    // A listed path covers itself and what lies below it, compared by whole path parts and by
    // case: "/shared/ProfilesOld" only shares leading characters, and the parent "/shared" is not
    // covered.
    const struct {
        const char* path;
        bool readOnly;
    } cases[] = {
        {"/shared/Profiles", true},
        {"/shared/Profiles/Print/Sheet.kfp", true},
        {"/shared/ProfilesOld/Sheet.kfp", false},
        {"/shared", false},
        {"/home/u/Lists/Fixed.vpp", true},
        {"/home/u/Lists/Fixed.vpp2", false},
        {"/home/u/Lists/Other.vpp", false},
        {"/shared/profiles/Sheet.kfp", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(list.IsReadOnly(GPathName(c.path)), c.readOnly);
    }

    recorder.mHeard.clear();
    list.SetReadOnly(GPathName("/shared/Profiles"), false);
    list.SetReadOnly(GPathName("/shared/Profiles"), false);
    list.SetReadOnly(GPathName("/never/listed"), false);
    // Of three removals only the first changes the list; repeating it or naming an unlisted path
    // is silent.
    EXPECT_EQ(recorder.mHeard, std::vector<std::string>{"10 /shared/Profiles"});
    EXPECT_FALSE(list.IsReadOnly(GPathName("/shared/Profiles/Print/Sheet.kfp")));
    EXPECT_TRUE(list.IsReadOnly(GPathName("/home/u/Lists/Fixed.vpp")));
    list.SetReadOnly(GPathName("/home/u/Lists/Fixed.vpp"), false);
    list.Detach(&recorder);
}
