#include "visitors/library/GOCustomiseRDBMessagesTool.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GLanguageList.h"
#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrValue.h"
#include "report/values/GrValueToTextVisitor.h"
#include "report/values/GrVariableInfo.h"
#include "visitors/framework/GOVisitorBase.h"

namespace {

// A constant reads as a report shows it: whole, with automatic precision.
constexpr int32_t kAutomaticPrecision = -1;

// Report keys are ASCII, kept in the byte encoding of report names.
GString KeyText(const GBuffer& key) {
    return GString(key, GUtf8EncodingGet(), true);
}

// The language current when the scope began is current again when it ends, whatever the
// lookups in between made current.
class CurrentLanguageScope : GNonCopyable {
public:
    CurrentLanguageScope() : mSaved(GetCurrentLanguage()) {}
    ~CurrentLanguageScope() { SetCurrentLanguage(mSaved); }

private:
    GString mSaved;
};

// The message's standard text as the language shows it (English where the language lacks it).
// Only inside a CurrentLanguageScope: the language stays current.
GString StandardTextIn(const GString& language, int32_t messageId) {
    SetCurrentLanguage(language);
    GString text;
    LookupLocalizedString(messageId, text);
    return text;
}

// Collect-all mode of the action's logging base, left on every way out. Leaving it also makes
// the logging base forget its record configuration, which belongs to the temporary database.
class MessageCollection : GNonCopyable {
public:
    explicit MessageCollection(GOVisitorBase& visitor) : mVisitor(visitor) {
        mVisitor.BeginMessageCollection();
    }
    ~MessageCollection() { mVisitor.EndMessageCollection(); }

private:
    GOVisitorBase& mVisitor;
};

class CurrentDocumentScope : GNonCopyable {
public:
    explicit CurrentDocumentScope(GODocument* document)
        : mToken(GOContextStack::SetCurrentDocument(document)) {}
    ~CurrentDocumentScope() { GOContextStack::Pop(mToken); }

private:
    GOContextStack::Token mToken;
};

// The end of the staged run: the action's ReservedHook and FinishRun, also after its PrepareRun
// failed. On that way out their own failures are dropped, so that the caller sees the first.
class StagedRunEnd : GNonCopyable {
public:
    explicit StagedRunEnd(GOVisitorBase& visitor) : mVisitor(visitor) {}
    ~StagedRunEnd() {
        if (mEnded)
            return;
        try {
            mVisitor.ReservedHook();
        } catch (...) {
        }
        try {
            mVisitor.FinishRun();
        } catch (...) {
        }
    }

    void End() {
        mEnded = true;
        try {
            mVisitor.ReservedHook();
        } catch (...) {
            try {
                mVisitor.FinishRun();
            } catch (...) {
            }
            throw;
        }
        mVisitor.FinishRun();
    }

private:
    GOVisitorBase& mVisitor;
    bool mEnded = false;
};

} // namespace

// --- Entry

GOCustomiseRDBMessagesTool::Entry::Entry() : mSampleTexts(5) {}

// --- ContextParserClient

GOCustomiseRDBMessagesTool::ContextParserClient::ContextParserClient(
    const GRDBCustomMessage& message, GTable<GBuffer>& variableKeys)
    : mMessage(message), mVariableKeys(variableKeys) {}

GOCustomiseRDBMessagesTool::ContextParserClient::~ContextParserClient() = default;

void GOCustomiseRDBMessagesTool::ContextParserClient::OnVariable(
    const GName& key, std::unique_ptr<GrVariableInfo> info) {
    const GBuffer& name = key.Text();
    if (mVariableKeys.IndexOf(name) < 0)
        mVariableKeys.Append(name);

    const GSharedObject<GrValue>* constant = mMessage.mConstants.Find(key);
    if (constant && !constant->IsNull()) {
        // The conversion replaces its output, so it gets one of its own.
        GString text;
        ValueToText(**constant, text, kAutomaticPrecision);
        mText += text;
        return;
    }

    const GrGroupKind group = info ? info->GetGroupKind() : kGroupOne;
    const char* opening = "%";
    if (group == kGroupAll)
        opening = "%[]";
    else if (group == kGroupRange)
        opening = "%[...]";
    mText += GString(opening);
    mText += KeyText(name);
    mText += GString("%");
}

void GOCustomiseRDBMessagesTool::ContextParserClient::OnText(const GString& text) {
    mText += text;
}

// A standard message is shown as well as it parses.
void GOCustomiseRDBMessagesTool::ContextParserClient::OnError(int32_t) {}

// --- The tool

GOCustomiseRDBMessagesTool::GOCustomiseRDBMessagesTool(GOVisitorBase& visitor)
    : mVisitor(&visitor) {
    // Declared in the order of the steps they stand for, so that they end in reverse.
    const CurrentLanguageScope language;
    try {
        const MessageCollection collection(visitor);
        const CurrentDocumentScope document(GODocument::ScratchDocument());
        // The only report database this program makes: it lives for the staged run alone.
        auto database = std::make_unique<GrReportDatabase>();
        GrReportDatabaseScope databaseScope;
        GrReportDatabase::Push(database.get(), databaseScope);

        StagedRunEnd runEnd(visitor);
        visitor.PrepareRun();
        visitor.PrepareRecordConfiguration();

        const GRDBCustomMessageTable* declared = visitor.GetCustomMessages();
        if (declared)
            BuildEntries(GRDBCustomMessageTable(*declared));
        runEnd.End();
    } catch (...) {
        mEntries.DeleteAll();
        throw;
    }
}

