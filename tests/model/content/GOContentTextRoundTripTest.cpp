// Text contents read, written back by the content generator and read again: the second read
// gives the same texts (codes, rendering mode, size, where each glyph run starts on the page,
// marked content, clips) in the same text objects, and python3-pikepdf's parse_content_stream
// finds only "Tm" and "TJ" placing and showing text in the written stream, and no "cm" or "q"
// inside a text object.
#include "core/geometry/GMatrix.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "model/content/GOClippingGroup.h"
#include "model/content/GOContentGenerator.h"
#include "model/content/GOMarkedContentState.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOText.h"
#include "model/resources/GOResourceManager.h"
#include "tests/model/content/ContentParserFixture.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocontenttextroundtriptest {

// One object of a content in a form two reads can be compared by. The string has to match exactly,
// while the matrix is compared within a tolerance. Objects that are not texts leave the matrix at
// its default, so for them only the string tells anything.
struct TextRecord {
    std::string what;
    GMatrix placed;
};

// One record per object: kind, marked-content tags, clip kind and, for texts, the text object
// (numbered by first appearance), mode, size, codes and where the run starts on the page.
std::vector<TextRecord> Records(GOContent& content) {
    std::vector<TextRecord> records;
    // Maps the model's text object numbers to 0, 1, 2 and so on, so two reads agree when they
    // group the texts alike, even if the raw numbers differ. Raw numbers 4, 4, 7 become 0, 0, 1.
    std::map<int32_t, int32_t> objects;
    for (int32_t i = 0; i < content.GetCount(); ++i) {
        GOContentObject* object = content.GetAt(i);
        std::vector<int32_t> kinds;
        object->GetKindSet().GetKinds(kinds);
        TextRecord record;
        // The last listed kind stands for the object, which needs the list to hold at least one
        // entry.
        record.what = std::to_string(kinds.back());
        const GSharedObject<GOMarkedContentState> marked = object->GetMarkedContentState();
        if (!marked.IsNull())
            for (int32_t k = 0; k < marked->GetLevels().GetCount(); ++k) {
                const GBuffer& tag = marked->GetLevels()[k]->GetTag();
                record.what += " /" + std::string(tag.Data(), size_t(tag.Length()));
            }
        if (auto* element = dynamic_cast<GOElement*>(object))
            if (GOClippingObject* clip = element->GetClipState()) {
                std::vector<int32_t> clipKinds;
                clip->GetKindSet().GetKinds(clipKinds);
                record.what += " clip " + std::to_string(clipKinds.back());
                // The member count tells apart two groups that have the same kind but hold a
                // different number of clips.
                if (auto* group = dynamic_cast<GOClippingGroup*>(clip))
                    record.what += " of " + std::to_string(group->GetMemberCount());
            }
        if (auto* text = dynamic_cast<GOText*>(object)) {
            // emplace leaves an existing entry alone, so a later text of the same text object gets
            // the number given at its first text. The size passed is the one before the insertion,
            // which makes the first number 0.
            const auto found =
                objects.emplace(text->GetTextObjectNumber(), int32_t(objects.size()));
            GBuffer codes;
            text->GetAllCodes(codes);
            std::ostringstream out;
            // Modes 0 and 4 both give fill 1 and stroke 0 here; the clipping half of a mode can
            // show only in the clip part of a record.
            out << " text object " << found.first->second << " fill " << text->IsTextFilled()
                << " stroke " << text->IsTextStroked() << " size " << text->GetFontSize() << " ("
                << std::string(codes.Data(), size_t(codes.Length())) << ")";
            record.what += out.str();
            // The product of both matrices is kept, because the generator may divide a placement
            // between them differently than the source did. In the rotated case, "5 5 Tm" under "0
            // 1 -1 0 100 0 cm" starts at x = -5 + 100 = 95, y = 5.
            record.placed = text->GetTextMatrix();
            record.placed.Concat(text->GetMatrix());
        }
        records.push_back(record);
    }
    return records;
}

std::string ReadAll(GInStream& stream) {
    std::string text;
    GBuffer piece;
    // A result of zero or less ends the loop. The piece's own length is appended, since a read may
    // deliver fewer bytes than asked for.
    while (stream.Read(piece, 65536) > 0)
        text.append(piece.Data(), size_t(piece.Length()));
    return text;
}

struct Case {
    const char* name;
    const char* content;
};

