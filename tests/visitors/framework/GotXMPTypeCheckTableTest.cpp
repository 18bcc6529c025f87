// The XMP type-check table: base types by edition, composite type names, the compiled edition
// tables (their counts per schema, and their names and value types cross-checked with the XMP
// tag tables of exiftool, read by exiftool_xmp_tags.pl), and property checks over hand-written
// packets whose expected answers exiftool confirms (exiftool -XMP:all -j).
#include "visitors/framework/GotXMPTypeCheckTable.h"

#include "model/resources/GOXMPMetadata.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "visitors/framework/GotXMPEditionTables.h"
#include "visitors/framework/GotXMPTypeCheck_Array.h"
#include "visitors/framework/GotXMPTypeCheck_Bag.h"
#include "visitors/framework/GotXMPTypeCheck_Seq.h"
#include "visitors/framework/GotXMPTypeCheck_Struct.h"
#include "visitors/framework/GotXMPTypeCheck_Text.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotxmptypechecktabletest {

// Namespaces are compared as exact strings, so the closing slash or "#" belongs to the key;
// without it a lookup finds nothing.
constexpr const char* kDC = "http://purl.org/dc/elements/1.1/";
constexpr const char* kXmp = "http://ns.adobe.com/xap/1.0/";
constexpr const char* kXmpMM = "http://ns.adobe.com/xap/1.0/mm/";
constexpr const char* kPDF = "http://ns.adobe.com/pdf/1.3/";
constexpr const char* kXmpRights = "http://ns.adobe.com/xap/1.0/rights/";
constexpr const char* kStRef = "http://ns.adobe.com/xap/1.0/sType/ResourceRef#";

std::string Str(const GBuffer& bytes) {
    return GBuffer::ToStdString(bytes);
}

// Registered properties per namespace URI.
std::map<std::string, int> CountsByNamespace(const GotXMPTypeCheckTable& table) {
    std::map<std::string, int> counts;
    const auto& properties = table.GetProperties();
    // Next(i) gives the first used index from i on and a negative number when there is none, so
    // the walk has to go on from i + 1.
    for (int32_t i = properties.Next(0); i >= 0; i = properties.Next(i + 1))
        ++counts[Str(properties.KeyAt(i).mNamespace)];
    return counts;
}

