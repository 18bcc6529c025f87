#include "ui/actionlisteditor/GmvActionListUse.h"

#include "core/text/GString.h"

#include <iterator>

namespace {

// Indexed by code - 2.
constexpr const char* kUseErrorTexts[] = {
    "The selected Action List has been created with a more recent application and cannot be "
    "used.",
    "You cannot add Action Lists containing checks into the 'Changes' section.",
    "You cannot add Action Lists containing informs to the 'Changes' section.",
    "You cannot add Action Lists containing changes to the 'Checks' section.",
    "You cannot add Action Lists that remove the Veriform PDF workflow information.",
    "The Restricting Action List must contain one or more Select Actions.",
    "The Restricting Action List contains more than just Select Actions.",
    "The Restricting Action List must add a selection to the selection stack.",
};
constexpr int32_t kFirstCode = 2;

// Not sorted: the order is the one legacy profiles were written in.
constexpr int32_t kLegacyItemIDs[] = {
    3000,  3007,  3008,  3010,  3011,  3012,  3014,  3018,  4000,  4003,  4006,  4009,  4012,
    4015,  4018,  5000,  5005,  5007,  5009,  5011,  5013,  5015,  5017,  5019,  6000,  7001,
    7002,  7003,  7006,  7009,  8000,  8003,  8009,  8011,  9000,  10000, 10001, 11000, 11001,
    11002, 11003, 11004, 11008, 11009, 11010, 11011, 12000, 12003, 12005, 12007, 12016, 12017,
    13000, 13002, 13004, 13005, 14000, 15000, 15002, 15004, 15006, 16000, 16002, 16004, 16006,
    16008, 16011, 16014, 16015, 17000, 17001, 17002, 17003, 18000, 18001, 18002, 18003, 18004,
    18005, 18008, 19000, 19002, 19004, 19006, 19008, 19010, 19012, 19014, 20000, 20001, 20002,
    21000, 21001, 21006, 22000, 22002, 22005, 22008, 22009, 23000, 23002, 23005, 23007, 23009,
    23011, 24000, 24003, 24004, 24005, 25000, 25004, 25002, 25006, 25008, 26000, 26006, 26013,
    27000, 27001, 27003, 28000, 28007, 28013, 28015, 29000, 29001, 29002, 29003, 29004, 29005,
    30000, 30001, 30002, 30003, 31011, 31001, 31000, 31012, 31013, 31014, 31017, 31018, 31002,
    31003, 32000, 33000, 33002, 33003, 34002, 34003, 34009, 35001, 37000, 38050, 38020, 40200,
};

} // namespace

void GetActionListUseErrorText(int32_t code, GString& out) {
    out = GString();
    if (code >= kFirstCode && code < kFirstCode + int32_t(std::size(kUseErrorTexts)))
        out = GString(kUseErrorTexts[code - kFirstCode]);
}

const GDict<int32_t, int32_t>& GetLegacyItemIndexTable() {
    static const GDict<int32_t, int32_t> table = [] {
        GDict<int32_t, int32_t> made;
        for (int32_t i = 0; i < int32_t(std::size(kLegacyItemIDs)); ++i)
            made.Set(kLegacyItemIDs[i], i);
        return made;
    }();
    return table;
}
