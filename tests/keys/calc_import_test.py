#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Answer keys opened in LibreOffice Calc as a teacher opens them: the text import with the
defaults of a fresh Russian profile (a tab, a comma and a semicolon all separators, '"' the
quote, Russian number formats), the character set the key's encoding, just OK. Every key kind
the program writes (';', ',' and tab, UTF-8 with and without a byte-order mark, Windows-1251,
Russian and English, rounded, with worked solutions, carried fields holding the delimiters,
rows wider than their header) must come back with the key's own columns, and every number with
the decimal comma as a number cell.

    calc_import_test.py ZENOVAR-CLI SHEETS-DIR DOCS-DIR

Exits 77 (skipped) without soffice. One soffice run converts all the keys of one character set,
each run with a profile of its own, so tests running at the same time do not share one.
"""

import csv
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

CLI = SHEETS = DOCS = None

# The import as Calc offers it: separators tab (9), comma (44) and semicolon (59), text in '"'
# (34), the character set, from the first line, standard cell formats, Russian (1049).
CHARSETS = {"utf-8": "76", "cp1251": "34"}
FILTER = "CSV:9/44/59,34,{charset},1,,1049"

NS = {
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}

# A number as Russian Calc reads one: the decimal comma, an exponent.
COMMA_NUMBER = re.compile(r"^[+-]?[0-9]+(,[0-9]*)?([eE][+-]?[0-9]+)?$")
GROUPS = str.maketrans("", "", "\u00a0\u202f ")

# A sheet a teacher might keep: units in the headers, carried fields holding every delimiter
# and a quote, a row wider than its header, a message with a comma.
MIXED_SHEET = (
    "№;\"Фамилия, имя\";Дальность, км;Угол, °;Заметка\n"
    "1;\"Иванов; Пётр\";1,2;30;\"a,b\tc \"\"d\"\"\"\n"
    "2;Петрова;0,5;45;;лишнее;поле\n"
    "3;Сидоров;1 000,5;60;\n"
    "4;Кузнецов;1.234,5;60;\n"
)


def text_of(paragraph):
    """The text of a text:p, its runs of blanks, tabs and line breaks included."""
    parts = [paragraph.text or ""]
    for child in paragraph:
        tag = child.tag.split("}")[1]
        if tag == "s":
            parts.append(" " * int(child.get(f"{{{NS['text']}}}c", "1")))
        elif tag == "tab":
            parts.append("\t")
        elif tag == "line-break":
            parts.append("\n")
        else:
            parts.append(text_of(child))
        parts.append(child.tail or "")
    return "".join(parts)


def ods_rows(path):
    """The cells of the first table of an .ods: ('n', value), ('s', text) or None, by row."""
    root = ElementTree.fromstring(zipfile.ZipFile(path).read("content.xml"))
    table = root.find(".//table:table", NS)
    rows = []
    for row in table.iter(f"{{{NS['table']}}}table-row"):
        cells = []
        for cell in row:
            if not cell.tag.endswith("table-cell"):
                continue
            repeated = int(cell.get(f"{{{NS['table']}}}number-columns-repeated", "1"))
            kind = cell.get(f"{{{NS['office']}}}value-type")
            if kind == "float":
                value = ("n", float(cell.get(f"{{{NS['office']}}}value")))
            elif kind is None:
                value = None
            else:
                value = ("s", "\n".join(text_of(p) for p in cell.findall("text:p", NS)))
            cells += [value] * min(repeated, 64)
        while cells and cells[-1] is None:
            cells.pop()
        rows.append(cells)
    while rows and not rows[-1]:
        rows.pop()
    return rows


def key_rows(data, encoding, delimiter):
    """The key's rows as its own dialect reads them, empty fields at the end dropped."""
    text = data.decode("utf-8-sig" if encoding == "utf-8" else encoding)
    rows = []
    for row in csv.reader(io.StringIO(text, newline=""), delimiter=delimiter):
        while row and row[-1] == "":
            row.pop()
        rows.append(row)
    return rows


def run_cli(*args):
    return subprocess.run([CLI, *args], capture_output=True, check=False)


