/*
 * Tests a scanner that goes through the bytes of a damaged PDF, finds objects, trailers and
 * cross-reference sections, and rebuilds a table from them. The input is put together in memory
 * from labelled pieces, so that expected offsets come from the labels and need not be counted by
 * hand. Constructing the scanner runs the scan; its getters then tell what was found, and
 * BuildXRef turns that into a table. The later tests show when the file's own sections are used
 * for that table and when the scanned objects alone are.
 */
#include "pdf/native/GANativeRepairScanner.h"

#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAXRefOriginal.h"
#include "tests/pdf/native/MemoryPDFFile.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A file put together from pieces, remembering where each named piece starts (counted from
// the header, as the tables count).
class ANativeRepairScannerFixture {
public:
    explicit ANativeRepairScannerFixture(std::string prefix = "")
        : mPrefix(prefix.size()), mBytes(std::move(prefix)) {}

    // Returns the fixture itself so that pieces can be chained; a piece without a label cannot be
    // looked up later.
    ANativeRepairScannerFixture& Add(const std::string& bytes) {
        mBytes += bytes;
        return *this;
    }
    // The offset is noted before the bytes are added, so it is the start of the piece. After an
    // 8-byte prefix, the first piece starts at 0 and not at 8. Using a label again replaces its
    // earlier offset.
    ANativeRepairScannerFixture& Add(const std::string& label, const std::string& bytes) {
        mAt[label] = static_cast<int64_t>(mBytes.size() - mPrefix);
        return Add(bytes);
    }
    // An unknown label throws instead of giving 0, so a misspelt one cannot pass for an offset.
    int64_t At(const std::string& label) const { return mAt.at(label); }
    const std::string& Bytes() const { return mBytes; }

private:
    // Must stay declared before mBytes: members are initialised in this order, and the length has
    // to be taken before the string is moved away.
    size_t mPrefix;
    std::string mBytes;
    std::map<std::string, int64_t> mAt;
};

GAObjectId ANativeRepairScannerId(uint32_t number, uint16_t generation) {
    GAObjectId id;
    id.mRefWord = number;
    id.mGeneration = generation;
    return id;
}

// The caller puts the object header in front; this adds the matching /Length and closes the
// object. Dictionary entries go in without the angle brackets.
std::string ANativeRepairScannerStream(const std::string& dict, const std::string& data) {
    return "<<" + dict + "/Length " + std::to_string(data.size()) + ">>stream\n" + data +
           "\nendstream\nendobj\n";
}

// Copies the scanner's list into a vector, which can be compared in one step and is empty if no
// section was kept.
std::vector<int64_t> Sections(const GANativeRepairScanner& scanner) {
    std::vector<int64_t> sections;
    for (int32_t i = 0; i < scanner.GetSectionList().GetCount(); ++i)
        sections.push_back(scanner.GetSectionList()[i]);
    return sections;
}

} // namespace

TEST(GANativeRepairScannerTest, LaterDefinitionOfAnObjectWins) {
    ANativeRepairScannerFixture file;
    file.Add("%PDF-1.4\n")
        .Add("early", "7 0 obj\n(old)\nendobj\n")
        .Add("cat1", "1 0 obj <</Type/Catalog>> endobj\n")
        .Add("late", "7 0 obj\n(new)\nendobj\n")
        .Add("other", "7 1 obj null endobj\n")
        .Add("cat2", "9 0 obj <</Type /Catalog /Pages 3 0 R>> endobj\n");
    repairtest::MemoryPDFFile pdf(file.Bytes());
    GANativeRepairScanner scanner(nullptr, &pdf);
    // Number and generation together name an object: the later "7 0" replaces the earlier one,
    // while "7 1" is found separately and does not count as a newer "7 0".
    EXPECT_EQ(scanner.GetObjectPosition(7, 0), file.At("late"));
    EXPECT_EQ(scanner.GetObjectPosition(7, 1), file.At("other"));
    EXPECT_EQ(scanner.GetObjectPosition(8, 0), -1);
    GAObjectId catalog;
    // Two catalogs are present and the one further on in the file is reported, by the same rule as
    // for objects.
    ASSERT_TRUE(scanner.GetLastCatalog(catalog));
    EXPECT_EQ(catalog, ANativeRepairScannerId(9, 0));
}

