#pragma once

// What the fuzz targets of the widget library share: one application on the offscreen platform
// and the foundation's start, made by the first input; the process's end takes them down.

#include "core/files/GSpecialFolders.h"
#include "core/platform/GFoundationStart.h"

#include <QApplication>

#include <cstdlib>
#include <string>

inline void StartOffscreenApplication(const char* name) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static std::string program = name;
    static char* argv[] = {program.data(), nullptr};
    new QApplication(argc, argv);
    FoundationStart();
    RegisterApplicationSpecialFolders();
}