class CalcImport(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="zenovar-calc-")
        cls.keys = []  # (name, encoding, delimiter)
        mixed = os.path.join(cls.work, "mixed.csv")
        with open(mixed, "w", encoding="utf-8", newline="") as sheet:
            sheet.write(MIXED_SHEET)
        sheets = [(os.path.join(DOCS, "variants.csv"), "utf-8", ";"), (mixed, "utf-8", ";")]
        sheets += [(os.path.join(SHEETS, name), encoding, delimiter)
                   for name, encoding, delimiter in [
                       ("calc-semicolon.csv", "utf-8", ";"),
                       ("calc-comma.csv", "utf-8", ","),
                       ("calc-tab.csv", "utf-8", "\t"),
                       ("calc-cp1251.csv", "cp1251", ";"),
                       ("variants-semicolon-bom-crlf.csv", "utf-8", ";"),
                       ("variants-comma.csv", "utf-8", ","),
                       ("variants-tab.csv", "utf-8", "\t"),
                       ("variants-cp1251.csv", "cp1251", ";")]]
        # Each sheet's key as written to a file, rounded with its worked solutions, and for one
        # in three as on standard output (no byte-order mark added).
        for index, (path, encoding, delimiter) in enumerate(sheets):
            stem = f"{index:02}-" + os.path.splitext(os.path.basename(path))[0]
            calls = [(stem + "-key.csv", ["--output=" + os.path.join(cls.work, stem + "-key.csv")]),
                     (stem + "-solution.csv",
                      ["--solution", "--digits=3",
                       "--output=" + os.path.join(cls.work, stem + "-solution.csv")])]
            if index % 3 == 0:
                calls.append((stem + "-stdout.csv", []))
            for name, args in calls:
                done = run_cli("--batch", path, *args)
                if done.returncode not in (0, 1):
                    raise AssertionError(f"{name}: {done.stderr.decode(errors='replace')}")
                if not args:
                    with open(os.path.join(cls.work, name), "wb") as key:
                        key.write(done.stdout)
                cls.keys.append((name, encoding, delimiter))
        # One soffice run per character set, each with a profile of its own.
        cls.ods = os.path.join(cls.work, "ods")
        for encoding, charset in CHARSETS.items():
            names = [os.path.join(cls.work, name) for name, e, _ in cls.keys if e == encoding]
            profile = tempfile.mkdtemp(prefix="profile-", dir=cls.work)
            subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless",
                            "--norestore", "--infilter=" + FILTER.format(charset=charset),
                            "--convert-to", "ods", "--outdir", cls.ods, *names],
                           capture_output=True, check=True, timeout=600)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_every_key_opens_with_its_columns_and_numbers(self):
        self.assertGreaterEqual(len(self.keys), 24)
        for name, encoding, delimiter in self.keys:
            with self.subTest(key=name):
                with open(os.path.join(self.work, name), "rb") as key:
                    expected = key_rows(key.read(), encoding, delimiter)
                got = ods_rows(os.path.join(self.ods, os.path.splitext(name)[0] + ".ods"))
                self.assertEqual(len(got), len(expected))
                numbers = 0
                for line, (cells, fields) in enumerate(zip(got, expected), start=1):
                    self.assertEqual(len(cells), len(fields), f"row {line}: {cells} / {fields}")
                    for column, (cell, field) in enumerate(zip(cells, fields), start=1):
                        where = f"row {line}, column {column}: {field!r} read as {cell!r}"
                        if field == "":
                            self.assertIsNone(cell, where)
                        elif COMMA_NUMBER.match(field):
                            self.assertEqual(cell[0], "n", where)
                            # The saved file keeps 20 decimal places of a value, and the
                            # spreadsheet's doubles 15 to 17 digits.
                            value = float(field.replace(",", "."))
                            self.assertAlmostEqual(cell[1], value,
                                                   delta=max(abs(value) * 1e-9, 1e-20), msg=where)
                            numbers += 1
                        elif COMMA_NUMBER.match(field.translate(GROUPS)) and cell[0] == "n":
                            # Digit groups with blanks: a number to Calc as well.
                            self.assertAlmostEqual(
                                cell[1], float(field.translate(GROUPS).replace(",", ".")),
                                msg=where)
                        else:
                            self.assertEqual(cell, ("s", field), where)
                self.assertGreater(numbers, 0)

    def test_the_kinds_are_all_there(self):
        kinds = {(encoding, delimiter) for _, encoding, delimiter in self.keys}
        self.assertEqual(kinds, {("utf-8", ";"), ("utf-8", ","), ("utf-8", "\t"),
                                 ("cp1251", ";")})
        marks = set()
        for name, encoding, _ in self.keys:
            with open(os.path.join(self.work, name), "rb") as key:
                marks.add((encoding, key.read(3) == b"\xef\xbb\xbf"))
        self.assertEqual(marks, {("utf-8", True), ("utf-8", False), ("cp1251", False)})


if __name__ == "__main__":
    if shutil.which("soffice") is None:
        print("soffice is not installed: libreoffice-calc-nogui")
        sys.exit(77)
    CLI, SHEETS, DOCS = sys.argv[1:4]
    sys.argv[1:] = sys.argv[4:]
    unittest.main()
