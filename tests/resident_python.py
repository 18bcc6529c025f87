#!/usr/bin/python3
"""Runs the tests' Python scripts for one test process, paying Python's start and the import of
pikepdf and fontTools once instead of once per run (some 140 ms of CPU each, which a suite of
hundreds of probe runs spent most of its time on).

Reads requests on standard input until it ends, each a count line and that many fields, a field
being a length line and that many bytes: the working folder, "1" when standard error goes with
standard output ("0": thrown away, "2": it stays this interpreter's own, which its caller gave
it), the script's standard input ("-": /dev/null, else "+" and its bytes), the number of
arguments, the arguments (the script first), then the environment's entries ("NAME=value"). Each
request is answered in a child process of its own (os.fork) that runs the script as
"python3 <script> <arguments>" would: sys.argv the script and its arguments, sys.path[0] the
script's folder, __name__ "__main__", standard input /dev/null or the bytes given. Arguments
starting "-c" and the code run the code as "python3 -c <code> <arguments>"
would: sys.argv "-c" and the arguments, sys.path[0] "" (the working folder), the code's file
"<string>". The answer is the line "<status> <length>" and the <length> bytes the script printed
on its standard output (and standard error, when asked); the status is the interpreter's (0, the
code of SystemExit, 1 after an exception it does not catch, 120 when its output cannot be flushed
at the end; the child ends as the interpreter ends, running atexit handlers and waiting for its
threads), -1 when the child died of a signal (whose report is the shell's), when the script cannot
be opened or when the request sets what this interpreter read at its own start (PYTHON*
variables, TMPDIR), so that the caller runs the script on its own instead.
"""
import atexit
import gc
import io
import os
import sys
import tempfile
import traceback
import types

# What the probe scripts import, loaded once here; a module that is missing is left to the script
# to fail on, as it would on its own.
for _name in ("pikepdf", "fontTools.ttLib", "numpy", "PIL.Image", "decimal", "hashlib", "json", "re",
              "subprocess", "xml.etree.ElementTree"):
    try:
        __import__(_name)
    except ImportError:
        pass


# The environment this interpreter started with: what Python reads at its start (PYTHONPATH,
# PYTHONIOENCODING, ...) and the temporary folder it has chosen come from it.
START_ENVIRONMENT = dict(os.environb)


def read_line(stream):
    line = stream.readline()
    if not line.endswith(b"\n"):
        raise EOFError
    return int(line)


def read_field(stream):
    length = read_line(stream)
    data = stream.read(length)
    if len(data) != length:
        raise EOFError
    return data


def read_request(stream):
    count = read_line(stream)
    fields = [read_field(stream) for _ in range(count)]
    if len(fields) < 5 or not fields[2][:1] in (b"-", b"+"):
        raise EOFError
    folder = fields[0]
    errors = fields[1]
    given = fields[2][1:] if fields[2][:1] == b"+" else None
    arguments = int(fields[3])
    argv = fields[4:4 + arguments]
    environment = fields[4 + arguments:]
    if not argv:
        raise EOFError
    return folder, errors, given, argv, environment


