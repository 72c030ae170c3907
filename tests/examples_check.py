#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The examples of zelcalc-cli that the documents show are what the program prints.

  examples_check.py ZELCALC_CLI SOURCE_DIR MAN_DIR

An example is a line "$ COMMAND" that runs zelcalc-cli, followed by what it prints, up to the
next "$ " line or the end of the block: in README.md and docs/*.md inside a fenced block whose
first line starts with "$ ", in the manual pages of MAN_DIR (*.1, as the build makes them)
between .nf and .fi. Every example runs in
SOURCE_DIR/examples, as a reader who has gone there would run it, with no standard input,
and must print exactly what is shown, standard output and standard error as one stream. The
examples of --help show no output: each must succeed and print something.
"""
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

CLI_WORD = re.compile(r"(^|[\s|(;])zelcalc-cli(\s|$)")

# The groff escapes the manual pages use in their examples.
MAN_ESCAPES = [("\\-", "-"), ("\\(+-", "±"), ("\\(mc", "µ"), ("\\(mu", "×"),
               ("\\[*W]", "Ω"), ("\\~", "\u00a0"), ("\\e", "\\")]


def unescape_man(line):
    out, at = [], 0
    while at < len(line):
        if line.startswith("\\\\", at):
            out.append("\\")
            at += 2
            continue
        code = re.match(r"\\\[u([0-9A-F]{4,6})\]", line[at:])
        if code:  # a character by its code point, \[u2126]
            out.append(chr(int(code.group(1), 16)))
            at += code.end()
            continue
        for escape, text in MAN_ESCAPES:
            if line.startswith(escape, at):
                out.append(text)
                at += len(escape)
                break
        else:
            out.append(line[at])
            at += 1
    return "".join(out)


def split_examples(lines, first_number, where):
    """(where, line number, command, expected output) for each "$ " line of a block."""
    examples, current = [], None
    for offset, line in enumerate(lines):
        if line.startswith("$ "):
            current = [where, first_number + offset, line[2:], []]
            examples.append(current)
        elif current is not None:
            current[3].append(line)
    return [(w, n, c, "".join(l + "\n" for l in out)) for w, n, c, out in examples]


def markdown_examples(path):
    lines = path.read_text(encoding="utf-8").split("\n")
    examples, block, start = [], None, 0
    for number, line in enumerate(lines, 1):
        if line.startswith("```"):
            if block is None:
                block, start = [], number + 1
            else:
                if block and block[0].startswith("$ "):
                    examples += split_examples(block, start, path)
                block = None
        elif block is not None:
            block.append(line)
    return examples


def man_examples(path):
    lines = path.read_text(encoding="utf-8").split("\n")
    examples, block, start = [], None, 0
    for number, line in enumerate(lines, 1):
        if line == ".nf":
            block, start = [], number + 1
        elif line == ".fi" and block is not None:
            examples += split_examples(block, start, path)
            block = None
        elif block is not None:
            if line.startswith("."):  # a request inside the block ends the example before it
                examples += split_examples(block, start, path)
                block, start = [], number + 1
            else:
                block.append(unescape_man(line))
    return examples


def run(command, env, cwd):
    try:
        done = subprocess.run(["bash", "-c", command], cwd=cwd, env=env,
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=300)
    except subprocess.TimeoutExpired:  # a hang guard only: every example ends at once
        return -1, "(still running after 300 s)\n"
    return done.returncode, done.stdout.decode("utf-8", "backslashreplace")


def main():
    cli, source = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    documents = [source / "README.md"] + sorted((source / "docs").glob("*.md"))
    examples = [e for d in documents for e in markdown_examples(d)]
    examples += [e for m in sorted(Path(sys.argv[3]).glob("*.1")) for e in man_examples(m)]
    examples = [e for e in examples if CLI_WORD.search(e[2])]
    cwd = source / "examples"
    failures = 0
    with tempfile.TemporaryDirectory() as bin_dir:
        # "zelcalc-cli" in an example is the program under test.
        os.symlink(cli, os.path.join(bin_dir, "zelcalc-cli"))
        env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ.get("PATH", ""))
        for where, number, command, expected in examples:
            _, got = run(command, env, cwd)
            if got == expected:
                print(f"ok   {where.name}:{number}: $ {command}")
            else:
                failures += 1
                print(f"FAIL {where}:{number}: $ {command}\n--- shown\n{expected}"
                      f"--- printed\n{got}---", file=sys.stderr)
        help_text = run("zelcalc-cli --help", env, cwd)[1]
        helps = [l.strip() for l in help_text.split("\n")
                 if l.startswith("        ") and CLI_WORD.search(l)]
        for command in helps:
            status, got = run(command, env, cwd)
            if status == 0 and got:
                print(f"ok   --help: {command}")
            else:
                failures += 1
                print(f"FAIL --help: {command}: status {status}\n{got}", file=sys.stderr)
    if len(examples) < 10 or len(helps) < 10:
        print(f"FAIL only {len(examples)} shown examples and {len(helps)} in --help were found",
              file=sys.stderr)
        failures += 1
    print(f"{len(examples)} shown examples, {len(helps)} in --help, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
