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
import math
import re
import subprocess
import sys
import unittest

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


if __name__ == "__main__":
    CLI, SHEETS = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
