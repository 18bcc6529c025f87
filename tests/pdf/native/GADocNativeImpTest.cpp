/*
 * Builds small PDF files, opens them through GADocNativeImp and checks what the resulting GADoc
 * reports about versions, load state, repair, identifiers, permissions and linearization. The
 * usual path is bytes from MakePdf, a file written by Files, a document from MakeDoc, then Open on
 * the implementation before objects are read, and Close on the GADoc at the end. Only the header
 * version is read without opening. Tables of cases often rewrite one file name, so each document
 * is closed before the next round replaces its file. Encrypted and linearized inputs come from
 * qpdf run through the shell.
 */
#include "pdf/native/GADocNativeImp.h"

#include "core/containers/GSignal.h"
#include "core/streams/GException.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/NativeDocFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using nativedoc::Files;
using nativedoc::MakePdf;
using nativedoc::OnePage;
using nativedoc::PdfShape;

// A document made directly, as the factory makes them; opened by the test.
GADoc MakeDoc(const GPathName& path, bool writable = false, bool temporary = false) {
    // The defaults suit tests that only read. Tests that change the document pass writable, and
    // the temporary flag is set only where a missing root must fail.
    return GADoc(new GADocNativeImp(path, GBuffer(), writable, temporary));
}

// Records the ids of three document signals in the order they arrive, so a test can check the
// sequence as well as the number. Receive ignores which document sent the signal, so a test using
// it should close only the document it is about.
class SignalCounter : private GReceiver<GADoc> {
public:
    SignalCounter() {
        for (int32_t id : {707, 705, 708})
            Connect(id);
    }
    std::vector<int32_t> mIds;

private:
    void Receive(int32_t id, const GADoc&) override { mIds.push_back(id); }
};

TEST(GADocNativeImpTest, VersionIsTheHigherOfHeaderAndCatalog) {
    // Versions are compared as major * 10 + minor, so 1.6 becomes 16. Header 1.3 with catalog 1.6
    // gives 16, while header 1.7 with catalog 1.4 stays 17. A catalog Version counts only as a
    // name that reads as a version: the string (1.9) and the name /x both leave the header's
    // number standing. Junk ahead of the header must not hide it.
    const struct {
        const char* header;
        const char* catalogExtra;
        int32_t headerVersion;
        int32_t version;
    } cases[] = {
        {"%PDF-1.3\n", "/Version /1.6 ", 13, 16},
        {"%PDF-1.7\n", "/Version /1.4 ", 17, 17},
        {"%PDF-2.0\n", "", 20, 20},
        {"junk\n%PDF-1.5\n", "/Version (1.9) ", 15, 15},
        {"%PDF-1.4\n", "/Version /x ", 14, 14},
    };
    Files files;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        const GADoc doc =
            MakeDoc(files.Write("v.pdf", MakePdf(PdfShape{c.header, OnePage(c.catalogExtra)})));
        int32_t major = 0;
        int32_t minor = 0;
        // Asked before Open on purpose: the header version has to be available without loading the
        // document.
        doc.GetDocImp()->GetHeaderVersion(major, minor);
        EXPECT_EQ(major * 10 + minor, c.headerVersion);
        doc.GetDocImp()->Open();
        doc.GetVersion(major, minor);
        EXPECT_EQ(major * 10 + minor, c.version);
        // Nothing has changed the version since Open, so both queries must agree, the catalog's
        // part included.
        doc.GetVersionAtOpen(major, minor);
        EXPECT_EQ(major * 10 + minor, c.version);
        doc.Close();
    }
}

TEST(GADocNativeImpTest, AFileWithoutHeaderReportsVersion14) {
    Files files;
    const GADoc doc = MakeDoc(files.Write("h.pdf", "no header at all\n"));
    int32_t major = 0;
    int32_t minor = 0;
    doc.GetDocImp()->GetHeaderVersion(major, minor);
    // 14 stands for the fallback 1.4. The document is never opened here, so the bytes need no PDF
    // structure.
    EXPECT_EQ(major * 10 + minor, 14);
}

