// What every save puts into the trailer and the security dictionary, read back by qpdf: an /ID
// pair on every save (a new document's first one included, the first part kept by incremental
// saves), and the key length a kept security handler ciphers with. Text strings of such files
// read back as qpdf decodes them.
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/NativeDocFixtures.h"
#include "tests/pdf/native/QpdfFileIds.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace savedtrailertest {

using nativedoc::Files;
using shellcommand::RunCommand;

GPathName PathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// The trailer's /ID as qpdf reads it: "<hex1> <hex2>", or "none: " and what qpdf printed.
std::string QpdfIds(const std::string& file) {
    std::string first;
    std::string second;
    std::string trailer;
    qpdffileids::ReadFileIds(file, first, second, &trailer);
    return first.empty() && second.empty() ? "none: " + trailer : first + " " + second;
}

std::string SimpleFile() {
    nativedoc::PdfShape shape;
    shape.objects = nativedoc::OnePage();
    return nativedoc::MakePdf(shape);
}

// Saves and closes the document; answers qpdf's reading of the /ID pair.
std::string SaveAndRead(const GADoc& doc, const std::string& target, uint32_t flags) {
    doc.SetModified(true);
    doc.Save(GADocSaveParams(PathOf(target), flags, 0, 0));
    std::string check;
    EXPECT_EQ(RunCommand("qpdf --check '" + target + "' 2>&1", &check), 0) << check;
    return QpdfIds(target);
}

bool IsIdPair(const std::string& ids) {
    return ids.size() == 65 && ids[32] == ' ' &&
           ids.find_first_not_of("0123456789abcdef ") == std::string::npos;
}

