#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""zenovar-cli --variants end to end: the files in the folder, the same bytes for the same seed,
the sheet read back by the answer keys to the numbers of the answer sheet and the quizzes, the
cards' text through pdftotext, and requests that write nothing.

    variants_cli_test.py ZENOVAR-CLI
"""

import csv
import io
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

CLI = None
FILES = ["variants.ods", "variants.csv", "cards.pdf", "answers.pdf", "moodle.xml", "gift.txt"]
SAME_BYTES = ["variants.csv", "moodle.xml", "gift.txt"]  # the PDFs carry the time they were made
# The spreadsheets carry it too (in the archive and the document's properties), not in the sheet.
SAME_SHEET = {"variants.ods": "content.xml", "variants.xlsx": "xl/worksheets/sheet1.xml"}
ODS = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
       "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0"}
KEY_COLUMNS = {"v0": 3, "angle": 4, "time": 5, "range": 6, "height": 7}
ORDER = ["v0", "angle", "time", "range", "height"]
SYMBOLS = {"v0": "v₀", "angle": "α", "time": "t", "range": "S", "height": "h"}
UNITS = {"v0": "\u00a0м/с", "angle": "°", "time": "\u00a0с", "range": "\u00a0м", "height": "\u00a0м"}


def run_cli(*args, limit_file_size=None, tmpdir=None):
    def limit():
        if limit_file_size:
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit_file_size, limit_file_size))
    env = {"LC_ALL": "C.UTF-8", "PATH": os.environ.get("PATH", "")}
    if tmpdir:
        env["TMPDIR"] = tmpdir
    return subprocess.run([CLI, *args], capture_output=True, check=False, preexec_fn=limit,
                          env=env)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def have(tool):
    return shutil.which(tool) is not None


class Variants(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="zenovar-variants-")

    def tearDown(self):
        shutil.rmtree(self.root)

    def make(self, *args, folder="out"):
        path = os.path.join(self.root, folder)
        done = run_cli(*args, f"--output={path}")
        return done, path

    def csv_rows(self, path):
        sheet = read(os.path.join(path, "variants.csv")).decode("utf-8-sig")
        return list(csv.reader(io.StringIO(sheet, newline=""), delimiter=";"))

    def calc_convert(self, source, *options):
        """The folder into which LibreOffice Calc, headless with a fresh profile, saved `source`
        converted as `options` say."""
        soffice = shutil.which("soffice") or shutil.which("libreoffice")
        if not soffice:
            self.skipTest("LibreOffice Calc is not installed")
        converted = os.path.join(self.root, "calc")
        subprocess.run([soffice, "--headless", f"-env:UserInstallation=file://{self.root}/profile",
                        *options, "--outdir", converted, source],
                       capture_output=True, check=True, timeout=300)
        return converted

    def key_of(self, sheet, digits, g="9,8"):
        done = run_cli("--batch", sheet, f"--digits={digits}", f"--g={g}")
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        text = done.stdout.decode("utf-8-sig")
        return list(csv.reader(io.StringIO(text, newline=""), delimiter=";"))

    def test_every_file_written_with_the_seed_on_stdout(self):
        done, path = self.make("--variants=30", "--given=v0,angle", "--seed=7")
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stderr, b"")
        self.assertEqual(done.stdout.decode(),
                         f"30 variants (seed 7) written to {path}: {' '.join(FILES)}\n")
        self.assertEqual(sorted(os.listdir(path)), sorted(FILES))
        sheet = read(os.path.join(path, "variants.csv"))
        self.assertTrue(sheet.startswith(b"\xef\xbb\xbf\xe2\x84\x96 \xd0\xb2"))  # BOM, «№ в…»
        rows = list(csv.reader(io.StringIO(sheet.decode("utf-8-sig"), newline=""), delimiter=";"))
        self.assertEqual(rows[0], ["№ варианта", "Начальная скорость, м/с", "Угол броска, °"])
        self.assertEqual([r[0] for r in rows[1:]], [str(n) for n in range(1, 31)])
        self.assertIn(b"\r\n", sheet)
        for name in FILES:
            self.assertGreater(os.path.getsize(os.path.join(path, name)), 100, name)

    def test_same_request_same_seed_same_bytes_another_seed_others(self):
        args = ["--variants=40", "--given=time,range", "--digits=4", "--range=range:20:90:2",
                "--sheet=ods,xlsx,csv"]
        a, first = self.make(*args, "--seed=99", folder="a")
        b, second = self.make(*args, "--seed=99", folder="b")
        c, third = self.make(*args, "--seed=100", folder="c")
        for done in (a, b, c):
            self.assertEqual(done.returncode, 0, done.stderr.decode())
        for name in SAME_BYTES:
            self.assertEqual(read(os.path.join(first, name)), read(os.path.join(second, name)), name)
            self.assertNotEqual(read(os.path.join(first, name)), read(os.path.join(third, name)),
                                name)
        for name, part in SAME_SHEET.items():
            sheets = []
            for folder in (first, second, third):
                with zipfile.ZipFile(os.path.join(folder, name)) as archive:
                    sheets.append(archive.read(part))
            self.assertEqual(sheets[0], sheets[1], name)
            self.assertNotEqual(sheets[0], sheets[2], name)

    def test_without_a_seed_one_is_picked_and_written_where_the_teacher_finds_it(self):
        done, path = self.make("--variants=5", "--given=angle,height")
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        seed = re.match(r"5 variants \(seed (\d+)\)", done.stdout.decode()).group(1)
        self.assertIn(f"--seed={seed}".encode(), read(os.path.join(path, "moodle.xml")))
        self.assertIn(f"зерно {seed}".encode(), read(os.path.join(path, "gift.txt")))
        again, repeat = self.make("--variants=5", "--given=angle,height", f"--seed={seed}",
                                  folder="again")
        self.assertEqual(again.returncode, 0)
        for name in SAME_BYTES:
            self.assertEqual(read(os.path.join(path, name)), read(os.path.join(repeat, name)))

    def test_the_sheet_read_back_by_the_keys_gives_the_quizzes_and_answer_sheets_numbers(self):
        # The problems' g on every file, and the key computed with it gives the same numbers.
        for given, digits, g in (("v0,angle", 3, "9,8"), ("range,v0", 3, "9,81"),
                                 ("time,angle", 2, "10"), ("range,height", 4, "9,8")):
            with self.subTest(given=given, digits=digits, g=g):
                done, path = self.make("--variants=25", f"--given={given}", "--seed=5",
                                       f"--digits={digits}", f"--g={g}", "--sheet=ods,xlsx,csv",
                                       folder=given)
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                key = self.key_of(os.path.join(path, "variants.csv"), digits, g)
                # The spreadsheets' number cells give the very key of the CSV's texts; the
                # givens copied into the key are the cells' numbers ("2" for the CSV's "2,0").
                for sheet in ("variants.ods", "variants.xlsx"):
                    sheet_key = self.key_of(os.path.join(path, sheet), digits, g)
                    self.assertEqual(len(sheet_key), len(key), sheet)
                    self.assertEqual(sheet_key[0], key[0], sheet)
                    for got, want in zip(sheet_key[1:], key[1:]):
                        self.assertEqual(got[3:], want[3:], (sheet, want))
                        self.assertEqual([float(f.replace(",", ".")) for f in got[:3]],
                                         [float(f.replace(",", ".")) for f in want[:3]])
                for name in ("gift.txt", "moodle.xml"):
                    self.assertIn(f"g = {g}\u00a0м/с²".encode(), read(os.path.join(path, name)),
                                  name)
                remade = "" if g == "9,8" else f" --g={g}"
                self.assertIn(f"--seed=5{remade}".encode(), read(os.path.join(path, "moodle.xml")))
                names = given.split(",")
                found = [q for q in ORDER if q not in names]
                self.assertEqual(len(key), 26)

                quiz = ElementTree.parse(os.path.join(path, "moodle.xml")).getroot()
                questions = [q for q in quiz if q.get("type") == "cloze"]
                self.assertEqual(len(questions), 25)
                gift = read(os.path.join(path, "gift.txt")).decode()
                if have("pdftotext"):
                    answers = subprocess.run(["pdftotext", os.path.join(path, "answers.pdf"), "-"],
                                             capture_output=True, check=True).stdout.decode()
                    answers = " ".join(answers.replace("\u00a0", " ").split())
                    self.assertIn(f"g = {g} м/с²", answers)
                for row, question in zip(key[1:], questions):
                    number = row[0]
                    text = question.find("questiontext/text").text
                    fields = re.findall(r"\{1:NUMERICAL:=([^:~}]+):", text)
                    gift_answers = re.findall(
                        rf"::Вариант {number}, \S+::.*? \{{#=?([^:]+):", gift)
                    for quantity, moodle, from_gift in zip(found, fields, gift_answers):
                        key_value = row[KEY_COLUMNS[quantity]].replace(",", ".")
                        self.assertEqual(moodle, key_value, (number, quantity))
                        self.assertEqual(from_gift, key_value, (number, quantity))
                        if have("pdftotext"):
                            # On the answer sheet: "t ≈ 2,11 с" (α₁ for two angles).
                            shown = float(key_value)
                            block = answers[answers.index(f"Вариант {number} Дано:"):]
                            block = block[:block.find("Вариант", 10)]
                            symbol = SYMBOLS[quantity]
                            match = re.search(rf"{symbol}₁? [≈=] ([0-9,·⁰¹²³⁴⁵⁶⁷⁸⁹⁻]+)", block)
                            self.assertIsNotNone(match, (block, symbol))
                            people = match.group(1).replace(",", ".")
                            if "·" not in people:
                                self.assertAlmostEqual(float(people), shown, places=12)

    def test_the_sheet_in_the_formats_asked_for(self):
        others = FILES[2:]
        cases = [
            ([], ["variants.ods", "variants.csv"]),
            (["--sheet=xlsx"], ["variants.xlsx"]),
            (["--sheet=csv,ods"], ["variants.ods", "variants.csv"]),
            (["--sheet=ods", "--sheet=xlsx,ods"], ["variants.ods", "variants.xlsx"]),  # the last
            (["--sheet=csv,xlsx,ods"], ["variants.ods", "variants.xlsx", "variants.csv"]),
        ]
        for args, sheets in cases:
            with self.subTest(args=args):
                done, path = self.make("--variants=3", "--given=v0,time", "--seed=2", *args,
                                       folder="-".join(args) or "default")
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                self.assertEqual(done.stdout.decode(),
                                 f"3 variants (seed 2) written to {path}: "
                                 f"{' '.join(sheets + others)}\n")
                self.assertEqual(sorted(os.listdir(path)), sorted(sheets + others))

    def test_the_ods_holds_a_bold_header_and_number_cells(self):
        done, path = self.make("--variants=30", "--given=time,range", "--seed=4")
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        with zipfile.ZipFile(os.path.join(path, "variants.ods")) as ods:
            self.assertEqual(ods.read("mimetype"),
                             b"application/vnd.oasis.opendocument.spreadsheet")
            content = ElementTree.fromstring(ods.read("content.xml"))
        table = content.find(".//table:table", ODS)
        self.assertEqual(table.get(f"{{{ODS['table']}}}name"), "Варианты")
        rows = table.findall(".//table:table-row", ODS)
        expected = self.csv_rows(path)
        self.assertEqual(len(rows), len(expected))
        self.assertTrue(any("," in field for fields in expected for field in fields[1:]))
        value_type = f"{{{ODS['office']}}}value-type"
        for row, fields in zip(rows, expected):
            cells = row.findall("table:table-cell", ODS)
            self.assertEqual(len(cells), 3)
            if row is rows[0]:
                self.assertEqual(["".join(c.itertext()) for c in cells],
                                 ["№ варианта", "Время полёта, с", "Дальность полёта, м"])
                self.assertEqual({c.get(value_type) for c in cells}, {"string"})
                self.assertEqual({c.get(f"{{{ODS['table']}}}style-name") for c in cells},
                                 {"ceBold"})
                continue
            self.assertEqual([c.get(value_type) for c in cells], ["float"] * 3, fields)
            self.assertEqual([float(c.get(f"{{{ODS['office']}}}value")) for c in cells],
                             [float(f.replace(",", ".")) for f in fields])

    def test_the_cards_hold_each_variants_givens_with_units(self):
        if not have("pdftotext"):
            self.skipTest("pdftotext (poppler-utils) is not installed")
        done, path = self.make("--variants=17", "--given=height,v0", "--seed=3")
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        cards = subprocess.run(["pdftotext", os.path.join(path, "cards.pdf"), "-"],
                               capture_output=True, check=True).stdout.decode()
        # A no-break space keeps a number with its unit on one line; pdftotext reads it as a blank.
        flat = " ".join(cards.replace("\u00a0", " ").split())
        rows = self.csv_rows(path)[1:]
        for number, height, v0 in rows:
            self.assertIn(f"Вариант {number}", flat)
            self.assertIn(f"{height}{UNITS['height']}".replace("\u00a0", " "), flat)
            self.assertIn(f"{v0}{UNITS['v0']}".replace("\u00a0", " "), flat)
        info = subprocess.run(["pdfinfo", os.path.join(path, "cards.pdf")], capture_output=True,
                              check=True).stdout.decode()
        self.assertRegex(info, r"Pages:\s+3\n")
        self.assertRegex(info, r"Page size:\s+595.28 x 841.89 pts \(A4\)")

    def test_calc_opens_the_sheet_with_its_default_import_as_three_columns_of_numbers(self):
        done, path = self.make("--variants=12", "--given=time,range", "--seed=3")
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        # The import dialog's defaults in a fresh Russian profile: tab, comma and semicolon.
        converted = self.calc_convert(os.path.join(path, "variants.csv"),
                                      "--infilter=CSV:9/44/59,34,76,1,,1049", "--convert-to", "ods")
        with zipfile.ZipFile(os.path.join(converted, "variants.ods")) as ods:
            content = ElementTree.fromstring(ods.read("content.xml"))
        value_type = f"{{{ODS['office']}}}value-type"
        value = f"{{{ODS['office']}}}value"
        rows = content.findall(".//table:table-row", ODS)
        expected = self.csv_rows(path)
        self.assertEqual(len(rows), len(expected))
        for row, fields in zip(rows, expected):
            cells = row.findall("table:table-cell", ODS)[:3]
            if fields[0] == "№ варианта":
                self.assertEqual(["".join(c.itertext()) for c in cells], fields)
                self.assertEqual({c.get(value_type) for c in cells}, {"string"})
                continue
            self.assertEqual([c.get(value_type) for c in cells], ["float"] * 3, fields)
            self.assertEqual([float(c.get(value)) for c in cells],
                             [float(f.replace(",", ".")) for f in fields])

    def test_calc_opens_the_ods_as_three_columns_of_numbers(self):
        done, path = self.make("--variants=12", "--given=v0,height", "--seed=8")
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        # Saved again as CSV: ";" between the fields, UTF-8, the numbers as Calc shows them.
        converted = self.calc_convert(os.path.join(path, "variants.ods"), "--convert-to",
                                      "csv:Text - txt - csv (StarCalc):59,34,76,1")
        text = read(os.path.join(converted, "variants.csv")).decode("utf-8-sig")
        rows = list(csv.reader(io.StringIO(text, newline=""), delimiter=";"))
        expected = self.csv_rows(path)
        self.assertEqual(rows[0], expected[0])
        self.assertEqual(len(rows), len(expected))
        for row, fields in zip(rows[1:], expected[1:]):
            self.assertEqual(len(row), 3, row)
            self.assertEqual([float(f.replace(",", ".")) for f in row],
                             [float(f.replace(",", ".")) for f in fields])

    def test_solutions_follow_each_variant_on_the_answer_sheet(self):
        if not have("pdftotext"):
            self.skipTest("pdftotext (poppler-utils) is not installed")
        plain, path = self.make("--variants=4", "--given=v0,time", "--seed=1", folder="plain")
        worked, solved = self.make("--variants=4", "--given=v0,time", "--seed=1", "--solutions",
                                   folder="worked")
        for done in (plain, worked):
            self.assertEqual(done.returncode, 0, done.stderr.decode())
        text = {}
        for name, folder in (("plain", path), ("worked", solved)):
            text[name] = subprocess.run(["pdftotext", os.path.join(folder, "answers.pdf"), "-"],
                                        capture_output=True, check=True).stdout.decode()
        self.assertEqual(text["plain"].count("Решение:"), 0)
        self.assertEqual(text["worked"].count("Решение:"), 4)
        self.assertEqual(text["worked"].count("sin α = g·t / (2v₀)"), 4)

    def test_bad_requests_say_why_on_one_line_and_write_nothing(self):
        cases = [
            (["--variants=0", "--given=v0,angle"], "--variants takes a whole number from 1 to 500"),
            (["--variants=501", "--given=v0,angle"], "--variants takes a whole number from 1 to 500"),
            (["--variants=x", "--given=v0,angle"], "--variants takes a whole number from 1 to 500"),
            (["--variants=5", "--given=time,height"], "time and height cannot be given together"),
            (["--variants=5", "--given=v0,v0"], "the two givens must be two different quantities"),
            (["--variants=5", "--given=v0,speed"], "unknown quantity 'speed'"),
            (["--variants=5", "--given=v0"], "--given takes two names"),
            (["--variants=5"], "--variants needs --given=NAME,NAME"),
            (["--variants=5", "--given=v0,angle", "--range=angle:50:40:5"],
             "the range of angle ends (40) before it starts (50)"),
            (["--variants=5", "--given=v0,angle", "--range=v0:10,2:10,8:1"],
             "the range of v0 10,2…10,8 holds no multiple of its step 1"),
            (["--variants=5", "--given=v0,angle", "--range=v0:10:1000:1"],
             "a step of 1 is too fine for numbers up to 1000"),
            (["--variants=5", "--given=v0,angle", "--range=time:1:2:1"],
             "--range=time: not one of the two --given quantities"),
            (["--variants=5", "--given=v0,angle", "--range=v0:1:2"], "--range takes NAME:FROM:TO:STEP"),
            (["--variants=20", "--given=v0,angle", "--range=v0:10:12:1", "--range=angle:30:40:5"],
             "the ranges give only 9 distinct variants, not 20"),
            (["--variants=5", "--given=v0,angle", "--digits=1"], "--digits takes a whole number"),
            (["--variants=5", "--given=v0,angle", "--title=a\nb"], "the title must be one line"),
            (["--variants=5", "--given=v0,angle", "--seed=-1"], "--seed takes a whole number"),
            (["--variants=5", "--given=v0,angle", "--format=json"],
             "--format does not go with --variants"),
            (["--variants=5", "--given=v0,angle", "v0=20", "angle=30"],
             "--variants takes no NAME=TEXT arguments"),
            (["--variants=5", "--given=v0,angle", "--sheet=pdf"], "unknown sheet format 'pdf'"),
            (["--variants=5", "--given=v0,angle", "--sheet="], "unknown sheet format ''"),
            (["--variants=5", "--given=v0,angle", "--sheet=ods,"], "unknown sheet format ''"),
            (["--variants=5", "--given=v0,angle", "--sheet=ods,ods"], "--sheet names 'ods' twice"),
            (["--variants=5", "--given=v0,angle", "--sheet"], "--sheet takes its value after '='"),
            (["--sheet=ods", "v0=20", "angle=30"], "--sheet goes with --variants"),
            (["--given=v0,angle"], "--given goes with --variants"),
            (["--seed=5", "v0=20", "angle=30"], "--seed goes with --variants"),
        ]
        for args, reason in cases:
            with self.subTest(args=args):
                path = os.path.join(self.root, "never")
                done = run_cli(*args, f"--output={path}")
                self.assertEqual(done.returncode, 2)
                self.assertEqual(done.stdout, b"")
                err = done.stderr.decode()
                self.assertTrue(err.startswith("zenovar-cli: "), err)
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn(reason, err)
                self.assertFalse(os.path.exists(path))
        done = run_cli("--variants=5", "--given=v0,angle")
        self.assertEqual(done.returncode, 2)
        self.assertIn("--variants needs --output=DIR", done.stderr.decode())

    def test_files_already_there_are_kept_unless_forced(self):
        path = os.path.join(self.root, "class")
        os.makedirs(path)
        with open(os.path.join(path, "variants.csv"), "w") as f:
            f.write("edited by the teacher")
        done = run_cli("--variants=5", "--given=v0,angle", "--seed=1", f"--output={path}")
        self.assertEqual(done.returncode, 2)
        self.assertEqual(done.stderr.decode(),
                         f"zenovar-cli: {path}/variants.csv already exists (--force replaces it)\n")
        self.assertEqual(os.listdir(path), ["variants.csv"])
        self.assertEqual(read(os.path.join(path, "variants.csv")), b"edited by the teacher")
        done = run_cli("--variants=5", "--given=v0,angle", "--seed=1", "--force", f"--output={path}")
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(sorted(os.listdir(path)), sorted(FILES))

    def test_a_write_that_fails_halfway_leaves_no_file_and_no_temporary(self):
        path = os.path.join(self.root, "full")
        os.makedirs(path)
        # The PDFs are larger than this; the sheet is not.
        done = run_cli("--variants=200", "--given=v0,angle", "--seed=1", f"--output={path}",
                       limit_file_size=20000)
        self.assertEqual(done.returncode, 2)
        self.assertRegex(done.stderr.decode(), r"^zenovar-cli: cannot write .*/cards\.pdf: ")
        self.assertEqual(os.listdir(path), [])

    def test_a_sheet_that_cannot_be_made_writes_nothing_and_leaves_no_scratch(self):
        path = os.path.join(self.root, "class")
        scratch = os.path.join(self.root, "tmp")
        os.makedirs(scratch)
        for sheet in ("ods", "xlsx"):
            with self.subTest(sheet=sheet):
                done = run_cli("--variants=500", "--given=v0,angle", "--range=v0:10:40:0,5",
                               "--seed=1", f"--sheet={sheet}", f"--output={path}",
                               limit_file_size=4000, tmpdir=scratch)
                self.assertEqual(done.returncode, 2)
                self.assertEqual(done.stdout, b"")
                # (libxlsxwriter says more on lines of its own before it.)
                self.assertRegex(done.stderr.decode(),
                                 rf"(^|\n)zenovar-cli: cannot write variants\.{sheet}: .+\n$")
                self.assertFalse(os.path.exists(path))
                self.assertEqual(os.listdir(scratch), [])


def main():
    global CLI
    CLI = sys.argv[1]
    unittest.main(argv=[sys.argv[0]], verbosity=1)


if __name__ == "__main__":
    main()