TEST(GADocNativeImpTest, OpenAndCloseAreCountedAndSignalled) {
    Files files;
    const GADoc doc = MakeDoc(files.Write("c.pdf", MakePdf(PdfShape{"%PDF-1.4\n", OnePage()})));
    SignalCounter signals;
    // Close on a document that was never opened must neither signal nor push the count below zero;
    // otherwise the two Opens that follow would not need two Closes.
    doc.Close();
    EXPECT_TRUE(signals.mIds.empty());
    doc.GetDocImp()->Open();
    doc.GetDocImp()->Open();
    EXPECT_TRUE(doc->IsLoaded());
    EXPECT_NE(doc.GetObjectFactory(), nullptr);
    // Two Opens are outstanding, so this Close only takes the count from 2 to 1: the document
    // stays loaded and no signal goes out.
    doc.Close();
    EXPECT_TRUE(signals.mIds.empty());
    doc.Close();
    // The last Close releases the load. The vector comparison fixes the order of the signals too,
    // and shows that each was sent once.
    EXPECT_EQ(signals.mIds, (std::vector<int32_t>{707, 705, 708}));
    EXPECT_FALSE(doc->IsLoaded());
    EXPECT_EQ(doc.GetObjectFactory(), nullptr);
    EXPECT_EQ(doc.GetPDFFile(), nullptr);
    // A closed document loads anew.
    doc.GetDocImp()->Open();
    EXPECT_TRUE(doc.GetRoot().IsValid());
    doc.Close();
}

TEST(GADocNativeImpTest, BrokenTablesAreRepairedSilently) {
    // The last number of each shape moves the table's offsets: 5 makes them point beside the
    // objects, 0 leaves them right. The second case loses its table in the loop instead.
    const struct {
        const char* name;
        PdfShape shape;
    } cases[] = {
        {"offsets shifted", PdfShape{"%PDF-1.4\n", OnePage(), "/Root 1 0 R ", 5}},
        {"no table", PdfShape{"%PDF-1.4\n", OnePage(), "/Root 1 0 R ", 0}},
    };
    Files files;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = MakePdf(c.shape);
        // The case is picked by its name, so renaming it in the table would leave the file whole.
        // The cut falls at the first xref line and drops everything from there on, the trailer
        // with its Root entry included.
        if (std::string(c.name) == "no table")
            bytes = bytes.substr(0, bytes.find("xref\n"));
        const GADoc doc = MakeDoc(files.Write("r.pdf", bytes));
        doc.GetDocImp()->Open();
        EXPECT_TRUE(doc.WasRepaired());
        const GADict root = doc.GetRoot();
        EXPECT_TRUE(root.GetName("Type").EqualsChars("Catalog"));
        // Reaching Count through Pages shows that references between objects resolve after the
        // repair, not just that a catalog was found.
        EXPECT_EQ(root.GetDict("Pages").GetNumber("Count").GetInt(), 1);
        doc.Close();
        // The flag outlives the release of the scan.
        EXPECT_TRUE(doc.WasRepaired());
    }
}

TEST(GADocNativeImpTest, MissingRootIsFoundByScanningUnlessTemporary) {
    Files files;
    // The empty last field leaves Root out of the trailer, while the catalog itself is still in
    // the file as object 1.
    const std::string bytes = MakePdf(PdfShape{"%PDF-1.4\n", OnePage(), ""});
    {
        const GADoc doc = MakeDoc(files.Write("n.pdf", bytes));
        doc.GetDocImp()->Open();
        const GADict root = doc.GetRoot();
        EXPECT_EQ(root.GetObjNum(), 1u);
        doc.Close();
    }
    {
        // A temporary document deletes its file: give it a copy.
        const GADoc doc = MakeDoc(files.Write("t.pdf", bytes), false, true);
        doc.GetDocImp()->Open();
        // Open succeeds even without a root; the failure comes only when the root is asked for.
        // The document therefore still counts as opened and needs its Close.
        EXPECT_THROW(doc.GetRoot(), GException);
        doc.Close();
    }
}

TEST(GADocNativeImpTest, SetVersionKeepsCatalogAndHeaderInStep) {
    Files files;
    const GADoc doc = MakeDoc(
        files.Write("s.pdf", MakePdf(PdfShape{"%PDF-1.4\n", OnePage("/Version /1.6 ")})), true);
    doc.GetDocImp()->Open();
    // The file starts with 1.4 in the header and 1.6 in the catalog. Going to 1.3 must drop the
    // catalog entry, because the higher of the two wins and 1.6 would hide the new version.
    doc.SetVersion(1, 3);
    EXPECT_FALSE(doc.GetRoot().HasKey("Version"));
    EXPECT_TRUE(doc.IsModified());
    int32_t major = 0;
    int32_t minor = 0;
    doc.GetVersion(major, minor);
    EXPECT_EQ(major * 10 + minor, 13);
    // Below the header only the header can say it: the header is to be rewritten.
    doc.GetDocImp()->GetHeaderVersion(major, minor);
    EXPECT_EQ(major * 10 + minor, 13);

    // Clearing the flag first makes the later check prove that this second SetVersion sets it
    // again.
    doc.SetModified(false);
    doc.SetVersion(1, 7);
    // 1.7 lies above the header's 1.3, so the catalog can carry it as a name.
    EXPECT_TRUE(doc.GetRoot().GetName("Version").EqualsChars("1.7"));
    EXPECT_TRUE(doc.IsModified());
    doc.Close();
}

