// The form manager over files other writers made: a form written by pikepdf
// (make_form_fixtures.py) and every form of the corpus. The fields the manager makes of the
// top-level entries of /Fields, their kinds, partial names and widgets, agree with what qpdf
// --json shows of the same file (printed by list_form_fields.py); removals saved from the
// fixture pass qpdf's check and leave the form qpdf reads.
#include "model/resources/GOInteractiveFormManager.h"
#include "tests/FileBytes.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOInteractiveFormField.h"
#include "model/elements/GOSignatureField.h"
#include "model/native/GOTextField.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace gointeractiveformmanagerfiletest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using Field = GSharedObject<GOInteractiveFormField>;
using pikepdffixtures::kPython;
using pikepdffixtures::PathOf;
using shellcommand::RunCommand;

// One element of /Fields as list_form_fields.py prints it.
struct ListedField {
    std::string mType;
    std::string mName;
    bool mWidget = false;
    std::string mKids;
};

// The lines of list_form_fields.py for the files, by file.
std::map<std::string, std::vector<ListedField>> ListFields(const std::vector<std::string>& files) {
    std::string command =
        std::string(kPython) + " " QZV_SOURCE_DIR "/tests/model/resources/list_form_fields.py";
    for (const std::string& file : files)
        command += " '" + file + "'";
    std::string output;
    EXPECT_EQ(RunCommand(command + " 2>&1", &output), 0) << output;
    std::map<std::string, std::vector<ListedField>> listed;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> parts;
        std::istringstream columns(line);
        for (std::string part; std::getline(columns, part, '|');)
            parts.push_back(part);
        if (parts.size() != 6) {
            ADD_FAILURE() << line;
            continue;
        }
        listed[parts[0]].push_back(ListedField{parts[2], parts[3], parts[4] == "1", parts[5]});
    }
    return listed;
}

// What the manager makes of an element: "-" nothing, else the class and the partial name.
std::string KindOf(const Field& field) {
    if (field.IsNull())
        return "-";
    if (dynamic_cast<GOTextField*>(field.Get()) != nullptr)
        return "Tx";
    if (dynamic_cast<GOSignatureField*>(field.Get()) != nullptr)
        return "Sig";
    return "plain";
}

std::string ExpectedKind(const std::string& type) {
    if (type == "-" || type == "!")
        return "-";
    return type == "Tx" || type == "Sig" ? type : "plain";
}

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Compares the manager's fields of the open document with qpdf's listing of its /Fields.
void ExpectFieldsAsListed(const GADoc& doc, const std::vector<ListedField>& listed) {
    GOInteractiveFormManager& manager = *GOObjectFactory::Instance()->GetFormManager(doc);
    const GAArray fields = doc.GetRoot().GetDict("AcroForm").GetArray("Fields");
    ASSERT_EQ(size_t(fields.GetCount()), listed.size());
    std::map<std::string, int32_t> typed;
    for (size_t i = 0; i < listed.size(); ++i) {
        const ListedField& entry = listed[i];
        SCOPED_TRACE("field " + std::to_string(i) + " " + entry.mName);
        if (entry.mType == "!")
            continue;
        const Field field = manager.GetField(fields.GetDict(int32_t(i)));
        EXPECT_EQ(KindOf(field), ExpectedKind(entry.mType));
        if (field.IsNull())
            continue;
        EXPECT_EQ(manager.GetField(fields.GetDict(int32_t(i))), field);
        EXPECT_EQ(Utf8(field->GetPartialName()).empty() ? "-" : Utf8(field->GetPartialName()),
                  entry.mName);
        EXPECT_EQ(field->IsWidgetField(), entry.mWidget);
        typed[entry.mType + (entry.mWidget ? "|2" : "|0")]++;
        typed[entry.mType + "|1"]++;
    }
    for (const auto& count : typed) {
        SCOPED_TRACE(count.first);
        const size_t bar = count.first.find('|');
        GTable<Field> found;
        manager.FindFieldsByType(found, GBuffer(count.first.substr(0, bar).c_str()),
                                 std::stoi(count.first.substr(bar + 1)));
        EXPECT_EQ(found.GetCount(), count.second);
    }
}

class GOInteractiveFormManagerFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", kPython);
        ASSERT_NO_FATAL_FAILURE(
            pikepdffixtures::WriteFixtures("tests/model/resources/make_form_fixtures.py", mFolder));
        ASSERT_TRUE(GOLibraryStartup());
    }
    void TearDown() override {
        if (mFolder)
            GOLibraryShutdown();
    }

    GADoc Open(const std::string& path) {
        return GADocFactory::GetDefault()->OpenDocument(PathOf(path), GBuffer(), true);
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

TEST_F(GOInteractiveFormManagerFileTest, FieldsAgreeWithQpdf) {
    const std::string path = mFolder->Path("form.pdf");
    const auto listed = ListFields({path});
    ASSERT_EQ(listed.count(path), 1u);
    const GADoc doc = Open(path);
    ExpectFieldsAsListed(doc, listed.at(path));
    doc.Close();
}

// Each removal saved on its own: qpdf checks the file and lists the form that is left.
TEST_F(GOInteractiveFormManagerFileTest, RemovalsSaveCleanForms) {
    enum Target { kTopLevel, kFirstKid };
    struct Case {
        const char* mName;
        int32_t mField;
        Target mTarget;
        const char* mNames; // the partial names left in /Fields
        int32_t mChanged;   // the element whose kids are counted, and their count
        const char* mKids;
    };
    const Case cases[] = {
        {"a field with two widget kids", 1, kTopLevel,
         "name choice sig group ftstring address sig2", 0, "-"},
        {"a kid field", 6, kFirstKid, "name agree choice sig group ftstring address sig2", 6, "1"},
        {"a field without type with kid fields", 4, kTopLevel,
         "name agree choice sig ftstring address sig2", 5, "2"},
        {"a field without widget", 2, kTopLevel, "name agree sig group ftstring address sig2", 1,
         "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const GADoc doc = Open(mFolder->Path("form.pdf"));
        GOInteractiveFormManager& manager = *GOObjectFactory::Instance()->GetFormManager(doc);
        GADict target = doc.GetRoot().GetDict("AcroForm").GetArray("Fields").GetDict(c.mField);
        if (c.mTarget == kFirstKid)
            target = target.GetArray("Kids").GetDict(0);
        manager.RemoveField(target);
        const std::string saved =
            mFolder->Path(std::string("removed-") + std::to_string(&c - cases) + ".pdf");
        doc.Save(GADocSaveParams(PathOf(saved), 0, 0, 0));
        doc.Close();

        std::string output;
        EXPECT_EQ(RunCommand("qpdf --check '" + saved + "' 2>&1", &output), 0) << output;
        const auto listed = ListFields({saved});
        ASSERT_EQ(listed.count(saved), 1u);
        std::string names;
        for (const ListedField& entry : listed.at(saved))
            names += (names.empty() ? "" : " ") + entry.mName;
        EXPECT_EQ(names, c.mNames);
        EXPECT_EQ(listed.at(saved).at(size_t(c.mChanged)).mKids, c.mKids);

        // The saved form reads back as qpdf lists it.
        const GADoc again = Open(saved);
        ExpectFieldsAsListed(again, listed.at(saved));
        again.Close();
    }
}

// A save hands out new dictionary objects: the fields asked for again afterwards are still the
// ones made before (the manager's index follows the save), and none is made twice.
TEST_F(GOInteractiveFormManagerFileTest, FieldsOutliveASaveOfTheirDocument) {
    const GADoc doc = Open(mFolder->Path("form.pdf"));
    GOInteractiveFormManager& manager = *GOObjectFactory::Instance()->GetFormManager(doc);
    const auto fieldsNow = [&]() {
        std::vector<Field> out;
        const GAArray fields = doc.GetRoot().GetDict("AcroForm").GetArray("Fields");
        for (int32_t i = 0; i < fields.GetCount(); ++i)
            out.push_back(manager.GetField(fields.GetDict(i)));
        return out;
    };
    const std::vector<Field> before = fieldsNow();
    const int32_t cached = manager.GetCachedFieldCount();
    ASSERT_GT(cached, 0);
    for (int32_t round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        doc.SetModified(true);
        doc.Save(GADocSaveParams(PathOf(mFolder->Path("saved-" + std::to_string(round) + ".pdf")),
                                 0, 0, 0));
        const std::vector<Field> after = fieldsNow();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i].Get(), before[i].Get()) << i;
        EXPECT_EQ(manager.GetCachedFieldCount(), cached);
    }
    doc.Close();
}

// Corpus files whose bytes show a form, or an object stream that may hide one.
std::vector<std::string> FormCandidates() {
    std::vector<std::string> found;
    for (const std::string& file : corpusfiles::CorpusPdfFiles(testtools::CorpusDir(), false)) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes = filebytes::ReadStream(in);
        if (bytes.find("AcroForm") != std::string::npos ||
            bytes.find("ObjStm") != std::string::npos)
            found.push_back(file);
    }
    return found;
}

TEST(GOInteractiveFormManagerCorpusTest, TopLevelFieldsAgreeWithQpdf) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", kPython);
    ASSERT_TRUE(GOLibraryStartup());
    const auto listed = ListFields(FormCandidates());
    EXPECT_GE(listed.size(), 20u) << "the corpus should hold files with forms";
    for (const auto& entry : listed) {
        SCOPED_TRACE(entry.first);
        try {
            const GADoc doc =
                GADocFactory::GetDefault()->OpenDocument(PathOf(entry.first), GBuffer(), false);
            try {
                ExpectFieldsAsListed(doc, entry.second);
            } catch (const GException& e) {
                ADD_FAILURE() << "refused " << e.GetErrorId();
            }
            doc.Close();
        } catch (const GException& e) {
            ADD_FAILURE() << "not opened: " << e.GetErrorId();
        }
    }
    GOLibraryShutdown();
}

} // namespace gointeractiveformmanagerfiletest
