// PDF/A extension schema descriptions: the reading of description paths into records, the
// predefined schemas and value types, the description file, the copying of a description into a
// document and the checks, over hand-written packets and PDF/A files written by pikepdf
// (make_extension_schema_fixtures.py). exiftool reads the same descriptions for comparison
// (exiftool_schema_lines.py), and Python's xml.etree compares copied items with their source
// (xmp_schema_items.py).
#include "visitors/services/PDFAExtensionSchemas.h"

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "model/GODocument.h"
#include "model/resources/GOXMPMetadata.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/resources/XMPTestPackets.h"
#include "tests/pdf/native/ShellCommand.h"
#include "visitors/services/GOVExtensionSchemaPaneHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace pdfaextensionschemastest {

using S = PDFAExtensionSchemas;

// An invented namespace. No predefined set describes it, so what the checks know of it comes from
// the packet of the test.
constexpr const char* kPrintNS = "http://ns.example.com/print/1.0/";
constexpr const char* kPdfxidNS = "http://www.npes.org/pdfx/ns/id/";
// Named by its path in the source tree for the Python script. The class under test finds its
// description file through special folder 52, which the fixture points at the same folder.
const char* const kDescriptionFile =
    QZV_SOURCE_DIR "/Resources/xml/PDFAExtensionSchemasDescriptionSchemas.xml";

std::string Str(const GBuffer& bytes) {
    return GBuffer::ToStdString(bytes);
}

// A packet of one rdf:Description with the namespaces of the descriptions, holding the body.
std::string Packet(const std::string& body, const std::string& more = "") {
    // The second argument lands inside the start tag, so it must be attribute text with a leading
    // blank, such as " xmlns:prt=...". A body that uses a further prefix has to declare it there,
    // or the packet does not parse.
    return "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
           "<rdf:Description rdf:about=\"\""
           " xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\""
           " xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\""
           " xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\""
           " xmlns:pdfaType=\"http://www.aiim.org/pdfa/ns/type#\""
           " xmlns:pdfaField=\"http://www.aiim.org/pdfa/ns/field#\"" +
           more + ">" + body + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

// One complete list item with the four entries of a property; the description is always "d". The
// texts go in unescaped, so they must not contain markup characters.
std::string Property(const char* name, const char* type, const char* category) {
    return std::string("<rdf:li rdf:parseType=\"Resource\"><pdfaProperty:name>") + name +
           "</pdfaProperty:name><pdfaProperty:valueType>" + type +
           "</pdfaProperty:valueType><pdfaProperty:category>" + category +
           "</pdfaProperty:category><pdfaProperty:description>d</pdfaProperty:description>"
           "</rdf:li>";
}

std::string SchemaItem(const std::string& inner) {
    return "<rdf:li rdf:parseType=\"Resource\">" + inner + "</rdf:li>";
}

// Items are counted from 1 in the order they are joined, and that number becomes the key of the
// record in the table that is read.
std::string Schemas(const std::string& items) {
    return "<pdfaExtension:schemas><rdf:Bag>" + items + "</rdf:Bag></pdfaExtension:schemas>";
}

// The descriptions of a table as exiftool_schema_lines.py writes exiftool's reading, sorted.
std::vector<std::string> LinesOf(const PDFAExtSchemaTable& table) {
    std::vector<std::string> lines;
    // An entry gives a line only when its set flag is on. An empty text that was given thus
    // differs from an entry that is missing, which the text alone could not show. A line reads
    // like "1 property 2 name jobName".
    const auto add = [&](const std::string& at, const char* key, const GBuffer& text, uint8_t set) {
        if (set)
            lines.push_back(at + " " + key + " " + Str(text));
    };
    // Next(i) gives the first used position from i on and a negative number at the end. The
    // position serves to walk the table, and KeyAt turns it into the index that stood in the path;
    // the two need not agree.
    for (int32_t i = table.Next(0); i >= 0; i = table.Next(i + 1)) {
        const std::string at = std::to_string(table.KeyAt(i));
        const PDFAExtSchema& s = table.ValueAt(i);
        add(at, "schema", s.mSchema, s.mSchemaSet);
        add(at, "namespaceURI", s.mNamespaceURI, s.mNamespaceURISet);
        add(at, "prefix", s.mPrefix, s.mPrefixSet);
        for (int32_t j = s.mProperties.Next(0); j >= 0; j = s.mProperties.Next(j + 1)) {
            const std::string p = at + " property " + std::to_string(s.mProperties.KeyAt(j));
            const PDFAExtProperty& r = s.mProperties.ValueAt(j);
            add(p, "name", r.mName, r.mNameSet);
            add(p, "valueType", r.mValueType, r.mValueTypeSet);
            add(p, "category", r.mCategory, r.mCategorySet);
            add(p, "description", r.mDescription, r.mDescriptionSet);
        }
        for (int32_t j = s.mValueTypes.Next(0); j >= 0; j = s.mValueTypes.Next(j + 1)) {
            const std::string v = at + " valueType " + std::to_string(s.mValueTypes.KeyAt(j));
            const PDFAExtValueType& t = s.mValueTypes.ValueAt(j);
            add(v, "type", t.mType, t.mTypeSet);
            add(v, "namespaceURI", t.mNamespaceURI, t.mNamespaceURISet);
            add(v, "prefix", t.mPrefix, t.mPrefixSet);
            add(v, "description", t.mDescription, t.mDescriptionSet);
            for (int32_t k = t.mFields.Next(0); k >= 0; k = t.mFields.Next(k + 1)) {
                const std::string f = v + " field " + std::to_string(t.mFields.KeyAt(k));
                const PDFAExtProperty& r = t.mFields.ValueAt(k);
                add(f, "name", r.mName, r.mNameSet);
                add(f, "valueType", r.mValueType, r.mValueTypeSet);
                add(f, "description", r.mDescription, r.mDescriptionSet);
            }
        }
    }
    // Records are walked by table position and the script has its own order, so sorted lines are
    // needed for comparing the two vectors as wholes.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Empty lines are dropped, so a trailing newline adds no element: "a\n\nb\n" gives "a" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack its newline; it then runs to the end of the text, and the step
        // past the end stops the loop.
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string RunPython(const std::string& script, const std::string& arguments) {
    std::string output;
    // A fatal assertion cannot be used in a function that returns a value, so a failing script is
    // recorded and its output still returned. Error output is merged in, which puts the script's
    // own message into the report. The arguments go through a shell, so callers quote their paths.
    EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR "/tests/visitors/services/" + script +
                                           " " + arguments + " 2>&1",
                                       &output),
              0)
        << output;
    return output;
}