// Every change of an object of the file, direct ones inside it too, counts an edit; reading
// counts none, and clearing the modified flag keeps the count.
TEST(GADocNativeImpTest, EditsOfObjectsAreCounted) {
    Files files;
    const GADoc doc =
        MakeDoc(files.Write("e.pdf", MakePdf(PdfShape{"%PDF-1.4\n", OnePage()})), true);
    doc.GetDocImp()->Open();
    const GADict root = doc.GetRoot();
    // Loading may already have counted edits, so the test compares with this starting value and
    // never with zero.
    const uint64_t start = doc.GetEditCount();
    EXPECT_TRUE(root.GetName("Type").EqualsChars("Catalog"));
    EXPECT_EQ(doc.GetEditCount(), start);
    root.Put("Lang", GAName(doc, GBuffer("en"), GAObjectImp::kCreateDirect));
    const uint64_t put = doc.GetEditCount();
    EXPECT_GT(put, start);
    doc.SetModified(false);
    EXPECT_EQ(doc.GetEditCount(), put);
    const GAArray numbers(doc, GAObjectImp::kCreateDirect);
    root.Put("Numbers", numbers);
    const uint64_t held = doc.GetEditCount();
    // The array is direct, with no object number of its own, and is reached by a fresh handle from
    // the root. Its Append must still count as an edit of the object that holds it.
    GAArray(root.Get(GName("Numbers"))).Append(GANumber(doc, 1, GAObjectImp::kCreateDirect));
    EXPECT_GT(doc.GetEditCount(), held);
    doc.Close();
}

TEST(GADocNativeImpTest, FileIdentifiersReadAndReplace) {
    Files files;
    const GADoc doc = MakeDoc(
        files.Write("i.pdf",
                    MakePdf(PdfShape{"%PDF-1.4\n", OnePage(), "/Root 1 0 R /ID [<0102> <0304>] "})),
        true);
    doc.GetDocImp()->Open();
    GBuffer first;
    GBuffer second;
    doc.GetFileIDs(first, second);
    // The identifiers come back as decoded bytes: the hex string <0102> is the two bytes 1 and 2,
    // not four characters.
    EXPECT_EQ(GBuffer::ToStdString(first), "\x01\x02");
    EXPECT_EQ(GBuffer::ToStdString(second), "\x03\x04");
    // The new pair must be readable at once, without a save in between.
    doc.GetDocImp()->SetFileIDs(GBuffer("ab"), GBuffer("cd"));
    doc.GetFileIDs(first, second);
    EXPECT_EQ(GBuffer::ToStdString(first), "ab");
    EXPECT_EQ(GBuffer::ToStdString(second), "cd");
    doc.Close();
}

