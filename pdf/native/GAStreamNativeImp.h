#pragma once

#include "pdf/native/GAObjectNativeImp.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAStreamImp.h"

#include <cstdint>

class GPartialInStream;

// A file-backed stream: its dictionary and a window on the file where its encoded data starts.
// The data's length comes from Length when the data is first needed. For a stream read from a
// file the Length is checked against the endstream keyword: when the keyword does not follow
// the data (the Length is missing, names nothing, or is too short or too long), the data ends
// where the first endstream or endobj keyword starts, and the document notes it (1000302).
class GAStreamNativeImp : public GAStreamImp, public GAObjectNativeImp {
public:
    // The most bytes an external data file may hold to be read.
    static constexpr int64_t kMaxExternalFileSize = int64_t(1) << 30;

    // A direct stream as the parser makes it; takes the window over.
    GAStreamNativeImp(const GADict& dict, GPartialInStream* rawData);
    // A stream of an object stream or a loaded object; takes the window over. The dictionary
    // becomes a direct part of the stream.
    GAStreamNativeImp(uint32_t refWord, uint16_t generation, const GADict& dict,
                      GPartialInStream* rawData);
    // A stream sharing the data of another one, which gains a reference.
    GAStreamNativeImp(uint32_t refWord, uint16_t generation, const GADict& dict,
                      GAStreamNativeImp* dataSource);
    ~GAStreamNativeImp() override;

    GADict GetDict() override { return mDict; }
    bool GetData(GBuffer& out) override;
    GAObjectImp* AsObject() override { return this; }
    GInStream* OpenData(bool decode) override;
    void GetFilters(GTable<GAFilter>& out) override;
    // Stream data of file-backed documents is stored by their object factory; the stream then
    // reads it from there.
    void SetData(GInStream& data, const GTable<GAFilter>& filters, bool encoded) override;

    // A stream is never direct: the copy is refused.
    GAObject CopyToDoc(uint32_t creationKind, const GADoc& target,
                       GSet<GAObjectImp*>* visited) override;
    int32_t GetType() const override { return kStream; }
    GAStreamImp* AsStream() override { return this; }
    void DetachFromContainer() override;
    void ReleaseContents() override;
    void SetReference(uint32_t refWord, uint16_t generation) override;
    bool IsUnshared() override;
    bool CanSwapOut() override;
    void SetDoc(GADocImp* doc) override;
    // The data lay in the files of the load that goes: reading it throws 1000102 from now on.
    void LeaveDocument() override;
    void SetContainerNumber(uint32_t refWord, uint16_t generation) override;
    void AppendDirectParts(GTable<GAObjectNativeImp*>& out) override;
    void HashInto(GADuplicateHasher& hasher) override;
    // Puts the document's cipher in front of the raw data (unless the data is external or the
    // stream's own Crypt filter is the identity), then deciphers the dictionary's strings.
    void Decrypt(GAStandardSecurityHandler& handler) override;
    int64_t WriteBody(GOutStream& out, const RenumberTable* renumber) override;

    // Takes the window over; the length is found again when next needed.
    void ReplaceRawData(GPartialInStream* rawData);
    // The stream whose data this one reads: the data source, or this stream.
    GAStreamNativeImp* GetDataOrigin();
    // The raw data's length, found from Length when not known yet.
    int64_t GetLength();
    // Whether the data lives in an external file (the dictionary has F).
    bool HasExternalData() const;
    // Whether the stream's own Crypt filter is the identity, so that the document's cipher must
    // not be applied to its data.
    static bool UsesIdentityCryptFilter(const GADict& dict);

    // Reading data from the external file that a stream's F entry names is off unless this
    // is set: a document must not make the reader open arbitrary files. When on, only regular
    // files inside the document's folder, up to kMaxExternalFileSize bytes, are read.
    static void SetExternalDataAllowed(bool allowed) { sExternalDataAllowed = allowed; }
    static bool IsExternalDataAllowed() { return sExternalDataAllowed; }

private:
    // The dictionary, stating Length written when it is not -1 (and keeping Length kept
    // afterwards), then the data framed by the stream keywords.
    int64_t WriteWithLength(GOutStream& out, const RenumberTable* renumber, GInStream& data,
                            int64_t written, int64_t kept);
    void BindDictionary();
    // The stated Length, or -1 when there is none.
    int64_t ReadLength() const;
    // The data's length from the stated one (-1: none) and the file's endstream keyword.
    int64_t CheckAgainstEndStream(int64_t stated);
    // The raw data window of length bytes, rewound; an empty stream without a window.
    GInStream* OpenRawWindow();
    GInStream* OpenExternalData();

    GADict mDict;
    GPartialInStream* mRawData;
    int64_t mLength;
    GAStreamNativeImp* mDataSource;
    // The data window lies in a file, followed by the endstream keyword.
    bool mCheckEnd = false;
    // The document released the load the data came from.
    bool mLeftDocument = false;

    static bool sExternalDataAllowed;
};
