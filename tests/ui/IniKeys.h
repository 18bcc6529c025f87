#pragma once

// The keys of an INI file as Python's configparser reads them ("section/key", sorted), so that
// the settings files are checked by a reader other than the toolkit that wrote them. QSettings
// writes a key below its first level with "\" in the INI form ("Geometry/A/b" is "A\b" in the
// section [Geometry]).

#include "tests/TestTools.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <string>

namespace uitest {

inline QStringList IniKeysByPython(const QString& path) {
    const std::string command =
        "python3 -c 'import configparser, sys\n"
        "c = configparser.ConfigParser(interpolation=None, strict=True)\n"
        "c.optionxform = str\n"
        "c.read(sys.argv[1], encoding=\"utf-8\")\n"
        "print(\"\\n\".join(sorted(s + \"/\" + k for s in c.sections() for k in c[s])))' '" +
        path.toStdString() + "'";
    QStringList keys;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return keys;
    std::string output;
    char chunk[4096];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        output.append(chunk, n);
    if (::pclose(pipe) != 0)
        ADD_FAILURE() << "configparser could not read " << path.toStdString();
    for (const QString& line : QString::fromStdString(output).split(QLatin1Char('\n')))
        if (!line.isEmpty())
            keys.append(line);
    return keys;
}

} // namespace uitest
