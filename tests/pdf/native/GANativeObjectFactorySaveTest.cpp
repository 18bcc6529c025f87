/*
 * Drives the steps that prepare a document for saving: gathering reachable objects into a
 * GASaveInfoTable, choosing which may go into object streams, renumbering, filling cross-reference
 * entries and picking the security handler. The tests write small PDFs, open them through the
 * default document factory and call the native factory directly. GatherSaveInfo fills the table
 * first; the tests then set fields such as mMerged, mInFile or mOffset themselves before calling
 * RenumberObjects or FillXRefEntries on it. The factory belongs to the fixture's document, so a
 * factory pointer is good only until the fixture opens another file.
 */
#include "pdf/native/GANativeObjectFactory.h"

#include "core/text/GBuffer.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GASaveInfoTable.h"
#include "pdf/native/GASaveXRefEntry.h"
#include "pdf/native/GAStandardSecurityHandler.h"
#include "pdf/native/GAVFixObjectCompressionForOldAcrobats.h"
#include "pdf/objects/GADeepProcessingStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GASecurityOptions.h"
#include "tests/pdf/filters/FilterTestSupport.h"
#include "tests/pdf/native/NativeDocFixtures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using nativedoc::Files;
using nativedoc::MakePdf;
using nativedoc::PdfShape;

GAObjectId ANativeObjectFactorySaveId(uint32_t number, uint16_t generation = 0) {
    GAObjectId id;
    id.mRefWord = number;
    id.mGeneration = generation;
    return id;
}

// Catalog, page tree, a page with fonts, annotations and content, the document information,
// an empty dictionary, an object nothing refers to and one hanging off the trailer elsewhere.
std::vector<std::string> ANativeObjectFactorySaveSampleObjects() {
    // Object n is element n - 1. Several ways of being reached are present: 4 through an extra
    // catalog key, 6 only through the array 5, 11 only as the Length of stream 10, 12 only from
    // the trailer and 8 not at all.
    return {
        /* 1 */ "<< /Type /Catalog /Pages 2 0 R /Extra 4 0 R /Direct << /A 1 >> >>",
        /* 2 */ "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        /* 3 */
        "<< /Type /Page /Parent 2 0 R /Annots 5 0 R /Resources << /Font << /F1 9 0 R >> >> "
        "/Contents 10 0 R >>",
        /* 4 */ "<< >>",
        /* 5 */ "[6 0 R]",
        /* 6 */ "<< /Type /Annot /Subtype /Text /Rect [0 0 1 1] >>",
        /* 7 */ "<< /Title (t) >>",
        /* 8 */ "<< /Unreached true >>",
        /* 9 */ "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        /* 10 */ "<< /Length 11 0 R >>\nstream\nhello\nendstream",
        /* 11 */ "5",
        /* 12 */ "<< /K 1 >>",
    };
}

// 12 hangs off /Other, outside both Root and Info, which lets the compression tests show that an
// object beyond those two branches keeps its state.
const char* const kSampleTrailer = "/Root 1 0 R /Info 7 0 R /Other 12 0 R ";

class SaveFixture : public ::testing::Test {
protected:
    GANativeObjectFactory* Open(const std::string& pdf) {
        return OpenPath(mFiles.Write("save.pdf", pdf), GBuffer());
    }
    // Replaces the fixture's document, after which factory pointers from an earlier call must not
    // be used. The cast holds only for documents with a native implementation.
    GANativeObjectFactory* OpenPath(const GPathName& path, const GBuffer& password) {
        mDoc = GADocFactory::GetDefault()->OpenDocument(path, password, false);
        return static_cast<GADocNativeImp*>(mDoc.GetDocImp())->GetNativeFactory();
    }
    GANativeObjectFactory* OpenSample() {
        PdfShape shape{"%PDF-1.5\n", ANativeObjectFactorySaveSampleObjects(), kSampleTrailer};
        return Open(MakePdf(shape));
    }

    Files mFiles;
    GADoc mDoc;
};

