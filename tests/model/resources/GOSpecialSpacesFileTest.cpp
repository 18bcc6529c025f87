// Separation and DeviceN spaces read from a file that pikepdf wrote
// (make_special_space_fixtures.py): the colours their tint transforms give, computed there from
// the published formula of each function type, and the edits of NChannel spaces and colorant
// definitions as qpdf reads them back from the saved file (show_special_spaces.py).

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOSeparationSpace.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOCalculatorOperators.h"
#include "model/resources/GODeviceNSpace.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAException.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gospecialspacesfiletest {

namespace {

using pikepdffixtures::kPython;
using pikepdffixtures::PathOf;

// Reads numbers parted by white space and stops at the first text that is not a number, without
// reporting it. "0.2 0.4 0 0" gives four values and an empty string gives none, so callers compare
// counts before they index.
std::vector<double> NumbersOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<double> values;
    for (double v = 0; in >> v;)
        values.push_back(v);
    return values;
}

// A Separation array for one colorant with a type 2 tint into DeviceCMYK, as the checker
// prints it.
std::string Sep(const std::string& name, const std::string& c1) {
    // Expected values are compared as text, so the keys stand in the order the checker prints them
    // and c1 is pasted in as given. It must be spelled as the checker spells numbers: "0.2 0.4 0
    // 0", not "0.20 0.40 0 0".
    return "[/Separation /" + name + " /DeviceCMYK <</C0 [0 0 0 0] /C1 [" + c1 +
           "] /Domain [0 1] /FunctionType 2 /N 1>>]";
}

// Gives each test its own folder of fixtures, its own object factory and specials.pdf opened from
// that folder, so that edits made by one test cannot reach another.
class GOSpecialSpacesFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        pikepdffixtures::WriteFixtures("tests/model/resources/make_special_space_fixtures.py",
                                       mFolder);
        // A fatal failure or skip inside WriteFixtures returns only from that helper. Without this
        // check SetUp would go on to use a folder that may not be there.
        if (HasFatalFailure() || IsSkipped())
            return;
        GOCalculatorOperators::Register();
        // The factory has to be in place before the first call of Space, which reaches it through
        // GOObjectFactory::Instance().
        GOObjectFactory::SetInstance(new GOObjectFactory);
        Open();
    }
    void TearDown() override {
        GOObjectFactory::SetInstance(nullptr);
        // GoogleTest runs TearDown even when SetUp failed or skipped, so the document may never
        // have been opened.
        if (mDoc.IsValid())
            mDoc.Close();
    }

    // Also serves to start again from the unedited file in the middle of a test. Pointers that
    // Space or DeviceN gave before a reopen belong to the closed document and have to be fetched
    // anew.
    void Open() {
        if (mDoc.IsValid()) {
            // The factory is told to forget the document while it is still open; only then is it
            // closed and replaced.
            GOObjectFactory::Instance()->ForgetDocument(mDoc);
            mDoc.Close();
        }
        mDoc = GADocFactory::GetDefault()->OpenDocument(PathOf(mFolder->Path("specials.pdf")),
                                                        GBuffer(), true);
        // The dictionary belongs to the document just opened, so it is read again at each opening.
        mSpaces = mDoc.GetRoot().GetDict("QzvSpaces");
    }

    // The key is an entry of QzvSpaces, not a colorant name: the space under SepType2, for one,
    // has the colorant "Spot Orange". Callers do not delete the pointer.
    GOColorSpaceResource* Space(const std::string& key) {
        GName name;
        name.Assign(GBuffer(key.c_str()));
        return GOObjectFactory::Instance()->GetColorSpaceResource(mSpaces.Get(name), false);
    }
    GODeviceNSpace* DeviceN(const std::string& key) {
        auto* space = dynamic_cast<GODeviceNSpace*>(Space(key));
        // ASSERT_NE cannot stand in a function that returns a value, so a space of another type is
        // reported with its key and null is still returned.
        EXPECT_NE(space, nullptr) << key;
        return space;
    }

    // Saves the document and answers the checker's lines for the keys; qpdf must find the
    // saved file sound.
    std::string SavedLines(const std::string& keys) {
        // The counter gives each save a file of its own (saved-1.pdf, saved-2.pdf), so
        // specials.pdf stays as written and can be opened again or printed by OriginalLines.
        const std::string path = mFolder->Path("saved-" + std::to_string(++mSaves) + ".pdf");
        mDoc.Save(GADocSaveParams(PathOf(path), 0, 0, 0));
        return Lines(path, keys);
    }
    // Checks the file with qpdf, then prints the wanted spaces with the script. The keys are not
    // quoted, so the shell would pass several keys parted by spaces as separate arguments. Error
    // output is joined to the normal output, so it shows in a failure message and also spoils a
    // text comparison.
    std::string Lines(const std::string& path, const std::string& keys) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + path + "' 2>&1", &output), 0)
            << output;
        // Drops what qpdf reported, so that the answer holds the script's lines alone.
        output.clear();
        EXPECT_EQ(shellcommand::RunCommand(std::string(kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/model/resources/show_special_spaces.py '" +
                                               path + "' " + keys + " 2>&1",
                                           &output),
                  0)
            << output;
        return output;
    }
    // Prints the untouched fixture through the same script as the saved files, so equal text means
    // that the space did not change.
    std::string OriginalLines(const std::string& keys) {
        return Lines(mFolder->Path("specials.pdf"), keys);
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    GADoc mDoc;
    GADict mSpaces;
    int mSaves = 0;
};

