#!/usr/bin/env python3
"""The program's texts and their translations (translations/motilab_*.ts).

Every text a user reads is written in Czech in the sources as Tr("…") (or
QT_TRANSLATE_NOOP("Motilab", "…") where a table of texts is translated at
its use). This tool reads them from the sources and keeps the .ts files in
step: new texts are added unfinished, texts no longer in the sources are
dropped, translations already made stay.

  translations.py update         rewrite the .ts files from the sources
  translations.py check          exit 1 when a .ts file is not in step with
                                 the sources, when a translation is unfinished
                                 (--allow-unfinished: only count them), or
                                 when a Czech text in the sources does not go
                                 through the translation (file:line listed)
  translations.py stats          how many texts, how many unfinished
  translations.py todo [LANG]    the unfinished texts, numbered
  translations.py fill FILE [LANG]
                                 takes "number<TAB>translation" lines (the
                                 numbers of `todo`; \n for a line break)

Texts that are not for people (file keys, settings keys, names of files the
program writes, the project's own contents) stay as they are; such Czech
literals are listed in translations/untranslated.txt as "file: text".
"""
import json
import os
import re
import sys
import tempfile
import xml.sax.saxutils as sx

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = ("app backends capture cli common editing graphs kinematics measurement models "
           "resources results sample tracking utility video").split()
LANGUAGES = ("en",)
CONTEXT = "Motilab"

LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')
# A word of three letters or more (not an identifier: no digits, no "_").
WORD = re.compile(r"(?<![\w])[^\W\d_]{3,}(?![\w])")