TEST(GANativeRepairScannerTest, UnreadableValueOrTrailerIsPassedOver) {
    // The scan goes on past a damaged object or trailer: what follows is still found, and the
    // trailer taken is a well-formed one.
    const struct {
        const char* name;
        std::string prefix;
        std::string bytes;
        uint32_t later;  // an object after the damage, found by the scan
        bool hasTrailer; // a well-formed trailer is found
    } cases[] = {
        {"stray object header", "",
         "%PDF-1.4\n1 0 obj 5 endobj\n5 0 obj ]] endobj\n6 0 obj 6 endobj", 6, false},
        {"offset counts from the file start", "junk\n",
         "%PDF-1.4\n5 0 obj <</A>> endobj\n6 0 obj 6 endobj\ntrailer <</Root 6 0 R>>", 6, true},
        {"trailer that is no value", "",
         "%PDF-1.4\ntrailer\n<< 1 >>\n6 0 obj 6 endobj\ntrailer <</Root 6 0 R>>", 6, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        repairtest::MemoryPDFFile pdf(test.prefix + test.bytes);
        GANativeRepairScanner scanner(nullptr, &pdf);
        // Each case holds exactly one damaged piece, so a higher count would mean that the scan
        // also gave up something readable.
        EXPECT_EQ(scanner.GetSkippedCount(), 1);
        // Positions start at 0 and -1 stands for not found, so this asks only that the object was
        // seen.
        EXPECT_GE(scanner.GetObjectPosition(test.later, 0), 0);
        EXPECT_EQ(scanner.GetTrailer().HasKey(GName("Root")), test.hasTrailer);
    }
}

TEST(GANativeRepairScannerTest, SectionListFollowsTheFilesSections) {
    // Each fixture maps its labels to the expected list, newest section first.
    struct Case {
        const char* name;
        // Kept whole, since the loop below needs both the bytes and the label offsets after the
        // block that built them has ended.
        ANativeRepairScannerFixture file;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases;
    {
        // The written offsets are off on purpose: "x1" starts at 29 and "x2" at 118 behind the
        // header, while /Prev says 30 and startxref 80. The list must hold the places where the
        // sections really are.
        ANativeRepairScannerFixture f("garbage\n");
        f.Add("%PDF-1.4\n1 0 obj null endobj\n")
            .Add("x1", "xref\n0 2\n0000000000 65535 f \n0000000009 00000 n \n")
            .Add("trailer\n<</Size 2>>\n")
            .Add("2 0 obj null endobj\n")
            .Add("x2", "xref\n2 1\n0000000060 00000 n \n")
            .Add("trailer\n<</Size 3/Prev 30>>\nstartxref\n80\n%%EOF\n");
        cases.push_back({"update after the original", f, {"x2", "x1"}});
    }
    {
        // The stream section stands first in the file, at 29, but the classic section names it
        // with /XRefStm, so it is listed right after that section.
        ANativeRepairScannerFixture f;
        f.Add("%PDF-1.5\n1 0 obj null endobj\n")
            .Add("s", "2 0 obj " + ANativeRepairScannerStream("/Type/XRef/W[1 1 1]", "abc"))
            .Add("x", "xref\n0 2\n0000000000 65535 f \n0000000009 00000 n \n")
            .Add("trailer\n<</Size 3/XRefStm 29>>\n");
        cases.push_back({"hybrid file", f, {"x", "s"}});
    }
    {
        ANativeRepairScannerFixture f;
        f.Add("%PDF-1.5\n1 0 obj null endobj\n")
            .Add("s1", "2 0 obj " + ANativeRepairScannerStream("/Type/XRef", "a"))
            .Add("s2", "3 0 obj " + ANativeRepairScannerStream("/Type/XRef/Prev 29", "b"));
        cases.push_back({"stream sections only", f, {"s2", "s1"}});
    }
    {
        // Here the order is that of the file, the reverse of the update case above: in a
        // linearized file the section nearer the front is read first.
        ANativeRepairScannerFixture f;
        f.Add("%PDF-1.4\n1 0 obj <</Linearized 1>> endobj\n")
            .Add("first", "xref\n1 1\n0000000009 00000 n \ntrailer\n<<>>\n")
            .Add("main", "xref\n0 1\n0000000000 65535 f \ntrailer\n<<>>\n");
        cases.push_back(
            {"linearized file reads its first-page section first", f, {"first", "main"}});
    }
    {
        // The same marker with a single section gives an empty list, so the lone section is not
        // used.
        ANativeRepairScannerFixture f;
        f.Add("%PDF-1.4\n1 0 obj <</Linearized 1>> endobj\n")
            .Add("xref\n0 1\n0000000000 65535 f \ntrailer\n<<>>\n");
        cases.push_back({"linearized file with one section", f, {}});
    }
    {
        // Like the hybrid case but without /XRefStm. The unexplained stream empties the whole
        // list; the classic section is not kept either.
        ANativeRepairScannerFixture f;
        f.Add("%PDF-1.5\n1 0 obj null endobj\n")
            .Add("2 0 obj " + ANativeRepairScannerStream("/Type/XRef", "a"))
            .Add("xref\n0 1\n0000000000 65535 f \ntrailer\n<<>>\n");
        cases.push_back({"stream that no trailer declares", f, {}});
    }
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        repairtest::MemoryPDFFile pdf(test.file.Bytes());
        GANativeRepairScanner scanner(nullptr, &pdf);
        std::vector<int64_t> expected;
        // Turns the labels into offsets from the header, the form in which the scanner lists its
        // sections.
        for (const std::string& label : test.expected)
            expected.push_back(test.file.At(label));
        EXPECT_EQ(Sections(scanner), expected);
    }
}

TEST(GANativeRepairScannerTest, FileWithoutCrossReferenceGetsTheScannedObjects) {
    ANativeRepairScannerFixture file;
    file.Add("%PDF-1.4\n")
        .Add("o1", "1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n")
        .Add("o2", "2 3 obj " + ANativeRepairScannerStream("", "BT ET"))
        // Cut in the middle of a stream: what came before is still found.
        .Add("o4", "4 0 obj <</Length 100>>stream\nabc");
    repairtest::MemoryPDFFile pdf(file.Bytes());
    GANativeRepairScanner scanner(nullptr, &pdf);
    // With no section to go by, the table below can only come from the scanned objects.
    EXPECT_TRUE(Sections(scanner).empty());
    std::unique_ptr<GAXRefOriginal> table = scanner.BuildXRef();
    ASSERT_TRUE(table);
    // Holds although the file has no table of its own: the one built from objects counts as
    // classic.
    EXPECT_TRUE(table->HasClassicTable());
    const struct {
        uint32_t number;
        uint16_t generation;
        // The fixture label of the object, used for its expected offset and to name the failing
        // case.
        const char* label;
    } objects[] = {{1, 0, "o1"}, {2, 3, "o2"}, {4, 0, "o4"}};
    for (const auto& object : objects) {
        SCOPED_TRACE(object.label);
        const GAXRefOriginal::Entry* entry =
            table->FindEntry(ANativeRepairScannerId(object.number, object.generation));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->mValue, file.At(object.label));
        EXPECT_TRUE(entry->mFlags & GAXRefOriginal::Entry::kInUse);
        EXPECT_FALSE(entry->mFlags & GAXRefOriginal::Entry::kCompressed);
    }
    // Number 3 lies between objects that exist, but a gap gets no entry, not even a free one.
    EXPECT_EQ(table->FindEntry(ANativeRepairScannerId(3, 0)), nullptr);
    // No trailer was found: the table still has one, empty.
    ASSERT_TRUE(table->GetTrailer().IsValid());
    EXPECT_EQ(table->GetTrailer().GetCount(), 0);
}