TEST_F(GOSpecialSpacesFileTest, TintTransformsGiveThePublishedColours) {
    // Each line holds key|tints|components|family. By the type 2 formula C0 + t^N * (C1 - C0), a
    // space with C0 all 0, C1 [0.1 0.9 0.3 0.05] and N 2 gives 0.025 0.225 0.075 0.0125 at tint
    // 0.5.
    std::ifstream in(mFolder->Path("resolved.txt"));
    int32_t checked = 0;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '|');)
            fields.push_back(field);
        // std::getline gives no empty field after a last separator, so "a|b|c|" splits into three
        // fields and a line without a family stops here.
        ASSERT_EQ(fields.size(), 4u) << line;
        SCOPED_TRACE(line);
        // The cast goes to the type that offers CreateTintValueChecked, which serves Separation
        // and DeviceN spaces alike. The value passed in still has to fit the kind of space.
        auto* space = dynamic_cast<GOUniformColorSpace*>(Space(fields[0]));
        ASSERT_NE(space, nullptr);
        const std::vector<double> tints = NumbersOf(fields[1]);
        const std::vector<double> expected = NumbersOf(fields[2]);
        GTable<double> components;
        for (double t : tints)
            components.Append(t);
        // Separation spaces take tints, DeviceN spaces N values.
        std::unique_ptr<GOColorValue> value;
        if (space->GetType() == GOColorSpaceResource::kSeparation)
            value = std::make_unique<GOTintValue>(tints[0]);
        else
            value = std::make_unique<GOColorNValue>(components);
        const std::unique_ptr<GOColorSpec> resolved = space->CreateTintValueChecked(*value);
        ASSERT_NE(resolved, nullptr);
        GBuffer family;
        // The resolved colour carries its own space, and the family of that space, not of the one
        // looked up, is compared with the last field.
        resolved->GetColorSpace()->GetFamilyName(family);
        EXPECT_EQ(GBuffer::ToStdString(family), fields[3]);
        ASSERT_NE(resolved->GetValue(), nullptr);
        GTable<double> got;
        resolved->GetValue()->GetComponents(got);
        ASSERT_EQ(size_t(got.GetCount()), expected.size());
        // The expected numbers went through decimal text, so they are compared with a small
        // absolute tolerance instead of for equality.
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(got[int32_t(i)], expected[i], 1e-6) << "component " << i;
        ++checked;
    }
    // A file that does not open yields no lines and the loop would pass without checking anything.
    // The count has to change when the script writes more or fewer lines.
    EXPECT_EQ(checked, 28);
}

