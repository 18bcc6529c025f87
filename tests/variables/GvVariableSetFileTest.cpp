/*
 * Checks how variable sets are read from and written to XML, both plain and locked. Most tests
 * take a document from a data file or from Set, read it with ReadFile or ReadText, inspect the
 * resulting set, and then look at the text that Written gives or read it once more. Bad input
 * shows in IsValid and not as an exception, while a failed write does throw. A locked set keeps
 * its variables as hex digits in an Encrypted element, which the tests cut out, damage, build by
 * hand or decipher with openssl.
 */
#include "variables/GvException.h"
#include "variables/GvLockEnvelope.h"
#include "variables/GvMessages.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvVariableSet.h"

#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/variables/VariablesTestSupport.h"

#include "core/streams/GCustomException.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using vtest::Text;
using vtest::Utf8;

std::string DataPath(const char* name) {
    return std::string(QZV_SOURCE_DIR) + "/tests/variables/data/" + name;
}

// A file that can't be read gives no exception here but a set whose IsValid is false, so callers
// check that before they use the variables.
std::unique_ptr<GvVariableSet> ReadFile(const std::string& path) {
    auto set = std::make_unique<GvVariableSet>();
    GxfXmlPreset::ReadPresetFile(GString::FromStdString(path, GUtf8EncodingGet()), *set);
    return set;
}

// Passes the length along with the data, so an empty text is read as zero bytes and is a legal
// input for a test.
std::unique_ptr<GvVariableSet> ReadText(const std::string& text) {
    auto set = std::make_unique<GvVariableSet>();
    set->ReadPresetBytes(GBuffer(text.data(), int32_t(text.size())));
    return set;
}

std::string Written(GvVariableSet& set) {
    const GBuffer bytes = set.WritePresetBytes();
    return std::string(bytes.Data(), size_t(bytes.Length()));
}

