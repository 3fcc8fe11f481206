#!/usr/bin/python3
"""Lists the string literals of three or more words in the core outside report/, where the
sentences the programs print are made, and fails on any the allowlist does not name. The allowlist
holds labels and the texts of file formats, one literal a line as the source spells it; an entry
no literal matches any longer fails too, so the list stays what it is.

Usage: check_sentences.py CORE ALLOWLIST
"""

import pathlib
import re
import sys

# Folders of CORE outside the core's layers, or where sentences belong.
NOT_CHECKED = {"report", "views", "cli"}

RAW_STRING = re.compile(r'(?:u8|u|U|L)?R"([^()\\\s]{0,16})\(')
WORD = re.compile(r"[A-Za-z][A-Za-z'’-]*")


def literals(source):
    """The string literals of a C++ source, adjacent ones joined, as the source spells them."""
    found = []
    pieces = []
    i = 0
    n = len(source)

    def close_run():
        if pieces:
            found.append("".join(pieces))
            pieces.clear()

    while i < n:
        c = source[i]
        if source.startswith("//", i):
            i = source.find("\n", i)
            i = n if i < 0 else i
            continue
        if source.startswith("/*", i):
            end = source.find("*/", i + 2)
            i = n if end < 0 else end + 2
            continue
        if c == "#" and (i == 0 or source[source.rfind("\n", 0, i) + 1:i].strip() == ""):
            line_end = source.find("\n", i)
            line = source[i:n if line_end < 0 else line_end]
            if re.match(r"#\s*include", line):
                i = n if line_end < 0 else line_end
                continue
        raw = RAW_STRING.match(source, i)
        if raw and (i == 0 or not (source[i - 1].isalnum() or source[i - 1] == "_")):
            closing = ")" + raw.group(1) + '"'
            end = source.find(closing, raw.end())
            end = n if end < 0 else end
            pieces.append(source[raw.end():end])
            i = end + len(closing)
            continue
        if c == "'":
            # A digit separator (1'000) is no character literal.
            if i > 0 and source[i - 1].isalnum() and not source[i - 1:i + 1] in ("u'", "U'", "L'"):
                i += 1
                continue
            j = i + 1
            while j < n and source[j] != "'":
                j += 2 if source[j] == "\\" else 1
            i = j + 1
            continue
        if c == '"':
            j = i + 1
            while j < n and source[j] != '"':
                j += 2 if source[j] == "\\" else 1
            pieces.append(source[i + 1:j])
            i = j + 1
            continue
        if not c.isspace():
            close_run()
        i += 1
    close_run()
    return found


def is_sentence(literal):
    text = re.sub(r"\\[nt]", " ", literal)
    return len([token for token in text.split() if WORD.search(token)]) >= 3


def main(core, allowlist_file):
    core = pathlib.Path(core)
    allowed = set()
    for line in pathlib.Path(allowlist_file).read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            allowed.add(line)
    unlisted = []
    used = set()
    for source in sorted(core.rglob("*")):
        if source.suffix not in (".h", ".cpp") or source.relative_to(core).parts[0] in NOT_CHECKED:
            continue
        for literal in literals(source.read_text(encoding="utf-8")):
            if not is_sentence(literal):
                continue
            if literal in allowed:
                used.add(literal)
            else:
                unlisted.append(f"  {source.relative_to(core)}: \"{literal}\"")
    stale = [f"  \"{entry}\"" for entry in sorted(allowed - used)]
    if unlisted:
        print("Sentences made outside report/ (render them there, or name them in "
              f"{allowlist_file} when they are labels or file-format texts):")
        print("\n".join(unlisted))
    if stale:
        print(f"Allowed texts no longer in the core (take them off {allowlist_file}):")
        print("\n".join(stale))
    return 1 if unlisted or stale else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