std::set<uint32_t> NumbersIn(GASaveInfoTable& table) {
    std::set<uint32_t> numbers;
    for (GASaveInfoTable::Iteration it(table); it.Next();)
        numbers.insert(it.GetId().GetNumber());
    return numbers;
}

TEST_F(SaveFixture, GatheringRecordsEveryReachableIndirectObjectAndMarksTheKeptOnes) {
    GANativeObjectFactory* factory = OpenSample();
    GASaveInfoTable table;
    // The second argument asks for an update and the third for hashes; both are off, so this is a
    // whole save and the hashes and reference lists stay empty. The last argument is the save
    // mode.
    factory->GatherSaveInfo(table, false, false, false, 0);

    // Not 8 (unreachable); no direct dictionary, stream dictionary or the trailer.
    EXPECT_EQ(NumbersIn(table), (std::set<uint32_t>{1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12}));
    // The mark goes to the Annots array itself; annotation 6 inside it does not get one.
    const std::set<uint32_t> kept{4 /* empty */, 5 /* under Annots */};
    for (GASaveInfoTable::Iteration it(table); it.Next();) {
        const uint32_t number = it.GetId().GetNumber();
        SCOPED_TRACE(number);
        const GASaveInfo& info = it.GetInfo();
        EXPECT_EQ(info.mNewId, ANativeObjectFactorySaveId(number));
        EXPECT_EQ(info.mFirstPass, kept.count(number) ? 1 : 0);
        EXPECT_EQ(info.mHash, 0u);
        EXPECT_EQ(info.mReferences.GetCount(), 0);
        EXPECT_EQ(info.mMerged + info.mInFile + info.mObjStmNumber + info.mOffset, 0);
    }
}

TEST_F(SaveFixture, GatheringWithTheHashFlagGivesEqualObjectsEqualHashes) {
    std::vector<std::string> objects = ANativeObjectFactorySaveSampleObjects();
    objects[11] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"; // 12 equals 9
    objects.push_back("<< /A 6 0 R /B [9 0 R] >>");                         // 13
    // /More makes 13 reachable; without it gathering would have no record for 13.
    PdfShape shape{"%PDF-1.5\n", objects, "/Root 1 0 R /Info 7 0 R /Other 12 0 R /More 13 0 R "};
    GANativeObjectFactory* factory = Open(MakePdf(shape));
    GASaveInfoTable table;
    factory->GatherSaveInfo(table, false, true, false, 0);

    ASSERT_NE(table.Find(ANativeObjectFactorySaveId(9)), nullptr);
    ASSERT_NE(table.Find(ANativeObjectFactorySaveId(12)), nullptr);
    EXPECT_EQ(table.Find(ANativeObjectFactorySaveId(9))->mHash,
              table.Find(ANativeObjectFactorySaveId(12))->mHash);
    EXPECT_NE(table.Find(ANativeObjectFactorySaveId(9))->mHash,
              table.Find(ANativeObjectFactorySaveId(6))->mHash);
    EXPECT_NE(table.Find(ANativeObjectFactorySaveId(9))->mHash, 0u);
    // References are listed, not hashed through.
    const GASaveInfo* holder = table.Find(ANativeObjectFactorySaveId(13));
    ASSERT_NE(holder, nullptr);
    std::set<uint32_t> referenced;
    // 9 sits in a direct array inside 13, and its reference is still listed with 13, the indirect
    // object that contains the array.
    for (int32_t i = 0; i < holder->mReferences.GetCount(); ++i)
        referenced.insert(holder->mReferences[i].GetNumber());
    EXPECT_EQ(referenced, (std::set<uint32_t>{6, 9}));
}

