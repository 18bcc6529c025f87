#include "app/KeyLoomsListener.h"

#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_tany.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tstring.h"

#include <string>

namespace {

ZQ_TDict KeyLoomsFilter() {
    ZQ_TDict filter;
    filter.Set("Type", ZQ_TAny(ZQ_TString("ZIV")));
    return filter;
}

// The text the any holds, or false for anything but a string.
bool TextOf(const ZQ_TAny& value, std::string& text) {
    try {
        const auto* held = static_cast<const ZQ_TString*>(value.CastValue("ZQ_TString"));
        if (!held)
            return false;
        text = held->GetUTF8();
        return true;
    } catch (const ZQ_EException&) {
        return false;
    }
}

} // namespace

KeyLoomsListener::KeyLoomsListener(const ZQ_TString& host) : EB_TListener(host, true) {
    AddFilter(KeyLoomsFilter());
    SetEventHandler([this](ZQ_TDict& event) { OnEvent(event); });
    EnableHeartbeat(true);
}

bool KeyLoomsListener::Classify(const ZQ_TDict& event, int32_t& kind, QString& name) {
    std::string key;
    std::string action;
    try {
        if (!event.HasKey("Key") || !event.HasKey("Action"))
            return false;
        if (!TextOf(event.Get("Key"), key) ||
            !ZQ_TString(key.c_str()).Matches(ZQ_TString("Resources/tname_*"), false))
            return false;
        if (!TextOf(event.Get("Action"), action))
            return false;
    } catch (const ZQ_EException&) {
        return false;
    }
    if (action == "BranchAt")
        kind = kCreated;
    else if (action == "SetAt")
        kind = kChanged;
    else if (action == "Delete")
        kind = kDeleted;
    else
        return false;
    const std::string::size_type slash = key.rfind('/');
    name = QString::fromStdString(slash == std::string::npos ? key : key.substr(slash));
    return true;
}

void KeyLoomsListener::OnEvent(ZQ_TDict& event) {
    int32_t kind = 0;
    QString name;
    if (Classify(event, kind, name))
        emit KeyLoomChanged(kind, name);
}
