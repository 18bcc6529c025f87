#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"

#include <cstdint>

class GADoc;
class GAObject;
class GrRecordContext;
class GrValue;

// One customised report message of a visitor: the texts a user gave the message, by language
// code, and sample values of its placeholders for the customise-messages tool.
class GRDBCustomMessage {
public:
    explicit GRDBCustomMessage(int32_t messageId = -1);
    GRDBCustomMessage(const GRDBCustomMessage& other);
    GRDBCustomMessage& operator=(const GRDBCustomMessage& other);
    ~GRDBCustomMessage();

    // The same message id and equal constants; texts are not compared.
    bool Equals(const GRDBCustomMessage& other) const;
    // At least one text is not empty: an empty text counts as none.
    bool HasText() const;

    int32_t mMessageId;
    GDict<GName, GSharedObject<GrValue>> mConstants;
    GDict<GString, GString> mTexts;
};

// A visitor's customised report messages, in the order they were added. Several entries may
// carry one message id; every lookup by id takes the last of them.
class GRDBCustomMessageTable {
public:
    GRDBCustomMessageTable();
    GRDBCustomMessageTable(const GRDBCustomMessageTable& other);
    GRDBCustomMessageTable& operator=(const GRDBCustomMessageTable& other);
    ~GRDBCustomMessageTable();

    // Appends one entry per dictionary of the stored array. A dictionary that is not a custom
    // message dictionary of version 1 throws GSimpleException 5201090; anything of the wrong PDF
    // kind throws the PDF layer's wrong-object-type exception. The entries read before the
    // failure stay.
    void Read(const GAObject& array);
    // The entries that carry a text, as a new array of the document; texts that are empty and
    // entries without any text are left out.
    GAArray Write(const GADoc& document) const;
    bool HasCustomText() const;
    // Every text goes; ids and constants stay.
    void ClearTexts();
    void Assign(const GRDBCustomMessageTable& other);
    // Each entry here takes a copy of the texts of the last entry of the other table that
    // matches it: the same id when byId is set, else Equals. Answers byId.
    bool MergeTexts(const GRDBCustomMessageTable& other, bool byId);
    // The text of the language in the last entry with the id; null when there is none or it is
    // empty.
    const GString* GetCustomText(int32_t messageId, const GString& language) const;
    // Into the last entry with the context's message id; nothing without one.
    void SetConstant(const GrRecordContext& context, const GName& key,
                     const GSharedObject<GrValue>& value);
    // Collect-all mode: makes sure an entry for the id exists, then gives the context the id.
    void CollectMessage(GrRecordContext& context, int32_t messageId);
    // Gives the context the id and the non-empty texts of the id's entry.
    void ApplyMessage(GrRecordContext& context, int32_t messageId);

    int32_t Count() const { return mEntries.GetCount(); }
    GRDBCustomMessage& At(int32_t index) { return *mEntries[index]; }
    const GRDBCustomMessage& At(int32_t index) const { return *mEntries[index]; }
    // The table takes a copy.
    void Append(const GRDBCustomMessage& entry);
    // The last entry with the id, or null.
    GRDBCustomMessage* FindLast(int32_t messageId) const;

private:
    GTable<GRDBCustomMessage*> mEntries;
};
