// The alternate colour-space remap: the stored table text of the user libraries against the
// text the fixture's script writes by the format's escaping rules, reading it back (first word,
// lines that are no quoted text, line ends inside names), the settings value; the run through an
// action list's run list over a pikepdf file, whose output qpdf --json shows with its new
// DeviceCMYK alternates, type 2 functions and calculator programs, each program evaluated by
// Ghostscript against the colours of the libraries; every output passes qpdf --check.
#include "visitors/editing/GOVChangeRemapAltCS.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/services/GOVCMYKColorEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace govchangeremapaltcstest {

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

GString Text(const std::string& utf8) {
    return GString(GBuffer(utf8.data(), int32_t(utf8.size())), GUtf8EncodingGet(), true);
}

GOVCMYKColorLibrary
Library(const std::string& escapedName,
        const std::vector<std::pair<std::string, std::vector<double>>>& colours) {
    // The name comes from a library block (escaped as a value there): a library has no setter
    // for it.
    const std::string text =
        "#BEGINDICT\r\n\"LibraryName\" \"" + escapedName + "\"\r\n#ENDDICT\r\n";
    GOVCMYKColorLibrary result{Text(text)};
    for (const auto& colour : colours)
        result.SetColor(Text(colour.first), colour.second[0], colour.second[1], colour.second[2],
                        colour.second[3]);
    return result;
}

// The libraries of the fixture's table text.
GTable<GOVCMYKColorLibrary> FixtureLibraries() {
    GTable<GOVCMYKColorLibrary> libraries;
    libraries.Append(Library("Golds", {{"Gold", {0.1, 0.3, 0.9, 0}}, {"Silver", {0, 0, 0, 0.35}}}));
    libraries.Append(Library("Odd \\\"names\\\"\\tand \\\\ slashes",
                             {{"Cyan", {0.5, 0, 0, 0}}, {"Line\r\nend", {1, 1, 0, 0}}}));
    return libraries;
}

std::string Describe(const GTable<GOVCMYKColorLibrary>& libraries) {
    std::ostringstream out;
    for (int32_t l = 0; l < libraries.GetCount(); ++l) {
        out << "[" << Utf8(libraries[l].GetName()) << "]";
        for (int32_t i = 0; i < libraries[l].GetColorCount(); ++i) {
            const GOVCMYKColorEntry& c = libraries[l].GetColor(i);
            out << " " << Utf8(c.mName) << "=" << c.mCyan << "," << c.mMagenta << "," << c.mYellow
                << "," << c.mBlack;
        }
        out << "\n";
    }
    return out.str();
}

class ChangeRemapAltCSTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf", "gs");
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/editing/make_remap_alt_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    static std::string FixtureTable() {
        std::ifstream in(Fixture("remap-table.txt"), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Runs the fix alone over remap.pdf and saves the output, which qpdf must pass; the
    // instances, and the message ids the fix's records in the report carry.
    int RunFix(const GOVChangeRemapAltCS& fix, const std::string& output,
               std::vector<int32_t>& messages) {
        GODocument document(pikepdffixtures::PathOf(Fixture("remap.pdf")));
        std::unique_ptr<GOVisitorBase> configured(fix.Clone());
        dynamic_cast<GrDefaultLogging&>(*configured).SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({configured.get()}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        auto* entry = runlistfixture::EntryOf<GOVChangeRemapAltCS>(entries);
        EXPECT_NE(entry, nullptr);
        const int instances = entry ? Instances(document, entry->GetRecordConfiguration()) : -1;
        messages =
            entry ? Messages(document, entry->GetRecordConfiguration()) : std::vector<int32_t>{};
        const GADocSaveParams params(pikepdffixtures::PathOf(Fixture(output)), 1, 0, 0);
        EXPECT_NO_THROW(document.Save(&params));
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + Fixture(output) + "' 2>&1", &check),
                  0)
            << check;
        return instances;
    }

    // The spaces of the file's page as qpdf --json gives them, without the keys, sorted.
    std::vector<std::string> Spaces(const std::string& file) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/editing/colour_space_probe.py '" +
                                               Fixture(file) + "' 2>&1",
                                           &out),
                  0)
            << out;
        std::vector<std::string> spaces;
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            const bool smask = line.compare(0, 6, "smask ") == 0;
            std::istringstream words(smask ? line.substr(6) : line);
            std::string kind, key, rest;
            words >> kind >> key;
            std::getline(words, rest);
            spaces.push_back((smask ? "smask " : "") + kind + rest);
        }
        std::sort(spaces.begin(), spaces.end());
        return spaces;
    }

    // The CMYK pixel (0-255) at the point of the file's page (72 dpi, y from the bottom of the
    // 20-point page) as Ghostscript renders it on a CMYK device, which paints spot colours
    // through their alternates and tint transforms.
    static std::vector<int> RenderedCMYK(const std::string& file, int x, int y) {
        const std::string tiff = file + ".tif";
        std::ostringstream command;
        command
            << "gs -q -dSAFER -dBATCH -dNOPAUSE -r72 -sDEVICE=tiff32nc -o '" << tiff << "' '"
            << file << "' && " << pikepdffixtures::kPython
            << " -c \"import sys; from PIL import Image; "
               "print(*Image.open(sys.argv[1]).getpixel((int(sys.argv[2]), int(sys.argv[3]))))\" '"
            << tiff << "' " << x << " " << 19 - y << " 2>&1";
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(command.str(), &out), 0) << out;
        std::istringstream values(out);
        std::vector<int> pixel;
        int v;
        while (values >> v)
            pixel.push_back(v);
        return pixel;
    }

    // What remap_table_probe.py reads from a table text file.
    static std::string TableProbe(const std::string& file) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/editing/remap_table_probe.py '" +
                                               file + "' 2>&1",
                                           &out),
                  0)
            << out;
        return out;
    }

    // The four outputs of a calculator program run by Ghostscript on the tints.
    static std::vector<double> Evaluate(const std::string& program,
                                        const std::vector<double>& tints) {
        std::ostringstream command;
        command << "gs -q -dNODISPLAY -dBATCH -dNOPAUSE -c '";
        for (double tint : tints)
            command << tint << " ";
        command << program << " exec 4 array astore {=} forall' 2>&1";
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(command.str(), &out), 0) << out;
        std::istringstream values(out);
        std::vector<double> result;
        double v;
        while (values >> v)
            result.push_back(v);
        return result;
    }
};

TEST_F(ChangeRemapAltCSTest, TheTableTextKeepsTheLibrariesEscapedThreeTimes) {
    GOVChangeRemapAltCS fix;
    fix.SetLibraries(FixtureLibraries());
    GString table;
    fix.WriteTable(table);
    // Read by the format's rules, the text holds what the fixture's text holds (the entries of
    // a dictionary-text block may come in any order).
    const std::string written = Fixture("written-table.txt");
    {
        std::ofstream out(written, std::ios::binary);
        out << Utf8(table);
    }
    const std::string ours = TableProbe(written);
    EXPECT_EQ(ours, TableProbe(Fixture("remap-table.txt")));
    EXPECT_EQ(ours, "library 'Golds'\ncolour 'Gold' 0.1 0.3 0.9 0\ncolour 'Silver' 0 0 0 0.35\n"
                    "library 'Odd \"names\"\\tand \\\\ slashes'\ncolour 'Cyan' 0.5 0 0 0\n"
                    "colour 'Line\\r\\nend' 1 1 0 0\n");
    // The fixture's text reads into the same libraries.
    GOVChangeRemapAltCS fromFixture;
    fromFixture.ReadTable(Text(FixtureTable()));
    EXPECT_EQ(Describe(fromFixture.GetLibraries()), Describe(FixtureLibraries()));

    // The record keeps it under tag 0 and reads it back: order, names and values; the line end
    // inside a name comes back as CR LF.
    recordfile::RecordDocument document;
    GOTaggedRecord record(document.Record(), false, false);
    fix.WriteSettings(record);
    GString stored;
    ASSERT_TRUE(record.ReadText(GOVChangeRemapAltCS::kTableTag, stored));
    EXPECT_TRUE(stored == table);
    GOVChangeRemapAltCS read;
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(Describe(read.GetLibraries()), Describe(FixtureLibraries()));
    GOVChangeRemapAltCS lone;
    GTable<GOVCMYKColorLibrary> withLoneLineEnd;
    withLoneLineEnd.Append(Library("A", {{"Line\nend", {0, 0, 0, 1}}}));
    lone.SetLibraries(withLoneLineEnd);
    lone.WriteTable(table);
    read.ReadTable(table);
    ASSERT_EQ(read.GetLibraries().GetCount(), 1);
    ASSERT_EQ(read.GetLibraries()[0].GetColorCount(), 1);
    EXPECT_EQ(Utf8(read.GetLibraries()[0].GetColor(0).mName), "Line\r\nend");
}