TEST(GANativeRepairScannerTest, TrailerFoundWithoutSectionsIsKept) {
    ANativeRepairScannerFixture file;
    file.Add("%PDF-1.4\n1 0 obj <</Type/Catalog>> endobj\n")
        .Add("trailer\n<</Root 1 0 R/Info 5 0 R>>\n")
        .Add("trailer\n<</Root 1 0 R/Size 2>>\n");
    repairtest::MemoryPDFFile pdf(file.Bytes());
    GANativeRepairScanner scanner(nullptr, &pdf);
    GADict trailer = scanner.GetTrailer();
    ASSERT_TRUE(trailer.IsValid());
    // The later trailer replaces the earlier one and is not merged with it: it gives Root and
    // Size, where a merge would give three entries with Info.
    EXPECT_EQ(trailer.GetCount(), 2);
    EXPECT_FALSE(trailer.HasKey(GName("Info")));
    std::unique_ptr<GAXRefOriginal> table = scanner.BuildXRef();
    EXPECT_EQ(table->GetTrailer().GetCount(), 2);
}

TEST(GANativeRepairScannerTest, ObjectsInObjectStreamsStayCompressedEntries) {
    // Objects 10 and 11 live in object stream 5; 11 is also defined plainly later in the file,
    // which makes the plain one the newer. 5 also claims itself, which it cannot hold.
    const std::string pairs = "10 0 11 6 5 12 ";
    // The pairs before it give an object number and an offset into this text: 10 starts at 0 and
    // 11 at 6. /First is the length of the pairs, 15 bytes, and /N their count.
    const std::string objects = "(ten) (eleven) (five)";
    ANativeRepairScannerFixture file;
    file.Add("%PDF-1.5\n")
        .Add("cat", "1 0 obj <</Type/Catalog>> endobj\n")
        .Add("stm", "5 0 obj " + ANativeRepairScannerStream("/Type/ObjStm/N 3/First " +
                                                                std::to_string(pairs.size()),
                                                            pairs + objects))
        .Add("plain", "11 0 obj (plain eleven) endobj\n")
        .Add("trailer\n<</Root 1 0 R>>\n");
    repairtest::MemoryPDFFile pdf(file.Bytes());
    GANativeRepairScanner scanner(nullptr, &pdf);
    std::unique_ptr<GAXRefOriginal> table = scanner.BuildXRef();

    const GAXRefOriginal::Entry* ten = table->FindEntry(ANativeRepairScannerId(10, 0));
    ASSERT_NE(ten, nullptr);
    EXPECT_TRUE(ten->mFlags & GAXRefOriginal::Entry::kCompressed);
    // For a compressed entry the value is the number of the object stream that holds it, not a
    // file offset.
    EXPECT_EQ(ten->mValue, 5);
    EXPECT_TRUE(table->IsCompressed(ANativeRepairScannerId(10, 0)));

    const GAXRefOriginal::Entry* eleven = table->FindEntry(ANativeRepairScannerId(11, 0));
    ASSERT_NE(eleven, nullptr);
    EXPECT_FALSE(eleven->mFlags & GAXRefOriginal::Entry::kCompressed);
    // For a plain entry the value is an offset again. Both definitions of 11 are found, and the
    // one starting later in the file wins.
    EXPECT_EQ(eleven->mValue, file.At("plain"));

    const GAXRefOriginal::Entry* five = table->FindEntry(ANativeRepairScannerId(5, 0));
    ASSERT_NE(five, nullptr);
    // An entry placing 5 inside itself could never be resolved, since reading it would first need
    // object 5. The claim is ignored and the plain offset stays.
    EXPECT_FALSE(five->mFlags & GAXRefOriginal::Entry::kCompressed);
    EXPECT_EQ(five->mValue, file.At("stm"));
}

