// Page slices: their stored form as qpdf and zlib read it, reading it back, and the refusal of
// damaged stored slices.

#include "report/database/GrRDBSlicePage.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRecord.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrAnyObjectID.h"
#include "report/values/GrValueNumber.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/ConfigurationFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using reportconfig::ConfigurationTest;

const GName kGrRDBSlicePageInstances("Instances");

GPathName GrRDBSlicePagePathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// A newline at the end of the text adds no empty last line: "a\nb\n" gives two lines. That is why
// the count of lines can be compared with the count of slices.
std::vector<std::string> GrRDBSlicePageLines(const std::string& text) {
    std::istringstream lines(text);
    std::vector<std::string> out;
    for (std::string line; std::getline(lines, line);)
        out.push_back(line);
    return out;
}

// Every page slice belongs to a document slice of a report database.
struct SliceOwner {
    explicit SliceOwner(const GADoc& document) : slice(document, &database) {}
    GrConfigurationPool& Pool() { return database.GetConfigurationPool(); }

    // Declared before the slice on purpose: the slice receives its address on construction and is
    // destroyed first.
    GrReportDatabase database;
    GrRDBSliceDoc slice;
};

// One value with one object id is enough to make a record count as filled, so that it is stored
// and marks its slice as changed.
void GrRDBSlicePageReport(GrRecord* record, int32_t object) {
    record->AddValue(kGrRDBSlicePageInstances, new GrValueNumber(1),
                     GrObjectIDPtr(new GrAnyObjectID(object)));
}

// An id that notes the current page slice whenever it is resolved or written: ids resolve and
// write themselves against the page they were found on.
class WitnessID : public GrAnyObjectID {
public:
    // Takes the address of the caller's list. The 7 is only an object number for the base class;
    // no check looks at it.
    explicit WitnessID(std::vector<GrRDBSlicePage*>* seen) : GrAnyObjectID(7), mSeen(seen) {}
    GAObject Write(const GADoc& doc) const override {
        // Noted first, then the base class writes the id as usual, so the stored form is that of
        // an ordinary object id.
        mSeen->push_back(GrReportDatabase::CurrentPageSlice());
        return GrAnyObjectID::Write(doc);
    }
    // Only takes the note; the base class is not called, so this id does no resolving of its own.
    void Resolve() override { mSeen->push_back(GrReportDatabase::CurrentPageSlice()); }
    // The copy gets the same list, so ids that a record clones still report to the test. An
    // inherited Clone would not promise another witness.
    GrObjectIDPtr Clone() const override { return GrObjectIDPtr(new WitnessID(mSeen)); }

private:
    // Borrowed, not owned: the list has to outlive this id and its clones.
    std::vector<GrRDBSlicePage*>* mSeen;
};

class PageSliceTest : public ConfigurationTest {
protected:
    // A stored slice as another run would have left it; each test damages one part.
    GADict StoredSlice(const GBuffer& signature, bool flate = true) const {
        // Index 6, version 3 and kinds 2 and 14 all differ from what a slice made for a page
        // starts with (version 0, no kinds), so a part that was not read shows up. There is no
        // Records entry, which reads back as a null record collection.
        const GADict slice = IndirectDict();
        slice.Put("Type", Name("PageSlice"));
        slice.Put("PageIndex", Number(6));
        // The signature's version is kept in the dictionary of its stream, not in the slice's own
        // dictionary.
        const GADict streamDict = Dict();
        streamDict.Put("Version", Number(3));
        // Left empty when flate is false, which leaves the stream without a filter.
        GTable<GAFilter> filters;
        if (flate)
            filters.Append(MakeFlateFilter(1, 1, 1, 8));
        slice.Put("Signature", GAStream(mDoc, streamDict, signature, false, filters));
        const GAArray kinds(mDoc, GAObjectImp::kCreateDirect);
        kinds.Append(Number(2));
        kinds.Append(Number(14));
        slice.Put("AnnotSignature", kinds);
        return slice;
    }
};