// ReadExtensionSchemas returns a table that the caller must give back. The destructor does so,
// also when a fatal assertion leaves the test early.
struct TableHolder {
    PDFAExtSchemaTable* table = nullptr;
    ~TableHolder() { S::DeleteExtensionSchemas(table); }
};

class PDFAExtensionSchemasTest : public ::testing::Test {
protected:
    // The resource folder of the source tree, which test programs do not find beside them.
    static void SetUpTestSuite() {
        // The folder is registered first because the description file is loaded from it during the
        // start; a later change would not be seen until everything is stopped and started again.
        RegisterSpecialFolder(52, pikepdffixtures::PathOf(QZV_SOURCE_DIR "/Resources/xml"));
        S::StartExtensionSchemas();
    }
    // Balances the start above. Starts are counted, so a test that stops the schemas has to start
    // them again before it ends.
    static void TearDownTestSuite() { S::StopExtensionSchemas(); }
};

TEST_F(PDFAExtensionSchemasTest, PathsFillTheirRecords) {
    PDFAExtSchemaTable table;
    int32_t errors = 0;
    GBuffer rest;
    PDFAExtSchema* schema = nullptr;
    // The step takes "pdfaExtension:schemas[1]/pdfaSchema:" off the path, creates the record with
    // key 1 and returns what is left. The rest is relative to that record.
    ASSERT_TRUE(S::ReadIndexedPathStep(
        table, GBuffer("pdfaExtension:schemas[1]/pdfaSchema:property[2]/pdfaProperty:name"),
        S::kSchemaPrefix, S::kSchemaSeparator, errors, rest, schema));
    EXPECT_EQ(Str(rest), "property[2]/pdfaProperty:name");
    // Goes on with the rest: "property[2]/" selects or creates property 2 in the schema, and
    // "name" is the entry that is set there.
    S::SetSchemaValue(*schema, rest, GBuffer("jobName"), errors);
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(table.Count(), 1);
    const PDFAExtSchema* one = table.Find(1);
    ASSERT_NE(one, nullptr);
    // A record comes into being with its flags off, and a value raises its own flag and no other.
    EXPECT_FALSE(one->mSchemaSet || one->mNamespaceURISet || one->mPrefixSet);
    EXPECT_EQ(one->mValueTypes.Count(), 0);
    ASSERT_EQ(one->mProperties.Count(), 1);
    const PDFAExtProperty* two = one->mProperties.Find(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(Str(two->mName), "jobName");
    EXPECT_TRUE(two->mNameSet);
    EXPECT_FALSE(two->mValueTypeSet || two->mCategorySet || two->mDescriptionSet);
}

TEST_F(PDFAExtensionSchemasTest, StepsReadTheirIndexForms) {
    struct Case {
        const char* path;
        bool read;
        int32_t key;
        const char* rest;
    };
    // Indices follow the C number forms: a leading 0 means octal, so 010 is 8; 0x1F is 31; a blank
    // or a sign in front is accepted. The limits of 32 bits are still read, and one step beyond
    // them is refused.
    const Case cases[] = {
        {"property[2]/pdfaProperty:name", true, 2, "name"},
        {"property[010]/pdfaProperty:name", true, 8, "name"},
        {"property[0x1F]/pdfaProperty:name", true, 31, "name"},
        {"property[ 7]/pdfaProperty:name", true, 7, "name"},
        {"property[-3]/pdfaProperty:name", true, -3, "name"},
        {"property[2147483647]/pdfaProperty:name", true, 2147483647, "name"},
        {"property[-2147483648]/pdfaProperty:name", true, INT32_MIN, "name"},
        // Beyond 32 bits: one error, no record.
        {"property[2147483648]/pdfaProperty:name", false, 0, ""},
        {"property[99999999999999999999]/pdfaProperty:name", false, 0, ""},
        {"property[0x100000000]/pdfaProperty:name", false, 0, ""},
        {"property[x]/pdfaProperty:name", false, 0, ""},
        {"property[]/pdfaProperty:name", false, 0, ""},
        {"property[2]pdfaProperty:name", false, 0, ""},
        {"property[2/pdfaProperty:name", false, 0, ""},
        {"propertx[2]/pdfaProperty:name", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each row has its own table, so the count below speaks for that row alone.
        PDFAExtPropertyTable table;
        int32_t errors = 0;
        GBuffer rest;
        PDFAExtProperty* record = nullptr;
        EXPECT_EQ(S::ReadIndexedPathStep(table, GBuffer(c.path), S::kPropertyPrefix,
                                         S::kPropertySeparator, errors, rest, record),
                  c.read);
        EXPECT_EQ(errors, c.read ? 0 : 1);
        // A refused step must not leave an empty record behind, since a check of the table would
        // later meet it as a schema or property without entries.
        EXPECT_EQ(table.Count(), c.read ? 1 : 0);
        if (c.read) {
            // The returned pointer is the record inside the table, not a copy, so values written
            // through it are found in the table.
            EXPECT_EQ(table.Find(c.key), record);
            EXPECT_EQ(Str(rest), c.rest);
        }
    }
}

TEST_F(PDFAExtensionSchemasTest, KeysAndCategoriesCountTheirErrors) {
    struct Case {
        const char* key;
        const char* value;
        int32_t errors;
        bool categorySet;
    };
    // A wrong category is counted but stored as it stands: "Internal" gives one error and is kept,
    // because only the lower-case words are accepted. An unknown key is counted and stores
    // nothing.
    const Case cases[] = {
        {"category", "internal", 0, true}, {"category", "external", 0, true},
        {"category", "Internal", 1, true}, {"category", "", 1, true},
        {"comment", "x", 1, false},        {"name", "n", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        PDFAExtProperty property;
        int32_t errors = 0;
        // The counter is passed by reference and added to, so one counter can collect the errors
        // of many calls.
        S::SetPropertyValue(property, GBuffer(c.key), GBuffer(c.value), errors);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(property.mCategorySet != 0, c.categorySet);
        if (c.categorySet) {
            EXPECT_EQ(Str(property.mCategory), c.value);
        }
        EXPECT_EQ(property.mDescriptionSet || property.mValueTypeSet, false);
    }
    // Unknown schema, value-type and field keys likewise.
    PDFAExtSchema schema;
    int32_t errors = 0;
    // Three of the four calls count an error: "comment" is no entry of a schema nor of a value
    // type, and a field, unlike a property, has no category. The last call is valid and adds none.
    S::SetSchemaValue(schema, GBuffer("comment"), GBuffer("x"), errors);
    S::SetSchemaValue(schema, GBuffer("valueType[1]/pdfaType:comment"), GBuffer("x"), errors);
    S::SetSchemaValue(schema, GBuffer("valueType[1]/pdfaType:field[1]/pdfaField:category"),
                      GBuffer("x"), errors);
    S::SetSchemaValue(schema, GBuffer("valueType[1]/pdfaType:field[1]/pdfaField:name"),
                      GBuffer("w"), errors);
    EXPECT_EQ(errors, 3);
    // Must hold before the next line follows the pointer.
    ASSERT_NE(schema.mValueTypes.Find(1), nullptr);
    EXPECT_EQ(Str(schema.mValueTypes.Find(1)->mFields.Find(1)->mName), "w");
}

TEST_F(PDFAExtensionSchemasTest, IndexedPathsAndSplits) {
    // Everything from the first bracket on is replaced by the new index, so the steps below the
    // item are dropped as well. A path without a bracket just gets the index appended.
    EXPECT_EQ(Str(S::MakeIndexedPath(GBuffer("pdfaExtension:schemas[7]/pdfaSchema:prefix"), 2)),
              "pdfaExtension:schemas[2]");
    EXPECT_EQ(Str(S::MakeIndexedPath(GBuffer("plain"), 3)), "plain[3]");
    struct Case {
        const char* path;
        bool split;
        const char* prefix;
        const char* name;
        const char* rest;
    };
    // The prefix ends at the first colon, the name at the first bracket or slash, and the rest
    // begins after the first slash. Indices between name and slash are skipped, so
    // "a:b[1][2]/c:d/e:f" leaves "c:d/e:f". A missing colon or an empty name makes the split fail.
    const Case cases[] = {
        {"xmpMM:History[2]/stEvt:action", true, "xmpMM", "History", "stEvt:action"},
        {"dc:creator[1]", true, "dc", "creator", ""},
        {"dc:title[1]/?xml:lang", true, "dc", "title", "?xml:lang"},
        {"xmpTPg:MaxPageSize/stDim:w", true, "xmpTPg", "MaxPageSize", "stDim:w"},
        {"a:b[1][2]/c:d/e:f", true, "a", "b", "c:d/e:f"},
        {"noprefix", false, "", "", ""},
        {"dc:[1]", false, "dc", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GBuffer prefix;
        GBuffer name;
        GBuffer rest;
        ASSERT_EQ(S::SplitPropertyPath(GBuffer(c.path), prefix, name, rest), c.split);
        // The outputs are compared for successful splits only; after a refusal their content is
        // not part of what is tested.
        if (c.split) {
            EXPECT_EQ(Str(prefix), c.prefix);
            EXPECT_EQ(Str(name), c.name);
            EXPECT_EQ(Str(rest), c.rest);
        }
    }
}

TEST_F(PDFAExtensionSchemasTest, ContainerTypesAndKnownTypes) {
    struct Case {
        const char* text;
        bool container;
        bool known;
    };
    // A container type is the word bag, seq or alt, exactly one blank or tab, and then a type; two
    // blanks are refused. "Lang Alt" is a type of its own and no container. Known means that the
    // type left after the container word is in the list, so "bag Unknown" is a container but not
    // known.
    const Case cases[] = {
        {"bag ProperName", true, true},  {"seq\tText", true, true},
        {"alt Thumbnail", true, false},  {"bag", false, false},
        {"bagProperName", false, false}, {"bag  ProperName", false, false},
        {"Lang Alt", false, true},       {"ProperName", false, true},
        {"bag Unknown", true, false},    {"seq", false, false},
    };
    // The basic types do not include the structured ones such as Thumbnail, which is why "alt
    // Thumbnail" is not known here.
    GTable<GBuffer> basic;
    S::GetBasicValueTypes(basic);
    EXPECT_EQ(basic.GetCount(), 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(S::IsContainerValueType(GBuffer(c.text)), c.container);
        EXPECT_EQ(S::IsKnownValueType(GBuffer(c.text), basic), c.known);
    }
    GBuffer stripped("bag ProperName");
    S::StripContainerWord(stripped);
    EXPECT_EQ(Str(stripped), "ProperName");
    GBuffer kept("bag");
    // A container word without a type behind it is left as it is, so stripping never yields an
    // empty type from it.
    S::StripContainerWord(kept);
    EXPECT_EQ(Str(kept), "bag");
}

TEST_F(PDFAExtensionSchemasTest, PredefinedSetsHoldTheirProperties) {
    // Number of properties per schema, first for code 6 and second for code 7. Zero means that the
    // set lacks the schema altogether.
    struct Case {
        const char* prefix;
        int32_t first;
        int32_t second;
    };
    const Case cases[] = {
        {"dc", 15, 15},   {"xmpRights", 5, 5},     {"xmpMM", 16, 16}, {"xmpBJ", 1, 1},
        {"pdf", 3, 3},    {"tiff", 25, 25},        {"exif", 79, 79},  {"xmp", 9, 11},
        {"xmpTPg", 2, 5}, {"photoshop", 14, 14},   {"xmpDM", 0, 57},  {"crs", 0, 41},
        {"aux", 0, 2},    {"pdfaExtension", 1, 1}, {"pdfaid", 3, 3},
    };
    for (const int32_t code : {6, 7}) {
        const PDFAExtSchemaTable& schemas = S::GetPredefinedSchemas(code);
        // The totals agree with the table: it has 15 rows, three of which (xmpDM, crs and aux) are
        // zero for code 6, which leaves 12. A schema added to a set therefore needs a row here.
        EXPECT_EQ(schemas.Count(), code == 6 ? 12 : 15);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.prefix) + " in set " + std::to_string(code));
            const PDFAExtSchema* found = nullptr;
            // The sets are keyed by number, not by prefix, so the schema is found by walking them.
            for (int32_t i = schemas.Next(0); i >= 0; i = schemas.Next(i + 1)) {
                if (schemas.ValueAt(i).mPrefix == GBuffer(c.prefix))
                    found = &schemas.ValueAt(i);
            }
            const int32_t expected = code == 6 ? c.first : c.second;
            if (expected == 0) {
                // Absence is asserted too; otherwise a schema slipping into the smaller set would
                // show only in the total.
                EXPECT_EQ(found, nullptr);
                continue;
            }
            ASSERT_NE(found, nullptr);
            // Together with the count, the loop over the keys proves that they are exactly 1 to
            // the expected number, without gaps.
            EXPECT_EQ(found->mProperties.Count(), expected);
            // Keys run from 1 in row order.
            for (int32_t key = 1; key <= expected; ++key)
                EXPECT_NE(found->mProperties.Find(key), nullptr) << key;
        }
    }
    EXPECT_EQ(S::GetPredefinedValueTypes(6).Count(), 14);
    EXPECT_EQ(S::GetPredefinedValueTypes(7).Count(), 24);
    // A code other than the two of the loop gives a table as large as that of code 7.
    EXPECT_EQ(S::GetPredefinedValueTypes(3).Count(), 24);
    // Rows the standards quote.
    const PDFAExtSchema* schema = nullptr;
    // Searches by namespace and property name and also hands back the schema it was found in,
    // through the last argument.
    const PDFAExtProperty* creator = S::FindSchemaProperty(
        S::GetPredefinedSchemas(6), GBuffer(xmptest::kDC), GBuffer("creator"), schema);
    ASSERT_NE(creator, nullptr);
    // This predefined row has a capital letter, whereas a category read from a document is
    // accepted in lower case only. The two spellings must not be compared directly.
    EXPECT_EQ(Str(creator->mCategory), "External");
    EXPECT_EQ(Str(creator->mValueType), "seq ProperName");
    const PDFAExtProperty* tone = S::FindSchemaProperty(
        S::GetPredefinedSchemas(7), GBuffer("http://ns.adobe.com/camera-raw-settings/1.0/"),
        GBuffer("ToneCurve"), schema);
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(Str(tone->mValueType), "seq points");
    const PDFAExtSchema pdfaid = S::MakePdfaidDescription();
    EXPECT_EQ(Str(pdfaid.mPrefix), "pdfaid");
    EXPECT_EQ(Str(S::FindPropertyByName(pdfaid.mProperties, GBuffer("part"))->mValueType),
              "Integer");
}

TEST_F(PDFAExtensionSchemasTest, SchemaChecks) {
    // Reads one schema and returns the failures of the check alone. Errors met while reading go to
    // a separate counter that plays no part in the result.
    const auto check = [](const std::string& body, int32_t code) {
        int32_t errors = 0;
        TableHolder holder;
        holder.table = S::ReadExtensionSchemas(GBuffer(Packet(Schemas(body)).c_str()), errors);
        EXPECT_EQ(holder.table->Count(), 1);
        int32_t failures = 0;
        S::CheckAllSchemas(holder.table, failures, code);
        return failures;
    };
    const std::string head = "<pdfaSchema:namespaceURI>" + std::string(kPrintNS) +
                             "</pdfaSchema:namespaceURI><pdfaSchema:prefix>prt</pdfaSchema:prefix>";
    const std::string text = "<pdfaSchema:schema>Print</pdfaSchema:schema>";
    // The second property uses the type Finish, which no predefined set has. The pieces from the
    // helper below declare it; without them this part fails, as the row with the undeclared type
    // shows.
    const std::string props =
        "<pdfaSchema:property><rdf:Seq>" + Property("jobName", "Text", "internal") +
        Property("finish", "bag Finish", "external") + "</rdf:Seq></pdfaSchema:property>";
    // Declares Finish with one field. The switches leave out its namespace or change the type of
    // the field, so a row differs from the complete one in a single point.
    const auto valueType = [](bool withNamespace, const char* fieldType) {
        return std::string("<pdfaSchema:valueType><rdf:Seq><rdf:li rdf:parseType=\"Resource\">"
                           "<pdfaType:type>Finish</pdfaType:type>") +
               (withNamespace ? "<pdfaType:namespaceURI>http://ns.example.com/print/finish/"
                                "</pdfaType:namespaceURI>"
                              : "") +
               "<pdfaType:prefix>fin</pdfaType:prefix><pdfaType:description>d"
               "</pdfaType:description><pdfaType:field><rdf:Seq><rdf:li rdf:parseType="
               "\"Resource\"><pdfaField:name>gloss</pdfaField:name><pdfaField:valueType>" +
               fieldType +
               "</pdfaField:valueType><pdfaField:description>d</pdfaField:description>"
               "</rdf:li></rdf:Seq></pdfaType:field></rdf:li></rdf:Seq></pdfaSchema:valueType>";
    };
    struct Case {
        const char* name;
        std::string body;
        int32_t failures6;
        int32_t failures7;
    };
    // The two codes part in three rows. A missing schema text and a missing namespace of a value
    // type fail under code 7 only. A field of type Font fails under code 6 only, because that set
    // does not know the type.
    const Case cases[] = {
        {"complete", text + head + props + valueType(true, "Real"), 0, 0},
        {"without schema text", head + props + valueType(true, "Real"), 0, 1},
        // pdfaSchema:property is optional: a schema may describe value types only.
        {"without properties", text + head + valueType(true, "Real"), 0, 0},
        {"with an empty property list",
         text + head + "<pdfaSchema:property><rdf:Seq/></pdfaSchema:property>" +
             valueType(true, "Real"),
         0, 0},
        {"value type without namespace", text + head + props + valueType(false, "Real"), 0, 1},
        {"field of an unknown type", text + head + props + valueType(true, "Gloss"), 1, 1},
        {"field of a predefined type", text + head + props + valueType(true, "seq Thumbnail"), 0,
         0},
        {"field of a type only PDF/A-2 predefines", text + head + props + valueType(true, "Font"),
         1, 0},
        {"property of an undeclared type", text + head + props, 1, 1},
        {"without prefix",
         text + "<pdfaSchema:namespaceURI>x</pdfaSchema:namespaceURI>" + props +
             valueType(true, "Real"),
         1, 1},
        {"property without description",
         text + head +
             "<pdfaSchema:property><rdf:Seq><rdf:li rdf:parseType=\"Resource\">"
             "<pdfaProperty:name>n</pdfaProperty:name><pdfaProperty:valueType>Text"
             "</pdfaProperty:valueType><pdfaProperty:category>internal</pdfaProperty:category>"
             "</rdf:li></rdf:Seq></pdfaSchema:property>",
         1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each call parses the packet anew, so the result for one code cannot influence the other.
        EXPECT_EQ(check(SchemaItem(c.body), 6), c.failures6);
        EXPECT_EQ(check(SchemaItem(c.body), 7), c.failures7);
    }
}

TEST_F(PDFAExtensionSchemasTest, PdfaidDescriptionsAreCompared) {
    // No check is called here: the comparison with the predefined pdfaid description is part of
    // the reading, and its differences arrive in the reading errors. The namespace in the item,
    // not the prefix, marks it as that schema, since a wrong prefix is itself reported.
    const auto errorsOf = [](const char* prefix, const char* partType, const char* category) {
        const std::string item = SchemaItem(
            "<pdfaSchema:schema>id</pdfaSchema:schema><pdfaSchema:namespaceURI>"
            "http://www.aiim.org/pdfa/ns/id/</pdfaSchema:namespaceURI><pdfaSchema:prefix>" +
            std::string(prefix) + "</pdfaSchema:prefix><pdfaSchema:property><rdf:Seq>" +
            Property("part", partType, category) + Property("conformance", "Text", "internal") +
            "</rdf:Seq></pdfaSchema:property>");
        int32_t errors = 0;
        TableHolder holder;
        holder.table = S::ReadExtensionSchemas(GBuffer(Packet(Schemas(item)).c_str()), errors);
        return errors;
    };
    EXPECT_EQ(errorsOf("pdfaid", "Integer", "internal"), 0);
    EXPECT_EQ(errorsOf("pdfa", "Integer", "internal"), 1);
    // Differences add up: one for the prefix and one for the type of "part".
    EXPECT_EQ(errorsOf("pdfa", "Text", "internal"), 2);
    // A category outside the two counts when read and again against the predefined one.
    EXPECT_EQ(errorsOf("pdfaid", "Integer", "external"), 1);
    EXPECT_EQ(errorsOf("pdfaid", "Integer", "Internal"), 2);
}

TEST_F(PDFAExtensionSchemasTest, PathsAgainstValueTypes) {
    // Three properties for three situations: a simple type, a structured type and a bag of that
    // structured type. The type Finish has a single field, w, in a namespace different from that
    // of the schema.
    const std::string item = SchemaItem(
        "<pdfaSchema:schema>Print</pdfaSchema:schema><pdfaSchema:namespaceURI>" +
        std::string(kPrintNS) +
        "</pdfaSchema:namespaceURI><pdfaSchema:prefix>prt</pdfaSchema:prefix>"
        "<pdfaSchema:property><rdf:Seq>" +
        Property("jobName", "Text", "internal") + Property("finish", "Finish", "internal") +
        Property("finishes", "bag Finish", "internal") +
        "</rdf:Seq></pdfaSchema:property><pdfaSchema:valueType><rdf:Seq>"
        "<rdf:li rdf:parseType=\"Resource\"><pdfaType:type>Finish</pdfaType:type>"
        "<pdfaType:namespaceURI>http://ns.example.com/print/finish/</pdfaType:namespaceURI>"
        "<pdfaType:prefix>fin</pdfaType:prefix><pdfaType:description>d</pdfaType:description>"
        "<pdfaType:field><rdf:Seq><rdf:li rdf:parseType=\"Resource\"><pdfaField:name>w"
        "</pdfaField:name><pdfaField:valueType>Real</pdfaField:valueType><pdfaField:description>"
        "d</pdfaField:description></rdf:li></rdf:Seq></pdfaType:field></rdf:li>"
        "</rdf:Seq></pdfaSchema:valueType>");
    // Prefixes in paths are resolved through the metadata, so the packet must declare even those
    // it has no property for, such as "other" and "stEvt".
    const std::string packet =
        Packet(Schemas(item), " xmlns:prt=\"http://ns.example.com/print/1.0/\""
                              " xmlns:fin=\"http://ns.example.com/print/finish/\""
                              " xmlns:other=\"http://ns.example.com/other/\""
                              " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
                              " xmlns:xmpMM=\"http://ns.adobe.com/xap/1.0/mm/\""
                              " xmlns:stEvt=\"http://ns.adobe.com/xap/1.0/sType/ResourceEvent#\"");
    GOXMPMetadata metadata{GBuffer(packet.c_str())};
    // The reading below needs a parsed packet; a slip in the joined text would stop the test here.
    ASSERT_TRUE(metadata.IsParsed());
    int32_t errors = 0;
    TableHolder holder;
    holder.table = S::ReadExtensionSchemas(metadata, errors);
    EXPECT_EQ(errors, 0);
    struct Case {
        const char* path;
        bool accepted;
    };
    // A structured value is accepted only down to one of its fields: "prt:finish" alone fails,
    // "prt:finish/fin:w" passes, "other:w" has the wrong namespace and "fin:h" is no field. A text
    // takes the language qualifier but no field. The dc and xmpMM paths are described by the
    // predefined set and not by the packet.
    const Case cases[] = {
        {"prt:jobName", true},
        {"prt:jobName/?xml:lang", true},
        {"prt:jobName/fin:w", false},
        {"prt:finish/fin:w", true},
        {"prt:finish/other:w", false},
        {"prt:finish/fin:h", false},
        {"prt:finish", false},
        {"prt:finishes[2]/fin:w", true},
        {"prt:unknown", false},
        {"dc:creator[1]", true},
        {"dc:title/?xml:lang", true},
        {"dc:title/prt:x", false},
        {"xmpMM:History[2]/stEvt:action", true},
        {"xmpMM:History[2]/stEvt:nothing", false},
        {"nothing", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // One table and one metadata object serve all rows, so checking a path must not change
        // either of them.
        EXPECT_EQ(S::CheckPropertyPath(holder.table, GBuffer(c.path), metadata, 7), c.accepted);
    }
    // The same through the described check.
    EXPECT_TRUE(S::CheckDescribedPath(*holder.table, GBuffer(""), GBuffer(),
                                      GBuffer("seq ProperName"), GBuffer(xmptest::kDC), metadata,
                                      7));
    EXPECT_TRUE(S::CheckDescribedPath(*holder.table, GBuffer("?xml:lang"), GBuffer(),
                                      GBuffer("Lang Alt"), GBuffer(xmptest::kDC), metadata, 7));
    // An alternative of languages has no fields, so a field step is refused even though fin:w
    // exists elsewhere.
    EXPECT_FALSE(S::CheckDescribedPath(*holder.table, GBuffer("fin:w"), GBuffer(),
                                       GBuffer("Lang Alt"), GBuffer(xmptest::kDC), metadata, 7));
    // The namespace argument tells where the type is declared: Finish is found because the table
    // describes the print schema.
    EXPECT_TRUE(S::CheckDescribedPath(*holder.table, GBuffer("fin:w"), GBuffer(), GBuffer("Finish"),
                                      GBuffer(kPrintNS), metadata, 7));
    // Without a description of the namespace in the table, no value type is found.
    EXPECT_FALSE(S::CheckDescribedPath(*holder.table, GBuffer("stEvt:action"), GBuffer(),
                                       GBuffer("ResourceEvent"), GBuffer(xmptest::kXMP), metadata,
                                       7));
}

TEST_F(PDFAExtensionSchemasTest, DescriptionFilePassesTheChecks) {
    // The file is dereferenced below, so the test cannot go on without it.
    ASSERT_NE(S::GetDescriptionFile(), nullptr);
    for (const int32_t code : {6, 7}) {
        SCOPED_TRACE(code);
        int32_t errors = 0;
        TableHolder holder;
        holder.table = S::ReadExtensionSchemas(*S::GetDescriptionFile(), errors);
        EXPECT_EQ(errors, 0);
        EXPECT_EQ(holder.table->Count(), 5);
        // Adds to the counter of the reading, which is 0 at this point, so the second comparison
        // covers the failures of the check.
        S::CheckAllSchemas(holder.table, errors, code);
        EXPECT_EQ(errors, 0);
    }
}

TEST_F(PDFAExtensionSchemasTest, DescriptionsReadAsExiftoolReadsThem) {
    QZV_NEED_TOOLS("exiftool");
    std::unique_ptr<scratch::ScratchFolder> folder;
    ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
        "tests/visitors/services/make_extension_schema_fixtures.py", folder));
    // The expected errors are those of the reading. The two of the described file are the prefix
    // and the type that the existing note names, counted as in the pdfaid test above.
    struct Case {
        const char* file;
        int32_t schemas;
        // The document describes pdfaid with the prefix pdfa and part as Text.
        int32_t errors;
    };
    const Case cases[] = {{"described.pdf", 2, 2}, {"plain.pdf", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GODocument doc(pikepdffixtures::PathOf(folder->Path(c.file)));
        GOXMPMetadata metadata;
        ASSERT_TRUE(metadata.Load(doc.GetPDFDoc()));
        int32_t errors = 0;
        TableHolder holder;
        holder.table = S::ReadExtensionSchemas(metadata, errors);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(holder.table->Count(), c.schemas);
        // An independent reader has to find the same entries. For the plain file both sides are
        // empty, and the count above confirms that this is meant.
        EXPECT_EQ(LinesOf(*holder.table), SplitLines(RunPython("exiftool_schema_lines.py",
                                                               "'" + folder->Path(c.file) + "'")));
        int32_t failures = 0;
        S::CheckAllSchemas(holder.table, failures, 7);
        // Zero even for the file with two reading errors: a pdfaid description that differs from
        // the predefined one is reported while reading, and is still complete enough for this
        // check.
        EXPECT_EQ(failures, 0);
    }
    GODocument doc(pikepdffixtures::PathOf(folder->Path("described.pdf")));
    GOXMPMetadata metadata;
    ASSERT_TRUE(metadata.Load(doc.GetPDFDoc()));
    int32_t errors = 0;
    TableHolder holder;
    holder.table = S::ReadExtensionSchemas(metadata, errors);
    // "pdfaid:part" passes although the document describes it as Text, since the path has no
    // further step that would contradict the type.
    for (const char* path : {"prt:jobName", "prt:sheets", "prt:finish/fin:coating",
                             "prt:finish/fin:gloss", "prt:proofs[2]", "pdfaid:part"})
        EXPECT_TRUE(S::CheckPropertyPath(holder.table, GBuffer(path), metadata, 7)) << path;
    // The type behind "finish" is described, but it has no field "shine", so the path fails at its
    // last step.
    EXPECT_FALSE(S::CheckPropertyPath(holder.table, GBuffer("prt:finish/fin:shine"), metadata, 7));
}

TEST_F(PDFAExtensionSchemasTest, DescriptionsCopiedFromTheFileEqualTheirSource) {
    QZV_NEED_TOOLS("exiftool");
    const scratch::ScratchFolder folder;
    struct Case {
        const char* name;
        std::string packet;
        int32_t item;
    };
    // Two small schemas that the packet already describes, so that a copied description has to
    // come third.
    const std::string two = Schemas(
        SchemaItem("<pdfaSchema:namespaceURI>urn:a</pdfaSchema:namespaceURI><pdfaSchema:prefix>a"
                   "</pdfaSchema:prefix><pdfaSchema:property><rdf:Seq>" +
                   Property("p", "Text", "internal") + "</rdf:Seq></pdfaSchema:property>") +
        SchemaItem("<pdfaSchema:namespaceURI>urn:b</pdfaSchema:namespaceURI><pdfaSchema:prefix>b"
                   "</pdfaSchema:prefix><pdfaSchema:property><rdf:Seq>" +
                   Property("q", "Text", "internal") + "</rdf:Seq></pdfaSchema:property>"));
    // The item is the index at which the copy has to appear: 1 when the array must first be
    // created, 3 when two items are there.
    const Case cases[] = {
        {"without the array", Packet("<pdfaSchema:x>1</pdfaSchema:x>"), 1},
        {"after two items", Packet(two), 3},
    };
    for (const char* ns : {kPdfxidNS, "http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/"}) {
        // The item of the namespace in the description file.
        int32_t sourceItem = 0;
        {
            // Looks up where the namespace stands in the file instead of relying on its order. The
            // key is the item number, which the script needs to pick the same item.
            int32_t errors = 0;
            TableHolder file;
            file.table = S::ReadExtensionSchemas(*S::GetDescriptionFile(), errors);
            for (int32_t i = file.table->Next(0); i >= 0; i = file.table->Next(i + 1)) {
                if (file.table->ValueAt(i).mNamespaceURI == GBuffer(ns))
                    sourceItem = file.table->KeyAt(i);
            }
        }
        ASSERT_GT(sourceItem, 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ns) + " " + c.name);
            GOXMPMetadata metadata{GBuffer(c.packet.c_str())};
            ASSERT_TRUE(metadata.IsParsed());
            // Left empty on purpose, even when the packet holds two schemas. The key of the new
            // record then has to come from the array in the document: it is 3, where the table's
            // own count would suggest 1.
            PDFAExtSchemaTable table;
            ASSERT_TRUE(S::AddSchemaDescriptionFromFile(table, 0, GBuffer(ns), metadata));
            // One past the last item, so the array grew by exactly one and nothing was
            // overwritten.
            EXPECT_EQ(S::NextArrayIndex(metadata, GBuffer("pdfaExtension:schemas[1]")), c.item + 1);
            const PDFAExtSchema* copied = S::FindSchemaByNamespace(table, GBuffer(ns));
            ASSERT_NE(copied, nullptr);
            // The record is stored under the index of the copied item, which keeps table and
            // document in step.
            EXPECT_EQ(table.Find(c.item), copied);
            EXPECT_TRUE(S::CheckSchema(*copied, 7));
            GBuffer packet;
            metadata.Serialize(packet);
            // The packet is compared after serialising, as a file, so the copy is judged by what
            // would be saved and not by what the object holds in memory.
            const std::string written = xmptest::WriteFile(folder, "copied.xmp", Str(packet));
            const std::string source =
                RunPython("xmp_schema_items.py",
                          std::string("'") + kDescriptionFile + "' " + std::to_string(sourceItem));
            // Without this, two empty outputs would pass as equal.
            EXPECT_FALSE(source.empty());
            EXPECT_EQ(
                RunPython("xmp_schema_items.py", "'" + written + "' " + std::to_string(c.item)),
                source);
            // exiftool reads the copy too.
            EXPECT_NE(RunPython("exiftool_schema_lines.py", "'" + written + "'")
                          .find(std::to_string(c.item) + " namespaceURI " + ns),
                      std::string::npos);
        }
    }
    // A namespace the file does not describe.
    GOXMPMetadata metadata{GBuffer(Packet("").c_str())};
    PDFAExtSchemaTable table;
    // A failed search leaves the table alone, as the count below confirms.
    EXPECT_FALSE(S::AddSchemaDescriptionFromFile(table, 0, GBuffer("urn:none"), metadata));
    EXPECT_EQ(table.Count(), 0);
}

