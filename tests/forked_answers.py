#!/usr/bin/python3
"""Runs a script of the tests once for each of several argument lists (a file, or a file and its
pages), as "<script> <arguments>" would run it, paying Python's start and the script's imports
once instead of once per list: the script is read once as a module (its imports kept: its work
must wait for "if __name__ == '__main__'"), then each list is answered in a child process of its
own (os.fork), which runs the script as __main__ with sys.argv [script, arguments...]. An answer
is what the child prints on its standard output, byte for byte, and its exit status as the
interpreter gives it (0, the code of SystemExit, 1 after an exception it does not catch); a child
that dies of a signal gives none, so that the caller asks for it again on its own.

Prints, for the argument list at each position i, "<i> <status> <length>\\n" and the <length>
bytes of its answer.

Usage: forked_answers.py [--lists <n>] [--seconds <s>] <script> <arguments> [-- <arguments>]...

With --lists, the command line must hold n argument lists: when the words part into another
number (a line whose quoting went wrong), nothing is answered and the exit status is 2, since
each answer would be given at another list's position. With --seconds, a child still running
after s seconds is killed and gives no answer.
"""
import os
import runpy
import select
import sys
import tempfile
import traceback


def wait(child, seconds):
    """The status of the child as os.waitpid gives it, killed first when it runs past seconds
    (None: as long as it takes)."""
    if seconds is not None:
        ended = os.pidfd_open(child)
        try:
            if not select.select([ended], [], [], seconds)[0]:
                os.kill(child, 9)
        finally:
            os.close(ended)
    return os.waitpid(child, 0)[1]


def answer(script, arguments, seconds=None):
    """The exit status and the output of the script run with the arguments, or None when it did
    not exit (within seconds, when given)."""
    with tempfile.TemporaryFile() as out:
        sys.stdout.flush()
        sys.stderr.flush()
        child = os.fork()
        if child == 0:
            code = 0
            try:
                os.dup2(out.fileno(), 1)
                sys.argv = [script] + arguments
                runpy.run_path(script, run_name="__main__")
            except SystemExit as stop:
                if stop.code is None:
                    code = 0
                elif isinstance(stop.code, int):
                    code = stop.code
                else:
                    print(stop.code, file=sys.stderr)
                    code = 1
            except BaseException:
                traceback.print_exc()
                code = 1
            try:
                sys.stdout.flush()
            except BaseException:
                code = 120
            os._exit(code & 0xFF)
        status = wait(child, seconds)
        if not os.WIFEXITED(status):
            return None
        out.seek(0)
        return os.WEXITSTATUS(status), out.read()


def preload(script):
    """Reads the script and what it imports, printing nothing into the answers."""
    sys.stdout.flush()
    kept = os.dup(1)
    null = os.open(os.devnull, os.O_WRONLY)
    os.dup2(null, 1)
    try:
        runpy.run_path(script, run_name="forked_answers_preload")
    except BaseException:
        pass
    finally:
        sys.stdout.flush()
        os.dup2(kept, 1)
        os.close(null)
        os.close(kept)


def groups(words):
    """The argument lists of the words, which "--" separates."""
    lists = [[]]
    for word in words:
        if word == "--":
            lists.append([])
        else:
            lists[-1].append(word)
    return lists


def main(words):
    lists = None
    seconds = None
    while words and words[0] in ("--lists", "--seconds") and len(words) > 1:
        if words[0] == "--lists":
            lists = int(words[1])
        else:
            seconds = float(words[1])
        words = words[2:]
    script, words = words[0], words[1:]
    arguments = groups(words)
    if lists is not None and len(arguments) != lists:
        print("forked_answers.py: %d argument lists, not %d" % (len(arguments), lists),
              file=sys.stderr)
        sys.exit(2)
    # The children find the script's imports loaded.
    preload(script)
    for i, arguments in enumerate(arguments):
        result = answer(script, arguments, seconds)
        if result is None:
            continue
        status, data = result
        sys.stdout.buffer.write(b"%d %d %d\n" % (i, status, len(data)))
        sys.stdout.buffer.write(data)
        sys.stdout.buffer.flush()


if __name__ == "__main__":
    main(sys.argv[1:])