TEST_F(SaveFixture, CompressionVisitorsFollowTheirSettings) {
    // Expected state after one walk; numbers not listed end as they began.
    const struct {
        const char* name;
        // 0 takes every object, 1 the structural dictionaries and stream lengths, 2 everything
        // except the structural dictionaries.
        int32_t mode;
        int32_t wanted;
        // 0 acts on objects under Info, 1 under Root, 2 under both.
        int32_t branch;
        // Each row starts with the opposite of wanted, otherwise an object the visitor changed
        // could not be told from one it skipped.
        bool startCompressed;
        std::set<uint32_t> changed;
    } cases[] = {
        // Structural dictionaries and stream lengths under Root go plain; the font, annotation
        // and empty dictionary keep their state.
        {"structural plain under Root", 1, 0, 1, true, {1, 2, 3, 11}},
        {"all plain under Info", 0, 0, 0, true, {7}},
        {"all plain under Info and Root", 0, 0, 2, true, {1, 2, 3, 4, 5, 6, 7, 9, 11}},
        // Everything but the structural dictionaries under Root may go into object streams.
        {"non-structural compressible under Root", 2, 1, 1, false, {4, 5, 6, 9, 11}},
        {"non-structural plain under Root", 2, 0, 1, true, {4, 5, 6, 9, 11}},
    };
    // 8 is left out because nothing leads the walk to it, and 10 because it is a stream, checked
    // on its own below.
    const std::vector<uint32_t> numbers{1, 2, 3, 4, 5, 6, 7, 9, 11, 12};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GANativeObjectFactory* factory = OpenSample();
        for (uint32_t n : numbers)
            factory->SetCompressionOverride(ANativeObjectFactorySaveId(n), c.startCompressed);
        GAVFixObjectCompressionForOldAcrobats visitor(c.mode, c.wanted, c.branch);
        GADeepProcessingStrategy strategy;
        // The walk starts at the trailer rather than at Root or Info, so the visitor itself has to
        // tell the branches apart. The trailer also leads to 12, which no row lists as changed.
        factory->GetTrailer().Process(visitor, strategy);
        for (uint32_t n : numbers) {
            SCOPED_TRACE(n);
            // For the Info row, 7 is expected plain because wanted is 0, while 1 is expected
            // compressed, as it began.
            const bool expected = c.changed.count(n) ? c.wanted != 0 : c.startCompressed;
            EXPECT_EQ(factory->IsCompressed(ANativeObjectFactorySaveId(n)), expected);
        }
        // Streams never go into object streams.
        EXPECT_FALSE(factory->IsCompressed(ANativeObjectFactorySaveId(10)));
        mDoc = GADoc();
    }
}

TEST_F(SaveFixture, SaveModesKeepCatalogAndInfoPlain) {
    const std::vector<uint32_t> numbers{1, 2, 3, 4, 5, 6, 7, 9, 11, 12};
    for (int32_t mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        GANativeObjectFactory* factory = OpenSample();
        for (uint32_t n : numbers)
            factory->SetCompressionOverride(ANativeObjectFactorySaveId(n), true);
        GASaveInfoTable table;
        // Gathering changes the compression flags as a side effect that depends on the mode; the
        // table it fills is not looked at here.
        factory->GatherSaveInfo(table, false, false, false, mode);
        EXPECT_FALSE(factory->IsCompressed(ANativeObjectFactorySaveId(1)));
        EXPECT_FALSE(factory->IsCompressed(ANativeObjectFactorySaveId(2)));
        EXPECT_FALSE(factory->IsCompressed(ANativeObjectFactorySaveId(3)));
        EXPECT_FALSE(factory->IsCompressed(ANativeObjectFactorySaveId(7)));
        // Stream lengths go plain, unless a later visit of mode 3 lets them back in.
        if (mode != 3) {
            EXPECT_FALSE(factory->IsCompressed(ANativeObjectFactorySaveId(11)));
        }
        // Only the modes for old readers take every object under Root out of object streams.
        EXPECT_EQ(factory->IsCompressed(ANativeObjectFactorySaveId(9)), mode == 0 || mode == 3);
        // Nothing outside Info and Root is touched.
        EXPECT_TRUE(factory->IsCompressed(ANativeObjectFactorySaveId(12)));
        mDoc = GADoc();
    }
}

