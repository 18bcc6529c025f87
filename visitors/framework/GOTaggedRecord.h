#pragma once

#include "core/geometry/GRectBase.h"
#include "core/text/GName.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"

#include <cstdint>

class GBuffer;
class GDate;
class GMatrix;
class GOColorSpec;
class GOObjectRepository;
class GRange;
class GString;
template <typename T>
class GTable;

// A view over one PDF dictionary in which an object keeps its stored settings: a setting is
// addressed by a numeric tag, turned into the dictionary key by a fixed text rule, or by a named
// key. Reads never throw for an absent key or a value of the wrong kind: they answer false and
// leave the output as each kind's rule says. Writes build their objects in the dictionary's own
// document, so failures of the object layer propagate.
//
// With text values on, scalars are stored as PDF strings holding their text; the records of the
// custom report messages are written that way.
class GOTaggedRecord {
public:
    // The header tags that visitors and profile items write before their own settings; their
    // own settings use tags below kFirstReservedTag.
    enum : int32_t {
        kFirstReservedTag = 100000,
        kTagID = 100000,
        kTagKind = 100001,
        kTagReporting = 100003,
        kTagSeverity = 100004,
        kTagVersions = 100005,
        kTagReportMode = 100006,
        kTagAllowSignOff = 100007,
        kTagVariableBindings = 100008,
        kTagCustomMessages = 100009,
        kTagRestriction = 100010,
    };

    // The forms of bytes a writer may choose (WriteStringFlagged, MakeStringAs).
    enum : int32_t {
        kBytesAsString = 0,
        kBytesAsName = 1,
        kBytesAsFlateStream = 2,
    };

    GOTaggedRecord(const GADict& dict, bool compactKeys, bool textValues);
    // Without a dictionary: SetDict must attach one before any read or write.
    GOTaggedRecord(bool compactKeys, bool textValues);

    void SetDict(const GADict& dict);
    const GADict& GetDict() const { return mDict; }
    // The object repository of the file that holds the record: settings that keep objects (a
    // colour with its space, an ICC profile) store them there and name them under the record's
    // repository tags. Null for a record of no file, such as one copied to the clipboard; the
    // repository is borrowed and SetDict leaves it as it is.
    void SetRepository(GOObjectRepository* repository) { mRepository = repository; }
    GOObjectRepository* GetRepository() const { return mRepository; }
    const GADoc& GetDoc() const { return mDoc; }
    bool HasCompactKeys() const { return mCompactKeys; }
    bool HasTextValues() const { return mTextValues; }

    // The base-62 key of a tag, least significant digit first (0-9, A-Z, a-z). Negative tags
    // are taken as their unsigned 32-bit value.
    static GName ToKeyName(int32_t tag);
    // The key of a tag under this record's key rule ("%d" unless compact keys are on).
    GName KeyOf(int32_t tag) const;

    // Raw access. Get answers the null object for an absent key and true when the object is
    // not null; storing the null object removes the key.
    bool Get(int32_t tag, GAObject& out) const;
    bool Has(int32_t tag) const;
    void Set(int32_t tag, const GAObject& object) const;
    void Remove(int32_t tag) const;
    bool GetByName(const GName& key, GAObject& out) const;
    bool HasName(const GName& key) const;
    void SetByName(const GName& key, const GAObject& object) const;
    void RemoveName(const GName& key) const;

    // Typed reads by tag.
    bool ReadLong(int32_t tag, int32_t& out) const;
    bool ReadDouble(int32_t tag, double& out) const;
    bool ReadBool(int32_t tag, bool& out) const;
    bool ReadMatrix(int32_t tag, GMatrix& out) const;
    bool ReadDoublePair(int32_t tag, double& first, double& second) const;
    bool ReadRect(int32_t tag, GRectBase<double>& out) const;
    bool ReadLongTable(int32_t tag, GTable<int32_t>& out) const;
    bool ReadString(int32_t tag, GBuffer& out) const;
    bool ReadText(int32_t tag, GString& out) const;
    bool ReadRangeList(int32_t tag, GRange& out) const;

    // Typed reads by name.
    bool ReadLongByName(const GName& key, int32_t& out) const;
    bool ReadBoolByName(const GName& key, bool& out) const;
    bool ReadStringByName(const GName& key, GBuffer& out) const;
    bool ReadTextByName(const GName& key, GString& out) const;
    bool ReadDateByName(const GName& key, GDate& out) const;

    // Typed writes by tag; each replaces what the key held.
    void WriteLong(int32_t tag, int32_t value) const;
    void WriteDouble(int32_t tag, double value) const;
    void WriteBool(int32_t tag, bool value) const;
    void WriteMatrix(int32_t tag, const GMatrix& value) const;
    void WriteDoublePair(int32_t tag, double first, double second) const;
    void WriteRect(int32_t tag, const GRectBase<double>& value) const;
    // With text values on nothing is stored (such a table has no text form) and the key keeps
    // what it held.
    void WriteLongTable(int32_t tag, const GTable<int32_t>& value) const;
    void WriteText(int32_t tag, const GString& value) const;
    void WriteRangeList(int32_t tag, const GRange& value) const;
    // asString: a PDF string, else a PDF name.
    void WriteString(int32_t tag, const GBuffer& bytes, bool asString) const;
    void WriteStringFlagged(int32_t tag, const GBuffer& bytes, int32_t kind) const;

