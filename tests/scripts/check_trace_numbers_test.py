#!/usr/bin/env python3
"""The trace-number check refuses a number that two routines of one module share, also across
files, and passes numbers that differ or belong to different modules."""
import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-trace-numbers")

CASES = [
    ("numbers of their own", {
        "a/A.cpp": 'const char *const Module = "Lib";\nvoid f() { GuardedVoid(Module, 101, [] {}); }\n'
                   'int g() { return Guarded(Module, 102, 0, [] { return 1; }); }\n',
        "a/B.cpp": 'const char *const Module = "Other";\nvoid h() { GuardedVoid(Module, 101, [] {}); }\n',
    }, 0),
    ("one number in two routines of a file", {
        "a/A.cpp": 'const char *const Module = "Lib";\nvoid f() { GuardedVoid(Module, 101, [] {}); }\n'
                   'void g() { LogErrorTrace(QString::fromLatin1(Module), 101, QStringLiteral("E")); }\n',
    }, 1),
    ("one number in two files of a module", {
        "a/A.cpp": 'const char *const Module = "Lib";\nvoid f() { GuardedVoid(Module, 201, [] {}); }\n',
        "b/B.cpp": 'void g() { GuardedVoid("Lib", 201, [] {}); }\n',
    }, 1),
]


def main():
    failures = 0
    for name, files, status in CASES:
        root = tempfile.mkdtemp(prefix="check-trace-")
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        result = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        if result.returncode != status:
            failures += 1
            print(f"FAIL: {name}: status {result.returncode}\n{result.stdout}")
        else:
            print(f"ok: {name}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
