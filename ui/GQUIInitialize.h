#pragma once

#include <cstdint>

class GBQLayoutDebugger;

// The widget library's counted start and end. Every module that shows widgets calls
// GQUIInitialize from its own start and GQUITerminate from its own end; only the first start and
// the last end do the work. The host's QApplication must exist before the first start and is
// never created, adopted nor deleted here.
//
// The first start starts the foundation, styles the application, creates the hover-help
// listener, registers the library's texts, installs the library's user-message handler while
// the core's silent one is in place, and starts the timer that delivers the core's notifications 100 (background work) and 101 (idle)
// until the last end. Answers false, counting nothing, when the foundation cannot start.
bool GQUIInitialize();
// An end without a matching start does nothing.
void GQUITerminate();

// The layout guides drawn over every widget, while the preference "ShowQtLayoutDebugGuides" of
// the group "General" was "true" at the first start; null otherwise.
GBQLayoutDebugger* GQUIGetLayoutDebugger();

// What the first start does to the host's application: numbers back in the C locale for the core
// (QApplication set the user's), list selections that keep their colour in inactive windows, an
// English default locale without group separators, the window icon and the style sheet.
void GQUIStyleApplication();

// How often the notifications 100 and 101 are sent, in milliseconds.
constexpr int32_t kCoreNotificationInterval = 100;
// The style sheet of the application: tool buttons with menus show no arrow.
constexpr const char* kApplicationStyleSheet = "QToolButton::menu-indicator { height:0;width:0; }";