// Certification (DocMDP) takes rights away; of an unencrypted file only the right to modify, of
// an encrypted one also annotating and form filling (qpdf makes the encrypted copies).
TEST(GADocNativeImpTest, CertificationLimitsThePermissions) {
    // Left open after "/P " so that a case can add its value and the closing brackets. The case
    // without P cuts those last three characters off again, which ties the 3 in its substr to this
    // ending.
    const std::string sigField = "/AcroForm << /Fields [<< /FT /Sig /V << /Reference [<< "
                                 "/TransformMethod /DocMDP /TransformParams << /P ";
    // P 1 takes all three rights, P 2 leaves modifying and form filling, P 3 leaves annotating as
    // well, and a missing P acts like 2. A field's Lock counts only when the field type is Sig;
    // the same Lock on a Tx field changes nothing.
    const struct {
        const char* name;
        std::string catalogExtra;
        bool modify;
        bool annotate;
        bool fillForms;
    } cases[] = {
        {"none", "", true, true, true},
        {"Perms P 1",
         "/Perms << /DocMDP << /Reference [<< /TransformMethod /DocMDP /TransformParams << /P 1 "
         ">> >>] >> >> ",
         false, false, false},
        {"field P 2", sigField + "2 >> >>] >> >>] >> ", true, false, true},
        {"field P 3", sigField + "3 >> >>] >> >>] >> ", true, true, true},
        {"field without P", sigField.substr(0, sigField.size() - 3) + ">> >>] >> >>] >> ", true,
         false, true},
        {"field lock P 1", "/AcroForm << /Fields [<< /FT /Sig /Lock << /P 1 >> >>] >> ", false,
         false, false},
        {"not a signature", "/AcroForm << /Fields [<< /FT /Tx /Lock << /P 1 >> >>] >> ", true, true,
         true},
    };
    // Without qpdf only the encrypted half of each case is left out; the plain half still runs.
    const bool haveQpdf = testtools::CanCompareWith({"qpdf"});
    Files files;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GPathName plain =
            files.Write("p.pdf", MakePdf(PdfShape{"%PDF-1.4\n", OnePage(c.catalogExtra)}));
        {
            const GADoc doc = MakeDoc(plain);
            doc.GetDocImp()->Open();
            const uint32_t permissions = doc.GetPermissions();
            EXPECT_EQ((permissions & GADocImp::kPermModify) != 0, c.modify);
            EXPECT_EQ(doc.GetEncryptionKind(), 1);
            doc.Close();
        }
        if (!haveQpdf)
            continue;
        // The encryption options name a cipher but restrict no rights, so any right missing below
        // was taken by the certification. The single quotes keep paths with spaces whole for the
        // shell.
        const std::string encrypt = "qpdf --encrypt '' owner 128 --use-aes=y -- '" +
                                    files.Native("p.pdf") + "' '" + files.Native("e.pdf") + "'";
        ASSERT_EQ(std::system(encrypt.c_str()), 0);
        GPathName encrypted;
        encrypted.SetNativePath(GString::FromStdString(files.Native("e.pdf"), GUtf8EncodingGet()));
        const GADoc doc = MakeDoc(encrypted);
        doc.GetDocImp()->Open();
        const uint32_t permissions = doc.GetPermissions();
        EXPECT_EQ((permissions & GADocImp::kPermModify) != 0, c.modify);
        EXPECT_EQ((permissions & GADocImp::kPermAnnotate) != 0, c.annotate);
        EXPECT_EQ((permissions & GADocImp::kPermFillForms) != 0, c.fillForms);
        // No case takes printing away, so this guards against a result that simply has every bit
        // cleared.
        EXPECT_TRUE(permissions & GADocImp::kPermPrint);
        // Opened with the user password only.
        EXPECT_FALSE(permissions & GADocImp::kPermOwner);
        // V 4, R 4, AESV2 crypt filters.
        EXPECT_EQ(doc.GetEncryptionKind(), 64);
        EXPECT_TRUE(doc.GetDocImp()->IsEncrypted());
        doc.Close();
    }
}

TEST(GADocNativeImpTest, LinearizedFilesAreRecognised) {
    QZV_NEED_TOOLS("qpdf");
    Files files;
    const GPathName plain = files.Write("plain.pdf", MakePdf(PdfShape{"%PDF-1.4\n", OnePage()}));
    const std::string linearize =
        "qpdf --linearize '" + files.Native("plain.pdf") + "' '" + files.Native("lin.pdf") + "'";
    ASSERT_EQ(std::system(linearize.c_str()), 0);
    GPathName linearized;
    linearized.SetNativePath(GString::FromStdString(files.Native("lin.pdf"), GUtf8EncodingGet()));
    // Appending to a linearized file leaves its L behind the file's size.
    const std::string append = "printf '%% appended\\n' >> '" + files.Native("lin.pdf") + "'";
    // The order matters: the last two cases share one file, and the append changes it in place, so
    // the untouched linearized file has to be checked first. The appended text is a PDF comment
    // line, which alters the size but no object.
    const struct {
        const char* name;
        GPathName path;
        bool appended;
        bool expected;
    } cases[] = {
        {"plain", plain, false, false},
        {"linearized", linearized, false, true},
        {"linearized, then appended to", linearized, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.appended) {
            ASSERT_EQ(std::system(append.c_str()), 0);
        }
        const GADoc doc = MakeDoc(c.path);
        doc.GetDocImp()->Open();
        EXPECT_EQ(doc.IsLinearized(), c.expected);
        doc.Close();
    }
}

} // namespace