// The second constructor argument is the edition. With the first one false no schema is loaded,
// yet the base types, ResourceRef and array names built from them must still resolve.
TEST(GotXMPTypeCheckTableTest, WithoutPredefinedSchemasNoPropertyIsKnownButTypesResolve) {
    GotXMPTypeCheckTable table(false, 2016);
    EXPECT_EQ(table.PropertyCount(), 0);
    const GOXMPMetadata metadata(
        GBuffer("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl."
                "org/dc/elements/1.1/\" dc:format=\"text/plain\"/>"
                "</rdf:RDF></x:xmpmeta>"));
    ASSERT_TRUE(metadata.IsParsed());
    for (const char* name : {"format", "title", "nothing"}) {
        SCOPED_TRACE(name);
        // CheckProperty answers with a code. The tests here pin four: 0 when the value does not
        // have the property's type, 1 when it has, 2 when the packet lacks the property and 3 when
        // the table does not know it. The packet does hold dc:format, so a 3 for "format" shows
        // that an unknown property is reported whether or not it is present.
        EXPECT_EQ(table.CheckProperty(metadata, GBuffer(kDC), GBuffer(name)), 3);
        EXPECT_TRUE(table.GetPropertyType(GBuffer(kDC), GBuffer(name)).IsEmpty());
        EXPECT_TRUE(table.GetPropertyTypeCheck(GBuffer(kDC), GBuffer(name)).IsNull());
    }
    for (const char* name : {"Text", "seq Integer", "ResourceRef"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(table.GetTypeCheck(GBuffer(name)).IsNull());
    }
    // An array name need not be listed beforehand; asking for it builds the matching array check.
    EXPECT_NE(dynamic_cast<GotXMPTypeCheck_Seq*>(table.GetTypeCheck(GBuffer("seq Integer")).Get()),
              nullptr);
}

// The first word of a composite name picks the array kind and the rest is the item type, resolved
// in the same way. "seq bag Text" therefore gives a Seq whose item check is a Bag whose item check
// is that of Text.
TEST(GotXMPTypeCheckTableTest, NestedCompositeNamesResolveAndRegisterEveryLevel) {
    GotXMPTypeCheckTable table(false, 2004);
    const int32_t before = table.TypeCount();
    const GSharedObject<GotXMPTypeCheck> check = table.GetTypeCheck(GBuffer("seq bag Text"));
    ASSERT_FALSE(check.IsNull());
    const auto* seq = dynamic_cast<GotXMPTypeCheck_Seq*>(check.Get());
    ASSERT_NE(seq, nullptr);
    const auto* bag = dynamic_cast<GotXMPTypeCheck_Bag*>(seq->GetItemCheck().Get());
    ASSERT_NE(bag, nullptr);
    // The innermost check is the table's own Text object, not a second one like it.
    EXPECT_EQ(bag->GetItemCheck(), table.GetTypeCheck(GBuffer("Text")));
    // Two names are new, "bag Text" and "seq bag Text"; Text was already registered.
    EXPECT_EQ(table.TypeCount(), before + 2);
    // Both names are registered now: asking again finds the same objects.
    EXPECT_EQ(table.GetTypeCheck(GBuffer("seq bag Text")), check);
    EXPECT_EQ(table.GetTypeCheck(GBuffer("bag Text")).Get(), bag);
    EXPECT_EQ(table.TypeCount(), before + 2);
}

// Array keywords are lower case and followed by exactly one blank and a type name, and type names
// match by case, so "text" and "lang alt" fail. "open" is no array keyword. An item that does not
// resolve makes the whole name fail, as "bag seq Nothing" does at its innermost level. The table
// is loaded with the 2016 schemas so that the names fail against the fullest set of types.
TEST(GotXMPTypeCheckTableTest, NamesThatDoNotResolve) {
    GotXMPTypeCheckTable table(true, 2016);
    const int32_t before = table.TypeCount();
    for (const char* name : {"Seq Text", "seq  Text", "SEQ Text", "seq", "seq ", " Text", "text",
                             "seq Unknown", "open Choice", "bag seq Nothing", "lang alt", ""}) {
        SCOPED_TRACE(std::string("'") + name + "'");
        EXPECT_TRUE(table.GetTypeCheck(GBuffer(name)).IsNull());
    }
    // A failed lookup must leave nothing behind, not even the outer levels of "bag seq Nothing";
    // otherwise a later lookup of that name would find a check without a usable item.
    EXPECT_EQ(table.TypeCount(), before);
}

// The base types grow by threshold: the group of "String" comes with 2005 and the group of "Part"
// with 2016. An edition in between keeps what came before it, so 2010 has the first group and not
// the second, and 2020 has both. Loading the schemas must not change this.
TEST(GotXMPTypeCheckTableTest, BaseTypesByEdition) {
    struct Case {
        int32_t edition;
        bool string;
        bool part;
    };
    const Case cases[] = {{2004, false, false}, {2005, true, false}, {2016, true, true},
                          {2010, true, false},  {2020, true, true},  {1999, false, false}};
    for (const Case& c : cases) {
        for (const bool load : {false, true}) {
            SCOPED_TRACE("edition " + std::to_string(c.edition) + (load ? " with" : " without") +
                         " schemas");
            GotXMPTypeCheckTable table(load, c.edition);
            const GSharedObject<GotXMPTypeCheck> text = table.GetTypeCheck(GBuffer("Text"));
            ASSERT_FALSE(text.IsNull());
            // These names are aliases that share one check object with Text, so comparing handles
            // is enough to prove it.
            for (const char* name : {"AgentName", "Choice", "GUID", "Locale", "MIMEType",
                                     "ProperName", "URI", "URL", "XPath", "RenditionClass"})
                EXPECT_EQ(table.GetTypeCheck(GBuffer(name)), text) << name;
            // The comparison gives false for a null handle as well as for a different check, so an
            // edition without the name passes when the flag is false.
            for (const char* name : {"String", "points"})
                EXPECT_EQ(table.GetTypeCheck(GBuffer(name)) == text, c.string) << name;
            for (const char* name : {"Part", "FrameRate", "struct"})
                EXPECT_EQ(table.GetTypeCheck(GBuffer(name)) == text, c.part) << name;
            // These need checks of their own: a Date or Integer that shared the check of Text
            // would be treated as plain text.
            for (const char* name : {"Boolean", "Date", "Integer", "Real", "Lang Alt"}) {
                EXPECT_FALSE(table.GetTypeCheck(GBuffer(name)).IsNull()) << name;
                EXPECT_NE(table.GetTypeCheck(GBuffer(name)), text) << name;
            }
        }
    }
}

// Unlike the base types, the schemas load for an exact edition. The years before, between and
// after the known ones bring no properties and no structures, just the two extra aliases of Text.
TEST(GotXMPTypeCheckTableTest, OtherEditionWithSchemasAddsOnlyRationalAndGPSCoordinate) {
    for (const int32_t edition : {0, 2003, 2010, 2020}) {
        SCOPED_TRACE(edition);
        // A table without schemas serves as the baseline, so the test does not depend on how many
        // base types an edition has.
        GotXMPTypeCheckTable bare(false, edition);
        GotXMPTypeCheckTable table(true, edition);
        EXPECT_EQ(table.PropertyCount(), 0);
        EXPECT_EQ(table.TypeCount(), bare.TypeCount() + 2);
        EXPECT_TRUE(bare.GetTypeCheck(GBuffer("Rational")).IsNull());
        EXPECT_EQ(table.GetTypeCheck(GBuffer("Rational")), table.GetTypeCheck(GBuffer("Text")));
        EXPECT_EQ(table.GetTypeCheck(GBuffer("GPSCoordinate")),
                  table.GetTypeCheck(GBuffer("Text")));
        EXPECT_TRUE(table.GetTypeCheck(GBuffer("ResourceEvent")).IsNull());
    }
}

// ResourceRef exists even when no schema is loaded. Loading one must leave its fields as they are,
// and comparing whole sets catches an added field as well as a missing one.
TEST(GotXMPTypeCheckTableTest, ResourceRefKeepsItsBasicFieldsInEveryEdition) {
    for (const int32_t edition : {2004, 2005, 2016, 2010}) {
        for (const bool load : {false, true}) {
            SCOPED_TRACE(std::to_string(edition) + (load ? " with schemas" : " without"));
            GotXMPTypeCheckTable table(load, edition);
            const auto* ref = dynamic_cast<GotXMPTypeCheck_Struct*>(
                table.GetTypeCheck(GBuffer("ResourceRef")).Get());
            ASSERT_NE(ref, nullptr);
            std::set<std::string> names;
            for (const auto& field : ref->GetFields()) {
                EXPECT_EQ(Str(field.first.mNamespace), kStRef);
                EXPECT_FALSE(field.second.IsNull()) << Str(field.first.mName);
                names.insert(Str(field.first.mName));
            }
            EXPECT_EQ(names, (std::set<std::string>{"documentID", "filePath", "instanceID",
                                                    "renditionClass"}));
            const auto& fields = ref->GetFields();
            // GUID is one of the aliases of Text, so this is also the Text check of the table.
            EXPECT_EQ(fields.at(GotXMPFieldKey{GBuffer(kStRef), GBuffer("documentID")}),
                      table.GetTypeCheck(GBuffer("GUID")));
        }
    }
}

// The order of rows counts here: a type is looked up at the moment its row is read, so a row can
// refer to what earlier rows registered but not to what follows.
TEST(GotXMPTypeCheckTableTest, StructTablesKeepTheFirstDefinitionAndResolveFieldsWhenRead) {
    GotXMPTypeCheckTable table(false, 2016);
    // A "V" row opens a structure with its type name, namespace and prefix, the "F" rows after it
    // give its fields as name and type, and a row of nulls ends the table. The reader has no other
    // way to find the end.
    const GotXMPDefinitionRow rows[] = {
        {"V", "Pair", "http://ns.example.com/pair/", "pair"},
        {"F", "left", "Integer", nullptr},
        {"F", "right", "seq Pair", nullptr}, // not registered yet while its own fields are read
        {"V", "Pair", "http://ns.example.com/other/", "other"},
        {"F", "only", "Text", nullptr},
        {"V", "Empty", "http://ns.example.com/empty/", "empty"},
        {nullptr, nullptr, nullptr, nullptr},
    };
    table.RegisterStructTypes(rows);
    const auto* pair = dynamic_cast<GotXMPTypeCheck_Struct*>(table.GetTypeCheck("Pair").Get());
    ASSERT_NE(pair, nullptr);
    // Two fields, not three: the second "Pair" is ignored together with its field "only", which
    // must not slip into the first definition.
    ASSERT_EQ(pair->GetFields().size(), 2u);
    const GBuffer pairNS("http://ns.example.com/pair/");
    EXPECT_EQ(pair->GetFields().at(GotXMPFieldKey{pairNS, GBuffer("left")}),
              table.GetTypeCheck(GBuffer("Integer")));
    // The field keeps its key with a null check. Code that walks GetFields therefore has to allow
    // for a null handle.
    EXPECT_TRUE(pair->GetFields().at(GotXMPFieldKey{pairNS, GBuffer("right")}).IsNull());
    const auto* empty = dynamic_cast<GotXMPTypeCheck_Struct*>(table.GetTypeCheck("Empty").Get());
    ASSERT_NE(empty, nullptr);
    // A "V" row without fields still registers a type, which differs from a name that is unknown.
    EXPECT_TRUE(empty->GetFields().empty());

    // Properties: only new keys whose type resolves; "S" switches the namespace.
    const GotXMPDefinitionRow properties[] = {
        {"S", "http://ns.example.com/a/", "a", "A"},
        {"P", "p", "External", "Pair"},
        {"P", "p", "Internal", "Text"},
        {"P", "q", "Internal", "bag Nothing"},
        {"S", "http://ns.example.com/b/", "b", "B"},
        {"P", "p", "Internal", "alt Integer"},
        {nullptr, nullptr, nullptr, nullptr},
    };
    // The structures have to be registered first, because a property whose type does not resolve
    // is dropped: registered earlier, "p" of type "Pair" would be lost.
    table.RegisterProperties(properties);
    // Of the four "P" rows two count. The second "p" under a/ repeats a key and loses to the
    // first, "q" has a type that does not resolve, and "p" under b/ is a new key because the
    // namespace is part of it.
    EXPECT_EQ(table.PropertyCount(), 2);
    EXPECT_EQ(Str(table.GetPropertyType(GBuffer("http://ns.example.com/a/"), GBuffer("p"))),
              "Pair");
    EXPECT_TRUE(table.GetPropertyType(GBuffer("http://ns.example.com/a/"), GBuffer("q")).IsEmpty());
    EXPECT_EQ(Str(table.GetPropertyType(GBuffer("http://ns.example.com/b/"), GBuffer("p"))),
              "alt Integer");
    // The property's check and the one found by type name are the same object, so the array type
    // is registered once and shared.
    EXPECT_EQ(table.GetPropertyTypeCheck(GBuffer("http://ns.example.com/b/"), GBuffer("p")),
              table.GetTypeCheck(GBuffer("alt Integer")));
}

// The schemas of each edition with their property counts.
struct EditionCounts {
    int32_t edition;
    std::map<std::string, int> counts;
};

// Each edition starts as a copy of the one before and then overrides or adds counts, so a change
// to an early map carries over to the later ones unless they set that key again. The totals come
// to 169 for 2004, 274 for 2005 and 300 for 2016.
const std::vector<EditionCounts>& ExpectedCounts() {
    static const std::map<std::string, int> k2004 = {{kDC, 15},
                                                     {"http://ns.adobe.com/xap/1.0/rights/", 5},
                                                     {kXmpMM, 16},
                                                     {"http://ns.adobe.com/xap/1.0/bj/", 1},
                                                     {kPDF, 3},
                                                     {"http://ns.adobe.com/tiff/1.0/", 25},
                                                     {"http://ns.adobe.com/exif/1.0/", 79},
                                                     {kXmp, 9},
                                                     {"http://ns.adobe.com/xap/1.0/t/pg/", 2},
                                                     {"http://ns.adobe.com/photoshop/1.0/", 14}};
    // The function runs once, on the first call. It can use k2004 without a capture because that
    // map is static, and k2004 has to be declared above it so that it is filled by then.
    static std::map<std::string, int> k2005 = [] {
        std::map<std::string, int> counts = k2004;
        counts[kXmp] = 11;
        counts["http://ns.adobe.com/xap/1.0/t/pg/"] = 5;
        counts["http://ns.adobe.com/xmp/1.0/DynamicMedia/"] = 57;
        counts["http://ns.adobe.com/camera-raw-settings/1.0/"] = 41;
        counts["http://ns.adobe.com/exif/1.0/aux/"] = 2;
        return counts;
    }();
    static std::map<std::string, int> k2016 = [] {
        std::map<std::string, int> counts = k2005;
        counts[kPDF] = 4;
        counts[kXmpMM] = 19;
        counts["http://ns.adobe.com/photoshop/1.0/"] = 19;
        counts["http://ns.adobe.com/xmp/1.0/DynamicMedia/"] = 74;
        return counts;
    }();
    static const std::vector<EditionCounts> editions = {
        {2004, k2004}, {2005, k2005}, {2016, k2016}};
    return editions;
}

TEST(GotXMPTypeCheckTableTest, EachEditionRegistersItsSchemasWithTheirPropertyCounts) {
    for (const EditionCounts& e : ExpectedCounts()) {
        SCOPED_TRACE(e.edition);
        GotXMPTypeCheckTable table(true, e.edition);
        // Comparing whole maps fails on a namespace too many as well as on one that is missing or
        // has another count.
        EXPECT_EQ(CountsByNamespace(table), e.counts);
        int total = 0;
        for (const auto& entry : e.counts)
            total += entry.second;
        // PropertyCount must agree with the walk over the table, whose counts were just compared
        // with the same numbers.
        EXPECT_EQ(table.PropertyCount(), total);
    }
}

TEST(GotXMPTypeCheckTableTest, EditionStructureTypesResolveWithAllTheirFields) {
    struct Case {
        int32_t edition;
        std::vector<const char*> types;
    };
    // The lists build on one another because a later edition keeps the structures of the earlier
    // ones; a name belongs in the list of the edition that first brings it.
    const std::vector<const char*> k2004 = {
        "Dimensions", "Thumbnail", "ResourceEvent", "ResourceRef",    "Version",
        "Flash",      "OECF/SFR",  "CFAPattern",    "DeviceSettings", "Job"};
    std::vector<const char*> k2005 = k2004;
    for (const char* name : {"Colorant", "Font", "Time", "beatSpliceStretch", "Marker", "Media",
                             "ProjectLink", "resampleStretch", "Timecode", "timeScaleStretch"})
        k2005.push_back(name);
    std::vector<const char*> k2016 = k2005;
    for (const char* name : {"CuePointParam", "Track", "Ancestor", "Layer"})
        k2016.push_back(name);
    const Case cases[] = {{2004, k2004}, {2005, k2005}, {2016, k2016}};
    for (const Case& c : cases) {
        GotXMPTypeCheckTable table(true, c.edition);
        for (const char* name : c.types) {
            SCOPED_TRACE(std::to_string(c.edition) + " " + name);
            const auto* check =
                dynamic_cast<GotXMPTypeCheck_Struct*>(table.GetTypeCheck(GBuffer(name)).Get());
            ASSERT_NE(check, nullptr);
            EXPECT_FALSE(check->GetFields().empty());
            // A null check here means that a field's type was not registered when its row was
            // read, either because no row defines it or because its definition comes too late in
            // the table.
            for (const auto& field : check->GetFields())
                EXPECT_FALSE(field.second.IsNull()) << Str(field.first.mName);
        }
        // A later edition's structures are not in an earlier one.
        if (c.edition == 2004) {
            // Colorant first comes with 2005, and Track below with 2016; finding either one
            // earlier would mean that a later edition's table was loaded.
            EXPECT_TRUE(table.GetTypeCheck(GBuffer("Colorant")).IsNull());
        }
        if (c.edition == 2005) {
            EXPECT_TRUE(table.GetTypeCheck(GBuffer("Track")).IsNull());
        }
    }
    // Every property of every edition resolves to a check.
    for (const EditionCounts& e : ExpectedCounts()) {
        GotXMPTypeCheckTable table(true, e.edition);
        const auto& properties = table.GetProperties();
        // Rows whose type does not resolve never become properties, so this walk cannot notice
        // them; the counts in EachEditionRegistersItsSchemasWithTheirPropertyCounts do. What it
        // proves is that each registered type name still leads to a check.
        for (int32_t i = properties.Next(0); i >= 0; i = properties.Next(i + 1)) {
            const GotXMPPropertyKey& key = properties.KeyAt(i);
            EXPECT_FALSE(table.GetPropertyTypeCheck(key.mNamespace, key.mName).IsNull())
                << e.edition << " " << Str(key.mName);
        }
    }
}

// exiftool's reading of a tag, from exiftool_xmp_tags.pl.
struct ExiftoolTag {
    // The value format by exiftool's name, such as "lang-alt", "date" or "string".
    std::string writable;
    // "Seq", "Bag" or "Alt" for an array and "-" for a single value.
    std::string list;
    bool isStruct = false;
};

// Keyed by namespace URI and property name, the same pair the table uses, so entries of both can
// be looked up directly. The prefixes passed to the script have to cover each schema in
// ExpectedCounts; a schema left out would make its properties look unknown to exiftool.
std::map<std::pair<std::string, std::string>, ExiftoolTag> ExiftoolTags() {
    std::string output;
    const int status = shellcommand::RunCommand(
        "perl " QZV_SOURCE_DIR "/tests/visitors/framework/exiftool_xmp_tags.pl dc xmpRights xmpMM "
        "xmpBJ pdf tiff exif xmp xmpTPg photoshop xmpDM crs aux",
        &output);
    EXPECT_EQ(status, 0) << output;
    std::map<std::pair<std::string, std::string>, ExiftoolTag> tags;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string part; std::getline(fields, part, '\t');)
            f.push_back(part);
        // Lines without exactly five tab-separated parts are passed over. An empty last part is
        // not returned by getline, so the script has to print something in the struct column for
        // plain values too.
        if (f.size() == 5)
            tags[{f[0], f[1]}] = ExiftoolTag{f[2], f[3], f[4] == "struct"};
    }
    return tags;
}