def unescape(body):
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            n = body[i + 1]
            out.append({"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'", "r": "\r"}.get(n, n))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def strip_comments(text):
    """The text with comments blanked (strings and line numbers kept)."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def groups(text):
    """(start, end, value, line) of each run of adjacent string literals."""
    found = []
    pos = 0
    while True:
        m = LITERAL.search(text, pos)
        if not m:
            return found
        # A character literal '"' is not a string.
        if m.start() > 0 and text[m.start() - 1] == "'":
            pos = m.start() + 2
            continue
        start, end, parts = m.start(), m.end(), [m.group(0)[1:-1]]
        while True:
            nxt = re.match(r'\s*("(?:[^"\\\n]|\\.)*")', text[end:])
            if not nxt:
                break
            parts.append(nxt.group(1)[1:-1])
            end += nxt.end()
        prefix = text[max(0, start - 2):start]
        if re.search(r"[A-Za-z0-9_]$", prefix.rstrip("8uLR")) and prefix.endswith(("u8", "u", "L", "R")):
            pass
        found.append((start, end, unescape("".join(parts)), text.count("\n", 0, start) + 1))
        pos = end


def scan():
    """The translatable texts in order of first appearance, and the Czech
    literals that do not go through the translation."""
    texts, seen, loose, unmarked = [], set(), [], []
    allowed = set()
    allow_file = os.path.join(ROOT, "translations", "untranslated.txt")
    if os.path.exists(allow_file):
        for line in open(allow_file, encoding="utf-8"):
            line = line.rstrip("\n")
            if line and not line.startswith("#") and ": " in line:
                allowed.add(tuple(line.split(": ", 1)))
    for d in SOURCES:
        for base, _, files in sorted(os.walk(os.path.join(ROOT, d))):
            for f in sorted(files):
                if not f.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(base, f)
                rel = os.path.relpath(path, ROOT)
                text = strip_comments(open(path, encoding="utf-8").read())
                for start, end, value, line in groups(text):
                    before = text[:start].rstrip()
                    translated = (re.search(r"\bTr\($", before) is not None or
                                  re.search(r'QT_TRANSLATE_NOOP\(\s*"' + CONTEXT + r'"\s*,$', before) is not None)
                    if translated:
                        if value not in seen:
                            seen.add(value)
                            texts.append(value)
                    elif any(ord(ch) > 127 and ch.isalpha() for ch in value):
                        if (rel, value) not in allowed:
                            loose.append((rel, line, value))
                    elif (rel, value) not in allowed:
                        unmarked.append((rel, line, value))
    # Czech written without diacritics ("Barva", "Vektor"): a word of the
    # translated Czech texts that no English translation uses.
    czech = {w.lower() for t in texts for w in WORD.findall(t)}
    for language in LANGUAGES:
        for translation, _ in read_ts(ts_path(language)).values():
            czech -= {w.lower() for w in WORD.findall(translation)}
    for rel, line, value in unmarked:
        if any(w.lower() in czech for w in WORD.findall(value)):
            loose.append((rel, line, value))
    return texts, loose


def read_ts(path):
    """{source: (translation, finished)} of a .ts file."""
    entries = {}
    if not os.path.exists(path):
        return entries
    data = open(path, encoding="utf-8").read()
    for m in re.finditer(r"<message>(.*?)</message>", data, re.S):
        body = m.group(1)
        src = re.search(r"<source>(.*?)</source>", body, re.S)
        tr = re.search(r"<translation( type=\"unfinished\")?>(.*?)</translation>", body, re.S)
        if not src:
            continue
        source = unxml(src.group(1))
        translation = unxml(tr.group(2)) if tr else ""
        finished = bool(tr) and tr.group(1) is None and translation != ""
        entries[source] = (translation, finished)
    return entries


def unxml(s):
    return sx.unescape(s, {"&quot;": '"', "&apos;": "'"})


def xml(s):
    return sx.escape(s, {'"': "&quot;", "'": "&apos;"})


def write_ts(path, language, texts, old):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>",
             f'<TS version="2.1" language="{language}" sourcelanguage="cs">', "<context>",
             f"    <name>{CONTEXT}</name>"]
    for t in texts:
        translation, finished = old.get(t, ("", False))
        lines.append("    <message>")
        lines.append(f"        <source>{xml(t)}</source>")
        if finished:
            lines.append(f"        <translation>{xml(translation)}</translation>")
        else:
            lines.append(f'        <translation type="unfinished">{xml(translation)}</translation>')
        lines.append("    </message>")
    lines += ["</context>", "</TS>", ""]
    content = "\n".join(lines)
    return content


def ts_path(language):
    return os.path.join(ROOT, "translations", f"motilab_{language}.ts")


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else "check"
    texts, loose = scan()
    if command in ("todo", "fill"):
        language = sys.argv[3] if command == "fill" and len(sys.argv) > 3 else (
            sys.argv[2] if command == "todo" and len(sys.argv) > 2 else "en")
        path = ts_path(language)
        old = read_ts(path)
        todo = [t for t in texts if not old.get(t, ("", False))[1]]
        # The numbers refer to the list `todo` printed, kept beside the .ts
        # files' folder in the temporary folder, not to a fresh scan.
        snapshot = os.path.join(tempfile.gettempdir(), f"motilab_todo_{language}.json")
        if command == "todo":
            json.dump(todo, open(snapshot, "w", encoding="utf-8"), ensure_ascii=False)
            for i, t in enumerate(todo):
                print(f"{i}\t" + t.replace("\n", "\\n"))
            return 0
        if os.path.exists(snapshot):
            todo = json.load(open(snapshot, encoding="utf-8"))
        for line in open(sys.argv[2], encoding="utf-8"):
            line = line.rstrip("\n")
            if not line:
                continue
            i, translation = line.split("\t", 1)
            old[todo[int(i)]] = (translation.replace("\\n", "\n"), True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(write_ts(path, language, texts, old))
        return 0
    status = 0
    for language in LANGUAGES:
        path = ts_path(language)
        old = read_ts(path)
        content = write_ts(path, language, texts, old)
        unfinished = [t for t in texts if not old.get(t, ("", False))[1]]
        if command == "update":
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(content)
            print(f"{path}: {len(texts)} texts, {len(unfinished)} unfinished")
        elif command == "stats":
            print(f"{language}: {len(texts)} texts, {len(unfinished)} unfinished")
        else:
            current = open(path, encoding="utf-8").read() if os.path.exists(path) else ""
            if current != content:
                print(f"{path} is not in step with the sources: run tools/translations.py update")
                status = 1
            if unfinished:
                print(f"{path}: {len(unfinished)} of {len(texts)} texts unfinished")
                for t in unfinished[:20]:
                    print("  " + t.replace("\n", "\\n"))
                if "--allow-unfinished" not in sys.argv:
                    status = 1
    if command == "check" and loose:
        print(f"{len(loose)} Czech texts do not go through Tr():")
        for rel, line, value in loose:
            print(f"  {rel}:{line}: {value}")
        status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
