#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/text/GBuffer.h"
#include "report/values/GrObjectID.h"
#include "report/values/GrValue.h"

#include <cstdint>

class GException;
class GName;
class GOColorSpaceResource;
class GOObject;
class GRDBCustomMessageTable;
class GString;
class GrRecord;
class GrRecordConfiguration;
class GrValueInkCoverage;

// The report categories, indexed by GrDefaultLogging::GetCategory and stored as the constant
// "Category" of a record configuration.
constexpr int32_t kReportCategoryCount = 20;
// The name of a category; the empty buffer for an index outside 0 to kReportCategoryCount - 1.
const GBuffer& GetReportCategoryName(int32_t index);

// Makes the handle refer to a new length of the value, in points, that a report shows in the
// user's unit (a number inside a value with unit); the handle holds the only reference.
GrValueRef& MakeLengthValue(GrValueRef& out, double value);

// The part of every visitor through which it reports what it finds: its reporting settings,
// the flags that decide how the object of a finding is identified, and its customised report
// messages, and the path that carries a finding into the record of the current object in the
// current report database.
class GrDefaultLogging {
public:
    // Severity values.
    enum : int32_t { kDoNotLog = 1, kWarning = 2, kError = 3 };
    // Report mode values: how a failure of the visitor is logged.
    enum : int32_t { kFailureNotLogged = 1, kFailureNonCritical = 2, kFailureCritical = 3 };

    GrDefaultLogging();
    // Shares the record configuration (it belongs to the report database), deep-copies the
    // custom messages and leaves collect-all clear: a copy is never in a message collection.
    GrDefaultLogging(const GrDefaultLogging& other);
    GrDefaultLogging& operator=(const GrDefaultLogging&) = delete;

    virtual int32_t GetSeverity() const;
    virtual void SetSeverity(int32_t severity);
    virtual void SetReportMode(int32_t mode);
    virtual int32_t GetReportMode() const;
    virtual void SetAllowSignOff(bool allow);
    virtual bool IsSignOffAllowed() const;
    // Whether the visitor can log a failure of its own, so that its pane offers the report mode.
    virtual bool CanReportFailure() const;
    // At the start of a run: makes the own record configuration in the current report database
    // unless the visitor logs nothing at all, or it exists already.
    virtual void PrepareRecordConfiguration();
    // Called as the reporting of a run ends, before FinishRun; nothing in the base.
    virtual void ReservedHook();
    virtual ~GrDefaultLogging();
    // Fix visitors report only about the objects they were asked to change.
    virtual bool ReportsOnlySelected() const;
    // Gives the own record configuration its message.
    virtual void SetMessage(int32_t messageId);
    // The visitor id, stored as the constant "ActionID".
    virtual int32_t GetActionID() const = 0;
    // Called right after the own record configuration was made: where a visitor makes its other
    // configurations, one per kind of finding, and gives each its message.
    virtual void ConfigurationCreated();
    // The object a finding made now is about.
    virtual GrObjectIDPtr CurrentObjectID();
    // The annotation or content object being removed, known by its box since it is going away.
    virtual GrObjectIDPtr RemovedObjectID();
    // Index into the report categories.
    virtual int32_t GetCategory() const = 0;

    // The finding path. Nothing here raises: a finding without a configuration or without a
    // record to go to is dropped.
    //
    // A visitor whose severity is 1 reports nothing (unless every record is collected), nor does
    // a configuration whose warning level is "Ignore".
    bool IsRecordEnabled(const GrRecordConfiguration* configuration) const;
    // Whether a value under the key would be kept: only the keys that the configuration's message
    // shows are. Build the value only after this said yes.
    bool IsKeyEnabled(const GrRecordConfiguration* configuration, const GName& key) const;
    // Counts one finding of the current object under "Instances".
    void AddInstance(GrRecordConfiguration* configuration);
    void AddOwnInstance();
    // Files the value under the key in the record of the configuration where the current object
    // is: the page slice of the current page, else the slice of the current document, else the
    // database's document-less records. The database is the one owning the configuration.
    void AddValue(GrRecordConfiguration* configuration, const GName& key, const GrValueRef& value);
    // A measured length as one finding: an instance when the record is enabled, then the number
    // (in points, shown in the user's unit) under the key when the key is wanted.
    void LogInstanceNumberWithUnit(GrRecordConfiguration* configuration, const GName& key,
                                   double number);
    // Files the box of the current object (else its annotation's rectangle, else the page's media
    // box) under "ObjectInfo".
    void AddObjectInfo(GrRecordConfiguration* configuration);
    void AddOwnObjectInfo();
    // A new configuration in the current report database carrying the category's name and the
    // visitor id as constants; null when no report database is current.
    GrRecordConfiguration* CreateRecordConfiguration(int32_t severity, int32_t category);
    GrRecordConfiguration* CreateDefaultRecordConfiguration(int32_t severity);
    bool HasRecordConfiguration() const;
    void SetRecordMessage(GrRecordConfiguration* configuration, int32_t messageId);
    // The language code is in the byte encoding of report keys (UTF-8).
    void SetRecordCustomText(GrRecordConfiguration* configuration, const GBuffer& language,
                             const GString& text);