// The contents place and show text in ways the written streams may not use. In "state operators"
// the leading of 10 takes the baselines from 100 to 90, 80 and 70 through ', " and T*. The last
// case has codes that are awkward in a string: null, line feed, both parentheses, backslash and
// bytes above 7F.
const Case kCases[] = {
    {"lines", "BT /F1 12 Tf 72 700 Td (Hello) Tj [(W) -120 (orld)] TJ 0 -14 Td (\\(x\\)) Tj ET"},
    {"state operators",
     "BT /F1 9 Tf 80 Tz 1 Tc 3 Tw 10 TL 1 Ts 1 0 0 rg 2 Tr 100 100 Td (a) ' 1 2 (b) \" T* (c) "
     "Tj ET"},
    {"two objects and a path", "BT /F1 10 Tf (a) Tj 0.5 g (b) Tj ET 0 0 m 5 5 l S BT /F1 10 Tf "
                               "5 5 Td (c) Tj ET"},
    {"rotated and scaled", "q 0 1 -1 0 100 0 cm BT /F1 10 Tf 2 0 0 2 5 5 Tm (r) Tj ET Q "
                           "BT /F1 10 Tf 1 0 0 1 3 3 Tm (s) Tj ET"},
    {"marks between texts", "BT /F1 8 Tf (a) Tj /P MP 10 0 Td (b) Tj /Q <</A 1>> DP (c) Tj ET"},
    {"marked content inside and around",
     "/Span BMC BT /F1 8 Tf (a) Tj ET EMC BT /F1 8 Tf /Q BMC (b) Tj EMC 0 -10 Td (c) Tj ET"},
    {"clip texts", "BT /F1 20 Tf 7 Tr 10 10 Td (A) Tj 20 0 Td (B) Tj ET 0 0 100 100 re f "
                   "q BT /F1 20 Tf 4 Tr 30 30 Td (C) Tj ET 0 0 50 50 re f Q 0 0 m 1 1 l S"},
    {"a text object in a section", "BX BT /F1 8 Tf (a) Tj ET EX BT /F1 8 Tf (b) Tj ET"},
    {"escapes and codes", "BT /F1 8 Tf <000A28295C7F80FF> Tj ET"},
};

class GOContentTextRoundTripTest : public contentparserfixture::ContentParserFixture {};

TEST_F(GOContentTextRoundTripTest, WrittenTextsReadBackAsRead) {
    // Holds one stream per case in the order of kCases; the operator check below finds a case's
    // name by that index.
    std::vector<std::string> written;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Parse(c.content), 0);
        ASSERT_TRUE(mContent->IsComplete());
        // The records are values taken before the next Parse, because the second read is also
        // looked at through mContent.
        const std::vector<TextRecord> first = Records(*mContent);
        std::string bytes;
        {
            GOContentGenerator generator(mPage->GetResources());
            mContent->Process(generator);
            bytes = ReadAll(*generator.TakeStream());
        }
        written.push_back(bytes);
        ASSERT_EQ(Parse(bytes), 0) << bytes;
        const std::vector<TextRecord> second = Records(*mContent);
        // Stops the test on a mismatch, as the loop below indexes both vectors by the first one's
        // size.
        ASSERT_EQ(first.size(), second.size()) << bytes;
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(first[i].what, second[i].what) << "object " << i << "\n" << bytes;
            const GMatrix& a = first[i].placed;
            const GMatrix& b = second[i].placed;
            for (const auto& pair : {std::make_pair(a.mA, b.mA), std::make_pair(a.mB, b.mB),
                                     std::make_pair(a.mC, b.mC), std::make_pair(a.mD, b.mD),
                                     std::make_pair(a.mE, b.mE), std::make_pair(a.mF, b.mF)})
                EXPECT_NEAR(pair.first, pair.second, 1e-4) << "object " << i << "\n" << bytes;
        }
    }

    // The operators of the written streams as pikepdf reads them.
    const std::string folder = mFolder->Path();
    for (size_t i = 0; i < written.size(); ++i) {
        std::ofstream out(folder + "/written-" + std::to_string(i) + ".bin", std::ios::binary);
        out << written[i];
    }
    const std::string script = folder + "/operators.py";
    {
        // The enclosing block closes the file, so the whole script is on disk before python3 runs
        // it. It prints one line of operators for each path, in argument order.
        std::ofstream out(script);
        out << "import sys, pikepdf\n"
               "pdf = pikepdf.new()\n"
               "for path in sys.argv[1:]:\n"
               "    data = open(path, 'rb').read()\n"
               "    stream = pikepdf.Stream(pdf, data)\n"
               "    print(' '.join(str(op) for _, op in pikepdf.parse_content_stream(stream)))\n";
    }
    std::string command = "/usr/bin/python3 '" + script + "'";
    for (size_t i = 0; i < written.size(); ++i)
        command += " '" + folder + "/written-" + std::to_string(i) + ".bin'";
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << output;
    std::istringstream lines(output);
    std::string line;
    size_t index = 0;
    // Two rules share this list. The text operators are refused anywhere in a stream, but "cm",
    // "q" and "Q" only between BT and ET, so "q BT Tm TJ ET Q" passes and "BT cm TJ ET" fails.
    const std::vector<std::string> forbidden = {"Td", "TD", "T*", "Tj", "'", "\"", "cm", "q", "Q"};
    for (; std::getline(lines, line); ++index) {
        SCOPED_TRACE(kCases[index].name);
        std::istringstream ops(line);
        bool inText = false;
        int textObjects = 0;
        for (std::string op; ops >> op;) {
            if (op == "BT") {
                EXPECT_FALSE(inText) << line;
                inText = true;
                ++textObjects;
            } else if (op == "ET") {
                EXPECT_TRUE(inText) << line;
                inText = false;
            } else {
                for (const std::string& bad : forbidden)
                    EXPECT_FALSE(op == bad &&
                                 (inText || bad.front() == 'T' || bad == "'" || bad == "\""))
                        << op << " in " << line;
            }
        }
        EXPECT_FALSE(inText) << line;
        // Each case shows text, so a stream without a BT has lost it.
        EXPECT_GT(textObjects, 0) << line;
    }
    // Fewer lines than streams would mean that some stream was never checked.
    EXPECT_EQ(index, written.size());
}

} // namespace gocontenttextroundtriptest