def run_child(folder, errors, given, argv, environment, out):
    code = 0
    inline = argv[0] == b"-c"
    # The name the code's frames carry, as the interpreter names them.
    script = "<string>" if inline else os.fsdecode(argv[0])
    try:
        os.dup2(out.fileno(), 1)
        null = os.open(os.devnull, os.O_RDWR)
        if given is None:
            os.dup2(null, 0)
        else:
            source = tempfile.TemporaryFile()
            source.write(given)
            source.seek(0)
            os.dup2(source.fileno(), 0)
            source.close()
        # A reader of its own over the new standard input, as the interpreter's start makes one:
        # this interpreter's own read its requests there.
        sys.stdin = io.TextIOWrapper(io.BufferedReader(io.FileIO(0, "rb", closefd=False)),
                                     encoding=sys.stdin.encoding, errors=sys.stdin.errors,
                                     line_buffering=sys.stdin.line_buffering)
        if errors != b"2":
            os.dup2(out.fileno() if errors == b"1" else null, 2)
        os.close(null)
        os.chdir(folder)
        os.environb.clear()
        for entry in environment:
            name, _, value = entry.partition(b"=")
            if name:
                os.environb[name] = value
        # The script is the __main__ module as at a start of its own, and stays it: the
        # interpreter's end clears it, closing the files it left open.
        main = types.ModuleType("__main__")
        sys.modules["__main__"] = main
        if inline:
            sys.argv = ["-c"] + [os.fsdecode(a) for a in argv[2:]]
            sys.path[0] = ""
            compiled = compile(os.fsdecode(argv[1]), script, "exec")
        else:
            sys.argv = [script] + [os.fsdecode(a) for a in argv[1:]]
            sys.path[0] = os.path.dirname(os.path.abspath(script))
            main.__file__ = script
            with open(script, "rb") as source:
                compiled = compile(source.read(), script, "exec")
        exec(compiled, main.__dict__)
    except SystemExit as stop:
        if stop.code is None:
            code = 0
        elif isinstance(stop.code, int):
            code = stop.code
        else:
            print(stop.code, file=sys.stderr)
            code = 1
    except BaseException:
        # As the interpreter prints it: from the script's own frames on, without this runner's.
        kind, value, frames = sys.exc_info()
        while frames is not None and frames.tb_frame.f_code.co_filename != script:
            frames = frames.tb_next
        traceback.print_exception(kind, value, frames)
        del kind, value, frames
        code = 1
    end_child(code & 0xFF)


def end_child(code):
    """Ends the child as the interpreter's own end would end the script: waits for its threads,
    runs its atexit handlers, flushes its output (120 when that fails), then lets go of what the
    script made, which closes the files it left open. The modules loaded at this interpreter's
    start are not taken down one by one, which cost more than most scripts (some 16 ms of CPU a
    run): the child ends with os._exit once the script's own objects are gone."""
    try:
        threading = sys.modules.get("threading")
        if threading is not None:
            threading._shutdown()
        atexit._run_exitfuncs()
        if not flush_output():
            code = 120
        main = sys.modules.get("__main__")
        if main is not None:
            main.__dict__.clear()
        sys.last_type = sys.last_value = sys.last_traceback = None
        gc.collect()
        # What the script's finalizers printed.
        flush_output()
    finally:
        os._exit(code)


def flush_output():
    """Flushes standard output and error where they are open; False when one of them fails."""
    flushed = True
    for stream in (sys.stdout, sys.stderr):
        try:
            if stream is not None and not stream.closed:
                stream.flush()
        except Exception:
            flushed = False
    return flushed


def starts_alike(environment):
    asked = {}
    for entry in environment:
        name, _, value = entry.partition(b"=")
        asked[name] = value
    names = {name for name in list(asked) + list(START_ENVIRONMENT) if name.startswith(b"PYTHON")}
    names.add(b"TMPDIR")
    return all(asked.get(name) == START_ENVIRONMENT.get(name) for name in names)


def answer(folder, errors, given, argv, environment):
    # A script that cannot be opened is the interpreter's own message: the caller's shell gives it;
    # so is "-c" without code.
    inline = argv[0] == b"-c"
    if inline and len(argv) < 2:
        return -1, b""
    if (not inline and not os.path.isfile(os.path.join(folder, argv[0]))) or \
            not starts_alike(environment):
        return -1, b""
    with tempfile.TemporaryFile() as out:
        sys.stdout.flush()
        sys.stderr.flush()
        # The objects this interpreter holds (the modules loaded at its start) go to the permanent
        # generation: the child's collections, its end's among them, walk only what the script
        # made, and leave the pages it shares with this interpreter uncopied (half of a child's
        # CPU time went to them).
        gc.freeze()
        child = os.fork()
        if child == 0:
            run_child(folder, errors, given, argv, environment, out)
        status = os.waitpid(child, 0)[1]
        out.seek(0)
        if not os.WIFEXITED(status):
            return -1, b""
        return os.WEXITSTATUS(status), out.read()


def main():
    requests = sys.stdin.buffer
    answers = sys.stdout.buffer
    while True:
        try:
            folder, errors, given, argv, environment = read_request(requests)
        except (EOFError, ValueError):
            return
        status, data = answer(folder, errors, given, argv, environment)
        answers.write(b"%d %d\n" % (status, len(data)))
        answers.write(data)
        answers.flush()


if __name__ == "__main__":
    main()
