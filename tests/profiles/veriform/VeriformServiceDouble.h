/*
 * Answers the calls of GvwClient from scripts that a test stores per document, and records what
 * the code under test asked for. Constructing a ServiceDouble puts it in the global hook and
 * destroying it puts the former service back. The query methods go through Find, and those about
 * one entry through FindEntry as well; an unscripted document or unknown entry gets a neutral
 * answer and no error. Registrations are only logged: the double sends no events itself, so a test
 * that needs one builds an Event.
 */
#pragma once

// A stand-in for the Veriform workflow service: documents with scripted entries, states and
// sessions, a log of the registrations, and counts of the value reads, installed in the hook for
// the life of the object.

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GADoc.h"
#include "profiles/veriform/GvwClient.h"
#include "profiles/veriform/GvwClientObserver.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace veriformdouble {

// The defaults describe a complete entry, so a test need only set the id and what it is about.
struct ScriptedEntry {
    std::string id;
    std::string typeID = "com.ostrivo.preflight";
    std::string version = "1.0";
    int32_t state = 1;
    bool flag = false;
    int32_t subState = 1;
    // Bytes by key; a key that is not here reads as empty bytes.
    std::map<std::string, std::string> values;
};

struct ScriptedDocument {
    // Without arguments the document has data but no entries, no found entry and no sessions.
    ScriptedDocument(bool withData = true, std::vector<ScriptedEntry> scriptedEntries = {},
                     std::string found = std::string(), std::vector<int32_t> sessions = {})
        : hasData(withData), entries(std::move(scriptedEntries)), foundEntry(std::move(found)),
          sessionStatus(std::move(sessions)) {}

    // Answered by HasData as it stands and not derived from entries, so a script may have entries
    // and still report no data.
    bool hasData;
    std::vector<ScriptedEntry> entries;
    // What the service's own rule names; empty for none.
    std::string foundEntry;
    // One status per session: the size is the session count and the position is the session index.
    std::vector<int32_t> sessionStatus;
};

class Event : public GvwEvent {
public:
    // Keeps its own document handle and entry id, so the references the getters return last as
    // long as the event. The id is passed as a C string and therefore ends at its first zero byte,
    // unlike one made with Bytes.
    Event(int32_t kind, const GADoc& doc, const std::string& entryID)
        : mKind(kind), mDoc(doc), mEntryID(entryID.c_str()) {}
    int32_t GetKind() const override { return mKind; }
    const GADoc& GetDocument() const override { return mDoc; }
    const GBuffer& GetEntryID() const override { return mEntryID; }

private:
    int32_t mKind;
    GADoc mDoc;
    GBuffer mEntryID;
};

// Uses the stored length, so zero bytes inside the buffer survive, as they do in Bytes.
inline std::string Text(const GBuffer& bytes) {
    return std::string(bytes.Data(), size_t(bytes.Length()));
}

inline GBuffer Bytes(const std::string& text) {
    return GBuffer(text.data(), int32_t(text.size()));
}

class ServiceDouble : public GvwClient {
public:
    // One logged call: registered is true for Register and false for Unregister. The version is
    // not part of it; LastRegisteredType has that.
    struct Call {
        bool registered;
        const GvwClientObserver* observer;
        std::string typeID;
        bool operator==(const Call& other) const {
            return registered == other.registered && observer == other.observer &&
                   typeID == other.typeID;
        }
    };

    // SetVeriformService returns the service it replaces, which the destructor reinstalls. Doubles
    // that overlap must therefore end in the reverse order of their creation, as they do on the
    // stack.
    ServiceDouble() : mPrevious(SetVeriformService(this)) {}
    ~ServiceDouble() override { SetVeriformService(mPrevious); }
    // A copy would set the hook again from its own destructor.
    ServiceDouble(const ServiceDouble&) = delete;
    ServiceDouble& operator=(const ServiceDouble&) = delete;

    // Files a copy of the script under the document's implementation, so different handles to one
    // document find the same script. Scripting a document again replaces the earlier script.
    void Script(const GADoc& doc, const ScriptedDocument& script) {
        mDocuments[doc.GetDocImp()] = script;
    }

