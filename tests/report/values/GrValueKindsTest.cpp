// The geometry, colour-space, ink, object, file and report-item values: stored forms as qpdf
// reads them, reading defaults, and the equality that decides which findings share an entry.

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "report/values/GrValueColorSpace.h"
#include "report/values/GrValueFileInfo.h"
#include "report/values/GrValueFormat.h"
#include "report/values/GrValueInkCoverage.h"
#include "report/values/GrValueObjectInfo.h"
#include "report/values/GrValueReader.h"
#include "report/values/GrValueRect.h"
#include "report/values/GrValueReportItemString.h"
#include "report/values/GrValueSize.h"
#include "report/values/GrValueTypeNames.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/values/ReportKindsFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using reportkinds::ReportKindsTest;
using reportkinds::UnitScope;
using reportvalues::PathOf;
using reportvalues::Utf8;
using GrValueKindsRect = GRectBase<double>;

// The kind the stored dictionary names, read from it.
GrValueRef ReadKind(const GAObject& stored) {
    GrValueRef value;
    // The type name alone chooses the object to create; the value then fills itself from the same
    // dictionary.
    const int32_t code = ValueTypeFromName(GADict(stored).GetName("Type").GetValue());
    switch (code) {
    case GrValue::kRect:
        value = new GrValueRect();
        break;
    case GrValue::kSize:
        value = new GrValueSize();
        break;
    case GrValue::kColorSpace:
        value = new GrValueColorSpace();
        break;
    case GrValue::kObjInfo:
        value = new GrValueObjectInfo();
        break;
    case GrValue::kFileInfo:
        value = new GrValueFileInfo();
        break;
    case GrValue::kReportItemString:
        value = new GrValueReportItemString();
        break;
    case GrValue::kInkCoverage:
        value = new GrValueInkCoverage();
        break;
    default:
        // Records the failure but does not leave the function, so the null handle is returned
        // explicitly.
        ADD_FAILURE() << "no kind " << code;
        return value;
    }
    // Runs only once the handle owns the value, so a Read that throws, as several tests expect,
    // still releases it.
    value->Read(stored);
    return value;
}

// Takes each ink with its level as a pair and keeps the given order, which Equals takes into
// account.
GrValueRef Ink(double area, std::initializer_list<std::pair<const char*, double>> inks) {
    GTable<GrValueInkCoverage::Ink> table;
    for (const auto& ink : inks)
        table.Append(GrValueInkCoverage::Ink{GString(ink.first), ink.second});
    return GrValueRef(new GrValueInkCoverage(area, table));
}

GrValueRef Space(GOColorSpaceResource* space) {
    GrValueColorSpace* value = new GrValueColorSpace();
    // Takes ownership before the space is set. The plain pointer stays in use because
    // SetColorSpace belongs to the derived class and not to the handle's type.
    GrValueRef handle(value);
    value->SetColorSpace(space);
    return handle;
}

