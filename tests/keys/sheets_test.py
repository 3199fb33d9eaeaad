#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Answer keys of sheets as Russian spreadsheets save them, read back with Python's own csv
module: one key row for every row of the sheet that is not empty, the sheet's columns intact,
the numbers with the sheet's decimal comma, the sheet's encoding, byte-order mark and line ends,
and the results what the textbook formulas give.

    sheets_test.py ZENOVAR-CLI SHEETS-DIR
"""

import csv
import io
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

CLI = None
SHEETS = None

RESULT_HEADERS = ["Начальная скорость, м/с", "Угол броска, °", "Время полёта, с",
                  "Дальность полёта, м", "Максимальная высота, м", "Вывод", "Сообщение"]
FALLS = "Тело упадет  на Землю"
EARTH_SATELLITE = "Тело станет спутником Земли"
G = 9.8

# file: (encoding, delimiter, byte-order mark, line end, columns of v0 and angle)
SHEET_FILES = {
    # As LibreOffice Calc 7.4 in Russian saves one sheet of 30 variants.
    "calc-semicolon.csv": ("utf-8", ";", False, "\n", (0, 1)),
    "calc-comma.csv": ("utf-8", ",", False, "\n", (0, 1)),
    "calc-tab.csv": ("utf-8", "\t", False, "\n", (0, 1)),
    "calc-cp1251.csv": ("cp1251", ";", False, "\n", (0, 1)),
    # Variants with a number and a name, a blank row, a bad value and digit groups with no-break
    # spaces.
    "variants-semicolon-bom-crlf.csv": ("utf-8", ";", True, "\r\n", (2, 3)),
    "variants-comma.csv": ("utf-8", ",", False, "\n", (2, 3)),
    "variants-tab.csv": ("utf-8", "\t", False, "\n", (2, 3)),
    "variants-cp1251.csv": ("cp1251", ";", False, "\r\n", (2, 3)),
}

NUMBER = re.compile(r"^-?[0-9]+(,[0-9]+)?(E-?[0-9]+)?$")


def number(text):
    """A number as the sheet writes it (decimal comma, digit groups) as a float."""
    return float(text.replace("\u00a0", "").replace("\u202f", "").replace(" ", "")
                 .replace(",", "."))


def rows_of(text, delimiter):
    return list(csv.reader(io.StringIO(text, newline=""), delimiter=delimiter))


def ods_text(element, text_ns):
    """An ODS cell's text as Calc shows it: <text:s text:c="N"/> stands for N blanks."""
    parts = [element.text or ""]
    for child in element:
        if child.tag == f"{{{text_ns}}}s":
            parts.append(" " * int(child.get(f"{{{text_ns}}}c", "1")))
        else:
            parts.append(ods_text(child, text_ns))
        parts.append(child.tail or "")
    return "".join(parts)


def spreadsheet_rows(path):
    """The first sheet of an .ods or .xlsx key as rows of cells: a number cell as a float, any
    other cell as its text."""
    with zipfile.ZipFile(path) as archive:
        if path.endswith(".ods"):
            ns = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
                  "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
                  "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0"}
            root = ElementTree.fromstring(archive.read("content.xml"))
            rows = []
            for row in root.iter(f"{{{ns['table']}}}table-row"):
                cells = []
                for cell in row.findall("table:table-cell", ns):
                    value = cell.get(f"{{{ns['office']}}}value")
                    text = ods_text(cell, ns["text"])
                    repeat = int(cell.get(f"{{{ns['table']}}}number-columns-repeated", "1"))
                    cells += [float(value) if value is not None else text] * min(repeat, 64)
                rows.append(cells)
            return rows
        ns = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
        root = ElementTree.fromstring(archive.read("xl/worksheets/sheet1.xml"))
        rows = []
        for row in root.iter(f"{{{ns['m']}}}row"):
            cells = []
            for cell in row.findall("m:c", ns):
                value = cell.find("m:v", ns)
                if cell.get("t") in ("inlineStr", "s", "str"):
                    cells.append("".join(cell.itertext()))
                else:
                    cells.append(float(value.text) if value is not None else "")
            rows.append(cells)
        return rows


def run_cli(*args):
    return subprocess.run([CLI, *args], capture_output=True, check=False)


