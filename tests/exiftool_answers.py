#!/usr/bin/python3
"""Answers several exiftool commands that differ only in their file from one start of exiftool:
the files are read by one exiftool run of -execute'd commands (-common_args giving each the same
options and tags), each followed by -echo3 "<marker> ${status}", which exiftool prints on its
standard output once that command is done, with the command's own exit status. What exiftool
printed between one marker and the next is that command's answer, byte for byte (exiftool -T
writes the line breaks inside values as "."; a value cannot make a line of its own).

Prints, for the file at each position i, "<i> <status> <length>\\n" and the <length> bytes of its
answer; a command whose marker does not come (exiftool stopped) gets none, so that the caller
asks for it again on its own.

Usage: exiftool_answers.py <option>... -- <file>...
"""
import subprocess
import sys

MARKER = b"qzv-exiftool-answer-end "


def main(arguments):
    split = arguments.index("--")
    options, files = arguments[:split], arguments[split + 1:]
    command = ["exiftool"]
    for i, path in enumerate(files):
        if i > 0:
            command.append("-execute")
        command += [path, "-echo3", MARKER.decode() + "${status}"]
    command += ["-common_args"] + options
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          stdin=subprocess.DEVNULL)
    out = sys.stdout.buffer
    place = 0
    answer = b""
    lines = done.stdout.split(b"\n")
    # The text after the last line break is no whole line: a run cut short.
    for line in lines[:-1]:
        status = line[len(MARKER):]
        if line.startswith(MARKER) and status.isdigit() and place < len(files):
            out.write(b"%d %d %d\n" % (place, int(status), len(answer)) + answer)
            place += 1
            answer = b""
        else:
            answer += line + b"\n"
    out.flush()


if __name__ == "__main__":
    main(sys.argv[1:])