// Whether exiftool's value format agrees with a simple (non-array) type of ours.
bool SimpleTypeAgrees(GotXMPTypeCheckTable& table, const std::string& type,
                      const ExiftoolTag& tag) {
    // Comes first because a language alternative is one simple type here, although its name
    // contains a blank.
    if (type == "Lang Alt")
        return tag.writable == "lang-alt";
    // The table decides whether a name is a structure, so new structure types need no entry here.
    if (dynamic_cast<GotXMPTypeCheck_Struct*>(table.GetTypeCheck(GBuffer(type.c_str())).Get()))
        return tag.isStruct;
    if (type == "Date")
        return tag.writable == "date";
    if (type == "Integer")
        return tag.writable == "integer";
    // Rational has to be handled by name: it shares the check of Text, so falling through to the
    // end would demand the format "string" for it.
    if (type == "Real" || type == "Rational")
        return tag.writable == "real" || tag.writable == "rational";
    if (type == "Boolean")
        return tag.writable == "boolean";
    // Text and the names that share its check.
    return table.GetTypeCheck(GBuffer(type.c_str())) == table.GetTypeCheck(GBuffer("Text")) &&
           tag.writable == "string" && !tag.isStruct;
}

// Properties where exiftool's tables part from the XMP specification, with the reason.
struct CrossCheckException {
    const char* ns;
    const char* name;
    const char* reason;
};

