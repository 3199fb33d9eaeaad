#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the spreadsheet files the tests read, with what makes such files for teachers: LibreOffice
# Calc (headless, each run with its own profile), and libgsf's gsf for the password-protected
# workbook (Office wraps it in an OLE compound file holding EncryptionInfo and EncryptedPackage;
# its content does not matter to telling the kind). Run by hand when a file is to change; the
# tests read the files committed here.
#   tests/keys/spreadsheet/files/make-files.sh
set -euo pipefail
cd "$(dirname "$0")"
for tool in soffice gsf; do
  command -v "$tool" >/dev/null || { echo "make-files.sh: $tool is missing (libreoffice-calc-nogui, libgsf-bin)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=0

# calc OUTPUT SOURCE [INFILTER]: Calc converts SOURCE into OUTPUT (the format by its extension).
calc() {
  local output=$1 source=$2 filter=${3:-} format
  case $output in
    *.xls) format='xls:MS Excel 97' ;;
    *) format=${output##*.} ;;
  esac
  runs=$((runs + 1))
  mkdir -p "$work/out$runs"
  soffice -env:UserInstallation="file://$work/profile$runs" --headless \
    ${filter:+--infilter="$filter"} --convert-to "$format" --outdir "$work/out$runs" "$source" \
    >"$work/calc$runs.log" 2>&1 || { cat "$work/calc$runs.log" >&2; exit 1; }
  local made
  made=$(find "$work/out$runs" -type f -print -quit)
  [ -n "$made" ] || { cat "$work/calc$runs.log" >&2; exit 1; }
  mv "$made" "$output"
}

# The variants as Calc saved them as CSV in Russian, opened with the Russian CSV options
# (";", UTF-8, language 1049: "12,5" is a number) and saved in the teacher's formats.
cp ../../sheets/calc-semicolon.csv "$work/variants.csv"
for output in variants.ods variants.xlsx variants.xls; do
  calc "$output" "$work/variants.csv" 'CSV:59,34,76,1,,1049'
done

for output in traps.ods traps.xlsx; do calc "$output" traps.fods; done

# An .ods saved with a password, by a Basic macro in a profile of its own.
runs=$((runs + 1))
profile=$work/profile$runs
soffice -env:UserInstallation="file://$profile" --headless --terminate_after_init >/dev/null 2>&1 || true
cat >"$profile/user/basic/Standard/Module1.xba" <<'BASIC'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE script:module PUBLIC "-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "module.dtd">
<script:module xmlns:script="http://openoffice.org/2000/script" script:name="Module1" script:language="StarBasic">
Sub Protect(source As String, target As String)
  Dim load(0) As New com.sun.star.beans.PropertyValue
  load(0).Name = &quot;Hidden&quot;
  load(0).Value = True
  doc = StarDesktop.loadComponentFromURL(ConvertToURL(source), &quot;_blank&quot;, 0, load())
  Dim store(1) As New com.sun.star.beans.PropertyValue
  store(0).Name = &quot;FilterName&quot;
  store(0).Value = &quot;calc8&quot;
  store(1).Name = &quot;Password&quot;
  store(1).Value = &quot;secret&quot;
  doc.storeToURL(ConvertToURL(target), store())
  doc.close(True)
End Sub
</script:module>
BASIC
timeout -s KILL 120 soffice -env:UserInstallation="file://$profile" --headless \
  "macro:///Standard.Module1.Protect(\"$PWD/variants.ods\",\"$work/protected.ods\")" \
  >/dev/null 2>&1 || true
[ -s "$work/protected.ods" ] || { echo "make-files.sh: Calc did not save protected.ods" >&2; exit 1; }
mv "$work/protected.ods" protected.ods

# The password-protected .xlsx: an OLE compound file with the two streams Office writes.
mkdir -p "$work/ole"
printf '\x04\x00\x04\x00\x40\x00\x00\x00' >"$work/ole/EncryptionInfo"
head -c 4096 /dev/zero | tr '\0' '\x5a' >"$work/ole/EncryptedPackage"
(cd "$work/ole" && gsf createole "$OLDPWD/protected.xlsx" EncryptionInfo EncryptedPackage) >/dev/null
echo "make-files.sh: $(ls -1 ./*.ods ./*.xlsx ./*.xls | wc -l) files made" >&2