    void Register(GvwClientObserver* observer, const GvwEntryType& type) override {
        mCalls.push_back({true, observer, Text(type.mTypeID)});
        mLastType = type;
    }
    void Unregister(GvwClientObserver* observer, const GBuffer& typeID) override {
        mCalls.push_back({false, observer, Text(typeID)});
    }
    bool HasData(const GADoc& doc) override {
        const ScriptedDocument* found = Find(doc);
        return found && found->hasData;
    }
    void ListEntries(const GADoc& doc, GTable<GBuffer>& ids) override {
        // Emptied first, so an unscripted document gives an empty list and not the caller's old
        // ids.
        ids.RemoveAll();
        if (const ScriptedDocument* found = Find(doc))
            for (const ScriptedEntry& entry : found->entries)
                ids.Append(Bytes(entry.id));
    }
    // The id returned need not be among the scripted entries. When nothing is found, id keeps the
    // caller's value.
    bool FindEntry(const GADoc& doc, GBuffer& id) override {
        const ScriptedDocument* found = Find(doc);
        if (!found || found->foundEntry.empty())
            return false;
        id = Bytes(found->foundEntry);
        return true;
    }
    // An unknown id leaves out as the caller passed it; GetEntryState does the same with its three
    // results.
    void GetEntryInfo(const GADoc& doc, const GBuffer& id, GvwEntryType& out) override {
        if (const ScriptedEntry* entry = FindEntry(doc, id)) {
            out.mTypeID = Bytes(entry->typeID);
            out.mVersion = Bytes(entry->version);
        }
    }
    void GetEntryState(const GADoc& doc, const GBuffer& id, int32_t& state, bool& flag,
                       int32_t& subState) override {
        if (const ScriptedEntry* entry = FindEntry(doc, id)) {
            state = entry->state;
            flag = entry->flag;
            subState = entry->subState;
        }
    }
    void GetEntryValue(const GADoc& doc, const GBuffer& id, const GBuffer& key, GBuffer& bytes,
                       GBuffer&) override {
        // Counted before the lookup, so a read of an unknown entry or key counts too.
        ++mValueReads[Text(id) + "/" + Text(key)];
        // Cleared so that a missing value cannot leave the bytes of an earlier read in place.
        bytes = GBuffer();
        if (const ScriptedEntry* entry = FindEntry(doc, id)) {
            const auto value = entry->values.find(Text(key));
            if (value != entry->values.end())
                bytes = Bytes(value->second);
        }
    }
    int32_t GetSessionCount(const GADoc& doc) override {
        const ScriptedDocument* found = Find(doc);
        return found ? int32_t(found->sessionStatus.size()) : 0;
    }
    int32_t GetSessionStatus(const GADoc& doc, int32_t index) override {
        ++mSessionReads;
        const ScriptedDocument* found = Find(doc);
        // at() throws std::out_of_range for an index past the scripted sessions; a negative index
        // becomes a huge size_t and throws as well.
        return found ? found->sessionStatus.at(size_t(index)) : 0;
    }

    const std::vector<Call>& Calls() const { return mCalls; }
    const GvwEntryType& LastRegisteredType() const { return mLastType; }
    // Looks up the same "id/key" text that GetEntryValue counts under; a pair not read yet gives
    // 0.
    int32_t ValueReads(const std::string& entryID, const std::string& key) const {
        const auto found = mValueReads.find(entryID + "/" + key);
        return found == mValueReads.end() ? 0 : found->second;
    }
    int32_t SessionReads() const { return mSessionReads; }

private:
    // The pointer leads into mDocuments, so do not keep it, or an entry found through it, across
    // another Script for that document.
    const ScriptedDocument* Find(const GADoc& doc) const {
        const auto found = mDocuments.find(doc.GetDocImp());
        return found == mDocuments.end() ? nullptr : &found->second;
    }
    const ScriptedEntry* FindEntry(const GADoc& doc, const GBuffer& id) const {
        const ScriptedDocument* found = Find(doc);
        if (!found)
            return nullptr;
        // With duplicate ids the first entry wins.
        for (const ScriptedEntry& entry : found->entries)
            if (entry.id == Text(id))
                return &entry;
        return nullptr;
    }

    GvwClient* mPrevious;
    // The key is a bare address and keeps no document alive, so the test must hold the document
    // while its script is in use.
    std::map<const void*, ScriptedDocument> mDocuments;
    std::vector<Call> mCalls;
    GvwEntryType mLastType;
    std::map<std::string, int32_t> mValueReads;
    int32_t mSessionReads = 0;
};

} // namespace veriformdouble