TEST_F(ReportKindsTest, StoredFormsAsQpdfReadsThem) {
    QZV_NEED_TOOLS("qpdf", "/usr/bin/python3");
    const GrValueRef fileInfo(new GrValueFileInfo());
    // A dictionary with nothing but its type, so the long expected form below lists what reading
    // puts in place of missing entries.
    fileInfo->Read(Typed("FileInfo"));
    struct Case {
        GrValueRef value;
        const char* stored;
    };
    // Whole numbers lose their fraction, so 842.0 is stored as 842. Inks are stored as two
    // parallel arrays, which stay present when there are no inks, while an object without a box
    // leaves BBox out altogether. A colour space carries its name along as an id with the English
    // text, so the name can be read without working out the space again.
    const Case cases[] = {
        {GrValueRef(new GrValueRect(0, 0, 612, 792)),
         "<</Coordinates [number 0, number 0, number 612, number 792] /Type name /Rect>>"},
        {GrValueRef(new GrValueSize(595.5, 842.0)),
         "<</Coordinates [number 595.5, number 842] /Type name /Size>>"},
        {Ink(100, {{"Cyan", 0.5}, {"PANTONE 123 C", 0.25}}),
         "<</Area number 100 /Levels [number 0.5, number 0.25] /Names [string (Cyan), string "
         "(PANTONE 123 C)] /Type name /InkCoverage>>"},
        {Ink(0, {}), "<</Area number 0 /Levels [] /Names [] /Type name /InkCoverage>>"},
        {Space(GOObjectFactory::Instance()->GetDeviceGraySpace()),
         "<</ColorSpace name /DeviceGray /Name <</StringID number 5201031 /Type name /StringID "
         "/enUS string (Device grayscale color space)>> /Type name /ColorSpace>>"},
        {GrValueRef(new GrValueObjectInfo()), "<</Type name /ObjInfo>>"},
        {GrValueRef(new GrValueObjectInfo(GrValueKindsRect(1, 2, 3, 4))),
         "<</BBox [number 1, number 2, number 3, number 4] /Type name /ObjInfo>>"},
        {fileInfo,
         "<</DIPath string () /Encryption number 0 /HasJobTicket bool false /HasThumbnails "
         "string (latent) /IsLinearized bool false /LeftToRightReading bool false /Major number "
         "-1 /Minor number -1 /NumberOfPages number 0 /Permissions number 0 /PrinergyTrapped "
         "number 0 /Trapped name /Unknown /Type name /FileInfo /UniqueID [string (), string ()] "
         "/WasRepairedOnOpen bool false>>"},
    };
    const GAArray values = Array();
    for (const Case& c : cases)
        values.Append(c.value->Write(mDoc));
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("kinds.pdf");
    const std::vector<std::string> described = SaveAndDescribe(values, file);
    // The loops below index the cases by position, so a different number of results has to stop
    // the test here.
    ASSERT_EQ(described.size(), sizeof cases / sizeof cases[0]);
    for (size_t i = 0; i < described.size(); ++i) {
        SCOPED_TRACE(cases[i].stored);
        EXPECT_EQ(described[i], cases[i].stored);
    }

    // Read back from the file: the same values, except the colour space, which is a new
    // resource of the reopened document and therefore only equivalent.
    const GADoc reopened = GADocFactory::GetDefault()->OpenDocument(PathOf(file), GBuffer(), false);
    // SaveAndDescribe left the array under this key of the document's root, in the order of the
    // cases.
    const GAArray stored = reopened.GetRoot().GetArray("ReportValues");
    ASSERT_EQ(stored.GetCount(), static_cast<int32_t>(sizeof cases / sizeof cases[0]));
    for (int32_t i = 0; i < stored.GetCount(); ++i) {
        SCOPED_TRACE(cases[i].stored);
        // Goes through ReadValue and not the local ReadKind, so finding the right kind from the
        // stored type is tested as well.
        const GrValueRef read = ReadValue(stored.Get(i));
        ASSERT_FALSE(read.IsNull());
        EXPECT_TRUE(read->IsEquivalent(*cases[i].value));
        // Equal hashes are asked for only where the value itself comes back; the colour space
        // returns as another resource, and equivalence promises nothing about its hash.
        if (read->GetType() != GrValue::kColorSpace) {
            EXPECT_EQ(read->Hash(), cases[i].value->Hash());
        }
    }
    reopened.Close();
}