TEST_F(SaveFixture, RenumberingHandsOutDenseNumbersAndMergedRecordsFollow) {
    // Objects 4, 9 and 12 in use; the rest of the table free.
    std::vector<std::string> objects(12, "null");
    // Elements 3, 8 and 11 are objects 4, 9 and 12; the catalog refers to the other two so that
    // gathering finds all three.
    objects[3] = "<< /Type /Catalog /Pages 9 0 R /Dup 12 0 R >>";
    objects[8] = "<< /Type /Pages /Kids [] /Count 0 >>";
    objects[11] = "<< /Type /Pages /Kids [] /Count 0 >>";
    GANativeObjectFactory* factory = Open(MakePdf(PdfShape{"%PDF-1.4\n", objects, "/Root 4 0 R "}));
    GASaveInfoTable table;
    factory->GatherSaveInfo(table, false, false, false, 0);
    ASSERT_EQ(NumbersIn(table), (std::set<uint32_t>{4, 9, 12}));
    // 12 was merged into 9.
    table.Find(ANativeObjectFactorySaveId(12))->mMerged = 1;
    // A merged record points at the survivor's old id. Renumbering must turn that into the
    // survivor's new id, or references to 12 would lead to a stale number.
    table.Find(ANativeObjectFactorySaveId(12))->mNewId = ANativeObjectFactorySaveId(9);

    std::vector<uint32_t> order;
    // Numbers are handed out in the table's own order, which the test records beforehand instead
    // of assuming one.
    for (GASaveInfoTable::Iteration it(table); it.Next();)
        order.push_back(it.GetId().GetNumber());
    factory->RenumberObjects(table);

    uint32_t next = 1;
    for (uint32_t number : order) {
        // A merged object gets no number of its own. With the order 4, 9, 12 the result is 4 to 1,
        // 9 to 2, and 12 to 2 as well.
        if (number == 12)
            continue;
        SCOPED_TRACE(number);
        EXPECT_EQ(table.Find(ANativeObjectFactorySaveId(number))->mNewId,
                  ANativeObjectFactorySaveId(next));
        ++next;
    }
    EXPECT_EQ(table.Find(ANativeObjectFactorySaveId(12))->mNewId,
              table.Find(ANativeObjectFactorySaveId(9))->mNewId);
    // Two objects are left to write, so the counter stops at 2; a gap or a number spent on 12
    // would push it higher.
    EXPECT_EQ(table.GetNumberCounter(), 2u);
}

TEST_F(SaveFixture, NumbersKeptInTheFileAndExhaustedGenerationsAreNotHandedOut) {
    std::string pdf = MakePdf(PdfShape{"%PDF-1.4\n", nativedoc::OnePage(), "/Root 1 0 R "});
    // Object 4 was deleted with its generation used up: its number is dead.
    const size_t xref = pdf.find("xref\n0 4\n");
    ASSERT_NE(xref, std::string::npos);
    // The replacement is nine bytes long like the text it replaces, so the table still starts
    // where startxref says.
    pdf.replace(xref, 9, "xref\n0 5\n");
    const size_t trailer = pdf.find("trailer");
    // The new entry goes behind the last one of the table, in front of the trailer, and so shifts
    // no offset the file uses. It becomes entry 4, and 65535 is the highest generation an entry
    // can have.
    pdf.insert(trailer, "0000000000 65535 f \n");
    GANativeObjectFactory* factory = Open(pdf);

    GASaveInfoTable table;
    // 1 and 3 are handed out although the file uses them, since this table has not reserved them;
    // 2 is reserved and 4 is dead, which leaves 1, 3, 5.
    table.GetReservedNumbers().Add(2);
    std::vector<uint32_t> handed;
    for (int i = 0; i < 3; ++i)
        handed.push_back(factory->NextFreeObjectId(table).GetNumber());
    EXPECT_EQ(handed, (std::vector<uint32_t>{1, 3, 5}));

    // Records kept in the file reserve their numbers for renumbering.
    GASaveInfoTable kept;
    factory->GatherSaveInfo(kept, false, false, false, 0);
    // Object 1 stays where it is in the file, so its number must survive; 2 and 3 share what is
    // left, in either order.
    kept.Find(ANativeObjectFactorySaveId(1))->mInFile = 1;
    factory->RenumberObjects(kept);
    EXPECT_EQ(kept.Find(ANativeObjectFactorySaveId(1))->mNewId, ANativeObjectFactorySaveId(1));
    std::set<uint32_t> others{kept.Find(ANativeObjectFactorySaveId(2))->mNewId.GetNumber(),
                              kept.Find(ANativeObjectFactorySaveId(3))->mNewId.GetNumber()};
    EXPECT_EQ(others, (std::set<uint32_t>{2, 3}));
}

