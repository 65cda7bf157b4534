#!/usr/bin/env python3
"""The include check refuses an include that points up a layer, an include between siblings of the
layer graph, two top folders that include each other, an include loop and a file outside every
layer, and passes a tree that keeps to the table."""
import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-includes")


def tree(files):
    root = tempfile.mkdtemp(prefix="check-includes-")
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)
    return root


def run(files):
    result = subprocess.run([sys.executable, SCRIPT, tree(files)], capture_output=True, text=True)
    return result.returncode, result.stdout


CASES = [
    ("a tree that keeps to the table", {
        "core/base/Text.h": "#pragma once\n",
        "core/model/Race.h": '#include "core/base/Text.h"\n',
        "core/model/Race.cpp": '#include "core/model/Race.h"\n#include "Text2.h"\n#include <QString>\n',
        "core/model/Text2.h": "#pragma once\n",
        "frame/window/Main.cpp": '#include "core/model/Race.h"\n#include "frame/rules/Rules.h"\n',
        "frame/rules/Rules.h": '#include "core/base/Text.h"\n',
    }, 0, None),
    ("an include that points up a layer", {
        "core/base/Text.cpp": '#include "core/model/Race.h"\n',
        "core/model/Race.h": "#pragma once\n",
    }, 1, "core/base may not include core/model"),
    ("a rules library that includes a window", {
        "frame/rules/Rules.cpp": '#include "frame/window/Main.h"\n',
        "frame/window/Main.h": "#pragma once\n",
    }, 1, "frame/rules may not include frame/window"),
    ("a window folder that uses a sibling it does not name", {
        "entries/windows/Editor.cpp": '#include "reports/windows/Preview.h"\n',
        "reports/windows/Preview.h": "#pragma once\n",
    }, 1, "entries/windows may not include reports/windows"),
    ("rules of siblings that need nothing of each other", {
        "entries/rules/Lookup.cpp": '#include "online/services/Lists.h"\n',
        "online/services/Lists.h": "#pragma once\n",
    }, 1, "entries/rules may not include online/services"),
    ("a top folder below another that includes it back", {
        "online/services/Results.cpp": '#include "reports/rules/Penalty.h"\n',
        "reports/rules/Penalty.h": "#pragma once\n",
        "reports/windows/Upload.cpp": '#include "online/net/Http.h"\n',
        "online/net/Http.h": "#pragma once\n",
    }, 1, "top folders online and reports include each other"),
    ("a lower top folder that includes the main window's rules", {
        "hardware/windows/Log.cpp": '#include "frame/rules/FileRules.h"\n',
        "frame/rules/FileRules.h": "#pragma once\n",
        "frame/window/Commands.cpp": '#include "hardware/windows/Log.h"\n',
        "hardware/windows/Log.h": "#pragma once\n",
    }, 1, "top folders frame and hardware include each other"),
    ("two units that include each other through a third", {
        "core/results/A.h": '#include "core/results/B.h"\n',
        "core/results/B.cpp": '#include "core/results/C.h"\n',
        "core/results/B.h": "#pragma once\n",
        "core/results/C.h": "#pragma once\n",
        "core/results/C.cpp": '#include "core/results/A.h"\n',
    }, 1, "include loop: core/results/A -> core/results/B -> core/results/C"),
    ("a file outside every layer", {
        "stray/Thing.cpp": "int x;\n",
    }, 1, "stray/Thing.cpp: not in any layer"),
]


def table_check():
    """The table itself may not let two top folders include each other."""
    import runpy
    checker = runpy.run_path(SCRIPT)  # the script's functions, without running its main
    table_two_way_tops = checker["table_two_way_tops"]
    allowed_layers = checker["allowed_layers"]
    two_way = {"online/services": {"online/services", "reports/rules"}, "reports/rules": {"reports/rules", "online/net"}}
    one_way = {"online/services": {"online/services", "online/net"}, "reports/rules": {"reports/rules", "online/net"}}
    found = table_two_way_tops(two_way)
    ok = found == ["the layer table lets top folders online and reports include each other"]
    ok = ok and table_two_way_tops(one_way) == [] and table_two_way_tops(allowed_layers()) == []
    print(("ok" if ok else "FAIL") + ": a layer table that lets two top folders include each other")
    return 0 if ok else 1


def main():
    failures = table_check()
    for name, files, status, expected in CASES:
        code, output = run(files)
        if code != status or (expected and expected not in output):
            failures += 1
            print(f"FAIL: {name}: status {code}, output:\n{output}")
        else:
            print(f"ok: {name}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
