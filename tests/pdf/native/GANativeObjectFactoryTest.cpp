#include "pdf/native/GANativeObjectFactory.h"

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/files/GPathName.h"
#include "core/memory/GAllocator.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/streams/GOutStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GANativePDFFile.h"
#include "pdf/native/GAObjectNativeImp.h"
#include "pdf/native/GAParseContext.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAArrayImp.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictImp.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocInlineImp.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GASimpleException.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAStreamImp.h"
#include "pdf/objects/GAString.h"
#include "pdf/objects/GAXRefOriginal.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

GAObjectId ANativeObjectFactoryId(uint32_t number, uint16_t generation = 0) {
    GAObjectId id;
    id.mRefWord = number;
    id.mGeneration = generation;
    return id;
}

// A PDF file written by the test: object texts at known offsets, listed in the table by hand so
// that each test decides exactly what the cross-reference says.
class FixtureFile {
public:
    // before: bytes ahead of the header, which the table's offsets do not count.
    explicit FixtureFile(const std::string& before = "")
        : mText(before + "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n") {}

    // Appends text and answers where it starts.
    int64_t Add(const std::string& text) {
        const int64_t offset = static_cast<int64_t>(mText.size());
        mText += text;
        mText += "\n";
        return offset;
    }

    // An object stream holding bodies after the given offset table, uncompressed.
    int64_t AddObjectStream(uint32_t number, const std::string& dictExtra, const std::string& table,
                            const std::string& bodies) {
        const std::string data = table + bodies;
        return Add(std::to_string(number) + " 0 obj\n<< /Type /ObjStm " + dictExtra + " /Length " +
                   std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream\nendobj");
    }

    std::string WriteTo(const scratch::ScratchFolder& folder, const std::string& name) const {
        const std::string path = folder.Path(name);
        std::ofstream out(path, std::ios::binary);
        out << mText << "%%EOF\n";
        return path;
    }

private:
    std::string mText;
};

// Appends to, or writes over, a byte string of the test.
class StringOutStream : public GOutStream {
public:
    // A limit below 0 takes every byte; otherwise writes stop after that many bytes.
    StringOutStream(std::string& target, size_t position, int32_t limit = -1)
        : mTarget(target), mPosition(position), mLimit(limit) {}
    int32_t Write(const GBuffer& bytes) override {
        std::string text = GBuffer::ToStdString(bytes);
        if (mLimit >= 0) {
            text.resize(std::min(text.size(), size_t(mLimit)));
            mLimit -= int32_t(text.size());
        }
        if (mPosition + text.size() > mTarget.size())
            mTarget.resize(mPosition + text.size());
        mTarget.replace(mPosition, text.size(), text);
        mPosition += text.size();
        return int32_t(text.size());
    }

private:
    std::string& mTarget;
    size_t mPosition;
    int32_t mLimit;
};

// A table of a file as read that, once made writable, keeps new and written objects in memory,
// as the update layer of a writable document keeps them in its temporary file.
class BackedXRef : public GAXRefOriginal {
public:
    explicit BackedXRef(GAPDFFile* file) : GAXRefOriginal(file, -1) {}

    GOutStream* CreateObjectData(const GAObjectId& id) override {
        if (!mWritable)
            return GAXRefOriginal::CreateObjectData(id);
        std::string& text = mStored[id.GetNumber()];
        text.clear();
        return new StringOutStream(text, 0);
    }
    GOutStream* ReplaceObjectData(const GAObjectId& id, int64_t offset) override {
        if (!mWritable)
            return GAXRefOriginal::ReplaceObjectData(id, offset);
        std::string& text = mStored.at(id.GetNumber());
        EXPECT_LT(size_t(offset), text.size());
        return new StringOutStream(text, size_t(offset), mPatchLimit);
    }
    GInStream* OpenObjectData(const GAObjectId& id, bool& fromFile) override {
        auto it = mStored.find(id.GetNumber());
        if (it == mStored.end())
            return GAXRefOriginal::OpenObjectData(id, fromFile);
        fromFile = false;
        return new GMemoryInStream(new GBuffer(it->second.data(), int32_t(it->second.size())));
    }
    bool IsInUse(const GAObjectId& id) override {
        return mStored.count(id.GetNumber()) > 0 || GAXRefOriginal::IsInUse(id);
    }
    GAObjectId NewReference() override {
        if (!mWritable)
            return GAXRefOriginal::NewReference();
        return GAObjectId{mNextNumber++, 0};
    }

    bool mWritable = false;
    // Bytes a patch may place; below 0 all of them.
    int32_t mPatchLimit = -1;
    uint32_t mNextNumber = 100;
    std::map<uint32_t, std::string> mStored;
};

// The smallest document that owns a native factory over a hand-filled table.
class FactoryTestDoc : public GADocInlineImp {
public:
    explicit FactoryTestDoc(const std::string& path)
        : mFile(GPathName(path.c_str())), mXRef(&mFile) {}
    ~FactoryTestDoc() override { mFactory.reset(); }

    void StartFactory() { mFactory.reset(new GANativeObjectFactory(this, &mXRef)); }
    GAObjectFactory* GetObjectFactory() override {
        return mFactory ? static_cast<GAObjectFactory*>(mFactory.get())
                        : GADocInlineImp::GetObjectFactory();
    }
    GAPDFFile* GetPDFFile() override { return &mFile; }

    GANativePDFFile mFile;
    BackedXRef mXRef;
    std::unique_ptr<GANativeObjectFactory> mFactory;
};

GAObject ANativeObjectFactoryParse(const char* text) {
    const GBuffer bytes(text);
    GMemoryInStream input(bytes);
    return ParsePDFObject(input);
}

class GANativeObjectFactoryTest : public ::testing::Test {
protected:
    // Writes the file, then lets the test fill the table before the factory starts.
    void Open(const FixtureFile& file) {
        mDoc = new FactoryTestDoc(file.WriteTo(mFolder, "fixture.pdf"));
        mHold = GAObject::Attach(mDoc);
    }
    void InUse(uint32_t number, int64_t offset, uint16_t generation = 0) {
        mDoc->mXRef.AddEntry(number, generation, offset, true, false, false);
    }
    void Compressed(uint32_t number, uint32_t container) {
        mDoc->mXRef.AddEntry(number, 0, container, true, true, true);
    }
    void Free(uint32_t number, uint16_t generation = 0) {
        mDoc->mXRef.AddEntry(number, generation, 0, false, false, false);
    }
    GANativeObjectFactory& Start(const char* trailer = "<< /Size 20 >>") {
        mDoc->mXRef.SetTrailer(GADict(ANativeObjectFactoryParse(trailer)));
        mDoc->mXRef.RebuildFreeList();
        mDoc->StartFactory();
        return *mDoc->mFactory;
    }