// The conversions of NChannel spaces: the process colorants take the CMYK names wherever the
// space names them, and the NChannel attributes go; process spaces that cannot be given in CMYK
// leave the file as pikepdf wrote it.
TEST_F(GOSpecialSpacesFileTest, NChannelSpacesBecomePlainDeviceNSpaces) {
    QZV_NEED_TOOLS("qpdf");
    // The names array keeps the order of the components, while the checker prints the Colorants
    // dictionary sorted by key, which puts Spot before Yellow.
    const std::string converted = "[/DeviceN [/Cyan /Magenta /Yellow /Black /Spot] /DeviceCMYK "
                                  "stream <</Colorants <</Black " +
                                  Sep("Black", "0 0 0 1") + " /Cyan " + Sep("Cyan", "1 0 0 0") +
                                  " /Magenta " + Sep("Magenta", "0 1 0 0") + " /Spot " +
                                  Sep("Spot", "0.2 0.4 0 0") + " /Yellow " +
                                  Sep("Yellow", "0 0 1 0") + ">>>>]";
    // Without process colorants to go by, C, M, Y and K keep their names. The space still counts
    // as converted, because its attributes shrink to Colorants.
    const std::string unprocessed = "[/DeviceN [/C /M /Y /K /Spot] /DeviceCMYK stream "
                                    "<</Colorants <</C " +
                                    Sep("C", "1 0 0 0") + " /K " + Sep("K", "0 0 0 1") + " /M " +
                                    Sep("M", "0 1 0 0") + " /Spot " + Sep("Spot", "0.2 0.4 0 0") +
                                    " /Y " + Sep("Y", "0 0 1 0") + ">>>>]";
    // The answer is 1 when the array was rewritten. It is -1 for the two process spaces that
    // cannot be given in CMYK and 0 for Plain, which has no attributes; in both cases the saved
    // text must equal the original.
    const struct {
        const char* key;
        int32_t answer;
        std::string after; // empty: as pikepdf wrote it
    } cases[] = {
        {"NChCMYK", 1, converted}, {"NChICC4", 1, converted}, {"NChRGB", -1, ""},
        {"NChICC3", -1, ""},       {"Plain", 0, ""},          {"NChNoProcess", 1, unprocessed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case starts from the file as written, so no conversion is carried into the next
        // save.
        Open();
        EXPECT_EQ(ConvertNChannelToDeviceN(*DeviceN(c.key)), c.answer);
        const std::string want =
            c.after.empty() ? OriginalLines(c.key) : std::string(c.key) + "=" + c.after + "\n";
        EXPECT_EQ(SavedLines(c.key), want);
    }
}

TEST_F(GOSpecialSpacesFileTest, RenamingSwapsEveryMentionOfTwoColorants) {
    QZV_NEED_TOOLS("qpdf");
    GODeviceNSpace* space = DeviceN("NChCMYK");
    // A map naming no colorant changes nothing.
    GDict<GBuffer, GBuffer> none;
    none.Set(GBuffer("Gold"), GBuffer("Silver"));
    EXPECT_FALSE(space->RenameColorants(none));
    // Both directions go into one map and have to be applied at once. Renaming C to M and only
    // then M to C would leave two colorants called C.
    GDict<GBuffer, GBuffer> swap;
    swap.Set(GBuffer("C"), GBuffer("M"));
    swap.Set(GBuffer("M"), GBuffer("C"));
    EXPECT_TRUE(space->RenameColorants(swap));
    // The swap has to reach the names, the Colorants keys, the name inside each Separation, the
    // mixing hints and the process components. The definition under C now has the tint 0 1 0 0
    // that belonged to M: definitions move with their colorant.
    EXPECT_EQ(SavedLines("NChCMYK"),
              "NChCMYK=[/DeviceN [/M /C /Y /K /Spot] /DeviceCMYK stream <</Colorants <</C " +
                  Sep("C", "0 1 0 0") + " /K " + Sep("K", "0 0 0 1") + " /M " +
                  Sep("M", "1 0 0 0") + " /Spot " + Sep("Spot", "0.2 0.4 0 0") + " /Y " +
                  Sep("Y", "0 0 1 0") +
                  ">> /MixingHints <</DotGain <</M <</C0 [0] /C1 [1] /Domain [0 1] "
                  "/FunctionType 2 /N 1>>>> /PrintingOrder [/Y /C /M /K /Spot] /Solidities "
                  "<</K 1 /Spot 0.5>>>> /Process <</ColorSpace /DeviceCMYK /Components [/M /C /Y "
                  "/K]>> /Subtype /NChannel>>]\n");
}

TEST_F(GOSpecialSpacesFileTest, ColorantDefinitionsAreAddedReplacedAndRemoved) {
    QZV_NEED_TOOLS("qpdf");
    // A four-element space gains attributes holding the one definition.
    GODeviceNSpace* plain = DeviceN("Plain");
    // The definition is filed under the Separation's own colorant name, "Spot Orange". The names
    // array stays [/A /B], so adding a definition does not add a component.
    plain->AddColorant(*Space("SepType2"));
    EXPECT_EQ(SavedLines("Plain"),
              "Plain=[/DeviceN [/A /B] /DeviceCMYK stream <</Colorants <</Spot Orange "
              "[/Separation /Spot Orange /DeviceCMYK <</C0 [0 0 0 0] /C1 [0.1 0.9 0.3 0.05] "
              "/Domain [0 1] /FunctionType 2 /N 2>>]>>>>]\n");

    // Colorant B of the five-element space becomes the type 2 Separation's colorant.
    Open();
    GODeviceNSpace* five = DeviceN("Five");
    GDict<GBuffer, GOColorSpaceResource*> replacements;
    // The key is the colorant to be replaced and the value is the Separation that takes its place.
    // B becomes Spot0 in the names array, and the Separation is stored as its definition in
    // Colorants.
    replacements.Set(GBuffer("B"), Space("SepType0"));
    five->ReplaceColorantsBySeparations(replacements);
    // Only the definition of A goes. A stays in the names array, since taking it out would change
    // the number of inputs of the tint transform.
    five->RemoveDeviceNColorant(GBuffer("A"));
    EXPECT_EQ(SavedLines("Five"),
              "Five=[/DeviceN [/A /Spot0] /DeviceCMYK stream <</Colorants <</Spot0 [/Separation "
              "/Spot0 /DeviceRGB stream]>> /Process <</ColorSpace /DeviceCMYK /Components [/Cyan "
              "/Magenta /None /Black]>> /Subtype /NChannel>>]\n");
}

// Writes two lower-case digits per byte, so names holding a comma, a bar or a line break can be
// compared in a format that uses those characters as separators.
std::string HexOf(const GBuffer& bytes) {
    static const char* const kDigits = "0123456789abcdef";
    std::string out;
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        // Plain char may be signed. Byte 0xe9 would then be negative and the shift would index
        // before the digits; as unsigned it gives "e9".
        const auto byte = static_cast<unsigned char>(bytes.Data()[i]);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

class GOSpecialSpacesCorpusTest : public ::testing::Test {
protected:
    // Unlike the fixture above, this one starts the whole library, and the test uses the factory
    // instance that is then in place.
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }
};

// Every Separation and DeviceN array of the corpus that pikepdf lists (list_special_spaces.py)
// builds with the colorant names, their count and the alternate family pikepdf reads.
TEST_F(GOSpecialSpacesCorpusTest, EverySpaceHasTheNamesAndAlternatePikepdfReads) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(kPython);
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand(std::string(kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/model/resources/list_special_spaces.py '" +
                                           testtools::CorpusDir() + "'",
                                       &output),
              0);
    // Keeps one open document per path for all of its lines. The map dies at the end of the test
    // body, so the documents are gone before TearDown shuts the library down.
    std::map<std::string, std::unique_ptr<GODocument>> documents;
    int32_t checked = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '|');)
            fields.push_back(field);
        // The fields are the path, the object number, the family, the colorant names in hex and
        // the alternate family.
        ASSERT_EQ(fields.size(), 5u) << line;
        SCOPED_TRACE(line);
        std::unique_ptr<GODocument>& doc = documents[fields[0]];
        if (!doc) {
            try {
                doc = std::make_unique<GODocument>(GPathName(fields[0].c_str()));
            } catch (const GException&) {
                // A document that does not open leaves its map entry null, so each further line
                // for that path tries again and is skipped in the same way.
                continue;
            }
        }
        GOColorSpaceResource* found = nullptr;
        try {
            found = GOObjectFactory::Instance()->GetColorSpaceResource(
                doc->GetPDFDoc().GetObject(uint32_t(std::stoul(fields[1]))), false);
        } catch (const GAException&) {
            // Our reader does not reach the object pikepdf repaired.
            continue;
        }
        auto* space = dynamic_cast<GOSpecialColorSpace*>(found);
        // Only exceptions lead to a skip. A null answer or a space of another type fails here,
        // because the cast gives null for both.
        ASSERT_NE(space, nullptr);
        GBuffer family;
        space->GetFamilyName(family);
        EXPECT_EQ(GBuffer::ToStdString(family), fields[2]);
        GTable<GBuffer> names;
        space->GetColorantNames(names);
        std::string hexes;
        // The names are joined by commas without a leading one: Cyan and Spot give
        // "4379616e,53706f74".
        for (int32_t i = 0; i < names.GetCount(); ++i)
            hexes += (i ? "," : "") + HexOf(names[i]);
        EXPECT_EQ(hexes, fields[3]);
        EXPECT_EQ(space->GetComponentCount(), names.GetCount());
        // A dash means that the list names no alternate family, so there is nothing to compare.
        if (fields[4] != "-") {
            GBuffer alternate;
            space->GetAlternateSpace()->GetFamilyName(alternate);
            EXPECT_EQ(GBuffer::ToStdString(alternate), fields[4]);
        }
        ++checked;
    }
    std::cout << "special spaces checked: " << checked << "\n";
    // Skipped lines are not counted. This catches an empty list and a corpus of which nothing
    // could be read; the printed count shows how much was covered.
    EXPECT_GT(checked, 0);
}

} // namespace

} // namespace gospecialspacesfiletest
