#!/usr/bin/env python3
"""Checks the illustrated help made by the build (HELP_DIR, app/help of the
build tree): both index pages and every workflow page of both languages
exist, every workflow page shows at least one picture, and every link and
picture of every page resolves to a file that is there (pictures not empty).
usage: check_help.py HELP_DIR"""
import os
import re
import sys

PAGES = ["lesson", "measuring", "results", "formulas", "tracking", "editing", "recording",
         "export", "settings"]


def main():
    root = sys.argv[1]
    problems = []
    pages = [os.path.join(root, "Help_cz.html"), os.path.join(root, "Help_en.html")]
    for lang in ("cz", "en"):
        pages += [os.path.join(root, lang, p + ".html") for p in PAGES]
    for page in pages:
        if not os.path.isfile(page):
            problems.append(f"{page}: missing")
            continue
        text = open(page, encoding="utf-8").read()
        images = re.findall(r'<img\s[^>]*src="([^"]+)"', text)
        if os.path.dirname(page) != root and not images:
            problems.append(f"{page}: no picture")
        for target in images + re.findall(r'<a\s[^>]*href="([^"#]+)', text):
            if re.match(r"[a-z]+:", target):
                continue
            path = os.path.normpath(os.path.join(os.path.dirname(page), target))
            if not os.path.isfile(path) or os.path.getsize(path) == 0:
                problems.append(f"{page}: {target} does not resolve")
    for p in problems:
        print(p)
    print(f"{len(pages)} pages, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