TEST_F(PDFAExtensionSchemasTest, DescribedPathsTakeTheirDescriptionOnce) {
    // The packet uses the property without describing it, so the first call has to bring the
    // description in from the file.
    const std::string packet = Packet("<pdfxid:GTS_PDFXVersion>PDF/X-4</pdfxid:GTS_PDFXVersion>",
                                      " xmlns:pdfxid=\"http://www.npes.org/pdfx/ns/id/\"");
    GOXMPMetadata metadata{GBuffer(packet.c_str())};
    PDFAExtSchemaTable table;
    // Repeated calls must find the description that the first one added. The refused path is tried
    // in each round as well, so a refusal must not add one either.
    for (int32_t round = 0; round < 3; ++round) {
        EXPECT_TRUE(S::DescribeAndCheckPropertyPath(table, GBuffer("pdfxid:GTS_PDFXVersion"),
                                                    GBuffer("PDF/X-4"), metadata, 7));
        EXPECT_FALSE(S::DescribeAndCheckPropertyPath(
            table, GBuffer("pdfxid:GTS_PDFXVersion/pdfxid:x"), GBuffer(), metadata, 7));
    }
    // The packet had no array at the start, so 2 means a single item after six calls. A new
    // description for each call would give 7.
    EXPECT_EQ(S::NextArrayIndex(metadata, GBuffer("pdfaExtension:schemas[1]")), 2);
    // Namespaces the file does not describe pass whatever the path.
    EXPECT_TRUE(
        S::DescribeAndCheckPropertyPath(table, GBuffer("dc:title/x:y"), GBuffer(), metadata, 7));
    EXPECT_TRUE(S::DescribeAndCheckPropertyPath(table, GBuffer("nothing"), GBuffer(), metadata, 7));
}

