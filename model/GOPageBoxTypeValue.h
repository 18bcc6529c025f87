#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "model/GOPage.h"

// A page-box type (1 media box to 5 bleed box) as a settings value.
QZV_VALUE_TYPE_CODE(1014, GOPage::PageBoxType);
// An order of page-box types (a search order of the box that gives a page its size).
QZV_VALUE_TYPE_CODE(1023, GTable<GOPage::PageBoxType>);
