/*
 * Checks that document visitors keep their settings when one instance writes them to a tagged
 * record and a second instance of the same class reads them back. The reader usually starts with
 * values other than the writer's, so a matching getter shows that ReadSettings replaced them.
 * Records live in a RecordDocument, and visitors whose tags could collide get one each. The last
 * tests go by setting name instead: SetSetting stores a value, and the getter follows only after
 * LoadSettings has accepted its type.
 */
#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/document/GOVChangeDocumentEncoding.h"
#include "visitors/document/GOVCheckComprObjStreams.h"
#include "visitors/document/GOVCheckDocDataFormat.h"
#include "visitors/document/GOVCheckDocPermissions.h"
#include "visitors/document/GOVCheckDocumentFlags.h"
#include "visitors/document/GOVCompressStreams.h"
#include "visitors/document/GOVSelectByDocDataFormat.h"
#include "visitors/document/GOVSelectByDocEncryption.h"
#include "visitors/document/GOVSelectByDocPermissions.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govdocumentvisitorsettingstest {

// Copies the version list into a std::vector so that it can be compared directly with a braced
// list. The result of the read isn't tested here, so a failed read can show only as a wrong list
// in the caller.
std::vector<int32_t> VersionsOf(const GOTaggedRecord& record) {
    GTable<int32_t> versions;
    record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
    std::vector<int32_t> out;
    for (int32_t i = 0; i < versions.GetCount(); ++i)
        out.push_back(versions[i]);
    return out;
}

// The types sit on both sides of each step in the version list: 7 gives version 1 and 8 gives 2,
// 11 gives 2 and 12 gives 3, then 14 falls back to 1.
TEST(GOVDocumentVisitorSettingsTest, EncryptionSelectListsTheVersionsThatCanReadIt) {
    struct Case {
        int32_t type;
        std::vector<int32_t> versions;
    };
    // The header writes the class's own version (3); the settings replace it for older types.
    const Case kCases[] = {{0, {1}},  {3, {1}},  {7, {1}},  {8, {2}},
                           {11, {2}}, {12, {3}}, {13, {3}}, {14, {1}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        // The byte 0xFF never occurs in valid UTF-8, so the handler name only survives if it is
        // stored as raw bytes and not converted as text.
        GOVSelectByDocEncryption select(c.type, GBuffer("Foo\xff"), true);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        select.WriteHeader(record);
        EXPECT_EQ(VersionsOf(record), c.versions);
        // Type 0, an empty name and false are the opposite of what was written, except in the
        // first case, whose type is also 0; there the name and the match flag still prove the
        // read.
        GOVSelectByDocEncryption read(0, GBuffer(), false);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetType(), c.type);
        EXPECT_TRUE(read.GetHandlerName() == GBuffer("Foo\xff"));
        EXPECT_TRUE(read.GetMustMatch());
    }
}

TEST(GOVDocumentVisitorSettingsTest, TagsOfEachVisitorRoundTrip) {
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);

    // The values alternate so that two neighbouring options written under each other's tags would
    // be noticed. Tags 1 to 4 follow the order of the constructor arguments.
    GOVCompressStreams compress(true, false, true, false);
    compress.WriteHeader(record);
    bool value = false;
    // The && makes the read happen before the value is looked at, and a tag that can't be read
    // fails the line even if the value left from the line before would fit.
    EXPECT_TRUE(record.ReadBool(1, value) && value);
    EXPECT_TRUE(record.ReadBool(2, value) && !value);
    EXPECT_TRUE(record.ReadBool(3, value) && value);
    EXPECT_TRUE(record.ReadBool(4, value) && !value);
    // Each option starts as the complement of the stored one, so all four have to change for the
    // getters below to pass.
    GOVCompressStreams compressRead(false, true, false, true);
    compressRead.ReadSettings(record);
    EXPECT_TRUE(compressRead.GetKeepASCII());
    EXPECT_FALSE(compressRead.GetAddASCII85());
    EXPECT_TRUE(compressRead.GetConvertASCIIHex());
    EXPECT_FALSE(compressRead.GetSkipUnfiltered());

    // Options missing from a record are off.
    recordfile::RecordDocument empty;
    // Starting with every option on shows that a missing tag actively clears its option and
    // doesn't just leave it as it was.
    GOVCompressStreams cleared(true, true, true, true);
    cleared.ReadSettings(GOTaggedRecord(empty.Record(), false, false));
    EXPECT_FALSE(cleared.GetKeepASCII() || cleared.GetAddASCII85() ||
                 cleared.GetConvertASCIIHex() || cleared.GetSkipUnfiltered());

    GOVCheckDocumentFlags flags(2, false);
    recordfile::RecordDocument flagsDocument;
    const GOTaggedRecord flagsRecord(flagsDocument.Record(), false, false);
    flags.WriteHeader(flagsRecord);
    EXPECT_EQ(VersionsOf(flagsRecord), std::vector<int32_t>{2});
    // Both instances are built with 2, so this proves the round trip of the state only; the 2
    // itself is checked through the version list above.
    GOVCheckDocumentFlags flagsRead(2, true);
    flagsRead.ReadSettings(flagsRecord);
    EXPECT_FALSE(flagsRead.GetState());

    GOVCheckComprObjStreams objects(true);
    recordfile::RecordDocument objectsDocument;
    const GOTaggedRecord objectsRecord(objectsDocument.Record(), false, false);
    objects.WriteHeader(objectsRecord);
    GOVCheckComprObjStreams objectsRead(false);
    objectsRead.ReadSettings(objectsRecord);
    EXPECT_TRUE(objectsRead.GetCheckAccordingPDFX());
    // The value published under the setting's name has to follow the member that ReadSettings
    // changed, or the two views of the visitor would disagree.
    EXPECT_TRUE(*GetValueAs<bool>(objectsRead.GetSetting(GBuffer("CheckAccordingPDFX")).Get()));

    GOVChangeDocumentEncoding encoding(111);
    recordfile::RecordDocument encodingDocument;
    const GOTaggedRecord encodingRecord(encodingDocument.Record(), false, false);
    encoding.WriteHeader(encodingRecord);
    GOVChangeDocumentEncoding encodingRead(112);
    encodingRead.ReadSettings(encodingRecord);
    EXPECT_EQ(encodingRead.GetPurpose(), 111);
}