struct Entry {
    uint16_t flags;
    // For an object inside an object stream this is its index in that stream.
    uint16_t generation;
    // The file offset of a plain object, the number of the object stream holding a packed one, or
    // the next free number for a free entry, with 0 ending the chain.
    int64_t value;
};

// The count check comes first because a fatal assertion leaves this helper before the loop indexes
// a list that is too short. It ends only the helper, not the calling test.
void ExpectEntries(const GTable<GASaveXRefEntry>& entries, const std::vector<Entry>& expected) {
    ASSERT_EQ(entries.GetCount(), static_cast<int32_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const GASaveXRefEntry& entry = entries[static_cast<int32_t>(i)];
        EXPECT_EQ(entry.mFlags, expected[i].flags);
        EXPECT_EQ(entry.mGeneration, expected[i].generation);
        EXPECT_EQ(entry.mValue, expected[i].value);
    }
}

TEST_F(SaveFixture, CrossReferenceEntriesChainTheFreeNumbers) {
    // 1, 4 and 6 in use; 2, 3 (gen 2), 5 (gen 1) free; 7 to 9 free beyond the last in use.
    const std::string body = "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\n";
    const size_t one = body.find("1 0 obj");
    std::string pdf = body;
    // Offsets are taken from the text while it grows: the size before an append is where the next
    // object begins.
    const size_t four = pdf.size();
    pdf += "4 0 obj\n(four)\nendobj\n";
    const size_t six = pdf.size();
    pdf += "6 0 obj\n(six)\nendobj\n";
    const size_t xref = pdf.size();
    char line[64];
    pdf += "xref\n0 10\n0000000000 65535 f \n";
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", one);
    pdf += line;
    pdf += "0000000000 00000 f \n0000000000 00002 f \n";
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", four);
    pdf += line;
    pdf += "0000000000 00001 f \n";
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", six);
    pdf += line;
    pdf += "0000000000 00000 f \n0000000000 00000 f \n0000000000 00000 f \n";
    // A and B are the only references to 4 and 6; without them gathering would have no records for
    // the two.
    pdf += "trailer\n<< /Size 10 /Root 1 0 R /A 4 0 R /B 6 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    GANativeObjectFactory* factory = Open(pdf);

    using E = GASaveXRefEntry;
    const uint16_t used = E::kInUse | E::kSet;
    for (bool keepSize : {false, true}) {
        SCOPED_TRACE(keepSize);
        GASaveInfoTable table;
        factory->GatherSaveInfo(table, false, false, false, 0);
        table.Find(ANativeObjectFactorySaveId(1))->mOffset = 100;
        table.Find(ANativeObjectFactorySaveId(4))->mOffset = 400;
        table.Find(ANativeObjectFactorySaveId(6))->mOffset = 600;
        GTable<GASaveXRefEntry> entries;
        factory->FillXRefEntries(table, entries, keepSize, false);
        // Free entries chain upwards from 0: 0 to 2, 2 to 3, 3 to 5. With keepSize 5 goes on to 7,
        // 7 to 8, and 8 closes the chain with 0. Without it the table ends at 6, the highest
        // number in use, so 5 closes the chain.
        std::vector<Entry> expected{{E::kSet, 65535, 2}, {used, 0, 100}, {E::kSet, 0, 3},
                                    {E::kSet, 2, 5},     {used, 0, 400}, {E::kSet, 1, 7},
                                    {used, 0, 600}};
        // The kept size is the file's highest number: entries 0 to 8.
        if (keepSize) {
            expected.push_back({E::kSet, 0, 8});
            expected.push_back({E::kSet, 0, 0});
        } else
            expected[5].value = 0;
        ExpectEntries(entries, expected);
    }

    // An update leaves the free numbers alone; a packed object points into its stream.
    GASaveInfoTable table;
    factory->GatherSaveInfo(table, false, false, false, 0);
    table.Find(ANativeObjectFactorySaveId(1))->mOffset = 100;
    table.Find(ANativeObjectFactorySaveId(4))->mObjStmNumber = 8;
    table.Find(ANativeObjectFactorySaveId(4))->mObjStmIndex = 3;
    // Both the place in the stream and the compression flag are set for 4. Its entry then carries
    // index 3 as the generation and stream 8 as the value.
    factory->SetCompressionOverride(ANativeObjectFactorySaveId(4), true);
    GTable<GASaveXRefEntry> entries;
    // The last argument selects the update. Entries 0, 2, 3 and 5 come back without kSet, and 6,
    // given no offset, is in use with value 0.
    factory->FillXRefEntries(table, entries, false, true);
    ExpectEntries(entries, {{0, 65535, 0},
                            {used, 0, 100},
                            {0, 65535, 0},
                            {0, 65535, 0},
                            {E::kInUse | E::kSet | E::kInObjectStream | E::kFromXRefStream, 3, 8},
                            {0, 65535, 0},
                            {used, 0, 0}});
}

