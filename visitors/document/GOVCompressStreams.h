#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// "Optimize document structure": re-encodes every stream of the document (but the metadata
// streams) with Flate, dropping outdated encodings and keeping image codecs, and reports for
// each rewritten stream the filters it now carries. The four options have no settings keys:
// profile items give them to the constructor and the tagged record keeps them.
class GOVCompressStreams : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2100;
    enum : int32_t {
        kKeepASCIITag = 1,
        kASCII85OutputTag = 2,
        kHexToASCII85Tag = 3,
        kSkipUnfilteredTag = 4,
    };

    GOVCompressStreams(bool keepASCII, bool addASCII85, bool convertASCIIHex, bool skipUnfiltered);
    GOVCompressStreams(const GOVCompressStreams& other);
    ~GOVCompressStreams() override;

    // The report text of a filter kind code as this fix names it.
    static int32_t FilterMessageOfKind(int32_t kind);

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // Every option missing from the record is off.
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t EndOfDocument(GODocument* document) override;
    void GetName(GString& out) const override;
    void ConfigurationCreated() override;

    bool GetKeepASCII() const { return mKeepASCII; }
    bool GetAddASCII85() const { return mAddASCII85; }
    bool GetConvertASCIIHex() const { return mConvertASCIIHex; }
    bool GetSkipUnfiltered() const { return mSkipUnfiltered; }

private:
    bool mKeepASCII;
    bool mAddASCII85;
    bool mConvertASCIIHex;
    bool mSkipUnfiltered;
};

void CreateCompressStreams(GOVisitorRegistration& registration);