    scratch::ScratchFolder mFolder;
    FactoryTestDoc* mDoc = nullptr;
    GAObject mHold;
};

void ExpectParserError(const std::function<void()>& action) {
    try {
        action();
        ADD_FAILURE() << "no exception";
    } catch (const GAException& e) {
        EXPECT_EQ(e.GetErrorId(), GAException::kParserError);
    }
}

TEST_F(GANativeObjectFactoryTest, LoadsIndirectObjectsOnceAndAnswersNullForMissingOnes) {
    FixtureFile file;
    const int64_t one = file.Add("1 0 obj\n<< /Type /Catalog /Count 2 0 R >>\nendobj");
    const int64_t two = file.Add("2 0 obj\n42\nendobj");
    const int64_t three = file.Add("3 1 obj\n(three)\nendobj");
    Open(file);
    InUse(1, one);
    InUse(2, two);
    InUse(3, three, 1);
    Free(4);
    GANativeObjectFactory& factory = Start("<< /Size 5 /Root 1 0 R >>");

    const GAObject catalog = factory.GetObject(1, 0);
    ASSERT_EQ(catalog.GetType(), GAObjectImp::kDict);
    EXPECT_TRUE(factory.IsLoaded(ANativeObjectFactoryId(1)));
    EXPECT_EQ(factory.LoadObject(ANativeObjectFactoryId(1)), catalog.GetImp());
    // The reference inside resolves through the same factory.
    EXPECT_EQ(GADict(catalog).GetNumber("Count").GetInt(), 42);
    EXPECT_TRUE(factory.IsLoaded(ANativeObjectFactoryId(2)));
    EXPECT_EQ(GADict(factory.GetRoot()).GetImp(), catalog.GetImp());

    const GAObject three1 = factory.GetObject(3, 1);
    EXPECT_EQ(three1.GetType(), GAObjectImp::kString);
    EXPECT_EQ(three1.GetImp()->GetGenNum(), 1);

    struct Missing {
        uint32_t number;
        uint16_t generation;
        const char* why;
    };
    const Missing missing[] = {
        {4, 0, "free entry"}, {9, 0, "no entry"}, {3, 0, "other generation"}, {0, 0, "number 0"}};
    for (const Missing& m : missing) {
        SCOPED_TRACE(m.why);
        const int32_t cached = factory.GetCachedCount();
        EXPECT_EQ(factory.LoadObject(ANativeObjectFactoryId(m.number, m.generation)),
                  GAObjectImp::GetSharedNull());
        EXPECT_EQ(factory.GetCachedCount(), cached);
    }
}

TEST_F(GANativeObjectFactoryTest, FallsBackToTheRepairPositionAndCachesOnlyWhatMatches) {
    FixtureFile file;
    const int64_t five = file.Add("5 0 obj\n(five)\nendobj");
    const int64_t garbage = file.Add("7 0 obj\n<< /A ] >>\nendobj");
    const int64_t six = file.Add("6 0 obj\n(six)\nendobj");
    const int64_t seven = file.Add("7 0 obj\n(seven)\nendobj");
    Open(file);
    InUse(5, five);
    // Entry 6 points at object 5, entry 7 at bytes that do not parse.
    InUse(6, five);
    InUse(7, garbage);
    InUse(8, five);
    InUse(9, five);
    GANativeObjectFactory& factory = Start();
    std::map<uint32_t, int64_t> scanned = {{6, six}, {7, seven}};
    int32_t repairCalls = 0;
    GAPDFFile* pdf = mDoc->GetPDFFile();
    factory.SetRepairStreamSource([&](uint32_t number, uint16_t) -> GInStream* {
        ++repairCalls;
        // A scan that fails leaves the object missing.
        if (number == 9)
            throw GASimpleException(GAException::kParserError);
        auto it = scanned.find(number);
        return pdf->NewStreamAt(it == scanned.end() ? 0 : it->second);
    });

    struct Case {
        uint32_t number;
        const char* expected; // null: reads as null
    };
    const Case cases[] = {{6, "six"}, {7, "seven"}, {8, nullptr}, {9, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const GAObject object = factory.GetObject(c.number, 0);
        if (!c.expected) {
            EXPECT_TRUE(object.IsNull());
            EXPECT_FALSE(factory.IsLoaded(ANativeObjectFactoryId(c.number)));
            continue;
        }
        ASSERT_EQ(object.GetType(), GAObjectImp::kString);
        EXPECT_EQ(GBuffer::ToStdString(GAString(object).GetBytes()), c.expected);
        EXPECT_TRUE(factory.IsLoaded(ANativeObjectFactoryId(c.number)));
    }
    EXPECT_EQ(repairCalls, 4);
    // The object that stood at the wrong place was not taken for another one.
    EXPECT_FALSE(factory.IsLoaded(ANativeObjectFactoryId(5)));
    // A sound copy at the repair position is preferred to what the bytes at the table's offset
    // give after recovering from their errors.
    EXPECT_EQ(factory.GetDamage(ANativeObjectFactoryId(7)), GANativeObjectFactory::Damage::kNone);
}

// Objects whose bytes break the grammar load with what could be recovered (the values qpdf
// --show-object shows for them, less the bad tokens it keeps as strings) and are reported as
// damaged; those of which nothing can be read read as null and are reported as unreadable.
TEST_F(GANativeObjectFactoryTest, LoadsDamagedObjectsAndReportsThem) {
    FixtureFile file;
    const int64_t font = file.Add("1 0 obj\n<< /Type /Font /Subtype /TrueType /BaseFont "
                                  "/A+Arial,Unicode MS /FirstChar 32 >>\nendobj");
    const int64_t annots = file.Add("2 0 obj\n<< /Annots [5 0 R 0 R] >>\nendobj");
    const int64_t stream = file.Add("3 0 obj\n<< /Length 11 >>\nstream junk\nhello\nendstream\n"
                                    "endobj");
    const int64_t broken = file.Add("4 0 obj\n<< /A 1 /B 2\nendobj");
    const int64_t sound = file.Add("5 0 obj\n(five)\nendobj");
    // A catalog with 64 KiB of NUL bytes (white space) among its keys.
    const int64_t catalog = file.Add("6 0 obj\n<< /Type /Catalog" + std::string(65536, '\0') +
                                     "/Pages 5 0 R >>\nendobj");
    Open(file);
    InUse(1, font);
    InUse(2, annots);
    InUse(3, stream);
    InUse(4, broken);
    InUse(5, sound);
    InUse(6, catalog);
    GANativeObjectFactory& factory = Start();

    const GADict fontDict(factory.GetObject(1, 0));
    EXPECT_EQ(fontDict.GetNumber("FirstChar").GetInt(), 32);
    EXPECT_EQ(GBuffer::ToStdString(fontDict.GetName("BaseFont").GetValue()), "A+Arial,Unicode");
    EXPECT_EQ(fontDict.GetCount(), 4);
    const GAArray annotsArray = GADict(factory.GetObject(2, 0)).GetArray("Annots");
    ASSERT_EQ(annotsArray.GetCount(), 1);
    EXPECT_EQ(GBuffer::ToStdString(GAString(annotsArray.Get(0)).GetBytes()), "five");
    const GAObject streamObject = factory.GetObject(3, 0);
    ASSERT_EQ(streamObject.GetType(), GAObjectImp::kStream);
    std::unique_ptr<GInStream> data(GAStream(streamObject).OpenData(false));
    GBuffer bytes;
    data->CopyAllTo(bytes);
    EXPECT_EQ(GBuffer::ToStdString(bytes), "junk\nhello\n");
    EXPECT_TRUE(factory.GetObject(4, 0).IsNull());
    EXPECT_FALSE(factory.IsLoaded(ANativeObjectFactoryId(4)));
    const uint64_t steps = GAObjectScannerSteps();
    EXPECT_TRUE(GADict(factory.GetObject(6, 0)).GetName("Type").Equals(GBuffer("Catalog")));
    EXPECT_LE(GAObjectScannerSteps() - steps, uint64_t(8 * 65536));

    using Damage = GANativeObjectFactory::Damage;
    const struct {
        uint32_t number;
        Damage damage;
    } expected[] = {{1, Damage::kRecovered},  {2, Damage::kRecovered}, {3, Damage::kRecovered},
                    {4, Damage::kUnreadable}, {5, Damage::kNone},      {6, Damage::kNone}};
    GTable<GAObjectId> damaged;
    factory.GetDamagedObjects(damaged);
    std::vector<uint32_t> numbers;
    for (int32_t i = 0; i < damaged.GetCount(); ++i)
        numbers.push_back(damaged[i].GetNumber());
    EXPECT_EQ(numbers, (std::vector<uint32_t>{1, 2, 3, 4}));
    for (const auto& e : expected) {
        SCOPED_TRACE(e.number);
        EXPECT_EQ(factory.GetDamage(ANativeObjectFactoryId(e.number)), e.damage);
    }
}

TEST_F(GANativeObjectFactoryTest, OneObjectOfAnObjectStreamBringsInItsNeighbours) {
    FixtureFile file;
    // An extra word between the pairs, a null element and an entry the table calls free.
    const int64_t stream = file.AddObjectStream(
        20, "/N 5 /First 30", "10 0 x 11 6 12 11 13 23 14 28 ", "(ten) [11] << /T 12 >> null (14)");
    Open(file);
    InUse(20, stream);
    for (uint32_t number : {10u, 11u, 12u, 13u})
        Compressed(number, 20);
    Free(14);
    GANativeObjectFactory& factory = Start();

    const GAObject eleven = factory.GetObject(11, 0);
    ASSERT_EQ(eleven.GetType(), GAObjectImp::kArray);
    EXPECT_EQ(GAArray(eleven).GetCount(), 1);
    EXPECT_TRUE(eleven.GetImp()->IsIndirect());
    EXPECT_EQ(eleven.GetImp()->GetObjNum(), 11u);
    EXPECT_TRUE(factory.IsLoaded(ANativeObjectFactoryId(10)));
    EXPECT_TRUE(factory.IsLoaded(ANativeObjectFactoryId(12)));
    EXPECT_FALSE(factory.IsLoaded(ANativeObjectFactoryId(13)));
    EXPECT_FALSE(factory.IsLoaded(ANativeObjectFactoryId(14)));
    EXPECT_TRUE(factory.GetObject(13, 0).IsNull());
    EXPECT_TRUE(factory.GetObject(14, 0).IsNull());
    EXPECT_EQ(GADict(factory.GetObject(12, 0)).GetNumber("T").GetInt(), 12);
    EXPECT_TRUE(factory.IsCompressed(ANativeObjectFactoryId(10)));
    factory.SetCompressionOverride(ANativeObjectFactoryId(10), false);
    EXPECT_FALSE(factory.IsCompressed(ANativeObjectFactoryId(10)));
}

// An object stream is read whole once. The objects it has no object for (a null element, a bare
// reference, a body that does not parse, a number its table does not list) read as null without
// the stream being read and decoded again for every lookup; only objects a trim let go bring
// the stream in again.
TEST_F(GANativeObjectFactoryTest, ObjectStreamIsReadOnceForTheObjectsItLacks) {
    FixtureFile file;
    const int64_t stream = file.AddObjectStream(20, "/N 4 /First 22", "10 0 11 6 12 11 13 17 ",
                                                "(ten) null 5 0 R ] ) >>");
    Open(file);
    InUse(20, stream);
    for (uint32_t number : {10u, 11u, 12u, 13u, 14u})
        Compressed(number, 20);
    GANativeObjectFactory& factory = Start();

    EXPECT_EQ(GBuffer::ToStdString(GAString(factory.GetObject(10, 0)).GetBytes()), "ten");
    EXPECT_EQ(factory.GetObjectStreamReadCount(), 1);
    for (int32_t pass = 0; pass < 3; ++pass) {
        for (uint32_t number : {11u, 12u, 13u, 14u}) {
            SCOPED_TRACE("object " + std::to_string(number) + ", pass " + std::to_string(pass));
            EXPECT_TRUE(factory.GetObject(number, 0).IsNull());
            EXPECT_EQ(factory.GetObjectStreamReadCount(), 1);
        }
    }
    factory.TrimCache(true);
    EXPECT_FALSE(factory.IsLoaded(ANativeObjectFactoryId(10)));
    EXPECT_EQ(GBuffer::ToStdString(GAString(factory.GetObject(10, 0)).GetBytes()), "ten");
    EXPECT_EQ(factory.GetObjectStreamReadCount(), 2);
    EXPECT_TRUE(factory.GetObject(13, 0).IsNull());
    EXPECT_EQ(factory.GetObjectStreamReadCount(), 2);
}

// A stream of more objects than a lookup should pay for is read once and kept: each object is
// parsed when it is asked for, the others wait, and what a trim lets go is parsed again from the
// kept data.
TEST_F(GANativeObjectFactoryTest, LargeObjectStreamParsesOnlyTheObjectsAskedFor) {
    constexpr uint32_t kFirstNumber = 1000;
    const uint32_t numbers = uint32_t(GANativeObjectFactory::kObjectByObjectCount) + 1;
    const uint32_t nullNumber = kFirstNumber + 7;
    // Listed twice, first with a body that does not parse: the second entry gives the object.
    const uint32_t twiceNumber = kFirstNumber + 11;
    const uint32_t unlistedNumber = kFirstNumber + numbers;
    std::string table;
    std::string bodies;
    uint32_t count = 0;
    for (uint32_t number = kFirstNumber; number < unlistedNumber; ++number) {
        if (number == twiceNumber) {
            table += std::to_string(number) + " " + std::to_string(bodies.size()) + " ";
            bodies += "] ";
            ++count;
        }
        table += std::to_string(number) + " " + std::to_string(bodies.size()) + " ";
        bodies += number == nullNumber ? "null " : "[" + std::to_string(number * 3) + "] ";
        ++count;
    }
    FixtureFile file;
    const int64_t stream = file.AddObjectStream(
        20, "/N " + std::to_string(count) + " /First " + std::to_string(table.size()), table,
        bodies);
    Open(file);
    InUse(20, stream);
    for (uint32_t number = kFirstNumber; number <= unlistedNumber; ++number)
        Compressed(number, 20);
    GANativeObjectFactory& factory = Start("<< /Size 20000 >>");
    const auto valueOf = [&](uint32_t number) {
        return GAArray(factory.GetObject(number, 0)).GetNumber(0).GetInt();
    };

    const uint32_t middle = kFirstNumber + numbers / 2;
    uint64_t steps = GAObjectScannerSteps();
    EXPECT_EQ(valueOf(middle), int32_t(middle * 3));
    // The container's own head and one body; parsing every body would take tens of thousands.
    EXPECT_LE(GAObjectScannerSteps() - steps, uint64_t(1024));
    EXPECT_FALSE(factory.IsLoaded(ANativeObjectFactoryId(middle - 1)));
    EXPECT_FALSE(factory.IsLoaded(ANativeObjectFactoryId(middle + 1)));
    EXPECT_EQ(factory.GetObjectStreamReadCount(), 1);

    for (uint32_t number : {nullNumber, nullNumber, unlistedNumber, unlistedNumber}) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(factory.GetObject(number, 0).IsNull());
    }
    steps = GAObjectScannerSteps();
    EXPECT_TRUE(factory.GetObject(nullNumber, 0).IsNull());
    EXPECT_EQ(GAObjectScannerSteps(), steps);

    for (int32_t round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first walk" : "walk after a trim");
        int32_t wrong = 0;
        for (uint32_t number = kFirstNumber; number < unlistedNumber; ++number) {
            if (number != nullNumber && valueOf(number) != int32_t(number * 3))
                ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(factory.GetObjectStreamReadCount(), 1);
        factory.TrimCache(true);
        EXPECT_FALSE(factory.IsLoaded(ANativeObjectFactoryId(middle)));
    }
}

// Caches elsewhere in the program that free memory when it runs out, so that the allocation
// that failed is tried again.
struct ReleasingReceiver : GReceiver<GEmptyMessage> {
    ReleasingReceiver() { Connect(GAllocator::kLowMemoryMessageId); }
    void Receive(int32_t, const GEmptyMessage&) override {
        ++received;
        GAllocator::Get().SetMemoryReleased(true);
    }
    int32_t received = 0;
};

// Memory running out while an object of a kept stream is parsed releases the kept stream; the
// parse goes on over the stream's data, which lives until the lookup is over.
TEST_F(GANativeObjectFactoryTest, LowMemoryWhileParsingAKeptStreamsObjectKeepsItsData) {
    constexpr uint32_t kFirstNumber = 1000;
    const uint32_t numbers = uint32_t(GANativeObjectFactory::kObjectByObjectCount) + 1;
    const uint32_t large = kFirstNumber + 5;
    std::string table;
    std::string bodies;
    for (uint32_t number = kFirstNumber; number < kFirstNumber + numbers; ++number) {
        table += std::to_string(number) + " " + std::to_string(bodies.size()) + " ";
        bodies += number == large ? "(" + std::string(200000, 'x') + ") "
                                  : "[" + std::to_string(number) + "] ";
    }
    FixtureFile file;
    const int64_t stream = file.AddObjectStream(
        20, "/N " + std::to_string(numbers) + " /First " + std::to_string(table.size()), table,
        bodies);
    Open(file);
    InUse(20, stream);
    for (uint32_t number = kFirstNumber; number < kFirstNumber + numbers; ++number)
        Compressed(number, 20);
    GANativeObjectFactory& factory = Start("<< /Size 20000 >>");
    EXPECT_EQ(GAArray(factory.GetObject(kFirstNumber, 0)).GetNumber(0).GetInt(),
              int32_t(kFirstNumber));
    ReleasingReceiver receiver;
    GAllocator::InjectHeapFailures(1);
    const GAObject string = factory.GetObject(large, 0);
    GAllocator::InjectHeapFailures(0);
    EXPECT_GE(receiver.received, 1);
    ASSERT_EQ(string.GetType(), GAObjectImp::kString);
    EXPECT_EQ(GBuffer::ToStdString(GAString(string).GetBytes()), std::string(200000, 'x'));
}

TEST_F(GANativeObjectFactoryTest, ShortOffsetTableStillYieldsTheObjectsItLists) {
    FixtureFile file;
    // N says 3 but only two pairs are there; the fast reader fails, the single reader does not.
    const int64_t stream =
        file.AddObjectStream(20, "/N 3 /First 10", "10 0 11 6 ", "(ten) (eleven)");
    Open(file);
    InUse(20, stream);
    Compressed(10, 20);
    Compressed(11, 20);
    Compressed(12, 20);
    GANativeObjectFactory& factory = Start();
    const GAObject eleven = factory.GetObject(11, 0);
    ASSERT_EQ(eleven.GetType(), GAObjectImp::kString);
    EXPECT_EQ(GBuffer::ToStdString(GAString(eleven).GetBytes()), "eleven");
    EXPECT_FALSE(factory.IsLoaded(ANativeObjectFactoryId(10)));
    ExpectParserError([&] { factory.GetObject(12, 0); });
}

// A stream whose table is cut short is decoded once, not once per lookup: every object it lists
// gives its value, the null one reads as null, and the objects it lacks (one past the pairs, one
// whose offset the cut took) fail with the parser error every time they are asked for.
TEST_F(GANativeObjectFactoryTest, ShortOffsetTableIsDecodedOnceForAllItsLookups) {
    constexpr uint32_t kFirstNumber = 1000;
    constexpr uint32_t kListed = 400;
    const uint32_t nullNumber = kFirstNumber + 123;
    const uint32_t halfPairNumber = kFirstNumber + kListed;
    const uint32_t unlistedNumber = halfPairNumber + 1;
    std::string table;
    std::string bodies;
    for (uint32_t number = kFirstNumber; number < halfPairNumber; ++number) {
        table += std::to_string(number) + " " + std::to_string(bodies.size()) + " ";
        bodies += number == nullNumber ? "null " : "[" + std::to_string(number * 3) + "] ";
    }
    table += std::to_string(halfPairNumber) + " ";
    FixtureFile file;
    const int64_t stream = file.AddObjectStream(
        20, "/N " + std::to_string(kListed + 1) + " /First " + std::to_string(table.size()), table,
        bodies);
    Open(file);
    InUse(20, stream);
    for (uint32_t number = kFirstNumber; number <= unlistedNumber; ++number)
        Compressed(number, 20);
    GANativeObjectFactory& factory = Start("<< /Size 2000 >>");

    for (int32_t pass = 0; pass < 2; ++pass) {
        for (uint32_t number = kFirstNumber; number <= unlistedNumber; ++number) {
            SCOPED_TRACE("object " + std::to_string(number) + ", pass " + std::to_string(pass));
            if (number >= halfPairNumber) {
                ExpectParserError([&] { factory.GetObject(number, 0); });
                EXPECT_FALSE(factory.IsLoaded(ANativeObjectFactoryId(number)));
            } else if (number == nullNumber) {
                EXPECT_TRUE(factory.GetObject(number, 0).IsNull());
            } else {
                EXPECT_EQ(GAArray(factory.GetObject(number, 0)).GetNumber(0).GetInt(),
                          int32_t(number * 3));
            }
        }
    }
    EXPECT_EQ(factory.GetObjectStreamReadCount(), 1);
    // What a trim lets go is parsed again from the kept data.
    factory.TrimCache(true);
    EXPECT_FALSE(factory.IsLoaded(ANativeObjectFactoryId(kFirstNumber)));
    EXPECT_EQ(GAArray(factory.GetObject(kFirstNumber, 0)).GetNumber(0).GetInt(),
              int32_t(kFirstNumber * 3));
    ExpectParserError([&] { factory.GetObject(unlistedNumber, 0); });
    EXPECT_EQ(factory.GetObjectStreamReadCount(), 1);
}

// Broken object streams fail for the object asked for, boundedly, and never recurse without end.
TEST_F(GANativeObjectFactoryTest, BrokenObjectStreamsFailWithTheParserError) {
    struct Case {
        const char* name;
        const char* dictExtra;
        const char* table;
        const char* bodies;
        uint32_t container; // of object 10; 20 is the stream written
        bool containerCompressedInItself;
    };
    const Case cases[] = {
        {"negative N", "/N -1 /First 5", "10 0 ", "(ten)", 20, false},
        {"N beyond the data", "/N 2000000000 /First 5", "10 0 ", "(ten)", 20, false},
        {"N not a number", "/N /Three /First 5", "10 0 ", "(ten)", 20, false},
        {"N missing", "/First 5", "10 0 ", "(ten)", 20, false},
        {"real N", "/N 1.5 /First 5", "10 0 ", "(ten)", 20, false},
        {"First beyond the data", "/N 1 /First 99999", "10 0 ", "(ten)", 20, false},
        {"negative First", "/N 1 /First -3", "10 0 ", "(ten)", 20, false},
        {"offset beyond the data", "/N 2 /First 9", "10 999 11", "", 20, false},
        {"huge table number", "/N 1 /First 30", "99999999999999999999999999 0 ", "(ten)", 20,
         false},
        {"container is no stream", "/N 1 /First 5", "10 0 ", "(ten)", 21, false},
        {"stream listed in itself", "/N 1 /First 5", "20 0 ", "(ten)", 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureFile file;
        const int64_t stream = file.AddObjectStream(20, c.dictExtra, c.table, c.bodies);
        const int64_t plain = file.Add("21 0 obj\n(not a stream)\nendobj");
        Open(file);
        if (c.containerCompressedInItself)
            Compressed(20, 20);
        else
            InUse(20, stream);
        InUse(21, plain);
        Compressed(10, c.container);
        GANativeObjectFactory& factory = Start();
        ExpectParserError([&] { factory.GetObject(10, 0); });
        EXPECT_FALSE(factory.IsLoaded(ANativeObjectFactoryId(10)));
    }
}

TEST_F(GANativeObjectFactoryTest, ObjectStreamWhoseLengthLivesInsideItEndsAtItsEndstream) {
    // A Length that cannot be loaded before the stream itself is no Length: the data ends at the
    // endstream keyword, as for a missing one, instead of the loads going round in circles.
    FixtureFile file;
    const std::string data = "10 0 11 5 (ten) 17";
    const int64_t stream = file.Add("20 0 obj\n<< /Type /ObjStm /N 2 /First 10 /Length 11 0 R >>\n"
                                    "stream\n" +
                                    data + "\nendstream\nendobj");
    const int64_t streamB = file.Add("30 0 obj\n<< /Type /ObjStm /N 1 /First 5 /Length 31 0 R >>\n"
                                     "stream\n12 0 8\nendstream\nendobj");
    Open(file);
    InUse(20, stream);
    InUse(30, streamB);
    Compressed(10, 20);
    Compressed(11, 20);
    // Two streams whose lengths lie in each other.
    Compressed(31, 20);
    Compressed(12, 30);
    GANativeObjectFactory& factory = Start();
    EXPECT_EQ(GBuffer::ToStdString(GAString(factory.GetObject(10, 0)).GetBytes()), "ten");
    EXPECT_EQ(GANumber(factory.GetObject(11, 0)).GetInt(), 17);
    // Stream 20 does not list 31: stream 30 has no Length either, and still reads.
    EXPECT_TRUE(factory.GetObject(31, 0).IsNull());
    EXPECT_EQ(GANumber(factory.GetObject(12, 0)).GetInt(), 8);
}

// A compressed object stream that inflates beyond any real one is refused before it takes the
// memory of the process.
TEST_F(GANativeObjectFactoryTest, ObjectStreamBombIsRefused) {
    std::string compressed;
    {
        z_stream z{};
        ASSERT_EQ(deflateInit(&z, 9), Z_OK);
        const std::string head = "10 0 (ten)";
        const std::string spaces(1 << 20, ' ');
        std::string out(1 << 16, '\0');
        auto pump = [&](const std::string& in, int flush) {
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
            z.avail_in = static_cast<uInt>(in.size());
            do {
                z.next_out = reinterpret_cast<Bytef*>(&out[0]);
                z.avail_out = static_cast<uInt>(out.size());
                deflate(&z, flush);
                compressed.append(out.data(), out.size() - z.avail_out);
            } while (z.avail_out == 0);
        };
        pump(head, Z_NO_FLUSH);
        // 257 MiB of spaces after the first object.
        for (int i = 0; i < 257; ++i)
            pump(spaces, Z_NO_FLUSH);
        pump(std::string(), Z_FINISH);
        deflateEnd(&z);
    }
    FixtureFile file;
    const int64_t stream = file.Add("20 0 obj\n<< /Type /ObjStm /N 1 /First 5 /Filter /FlateDecode "
                                    "/Length " +
                                    std::to_string(compressed.size()) + " >>\nstream\n" +
                                    compressed + "\nendstream\nendobj");
    Open(file);
    InUse(20, stream);
    Compressed(10, 20);
    GANativeObjectFactory& factory = Start();
    ExpectParserError([&] { factory.GetObject(10, 0); });
}

TEST_F(GANativeObjectFactoryTest, CreatedObjectsAreNumberedCountedAndPurgedWhenUnused) {
    FixtureFile file;
    const int64_t one = file.Add("1 0 obj\n<< >>\nendobj");
    Open(file);
    InUse(1, one);
    Free(2);
    Free(3);
    GANativeObjectFactory& factory = Start();

    GAObject direct = GAObject::Attach(factory.CreateDict(GAObjectImp::kCreateDirect)->AsObject());
    EXPECT_TRUE(direct.GetImp()->IsDirect());
    EXPECT_EQ(factory.GetCachedCount(), 0);

    GAObject indirect =
        GAObject::Attach(factory.CreateDict(GAObjectImp::kCreateIndirect)->AsObject());
    ASSERT_TRUE(indirect.GetImp()->IsIndirect());
    const GAObjectId id =
        ANativeObjectFactoryId(indirect.GetImp()->GetObjNum(), indirect.GetImp()->GetGenNum());
    EXPECT_NE(id.GetNumber(), 1u);
    EXPECT_TRUE(factory.IsLoaded(id));
    EXPECT_EQ(factory.GetUseCount(indirect.GetImp()), 0);
    factory.AddUse(id);
    factory.AddUse(id);
    EXPECT_EQ(factory.GetObjectUseCount(id), 2);
    factory.RemoveUse(id);
    factory.RemoveUse(id);

    GAObject inMemory =
        GAObject::Attach(factory.CreateDict(GAObjectImp::kCreateInline)->AsObject());
    EXPECT_TRUE(inMemory.GetImp()->IsInline());

    // While the test holds it, the purge leaves it alone.
    EXPECT_FALSE(factory.PurgeUnusedNewObjects());
    indirect = GAObject();
    EXPECT_TRUE(factory.PurgeUnusedNewObjects());
    EXPECT_FALSE(factory.IsLoaded(id));
    // The number is free again for the next new object.
    GAObject again = GAObject::Attach(factory.CreateDict(GAObjectImp::kCreateIndirect)->AsObject());
    EXPECT_EQ(again.GetImp()->GetObjNum(), id.GetNumber());
}

TEST_F(GANativeObjectFactoryTest, EquivalentObjectIsFoundAmongTheLoadedOnesUnlessShared) {
    FixtureFile file;
    const int64_t one = file.Add("1 0 obj\n<< /A 1 /B [2 3] >>\nendobj");
    const int64_t two = file.Add("2 0 obj\n<< /A 2 >>\nendobj");
    Open(file);
    InUse(1, one);
    InUse(2, two);
    Free(3);
    GANativeObjectFactory& factory = Start();
    const GAObject first = factory.GetObject(1, 0);
    const GAObject second = factory.GetObject(2, 0);
    const GAObject copy =
        GAObject::Attach(factory.CreateDict(GAObjectImp::kCreateIndirect)->AsObject());
    const GADoc doc(static_cast<GADocImp*>(mDoc));
    const GADict dict(copy);
    dict.Put("A", GANumber(doc, 1, GAObjectImp::kCreateDirect));
    GAArray array(doc, GAObjectImp::kCreateDirect);
    array.Append(GANumber(doc, 2, GAObjectImp::kCreateDirect));
    array.Append(GANumber(doc, 3, GAObjectImp::kCreateDirect));
    dict.Put("B", array);
    EXPECT_EQ(factory.FindEquivalentObject(copy).GetImp(), first.GetImp());
    EXPECT_TRUE(factory.FindEquivalentObject(second).IsNull());
    // Two containers refer to it: it stays itself, nothing is compared.
    const GAObjectId id = ANativeObjectFactoryId(copy.GetImp()->GetObjNum());
    factory.AddUse(id);
    factory.AddUse(id);
    EXPECT_TRUE(factory.FindEquivalentObject(copy).IsNull());
}

TEST_F(GANativeObjectFactoryTest, PurgePassRunsEveryThousandCacheCalls) {
    FixtureFile file;
    Open(file);
    Free(2);
    GANativeObjectFactory& factory = Start();
    GAObject unused =
        GAObject::Attach(factory.CreateDict(GAObjectImp::kCreateIndirect)->AsObject());
    const GAObjectId id = ANativeObjectFactoryId(unused.GetImp()->GetObjNum());
    unused = GAObject();
    // The creation above was call 1.
    for (int32_t i = 2; i < GANativeObjectFactory::kPurgePeriod; ++i)
        factory.TrimCache(false);
    EXPECT_TRUE(factory.IsLoaded(id));
    factory.TrimCache(false);
    EXPECT_FALSE(factory.IsLoaded(id));
}

TEST_F(GANativeObjectFactoryTest, FullTrimReleasesWhatOnlyTheCacheHolds) {
    FixtureFile file;
    const int64_t one = file.Add("1 0 obj\n<< /A 1 >>\nendobj");
    const int64_t two = file.Add("2 0 obj\n[1 2]\nendobj");
    Open(file);
    InUse(1, one);
    InUse(2, two);
    GANativeObjectFactory& factory = Start();
    factory.GetObject(1, 0);
    const GAObject held = factory.GetObject(2, 0);
    ASSERT_TRUE(factory.IsLoaded(ANativeObjectFactoryId(1)));
    factory.TrimCache(true);
    EXPECT_FALSE(factory.IsLoaded(ANativeObjectFactoryId(1)));
    EXPECT_TRUE(factory.IsLoaded(ANativeObjectFactoryId(2)));
    // Reloading gives the same content from the file.
    EXPECT_EQ(GADict(factory.GetObject(1, 0)).GetNumber("A").GetInt(), 1);
}

TEST_F(GANativeObjectFactoryTest, NewStreamDataIsStoredWithItsLengthPatchedIn) {
    FixtureFile file;
    Open(file);
    mDoc->mXRef.mWritable = true;
    GANativeObjectFactory& factory = Start();
    factory.SetWritable(true);
    const GADoc doc(static_cast<GADocImp*>(mDoc));
    const GTable<GAFilter> noFilters;

    // A string written before the placeholder that holds the placeholder's text must come
    // through untouched: the patch goes where the placeholder was written.
    const std::string decoy = "/TOLK:OstrivoLength 999999999";
    struct Case {
        const char* name;
        bool indirectLength;
        bool decoy;
    };
    const Case cases[] = {{"direct Length", false, false},
                          {"indirect Length", true, false},
                          {"string holding the placeholder text", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict dict(doc, GAObjectImp::kCreateDirect);
        if (c.decoy)
            dict.Put("A", GAString(doc, GBuffer(decoy.c_str()), GAObjectImp::kCreateDirect));
        dict.Put("TOLK:OstrivoNrComponents", GANumber(doc, 3, GAObjectImp::kCreateDirect));
        if (c.indirectLength)
            dict.Put("Length", GANumber(doc, 77, GAObjectImp::kCreateIndirect));
        const GBuffer data("0123456789");
        GMemoryInStream input(data);
        const GAObject stream =
            GAObject::Attach(factory.CreateStream(dict, input, true, noFilters)->AsObject());
        ASSERT_TRUE(stream.GetImp()->IsIndirect());
        const uint32_t number = stream.GetImp()->GetObjNum();
        const std::string& stored = mDoc->mXRef.mStored.at(number);

        const GADict streamDict = GAStream(stream).GetDict();
        EXPECT_FALSE(streamDict.HasKey("TOLK:OstrivoLength"));
        EXPECT_FALSE(streamDict.HasKey("TOLK:OstrivoNrComponents"));
        EXPECT_EQ(streamDict.GetNumber("Length").GetInt(), 10);
        std::string expected = "Length 10 ";
        if (c.indirectLength) {
            const GAObject length = streamDict.Get("Length");
            ASSERT_TRUE(length.GetImp()->IsIndirect());
            expected = "Length " + std::to_string(length.GetImp()->GetObjNum()) + " 0 R";
        }
        expected.resize(28, ' ');
        EXPECT_NE(stored.find("/" + expected), std::string::npos) << stored;
        if (c.decoy) {
            const size_t string = stored.find("(" + decoy + ")");
            ASSERT_NE(string, std::string::npos) << stored;
            EXPECT_LT(string, stored.find("/" + expected)) << "the string comes first";
            EXPECT_EQ(GBuffer::ToStdString(streamDict.GetString("A").GetBytes()), decoy);
        } else {
            EXPECT_EQ(stored.find("999999999"), std::string::npos);
        }
        EXPECT_EQ(stored.find("\r" + std::to_string(number) + " 0 obj\n"), 0u);
        GBuffer read;
        GAStream(stream).GetData(read);
        EXPECT_EQ(GBuffer::ToStdString(read), "0123456789");
    }
}

// A Length patch that cannot be written whole would leave a stored object with a broken
// dictionary: creating the stream fails instead, and the next one succeeds.
TEST_F(GANativeObjectFactoryTest, AShortLengthPatchFailsTheNewStream) {
    FixtureFile file;
    Open(file);
    mDoc->mXRef.mWritable = true;
    mDoc->mXRef.mPatchLimit = 27;
    GANativeObjectFactory& factory = Start();
    factory.SetWritable(true);
    const GADoc doc(static_cast<GADocImp*>(mDoc));
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    const GBuffer data("0123456789");
    GMemoryInStream input(data);
    EXPECT_THROW(factory.CreateStream(dict, input, true, GTable<GAFilter>()), GAException);
    mDoc->mXRef.mPatchLimit = -1;
    GMemoryInStream again(data);
    const GAObject stream =
        GAObject::Attach(factory.CreateStream(dict, again, true, GTable<GAFilter>())->AsObject());
    const std::string& stored = mDoc->mXRef.mStored.at(stream.GetImp()->GetObjNum());
    EXPECT_NE(stored.find("/Length 10                   "), std::string::npos) << stored;
}

TEST_F(GANativeObjectFactoryTest, ReadOnlyDocumentRefusesNewStreams) {
    FixtureFile file;
    Open(file);
    Free(2);
    GANativeObjectFactory& factory = Start();
    const GADoc doc(static_cast<GADocImp*>(mDoc));
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    const GBuffer data("abc");
    GMemoryInStream input(data);
    try {
        factory.CreateStream(dict, input, true, GTable<GAFilter>());
        ADD_FAILURE() << "no exception";
    } catch (const GAException& e) {
        EXPECT_EQ(e.GetErrorId(), GAException::kCreateInReadOnlyDocument);
    }
    // The number it had taken is free again.
    GAObject again = GAObject::Attach(factory.CreateDict(GAObjectImp::kCreateIndirect)->AsObject());
    EXPECT_EQ(again.GetImp()->GetObjNum(), 2u);
}

TEST_F(GANativeObjectFactoryTest, ChangedObjectIsSwappedOutByAFullTrimAndReadsBackChanged) {
    FixtureFile file;
    const int64_t one = file.Add("1 0 obj\n<< /A 1 >>\nendobj");
    Open(file);
    InUse(1, one);
    mDoc->mXRef.mWritable = true;
    GANativeObjectFactory& factory = Start();
    {
        const GADict dict = factory.GetObject(1, 0);
        dict.Put("B", GANumber(GADoc(static_cast<GADocImp*>(mDoc)), 2, GAObjectImp::kCreateDirect));
    }
    factory.TrimCache(true);
    EXPECT_FALSE(factory.IsLoaded(ANativeObjectFactoryId(1)));
    ASSERT_EQ(mDoc->mXRef.mStored.count(1), 1u);
    const GADict reread = factory.GetObject(1, 0);
    EXPECT_EQ(reread.GetNumber("A").GetInt(), 1);
    EXPECT_EQ(reread.GetNumber("B").GetInt(), 2);
}

// A stream cloned from another document reads through its source until that document announces
// its save or close; then the data moves into this document's storage and outlives the source.
TEST_F(GANativeObjectFactoryTest, ClonedStreamTakesItsDataOverWhenTheSourceDocumentGoes) {
    FixtureFile sourceFile;
    const int64_t streamAt =
        sourceFile.Add("7 0 obj\n<< /Length 5 /Kind /Test >>\nstream\nhello\nendstream\nendobj");
    FactoryTestDoc* source = new FactoryTestDoc(sourceFile.WriteTo(mFolder, "source.pdf"));
    GAObject sourceHold = GAObject::Attach(source);
    source->mXRef.AddEntry(7, 0, streamAt, true, false, false);
    source->mXRef.SetTrailer(GADict(ANativeObjectFactoryParse("<< /Size 8 >>")));
    source->StartFactory();

    FixtureFile file;
    Open(file);
    mDoc->mXRef.mWritable = true;
    GANativeObjectFactory& factory = Start();
    const GAStream original = source->mFactory->GetObject(7, 0);

    // A read-only document cannot hold a clone.
    GADeepCloneStrategy refused;
    EXPECT_THROW(factory.CloneStream(original, refused), GAException);

    factory.SetWritable(true);
    GADeepCloneStrategy strategy;
    const GAStream clone = GAObject::Attach(factory.CloneStream(original, strategy)->AsObject());
    const uint32_t number = clone.GetImp()->GetObjNum();
    EXPECT_EQ(clone.GetDict().GetName("Kind").GetValue(), GBuffer("Test"));
    EXPECT_EQ(mDoc->mXRef.mStored.count(number), 0u);

    // The document of the clone itself saving changes nothing.
    GSignal<GADoc>::Get(GANativeObjectFactory::kSaveOrCloseSignal)
        ->Send(GADoc(static_cast<GADocImp*>(mDoc)));
    EXPECT_EQ(mDoc->mXRef.mStored.count(number), 0u);
    GSignal<GADoc>::Get(GANativeObjectFactory::kSaveOrCloseSignal)
        ->Send(GADoc(static_cast<GADocImp*>(source)));
    ASSERT_EQ(mDoc->mXRef.mStored.count(number), 1u);

    sourceHold = GAObject();
    GBuffer data;
    clone.GetData(data);
    EXPECT_EQ(GBuffer::ToStdString(data), "hello");
}

// New data for a stream first gives its clones a copy of the old data: a clone keeps what it
// was cloned from, in its own document or another, and a clone of that clone with it.
TEST(GANativeStreamCloneTest, NewSourceDataLeavesItsClonesAsTheyWere) {
    const struct {
        const char* name;
        bool sameDocument;
        bool cloneOfClone;
    } cases[] = {
        {"clone in another document", false, false},
        {"clone in the same document", true, false},
        {"clone of a clone in another document", false, true},
    };
    auto factoryOf = [](const GADoc& doc) -> GANativeObjectFactory& {
        return *static_cast<GADocNativeImp*>(doc.GetDocImp())->GetNativeFactory();
    };
    auto dataOf = [](const GAStream& stream) {
        GBuffer data;
        stream.GetData(data);
        return GBuffer::ToStdString(data);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GADoc source;
        source.CreateNew();
        GADoc target = source;
        if (!c.sameDocument) {
            target = GADoc();
            target.CreateNew();
        }
        GAStream original(source, GADict(source, GAObjectImp::kCreateDirect), GBuffer("old data"),
                          true, GTable<GAFilter>());
        GAStream clone;
        GAStream second;
        {
            // The strategies pin what they cloned: gone before the documents close.
            GADeepCloneStrategy strategy;
            clone = GAObject::Attach(factoryOf(target).CloneStream(original, strategy)->AsObject());
            GADeepCloneStrategy again;
            if (c.cloneOfClone)
                second = GAObject::Attach(factoryOf(target).CloneStream(clone, again)->AsObject());
        }

        original.SetData(GBuffer("new data"), GTable<GAFilter>(), true);
        EXPECT_EQ(dataOf(original), "new data");
        EXPECT_EQ(dataOf(clone), "old data");
        if (c.cloneOfClone) {
            EXPECT_EQ(dataOf(second), "old data");
        }
        // The copies are the clones' own: they outlive the source document.
        original = GAStream();
        if (!c.sameDocument) {
            source.Close();
            EXPECT_EQ(dataOf(clone), "old data");
        }
        clone = GAStream();
        second = GAStream();
        target.Close();
    }
}

TEST_F(GANativeObjectFactoryTest, LowMemoryReleasesWhatNobodyHolds) {
    FixtureFile file;
    const int64_t one = file.Add("1 0 obj\n<< /A 1 >>\nendobj");
    const int64_t two = file.Add("2 0 obj\n<< /A 2 >>\nendobj");
    Open(file);
    InUse(1, one);
    InUse(2, two);
    GANativeObjectFactory& factory = Start();
    factory.GetObject(1, 0);
    const GAObject held = factory.GetObject(2, 0);
    GAObject::Attach(factory.CreateDict(GAObjectImp::kCreateInline)->AsObject());
    ASSERT_EQ(factory.GetCreatedCount(), 1);
    GSignal<GEmptyMessage>::Get(GAllocator::kLowMemoryMessageId)->Send(GEmptyMessage());
    EXPECT_FALSE(factory.IsLoaded(ANativeObjectFactoryId(1)));
    EXPECT_TRUE(factory.IsLoaded(ANativeObjectFactoryId(2)));
    EXPECT_EQ(factory.GetCreatedCount(), 0);
}

TEST_F(GANativeObjectFactoryTest, OffsetsAndLinearizationComeFromTheTable) {
    FixtureFile file;
    const int64_t lin =
        file.Add("1 0 obj\n<< /Linearized 1 /L 100 /H [1 2] /O 3 /E 4 /N 1 >>\nendobj");
    Open(file);
    InUse(1, lin);
    GANativeObjectFactory& factory = Start();
    EXPECT_EQ(factory.GetObjectOffset(ANativeObjectFactoryId(1)), lin);
    try {
        factory.GetObjectOffset(ANativeObjectFactoryId(2));
        ADD_FAILURE() << "no exception";
    } catch (const GAException& e) {
        EXPECT_EQ(e.GetErrorId(), GAException::kNoOffsetForNewObject);
    }
    // Without T it is no linearization dictionary.
    EXPECT_TRUE(factory.GetLinearizationDict().IsNull());
}

TEST_F(GANativeObjectFactoryTest, FailedSecurityStopsEveryLoad) {
    FixtureFile file;
    const int64_t one = file.Add("1 0 obj\n(secret)\nendobj");
    const int64_t encrypt = file.Add("2 0 obj\n<< /Filter /Unknown /V 1 >>\nendobj");
    Open(file);
    InUse(1, one);
    InUse(2, encrypt);
    GANativeObjectFactory& factory = Start("<< /Size 3 /Encrypt 2 0 R /ID [(a) (b)] >>");
    int32_t firstId = 0;
    try {
        factory.GetObject(1, 0);
        ADD_FAILURE() << "ciphertext was handed out";
    } catch (const GException& e) {
        firstId = e.GetErrorId();
    }
    EXPECT_NE(firstId, 0);
    EXPECT_EQ(factory.GetSecurityError(), firstId);
    // Every later load fails the same way instead of reading undecrypted bytes.
    for (int32_t i = 0; i < 2; ++i) {
        try {
            factory.GetObject(1, 0);
            ADD_FAILURE() << "ciphertext was handed out";
        } catch (const GException& e) {
            EXPECT_EQ(e.GetErrorId(), firstId);
        }
    }
    EXPECT_FALSE(factory.IsLoaded(ANativeObjectFactoryId(1)));
}

// The whole road through the real document: a cross-reference stream names an object stream,
// whose objects load with their neighbours; a free entry hides an object the stream still holds.
TEST_F(GANativeObjectFactoryTest, RealDocumentReadsObjectStreamsThroughItsCrossReferenceStream) {
    std::string text = "%PDF-1.5\n";
    const size_t catalog = text.size();
    text += "1 0 obj\n<< /Type /Catalog /Pages 2 0 R /Extra 4 0 R >>\nendobj\n";
    const std::string table = "2 0 3 49 4 57 ";
    const std::string bodies = "<< /Type /Pages /Kids [] /Count 0 /Next 3 0 R >> (three) (four)";
    const std::string data = table + bodies;
    const size_t objectStream = text.size();
    text += "5 0 obj\n<< /Type /ObjStm /N 3 /First " + std::to_string(table.size()) + " /Length " +
            std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream\nendobj\n";
    const size_t xrefStream = text.size();
    // W [1 2 1]: type, offset or object stream, generation or index.
    const unsigned char entries[7][4] = {
        {0, 0, 0, 255},
        {1, uint8_t(catalog >> 8), uint8_t(catalog), 0},
        {2, 0, 5, 0},
        {2, 0, 5, 1},
        {0, 0, 0, 1},
        {1, uint8_t(objectStream >> 8), uint8_t(objectStream), 0},
        {1, uint8_t(xrefStream >> 8), uint8_t(xrefStream), 0},
    };
    text += "6 0 obj\n<< /Type /XRef /Size 7 /W [1 2 1] /Root 1 0 R /Length 28 >>\nstream\n";
    text.append(reinterpret_cast<const char*>(&entries[0][0]), sizeof(entries));
    text += "\nendstream\nendobj\nstartxref\n" + std::to_string(xrefStream) + "\n%%EOF\n";
    const std::string path = mFolder.Path("xref-stream.pdf");
    {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }

    GADocFactory* docFactory = GADocFactory::GetDefault();
    ASSERT_NE(docFactory, nullptr);
    GADoc doc = docFactory->OpenDocument(GPathName(path.c_str()), GBuffer(), false);
    GADocNativeImp* native = dynamic_cast<GADocNativeImp*>(doc.GetImp()->AsDoc());
    ASSERT_NE(native, nullptr);
    EXPECT_FALSE(native->WasRepaired());
    GANativeObjectFactory& factory = *native->GetNativeFactory();

    const GADict root = factory.GetRoot();
    const GADict pages = root.GetDict("Pages");
    EXPECT_EQ(pages.GetNumber("Count").GetInt(), 0);
    EXPECT_TRUE(factory.IsCompressed(ANativeObjectFactoryId(2)));
    // One parse of the object stream brought in object 3 as well; 4 is free and reads as null.
    EXPECT_TRUE(factory.IsLoaded(ANativeObjectFactoryId(3)));
    EXPECT_FALSE(factory.IsLoaded(ANativeObjectFactoryId(4)));
    EXPECT_EQ(GBuffer::ToStdString(pages.GetString("Next").GetBytes()), "three");
    EXPECT_TRUE(factory.GetObject(4, 0).IsNull());
    EXPECT_TRUE(factory.IsXRefStreamObject(factory.GetObject(6, 0).GetImp()));
    doc.Close();
}

// Each revision of an updated file has its own table: offsets are asked per revision.
TEST_F(GANativeObjectFactoryTest, EarlierRevisionsKeepTheirOwnOffsets) {
    std::string text = "%PDF-1.4\n";
    const size_t oldOne = text.size();
    text += "1 0 obj\n<< /Type /Catalog /A 1 >>\nendobj\n";
    const size_t firstXRef = text.size();
    char entry[32];
    text += "xref\n0 2\n0000000000 65535 f \n";
    std::snprintf(entry, sizeof(entry), "%010zu 00000 n \n", oldOne);
    text += entry;
    text +=
        "trailer\n<< /Size 2 /Root 1 0 R >>\nstartxref\n" + std::to_string(firstXRef) + "\n%%EOF\n";
    const size_t newOne = text.size();
    text += "1 0 obj\n<< /Type /Catalog /A 2 /Two 2 0 R >>\nendobj\n";
    const size_t two = text.size();
    text += "2 0 obj\n(two)\nendobj\n";
    const size_t secondXRef = text.size();
    text += "xref\n0 3\n0000000000 65535 f \n";
    std::snprintf(entry, sizeof(entry), "%010zu 00000 n \n", newOne);
    text += entry;
    std::snprintf(entry, sizeof(entry), "%010zu 00000 n \n", two);
    text += entry;
    text += "trailer\n<< /Size 3 /Root 1 0 R /Prev " + std::to_string(firstXRef) +
            " >>\nstartxref\n" + std::to_string(secondXRef) + "\n%%EOF\n";
    const std::string path = mFolder.Path("revisions.pdf");
    {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    GADoc doc = GADocFactory::GetDefault()->OpenDocument(GPathName(path.c_str()), GBuffer(), false);
    GADocNativeImp* native = dynamic_cast<GADocNativeImp*>(doc.GetImp()->AsDoc());
    ASSERT_NE(native, nullptr);
    ASSERT_FALSE(native->WasRepaired());
    GANativeObjectFactory& factory = *native->GetNativeFactory();
    EXPECT_EQ(factory.GetRoot().GetNumber("A").GetInt(), 2);

    GTable<int64_t> ends;
    factory.GetRevisionOffsets(ends);
    ASSERT_EQ(ends.GetCount(), 2);
    EXPECT_EQ(factory.GetObjectOffsetInRevision(ANativeObjectFactoryId(1), 0), int64_t(oldOne));
    EXPECT_EQ(factory.GetObjectOffsetInRevision(ANativeObjectFactoryId(1), 1), int64_t(newOne));
    EXPECT_EQ(factory.GetObjectOffsetInRevision(ANativeObjectFactoryId(2), 1), int64_t(two));
    try {
        factory.GetObjectOffsetInRevision(ANativeObjectFactoryId(2), 0);
        ADD_FAILURE() << "object 2 is not in the first revision";
    } catch (const GAException& e) {
        EXPECT_EQ(e.GetErrorId(), GAException::kNoOffsetForNewObject);
    }
    GTable<GAXRef*> tables;
    factory.GetRevisionXRefs(tables);
    ASSERT_EQ(tables.GetCount(), 2);
    EXPECT_FALSE(tables[0]->IsInUse(ANativeObjectFactoryId(2)));
    EXPECT_TRUE(tables[1]->IsInUse(ANativeObjectFactoryId(2)));
    doc.Close();
}

// Files whose Encrypt dictionary says EncryptMetadata false keep their metadata in clear text,
// with crypt filters and with AES-256 alike (what qpdf --filtered-stream-data shows).
TEST(GANativeObjectFactoryCorpusTest, ClearTextMetadataOfEncryptedFilesReadsAsWritten) {
    QZV_NEED_CORPUS();
    struct Case {
        const char* file;
        const char* password;
    };
    const Case cases[] = {
        {"qpdf/V4-aes-clearmeta.pdf", ""},
        {"qpdf/enc-XI-R6,V5,U=view,attachments,cleartext-metadata.pdf", "view"},
    };
    int32_t checked = 0;
    for (const Case& c : cases) {
        const std::string path = testtools::CorpusPath(c.file);
        if (!std::ifstream(path).good())
            continue;
        SCOPED_TRACE(c.file);
        GADoc doc = GADocFactory::GetDefault()->OpenDocument(GPathName(path.c_str()),
                                                             GBuffer(c.password), false);
        GADocNativeImp* native = dynamic_cast<GADocNativeImp*>(doc.GetImp()->AsDoc());
        ASSERT_NE(native, nullptr);
        const GAStream metadata = native->GetNativeFactory()->GetRoot().GetStream("Metadata");
        GBuffer data;
        metadata.GetData(data);
        EXPECT_EQ(GBuffer::ToStdString(data).rfind("<?xpacket begin=", 0), 0u);
        doc.Close();
        ++checked;
    }
    if (checked == 0)
        GTEST_SKIP() << "none of the files is in the corpus";
}

TEST(GANativeObjectFactoryCountTest, ObjectStreamsHoldAHundredObjectsEach) {
    const int32_t cases[][2] = {{0, 0}, {1, 1}, {100, 1}, {101, 2}, {250, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(GANativeObjectFactory::ObjectStreamCount(c[0]), c[1]);
    }
}

} // namespace

namespace {

// The object in file syntax as our writer has it, with its identity.
std::string WrittenText(const GAObject& object) {
    GAObjectNativeImp* native = GAObjectNativeImp::FromObject(object.GetImp());
    if (!native)
        return object.IsNull() ? "null" : "?";
    GBuffer bytes;
    GMemoryOutStream out(&bytes);
    native->Write(out, nullptr);
    return GBuffer::ToStdString(bytes);
}

} // namespace

// An object the table knows the extent of (the gap to the next object or section) is read with
// a first read of that size instead of a whole piece; the objects are the same either way, also
// where the gap lies about the object (an entry pointing into the middle of another, so that
// the object runs past its gap), and a stream's data is read as before.
TEST_F(GANativeObjectFactoryTest, FirstReadSizedToTheObjectReadsTheSameObjects) {
    FixtureFile file;
    std::string longArray = "[";
    for (int32_t i = 0; i < 900; ++i)
        longArray += " " + std::to_string(i * 7);
    longArray += " ]";
    const int64_t one = file.Add("1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj");
    const int64_t two =
        file.Add("2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 /Names (two) >>\nendobj");
    const int64_t three = file.Add("3 0 obj\n" + longArray + "\nendobj");
    const int64_t four = file.Add("4 0 obj\n<< /Length 5 >>\nstream\nhello\nendstream\nendobj");
    const int64_t five = file.Add("5 0 obj\n<< /A [1 2 3] /B << /C (x) >> /Pad (" +
                                  std::string(200, 'p') + ") /Last true >>\nendobj");
    const int64_t six = file.Add("6 0 obj 42 endobj");
    Open(file);
    InUse(1, one);
    InUse(2, two);
    InUse(3, three);
    InUse(4, four);
    InUse(5, five);
    InUse(6, six);
    // A bogus entry a few bytes into object 5 leaves it a gap far shorter than itself.
    InUse(9, five + 12);
    const uint32_t numbers[] = {1, 2, 3, 4, 5, 6, 9};
    EXPECT_EQ(mDoc->mXRef.GetObjectExtent(ANativeObjectFactoryId(1)), two - one);
    EXPECT_EQ(mDoc->mXRef.GetObjectExtent(ANativeObjectFactoryId(5)), 12);
    EXPECT_EQ(mDoc->mXRef.GetObjectExtent(ANativeObjectFactoryId(7)), -1);
    GANativeObjectFactory& factory = Start("<< /Size 10 /Root 1 0 R >>");
    std::vector<std::string> sized, whole;
    uint64_t askedSized = 0, askedWhole = 0;
    for (const bool on : {true, false}) {
        GAParseContext::SetFirstReadSized(on);
        factory.ReleaseUnusedObjects();
        const uint64_t before = GAParseContext::GetBytesAsked();
        std::vector<std::string>& texts = on ? sized : whole;
        for (const uint32_t number : numbers) {
            const GAObject object = factory.ReloadObject(ANativeObjectFactoryId(number));
            texts.push_back(WrittenText(object));
            if (object.GetType() == GAObjectImp::kStream)
                texts.back() +=
                    " data " + GBuffer::ToStdString([&] {
                        std::unique_ptr<GInStream> data(object->AsStream()->OpenData(false));
                        GBuffer bytes;
                        data->CopyAllTo(bytes);
                        return bytes;
                    }());
        }
        (on ? askedSized : askedWhole) = GAParseContext::GetBytesAsked() - before;
    }
    GAParseContext::SetFirstReadSized(true);
    ASSERT_EQ(sized.size(), whole.size());
    for (size_t i = 0; i < sized.size(); ++i)
        EXPECT_EQ(sized[i], whole[i]) << "object " << numbers[i];
    EXPECT_NE(whole[2].find(" 6293"), std::string::npos) << "the long array is whole";
    EXPECT_NE(whole[3].find("data hello"), std::string::npos);
    EXPECT_NE(whole[4].find("/Last true"), std::string::npos) << "object 5 runs past its gap";
    // Seven whole pieces before; now about the file's size.
    EXPECT_GE(askedWhole, 7u * GAParseContext::kReadPiece);
    EXPECT_LT(askedSized, askedWhole / 2);
}

namespace {

// The identity word and generation of every native object of the tree, containers first.
void AppendTreeIdentities(GAObjectImp* object, std::string& out) {
    GAObjectNativeImp* native = GAObjectNativeImp::FromObject(object);
    if (!native) {
        out += "- ";
        return;
    }
    out +=
        std::to_string(native->GetRefWord()) + "/" + std::to_string(native->GetGeneration()) + " ";
    if (GAArrayImp* array = object->AsArray()) {
        for (int32_t i = 0; i < array->GetCount(); ++i)
            AppendTreeIdentities(array->Get(i).GetImp(), out);
    } else if (object->GetType() == GAObjectImp::kDict) {
        auto* dict = static_cast<GADictNativeImp*>(object->AsDict());
        for (int32_t slot = dict->NextSlot(0); slot >= 0; slot = dict->NextSlot(slot + 1))
            AppendTreeIdentities(dict->StoredAtSlot(slot), out);
    } else if (object->GetType() == GAObjectImp::kStream) {
        AppendTreeIdentities(object->AsStream()->GetDict().GetImp(), out);
    }
}

// The written text and tree identities of the objects numbers read in turn from factory,
// numbered while parsing (numbered) and by the walk (walked), the objects let go before each
// way; an object that throws gives its error instead.
void ReadIdentitiesBothWays(GANativeObjectFactory& factory, std::initializer_list<uint32_t> numbers,
                            std::string& numbered, std::string& walked) {
    for (const bool on : {true, false}) {
        GAParseContext::SetNumberedWhileBuilding(on);
        std::string& text = on ? numbered : walked;
        factory.ReleaseUnusedObjects();
        for (const uint32_t number : numbers) {
            try {
                const GAObject object = factory.GetObject(number, 0);
                text += WrittenText(object) + ": ";
                AppendTreeIdentities(object.GetImp(), text);
            } catch (const GAException& e) {
                text += "throws " + std::to_string(e.GetErrorId()) + "; ";
            }
        }
    }
    GAParseContext::SetNumberedWhileBuilding(true);
}

} // namespace

// The objects of an object stream are parsed with their number for their direct objects, as
// those of an indirect object are; before, each was walked when it took its identity. Read whole
// or object by object, every object and each of its direct objects has the same identity
// either way.
TEST_F(GANativeObjectFactoryTest, ObjectStreamObjectsNumberedWhileParsingAsByTheWalk) {
    FixtureFile file;
    const std::string bodies = "(ten) [11 [/N << /A 1 >>]] << /T 12 /K [1 2] /D << /E [/F] >> >> "
                               "<< /Type /Page /MediaBox [0 0 5 5] >> 42";
    std::string table;
    for (const auto& [number, body] :
         std::vector<std::pair<int, std::string>>{{10, "(ten)"},
                                                  {11, "[11 [/N << /A 1 >>]]"},
                                                  {12, "<< /T 12 /K [1 2] /D << /E [/F] >> >>"},
                                                  {13, "<< /Type /Page /MediaBox [0 0 5 5] >>"},
                                                  {14, "42"}})
        table += std::to_string(number) + " " + std::to_string(bodies.find(body)) + " ";
    const int64_t stream =
        file.AddObjectStream(20, "/N 5 /First " + std::to_string(table.size()), table, bodies);
    Open(file);
    InUse(20, stream);
    for (uint32_t number : {10u, 11u, 12u, 13u, 14u})
        Compressed(number, 20);
    GANativeObjectFactory& factory = Start();
    std::string numbered, walked;
    ReadIdentitiesBothWays(factory, {12u, 10u, 11u, 13u, 14u}, numbered, walked);
    EXPECT_EQ(numbered, walked);
    EXPECT_EQ(walked.find("throws"), std::string::npos) << walked;
    EXPECT_NE(walked.find("12 0 obj"), std::string::npos) << walked;
    // The direct objects of object 12 have its number (and the direct flag).
    EXPECT_NE(walked.find(std::to_string(GAObjectId::kDirectBit | 12) + "/0 "), std::string::npos);
}

// Objects of object streams that are no plain objects there, read whole and, from a table that
// breaks off, object by object: a stream, whose dictionary takes the number; an object with a
// header of its own, which is no object of the stream; references, which keep their targets.
// Each has the same identities numbered while parsing as by the walk.
TEST_F(GANativeObjectFactoryTest, OddObjectStreamObjectsNumberedWhileParsingAsByTheWalk) {
    FixtureFile file;
    const std::vector<std::pair<uint32_t, std::string>> objects{
        {10, "<< /Length 1 /D << /E [1] >> >> stream\nx\nendstream"},
        {11, "11 0 obj [1 [2]] endobj"},
        {12, "[1 2 0 R << /R 3 0 R /S [4 0 R] >>]"},
        {13, "<< /K [1] /K << /L [2] >> >>"}};
    std::string bodies, table;
    for (const auto& [number, body] : objects) {
        table += std::to_string(number) + " " + std::to_string(bodies.size()) + " ";
        bodies += body + " ";
    }
    const std::string first = " /First " + std::to_string(table.size());
    // The second stream's table promises more pairs than it holds.
    const int64_t whole = file.AddObjectStream(20, "/N 4" + first, table, bodies);
    const int64_t cut = file.AddObjectStream(21, "/N 9" + first, table, bodies);
    for (const int64_t container : {whole, cut}) {
        const uint32_t containerNumber = container == whole ? 20 : 21;
        SCOPED_TRACE("object stream " + std::to_string(containerNumber));
        Open(file);
        InUse(20, whole);
        InUse(21, cut);
        for (const auto& object : objects)
            Compressed(object.first, containerNumber);
        GANativeObjectFactory& factory = Start();
        std::string numbered, walked;
        ReadIdentitiesBothWays(factory, {12u, 10u, 11u, 13u}, numbered, walked);
        EXPECT_EQ(numbered, walked);
        EXPECT_NE(walked.find("10 0 obj"), std::string::npos) << walked;
        // The stream's dictionary and the dictionary in it carry the stream's number.
        EXPECT_NE(walked.find(std::to_string(GAObjectId::kDirectBit | 10) + "/0 " +
                              std::to_string(GAObjectId::kDirectBit | 10) + "/0 "),
                  std::string::npos)
            << walked;
    }
}

// Offsets in the table count from the header, so that bytes ahead of it move every object; an
// entry at the largest offset a table can hold lies past any file. The extent of the objects
// before it still ends at the file's end (nothing is added to such an offset on the way), and
// the object at it is no object.
TEST_F(GANativeObjectFactoryTest, ExtentsBeyondBytesAheadOfTheHeaderAndOffsetsPastAnyFile) {
    const std::string before = "junk ahead of the header\n";
    FixtureFile file(before);
    const int64_t ahead = static_cast<int64_t>(before.size());
    const int64_t one = file.Add("1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj") - ahead;
    const int64_t two = file.Add("2 0 obj\n[1 2 3]\nendobj") - ahead;
    Open(file);
    InUse(1, one);
    InUse(2, two);
    InUse(3, std::numeric_limits<int64_t>::max());
    InUse(4, std::numeric_limits<int64_t>::max() - ahead + 1);
    EXPECT_EQ(mDoc->mXRef.GetObjectExtent(ANativeObjectFactoryId(1)), two - one);
    EXPECT_GT(mDoc->mXRef.GetObjectExtent(ANativeObjectFactoryId(2)), 0);
    GANativeObjectFactory& factory = Start("<< /Size 5 /Root 1 0 R >>");
    for (const bool sized : {true, false}) {
        SCOPED_TRACE(sized ? "first read sized" : "whole pieces");
        GAParseContext::SetFirstReadSized(sized);
        factory.ReleaseUnusedObjects();
        EXPECT_EQ(WrittenText(factory.ReloadObject(ANativeObjectFactoryId(1))),
                  "\r1 0 obj\r<< /Pages 2 0 R /Type /Catalog\r>>\rendobj");
        EXPECT_EQ(WrittenText(factory.ReloadObject(ANativeObjectFactoryId(2))),
                  "\r2 0 obj\r[ 1 2 3\r]\rendobj");
        EXPECT_TRUE(factory.ReloadObject(ANativeObjectFactoryId(3)).IsNull());
        EXPECT_TRUE(factory.ReloadObject(ANativeObjectFactoryId(4)).IsNull());
    }
    GAParseContext::SetFirstReadSized(true);
}