// Entries are matched by namespace and name, so one entry excuses the property in each edition
// that has it. The reason is there for the reader. An entry that matches no registered property
// makes the test below fail.
const std::vector<CrossCheckException> kCrossCheckExceptions = {
    {"http://ns.adobe.com/exif/1.0/", "LightSource",
     "a closed choice of integers; exiftool's entry carries only the names of the choices and no "
     "value format"},
    {"http://ns.adobe.com/exif/1.0/", "GPSMeasureMode",
     "a closed choice of the texts \"2\" and \"3\"; exiftool stores it as the integer"},
    {"http://ns.adobe.com/xmp/1.0/DynamicMedia/", "videoFrameRate",
     "an open choice of texts (\"24\", \"NTSC\", \"PAL\"); exiftool keeps a real"},
    {"http://ns.adobe.com/photoshop/1.0/", "DocumentAncestors",
     "an unordered array of Ancestor structures; exiftool flattens them to the ancestor IDs"},
    {"http://ns.adobe.com/xap/1.0/mm/", "Pantry",
     "items are structures of any fields (the generic \"struct\", checked as a simple value); "
     "exiftool knows a fixed set of their fields"},
    {"http://ns.adobe.com/pdf/1.3/", "Trapped",
     "a Boolean; exiftool also takes PDF's third answer \"Unknown\" and so keeps a text"},
};

