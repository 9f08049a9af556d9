#!/usr/bin/env python3
"""Writes CHANGELOG.md in the format of a Debian changelog, for the package.

Usage: debian-changelog.py CHANGELOG.md PACKAGE "MAINTAINER <address>" OUTPUT

Each "## VERSION (YYYY-MM-DD)" heading becomes an entry of that version and
date; each "### Heading" a top item, and the list items under it its lines.
"""
import datetime
import email.utils
import re
import sys
import textwrap


def entries(text):
    """Yields (version, date, [(heading, [items])]) for each version."""
    version = None
    for line in text.splitlines():
        heading = re.match(r"^## (\S+) \((\d{4})-(\d{2})-(\d{2})\)\s*$", line)
        if heading:
            if version:
                yield version, date, groups
            version = heading.group(1)
            date = datetime.datetime(*map(int, heading.group(2, 3, 4)), 12,
                                     tzinfo=datetime.timezone.utc)
            groups = [("", [])]
        elif version is None or line.startswith("## "):
            continue
        elif line.startswith("### "):
            groups.append((line[4:].strip(), []))
        elif line.startswith("- "):
            groups[-1][1].append(line[2:].strip())
        elif line.startswith("  ") and groups[-1][1]:
            groups[-1][1][-1] += " " + line.strip()
        elif line.strip():
            groups[-1][1].append(line.strip())
    if version:
        yield version, date, groups


def main():
    source, package, maintainer, output = sys.argv[1:5]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    out = []
    for version, date, groups in entries(text):
        out.append(f"{package} ({version}) unstable; urgency=medium\n")
        for heading, items in groups:
            if not heading and not items:
                continue
            if heading:
                out.append(f"  * {heading}:")
                indent, first = "    ", "    - "
            else:
                indent, first = "    ", "  * "
            for item in items:
                out.append(textwrap.fill(item, 78, initial_indent=first,
                                         subsequent_indent=indent + ("  " if heading else "")))
        out.append(f"\n -- {maintainer}  {email.utils.format_datetime(date)}\n")
    if not out:
        sys.exit(f"{source}: no version heading")
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
