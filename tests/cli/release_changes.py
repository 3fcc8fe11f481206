#!/usr/bin/python3
"""Counts what changed between two REBASE releases (Bairoch format), independently of
cleavora-cli, for the counts that tests/cli/CommandLineTest.cpp holds for `diff`.

Usage: release_changes.py OLD NEW

An enzyme is sold when any entry of its name, of type R2, IE, RM2, R2* or R3, names a supplier
code on its CR line; supplier names are compared without REBASE's "(m/yy)" date."""

import re
import sys

ACCEPTED = {"R2", "IE", "RM2", "R2*", "R3"}


def read(path):
    suppliers, sold = {}, {}
    entry = {}
    with open(path, encoding="utf-8") as text:
        for line in text:
            line = line.rstrip("\r\n")
            tag, contents = line[:2], line[2:].strip()
            match = re.fullmatch(r"([A-Za-z])=([^(]*)(\(.*)?", contents) if tag == "CC" else None
            if match and "ID" not in entry:
                suppliers[match.group(1)] = match.group(2).strip()
            elif tag in ("ID", "ET", "CR"):
                entry[tag] = contents
            elif tag == "//":
                codes = entry.get("CR", "").rstrip(".")
                if entry.get("ET") in ACCEPTED and codes:
                    sold.setdefault(entry["ID"], set()).update(codes)
                entry = {"ID": None} if "ID" in entry else entry
    return suppliers, sold


def main():
    (old_suppliers, old_sold), (new_suppliers, new_sold) = read(sys.argv[1]), read(sys.argv[2])
    print("newlySold", len(set(new_sold) - set(old_sold)))
    print("noLongerSold", len(set(old_sold) - set(new_sold)))
    print("suppliersCame", " ".join(sorted(set(new_suppliers) - set(old_suppliers))))
    print("suppliersWent", " ".join(sorted(set(old_suppliers) - set(new_suppliers))))
    print("suppliersRenamed", " ".join(sorted(
        code for code in set(old_suppliers) & set(new_suppliers)
        if old_suppliers[code] != new_suppliers[code])))
    for code in sorted(set(old_suppliers) & set(new_suppliers)):
        added = {name for name, codes in new_sold.items() if code in codes} - \
                {name for name, codes in old_sold.items() if code in codes}
        dropped = {name for name, codes in old_sold.items() if code in codes} - \
                  {name for name, codes in new_sold.items() if code in codes}
        print("supplier", code, len(added), len(dropped))


main()