TEST(GotXMPTypeCheckTableTest, EditionTablesAgreeWithExiftoolsXMPTags) {
    QZV_NEED_TOOLS("exiftool", "perl");
    const auto tags = ExiftoolTags();
    // Guards against a script that ran but printed little; a short list would otherwise show up as
    // properties exiftool seems not to know.
    ASSERT_GT(tags.size(), 500u);
    std::set<std::pair<std::string, std::string>> excepted;
    for (const CrossCheckException& e : kCrossCheckExceptions)
        excepted.insert({e.ns, e.name});
    // Collects the exceptions that were met in at least one edition, for the comparison after the
    // loops.
    std::set<std::pair<std::string, std::string>> exceptionsUsed;
    for (const EditionCounts& e : ExpectedCounts()) {
        GotXMPTypeCheckTable table(true, e.edition);
        const auto& properties = table.GetProperties();
        for (int32_t i = properties.Next(0); i >= 0; i = properties.Next(i + 1)) {
            const std::pair<std::string, std::string> key{Str(properties.KeyAt(i).mNamespace),
                                                          Str(properties.KeyAt(i).mName)};
            const std::string type = Str(properties.ValueAt(i));
            SCOPED_TRACE(std::to_string(e.edition) + " " + key.first + key.second + " " + type);
            if (excepted.count(key) != 0) {
                exceptionsUsed.insert(key);
                continue;
            }
            const auto found = tags.find(key);
            // An ASSERT, because the next line dereferences the iterator and must not be reached
            // with end().
            ASSERT_NE(found, tags.end()) << "exiftool does not know the property";
            const ExiftoolTag& tag = found->second;
            std::string item = type;
            std::string list = "-";
            const size_t blank = type.find(' ');
            // Splits an array type at its first blank: "seq Integer" gives the list "Seq" and the
            // item "Integer". Keywords other than seq and bag count as Alt, which is why "Lang
            // Alt" has to be kept out; it would otherwise be split into an array named "Lang" with
            // the item "Alt".
            if (type != "Lang Alt" && blank != std::string::npos) {
                const std::string keyword = type.substr(0, blank);
                list = keyword == "seq" ? "Seq" : keyword == "bag" ? "Bag" : "Alt";
                item = type.substr(blank + 1);
            }
            EXPECT_EQ(tag.list, list) << "list kind";
            EXPECT_TRUE(SimpleTypeAgrees(table, item, tag))
                << "exiftool: " << tag.writable << (tag.isStruct ? " struct" : "");
        }
    }
    // An exception that no longer applies is a stale entry.
    EXPECT_EQ(exceptionsUsed, excepted);
}