    // Typed writes by name.
    void WriteLongByName(const GName& key, int32_t value) const;
    void WriteBoolByName(const GName& key, bool value) const;
    void WriteStringByName(const GName& key, const GBuffer& bytes, bool asString) const;
    void WriteTextByName(const GName& key, const GString& value) const;
    void WriteDateByName(const GName& key, const GDate& value) const;

    // Objects made in the record's document and not stored, for arrays and dictionaries that
    // callers fill themselves. A table of integers is an indirect array; with text values on it
    // has no form and the null object is answered.
    GAObject MakeLong(int32_t value) const;
    GAObject MakeDouble(double value) const;
    GAObject MakeBool(bool value) const;
    GAObject MakeMatrix(const GMatrix& value) const;
    GAObject MakeDoublePair(double first, double second) const;
    GAObject MakeRect(const GRectBase<double>& value) const;
    GAObject MakeLongTable(const GTable<int32_t>& value) const;
    GAObject MakeStringAs(const GBuffer& bytes, int32_t kind) const;
    GAObject MakeString(const GBuffer& bytes) const;
    GAObject MakeText(const GString& value) const;
    GAObject MakeDate(const GDate& value) const;

    // Converters of fetched objects, under this record's value rule.
    bool ToLong(const GAObject& object, int32_t& out) const;
    bool ToDouble(const GAObject& object, double& out) const;
    bool ToBool(const GAObject& object, bool& out) const;
    bool ToMatrix(const GAObject& object, GMatrix& out) const;
    bool ToDoublePair(const GAObject& object, double& first, double& second) const;
    bool ToRect(const GAObject& object, GRectBase<double>& out) const;
    bool ToLongTable(const GAObject& object, GTable<int32_t>& out) const;
    bool ToBytes(const GAObject& object, GBuffer& out) const;
    bool ToText(const GAObject& object, GString& out) const;
    bool ToDate(const GAObject& object, GDate& out) const;
    bool ToRangeList(const GAObject& object, GRange& out) const;

    // Colour settings. A colour with its space is kept as a painted square in the object
    // repository of the file that holds the record: a path with the rectangle (0, 0)-(100, 100),
    // filled with a fill colour or stroked with a stroke colour, stored under a key that the tag
    // holds as a string. The key is made once, unique in the repository, from the base key, and
    // later writes reuse it. A pair takes tag t for the fill and t + 1 for the stroke. Each
    // operation advances the tag past what it used (1, a pair 2), but without a repository
    // nothing is read or written and the tag stays, so that a writer and its reader stay in
    // step when both run with or both without one.
    //
    // A colour without a space removes its tag (the repository entry stays), as a carrier
    // without a space would read back as another colour. A pair writes only the sides whose
    // flag is set.
    void WriteColorSetting(GOObjectRepository* repository, int32_t& tag, const GBuffer& baseKey,
                           const GOColorSpec& color) const;
    void WriteColorPairSetting(GOObjectRepository* repository, int32_t& tag, const GBuffer& baseKey,
                               const GOColorSpec& fill, bool writeFill, const GOColorSpec& stroke,
                               bool writeStroke) const;
    // Found is set whenever the tag exists and cleared otherwise; the colour is taken only when
    // the key holds exactly one object and it is a path painted that way (filled for a fill,
    // stroked for a stroke), and is left as it was otherwise.
    void ReadColorSetting(GOObjectRepository* repository, int32_t& tag, GOColorSpec& color,
                          bool& found) const;
    void ReadColorPairSetting(GOObjectRepository* repository, int32_t& tag, GOColorSpec& fill,
                              bool& fillFound, GOColorSpec& stroke, bool& strokeFound) const;

    // The text forms of text-valued records. A double: rounded half up to six decimals, zeros
    // and a bare point dropped (0.1234567 gives "0.123457", 7 gives "7"). A general number (each
    // value of a pair): fixed from 0.001 up to 100000 with at least one decimal, otherwise
    // scientific ("2.0", "1.23456e05").
    static void FormatDoubleText(double value, GBuffer& out);
    static void FormatGeneralNumberText(double value, GBuffer& out);

private:
    // The repository key under the tag, made from the base key and stored when the tag holds
    // none.
    GBuffer ColorSettingKey(GOObjectRepository& repository, int32_t tag,
                            const GBuffer& baseKey) const;
    // Stores the colour's carrier under the tag's key, or removes the tag for a colour without a
    // space.
    void WriteColorCarrier(GOObjectRepository& repository, int32_t tag, const GBuffer& baseKey,
                           const GOColorSpec& color, bool stroke) const;
    void ReadColorCarrier(GOObjectRepository& repository, int32_t tag, GOColorSpec& color,
                          bool& found, bool stroke) const;

    GADict mDict;
    GADoc mDoc;
    GOObjectRepository* mRepository = nullptr;
    bool mCompactKeys;
    bool mTextValues;
};