TEST(GANativeRepairScannerTest, HeadersNestedInStringsEndWithAParserError) {
    // Every object lacks endobj, so the scan looks into it again for the next header, which
    // sits inside its string: without a bound that is quadratic in the file size.
    std::string bytes = "%PDF-1.4\n";
    // The input comes to about 0.8 MB. Reading on from each of the 60000 headers to the end of its
    // string would add up to roughly 25 billion bytes, so the scan has to stop by itself.
    const int depth = 60000;
    for (int n = 1; n <= depth; ++n)
        bytes += std::to_string(n) + " 0 obj (";
    // Closes every string, the innermost first, so the strings are well formed and only the endobj
    // words are lacking.
    bytes += std::string(depth, ')');
    repairtest::MemoryPDFFile pdf(bytes);
    try {
        // The error has to come out of the constructor, since the scan runs there; the line after
        // it is reached only if no error was thrown.
        GANativeRepairScanner scanner(nullptr, &pdf);
        ADD_FAILURE() << "the scan went through";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), 1000110);
    }
}

TEST(GANativeRepairScannerTest, DamagedTableKeepsItsEntriesWithScannedOffsets) {
    ANativeRepairScannerFixture file;
    file.Add("%PDF-1.4\n")
        .Add("o1", "1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n")
        .Add("o2", "2 0 obj <</Type/Pages/Kids[]/Count 0>> endobj\n")
        .Add("o4", "4 2 obj (four) endobj\n")
        // Offsets off by a few bytes, object 3 free with its next generation 7.
        .Add("xref\n0 5\n0000000000 65535 f \n0000000011 00000 n \n0000000050 00000 n \n"
             "0000000000 00007 f \n0000000099 00002 n \n")
        .Add("trailer\n<</Size 5/Root 1 0 R>>\nstartxref\n9999\n%%EOF\n");
    repairtest::MemoryPDFFile pdf(file.Bytes());
    GANativeRepairScanner scanner(nullptr, &pdf);
    // The section is found by scanning, although startxref points to 9999, past the end of the
    // file.
    ASSERT_EQ(Sections(scanner).size(), 1u);
    std::unique_ptr<GAXRefOriginal> table = scanner.BuildXRef();
    const struct {
        uint32_t number;
        uint16_t generation;
        const char* label;
    } objects[] = {{1, 0, "o1"}, {2, 0, "o2"}, {4, 2, "o4"}};
    for (const auto& object : objects) {
        SCOPED_TRACE(object.label);
        const GAXRefOriginal::Entry* entry =
            table->FindEntry(ANativeRepairScannerId(object.number, object.generation));
        ASSERT_NE(entry, nullptr);
        // The table says 11, 50 and 99, while the objects start at 9, 54 and 100. The entries keep
        // their numbers and generations and take the scanned offsets.
        EXPECT_EQ(entry->mValue, file.At(object.label));
    }
    // The free entry and its generation come from the table, which the objects alone lack.
    EXPECT_FALSE(table->IsInUse(ANativeRepairScannerId(3, 7)));
    EXPECT_EQ(table->GetMaxGeneration(3), 7);
    EXPECT_EQ(table->GetTrailer().GetCount(), 2);
}