// A packet of one rdf:Description with the namespaces of the cases.
std::string CasePacket(const std::string& body) {
    // The three escaped bytes are the UTF-8 byte order mark that an XMP packet header carries in
    // its begin attribute. The body is inserted as it stands, so it has to be well-formed and may
    // use just the prefixes declared here.
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
           "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
           " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\""
           " xmlns:xmpMM=\"http://ns.adobe.com/xap/1.0/mm/\""
           " xmlns:stRef=\"http://ns.adobe.com/xap/1.0/sType/ResourceRef#\""
           " xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\""
           " xmlns:xmpRights=\"http://ns.adobe.com/xap/1.0/rights/\">" +
           body + "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
}

TEST(GotXMPTypeCheckTableTest, CheckPropertyOnHandWrittenPacketsAgreesWithExiftool) {
    // exiftool's sign that the value has the type, found in its JSON reading (exiftool -XMP:all
    // -j -struct -validate -warning): a language alternative gives one tag per language, a
    // structure is a JSON object, an invalid date draws a warning.
    enum class Sign { kNone, kPresent, kAbsent };
    struct Case {
        const char* name;
        int32_t edition;
        const char* ns;
        const char* property;
        const char* body;
        // The code CheckProperty has to return: 0 wrong type, 1 right type, 2 absent from the
        // packet, 3 unknown in this edition.
        int32_t expected;
        const char* exiftoolTag; // the tag exiftool reads, null when it reads none
        const char* sign;        // in exiftool's output exactly when the value has the type
        Sign signWhenTyped;
    };
    // The cases mostly come in pairs that differ in one thing. Usage terms show the failure a
    // simple text gives, which dc:title cannot show because it is normalised on reading. The two
    // Trapped cases use the same packet: the answer is 3 in 2005 and 1 in 2016, the edition in
    // which the pdf schema grows from three properties to four.
    const Case cases[] = {
        {"title as language alternative", 2005, kDC, "title",
         "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">T</rdf:li>"
         "<rdf:li xml:lang=\"de\">D</rdf:li></rdf:Alt></dc:title>",
         1, "Title", "\"Title-de\"", Sign::kPresent},
        // The toolkit reads a simple title as a language alternative of one x-default item.
        {"title as simple text, normalised on reading", 2005, kDC, "title",
         "<dc:title>T</dc:title>", 1, "Title", nullptr, Sign::kNone},
        // Its arrays of dc are brought to their form too.
        {"title as ordered array, normalised on reading", 2005, kDC, "title",
         "<dc:title><rdf:Seq><rdf:li>T</rdf:li><rdf:li>D</rdf:li></rdf:Seq></dc:title>", 1, "Title",
         nullptr, Sign::kNone},
        {"usage terms as language alternative", 2004, kXmpRights, "UsageTerms",
         "<xmpRights:UsageTerms><rdf:Alt><rdf:li xml:lang=\"x-default\">T</rdf:li>"
         "<rdf:li xml:lang=\"de\">D</rdf:li></rdf:Alt></xmpRights:UsageTerms>",
         1, "UsageTerms", "\"UsageTerms-de\"", Sign::kPresent},
        {"usage terms as simple text", 2004, kXmpRights, "UsageTerms",
         "<xmpRights:UsageTerms>T</xmpRights:UsageTerms>", 0, "UsageTerms", "\"UsageTerms-de\"",
         Sign::kPresent},
        {"create date in full form", 2016, kXmp, "CreateDate",
         "<xmp:CreateDate>2021-03-04T05:06Z</xmp:CreateDate>", 1, "CreateDate",
         "Invalid date/time format", Sign::kAbsent},
        {"create date without leading zeros", 2016, kXmp, "CreateDate",
         "<xmp:CreateDate>2021-3-4</xmp:CreateDate>", 0, "CreateDate", "Invalid date/time format",
         Sign::kAbsent},
        {"derived from as structure", 2004, kXmpMM, "DerivedFrom",
         "<xmpMM:DerivedFrom rdf:parseType=\"Resource\"><stRef:documentID>uuid:1</"
         "stRef:documentID><stRef:instanceID>uuid:2</stRef:instanceID></xmpMM:DerivedFrom>",
         1, "DerivedFrom", "\"DerivedFrom\": {", Sign::kPresent},
        {"derived from as simple text", 2004, kXmpMM, "DerivedFrom",
         "<xmpMM:DerivedFrom>uuid:1</xmpMM:DerivedFrom>", 0, "DerivedFrom", "\"DerivedFrom\": {",
         Sign::kPresent},
        {"trapped where the edition has no such property", 2005, kPDF, "Trapped",
         "<pdf:Trapped>True</pdf:Trapped>", 3, "Trapped", nullptr, Sign::kNone},
        {"trapped where it has one", 2016, kPDF, "Trapped", "<pdf:Trapped>True</pdf:Trapped>", 1,
         "Trapped", "\"Trapped\": true", Sign::kPresent},
        {"title absent", 2016, kDC, "title", "<dc:format>text/plain</dc:format>", 2, nullptr,
         nullptr, Sign::kNone},
    };
    // Without exiftool the table's answers are still checked, and just the comparison is left out.
    const bool withExiftool = testtools::CanCompareWith({"exiftool"});
    scratch::ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string packet = CasePacket(c.body);
        const GOXMPMetadata metadata{GBuffer(packet.c_str())};
        ASSERT_TRUE(metadata.IsParsed());
        GotXMPTypeCheckTable table(true, c.edition);
        EXPECT_EQ(table.CheckProperty(metadata, GBuffer(c.ns), GBuffer(c.property)), c.expected);
        if (!withExiftool)
            continue;
        // One file name serves for all the cases; each overwrites it before exiftool runs.
        const std::string file = folder.Path("case.xmp");
        scratch::WriteFile(file, packet);
        std::string output;
        ASSERT_EQ(shellcommand::RunCommand(
                      "exiftool -XMP:all -j -struct -validate -warning -a '" + file + "'", &output),
                  0);
        // The search leaves out the closing quote, so that a tag per language such as "Title-de"
        // would be found as well as "Title".
        if (c.exiftoolTag == nullptr) {
            EXPECT_EQ(output.find("\"Title"), std::string::npos) << output;
            continue;
        }
        // Here the closing quote is included, so the tag itself has to be there and not just a
        // longer name that begins with it.
        EXPECT_NE(output.find(std::string("\"") + c.exiftoolTag + "\""), std::string::npos)
            << output;
        // Has to come before the search below, because a null sign must not be passed to find.
        if (c.signWhenTyped == Sign::kNone)
            continue;
        const bool signFound = output.find(c.sign) != std::string::npos;
        // Both sides say whether the value has the type. A title with two languages: the sign is
        // found and should be present, so true on the left, and the code 1 gives true on the
        // right. The date 2021-3-4: the warning is found but should be absent, so false on the
        // left, and the code 0 gives false on the right.
        EXPECT_EQ(signFound == (c.signWhenTyped == Sign::kPresent), c.expected == 1) << output;
    }
}

} // namespace gotxmptypechecktabletest
