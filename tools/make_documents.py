#!/usr/bin/env python3
"""Turns the documentation sources (content/documents/*.md) into the RTF files
the game's documentation viewers read: help.md becomes help.rtf, and so on.

Usage: make_documents.py OUTPUT_FOLDER SOURCE.md...

The sources are UTF-8 in a small subset of Markdown, so that they read well in
review:

  % Title            the document's title, on its first line
  # Title            section heading (the contents lists point at these)
  ## Title           sub-heading
  ### Title          minor heading
  text lines         a paragraph; lines are joined with a blank
  - item             a bulleted paragraph; lines indented by two blanks go on with it
  ```zaicl           an example program, shown as it is typed; the tests run
  ...                every one of these through the game's interpreter
  ```
  ```text            preformatted text (tables, layouts), shown as it is typed
  ...
  ```
  **bold**, *italic*, `code`, and a backslash before * ` \\ to write the sign itself

The RTF is Windows-1252 text with \\'hh escapes for everything outside ASCII
(and \\uN for the rare character the code page lacks), lines ended by CR LF.
"""
import os
import sys

FONTS = r"{\fonttbl{\f0\fswiss\fcharset0 Liberation Sans;}{\f1\fmodern\fcharset0 Liberation Mono;}}"
# 1 text, 2 headings, 3 code words, 4 example programs, 5 preformatted text
COLOURS = [(0, 0, 0), (0, 0, 128), (128, 0, 0), (0, 96, 0), (48, 48, 48)]

BODY = r"\f0\fs20\cf1 "
HEADINGS = {1: (r"\sb360\sa160", r"\b\fs32\cf2 "), 2: (r"\sb240\sa100", r"\b\fs24\cf2 "),
            3: (r"\sb160\sa80", r"\b\fs20\cf2 ")}


class SourceError(Exception):
    pass


def escape(text):
    out = []
    for ch in text:
        code = ord(ch)
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ch == "\t":
            out.append(r"\tab ")
        elif 32 <= code < 127:
            out.append(ch)
        else:
            try:
                byte = ch.encode("cp1252")
                out.append("\\'%02x" % byte[0])
            except UnicodeEncodeError:
                if code > 0xFFFF:
                    raise SourceError("character outside the Basic Multilingual Plane: %r" % ch)
                signed = code - 65536 if code > 32767 else code
                out.append("\\u%d?" % signed)
    return "".join(out)


def inline(text, where):
    """RTF for one paragraph's text with its **bold**, *italic* and `code` runs."""
    out = []
    plain = []
    bold = italic = False
    i = 0

    def flush():
        if plain:
            out.append(escape("".join(plain)))
            plain.clear()

    while i < len(text):
        ch = text[i]
        if ch == "\\" and i + 1 < len(text) and text[i + 1] in "*`\\":
            plain.append(text[i + 1])
            i += 2
        elif ch == "`":
            end = text.find("`", i + 1)
            if end < 0:
                raise SourceError("%s: unclosed ` in: %s" % (where, text))
            flush()
            out.append(r"{\f1\cf3 " + escape(text[i + 1:end]) + "}")
            i = end + 1
        elif text.startswith("**", i):
            flush()
            bold = not bold
            out.append(r"\b " if bold else r"\b0 ")
            i += 2
        elif ch == "*":
            flush()
            italic = not italic
            out.append(r"\i " if italic else r"\i0 ")
            i += 1
        else:
            plain.append(ch)
            i += 1
    flush()
    if bold or italic:
        raise SourceError("%s: unclosed ** or * in: %s" % (where, text))
    return "".join(out)


def blocks(lines, name):
    """The source as (kind, payload, line number) blocks."""
    result = []
    paragraph = None
    i = 0

    def close():
        nonlocal paragraph
        if paragraph:
            result.append(paragraph)
        paragraph = None

    while i < len(lines):
        line = lines[i].rstrip("\n").rstrip("\r")
        where = "%s:%d" % (name, i + 1)
        stripped = line.strip()
        if stripped.startswith("```"):
            close()
            kind = stripped[3:].strip()
            if kind not in ("zaicl", "text"):
                raise SourceError("%s: a code block is ```zaicl or ```text, not %r" % (where, kind))
            body = []
            i += 1
            while i < len(lines) and lines[i].rstrip("\r\n").strip() != "```":
                body.append(lines[i].rstrip("\r\n"))
                i += 1
            if i >= len(lines):
                raise SourceError("%s: code block without its closing ```" % where)
            result.append((kind, body, where))
        elif not stripped:
            close()
        elif line.startswith("% "):
            close()
            result.append(("title", line[2:].strip(), where))
        elif line.startswith("#"):
            close()
            level = len(line) - len(line.lstrip("#"))
            if level not in HEADINGS or line[level:level + 1] != " ":
                raise SourceError("%s: a heading is #, ## or ### and a blank" % where)
            result.append(("h%d" % level, line[level + 1:].strip(), where))
        elif line.startswith("- "):
            close()
            paragraph = ("bullet", line[2:].strip(), where)
        elif paragraph and paragraph[0] == "bullet" and line.startswith("  "):
            paragraph = ("bullet", paragraph[1] + " " + stripped, paragraph[2])
        elif paragraph:
            paragraph = (paragraph[0], paragraph[1] + " " + stripped, paragraph[2])
        else:
            paragraph = ("para", stripped, where)
        i += 1
    close()
    return result


def render(source_text, name):
    colour_table = "{\\colortbl;" + "".join(
        "\\red%d\\green%d\\blue%d;" % c for c in COLOURS) + "}"
    out = [r"{\rtf1\ansi\ansicpg1252\deff0" + FONTS, colour_table, r"\viewkind4\uc1"]
    for kind, payload, where in blocks(source_text.splitlines(), name):
        if kind in ("h1", "h2", "h3"):
            spacing, look = HEADINGS[int(kind[1])]
            out.append(r"\pard" + spacing + r"\plain" + BODY + "{" + look + inline(payload, where) + r"}\par")
        elif kind == "title":
            out.append(r"\pard\qc\sb120\sa240\plain" + BODY + r"{\b\fs40\cf2 " + inline(payload, where) +
                       r"}\par")
        elif kind == "para":
            out.append(r"\pard\sa120\plain" + BODY + inline(payload, where) + r"\par")
        elif kind == "bullet":
            out.append(r"\pard\fi-240\li480\tx480\sa60\plain" + BODY + r"\'95\tab " +
                       inline(payload, where) + r"\par")
        else:
            colour = r"\cf4" if kind == "zaicl" else r"\cf5"
            text = r"\line ".join(escape(line) for line in payload)
            out.append(r"\pard\li480\sa120\plain\f1\fs18" + colour + " " + text + r"\par")
    out.append("}")
    return "\r\n".join(out) + "\r\n"


def main(argv):
    if len(argv) < 3:
        sys.stderr.write("usage: make_documents.py OUTPUT_FOLDER SOURCE.md...\n")
        return 2
    out_dir = argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for source in argv[2:]:
        name = os.path.basename(source)
        with open(source, encoding="utf-8") as f:
            text = f.read()
        try:
            rtf = render(text, name)
        except SourceError as e:
            sys.stderr.write("make_documents.py: %s\n" % e)
            return 1
        target = os.path.join(out_dir, os.path.splitext(name)[0] + ".rtf")
        temporary = target + ".tmp"
        with open(temporary, "wb") as f:
            f.write(rtf.encode("ascii"))
        os.replace(temporary, target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