TEST_F(ReportKindsTest, GeometryReadsNormalisedAndComparesExactly) {
    const GADict stored = Typed("Rect");
    const GAArray coordinates = Array();
    // The far corner comes first: 100, 50, 0, 0. Reading has to swap the edges to give 0, 0, 100,
    // 50.
    for (const double edge : {100.0, 50.0, 0.0, 0.0})
        coordinates.Append(Number(edge));
    stored.Put("Coordinates", coordinates);
    const GrValueRef read = ReadKind(stored);
    EXPECT_TRUE(read->Equals(GrValueRect(GrValueKindsRect(0, 0, 100, 50))));

    // NaN is not equal to itself, so a rectangle with a NaN edge does not even equal one built
    // from the same numbers.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const GrValueRect fromInts(0, 0, 612, 792);
    const GrValueRect fromDoubles(GrValueKindsRect(0.0, 0.0, 612.0, 792.0));
    EXPECT_TRUE(fromInts.Equals(fromDoubles));
    EXPECT_EQ(fromInts.Hash(), fromDoubles.Hash());
    // Equal values must not come before each other in either direction, or a sorted lookup would
    // treat them as two.
    EXPECT_FALSE(fromInts.Less(fromDoubles));
    EXPECT_FALSE(fromDoubles.Less(fromInts));
    EXPECT_TRUE(GrValueRect(GrValueKindsRect(-0.0, 0, 1, 1))
                    .Equals(GrValueRect(GrValueKindsRect(0.0, 0, 1, 1))));
    // The two zeros compare equal but differ in their sign bit. A hash over the raw bytes would
    // separate two equal rectangles, so it must treat both zeros alike.
    EXPECT_EQ(GrValueRect(GrValueKindsRect(-0.0, 0, 1, 1)).Hash(),
              GrValueRect(GrValueKindsRect(0.0, 0, 1, 1)).Hash());
    EXPECT_FALSE(GrValueRect(GrValueKindsRect(nan, 0, 1, 1))
                     .Equals(GrValueRect(GrValueKindsRect(nan, 0, 1, 1))));
    EXPECT_TRUE(GrValueSize(10, 20).Equals(GrValueSize(10.0, 20.0)));
    EXPECT_FALSE(GrValueSize(10, 20).Equals(GrValueSize(20, 10)));
    // Sizes have no order: neither is less than the other although they differ. "Not less either
    // way" therefore does not mean equal for this kind, and Equals has to decide.
    EXPECT_FALSE(GrValueSize(10, 20).Less(GrValueSize(30, 40)));
    EXPECT_FALSE(GrValueSize(30, 40).Less(GrValueSize(10, 20)));
    // A size is never a rectangle, whatever its numbers.
    EXPECT_FALSE(GrValueRect(GrValueKindsRect(0, 0, 0, 0)).Equals(GrValueSize()));
}

TEST_F(ReportKindsTest, InkCoveragesCompareInOrderButHashAlike) {
    const GrValueRef cmyk = Ink(10, {{"Cyan", 1}, {"Magenta", 2}});
    // The same inks in reverse order. The hash ignores the order while Equals does not, which is
    // allowed: equal values must share a hash, but values that share one need not be equal.
    const GrValueRef mckj = Ink(10, {{"Magenta", 2}, {"Cyan", 1}});
    EXPECT_FALSE(cmyk->Equals(*mckj));
    EXPECT_EQ(cmyk->Hash(), mckj->Hash());
    // As with sizes, Less gives no order here, even between coverages that are not equal.
    EXPECT_FALSE(cmyk->Less(*mckj));
    EXPECT_FALSE(mckj->Less(*cmyk));
    EXPECT_TRUE(cmyk->Equals(*Ink(10, {{"Cyan", 1}, {"Magenta", 2}})));
    EXPECT_FALSE(cmyk->Equals(*Ink(11, {{"Cyan", 1}, {"Magenta", 2}})));

    // Levels shorter than names fail on the first missing level.
    const GADict stored = Typed("InkCoverage");
    stored.Put("Area", Number(1));
    const GAArray names = Array();
    names.Append(Text("Cyan"));
    names.Append(Text("Black"));
    const GAArray levels = Array();
    levels.Append(Number(0.5));
    stored.Put("Names", names);
    stored.Put("Levels", levels);
    // Two names but one level: Cyan gets 0.5, and the lookup for Black finds no number.
    EXPECT_THROW(ReadKind(stored), GAExWrongObjectType);
    // Extra levels are ignored.
    levels.Append(Number(0.25));
    levels.Append(Number(0.75));
    EXPECT_TRUE(ReadKind(stored)->Equals(*Ink(1, {{"Cyan", 0.5}, {"Black", 0.25}})));
}

