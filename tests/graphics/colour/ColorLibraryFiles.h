#pragma once

// Colour-library files for tests and benchmarks, written by python3 from the layout of the files
// (struct for the binary form, the utf-16-le codec for names and text files), so that our reader
// is checked against bytes it did not make. Python expressions build the data with these
// helpers:
//   short(text, length=None)      a length byte and the text in UTF-16LE (length overrides it)
//   header(version, count, name)  "OSVCLBIN", version, big-endian count, name
//   record(rgb, flags, name, cmyk=(), lab=())   one colour record with raw value bytes
//   library(name, colours, version=2)           a whole file; colours are (name, cmyk, lab)
//                                               with cmyk 4 whole percents or None and lab
//                                               three reals or None
//   text_file(blocks)             dictionary-text blocks (lists of key/value pairs) in UTF-16LE
//                                 behind a byte-order mark, lines ended by CR LF

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace colourlibtest {

constexpr const char* kPython = "/usr/bin/python3";

constexpr const char* kPrelude = R"PY(import math, struct, sys

def short(text, length=None):
    raw = text.encode('utf-16-le')
    return struct.pack('B', len(raw) if length is None else length) + raw

def header(version, count, name):
    return b'OSVCLBIN' + struct.pack('>BH', version, count) + short(name)

def record(rgb, flags, name, cmyk=(), lab=()):
    return struct.pack('4B', rgb[0], rgb[1], rgb[2], flags) + bytes(cmyk) + bytes(lab) + short(name)

def lab_bytes(value, offset):
    whole = math.floor(value)
    return [whole + offset, int(round((value - whole) * 100))]

def library(name, colours, version=2):
    data = header(version, len(colours), name)
    for index, (colour, cmyk, lab) in enumerate(colours):
        flags = (1 if cmyk else 0) | (2 if lab else 0)
        lab_raw = ()
        if lab:
            lab_raw = lab_bytes(lab[0], 0) + lab_bytes(lab[1], 128) + lab_bytes(lab[2], 128)
        rgb = (index % 256, (index * 7) % 256, (index * 13) % 256)
        data += record(rgb, flags, colour, tuple(cmyk or ()), tuple(lab_raw))
    return data

def quoted(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'

def text_file(blocks):
    lines = []
    for block in blocks:
        lines.append('#BEGINDICT')
        lines += [quoted(key) + ' ' + quoted(value) for key, value in block]
        lines.append('#ENDDICT')
    return ('\ufeff' + '\r\n'.join(lines) + '\r\n').encode('utf-16-le')

)PY";

// Writes the bytes of the Python expression to path; false when python3 failed.
inline bool WriteWithPython(const std::string& path, const std::string& expression) {
    const std::string script = path + ".py";
    {
        std::ofstream out(script, std::ios::binary | std::ios::trunc);
        out << kPrelude << "data = " << expression << "\n"
            << "open(sys.argv[1], 'wb').write(data)\n";
    }
    const std::string command = std::string(kPython) + " '" + script + "' '" + path + "'";
    const int status = std::system(command.c_str());
    std::remove(script.c_str());
    return status == 0;
}

} // namespace colourlibtest