    // Shortcuts of one finding each. Those on a given configuration count one instance when its
    // record is enabled and then file the value when the key is wanted; the "Own" ones do the
    // same on the own configuration and only while HasRecordConfiguration.
    void LogStringIDTable(GrRecordConfiguration* configuration, const GName& key,
                          const GTable<int32_t>& messageIds);
    // The message ids, in order, as one table constant of the configuration when its record is
    // enabled and the key wanted, without an instance.
    void AttachStringIDTable(GrRecordConfiguration* configuration, const GName& key,
                             const GTable<int32_t>& messageIds);
    void LogNumberInRecord(GrRecordConfiguration* configuration, const GName& key, int32_t number);
    // One instance when the record is enabled, then the rectangle as a value with the user's
    // unit when the key is wanted.
    void LogRectInRecord(GrRecordConfiguration* configuration, const GName& key,
                         const GRectBase<double>& rect);
    // One instance on the record when it is enabled and, when the key is wanted, the exception's
    // message under it: a message-id value when the text is exactly that id's string-table
    // text, else the text. No current object is set.
    void LogLocalizedMessage(GrRecordConfiguration* configuration, const GName& key,
                             const GException& exception);
    void LogOwnString(const GName& key, const GString& text);
    void LogOwnStringID(const GName& key, int32_t messageId);
    void LogString(GrRecordConfiguration* configuration, const GName& key, const GString& text);
    void LogStringID(GrRecordConfiguration* configuration, const GName& key, int32_t messageId);
    void LogOwnNumber(const GName& key, double number);
    // The value keeps a reference to the space.
    void LogOwnColorSpace(const GName& key, GOColorSpaceResource* space);
    // The same on the given configuration: an instance when it is enabled, then the space when
    // the key is wanted.
    void LogColorSpaceValue(GrRecordConfiguration* configuration, const GName& key,
                            GOColorSpaceResource* space);
    // A copy of the coverage (its area and its ink table) goes into the record.
    void LogOwnInkCoverage(const GName& key, const GrValueInkCoverage& coverage);
    void LogSizeInRecord(GrRecordConfiguration* configuration, const GName& key, int32_t width,
                         int32_t height);
    void LogRealSizeInRecord(GrRecordConfiguration* configuration, const GName& key, double width,
                             double height);
    void LogEmptyInRecord(GrRecordConfiguration* configuration, const GName& key);
    // Constants of a configuration, for its message's placeholders: set when the record is
    // enabled and the key wanted, without an instance. While the messages are being collected
    // the customised message of the configuration gets the constant too.
    void LogOwnStringIDNoInstance(const GName& key, int32_t messageId);
    void LogStringIDInRecord(GrRecordConfiguration* configuration, const GName& key,
                             int32_t messageId);
    void LogBool(const GName& key, bool value);
    // A text constant of the configuration when it accepts the key; the customised message
    // gets it too while the messages are being collected.
    void AddReportStringValue(GrRecordConfiguration* configuration, const GName& key,
                              const GString& text);
    // Bytes as a constant of the own configuration when it exists, is enabled and wants the key.
    void AddReportBufferValue(const GName& key, const GBuffer& bytes);
    // One instance on the own record (while HasRecordConfiguration) or on the given one when
    // enabled, then the bytes as a value when the key is wanted.
    void LogOwnBuffer(const GName& key, const GBuffer& bytes);
    void LogBuffer(GrRecordConfiguration* configuration, const GName& key, const GBuffer& bytes);
    // A number or a comparison operator (GComparatorBase codes) as a constant of the own
    // configuration, when its record is enabled and the key wanted.
    void LogNumberConstant(const GName& key, double number);
    // The same for a whole number: the number a message's placeholder shows, without an instance.
    void LogOwnNumberNoInstance(const GName& key, int32_t number);
    void LogComparatorConstant(const GName& key, int32_t comparison);
    // One instance when the record is enabled, then the strings, in order, as one table value
    // when the key is wanted.
    void LogStringTable(GrRecordConfiguration* configuration, const GName& key,
                        const GTable<GString>& strings);
    // The same on the own configuration with byte strings, while HasRecordConfiguration.
    void LogBufferTable(const GName& key, const GTable<GBuffer>& strings);
    // The rectangle, as a rectangle with the user's unit, as a constant of the configuration when
    // its record is enabled and the key wanted; a visitor with customised messages gives its
    // customised message the constant too.
    void SetRectConstant(GrRecordConfiguration* configuration, const GName& key,
                         const GRectBase<double>& rect);
    // The number, a length in points, as a constant of the configuration with the user's unit,
    // when its record is enabled and the key wanted; without an instance or a record value. A
    // visitor with customised messages gives its customised message the constant too.
    void LogNumberWithUnit(GrRecordConfiguration* configuration, const GName& key, double number);
    // Sets the constant as those three do, without asking whether record and key are wanted.
    void SetRecordConstant(GrRecordConfiguration* configuration, const GName& key, GrValue* value);