// Numbers of the objects whose dictionary says /Type /<type>, found in the file's text.
std::set<uint32_t> ObjectsOfType(const std::string& pdf, const std::string& type) {
    std::set<uint32_t> numbers;
    // Finds only generation 0 headers that are readable in the text; objects packed into a
    // compressed stream are not seen, only the stream that holds them.
    for (size_t at = pdf.find(" 0 obj"); at != std::string::npos; at = pdf.find(" 0 obj", at + 1)) {
        size_t start = at;
        while (start > 0 && pdf[start - 1] >= '0' && pdf[start - 1] <= '9')
            --start;
        // The head is the text up to the next stream keyword. When there is none left the head is
        // empty, and the object is not counted.
        const size_t end = pdf.find("stream", at);
        const std::string head = pdf.substr(at, end == std::string::npos ? 0 : end - at);
        if (head.find("/Type /" + type) != std::string::npos)
            numbers.insert(static_cast<uint32_t>(std::stoul(pdf.substr(start, at - start))));
    }
    return numbers;
}

TEST_F(SaveFixture, UpdatesAlsoRecordTheFilesObjectAndCrossReferenceStreams) {
    QZV_NEED_TOOLS("qpdf");
    mFiles.Write(
        "plain.pdf",
        MakePdf(PdfShape{"%PDF-1.5\n", ANativeObjectFactorySaveSampleObjects(), kSampleTrailer}));
    const std::string packed = mFiles.Native("packed.pdf");
    std::string output;
    ASSERT_TRUE(filtertest::RunTool("qpdf --object-streams=generate '" +
                                        mFiles.Native("plain.pdf") + "' '" + packed + "' 2>&1",
                                    output))
        << output;
    const std::string bytes = scratch::ReadFile(packed);
    const std::set<uint32_t> objectStreams = ObjectsOfType(bytes, "ObjStm");
    const std::set<uint32_t> xrefStreams = ObjectsOfType(bytes, "XRef");
    ASSERT_FALSE(objectStreams.empty());
    ASSERT_EQ(xrefStreams.size(), 1u);
    GANativeObjectFactory* factory = OpenPath(mFiles.Write("packed-copy.pdf", bytes), GBuffer());

    GASaveInfoTable full;
    factory->GatherSaveInfo(full, false, false, false, 0);
    GASaveInfoTable update;
    factory->GatherSaveInfo(update, true, false, false, 0);
    // Saves for old readers are always whole.
    GASaveInfoTable oldReaders;
    factory->GatherSaveInfo(oldReaders, true, false, false, 1);

    for (const std::set<uint32_t>* streams : {&objectStreams, &xrefStreams}) {
        for (uint32_t n : *streams) {
            SCOPED_TRACE(n);
            EXPECT_EQ(full.Find(ANativeObjectFactorySaveId(n)), nullptr);
            EXPECT_EQ(oldReaders.Find(ANativeObjectFactorySaveId(n)), nullptr);
            const GASaveInfo* record = update.Find(ANativeObjectFactorySaveId(n));
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->mNewId, ANativeObjectFactorySaveId(n));
        }
    }
    // The update records as many objects as the whole save plus those streams, and nothing more.
    EXPECT_EQ(update.Count(),
              full.Count() + static_cast<int32_t>(objectStreams.size() + xrefStreams.size()));
    EXPECT_EQ(oldReaders.Count(), full.Count());
}