TEST_F(PageSliceTest, StoredFormAsQpdfReadsIt) {
    QZV_NEED_TOOLS("qpdf", "/usr/bin/python3");
    SliceOwner owner(mDoc);
    GrRecordConfiguration* configuration = owner.Pool().CreateConfiguration(3, false);
    // A slice made for a page always stores its records, even none.
    GrRDBSlicePage empty(0, &owner.slice);
    // Index 4 and a single record set this slice apart from the empty one; the object number 9 is
    // not checked afterwards.
    GrRDBSlicePage reported(4, &owner.slice);
    GrRDBSlicePageReport(reported.GetRecord(configuration), 9);
    // A stored slice keeps its signature, version and annotation kinds, and stores no records
    // until it is given some.
    GrRDBSlicePage read(StoredSlice(GBuffer("sig\x01")), &owner.slice);

    const GAArray slices(mDoc, GAObjectImp::kCreateDirect);
    // The order here fixes the order of the script's lines and the positions read back below: 0 is
    // empty, 1 has a record, 2 came from a stored slice.
    for (GrRDBSlicePage* slice : {&empty, &reported, &read})
        slices.Append(slice->Write(mDoc));
    mDoc.GetRoot().Put("Slices", slices);
    // An empty page tree gives the catalog its required Pages entry, so that qpdf's check can
    // pass.
    const GADict pages = IndirectDict();
    pages.Put("Type", Name("Pages"));
    pages.Put("Kids", GAArray(mDoc, GAObjectImp::kCreateDirect));
    pages.Put("Count", Number(0));
    mDoc.GetRoot().Put("Pages", pages);

    scratch::ScratchFolder folder;
    const std::string file = folder.Path("slices.pdf");
    mDoc.Save(GADocSaveParams(GrRDBSlicePagePathOf(file), 0, 0, 0));
    std::string output;
    // Error output is folded into the normal output, so a failed check shows qpdf's complaints in
    // the test message.
    ASSERT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0) << output;
    ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                       "/tests/report/database/describe_page_slices.py '" +
                                           file + "' Slices",
                                       &output),
              0)
        << output;
    // Flate without a predictor writes no DecodeParms. The records themselves are the record
    // tests' concern; here only their place counts.
    const std::vector<std::string> lines = GrRDBSlicePageLines(output);
    // Stops the test here if the count is off, because the checks below index the lines directly.
    ASSERT_EQ(lines.size(), 3u) << output;
    EXPECT_EQ(lines[0], "<</AnnotSignature [] /PageIndex number 0 /Records [] /Signature stream "
                        "<</Filter name /FlateDecode /Version number 0>> data <> /Type name "
                        "/PageSlice>>");
    // The record in the middle is left open: only the text up to where it starts and from where it
    // ends is compared.
    const std::string reportedStart = "<</AnnotSignature [] /PageIndex number 4 /Records [<<";
    const std::string reportedEnd = ">>] /Signature stream <</Filter name /FlateDecode /Version "
                                    "number 0>> data <> /Type name /PageSlice>>";
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the line begins with the prefix.
    EXPECT_EQ(lines[1].rfind(reportedStart, 0), 0u) << lines[1];
    // Guards the subtraction in the next check: on a shorter line the unsigned difference would
    // wrap round and substr would throw.
    ASSERT_GT(lines[1].size(), reportedEnd.size());
    EXPECT_EQ(lines[1].substr(lines[1].size() - reportedEnd.size()), reportedEnd) << lines[1];
    // The data are the letters s, i, g (73, 69, 67) followed by the byte 01. There is no Records
    // entry, while the slice made for page 0 has an empty one.
    EXPECT_EQ(lines[2], "<</AnnotSignature [number 2, number 14] /PageIndex number 6 /Signature "
                        "stream <</Filter name /FlateDecode /Version number 3>> data <73696701> "
                        "/Type name /PageSlice>>");

    // Read back from the file, each slice keeps what it stored.
    const GADoc reopened =
        GADocFactory::GetDefault()->OpenDocument(GrRDBSlicePagePathOf(file), GBuffer(), false);
    {
        // The slices and handles taken from the reopened document end with this block, before it
        // is closed.
        const GAArray stored = reopened.GetRoot().GetArray("Slices");
        ASSERT_EQ(stored.GetCount(), 3);
        GrRDBSlicePage back(GADict(stored.Get(1)), &owner.slice);
        EXPECT_EQ(back.GetPageIndex(), 4);
        ASSERT_NE(back.GetRecordCollection(), nullptr);
        EXPECT_EQ(back.GetRecordCollection()->GetRecordCount(), 1);
        EXPECT_FALSE(back.IsChanged());
        // The trailing underscore is needed because signed is a C++ keyword.
        GrRDBSlicePage signed_(GADict(stored.Get(2)), &owner.slice);
        EXPECT_EQ(signed_.GetPageIndex(), 6);
        EXPECT_EQ(signed_.GetSignatureVersion(), 3);
        EXPECT_TRUE(signed_.GetSignatureBytes() == GBuffer("sig\x01"));
        ASSERT_EQ(signed_.GetAnnotationKinds().GetCount(), 2);
        EXPECT_EQ(signed_.GetAnnotationKinds()[1], 14);
        // Null rather than an empty collection, which is how a slice stored without records
        // differs from one that stored none.
        EXPECT_EQ(signed_.GetRecordCollection(), nullptr);
    }
    reopened.Close();
}

