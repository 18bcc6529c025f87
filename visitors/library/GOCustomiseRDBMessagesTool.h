#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GNonCopyable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "report/values/GRDBCustomMessage.h"
#include "report/values/GrContextParserClient.h"

#include <cstdint>
#include <memory>

class GName;
class GOVisitorBase;
class GrVariableInfo;

// What the report-message dialog and the profile items work on: every report message an action
// can write, with the constants the action fills into it and, per user-interface language, a
// sample text in which those constants are shown and the other placeholders stay visible.
//
// Actions declare their messages only while preparing a run, so the constructor stages such a
// preparation against an empty report database that lives only as long as the constructor.
// Nothing is written into the action before Apply; the action must outlive the tool.
class GOCustomiseRDBMessagesTool : GNonCopyable {
public:
    struct Entry {
        Entry();

        // A copy of the action's customised message: id, constants and the user's texts.
        GRDBCustomMessage mMessage;
        // Language code to the message's standard text with the constants filled in.
        GDict<GString, GString> mSampleTexts;
    };

    // Builds the sample text of one message: literal runs as they are, a placeholder with a
    // constant of the message as the constant's text, any other placeholder as it was written.
    class ContextParserClient : public GrContextParserClient {
    public:
        ContextParserClient(const GRDBCustomMessage& message, GTable<GBuffer>& variableKeys);
        ~ContextParserClient() override;

        void OnVariable(const GName& key, std::unique_ptr<GrVariableInfo> info) override;
        void OnText(const GString& text) override;
        void OnError(int32_t code) override;

        const GString& GetText() const { return mText; }

    private:
        GString mText;
        const GRDBCustomMessage& mMessage;
        GTable<GBuffer>& mVariableKeys;
    };

    // Runs the action's preparation in collect-all mode and builds the entries. An exception of
    // the preparation reaches the caller after every scope opened for it has ended; the language
    // that was current before is current again on every way out.
    explicit GOCustomiseRDBMessagesTool(GOVisitorBase& visitor);
    ~GOCustomiseRDBMessagesTool();

    // Whether a replacement text the user typed uses only placeholders that the action's
    // messages use and has no syntax error. Both tables are emptied first, then each unknown
    // name and each error code is listed once. An empty text passes.
    bool CheckOverrideString(const GString& text, GTable<GBuffer>& unknownNames,
                             GTable<GrContextParserClient::ErrorCodes>& errorCodes) const;
    // Every custom text of every entry goes.
    void RestoreDefaults();
    // Any entry has a non-empty custom text in any language.
    bool HasCustomText() const;
    // Into the first entry whose message Equals the given one; none: nothing changes.
    void SetCustomText(const GRDBCustomMessage& message, const GString& language,
                       const GString& text);
    // Every entry's custom texts become the message id's text in each user-interface language.
    void SetAllTexts(int32_t messageId);
    // Each of the action's customised messages that equals an entry takes that entry's texts.
    void Apply();
    // Whether any of the action's own customised messages has a constant.
    bool HasConstants() const;

    int32_t GetEntryCount() const { return mEntries.GetCount(); }
    const Entry& GetEntry(int32_t index) const { return *mEntries[index]; }
    // Every placeholder name met in any sample text, once each, in order of first use.
    const GTable<GBuffer>& GetVariableKeys() const { return mVariableKeys; }

private:
    // Appends the entries for the copied table of customised messages.
    void BuildEntries(const GRDBCustomMessageTable& messages);

    // Not owned.
    GOVisitorBase* mVisitor;
    // Owned.
    GTable<Entry*> mEntries;
    GTable<GBuffer> mVariableKeys;
};
