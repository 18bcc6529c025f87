#include "pdf/native/GANativeXRefParser.h"

#include "pdf/objects/GAException.h"
#include "pdf/objects/GASimpleException.h"

GANativeXRefParser::GANativeXRefParser(GADocImp* doc, GAXRefOriginal& xref)
    : GAXRefParser(xref), mDoc(doc) {}

GANativeXRefParser::~GANativeXRefParser() = default;

void GANativeXRefParser::ReadAllSections() {
    throw GASimpleException(GAException::kXRefKeywordMissing);
}

int64_t GANativeXRefParser::ReadSectionAt(int64_t) {
    throw GASimpleException(GAException::kXRefKeywordMissing);
}

int64_t GANativeXRefParser::ReadTable(GStreamTokenizer&) {
    throw GASimpleException(GAException::kCorruptXRef);
}

int64_t GANativeXRefParser::ReadXRefStream(int64_t) {
    throw GASimpleException(GAException::kXRefKeywordMissing);
}

void GANativeXRefParser::ReadTrailer(int64_t, int64_t& xrefStm, int64_t& prev) {
    xrefStm = 0;
    prev = 0;
    throw GASimpleException(GAException::kParserError);
}

void GANativeXRefParser::ReadXRefStreamEntries(const GBuffer&, int32_t, int32_t, int32_t, int32_t,
                                               const GTable<int32_t>&) {
    throw GASimpleException(GAException::kCorruptXRef);
}

void GANativeXRefParser::AddXRefStreamObject(uint32_t, uint16_t, int64_t) {}

void GANativeXRefParser::OfferTrailer(const GADict&) {}

void GANativeXRefParser::RecordRevisionEnd(GStreamTokenizer&, int64_t) {}