TEST_F(PDFAExtensionSchemasTest, WithoutTheDescriptionFileEveryDescribedPathPasses) {
    // Remembers the folder as it is registered now, so that it can be put back at the end.
    const GPathName xmlFolder(52);
    const scratch::ScratchFolder empty;
    // The file is held from the start of the suite. Its count has to fall to zero before the next
    // start loads anything anew.
    S::StopExtensionSchemas();
    RegisterSpecialFolder(52, pikepdffixtures::PathOf(empty.Path()));
    S::StartExtensionSchemas();
    // A missing file is no failure of the start; it shows as a null pointer, which callers have to
    // expect.
    EXPECT_EQ(S::GetDescriptionFile(), nullptr);
    const std::string packet = Packet("<pdfxid:GTS_PDFXVersion>X</pdfxid:GTS_PDFXVersion>",
                                      " xmlns:pdfxid=\"http://www.npes.org/pdfx/ns/id/\"");
    GOXMPMetadata metadata{GBuffer(packet.c_str())};
    PDFAExtSchemaTable table;
    // The first path was refused in the test before, when the file was there to describe it.
    // Without a description there is nothing to hold it against, so it passes.
    for (const char* path : {"pdfxid:GTS_PDFXVersion/pdfxid:x", "dc:title/x:y", "x"})
        EXPECT_TRUE(S::DescribeAndCheckPropertyPath(table, GBuffer(path), GBuffer(), metadata, 7))
            << path;
    EXPECT_FALSE(S::AddSchemaDescriptionFromFile(table, 0, GBuffer(kPdfxidNS), metadata));
    // The predefined tables do not need the file.
    EXPECT_EQ(S::GetPredefinedSchemas(7).Count(), 15);
    // Put back in the same order: stop, register, start. The later tests of the suite share this
    // state and need the file.
    S::StopExtensionSchemas();
    RegisterSpecialFolder(52, xmlFolder);
    S::StartExtensionSchemas();
    EXPECT_NE(S::GetDescriptionFile(), nullptr);
}