// Gives a readable marker for a null handler or one that does not yield the password, so that case
// is distinct from an empty password.
std::string PasswordOf(GAStandardSecurityHandler* handler, bool owner) {
    GBuffer bytes;
    if (!handler || !(owner ? handler->GetOwnerPassword(bytes) : handler->GetUserPassword(bytes)))
        return "<unknown>";
    return std::string(bytes.Data(), static_cast<size_t>(bytes.Length()));
}

TEST_F(SaveFixture, SaveSecurityComesFromTheParametersOrTheOwnersHandler) {
    GANativeObjectFactory* factory = OpenSample();
    GADocSaveParams plain(0);
    factory->CreateSaveSecurity(plain);
    // Nothing pending: the document's own (absent) handler.
    EXPECT_EQ(factory->GetSaveSecurityHandlerFor(nullptr), nullptr);

    GADocSaveParams params(0);
    params.SetUserPassword(GBuffer("u"));
    params.SetOwnerPassword(GBuffer("o"));
    GASecurityOptions options;
    options.mValues[0] = 3;
    params.SetSecurityOptions(options);
    factory->CreateSaveSecurity(params);
    GAStandardSecurityHandler* pending = factory->GetSaveSecurityHandlerFor(nullptr);
    EXPECT_EQ(PasswordOf(pending, false), "u");
    EXPECT_EQ(PasswordOf(pending, true), "o");

    QZV_NEED_TOOLS("qpdf");
    const std::string source = mFiles.Native("plain.pdf");
    mFiles.Write(
        "plain.pdf",
        MakePdf(PdfShape{"%PDF-1.5\n", ANativeObjectFactorySaveSampleObjects(), kSampleTrailer}));
    const std::string encrypted = mFiles.Native("encrypted.pdf");
    std::string output;
    ASSERT_TRUE(filtertest::RunTool(
        "qpdf --encrypt user owner 256 -- '" + source + "' '" + encrypted + "' 2>&1", output))
        << output;
    const GPathName path = mFiles.Write("encrypted-copy.pdf", scratch::ReadFile(encrypted));

    // Opened with the user password: new passwords would drop the owner's restrictions.
    factory = OpenPath(path, GBuffer("user"));
    GADocSaveParams newUser(0);
    // Only the user password is set. The same parameters serve both attempts below, so the
    // password the file is opened with decides the outcome.
    newUser.SetUserPassword(GBuffer("other"));
    options.mValues[0] = 4;
    newUser.SetSecurityOptions(options);
    try {
        factory->CreateSaveSecurity(newUser);
        ADD_FAILURE() << "a user-password reader replaced the passwords";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), GAException::kPasswordChangeRights);
    }

    // The owner keeps the owner password he does not restate.
    factory = OpenPath(path, GBuffer("owner"));
    factory->CreateSaveSecurity(newUser);
    pending = factory->GetSaveSecurityHandlerFor(nullptr);
    EXPECT_EQ(PasswordOf(pending, false), "other");
    // The parameters hold no owner password, so this one has to be carried over from the opened
    // document.
    EXPECT_EQ(PasswordOf(pending, true), "owner");
}

} // namespace