    // The box a report shows for the object: that of an element, else of a clipping object, else
    // of a sub-path; false (and the zero box) for any other object.
    static bool GetReportBox(GOObject& object, GRectBase<double>& box);

    // Off: do not log. On: a visitor that did not log warns; one that logged keeps its severity.
    // Either way sign-off is no longer allowed.
    void SetSeverityFlags(bool on);
    void SetCustomObjectID(bool on);
    // Each takes a fresh process-wide serial, so that the ids of this visitor's findings differ
    // from every other visitor's.
    void UseUniqueObjectID();
    void UseUniqueRemovedID();
    void ClearUniqueObjectID();

    // Creates an empty table when there is none.
    void EnsureCustomMessages();
    // A table exists and at least one of its entries carries a text.
    bool HasCustomMessages() const;
    // Null when the visitor has no table.
    GRDBCustomMessageTable* GetCustomMessages() const { return mCustomMessages; }
    // While the customise-messages tool runs the visitor, everything is reported and every
    // message id the visitor uses is collected into its table.
    void BeginMessageCollection();
    void EndMessageCollection();
    bool IsCollectingAll() const { return mCollectAll; }

    GrRecordConfiguration* GetRecordConfiguration() const { return mRecordConfiguration; }
    bool HasCustomObjectID() const { return mCustomObjectID; }
    bool UsesUniqueObjectID() const { return mUniqueObjectID; }
    bool UsesUniqueRemovedID() const { return mUniqueRemovedID; }
    int32_t GetFixedSerial() const { return mFixedSerial; }

protected:
    int32_t mSeverity;
    int32_t mReportMode;
    // Not owned: the report database owns its configurations.
    GrRecordConfiguration* mRecordConfiguration;
    // Only compared with the innermost object of a walk, never dereferenced.
    const void* mLastCurrentObject;
    uint32_t mObjectSerial;
    bool mAllowSignOff;
    bool mCustomObjectID;
    bool mUniqueObjectID;
    bool mUniqueRemovedID;
    int32_t mFixedSerial;

private:
    // Where a finding about the current object goes; false when it is to be dropped.
    bool ChooseReportedObject(GOObject*& object) const;
    GrRecord* FindRecord(GrRecordConfiguration* configuration) const;
    // Records a value, with the object's box when it has one.
    void AddToRecord(GrRecord& record, const GName& key, const GrValueRef& value);
    GrObjectIDPtr InnerObjectID(GrObjectIDPtr inner, const void* innermost);

    GRDBCustomMessageTable* mCustomMessages;
    bool mCollectAll;
};
