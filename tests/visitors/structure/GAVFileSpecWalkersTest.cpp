/*
 * Runs visitors that count, list, remove or embed file specifications, associated files and
 * external streams over generated PDFs, and compares the results with what separate tools read.
 * The walker tests hand a visitor to Walk, which opens a new document each time and, given an
 * output name, saves the changed copy into the scratch folder the whole suite shares. qpdf,
 * pikepdf and pdftoppm then read the saved copy, so a repair isn't judged by the visitors alone.
 * The fixtures under doc/ are read again by several tests, so outputs go under names of their own.
 * The last test calls the path resolver directly, without a document.
 */
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "visitors/document/GAVReplaceObjects.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/structure/GAVChangeExternalStreams.h"
#include "visitors/structure/GAVCheckAssociatedFiles.h"
#include "visitors/structure/GAVCheckExternalStreams.h"
#include "visitors/structure/GAVCheckFileSpecKeys.h"
#include "visitors/structure/GAVCheckFileSpecs.h"
#include "visitors/structure/GAVFileSpecHelpers.h"
#include "visitors/structure/GAVRemoveAssociatedFiles.h"
#include "visitors/structure/GAVRemoveFilespecKeys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gavfilespecwalkerstest {

// What qpdf --json says about a file: counts of file specifications by kind and embedding, the
// total of AF array elements, the external streams and, for each element of the catalog's
// /Extras, whether its stream still names a file and which filter it has.
constexpr const char* kFactsScript =
    "import json,subprocess,sys\n"
    "j=json.loads(subprocess.run(['qpdf','--json','--json-key=qpdf',sys.argv[1]],"
    "capture_output=True,check=True).stdout)\n"
    "objs=j['qpdf'][1]\n"
    "def deref(v):\n"
    "  if isinstance(v,str) and v.endswith(' R'): return objs.get('obj:'+v,{}).get('value',v)\n"
    "  return v\n"
    "def dicts(v):\n"
    "  if isinstance(v,dict):\n"
    "    if 'stream' in v: yield v['stream']['dict']; v=v['stream']['dict']\n"
    "    elif 'value' in v: v=v['value']\n"
    "    if isinstance(v,dict):\n"
    "      yield v\n"
    "      for x in v.values(): yield from dicts(x)\n"
    "    elif isinstance(v,list):\n"
    "      for x in v: yield from dicts(x)\n"
    "  elif isinstance(v,list):\n"
    "    for x in v: yield from dicts(x)\n"
    "seen=set();c={}\n"
    "def add(k,n=1): c[k]=c.get(k,0)+n\n"
    "for key,o in objs.items():\n"
    "  if not key.startswith('obj:') or key=='obj:trailer': continue\n"
    "  for d in dicts(o):\n"
    "    if id(d) in seen: continue\n"
    "    seen.add(id(d))\n"
    "    if d.get('/Type') in ('/Filespec','/F'):\n"
    "      add(('url' if d.get('/FS')=='/URL' else 'file')+('-embedded' if '/EF' in d else "
    "'-plain'))\n"
    "    af=deref(d.get('/AF'))\n"
    "    if isinstance(af,list): add('af',len(af))\n"
    "    f=deref(d.get('/F'))\n"
    "    if '/Length' in d and isinstance(f,dict) and "
    "deref(f.get('/Type','/Filespec'))=='/Filespec':\n"
    "      ks=[k for k in ('/F','/DOS','/Mac','/Unix') if k in f]\n"
    "      if ks and all(isinstance(f[k],str) and f[k].startswith('u:') for k in ks): "
    "add('external')\n"
    "print(' '.join('%s=%d'%(k,c[k]) for k in sorted(c)))\n";

class GAVFileSpecWalkersTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        // Generated by the first test that gets here and reused by the later ones, so no test may
        // depend on running first.
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/structure/make_filespec_fixtures.py", Folder()));
        }
        // Fixture dereferences the folder unchecked. A fatal failure in SetUp keeps the test body
        // from running, so a null folder stops here.
        ASSERT_TRUE(Folder());
    }

    // Returned by reference so that SetUp can pass the empty pointer on to be filled. The static
    // keeps the folder alive between tests, each of which gets a fixture object of its own.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // Standard error is merged into the output, so a tool's warning also breaks the exact
    // comparisons made on the returned text. A non-zero exit fails the test but doesn't stop it.
    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // Takes a full path, unlike Walk and RendersAlike, which take fixture names. The answer lists
    // the kinds in sorted order and leaves out those that never occur, so the expected strings
    // must do the same.
    static std::string Facts(const std::string& file) {
        const std::string script = Fixture("facts.py");
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before Python reads it.
        std::ofstream(script) << kFactsScript;
        return Shell(std::string(pikepdffixtures::kPython) + " '" + script + "' '" + file + "'");
    }

    // Walks the visitor over the whole fixture, optionally saving the result under output (and
    // then replacing what the visitor's map names first).
    static void Walk(const std::string& fixture, GAVisitor& visitor,
                     const std::string& output = std::string(),
                     const GAVReplacementMap* replacements = nullptr) {
        GODocument document(pikepdffixtures::PathOf(Fixture(fixture)));
        RunDeepWalk(visitor, document.GetPDFDoc());
        // Without an output name the visitor's changes are dropped along with the document, and
        // only what the visitor recorded remains.
        if (output.empty())
            return;
        // The map is looked at only after the first walk, because that walk is what fills it.
        if (replacements && !replacements->IsEmpty()) {
            GAVReplaceObjects replace(*replacements);
            RunDeepWalk(replace, document.GetPDFDoc().GetRoot());
        }
        document.GetPDFDoc().Save(
            GADocSaveParams(pikepdffixtures::PathOf(Fixture(output)), 1, 0, 0));
        // qpdf exits non-zero for warnings as well as errors, so a file it can read but complains
        // about fails too.
        Shell("qpdf --check '" + Fixture(output) + "'");
    }

    // Compares the first page only. The "-page-1" name holds for fewer than ten pages, since
    // pdftoppm pads page numbers to the width of the page count.
    static bool RendersAlike(const std::string& first, const std::string& second) {
        for (const std::string& file : {first, second})
            Shell("pdftoppm -r 36 '" + Fixture(file) + "' '" + Fixture(file) + "-page'");
        const std::string before = Slurp(Fixture(first) + "-page-1.ppm");
        // Slurp gives an empty string for a missing file, so two failed renderings would otherwise
        // count as equal.
        return !before.empty() && before == Slurp(Fixture(second) + "-page-1.ppm");
    }

    // The names qpdf --list-attachments gives, without the object numbers a save changes.
    static std::string AttachmentNames(const std::string& file) {
        // A line such as "a.txt -> 12,0" is cut to "a.txt"; a line without the arrow is kept
        // whole.
        std::istringstream lines(Shell("qpdf --list-attachments '" + Fixture(file) + "'"));
        std::string names;
        for (std::string line; std::getline(lines, line);)
            names += line.substr(0, line.find(" -> ")) + "\n";
        return names;
    }

    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // The names sorted: the order first met follows the walk.
    static std::string Joined(const GTable<GString>& keys) {
        // The set also merges repeats: the joined text tells which names occurred, not how often.
        std::set<std::string> names;
        for (int32_t i = 0; i < keys.GetCount(); ++i)
            names.insert(GString::ToStdString(keys[i], GUtf8EncodingGet()));
        std::string out;
        for (const std::string& name : names)
            out += (out.empty() ? "" : ",") + name;
        return out;
    }
};

// The counts below rest on what qpdf reads in the fixtures.
constexpr const char* kSpecFacts = "af=4 file-embedded=4 file-plain=2 url-plain=1";
// The three plain specifications include one that goes away when its stream is embedded.
constexpr const char* kExternalFacts = "external=6 file-plain=3";

TEST_F(GAVFileSpecWalkersTest, FileSpecificationsAreCountedByKindAndEmbedding) {
    // Fatal, because the expected counts below mean nothing if the fixture differs. The added
    // newline is the one Python's print writes.
    ASSERT_EQ(Facts(Fixture("doc/specs.pdf")), std::string(kSpecFacts) + "\n");
    struct Case {
        // With urlMode 0, the embedding modes 0, 1 and 2 give the 4 embedded, the 2 plain and all
        // 6 file specifications; urlMode 1 selects the single URL one. A value beyond these, as in
        // {2, 2} or {0, 3}, matches nothing.
        int32_t urlMode;
        int32_t embeddingMode;
        int32_t expected;
    };
    // The catalog's lone /AF dictionary is a plain specification; the untyped one with /EF is
    // none at all.
    const Case kCases[] = {
        {0, 0, 4}, {0, 1, 2}, {0, 2, 6}, {1, 0, 0}, {1, 1, 1}, {1, 2, 1}, {2, 2, 0}, {0, 3, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.urlMode) + "/" + std::to_string(c.embeddingMode));
        GAVCheckFileSpecs check(c.urlMode, c.embeddingMode);
        Walk("doc/specs.pdf", check);
        EXPECT_EQ(check.GetCount(), c.expected);
    }
}

TEST_F(GAVFileSpecWalkersTest, KeysOfFileSpecificationsAreListedOnce) {
    struct Case {
        int32_t mode;
        const char* expected;
    };
    // Mode 0: b lacks UF, c lacks both; the URL specification's Thumb counts in mode 1.
    const Case kCases[] = {{0, "F,UF"}, {1, "AFRelationship,EP,Thumb"}, {2, ""}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.mode);
        GTable<GString> keys;
        // The visitor reports through the caller's table, so a new table per case keeps one mode's
        // names out of the next.
        GAVCheckFileSpecKeys check(c.mode, keys);
        Walk("doc/specs.pdf", check);
        EXPECT_EQ(Joined(keys), c.expected);
    }
}

