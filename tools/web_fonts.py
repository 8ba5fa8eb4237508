#!/usr/bin/python3
"""Cuts the web game's fonts down to the letters it can show: every character of the texts in the scene
and configuration data and of the string literals in the game's and engine's code, plus printable
Latin-1 (digits and every letter a player's name or a later text may need). The web build preloads the
cut fonts instead of the whole files, about a tenth of their size. Fails, naming the character and
where it is used, when a text needs a letter the font has none of, so no text ever shows a gap.

Run by the web build (platform/hosts/web/web_app.cmake) with Debian's python3 and its fonttools.
Usage: web_fonts.py OUT-DIR FONT.ttf... -- SOURCE-DIR...
"""

import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

LATIN1 = [chr(c) for c in range(0x20, 0x7F)] + [chr(c) for c in range(0xA0, 0x100)]
CODE = (".cpp", ".hpp")
DATA = (".json",)


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from json_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)


def literals(text):
    """The contents of the string and character literals of C++ source, comments left out."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif text.startswith('R"', i):  # raw string R"delim( ... )delim"
            open_ = text.find("(", i)
            delim = text[i + 2:open_]
            end = text.find(")" + delim + '"', open_)
            end = n if end < 0 else end
            yield text[open_ + 1:end]
            i = end + len(delim) + 2
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            yield text[i + 1:j]
            i = j + 1
        else:
            i += 1


def used_characters(dirs):
    """Each character outside printable ASCII the texts use, with the first file that uses it."""
    where = {}
    for top in dirs:
        for folder, _, files in os.walk(top):
            for name in sorted(files):
                path = os.path.join(folder, name)
                if name.endswith(DATA):
                    with open(path, encoding="utf-8") as f:
                        texts = json_strings(json.load(f))
                elif name.endswith(CODE):
                    with open(path, encoding="utf-8") as f:
                        texts = literals(f.read())
                else:
                    continue
                for t in texts:
                    for ch in t:
                        if ch >= " " and ch not in where:
                            where[ch] = path
    return where


def main(argv):
    split = argv.index("--")
    out, fonts, dirs = argv[0], argv[1:split], argv[split + 1:]
    where = used_characters(dirs)
    wanted = sorted(set(LATIN1) | set(where))
    os.makedirs(out, exist_ok=True)
    missing = []
    for font_path in fonts:
        font = TTFont(font_path)
        options = subset.Options()
        options.hinting = False  # the game's rasteriser ignores hinting
        options.legacy_kern = True  # kerning as the whole font has it, whichever table the reader takes
        options.drop_tables += ["MATH", "FFTM"]
        options.name_IDs = ["*"]
        options.notdef_outline = True
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=[ord(c) for c in wanted])
        subsetter.subset(font)
        cmap = font.getBestCmap()
        for ch in wanted:
            if ord(ch) not in cmap:
                missing.append(f"{os.path.basename(font_path)} has no {ch!r} (U+{ord(ch):04X}), used in "
                               f"{where.get(ch, 'printable Latin-1')}")
        font.save(os.path.join(out, os.path.basename(font_path)))
    if missing:
        print("web_fonts: a text needs a letter the font lacks:\n  " + "\n  ".join(missing), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
