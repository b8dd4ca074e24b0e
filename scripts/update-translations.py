#!/usr/bin/env python3
"""Brings translations/verdanis_*.ts up to date with the window's sources.

lupdate files every message under the class it is written in. When code moves to another class,
lupdate marks the old message vanished and the same text in the new class unfinished; this tool
carries the translation across by the text itself (source text and disambiguation), so that moving
code never asks for translating again. Texts that are gone for good are dropped.

  scripts/update-translations.py                      update, carry, report what is left to translate
  scripts/update-translations.py --export todo.tsv    ... and write every message to a table
  scripts/update-translations.py --import done.tsv    ... filling or replacing translations from one
  scripts/update-translations.py --only-missing --export todo.tsv   ... only the untranslated ones

The table has one row per message and language: language, disambiguation, source text, then one
column per translation form (plural messages have as many forms as the language has: Russian 3,
German and Portuguese 2, Chinese 1). A backslash escapes a tab (\\t), a line break (\\n) and itself.
scripts/check-translations.sh then checks that nothing is left.
"""

import argparse
import pathlib
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
# The same options as cmake/Translations.cmake and scripts/check-translations.sh give lupdate.
LUPDATE_OPTIONS = ["-source-language", "en", "-locations", "none", "-I", "src"]


def lupdate_path():
    found = shutil.which("lupdate")
    return found if found else "/usr/lib/qt6/bin/lupdate"


def run_lupdate(ts_file, keep_obsolete=True):
    sources = sorted(str(p) for p in (ROOT / "src" / "ui").glob("*.cpp")) + sorted(
        str(p) for p in (ROOT / "src" / "ui").glob("*.h"))
    command = [lupdate_path(), "-silent", *LUPDATE_OPTIONS]
    if not keep_obsolete:
        command.append("-no-obsolete")
    subprocess.run(command + sources + ["-ts", str(ts_file)], check=True, cwd=ROOT)


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def unescape(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append({"t": "\t", "n": "\n", "\\": "\\"}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def key_of(message):
    return (message.findtext("source") or "", message.findtext("comment") or "")


def forms_of(message):
    translation = message.find("translation")
    if translation is None:
        return []
    if message.get("numerus") == "yes":
        return [form.text or "" for form in translation.findall("numerusform")]
    return [translation.text or ""]


def set_forms(message, forms):
    translation = message.find("translation")
    if message.get("numerus") == "yes":
        slots = translation.findall("numerusform")
        if len(forms) != len(slots):
            return False
        for slot, form in zip(slots, forms):
            slot.text = form
    else:
        if len(forms) != 1:
            return False
        translation.text = forms[0]
    translation.attrib.pop("type", None)
    return True


def read_table(paths):
    table = {}
    for path in paths:
        for number, line in enumerate(pathlib.Path(path).read_text(encoding="utf-8").splitlines(), 1):
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) < 4:
                sys.exit(f"{path}:{number}: want language, disambiguation, source and a translation")
            language, comment, source = (unescape(f) for f in fields[:3])
            forms = [unescape(f) for f in fields[3:]]
            if any(forms):
                table[(language, source, comment)] = forms
    return table


def language_of(ts_file):
    return ts_file.stem.split("_", 1)[1]


def update(ts_file, table):
    run_lupdate(ts_file)
    tree = ET.parse(ts_file)
    language = language_of(ts_file)
    messages = tree.getroot().findall("./context/message")

    known = {}
    for message in messages:
        kind = message.find("translation").get("type")
        forms = forms_of(message)
        if kind != "unfinished" and all(forms):
            known.setdefault(key_of(message), forms)

    carried = imported = 0
    for message in messages:
        translation = message.find("translation")
        kind = translation.get("type")
        if kind in ("vanished", "obsolete"):
            continue
        wanted = table.get((language, *key_of(message)))
        if wanted is not None and set_forms(message, wanted):
            imported += 1
        elif kind == "unfinished" and key_of(message) in known and set_forms(message, known[key_of(message)]):
            carried += 1

    for context in tree.getroot().findall("context"):
        for message in context.findall("message"):
            if message.find("translation").get("type") in ("vanished", "obsolete"):
                context.remove(message)
        if not context.findall("message"):
            tree.getroot().remove(context)
    tree.write(ts_file, encoding="utf-8", xml_declaration=True)
    # lupdate writes the file again in its own layout, so that the check compares like with like.
    run_lupdate(ts_file, keep_obsolete=False)

    left = [m for m in ET.parse(ts_file).getroot().findall("./context/message")
            if m.find("translation").get("type") == "unfinished"]
    print(f"{ts_file.name}: {carried} carried, {imported} from the table, {len(left)} untranslated")
    return language, ET.parse(ts_file).getroot().findall("./context/message")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--import", dest="imports", action="append", default=[], metavar="TSV")
    parser.add_argument("--export", metavar="TSV")
    parser.add_argument("--only-missing", action="store_true", help="export only untranslated messages")
    arguments = parser.parse_args()

    table = read_table(arguments.imports)
    rows = []
    for ts_file in sorted((ROOT / "translations").glob("verdanis_*.ts")):
        language, messages = update(ts_file, table)
        seen = set()
        for message in messages:
            unfinished = message.find("translation").get("type") == "unfinished"
            if key_of(message) in seen or (arguments.only_missing and not unfinished):
                continue
            seen.add(key_of(message))
            source, comment = key_of(message)
            forms = forms_of(message)
            rows.append("\t".join(escape(f) for f in [language, comment, source, *forms]))
    if arguments.export:
        pathlib.Path(arguments.export).write_text("".join(r + "\n" for r in rows), encoding="utf-8")


if __name__ == "__main__":
    main()