TEST_F(GAVFileSpecWalkersTest, RemovingKeysLeavesASoundFile) {
    GTable<GString> keys;
    GAVRemoveFilespecKeys remove(keys);
    Walk("doc/specs.pdf", remove, "specs-nokeys.pdf");
    // The same three names that mode 1 lists above: AFRelationship, EP and Thumb.
    EXPECT_EQ(keys.GetCount(), 3);
    GTable<GString> left;
    GAVCheckFileSpecKeys check(1, left);
    Walk("specs-nokeys.pdf", check);
    EXPECT_EQ(left.GetCount(), 0) << Joined(left);
    // Removing keys must not cost the document its embedded files, so the attachment list has to
    // match the source's.
    EXPECT_EQ(AttachmentNames("specs-nokeys.pdf"), AttachmentNames("doc/specs.pdf"));
    EXPECT_TRUE(RendersAlike("doc/specs.pdf", "specs-nokeys.pdf"));
}

TEST_F(GAVFileSpecWalkersTest, AssociatedFilesAreCountedAndRemoved) {
    GAVCheckAssociatedFiles check;
    Walk("doc/specs.pdf", check);
    // Page [a b], annotation [c], structure element [d]; the catalog's single dictionary adds 0.
    EXPECT_EQ(check.GetCount(), 4);

    GAVRemoveAssociatedFiles remove;
    Walk("doc/specs.pdf", remove, "specs-noaf.pdf");
    EXPECT_EQ(remove.GetTotal(), 4);
    const std::string json = Shell("qpdf --json '" + Fixture("specs-noaf.pdf") + "'");
    // The closing quote matters: without it the search would also hit /AFRelationship. The
    // catalog's single dictionary must be gone too, though it adds nothing to the total.
    EXPECT_EQ(json.find("\"/AF\""), std::string::npos);
    EXPECT_TRUE(RendersAlike("doc/specs.pdf", "specs-noaf.pdf"));
}

TEST_F(GAVFileSpecWalkersTest, ExternalStreamsBesideTheDocumentAreEmbeddedOnly) {
    ASSERT_EQ(Facts(Fixture("doc/external.pdf")), std::string(kExternalFacts) + "\n");
    GAVCheckExternalStreams check;
    Walk("doc/external.pdf", check);
    EXPECT_EQ(check.GetCount(), 6);

    GAVChangeExternalStreams change;
    // The address is taken before the walk has filled the map, so it must point at the visitor's
    // own map and not at a copy.
    Walk("doc/external.pdf", change, "external-fixed.pdf", &change.GetReplacements());
    // Only data.bin: a missing file, "..", a link out of the folder, an absolute name and a
    // URL stay external.
    EXPECT_EQ(change.GetReplacements().GetCount(), 1);
    // One stream fewer is external (6 to 5), and its file specification went with it (3 to 2).
    EXPECT_EQ(Facts(Fixture("external-fixed.pdf")), "external=5 file-plain=2\n");

    // The first stream now holds the file's bytes under /Filter /FlateDecode, no /F.
    const std::string script = Fixture("first.py");
    // Raw bytes equal to data.bin show that the compressed data was taken over as it is; decoding
    // them must give the 15-byte text 20 times, 300 bytes.
    std::ofstream(script) << "import pikepdf,sys\n"
                             "s=pikepdf.open(sys.argv[1]).Root.Extras[0]\n"
                             "print(s.get('/Filter'),'/F' in s,'/FFilter' in s,"
                             "s.read_raw_bytes()==open(sys.argv[2],'rb').read(),"
                             "s.read_bytes()==b'external bytes '*20)\n";
    EXPECT_EQ(Shell(std::string(pikepdffixtures::kPython) + " '" + script + "' '" +
                    Fixture("external-fixed.pdf") + "' '" + Fixture("doc/data.bin") + "'"),
              "/FlateDecode False False True True\n");
    EXPECT_TRUE(RendersAlike("doc/external.pdf", "external-fixed.pdf"));
}

TEST_F(GAVFileSpecWalkersTest, PathsResolveOnlyInsideTheDocumentsFolder) {
    const GPathName folder = pikepdffixtures::PathOf(Fixture("doc"));
    struct Case {
        const char* text;
        int fileSystem;
        // False means the specification is refused outright: an absolute name, an empty one or a
        // file system other than 0. True with an empty path means the text was acceptable but led
        // to no usable file.
        bool result;
        bool found;
    };
    // "../doc/data.bin" leads back to an existing file in the folder and still isn't found, so a
    // name that climbs out is turned down even when it returns.
    const Case kCases[] = {
        {"data.bin", 0, true, true},      {"./data.bin", 0, true, true},
        {"missing.bin", 0, true, false},  {"../outside.bin", 0, true, false},
        {"link.bin", 0, true, false},     {"../doc/data.bin", 0, true, false},
        {"/etc/passwd", 0, false, false}, {"data.bin", 1, false, false},
        {"data.bin", 2, false, false},    {"", 0, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        // Declared inside the loop so that a path found by one case can't pass for the result of
        // the next.
        GPathName path;
        EXPECT_EQ(ResolveFileSpecPath(GString(c.text), c.fileSystem, folder, path), c.result);
        EXPECT_EQ(!path.IsEmpty(), c.found);
    }
}

} // namespace gavfilespecwalkerstest