class Keys(unittest.TestCase):
    def check_sheet(self, name, digits=None):
        encoding, delimiter, mark, line_end, (speed, angle) = SHEET_FILES[name]
        with open(f"{SHEETS}/{name}", "rb") as f:
            sheet_bytes = f.read()
        args = ["--batch", f"{SHEETS}/{name}"] + ([f"--digits={digits}"] if digits else [])
        done = run_cli(*args)
        key_bytes = done.stdout
        self.assertIn(done.returncode, (0, 1), done.stderr.decode("utf-8", "replace"))
        self.assertEqual(done.stderr, b"")

        # The encoding, the byte-order mark and the line ends of the sheet.
        self.assertEqual(key_bytes.startswith(b"\xef\xbb\xbf"), mark)
        key_text = key_bytes.decode("utf-8-sig" if encoding == "utf-8" else encoding)
        if encoding == "cp1251":
            self.assertRaises(UnicodeDecodeError, key_bytes.decode, "utf-8")
        lines = key_text.split(line_end)
        self.assertEqual(lines[-1], "")
        if line_end == "\n":
            self.assertNotIn("\r", key_text)

        sheet_text = sheet_bytes.decode("utf-8-sig" if encoding == "utf-8" else encoding)
        sheet = rows_of(sheet_text, delimiter)
        key = rows_of(key_text, delimiter)
        width = len(sheet[0])

        # The header: the sheet's own, then the results' in Russian.
        self.assertEqual(key[0], sheet[0] + RESULT_HEADERS)
        # One row for every row that is not empty, in order, with the sheet's columns intact.
        filled = [row for row in sheet[1:] if any(field != "" for field in row)]
        self.assertEqual(len(key) - 1, len(filled))
        messages = 0
        for given, row in zip(filled, key[1:]):
            self.assertEqual(len(row), width + 7)
            self.assertEqual(row[:width], given)
            results, verdict, message = row[width:width + 5], row[width + 5], row[width + 6]
            if message:
                messages += 1
                self.assertEqual(results, [""] * 5)
                self.assertEqual(verdict, "")
                self.assertEqual(message, f'"{given[speed]}" is an invalid float')
                continue
            for text in results:
                self.assertRegex(text, NUMBER)
            v0, alpha, t, s, h = (number(text) for text in results)
            self.assertIn(verdict, (FALLS, EARTH_SATELLITE))
            # The givens come back, and the results are the textbook's formulas.
            # The program's π has eleven digits: its results agree with the formulas to about 1e-11.
            rel = 10 ** (1 - digits) if digits else 1e-9
            self.assertAlmostEqual(v0 / number(given[speed]), 1, delta=rel)
            self.assertAlmostEqual(alpha, number(given[angle]), delta=rel * alpha)
            a = math.radians(number(given[angle]))
            speed_value = number(given[speed])
            expected = (2 * speed_value * math.sin(a) / G,
                        speed_value ** 2 * math.sin(2 * a) / G,
                        speed_value ** 2 * math.sin(a) ** 2 / (2 * G))
            for got, want in zip((t, s, h), expected):
                self.assertLessEqual(abs(got - want), rel * abs(want) + 1e-8, (name, row))
        return messages

    def test_spreadsheet_saves_of_thirty_variants(self):
        for name in ("calc-semicolon.csv", "calc-comma.csv", "calc-tab.csv", "calc-cp1251.csv"):
            with self.subTest(name):
                self.assertEqual(self.check_sheet(name), 0)

    def test_variants_with_groups_a_blank_row_and_a_bad_value(self):
        for name in ("variants-semicolon-bom-crlf.csv", "variants-comma.csv",
                     "variants-tab.csv", "variants-cp1251.csv"):
            for digits in (None, 3):
                with self.subTest(name, digits=digits):
                    self.assertEqual(self.check_sheet(name, digits), 1)

    def test_the_same_key_from_every_save_of_one_sheet(self):
        keys = []
        for name in ("calc-semicolon.csv", "calc-comma.csv", "calc-tab.csv", "calc-cp1251.csv"):
            encoding, delimiter, *_ = SHEET_FILES[name]
            text = run_cli("--batch", f"{SHEETS}/{name}").stdout.decode(encoding)
            keys.append(rows_of(text, delimiter))
        for other in keys[1:]:
            self.assertEqual(other, keys[0])


# Throws straight up, straight down, back along the ground and about them, saved as
# "CSV UTF-8" (";", decimal comma). Rounded, the key writes what the worked solution shows: a
# vertical throw's range 0, and at 180° or 360° its time and height too. Without digits, or with
# fifteen, the key keeps the program's texts, tiny numbers there because its π has eleven digits.
VERTICAL_SHEET = "vertical-throws.csv"
# variant: t, S, h rounded to three digits, as a key and as the worked solution show them
VERTICAL_AT_3 = {
    "1": ("2", "0", "4,9"),
    "2": ("4,08", "0", "20,4"),
    "3": ("2,55", "0", "7,97"),
    "4": ("51", "0", "3190"),
    "5": ("0", "0", "0"),
    "6": ("-4,08", "0", "20,4"),
    "7": ("-6,8", "0", "56,6"),
    "8": ("0", "0", "0"),
    "9": ("4,08", "0,712", "20,4"),  # 89,5°: no zero
}
# variant: which of t, S, h the exact formulas make 0 (sin α or sin 2α is 0)
VERTICAL_ZEROS = {variant: tuple(text == "0" for text in shown)
                  for variant, shown in VERTICAL_AT_3.items()}