GOCustomiseRDBMessagesTool::~GOCustomiseRDBMessagesTool() {
    mEntries.DeleteAll();
}

void GOCustomiseRDBMessagesTool::BuildEntries(const GRDBCustomMessageTable& messages) {
    const GTable<GString> languages(GetLanguageList());
    for (int32_t i = 0; i < messages.Count(); ++i) {
        auto entry = std::make_unique<Entry>();
        entry->mMessage = messages.At(i);
        for (int32_t l = 0; l < languages.GetCount(); ++l) {
            const GString standard = StandardTextIn(languages[l], entry->mMessage.mMessageId);
            ContextParserClient client(entry->mMessage, mVariableKeys);
            ParseMessagePlaceholders(standard, client);
            entry->mSampleTexts.Set(languages[l], client.GetText());
        }
        mEntries.Append(entry.get());
        entry.release();
    }
}

bool GOCustomiseRDBMessagesTool::CheckOverrideString(
    const GString& text, GTable<GBuffer>& unknownNames,
    GTable<GrContextParserClient::ErrorCodes>& errorCodes) const {
    class VariableChecker : public GrContextParserClient {
    public:
        VariableChecker(const GTable<GBuffer>& variableKeys, GTable<GBuffer>& unknownNames,
                        GTable<ErrorCodes>& errorCodes)
            : mVariableKeys(variableKeys), mUnknownNames(unknownNames), mErrorCodes(errorCodes) {}

        void OnVariable(const GName& key, std::unique_ptr<GrVariableInfo>) override {
            const GBuffer& name = key.Text();
            if (mVariableKeys.IndexOf(name) >= 0)
                return;
            mResult = false;
            if (mUnknownNames.IndexOf(name) < 0)
                mUnknownNames.Append(name);
        }
        void OnText(const GString&) override {}
        void OnError(int32_t code) override {
            mResult = false;
            const auto error = static_cast<ErrorCodes>(code);
            if (mErrorCodes.IndexOf(error) < 0)
                mErrorCodes.Append(error);
        }

        bool GetResult() const { return mResult; }

    private:
        const GTable<GBuffer>& mVariableKeys;
        GTable<GBuffer>& mUnknownNames;
        GTable<ErrorCodes>& mErrorCodes;
        bool mResult = true;
    };

    unknownNames.RemoveAll();
    errorCodes.RemoveAll();
    VariableChecker checker(mVariableKeys, unknownNames, errorCodes);
    ParseMessagePlaceholders(text, checker);
    return checker.GetResult();
}

void GOCustomiseRDBMessagesTool::RestoreDefaults() {
    for (int32_t i = 0; i < mEntries.GetCount(); ++i)
        mEntries[i]->mMessage.mTexts.RemoveAll();
}

bool GOCustomiseRDBMessagesTool::HasCustomText() const {
    for (int32_t i = 0; i < mEntries.GetCount(); ++i) {
        if (mEntries[i]->mMessage.HasText())
            return true;
    }
    return false;
}

void GOCustomiseRDBMessagesTool::SetCustomText(const GRDBCustomMessage& message,
                                               const GString& language, const GString& text) {
    for (int32_t i = 0; i < mEntries.GetCount(); ++i) {
        if (mEntries[i]->mMessage.Equals(message)) {
            mEntries[i]->mMessage.mTexts.Set(language, text);
            return;
        }
    }
}

void GOCustomiseRDBMessagesTool::SetAllTexts(int32_t messageId) {
    GDict<GString, GString> texts(5);
    {
        const CurrentLanguageScope language;
        const GTable<GString> languages(GetLanguageList());
        for (int32_t l = 0; l < languages.GetCount(); ++l)
            texts.Set(languages[l], StandardTextIn(languages[l], messageId));
    }
    for (int32_t i = 0; i < mEntries.GetCount(); ++i)
        mEntries[i]->mMessage.mTexts = texts;
}

void GOCustomiseRDBMessagesTool::Apply() {
    GRDBCustomMessageTable edited;
    for (int32_t i = 0; i < mEntries.GetCount(); ++i)
        edited.Append(mEntries[i]->mMessage);
    mVisitor->EnsureCustomMessages();
    mVisitor->GetCustomMessages()->MergeTexts(edited, false);
}

bool GOCustomiseRDBMessagesTool::HasConstants() const {
    const GRDBCustomMessageTable* own = mVisitor->GetCustomMessages();
    if (!own)
        return false;
    for (int32_t i = 0; i < own->Count(); ++i) {
        if (own->At(i).mConstants.Count() > 0)
            return true;
    }
    return false;
}
