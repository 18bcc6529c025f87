#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "model/GOPage.h"

// A page-box type (1 media box to 5 bleed box) as a settings value.
QZV_VALUE_TYPE_CODE(1014, GOPage::PageBoxType);