class VerticalThrows(unittest.TestCase):
    def key(self, *args):
        done = run_cli("--batch", f"{SHEETS}/{VERTICAL_SHEET}", *args)
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        return done.stdout.decode("utf-8")

    def results(self, *args):
        key = rows_of(self.key(*args), ";")
        self.assertEqual(key[0][3:], RESULT_HEADERS)
        self.assertEqual([row[0] for row in key[1:]], list(VERTICAL_AT_3))
        for row in key[1:]:
            self.assertEqual(row[8:], [FALLS, ""])
        return {row[0]: row[5:8] for row in key[1:]}

    def test_rounded_keys_write_the_zeros_the_solution_shows(self):
        self.assertEqual({v: tuple(r) for v, r in self.results("--digits=3").items()},
                         VERTICAL_AT_3)
        for digits in (2, 7, 14):
            with self.subTest(digits=digits):
                for variant, row in self.results(f"--digits={digits}").items():
                    for text, zero in zip(row, VERTICAL_ZEROS[variant]):
                        self.assertRegex(text, NUMBER)
                        if zero:
                            self.assertEqual(text, "0", variant)
                        else:
                            self.assertNotEqual(number(text), 0, variant)

    def test_without_digits_or_with_fifteen_the_result_fields_texts(self):
        whole = self.results()
        self.assertEqual(self.results("--digits=15"), whole)
        self.assertEqual(whole["1"], ["2", "8,79973737786392E-10", "4,9"])
        for variant, row in whole.items():
            for text, zero in zip(row, VERTICAL_ZEROS[variant]):
                # A zero of the exact formulas is a tiny number in the result field.
                self.assertRegex(text, NUMBER)
                if zero:
                    self.assertNotEqual(text, "0", variant)
                    self.assertLess(abs(number(text)), 1e-6, variant)

    def test_json_lines_write_the_same_zeros(self):
        lines = self.key("--digits=3", "--format=json").splitlines()
        self.assertEqual(len(lines), len(VERTICAL_AT_3))
        for line, (variant, shown) in zip(lines, VERTICAL_AT_3.items()):
            record = json.loads(line)
            self.assertEqual(record["carried"]["№ варианта"], variant)
            self.assertEqual((record["time"], record["range"], record["height"]),
                             tuple(text.replace(",", ".") for text in shown))

    def test_spreadsheet_keys_write_the_same_zeros_as_number_cells(self):
        # The same variants saved by Calc as .ods and .xlsx; their keys in the sheet's format.
        for kind in ("ods", "xlsx"):
            for args in (["--digits=3"], []):
                with self.subTest(kind=kind, args=args), tempfile.TemporaryDirectory() as out:
                    key_path = os.path.join(out, f"key.{kind}")
                    done = run_cli("--batch", f"{SHEETS}/vertical-throws.{kind}", *args,
                                   f"--output={key_path}")
                    self.assertEqual((done.returncode, done.stderr), (0, b""))
                    rows = [row for row in spreadsheet_rows(key_path) if any(row)]
                    self.assertEqual(rows[0][3:10], RESULT_HEADERS[:7])
                    for row in rows[1:]:
                        variant = str(int(row[0]))
                        results = row[5:8]
                        self.assertTrue(all(isinstance(cell, float) for cell in results), row)
                        self.assertEqual(row[8], FALLS)
                        for cell, zero, shown in zip(results, VERTICAL_ZEROS[variant],
                                                     VERTICAL_AT_3[variant]):
                            if args:
                                self.assertEqual(cell, number(shown), variant)
                            elif zero:
                                # The result field's tiny number, not a zero.
                                self.assertNotEqual(cell, 0, variant)
                                self.assertLess(abs(cell), 1e-6, variant)


    def test_the_readme_key_example(self):
        # The README shows the key of docs/variants.csv at three digits, variant 10 thrown
        # straight up with its range 0: it is what the program writes, line for line.
        root = os.path.normpath(os.path.join(SHEETS, "..", "..", ".."))
        with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
            readme = f.read()
        start = next(m.start() + 1 for m in re.finditer("\n№ варианта;", readme)
                     if "Начальная скорость" in readme[m.start():readme.index("\n", m.end())])
        shown = readme[start:readme.index("\n```", start)].split("\n")
        done = run_cli("--batch", os.path.join(root, "docs", "variants.csv"), "--digits=3")
        self.assertEqual(done.returncode, 1)
        key = done.stdout.decode("utf-8-sig").split("\r\n")
        self.assertEqual(key[-1], "")
        self.assertEqual(key[:-1], shown)
        variant10 = rows_of(shown[10], ";")[0]
        self.assertEqual((variant10[0], variant10[5:8]), ("10", ["2", "0", "4,9"]))


if __name__ == "__main__":
    CLI, SHEETS = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
