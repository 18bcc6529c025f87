#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GADict.h"

#include <cstdint>

class GADoc;
class GrVariableInfo;

// One enclosing context text of a report message: its own text when the id is 0 or less,
// otherwise the text of the message id.
struct GrContextChainEntry {
    int32_t mMessageId;
    GString mText;
};

using GrContextChain = GTable<GrContextChainEntry>;

// The report message that the records of one record configuration are shown with: its id, the
// enclosing context texts, custom texts by language and the placeholder variables of the text.
// The variables decide what a report keeps: a finding's value is stored under a key only when
// the message shows that key.
class GrRecordContext {
public:
    GrRecordContext();
    // The message id from "StringID", the chain from "Context", "Context1", ... and the texts
    // stored under the codes of the registered languages. Throws the PDF layer's
    // wrong-object-type exception when the stored form is not a dictionary, and whatever the
    // report value reader throws for a damaged chain entry.
    explicit GrRecordContext(const GAObject& stored);
    GrRecordContext(const GrRecordContext&) = delete;
    GrRecordContext& operator=(const GrRecordContext&) = delete;
    ~GrRecordContext();

    int32_t GetMessageID() const { return mMessageId; }
    // Also rewrites the texts of a stored form. The variables, once made, stay as they are.
    void SetMessageID(int32_t messageId);
    // The language code is in the byte encoding of report keys (UTF-8).
    void SetCustomText(const GBuffer& language, const GString& text);
    // The custom text of the language when there are custom texts, else the text stored under
    // the language in the stored form; empty when neither has one.
    GString GetStoredText(const GBuffer& language) const;
    // The message in the current language (or in English), wrapped in the chain.
    GString GetText(bool english) const;
    // Wraps the text in the chain: each entry takes the place of "%Context%" in the one before,
    // and the text takes the place of "%Context%" in the innermost.
    void ApplyChain(GString& text, bool english) const;

    // The placeholder variables of the English message, made on first use; "Instances" is always
    // one of them.
    const GDict<GName, GrVariableInfo*>& GetVariables() const;
    bool IsKeyUsed(const GName& key) const;
    const GTable<GName>& GetVariableKeys() const;

    // The message's texts in the current language and in English, then every custom text.
    void WriteTexts(const GADict& dict) const;
    // The stored form in the target document: the stored dictionary when it is there already,
    // otherwise a new one that becomes the stored dictionary.
    GADict ToDict(const GADoc& target);
    const GADict& GetStoredDict() const { return mStoredDict; }

    // The same message id, chain and custom texts.
    bool Equals(const GrRecordContext& other) const;

    const GrContextChain& GetChain() const { return mChain; }
    void SetChain(const GrContextChain& chain);

private:
    void ReadChain(const GADict& dict);
    void ReadTexts(const GADict& dict);
    GString ChainEntryText(const GrContextChainEntry& entry, bool english) const;

    int32_t mMessageId;
    GrContextChain mChain;
    GADict mStoredDict;
    // Made on first use.
    mutable GDict<GName, GrVariableInfo*>* mVariables;
    mutable GTable<GName>* mVariableKeys;
    GDict<GBuffer, GString>* mCustomTexts;
    GTable<GBuffer> mCustomLanguages;
};
