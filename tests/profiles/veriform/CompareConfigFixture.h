/*
 * Turns tab-separated specs into profile-compare configuration files and reads such files back as
 * a flat map, both through one external script instead of the library's own reader. The free
 * functions build the spec text line by line; the fixture puts the spec and the resulting file
 * into a folder that lives as long as the test. Profiles for a configuration to name are saved
 * into the same folder by the library's own classes, and the helpers return the path of the saved
 * file.
 */
#pragma once

// Scratch profile-compare configuration files written and read by tests/profiles/veriform/
// vcc_file.py, which knows the file format on its own (Python's utf-16 codec), and scratch
// profile files to name in them.

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GADoc.h"
#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/profiles/ProfileFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVariableBindings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace compareconfig {

inline std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The bytes go through c_str(), so text after an embedded NUL is lost.
inline GString FromUtf8(const std::string& text) {
    return GString(GBuffer(text.c_str()), GUtf8EncodingGet(), true);
}

// The lines of a spec for vcc_file.py: "group<TAB>key<TAB>value".
inline std::string Line(const std::string& group, const std::string& key,
                        const std::string& value) {
    // Nothing is escaped: a tab in the group or key would shift the fields, and a newline in any
    // part would start another line.
    return group + "\t" + key + "\t" + value + "\n";
}

// The count is plain text and isn't compared with the ProfileEntry lines added to the spec, so the
// caller keeps the two in step unless a mismatch is wanted.
inline std::string Properties(const std::string& count,
                              const std::string& method = "MustHaveAtLeastOneOfTheProfiles") {
    return Line("ConfigProperties", "ConfigName", "Press check") +
           Line("ConfigProperties", "ConfigDescription", "Sheet-fed") +
           Line("ConfigProperties", "CompareMethod", method) +
           Line("ConfigProperties", "StricterProfilesAllowed", "true") +
           Line("ConfigProperties", "AdditionalProfilesAllowed", "true") +
           Line("ConfigProperties", "NumProfiles", count);
}

// An entry for index 2 is written under the key Profile2, but DumpConfig gives its path back under
// ProfileConfig/Profile2.ProfilePath.
inline std::string ProfileEntry(int index, const std::string& path) {
    return Line("ProfileConfig", "Profile" + std::to_string(index), "@path:" + path);
}

class CompareConfigFixture : public ::testing::Test {
protected:
    std::string Native(const std::string& name) const { return mFolder.Native(name); }
    GPathName PathOf(const std::string& name) const { return mFolder.PathOf(name); }

    // Writes the configuration file the spec describes.
    void WriteConfig(const std::string& name, const std::string& spec) const {
        const std::string specFile = Native(name + ".spec");
        scratch::WriteFile(specFile, spec);
        int status = 0;
        const std::string output =
            profilefixture::Shell(Script() + " write " + profilefixture::Quote(specFile) + " " +
                                      profilefixture::Quote(Native(name)),
                                  &status);
        // ASSERT only leaves this helper; a test goes on after a failed write unless it checks for
        // fatal failures itself.
        ASSERT_EQ(status, 0) << output;
    }

    // What the file holds by "group/key"; nested profile paths as "ProfileConfig/ProfileN.
    // ProfilePath", the first line as "#first/".
    std::map<std::string, std::string> DumpConfig(const std::string& name) const {
        int status = 0;
        const std::string output = profilefixture::Shell(
            Script() + " dump " + profilefixture::Quote(Native(name)), &status);
        EXPECT_EQ(status, 0) << output;
        std::map<std::string, std::string> out;
        std::istringstream lines(output);
        std::string line;
        while (std::getline(lines, line)) {
            // On a line without a tab, first is npos and first + 1 wraps to 0, so the second
            // search is still well defined and the check below drops the line.
            const size_t first = line.find('\t');
            const size_t second = line.find('\t', first + 1);
            if (first == std::string::npos || second == std::string::npos)
                continue;
            // For ConfigProperties, NumProfiles and 2 the tabs stand at 16 and 28, so the 11
            // characters between them make the key ConfigProperties/NumProfiles. Further tabs stay
            // in the value, and a repeated key keeps its last value.
            out[line.substr(0, first) + "/" + line.substr(first + 1, second - first - 1)] =
                line.substr(second + 1);
        }
        return out;
    }

    // A saved profile file with the name.
    GPathName MakeProfile(const std::string& file, const std::string& profileName) const {
        GmProfileFile profile(PathOf(file), true);
        EXPECT_TRUE(profile.IsValid());
        profile.GetProfile()->SetName(FromUtf8(profileName));
        EXPECT_TRUE(profile.Save());
        return PathOf(file);
    }

    // A saved profile whose restricting action list binds an action's setting to a variable:
    // restricting lists count whatever the profile's categories say.
    GPathName MakeProfileUsingVariables(const std::string& file) const {
        const std::string listFile = file + ".oal";
        {
            // The inner block ends the list file object after its save, before the profile embeds
            // the list by its path.
            GmActionListFile list(PathOf(listFile), true);
            GmActionList& actions = *list.GetActionList();
            actions.SetName(GString("bound"));
            actions.AppendItem();
            GOTaggedRecord record(false, false);
            // The item just appended is the last one, and what is written to its record below
            // lands in the list that Save stores.
            actions.GetItemRecord(actions.ItemCount() - 1, record);
            record.WriteLong(GOTaggedRecord::kTagID, kSelectAll);
            GOVariableBindings bindings;
            const GString variable("Customer");
            bindings.Rebind(GName("1"), &variable);
            record.Set(GOTaggedRecord::kTagVariableBindings,
                       bindings.Write(actions.GetDict().GetDoc()));
            EXPECT_TRUE(list.Save());
        }
        GmProfileFile profile(PathOf(file), true);
        EXPECT_TRUE(profile.IsValid());
        profile.GetProfile()->SetName(GString("Bound"));
        profile.GetProfile()->AppendEmbeddedList(2, -1, PathOf(listFile));
        EXPECT_TRUE(profile.Save());
        return PathOf(file);
    }

    static constexpr int32_t kSelectAll = 1215;

private:
    static std::string Script() {
        return std::string(pikepdffixtures::kPython) + " " QZV_SOURCE_DIR
                                                       "/tests/profiles/veriform/vcc_file.py";
    }

    profilefixture::ProfileFolder mFolder;
};

} // namespace compareconfig
