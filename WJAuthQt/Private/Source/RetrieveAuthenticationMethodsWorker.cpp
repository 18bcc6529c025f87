#include "WJAuthQt/RetrieveAuthenticationMethodsWorker.h"

#include "QJServer/A_TProxy.h"
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_tarray.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_titerator.h"

#include <QDebug>

#include <memory>
#include <sstream>

namespace WJAuthQt {

namespace {

constexpr int kMethodsTimeout = 30000;

const ZQ_TString* AsText(const ZQ_TAny& value) {
    return static_cast<const ZQ_TString*>(value.CastValue("ZQ_TString"));
}

QString Decoded(const ZQ_TString& text) {
    return QString::fromUtf8(text.GetUTF8());
}

// Calls the visitor with every entry of the dictionary, in the dictionary's own order.
template <class Visit>
void ForEachEntry(const ZQ_TDict& dict, Visit visit) {
    std::unique_ptr<ZQ_IIterationInfo> entry(dict.CreateIterationInfo());
    for (; !entry->IsAfterEnd(); entry->Next()) {
        const auto* key = static_cast<const ZQ_TString*>(entry->GetKey()->CastTo("ZQ_TString"));
        if (key != nullptr) {
            visit(*key, entry->GetValue());
        }
    }
}

} // namespace

RetrieveAuthenticationMethodsWorker::RetrieveAuthenticationMethodsWorker(A_TProxy* proxy,
                                                                         const QString& serverName)
    : m_proxy(proxy), m_serverName(serverName.toUtf8().constData()) {}

RetrieveAuthenticationMethodsWorker::~RetrieveAuthenticationMethodsWorker() = default;

AuthMethodList RetrieveAuthenticationMethodsWorker::FlattenMethods(const ZQ_TArray& methods) {
    AuthMethodList result;
    for (ZQ_TInt32 index = 0; index < methods.GetCount(); ++index) {
        const auto& method = *static_cast<const ZQ_TDict*>(
            ZQ_IInterface::CastChecked(&methods.GetAt(index), "ZQ_TDict"));
        QMap<QString, QString> map;
        ForEachEntry(method, [&map](const ZQ_TString& key, const ZQ_TAny& value) {
            if (const ZQ_TString* text = AsText(value)) {
                map.insert(Decoded(key), Decoded(*text));
                return;
            }
            if (const auto* inner = static_cast<const ZQ_TDict*>(value.CastValue("ZQ_TDict"))) {
                ForEachEntry(*inner, [&map](const ZQ_TString& innerKey, const ZQ_TAny& innerValue) {
                    if (const ZQ_TString* text = AsText(innerValue)) {
                        map.insert(Decoded(innerKey), Decoded(*text));
                    }
                });
            }
        });
        result.push_back(map);
    }
    return result;
}

void RetrieveAuthenticationMethodsWorker::run() {
    try {
        const ZQ_TArray methods = m_proxy->ListAuthMethods(kMethodsTimeout);
        emit emitAuthMethods(FlattenMethods(methods));
        return;
    } catch (const ZQ_EException& failure) {
        std::ostringstream printed;
        failure.Print(printed);
        qCritical().noquote() << "Failed to retrieve authentication methods :"
                              << QString::fromStdString(printed.str());
    } catch (const std::exception& failure) {
        qCritical().noquote() << "Failed to retrieve authentication methods :"
                              << QString::fromUtf8(failure.what());
    } catch (...) {
    }
    emit emitFailure();
}

} // namespace WJAuthQt