TEST_F(PDFAExtensionSchemasTest, StartsAreCounted) {
    // The suite has started the schemas once, so this is the second start, and the stop after it
    // only brings the count back to one. The tables must still be filled.
    S::StartExtensionSchemas();
    S::StopExtensionSchemas();
    EXPECT_EQ(S::GetPredefinedSchemas(6).Count(), 12);
    S::StopExtensionSchemas();
    // After the last stop the accessor still answers, with an empty table, and the description
    // file is gone.
    EXPECT_EQ(S::GetPredefinedSchemas(6).Count(), 0);
    EXPECT_EQ(S::GetDescriptionFile(), nullptr);
    // Loads everything again and leaves the count at one, which the stop at the end of the suite
    // expects.
    S::StartExtensionSchemas();
    EXPECT_EQ(S::GetPredefinedSchemas(6).Count(), 12);
}

TEST_F(PDFAExtensionSchemasTest, NoPaneHookIsInstalled) {
    // These three hooks are null as long as nobody sets them, so a caller has to test for null
    // before using one.
    EXPECT_EQ(GetAreaSelectionHook(), nullptr);
    EXPECT_EQ(GetPreviewWidgetHook(), nullptr);
    EXPECT_EQ(GetColorPickHook(), nullptr);
}

} // namespace pdfaextensionschemastest