TEST(GANativeRepairScannerTest, TableNamingAMissingObjectGivesWayToTheScannedObjects) {
    ANativeRepairScannerFixture file;
    // The table lists objects 1 and 2, but the file holds only object 1, whose offset 9 is right.
    // One entry without an object is enough to set the table aside, unlike wrong offsets, which
    // are corrected.
    file.Add("%PDF-1.4\n")
        .Add("o1", "1 0 obj <</Type/Catalog>> endobj\n")
        .Add("xref\n0 3\n0000000000 65535 f \n0000000009 00000 n \n0000000040 00000 n \n")
        .Add("trailer\n<</Size 3/Root 1 0 R>>\n");
    repairtest::MemoryPDFFile pdf(file.Bytes());
    GANativeRepairScanner scanner(nullptr, &pdf);
    std::unique_ptr<GAXRefOriginal> table = scanner.BuildXRef();
    EXPECT_EQ(table->FindEntry(ANativeRepairScannerId(2, 0)), nullptr);
    const GAXRefOriginal::Entry* entry = table->FindEntry(ANativeRepairScannerId(1, 0));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mValue, file.At("o1"));
    EXPECT_TRUE(table->HasClassicTable());
    // Only the entries are given up with the table: its trailer, with Size and Root, is kept.
    EXPECT_EQ(table->GetTrailer().GetCount(), 2);
}

TEST(GANativeRepairScannerTest, StreamOnlyFileKeepsItsStreamDictionaryAsTrailer) {
    // The stream's data is no valid table, so the table comes from the objects alone; the
    // trailer entries must survive all the same.
    ANativeRepairScannerFixture file;
    file.Add("%PDF-1.5\n")
        .Add("1 0 obj <</Type/Catalog>> endobj\n")
        .Add("s", "9 0 obj " + ANativeRepairScannerStream(
                                   "/Type/XRef/Size 10/W[1 1]/Root 1 0 R/Encrypt 4 0 R/ID[(a)(b)]",
                                   "garbage"))
        .Add("startxref\n42\n%%EOF\n");
    repairtest::MemoryPDFFile pdf(file.Bytes());
    GANativeRepairScanner scanner(nullptr, &pdf);
    // The section is listed because its dictionary marks it as one; that its data cannot be read
    // shows only when the table is built.
    EXPECT_EQ(Sections(scanner), std::vector<int64_t>{file.At("s")});
    // The file has no trailer keyword, so the scanner has no trailer to give. BuildXRef has to
    // take the entries from the stream's dictionary.
    EXPECT_EQ(scanner.GetTrailer().GetCount(), 0);
    std::unique_ptr<GAXRefOriginal> table = scanner.BuildXRef();
    const GADict& trailer = table->GetTrailer();
    // Without Root the catalog would have to be searched for, and without Encrypt and ID an
    // encrypted file could not be decrypted.
    for (const char* key : {"Encrypt", "Root", "ID"})
        EXPECT_TRUE(trailer.HasKey(GName(key))) << key;
}