// Binary mode keeps line ends as they are. The stream is a temporary that is closed at the end of
// the statement, so the file is complete when a command reads it next.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Canonical form evens out differences that mean nothing in XML, such as the order of attributes.
// Error output is joined to the result, so a failing xmllint explains itself in the test's
// message.
std::string C14n(const std::string& path) {
    int status = 0;
    const std::string out = vtest::RunCommand("xmllint --c14n '" + path + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
    return out;
}

// Null for an empty node as well as for any other kind of operator, so callers assert on the
// result before they read the value.
const GvOperatorConstant* ConstantOf(const GvNode& node) {
    return dynamic_cast<const GvOperatorConstant*>(node.Get());
}

// The namespace differs on purpose from the one the program writes: documents built here are valid
// only because reading goes by local names.
std::string Set(const char* body) {
    return std::string("<?xml version=\"1.0\"?><VariableSet xmlns=\"urn:x\">") + body +
           "</VariableSet>";
}

const char* const kOneVariable =
    "<Variables><Variable><Name>A</Name><ResultType>Number</ResultType>"
    "<SourceType>com.ostrivo.variabletype.inline</SourceType><SourceVersion>1</SourceVersion>"
    "</Variable></Variables>";

TEST(GvVariableSetFileTest, HeaderRules) {
    struct Case {
        const char* name;
        std::string text;
        bool valid;
        // Independent of valid: version 2.1 is read, but the set says that it may hold more than
        // is understood.
        bool fullySupported;
        bool newer;
    };
    // Version 1 is read in full, 2.1 is read with a reservation, and 3 is refused and reported as
    // newer. A version that is missing, 0 or not a number is refused without being called newer.
    // Prefix and namespace don't matter, but the case of the root element does.
    const Case cases[] = {
        {"version 1", Set((std::string("<Version>1</Version>") + kOneVariable).c_str()), true, true,
         false},
        {"version 2.1", Set("<Version>2.1</Version>"), true, false, false},
        {"version 3", Set("<Version>3</Version>"), false, false, true},
        {"no version", Set(kOneVariable), false, false, false},
        {"version 0", Set("<Version>0</Version>"), false, false, false},
        {"version text", Set("<Version>one</Version>"), false, false, false},
        {"prefix and other namespace",
         "<p:VariableSet xmlns:p=\"urn:other\"><p:Version>1</p:Version></p:VariableSet>", true,
         true, false},
        {"root in lower case", "<variableset><Version>1</Version></variableset>", false, false,
         false},
        {"not XML", "<VariableSet><Version>1</Version>", false, false, false},
        {"empty", "", false, false, false},
        {"external entity is not loaded",
         "<!DOCTYPE VariableSet [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
         "<VariableSet><Version>1</Version><Name>&x;</Name></VariableSet>",
         true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto set = ReadText(c.text);
        EXPECT_EQ(set->IsValid(), c.valid);
        EXPECT_EQ(set->IsFullySupported(), c.fullySupported);
        EXPECT_EQ(set->IsNewerVersion(), c.newer);
        // Filling a set from a document doesn't count as a change, not even when the document is
        // refused.
        EXPECT_FALSE(set->IsModified());
        GString name;
        set->GetName(name);
        // If the external entity were loaded, the text of that system file would stand in the
        // name. The document stays valid, only without that text.
        EXPECT_EQ(Utf8(name).find("root:"), std::string::npos);
    }
}

TEST(GvVariableSetFileTest, NamesPerLanguageAndNameIds) {
    auto set = ReadText(Set("<Version>1</Version><Name xml:lang=\"de\">Satz</Name>"
                            "<Name xml:lang=\"en-US\">Set</Name><Name>Plain</Name>"
                            "<Description>D</Description><DescriptionID>1</DescriptionID>"));
    // All three names are kept in file order. The one without a language is stored under an empty
    // language and is not merged with another.
    ASSERT_EQ(set->GetNameList().GetCount(), 3);
    EXPECT_EQ(Utf8(set->GetNameList().GetEntry(2).first), "");
    EXPECT_EQ(Utf8(set->GetNameList().GetEntry(2).second), "Plain");
    EXPECT_EQ(set->GetDescriptionList().GetCount(), 1);
    // A name id takes precedence over the names beside it: the list has the single text belonging
    // to the id, and "Satz" is not in it.
    set = ReadText(Set("<Version>1</Version><NameID>4380200</NameID>"
                       "<Name xml:lang=\"de\">Satz</Name>"));
    ASSERT_EQ(set->GetNameList().GetCount(), 1);
    EXPECT_EQ(Utf8(set->GetNameList().GetEntry(0).second), "New Variable");
}

TEST(GvVariableSetFileTest, VariableAndOperatorReadingRules) {
    // Five variables are given and three remain: names are trimmed, so " A " and "A" are the same
    // and the first one stays, and a blank name is dropped. Among the operators, one has no GUID,
    // two share the GUID 2, and the ids 77 and 9 name none.
    const auto set = ReadText(Set(
        "<Version>1</Version><Variables>"
        "<Variable><Name> A </Name><ResultType>length</ResultType><DefaultUnit> </DefaultUnit>"
        "<OperatorID>1</OperatorID></Variable>"
        "<Variable><Name>A</Name><ResultType>String</ResultType></Variable>"
        "<Variable><Name>  </Name></Variable>"
        "<Variable><Name>B</Name><OperatorID>2</OperatorID></Variable>"
        "<Variable><Name>C</Name><OperatorID>9</OperatorID></Variable>"
        "</Variables><Operators>"
        "<Operator><OperatorType>com.ostrivo.operator.add</OperatorType><GUID>1</GUID>"
        "<Children><OperatorID>5</OperatorID><OperatorID>77</OperatorID><OperatorID>5</OperatorID>"
        "</Children></Operator>"
        "<Operator><OperatorType>com.ostrivo.operator.constant</OperatorType><GUID>5</GUID>"
        "<OperatorData><Value>3</Value></OperatorData></Operator>"
        "<Operator><OperatorType>com.ostrivo.operator.constant</OperatorType>"
        "<Value>1</Value></Operator>"
        "<Operator><OperatorType>com.ostrivo.operator.constant</OperatorType><GUID>2</GUID>"
        "<Value>first</Value></Operator>"
        "<Operator><OperatorType>com.ostrivo.operator.constant</OperatorType><GUID>2</GUID>"
        "<Value>second</Value></Operator>"
        "</Operators>"));
    ASSERT_TRUE(set->IsValid());
    GTable<GString> names;
    set->CopyVariableNames(names);
    ASSERT_EQ(names.GetCount(), 3);
    EXPECT_EQ(Utf8(names[0]), "A");
    EXPECT_EQ(Utf8(names[1]), "B");
    EXPECT_EQ(Utf8(names[2]), "C");
    const GvVariable& a = set->GetVariable(GString("A"));
    // Type names are compared with their case, so "length" is unknown and gives -1. The result
    // also shows that the second A, a String, did not replace the first.
    EXPECT_EQ(a.ResultType, -1);
    // A blank unit counts as missing and becomes points.
    EXPECT_EQ(Utf8(a.DefaultUnit), "pt");
    const GvNode root = a.GetGraph().GetRoot();
    ASSERT_FALSE(root.IsNull());
    const GTable<GvNode>& children = a.GetGraph().GetChildren(root);
    ASSERT_EQ(children.GetCount(), 3);
    EXPECT_TRUE(children[1].IsNull()); // the id naming no operator leaves its slot empty
    // Both slots name the id 5 and hold the same operator object. Within one variable, sharing
    // survives reading.
    EXPECT_EQ(children[0].Get(), children[2].Get());
    // The later operator of a GUID replaces the earlier one; old files' settings stand in
    // the operator itself.
    const GvNode b = set->GetVariable(GString("B")).GetGraph().GetRoot();
    ASSERT_NE(ConstantOf(b), nullptr);
    EXPECT_EQ(Utf8(ConstantOf(b)->GetValue().ToString()), "second");
    // The id of C names no operator in the file. The variable is kept, with an empty graph.
    EXPECT_TRUE(set->GetVariable(GString("C")).GetGraph().GetRoot().IsNull());
    // An unknown result type is written back as an empty element.
    EXPECT_NE(Written(*set).find("<ResultType></ResultType>"), std::string::npos);
}

// A file may link an operator below itself: the graph gets no cycle, and nothing hangs.
TEST(GvVariableSetFileTest, CyclesInAFileAreNotLinked) {
    const auto set = ReadFile(DataPath("cycle.ovs"));
    ASSERT_TRUE(set->IsValid());
    // Here the root has one child, the multiply. Its own three slots name the root, the multiply
    // itself and a constant; linking either of the first two would close a circle.
    GvOperatorGraph& graph = set->GetVariable(GString("Loop")).GetGraph();
    const GvNode root = graph.GetRoot();
    ASSERT_FALSE(root.IsNull());
    EXPECT_EQ(graph.GetChildren(root).GetCount(), 1);
    const GvNode multiply = graph.GetChild(root, 0);
    // Slots 0 (the add above) and 1 (itself) stay empty; the constant keeps its place.
    EXPECT_EQ(graph.GetChildren(multiply).GetCount(), 3);
    EXPECT_TRUE(graph.GetChild(multiply, 0).IsNull());
    EXPECT_TRUE(graph.GetChild(multiply, 1).IsNull());
    EXPECT_NE(ConstantOf(graph.GetChild(multiply, 2)), nullptr);
    EXPECT_NO_THROW(graph.MakeTree());
    // Written and read back, the empty slots keep the constant at its position.
    const auto again = ReadText(Written(*set));
    GvOperatorGraph& reread = again->GetVariable(GString("Loop")).GetGraph();
    // The path is root, child 0, slot 2. If empty slots were left out on writing, the constant
    // would come back in slot 0 and this would be null.
    EXPECT_NE(ConstantOf(reread.GetChild(reread.GetChild(reread.GetRoot(), 0), 2)), nullptr);
}

TEST(GvVariableSetFileTest, WrittenLayout) {
    GvVariableSet set;
    set.SetName(GString("Empty"));
    // A set without variables has neither a Variables nor an Operators element, and a name set
    // without a language is written as en-US.
    EXPECT_EQ(Written(set), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<VariableSet xmlns=\"http://www.ostrivo.com/variables/variableset\">\n"
                            "  <Version>1</Version>\n"
                            "  <Name xml:lang=\"en-US\">Empty</Name>\n"
                            "</VariableSet>\n");
    set.AddVariable(GString("W"), GName("com.ostrivo.variabletype.inline"), 1);
    GvOperatorGraph& graph = set.GetVariable(GString("W")).GetGraph();
    // The first node put into an empty graph becomes its root, which is why W refers to operator 1
    // in the text below.
    graph.AddNode(GvNode(new GvOperatorConstant(GvValue(true), true, false, {})));
    // Compares the whole text, so the order of elements, the indentation and the final line end
    // all count. The result type 1 given above appears as Length, and the boolean value as the
    // word true.
    EXPECT_EQ(Written(set), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<VariableSet xmlns=\"http://www.ostrivo.com/variables/variableset\">\n"
                            "  <Version>1</Version>\n"
                            "  <Name xml:lang=\"en-US\">Empty</Name>\n"
                            "  <Variables>\n"
                            "    <Variable>\n"
                            "      <Name>W</Name>\n"
                            "      <ResultType>Length</ResultType>\n"
                            "      <SourceType>com.ostrivo.variabletype.inline</SourceType>\n"
                            "      <SourceVersion>1</SourceVersion>\n"
                            "      <OperatorID>1</OperatorID>\n"
                            "    </Variable>\n"
                            "  </Variables>\n"
                            "  <Operators>\n"
                            "    <Operator>\n"
                            "      <OperatorType>com.ostrivo.operator.constant</OperatorType>\n"
                            "      <GUID>1</GUID>\n"
                            "      <OperatorData>\n"
                            "        <Value>true</Value>\n"
                            "        <ValueType>Boolean</ValueType>\n"
                            "      </OperatorData>\n"
                            "      <OperatorVersion>1</OperatorVersion>\n"
                            "    </Operator>\n"
                            "  </Operators>\n"
                            "</VariableSet>\n");
}

TEST(GvVariableSetFileTest, SharedOperatorsAreWrittenOncePerVariable) {
    GvVariableSet set;
    set.AddVariable(GString("A"), GName("com.ostrivo.variabletype.inline"), 0);
    set.AddVariable(GString("B"), GName("com.ostrivo.variabletype.inline"), 0);
    // One operator object goes into two graphs. The file gives each variable its own operators, so
    // the constant is written twice, as GUID 1 and GUID 2.
    const GvNode shared(new GvOperatorConstant(GvValue(int32_t(5)), true, false, {}));
    set.GetVariable(GString("A")).GetGraph().AddNode(shared);
    set.GetVariable(GString("B")).GetGraph().AddNode(shared);
    const std::string text = Written(set);
    EXPECT_NE(text.find("<GUID>2</GUID>"), std::string::npos);
    const auto again = ReadText(text);
    // After reading, A and B no longer share an object, unlike two slots within one graph, which
    // do.
    EXPECT_NE(again->GetVariable(GString("A")).GetGraph().GetRoot().Get(),
              again->GetVariable(GString("B")).GetGraph().GetRoot().Get());
}

TEST(GvVariableSetFileTest, CorpusReadsAndWritesBackUnchanged) {
    QZV_NEED_TOOLS("xmllint", "python3");
    scratch::ScratchFolder folder;
    // The files cover the current layout, an old one, operators the program doesn't know, and a
    // minor version it doesn't know.
    for (const char* name : {"plain.ovs", "legacy.ovs", "unknown.ovs", "future-minor.ovs"}) {
        SCOPED_TRACE(name);
        const auto first = ReadFile(DataPath(name));
        ASSERT_TRUE(first->IsValid());
        const std::string once = folder.Path(std::string("once-") + name);
        first->WritePresetFile(GString::FromStdString(once, GUtf8EncodingGet()));
        // The second set is read from the first written file, not from the data file. Writing may
        // bring old layouts into the current form once; after that, a further round must change
        // nothing.
        const auto second = ReadFile(once);
        ASSERT_TRUE(second->IsValid());
        const std::string twice = folder.Path(std::string("twice-") + name);
        second->WritePresetFile(GString::FromStdString(twice, GUtf8EncodingGet()));
        EXPECT_EQ(C14n(once), C14n(twice));
        // A second parser sees the same variables and operator types in the written file as
        // in the original.
        const std::string script =
            "import sys, xml.etree.ElementTree as E\n"
            "def local(t): return t.rsplit('}', 1)[-1]\n"
            "for path in sys.argv[1:]:\n"
            "    root = E.parse(path).getroot()\n"
            "    names = [e.text.strip() for e in root.iter() if local(e.tag) == 'Variable'"
            " for e in e if local(e.tag) == 'Name']\n"
            "    types = sorted(set(e.text.strip() for e in root.iter()"
            " if local(e.tag) == 'OperatorType'))\n"
            "    print(local(root.tag), names, types)\n";
        // The script prints one line per path with the root, the variable names in file order and
        // the operator types. The types are sorted and each is named once, so neither their order
        // nor their number counts.
        WriteFile(folder.Path("check.py"), script);
        const std::string out = vtest::RunCommand("python3 '" + folder.Path("check.py") + "' '" +
                                                  once + "' '" + twice + "'");
        const size_t newline = out.find('\n');
        ASSERT_NE(newline, std::string::npos);
        // The output is two lines, one for each written file. Cut after the first line end, both
        // halves include their own line end and must be equal.
        EXPECT_EQ(out.substr(0, newline + 1), out.substr(newline + 1)) << out;
        // 11 is the length of "VariableSet", the root name the script prints first. This rules out
        // two equal lines that are both wrong.
        EXPECT_EQ(out.compare(0, 11, "VariableSet"), 0) << out;
    }
}

TEST(GvVariableSetFileTest, LegacyIdsAndOldLayoutsAreWrittenInTheCurrentForm) {
    const auto set = ReadFile(DataPath("legacy.ovs"));
    ASSERT_TRUE(set->IsValid());
    const std::string text = Written(*set);
    EXPECT_NE(text.find("<OperatorType>com.ostrivo.operator.and</OperatorType>"),
              std::string::npos);
    EXPECT_NE(text.find("<OperatorType>com.ostrivo.operator.not</OperatorType>"),
              std::string::npos);
    // No trace of the old operator id may remain in the text: the ids are replaced on reading or
    // writing and not carried along.
    EXPECT_EQ(text.find("javascript"), std::string::npos);
    const GvNode old = set->GetVariable(GString("Old constant")).GetGraph().GetRoot();
    ASSERT_NE(ConstantOf(old), nullptr);
    // The old layout has to give a true integer and not a number that happens to equal 42, so the
    // kind is checked before the value.
    EXPECT_EQ(ConstantOf(old)->GetValue().GetKind(), kGvInteger);
    EXPECT_EQ(ConstantOf(old)->GetValue().GetInteger(), 42);
}

TEST(GvVariableSetFileTest, UnknownOperatorsKeepTheirData) {
    const auto set = ReadFile(DataPath("unknown.ovs"));
    ASSERT_TRUE(set->IsValid());
    // Support is judged by the version of the document. Unknown operators in it don't change the
    // answer; they show in AllDataUnderstood of the graph instead.
    EXPECT_TRUE(set->IsFullySupported());
    const GvVariable& ticket = set->GetVariable(GString("Ticket"));
    EXPECT_TRUE(ticket.GetGraph().AllDataUnderstood() == false); // the version-3 constant
    EXPECT_EQ(ticket.ResultType, 4);
    const std::string text = Written(*set);
    EXPECT_NE(text.find("<OperatorType>com.example.operator.xpath</OperatorType>"),
              std::string::npos);
    // Attributes, text and the CDATA section come back exactly as they were read, so the data is
    // kept as markup and not rebuilt from parsed values.
    EXPECT_NE(text.find("<Path kind=\"abs\">/job/ticket[@id='1']</Path>"), std::string::npos);
    EXPECT_NE(text.find("<![CDATA[a < b]]>"), std::string::npos);
    // Operators with a newer version keep that version and the settings unknown here. Written
    // under a lower version, the kept data would no longer fit its label.
    EXPECT_NE(text.find("<OperatorVersion>7</OperatorVersion>"), std::string::npos);
    EXPECT_NE(text.find("<NewSetting>3</NewSetting>"), std::string::npos);
    EXPECT_NE(text.find("<OperatorVersion>3</OperatorVersion>"), std::string::npos);
    EXPECT_NE(text.find("<SourceType>com.example.variabletype.other</SourceType>"),
              std::string::npos);
    // Kept data of an understood constant is written as read, 1e-7 included.
    EXPECT_NE(text.find("<Value>1e-7</Value>"), std::string::npos);
}

// Returns the text between the tags, or an empty string when either tag is missing. Callers check
// the length first, so a set written without a lock fails there.
std::string EncryptedHex(const std::string& text) {
    const size_t start = text.find("<Encrypted>");
    const size_t end = text.find("</Encrypted>");
    if (start == std::string::npos || end == std::string::npos)
        return std::string();
    // 11 is the length of "<Encrypted>". It is added to the start and taken off the length, so
    // neither tag is part of the result.
    return text.substr(start + 11, end - start - 11);
}

TEST(GvVariableSetFileTest, LockedSetsRoundTrip) {
    auto set = ReadFile(DataPath("plain.ovs"));
    set->SetPassword(GString("s3cret"));
    set->SetLocked(true);
    const std::string first = Written(*set);
    const std::string second = Written(*set);
    EXPECT_NE(first, second); // new random bytes on every write
    // A locked set is written as version 2, while the same set without a lock is written as
    // version 1. The names stay readable outside the locked body.
    EXPECT_NE(first.find("<Version>2</Version>"), std::string::npos);
    EXPECT_NE(first.find("<Name xml:lang=\"en-US\">Job settings</Name>"), std::string::npos);
    EXPECT_EQ(first.find("<Variables>"), std::string::npos);
    for (const std::string& text : {first, second}) {
        const auto locked = ReadText(text);
        ASSERT_TRUE(locked->IsValid());
        EXPECT_TRUE(locked->IsLocked());
        EXPECT_TRUE(locked->CheckPassword(GString("s3cret")));
        // One character differs from the real password, so this fails only if the whole text goes
        // into the check.
        EXPECT_FALSE(locked->CheckPassword(GString("secret")));
        // Digest and salt are restored from the file just as they were set, so the set that was
        // read can be locked and written again under the same password.
        EXPECT_TRUE(locked->GetLockDigest() == set->GetLockDigest());
        EXPECT_TRUE(locked->GetSalt() == set->GetSalt());
        GTable<GString> names;
        locked->CopyVariableNames(names);
        ASSERT_EQ(names.GetCount(), 3);
        EXPECT_EQ(Utf8(names[2]), "Label");
        EXPECT_EQ(locked->GetNameList().GetCount(), 2);
        // Unlocked again, the body is the plain set.
        locked->SetLocked(false);
        // Locked texts differ on every write, so both sets are unlocked before their texts are
        // compared. The original is locked again afterwards and enters the next round in the state
        // it had at first.
        set->SetLocked(false);
        EXPECT_EQ(Written(*locked), Written(*set));
        set->SetLocked(true);
    }
}

std::string Hex(const GBuffer& bytes) {
    std::string hex;
    static const char kDigits[] = "0123456789abcdef";
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        // Plain char may be signed. Without this cast, a byte above 127 could give a negative
        // index into the digits.
        const auto byte = uint8_t(bytes.Data()[i]);
        // The upper four bits come first, so the byte 0x2f becomes "2f" and every byte takes
        // exactly two digits.
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

// The body behind the 64 header bytes is AES-128 in CBC mode behind its vector, under the key
// MD5(digest, salt, "QzV-var-lock-key"): hashlib makes the key, openssl deciphers.
TEST(GvVariableSetFileTest, LockedBodyDeciphersWithOpenssl) {
    QZV_NEED_TOOLS("openssl", "python3");
    auto set = ReadFile(DataPath("plain.ovs"));
    set->SetPassword(GString("pw"));
    set->SetLocked(true);
    const std::string hex = EncryptedHex(Written(*set));
    // Two digits stand for one byte: 64 header bytes take 128 digits and the vector of 16 bytes
    // takes 32. More than 160 digits means that there is a body behind them, and it makes the cuts
    // below valid.
    ASSERT_GT(hex.size(), size_t(64 * 2 + 32));
    // The digest and the salt go in as bytes and not as hex text. The script prints no line end,
    // since one would break the openssl command the key is put into.
    const std::string key =
        vtest::RunCommand("python3 -c \"import hashlib;print(hashlib.md5(bytes.fromhex('" +
                          Hex(set->GetLockDigest()) + Hex(set->GetSalt()) +
                          "') + b'QzV-var-lock-key').hexdigest(), end='')\"");
    // Digits 128 to 159 are the vector; from 160 on, everything is the enciphered body.
    const std::string iv = hex.substr(128, 32);
    scratch::ScratchFolder folder;
    const std::string body = folder.Path("body.hex");
    WriteFile(body, hex.substr(160));
    int status = 0;
    const std::string inner = vtest::RunCommand(
        "python3 -c \"import sys;sys.stdout.buffer.write(bytes.fromhex(open('" + body +
            "').read()))\" | openssl enc -d -aes-128-cbc -K " + key + " -iv " + iv,
        &status);
    // The status of a pipe is that of its last command, here openssl, which reports an error when
    // the padding at the end doesn't fit. A wrong key or a wrong cut would nearly always show
    // here.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(inner.compare(0, 5, "<?xml"), 0) << inner;
    // The body is a complete document with a version of its own: 1 inside, though the document
    // around it says 2.
    EXPECT_NE(inner.find("<Version>1</Version>"), std::string::npos);
    EXPECT_NE(inner.find("<Name>Label</Name>"), std::string::npos);
    // The inner document is written as unlocked. An envelope inside it would make the set invalid
    // on reading.
    EXPECT_EQ(inner.find("Encrypted"), std::string::npos);
}

// Beside an Encrypted element, plain Variables and Operators are ignored: the body rules.
TEST(GvVariableSetFileTest, PlainContentBesideALockedBodyIsIgnored) {
    auto set = ReadFile(DataPath("plain.ovs"));
    set->SetPassword(GString("pw"));
    set->SetLocked(true);
    std::string text = Written(*set);
    const size_t end = text.find("</VariableSet>");
    ASSERT_NE(end, std::string::npos);
    // Goes in just before the end tag and so behind the Encrypted element. The added operator
    // takes the GUID 1, so it would meet one from the body if both were read.
    text.insert(end, "<Variables><Variable><Name>Extra</Name><OperatorID>1</OperatorID>"
                     "</Variable></Variables><Operators><Operator><GUID>1</GUID></Operator>"
                     "</Operators>");
    const auto locked = ReadText(text);
    ASSERT_TRUE(locked->IsValid());
    EXPECT_FALSE(locked->HasVariable(GString("Extra")));
    GTable<GString> names;
    locked->CopyVariableNames(names);
    // The same three variables as in the plain file: the elements outside neither add to the body
    // nor replace it.
    EXPECT_EQ(names.GetCount(), 3);
}

TEST(GvVariableSetFileTest, DamagedEnvelopesMakeTheSetInvalid) {
    auto set = ReadFile(DataPath("plain.ovs"));
    set->SetPassword(GString("pw"));
    set->SetLocked(true);
    const std::string text = Written(*set);
    const std::string hex = EncryptedHex(text);
    // Makes sure that the fixed positions up to 130 and the cuts at 100 digits below lie inside
    // the text.
    ASSERT_GT(hex.size(), 200u);
    const size_t start = text.find(hex);
    // One changed digit anywhere: in A, the masked digest, the check value, B, the vector and
    // the body.
    for (size_t position : {size_t(0), size_t(30), size_t(100), size_t(120), size_t(130),
                            hex.size() / 2, hex.size() - 1}) {
        SCOPED_TRACE(position);
        std::string damaged = text;
        char& digit = damaged[start + position];
        // Always changes the digit and always leaves a valid one: "0" becomes "1", anything else
        // becomes "0". The set is therefore refused for its content and not for text that isn't
        // hex.
        digit = digit == '0' ? '1' : '0';
        EXPECT_FALSE(ReadText(damaged)->IsValid());
    }
    struct Case {
        const char* name;
        std::string encrypted;
    };
    // Each text breaks one rule of the form. 100 digits are 50 bytes, less than the header. "zz"
    // and the blank each take the place of digits, so the length stays even and only the wrong
    // character can be the reason for the refusal.
    const Case cases[] = {
        {"short", hex.substr(0, 100)},
        {"odd length", hex.substr(0, hex.size() - 1)},
        {"not hex", "zz" + hex.substr(2)},
        {"blank inside", hex.substr(0, 10) + " " + hex.substr(11)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto damaged = ReadText(
            Set(("<Version>2</Version><Encrypted>" + c.encrypted + "</Encrypted>").c_str()));
        EXPECT_FALSE(damaged->IsValid());
    }
}

TEST(GvVariableSetFileTest, ALockInsideALockIsInvalid) {
    GvVariableSet inner;
    inner.SetPassword(GString("x"));
    inner.SetLocked(true);
    // This document is already locked and has an Encrypted element of its own.
    const GBuffer document = inner.WritePresetBytes();
    GvVariableSet outer;
    outer.SetPassword(GString("y"));
    // The envelope is made by hand, since a locked set puts an unlocked document into its body.
    // The outer set is never locked; it only supplies the digest and the salt for its password.
    const GBuffer envelope = GvWriteEnvelope(outer.GetLockDigest(), outer.GetSalt(), document);
    const std::string hex = Hex(envelope);
    // The outer envelope is intact and opens, so the set can only be refused for the lock found
    // inside it.
    EXPECT_FALSE(ReadText(Set(("<Version>2</Version><Encrypted>" + hex + "</Encrypted>").c_str()))
                     ->IsValid());
}

TEST(GvVariableSetFileTest, WriteErrorsNameThePath) {
    GvVariableSet set;
    const GString path("/nonexistent-folder/x.ovs");
    try {
        set.WritePresetFile(path);
        // Reached only if the write returns normally. Without this line, a write that failed
        // silently would pass the test.
        ADD_FAILURE() << "no exception";
    } catch (const GCustomException& e) {
        EXPECT_EQ(e.GetErrorId(), kGvXmlWriteError);
        EXPECT_EQ(Utf8(e.GetMessageText()),
                  "Unexpected error while writing XML file at path '/nonexistent-folder/x.ovs'.");
    }
    // Reading the same path behaves differently: no exception comes, and the set is just not
    // valid.
    const auto missing = ReadFile("/nonexistent-folder/x.ovs");
    EXPECT_FALSE(missing->IsValid());
}

} // namespace
