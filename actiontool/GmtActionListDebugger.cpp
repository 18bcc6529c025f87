#include "actiontool/GmtActionListDebugger.h"

GSubjectT<>* GetActionListDebugger() {
    return nullptr;
}
