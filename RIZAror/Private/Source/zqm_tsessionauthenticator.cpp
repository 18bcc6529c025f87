#include "RIZAror/zqm_tsessionauthenticator.h"

ZQM_TSessionAuthenticator::ZQM_TSessionAuthenticator(const ZQ_TString& name,
                                                     const ZQ_TString& value)
    : m_name(name), m_value(value) {}

ZQM_TSessionAuthenticator::~ZQM_TSessionAuthenticator() = default;

std::pair<ZQ_TString, ZQ_TString> ZQM_TSessionAuthenticator::GetHeader() const {
    return {m_name, m_value};
}

std::shared_ptr<ZQM_TAuthenticator> MakeSessionAuthenticator(const ZQ_TString& sessionId) {
    return std::make_shared<ZQM_TSessionAuthenticator>(
        ZQ_TString(ZQM_TSessionAuthenticator::kHeaderName), sessionId);
}