TEST(SavedTrailerTest, EverySaveWritesAnIdPair) {
    QZV_NEED_TOOLS("qpdf");
    Files files;
    struct Case {
        const char* name;
        bool newDocument;
        uint32_t flags;
    };
    const Case cases[] = {
        {"a new document", true, 0},
        {"a new document, linearized", true, GADocSaveParams::kLinearize},
        {"a file without identifiers", false, 0},
        {"a file without identifiers, incremental", false, GADocSaveParams::kIncremental},
        {"a file without identifiers, linearized", false, GADocSaveParams::kLinearize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = files.Native(std::string(c.name) + ".pdf");
        GADoc doc;
        if (c.newDocument) {
            // A document that lives in memory until it is saved under a name.
            doc.CreateNew();
            const GADict pages(doc, GAObjectImp::kCreateIndirect);
            pages.Put("Type", GAName(doc, GBuffer("Pages"), GAObjectImp::kCreateDirect));
            const GADict page(doc, GAObjectImp::kCreateIndirect);
            page.Put("Type", GAName(doc, GBuffer("Page"), GAObjectImp::kCreateDirect));
            page.Put("Parent", pages);
            GAArray box(doc, GAObjectImp::kCreateDirect);
            for (const int32_t v : {0, 0, 100, 100})
                box.Append(GANumber(doc, v, GAObjectImp::kCreateDirect));
            page.Put("MediaBox", box);
            GAArray kids(doc, GAObjectImp::kCreateDirect);
            kids.Append(page);
            pages.Put("Kids", kids);
            pages.Put("Count", GANumber(doc, 1, GAObjectImp::kCreateDirect));
            doc.GetRoot().Put("Pages", pages);
        } else {
            files.Write(std::string(c.name) + ".pdf", SimpleFile());
            doc = GADoc(new GADocNativeImp(PathOf(target), GBuffer(), true, false));
            doc.GetDocImp()->Open();
        }
        const std::string first = SaveAndRead(doc, target, c.flags);
        EXPECT_TRUE(IsIdPair(first)) << first;
        // A second save, incremental where the file allows it, keeps the first part and makes
        // a new second one.
        const std::string again = SaveAndRead(doc, target, GADocSaveParams::kIncremental);
        ASSERT_TRUE(IsIdPair(again)) << again;
        EXPECT_EQ(again.substr(0, 32), first.substr(0, 32));
        doc.Close();
    }
}

// qpdf prints identifiers that look like text as literal strings: they read back all the same.
TEST(SavedTrailerTest, IdentifiersReadBackInBothStringForms) {
    QZV_NEED_TOOLS("qpdf");
    Files files;
    nativedoc::PdfShape shape;
    shape.objects = nativedoc::OnePage();
    shape.trailerExtra = "/Root 1 0 R /ID [(AB\\(C\\)\\101\\n) <0a0B>] ";
    files.Write("literal.pdf", nativedoc::MakePdf(shape));
    EXPECT_EQ(QpdfIds(files.Native("literal.pdf")), "4142284329410a 0a0b");
}

// A revision 3 file (128-bit RC4, written by qpdf) whose security dictionary lost /Length opens
// with the 128-bit key; saved again with its security kept, the file states that length, so
// that a reader taking the default of 40 bits (mutool) opens it too.
TEST(SavedTrailerTest, AKeptSecurityHandlerWritesItsKeyLength) {
    QZV_NEED_TOOLS("qpdf", "mutool", "python3");
    Files files;
    const std::string plain = files.Native("plain.pdf");
    files.Write("plain.pdf", SimpleFile());
    const std::string encrypted = files.Native("encrypted.pdf");
    std::string output;
    ASSERT_EQ(RunCommand("qpdf --allow-weak-crypto --object-streams=disable '" + plain + "' '" +
                             encrypted + "' --encrypt user owner 128 --use-aes=n -- 2>&1",
                         &output),
              0)
        << output;
    const std::string damaged = files.Native("no-length.pdf");
    // The same bytes with "/Length 128" blanked out.
    ASSERT_EQ(RunCommand("/usr/bin/python3 -c \"import sys\n"
                         "d=open(sys.argv[1],'rb').read()\n"
                         "n=d.replace(b'/Length 128 ',b' '*12,1)\n"
                         "assert n!=d\n"
                         "open(sys.argv[2],'wb').write(n)\" '" +
                             encrypted + "' '" + damaged + "' 2>&1",
                         &output),
              0)
        << output;
    ASSERT_NE(RunCommand("mutool info -p user '" + damaged + "' > /dev/null 2>&1"), 0)
        << "mutool was to refuse the fixture";
    for (const uint32_t flags : {0u, uint32_t(GADocSaveParams::kIncremental)}) {
        SCOPED_TRACE(flags);
        const std::string saved = files.Native("saved-" + std::to_string(flags) + ".pdf");
        ASSERT_EQ(RunCommand("cp '" + damaged + "' '" + saved + "'"), 0);
        {
            const GADoc doc = GADocFactory::GetDefault()->OpenDocument(GPathName(saved.c_str()),
                                                                       GBuffer("user", 4), true);
            const GADict page(GAArray(GADict(doc.GetRoot().Get("Pages")).Get("Kids")).Get(0));
            page.Put("Rotate", GANumber(doc, 90, GAObjectImp::kCreateDirect));
            doc.SetModified(true);
            doc.Save(GADocSaveParams(PathOf(saved), flags, 0, 0));
            doc.Close();
        }
        ASSERT_EQ(
            RunCommand("qpdf --show-encryption --password=user '" + saved + "' 2>&1", &output), 0)
            << output;
        EXPECT_EQ(output.substr(0, output.find("User password")), "R = 3\nP = -4\n");
        ASSERT_EQ(RunCommand("mutool info -p user '" + saved + "' 2>&1", &output), 0) << output;
        ASSERT_EQ(RunCommand("qpdf --password=user --show-pages '" + saved + "' 2>&1", &output), 0)
            << output;
        std::string encrypt;
        RunCommand("qpdf --password=user --show-object=trailer '" + saved + "' 2>&1", &encrypt);
        const size_t at = encrypt.find("/Encrypt ");
        ASSERT_NE(at, std::string::npos) << encrypt;
        std::string dict;
        const std::string number = encrypt.substr(at + 9, encrypt.find(' ', at + 9) - at - 9);
        RunCommand("qpdf --password=user --show-object=" + number + " '" + saved + "' 2>&1", &dict);
        EXPECT_NE(dict.find("/Length 128"), std::string::npos) << dict;
        RunCommand("qpdf --password=user --check '" + saved + "' 2>&1", &output);
        EXPECT_NE(output.find("No syntax or stream encoding errors"), std::string::npos) << output;
    }
}

// Text strings marked as UTF-8 that hold U+0000 read as qpdf decodes them: UTF-8, with the NUL
// kept; a terminating NUL goes, as in UTF-16 strings.
TEST(SavedTrailerTest, MarkedUtf8TextKeepsItsNul) {
    QZV_NEED_TOOLS("qpdf", "python3");
    struct Case {
        const char* name;
        const char* hex; // the string's bytes
        std::string utf8;
    };
    const Case cases[] = {
        {"a NUL inside", "EFBBBF610062C3A9", std::string("a\0b\xC3\xA9", 5)},
        {"a NUL first", "EFBBBF00E282AC", std::string("\0\xE2\x82\xAC", 4)},
        {"two NULs inside", "EFBBBF7A00007A", std::string("z\0\0z", 4)},
        {"a terminating NUL", "EFBBBF61C3A900", std::string("a\xC3\xA9", 3)},
    };
    Files files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nativedoc::PdfShape shape;
        shape.objects = nativedoc::OnePage();
        shape.objects.push_back(std::string("<< /Title <") + c.hex + "> >>");
        shape.trailerExtra = "/Root 1 0 R /Info 4 0 R ";
        const std::string name = std::string(c.name) + ".pdf";
        files.Write(name, nativedoc::MakePdf(shape));
        std::string qpdf;
        ASSERT_EQ(RunCommand("qpdf --json=2 --json-key=qpdf '" + files.Native(name) +
                                 "' | /usr/bin/python3 -c \"import json,sys\n"
                                 "t=json.load(sys.stdin)['qpdf'][1]['obj:4 0 R']['value']\n"
                                 "sys.stdout.write(t['/Title'][2:])\" 2>&1",
                             &qpdf),
                  0)
            << qpdf;
        GADoc doc(new GADocNativeImp(PathOf(files.Native(name)), GBuffer(), false, false));
        doc.GetDocImp()->Open();
        const GString title = GAString(GADict(doc.GetInfo()).Get("Title")).GetText();
        const std::string ours = GString::ToStdString(title, GUtf8EncodingGet());
        // qpdf keeps a terminating NUL too; this reader drops it as a C string's end.
        while (!qpdf.empty() && qpdf.back() == '\0')
            qpdf.pop_back();
        EXPECT_EQ(ours, qpdf);
        EXPECT_EQ(ours, c.utf8);
        doc.Close();
    }
}

} // namespace savedtrailertest