TEST_F(PageSliceTest, DamagedStoredSlicesAreRefused) {
    SliceOwner owner(mDoc);
    const struct {
        const char* name;
        // The dictionary is a handle, so a change made through the const reference reaches the
        // stored object that the constructor reads afterwards.
        std::function<void(const GADict&)> damage;
        bool wrongType; // else a general exception that names the fault
    } kCases[] = {
        {"no page index", [](const GADict& d) { d.Remove("PageIndex"); }, true},
        {"page index a string",
         [this](const GADict& d) {
             // The text is the right digit in the wrong type: a string is refused, not converted
             // to a number.
             d.Put("PageIndex", GAString(mDoc, GBuffer("6"), GAObjectImp::kCreateDirect));
         },
         true},
        {"no signature", [](const GADict& d) { d.Remove("Signature"); }, true},
        {"signature a dictionary", [this](const GADict& d) { d.Put("Signature", Dict()); }, true},
        {"annotation kind a name",
         [this](const GADict& d) {
             const GAArray kinds(mDoc, GAObjectImp::kCreateDirect);
             kinds.Append(Name("Link"));
             d.Put("AnnotSignature", kinds);
         },
         true},
        {"record not a dictionary",
         [this](const GADict& d) {
             const GAArray records(mDoc, GAObjectImp::kCreateDirect);
             records.Append(Number(1));
             d.Put("Records", records);
         },
         true},
        // 8 MB of zeros inflate from a few kilobytes.
        {"signature inflating beyond any page",
         [this](const GADict& d) {
             const GADict streamDict = Dict();
             GTable<GAFilter> filters;
             filters.Append(MakeFlateFilter(1, 1, 1, 8));
             // That is 8,388,608 bytes. The buffer below is given the length explicitly, since
             // text that ends at the first zero would be empty.
             const std::string zeros(8 * 1024 * 1024, '\0');
             d.Put("Signature",
                   GAStream(mDoc, streamDict, GBuffer(zeros.data(), int32_t(zeros.size())), false,
                            filters));
         },
         false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so the damage of one never reaches the next.
        const GADict stored = StoredSlice(GBuffer("sig"));
        c.damage(stored);
        if (c.wrongType)
            EXPECT_THROW(GrRDBSlicePage(stored, &owner.slice), GAExWrongObjectType);
        else
            EXPECT_THROW(GrRDBSlicePage(stored, &owner.slice), GException);
    }
}

// These faults are forgiven where those of the test above are not: a version that is no number
// reads as 0, and annotation kinds that are no array read as none, while the rest of the slice is
// still read. A wrong element inside the array of kinds is refused all the same.
TEST_F(PageSliceTest, LenientPartsOfAStoredSlice) {
    SliceOwner owner(mDoc);
    const struct {
        const char* name;
        std::function<void(const GADict&)> change;
        int32_t version;
        int32_t annotationKinds;
    } kCases[] = {
        {"as stored", [](const GADict&) {}, 3, 2},
        {"version a name",
         [this](const GADict& d) { d.GetStream("Signature").GetDict().Put("Version", Name("3")); },
         0, 2},
        {"annotation kinds a number",
         [this](const GADict& d) { d.Put("AnnotSignature", Number(2)); }, 3, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const GADict stored = StoredSlice(GBuffer("sig"));
        c.change(stored);
        GrRDBSlicePage slice(stored, &owner.slice);
        EXPECT_EQ(slice.GetSignatureVersion(), c.version);
        EXPECT_EQ(slice.GetAnnotationKinds().GetCount(), c.annotationKinds);
        // Reading is not a change.
        EXPECT_FALSE(slice.IsChanged());
        // The document slice is checked too, because a change to a page slice is passed on to it.
        EXPECT_FALSE(owner.slice.IsChanged());
    }
}

TEST_F(PageSliceTest, ChangesReachTheOwnerAndCommitClearsThem) {
    SliceOwner owner(mDoc);
    GrRecordConfiguration* configuration = owner.Pool().CreateConfiguration(3, false);
    GrRDBSlicePage slice(2, &owner.slice);
    // A new slice holds no change yet, so there is nothing to commit and the result is false.
    EXPECT_FALSE(slice.Commit());

    GrRDBSlicePageReport(slice.GetRecord(configuration), 5);
    EXPECT_TRUE(slice.IsChanged());
    EXPECT_TRUE(owner.slice.IsChanged());
    // Commit returns whether there was something to commit, and clears the mark as it does so. The
    // second call below therefore returns false.
    EXPECT_TRUE(slice.Commit());
    EXPECT_FALSE(slice.IsChanged());
    EXPECT_FALSE(slice.Commit());

    // Renumbering changes the slice and what is stored.
    owner.slice.SetChanged(false);
    // The slice was cleared by the commit and its owner by hand, so both marks checked next must
    // come from the new index, changed from 2 to 7.
    slice.SetPageIndex(7);
    EXPECT_TRUE(slice.IsChanged());
    EXPECT_TRUE(owner.slice.IsChanged());
    EXPECT_EQ(slice.Write(mDoc).GetNumber("PageIndex").GetInt(), 7);
}

TEST_F(PageSliceTest, APredecessorWithoutSignaturesLeavesNoBaseRecords) {
    // The predecessor belongs to the previous run's database, which holds a record the current
    // one would take as base if the pages matched.
    SliceOwner previous(mDoc);
    SliceOwner owner(mDoc);
    owner.database.SetPrevious(&previous.database);
    // The raw pointer is kept beside the holder for use in the checks; it owns nothing.
    GrRDBSlicePage* earlier = new GrRDBSlicePage(2, &previous.slice);
    GSharedObject<GrRDBSlicePage> held(earlier);
    GrRDBSlicePageReport(earlier->GetRecord(previous.Pool().CreateConfiguration(3, false)), 5);

    GrRDBSlicePage later(2, &owner.slice);
    // Created before the predecessor is set, so this covers linking records that already exist.
    GrRecord* record = later.GetRecord(owner.Pool().CreateConfiguration(3, false));
    // Both slices were made from a bare index and carry no signature. Equal indexes and equal
    // configurations are not enough: without signatures the pages do not match.
    EXPECT_FALSE(later.SetPredecessor(earlier));
    // A predecessor that does not match is still kept; only its records are withheld.
    EXPECT_EQ(later.GetPredecessor(), earlier);
    EXPECT_EQ(record->GetBaseRecords().GetCount(), 0);
    // One reference belongs to the holder above and one to the later slice, which gives its own
    // back when the predecessor is cleared.
    EXPECT_EQ(earlier->GetRefCount(), 2);
    EXPECT_TRUE(later.SetPredecessor(nullptr));
    EXPECT_EQ(earlier->GetRefCount(), 1);
    held = nullptr;
}

TEST_F(PageSliceTest, CommitAndWriteMakeTheSliceCurrentForItsIds) {
    SliceOwner owner(mDoc);
    GrRecordConfiguration* configuration = owner.Pool().CreateConfiguration(3, false);
    const struct {
        const char* name;
        std::function<void(GrRDBSlicePage&)> run;
    } kCases[] = {
        {"commit", [](GrRDBSlicePage& slice) { EXPECT_TRUE(slice.Commit()); }},
        {"write", [this](GrRDBSlicePage& slice) { slice.Write(mDoc); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Declared before the slice, so it still exists when the slice and the ids pointing to it
        // are destroyed.
        std::vector<GrRDBSlicePage*> seen;
        GrRDBSlicePage slice(3, &owner.slice);
        slice.GetRecord(configuration)
            ->AddValue(kGrRDBSlicePageInstances, new GrValueNumber(1),
                       GrObjectIDPtr(new WitnessID(&seen)));
        c.run(slice);
        // Without this the loop below would pass on an empty list, although no id had been asked
        // to resolve or write.
        ASSERT_FALSE(seen.empty());
        for (GrRDBSlicePage* current : seen)
            EXPECT_EQ(current, &slice);
        // The slice is current only for the length of the call; afterwards there is none, as
        // before it.
        EXPECT_EQ(GrReportDatabase::CurrentPageSlice(), nullptr);
    }
}

} // namespace