TEST_F(ChangeRemapAltCSTest, ReadingStopsWhereTheTableEnds) {
    const std::string table = FixtureTable();
    const size_t second = table.find("\r\n\"", 13);
    ASSERT_NE(second, std::string::npos);
    const struct {
        const char* name;
        std::string text;
        int32_t libraries;
    } cases[] = {
        {"whole", table, 2},
        {"leading blank lines", "\r\n \t\n" + table, 2},
        {"no #BEGINTABLE", table.substr(1), 0},
        {"empty", "", 0},
        {"a line that is no quoted text",
         table.substr(0, second + 2) + "x\r\n" + table.substr(second + 2), 1},
        {"no #ENDTABLE", table.substr(0, table.rfind("#ENDTABLE")), 2},
        {"cut inside a library", table.substr(0, second + 20), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeRemapAltCS fix;
        fix.ReadTable(Text(c.text));
        EXPECT_EQ(fix.GetLibraries().GetCount(), c.libraries);
    }
    // A library without its name takes the default one.
    GOVChangeRemapAltCS fix;
    fix.ReadTable(Text("#BEGINTABLE\r\n\"#BEGINDICT\\n#ENDDICT\\n\"\r\n#ENDTABLE\r\n"));
    ASSERT_EQ(fix.GetLibraries().GetCount(), 1);
    EXPECT_EQ(Utf8(fix.GetLibraries()[0].GetName()), "CMYK Color Library");
    EXPECT_EQ(fix.GetLibraries()[0].GetColorCount(), 0);
}

TEST_F(ChangeRemapAltCSTest, SettingsAndLookUp) {
    GOVChangeRemapAltCS fix;
    ASSERT_EQ(fix.GetLibraries().GetCount(), 1);
    EXPECT_EQ(Utf8(fix.GetLibraries()[0].GetName()), "CMYK Color Library");
    // The settings value is taken only with its type.
    fix.SetSetting(GBuffer("UserMapping"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
    fix.LoadSettings();
    EXPECT_EQ(fix.GetLibraries().GetCount(), 1);
    fix.SetSetting(GBuffer("UserMapping"),
                   GSharedObject<GValueImp>(
                       new GConcreteValueImp<GTable<GOVCMYKColorLibrary>>(FixtureLibraries())));
    fix.LoadSettings();
    EXPECT_EQ(Describe(fix.GetLibraries()), Describe(FixtureLibraries()));
    std::unique_ptr<GOVisitorBase> clone(fix.Clone());
    EXPECT_EQ(Describe(dynamic_cast<GOVChangeRemapAltCS&>(*clone).GetLibraries()),
              Describe(FixtureLibraries()));

    // The user's libraries come first: their Cyan wins over the built-in one.
    const struct {
        const char* name;
        bool found;
        std::vector<double> cmyk;
    } cases[] = {{"Gold", true, {0.1, 0.3, 0.9, 0}}, {"Cyan", true, {0.5, 0, 0, 0}},
                 {"Magenta", true, {0, 1, 0, 0}},    {"All", true, {1, 1, 1, 1}},
                 {"None", true, {0, 0, 0, 0}},       {"gold", false, {}},
                 {"Black", true, {0, 0, 0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVCMYKColorEntry colour;
        ASSERT_EQ(fix.FindColor(Text(c.name), colour), c.found);
        if (c.found) {
            EXPECT_EQ(
                (std::vector<double>{colour.mCyan, colour.mMagenta, colour.mYellow, colour.mBlack}),
                c.cmyk);
        }
    }

    // The program of one colorant as the format gives it.
    const GBuffer program = GOVChangeRemapAltCS::DeviceNProgram(
        GTable<GOVCMYKColorEntry>{GOVCMYKColorEntry(Text("Gold"), 0.1, 0.3, 0.9, 0)});
    EXPECT_EQ(std::string(program.Data(), size_t(program.Length())),
              "{ 0 index 0.1 mul dup 1 gt { pop 1 } if 2 1 roll 0 index 0.3 mul dup 1 gt { pop 1 "
              "} if 2 1 roll 0 index 0.9 mul dup 1 gt { pop 1 } if 2 1 roll 0 index 0 mul dup 1 "
              "gt { pop 1 } if 2 1 roll pop }");
}

TEST_F(ChangeRemapAltCSTest, SpacesGetCMYKAlternatesFromTheLibraries) {
    const std::string processProgram =
        "{ 1 index 1 mul 1 index 0 mul add dup 1 gt { pop 1 } if 3 1 roll 1 index 0 mul 1 index "
        "1 mul add dup 1 gt { pop 1 } if 3 1 roll 1 index 0 mul 1 index 0 mul add dup 1 gt { pop "
        "1 } if 3 1 roll 1 index 0 mul 1 index 0 mul add dup 1 gt { pop 1 } if 3 1 roll pop pop }";
    const std::string rgbProgram = "{add 2 div 1 exch sub dup dup}";
    const std::string gold = "Separation Gold alt=DeviceRGB fn=2 [1 1 1] [0.9 0.7 0.1] 1";
    const std::string softGold =
        "smask space Separation SoftGold alt=DeviceRGB fn=2 [1 1 1] [0.5 0.5 0.5] 1";
    const std::string unknown =
        "space Separation Unknown alt=DeviceRGB fn=2 [1 1 1] [0.2 0.2 0.2] 1";
    const std::string missing = "space DeviceN Gold,Missing alt=DeviceRGB fn=4 " + rgbProgram;
    struct Case {
        const char* name;
        bool userLibraries;
        int instances;
        std::vector<std::string> spaces;
    };
    std::vector<Case> cases = {
        // The built-in library alone knows the process colorants.
        {"built-in",
         false,
         2,
         {"space DeviceN Cyan,Magenta alt=DeviceCMYK fn=4 " + processProgram,
          "space DeviceN Gold,Silver alt=DeviceRGB fn=4 " + rgbProgram + " colorants=" + gold,
          missing, "space Separation Cyan alt=DeviceCMYK fn=2 [0 0 0 0] [1 0 0 0] 1",
          "space " + gold, unknown, softGold}},
        // The user's Cyan wins; Gold and Silver come from the user's libraries, the colorant
        // definition of Gold too; a DeviceN with a colorant found nowhere stays, and so does
        // the space inside the soft mask.
        {"user",
         true,
         4,
         {"space DeviceN Cyan,Magenta alt=DeviceCMYK fn=4 { 1 index 0.5 mul 1 index 0 mul add "
          "dup 1 gt { pop 1 } if 3 1 roll 1 index 0 mul 1 index 1 mul add dup 1 gt { pop 1 } if "
          "3 1 roll 1 index 0 mul 1 index 0 mul add dup 1 gt { pop 1 } if 3 1 roll 1 index 0 mul "
          "1 index 0 mul add dup 1 gt { pop 1 } if 3 1 roll pop pop }",
          "space DeviceN Gold,Silver alt=DeviceCMYK fn=4 { 1 index 0.1 mul 1 index 0 mul add dup "
          "1 gt { pop 1 } if 3 1 roll 1 index 0.3 mul 1 index 0 mul add dup 1 gt { pop 1 } if 3 "
          "1 roll 1 index 0.9 mul 1 index 0 mul add dup 1 gt { pop 1 } if 3 1 roll 1 index 0 mul "
          "1 index 0.35 mul add dup 1 gt { pop 1 } if 3 1 roll pop pop } colorants=Separation "
          "Gold alt=DeviceCMYK fn=2 [0 0 0 0] [0.1 0.3 0.9 0] 1",
          missing, "space Separation Cyan alt=DeviceCMYK fn=2 [0 0 0 0] [0.5 0 0 0] 1",
          "space Separation Gold alt=DeviceCMYK fn=2 [0 0 0 0] [0.1 0.3 0.9 0] 1", unknown,
          softGold}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeRemapAltCS fix;
        if (c.userLibraries)
            fix.SetLibraries(FixtureLibraries());
        const std::string output = std::string("remap-out-") + c.name + ".pdf";
        std::vector<int32_t> messages;
        EXPECT_EQ(RunFix(fix, output, messages), c.instances);
        EXPECT_EQ(messages, std::vector<int32_t>{4309992});
        std::sort(c.spaces.begin(), c.spaces.end());
        const std::vector<std::string> spaces = Spaces(output);
        EXPECT_EQ(spaces, c.spaces);

        // Rendered by Ghostscript, the Gold square at tint 0.6 and the Gold+Silver square at
        // 0.5 and 1 take the libraries' colours through the new tint transforms.
        if (c.userLibraries) {
            const struct {
                int x;
                std::vector<double> cmyk;
            } squares[] = {{17, {0.06, 0.18, 0.54, 0}}, {53, {0.05, 0.15, 0.45, 0.35}}};
            for (const auto& square : squares) {
                SCOPED_TRACE(square.x);
                const std::vector<int> pixel = RenderedCMYK(Fixture(output), square.x, 5);
                ASSERT_EQ(pixel.size(), 4u);
                for (int k = 0; k < 4; ++k)
                    EXPECT_LE(std::abs(pixel[k] - int(std::lround(square.cmyk[k] * 255))), 1) << k;
            }
        }

        // Ghostscript runs each new program: every component is the sum of tint times the
        // colorant's value, at most 1.
        for (const std::string& space : spaces) {
            const size_t at = space.find("alt=DeviceCMYK fn=4 ");
            if (at == std::string::npos)
                continue;
            SCOPED_TRACE(space);
            const std::string names = space.substr(14, space.find(' ', 14) - 14);
            const size_t end = std::min(space.find(" colorants=", at), space.size());
            const std::string program = space.substr(at + 20, end - (at + 20));
            std::vector<std::vector<double>> values;
            for (const std::string& name : names == "Cyan,Magenta"
                                               ? std::vector<std::string>{"Cyan", "Magenta"}
                                               : std::vector<std::string>{"Gold", "Silver"}) {
                GOVCMYKColorEntry colour;
                ASSERT_TRUE(fix.FindColor(Text(name), colour));
                values.push_back({colour.mCyan, colour.mMagenta, colour.mYellow, colour.mBlack});
            }
            for (const std::vector<double>& tints : std::vector<std::vector<double>>{
                     {0, 0}, {1, 0}, {0.5, 0.25}, {1, 1}, {0.2, 0.9}}) {
                const std::vector<double> got = Evaluate(program, tints);
                ASSERT_EQ(got.size(), 4u);
                for (int k = 0; k < 4; ++k)
                    EXPECT_NEAR(got[k],
                                std::min(1.0, tints[0] * values[0][k] + tints[1] * values[1][k]),
                                1e-6)
                        << k;
            }
        }
    }
}

} // namespace govchangeremapaltcstest
