#pragma once

// The form-field fixtures that pikepdf writes (make_field_fixtures.py), a lookup of their field
// dictionaries by /T, and pikepdf's reading of a saved file as the independent reader.

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace fieldtestsupport {

inline std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The dictionary with the partial name among the fields of /AcroForm /Fields and their /Kids;
// an empty handle when there is none.
inline GADict FindFieldDict(const GADoc& doc, const std::string& name) {
    std::set<GAObjectImp*> seen;
    std::function<GADict(const GAObject&)> walk = [&](const GAObject& object) -> GADict {
        if (object.GetType() != GAObjectImp::kDict || !seen.insert(object.GetImp()).second)
            return GADict();
        const GADict dict(object);
        GString partial;
        if (dict.TryGetText("T", partial) && Utf8(partial) == name)
            return dict;
        const GAObject kids = dict.Get("Kids");
        if (kids.GetType() == GAObjectImp::kArray) {
            const GAArray array(kids);
            for (int32_t i = 0; i < array.GetCount(); ++i) {
                const GADict found = walk(array.Get(i));
                if (found.IsValid())
                    return found;
            }
        }
        return GADict();
    };
    const GAObject acroForm = doc.GetRoot().Get("AcroForm");
    if (acroForm.GetType() != GAObjectImp::kDict)
        return GADict();
    const GAObject fields = GADict(acroForm).Get("Fields");
    if (fields.GetType() != GAObjectImp::kArray)
        return GADict();
    const GAArray array(fields);
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        const GADict found = walk(array.Get(i));
        if (found.IsValid())
            return found;
    }
    return GADict();
}

// The message id of the model exception the call raises; 0 when it raises none.
inline int32_t ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const GOSimpleException& e) {
        return e.GetErrorId();
    }
    return 0;
}

class FieldFixtureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            pikepdffixtures::WriteFixtures("tests/model/make_field_fixtures.py", mFolder));
        QZV_NEED_TOOLS("qpdf");
        ASSERT_TRUE(GOLibraryStartup());
    }
    void TearDown() override { GOLibraryShutdown(); }

    std::string Fixture(const std::string& name) const { return mFolder->Path(name); }

    // What pikepdf prints for the Python expression over the file opened as `pdf`.
    static std::string Pikepdf(const std::string& file, const std::string& expression) {
        std::string output;
        const std::string command = std::string(pikepdffixtures::kPython) +
                                    " -c \"import pikepdf; pdf = pikepdf.open('" + file +
                                    "'); print(" + expression + ")\" 2>&1";
        EXPECT_EQ(shellcommand::RunCommand(command, &output), 0) << command << "\n" << output;
        while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
            output.pop_back();
        return output;
    }

    // The fixture encrypted so that its user may read it but not change annotations or forms.
    std::string Locked(const std::string& name) const {
        const std::string locked = mFolder->Path("locked-" + name);
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --encrypt user owner 256 --modify=none "
                                           "--annotate=n --form=n -- '" +
                                               Fixture(name) + "' '" + locked + "' 2>&1",
                                           &output),
                  0)
            << output;
        return locked;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

} // namespace fieldtestsupport