TEST_F(ReportKindsTest, ColourSpacesAreNamedByTheirKind) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    const GAArray nchannelArray = Array();
    nchannelArray.Append(Name("DeviceN"));
    const GADict attributes = Dict();
    attributes.Put("Subtype", Name("NChannel"));
    const GAArray plainArray = Array();
    plainArray.Append(Name("DeviceN"));
    // The loop works on copies of the handles, which refer to the same arrays, so both originals
    // grow. Each one gets the ink names, the alternate space and the tint position, in the order a
    // DeviceN array requires.
    for (const GAArray& array : {nchannelArray, plainArray}) {
        const GAArray inks = Array();
        inks.Append(Name("Cyan"));
        array.Append(inks);
        array.Append(Name("DeviceCMYK"));
        array.Append(Dict());
    }
    // Comes after the loop because the attributes are the fifth element of a DeviceN array. Their
    // Subtype is the only difference between the two arrays, so it alone must turn the name into
    // NChannel.
    nchannelArray.Append(attributes);
    // These handles keep the two spaces alive, since the case table below holds plain pointers to
    // them.
    const GSharedObject<GOColorSpaceResource> nchannel(
        new reportkinds::FakeDeviceNSpace(nchannelArray));
    const GSharedObject<GOColorSpaceResource> deviceN(
        new reportkinds::FakeDeviceNSpace(plainArray));
    struct Case {
        GOColorSpaceResource* space;
        int32_t id;
        const char* name;
    };
    const Case cases[] = {
        {factory.GetDeviceGraySpace(), 5201031, "Device grayscale color space"},
        {factory.GetDeviceRGBSpace(), 5201032, "Device RGB color space"},
        {factory.GetDeviceCMYKSpace(), 5201033, "Device CMYK color space"},
        {nchannel.Get(), 5201045, "NChannel color space"},
        {deviceN.Get(), 5201039, "DeviceN color space"},
        {nullptr, 5201030, "Unknown color space"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GrValueColorSpace value;
        value.SetColorSpace(c.space);
        // The id and the text are checked separately: the id is what gets stored, and the text is
        // what a reader sees.
        EXPECT_EQ(value.GetNameID(), c.id);
        GString name;
        value.GetName(name);
        EXPECT_EQ(Utf8(name), c.name);
    }
    // A fresh value has no space and is named unknown.
    GString unknown;
    GrValueColorSpace().GetName(unknown);
    EXPECT_EQ(Utf8(unknown), "Unknown color space");

    // Two resources over identical arrays: equivalent, not equal.
    const GAArray first = Array();
    first.Append(Name("Pattern"));
    const GAArray second = Array();
    second.Append(Name("Pattern"));
    const GrValueRef a = Space(factory.GetColorSpaceResource(first, true));
    const GrValueRef b = Space(factory.GetColorSpaceResource(second, true));
    // Equals tells the two resources apart, while IsEquivalent looks at what they describe. The
    // last check asks for the first array again and must get an equal space.
    EXPECT_FALSE(a->Equals(*b));
    EXPECT_TRUE(a->IsEquivalent(*b));
    EXPECT_TRUE(a->Equals(*Space(factory.GetColorSpaceResource(first, true))));
    // Without a space a value writes nothing and equals only another such value.
    EXPECT_TRUE(GrValueColorSpace().Write(mDoc).IsNull());
    EXPECT_TRUE(GrValueColorSpace().IsEquivalent(GrValueColorSpace()));
    EXPECT_FALSE(GrValueColorSpace().IsEquivalent(*a));
}