TEST(GOVDocumentVisitorSettingsTest, PermissionCheckReadsOnlyTheVersionsItKnows) {
    struct Case {
        std::vector<int32_t> versions;
        int32_t kind;
        bool state;
    };
    // Stored as kind 6 with state on; a record only of version 3 keeps the defaults.
    const Case kCases[] = {{{1}, 6, true}, {{2}, 6, true}, {{1, 2}, 6, true}, {{3}, 1, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.versions.size());
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        // The header must be written first: it stores a version list of its own, which the next
        // call replaces with the one of the case. In the other order the header would overwrite
        // the list under test.
        GOVCheckDocPermissions(6, true).WriteHeader(record);
        record.WriteLongTable(GOTaggedRecord::kTagVersions,
                              GTable<int32_t>(c.versions.data(), int32_t(c.versions.size())));
        // Kind 1 with state off differs from the stored 6 and on in both values, so the result
        // tells whether the record was taken or skipped. With the list {3} both stay as built
        // here.
        GOVCheckDocPermissions read(1, false);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetPermissionKind(), c.kind);
        EXPECT_EQ(read.GetState(), c.state);
        EXPECT_EQ(*GetValueAs<int32_t>(read.GetSetting(GBuffer("PermissionFlag")).Get()), c.kind);
    }
}

TEST(GOVDocumentVisitorSettingsTest, SettingsOfTheWrongTypeAreNotTaken) {
    GOVSelectByDocPermissions select(1, false);
    // The code is an integer setting, so a double is refused although 4.0 is a whole number, and
    // the code stays 1. The state, set next with the right type, is still taken: one refused
    // setting doesn't stop the others.
    select.SetSetting(GBuffer("PermissionFlag"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(4.0)));
    select.SetSetting(GBuffer("State"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    select.LoadSettings();
    EXPECT_EQ(select.GetCode(), 1);
    EXPECT_TRUE(select.GetState());

    GOVCheckDocDataFormat check(1);
    check.SetSetting(GBuffer("DocDataFormat"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    check.LoadSettings();
    EXPECT_EQ(check.GetDataFormat(), 1);
    // Setting the same name again replaces the refused value, so an earlier mismatch has no
    // lasting effect and the format goes from 1 to 2.
    check.SetSetting(GBuffer("DocDataFormat"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2)));
    check.LoadSettings();
    EXPECT_EQ(check.GetDataFormat(), 2);
    // The clone has to carry the loaded 2, not the 1 given to the constructor. The caller owns it,
    // hence the unique_ptr.
    const std::unique_ptr<GOVisitorBase> clone(check.Clone());
    EXPECT_EQ(static_cast<GOVCheckDocDataFormat&>(*clone).GetDataFormat(), 2);

    GOVSelectByDocDataFormat format(1);
    GString description;
    format.GetDescription(description);
    EXPECT_FALSE(description.IsEmpty());
    GOVSelectByDocDataFormat other(7);
    // The string still holds the description of format 1, so it can only be empty afterwards if
    // GetDescription clears its argument for a code without a text.
    other.GetDescription(description);
    EXPECT_TRUE(description.IsEmpty());
}

} // namespace govdocumentvisitorsettingstest