TEST_F(ReportKindsTest, AreaNumbersInThePreferredUnit) {
    struct Case {
        int32_t unit;
        double area;
        const char* text;
    };
    // Areas come in square points. An inch has 72 points, so 72 x 72 = 5184 is one square inch and
    // 518.4 is a tenth. A centimetre has 72 / 2.54 = 28.3465 points, whose square is about 803.52.
    // In points, 0.4 is rounded to a whole number and shows as 0.
    const Case cases[] = {
        {reportkinds::kInches, 5184, "1"},    {reportkinds::kPoints, 5184, "5184"},
        {reportkinds::kInches, 518.4, "0.1"}, {reportkinds::kCentimetres, 803.5214, "1"},
        {reportkinds::kPoints, 0.4, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Sets the preferred unit for this pass only, so the next case starts without it.
        const UnitScope unit(c.unit);
        EXPECT_EQ(Utf8(FormatAreaNumber(c.area)), c.text);
    }
    // The units set in the loop ended with their passes, so this one is set anew. FormatArea adds
    // the unit's name to the number that FormatAreaNumber gives alone.
    const UnitScope unit(reportkinds::kInches);
    EXPECT_EQ(Utf8(FormatArea(5184)), "1 sq in");
}

TEST_F(ReportKindsTest, FileInfoReadsItsDefaults) {
    struct Case {
        const char* name;
        GADict stored;
        int32_t trapped;
        int32_t thumbnails;
    };
    const GADict bare = Typed("FileInfo");
    const GADict trappedUnknown = Typed("FileInfo");
    trappedUnknown.Put("Trapped", Name("Unknown"));
    const GADict trappedString = Typed("FileInfo");
    // Trapped counts only as a name, so this text reads as unknown. HasThumbnails is the other way
    // round and counts only as text, so "true" works here, while the name /true further down does
    // not.
    trappedString.Put("Trapped", Text("True"));
    trappedString.Put("HasThumbnails", Text("true"));
    const GADict trappedTrue = Typed("FileInfo");
    trappedTrue.Put("Trapped", Name("True"));
    trappedTrue.Put("HasThumbnails", Text("false"));
    const GADict thumbnailsName = Typed("FileInfo");
    thumbnailsName.Put("Trapped", Name("False"));
    thumbnailsName.Put("HasThumbnails", Name("true"));
    // A missing entry and one of the wrong kind end alike: unknown for trapped and some for
    // thumbnails. Reading does not throw for either.
    const Case cases[] = {
        {"bare", bare, GrValueFileInfo::kTrappedUnknown, GrValueFileInfo::kSomeThumbnails},
        {"trapped /Unknown", trappedUnknown, GrValueFileInfo::kTrappedUnknown,
         GrValueFileInfo::kSomeThumbnails},
        {"trapped as a string", trappedString, GrValueFileInfo::kTrappedUnknown,
         GrValueFileInfo::kAllThumbnails},
        {"trapped true", trappedTrue, GrValueFileInfo::kTrappedTrue,
         GrValueFileInfo::kNoThumbnails},
        {"thumbnails as a name", thumbnailsName, GrValueFileInfo::kTrappedFalse,
         GrValueFileInfo::kSomeThumbnails},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GrValueFileInfo value;
        value.Read(c.stored);
        EXPECT_EQ(value.GetTrapped(), c.trapped);
        EXPECT_EQ(value.GetThumbnails(), c.thumbnails);
        // None of the stored dictionaries has a reading direction, and reading turns a missing one
        // into false. A value that was not read starts with true, as checked after the loop.
        EXPECT_FALSE(value.GetLeftToRightReading());
        const GADict written(value.Write(mDoc));
        const char* trapped = c.trapped == GrValueFileInfo::kTrappedTrue    ? "True"
                              : c.trapped == GrValueFileInfo::kTrappedFalse ? "False"
                                                                            : "Unknown";
        // Unknown is written out as a name, even when the dictionary that was read had no Trapped
        // entry.
        EXPECT_TRUE(written.GetName("Trapped").EqualsChars(trapped));
    }
    EXPECT_TRUE(GrValueFileInfo().GetLeftToRightReading());

    // The relative path alone does not make another file.
    const GADict here = Typed("FileInfo");
    here.Put("DIPath", Text("/jobs/a.pdf"));
    here.Put("RelativeDIPath", Text("a.pdf"));
    const GADict there = Typed("FileInfo");
    there.Put("DIPath", Text("/jobs/a.pdf"));
    there.Put("RelativeDIPath", Text("../jobs/a.pdf"));
    const GADict other = Typed("FileInfo");
    other.Put("DIPath", Text("/jobs/b.pdf"));
    GrValueFileInfo a;
    a.Read(here);
    GrValueFileInfo b;
    b.Read(there);
    GrValueFileInfo c;
    c.Read(other);
    EXPECT_TRUE(a.Equals(b));
    // The hash has to leave the relative path out too, or two equal values would land in different
    // places of a hashed table.
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_FALSE(a.Equals(c));
    // Not a dictionary at all is an error.
    EXPECT_THROW(GrValueFileInfo().Read(Number(1)), GAExWrongObjectType);
}

TEST_F(ReportKindsTest, ObjectInfoKeepsOnlyABox) {
    const GADict zero = Typed("ObjInfo");
    const GADict notNumbers = Typed("ObjInfo");
    const GAArray names = Array();
    // Four elements, so the length fits a box and only their kind is wrong. The result is a value
    // without a box, not an exception.
    for (int32_t i = 0; i < 4; ++i)
        names.Append(Name("x"));
    notNumbers.Put("BBox", names);
    const GADict flipped = Typed("ObjInfo");
    const GAArray box = Array();
    for (const double edge : {10.0, 20.0, 0.0, 5.0})
        box.Append(Number(edge));
    flipped.Put("BBox", box);
    EXPECT_TRUE(ReadKind(zero)->Equals(GrValueObjectInfo()));
    EXPECT_TRUE(ReadKind(notNumbers)->Equals(GrValueObjectInfo()));
    // The corners were stored as 10, 20, 0, 5, so reading has to swap them to 0, 5, 10, 20, as it
    // does for a rectangle value.
    EXPECT_TRUE(ReadKind(flipped)->Equals(GrValueObjectInfo(GrValueKindsRect(0, 5, 10, 20))));
}

TEST_F(ReportKindsTest, ReportItemStringsShowTheirGroupings) {
    // Makes a new dictionary on each call, so the three stored items below do not share one. The
    // text is written into the dictionary itself, next to the id 0.
    const auto context = [&] {
        const GADict dict = Dict();
        dict.Put("StringID", Number(0));
        dict.Put("enUS", Text("%Pages% pages, %Name%"));
        return dict;
    };
    // Has a grouping for Name but none for Pages, to show what happens to a placeholder that
    // received no value.
    const auto groups = [&] {
        const GADict one = Dict();
        one.Put("Type", Name("GroupOne"));
        one.Put("Value", Text("Helvetica"));
        const GADict dict = Dict();
        dict.Put("Name", one);
        return dict;
    };
    const GADict stored = Typed("ReportItemString");
    stored.Put("Context", context());
    stored.Put("VariableGroups", groups());
    const GrValueRef item = ReadKind(stored);
    GString text;
    static_cast<const GrValueReportItemString&>(*item).GetText(text);
    // %Pages% has no grouping and becomes nothing, but the blank after it stays, so the text
    // starts with a space.
    EXPECT_EQ(Utf8(text), " pages, Helvetica");

    // Any two are one entry of a value table.
    const GrValueReportItemString empty;
    EXPECT_TRUE(item->Equals(empty));
    // Since any two of these are equal, they must all share one hash; a hash taken from the text
    // would break that.
    EXPECT_EQ(item->Hash(), 0u);
    EXPECT_EQ(empty.Hash(), 0u);

    // Context and VariableGroups are both required. Each is left out once, so neither exception
    // can come from the other entry.
    const GADict noGroups = Typed("ReportItemString");
    noGroups.Put("Context", context());
    EXPECT_THROW(ReadKind(noGroups), GAExWrongObjectType);
    const GADict noContext = Typed("ReportItemString");
    noContext.Put("VariableGroups", groups());
    EXPECT_THROW(ReadKind(noContext), GAExWrongObjectType);
}

} // namespace
