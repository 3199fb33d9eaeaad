// SPDX-License-Identifier: MIT
// Answer keys in the process: the dialect found from the first rows, every row in its place,
// the sheet's other columns carried, the key's language and encoding, the status and the
// summary; the sheet pushed whole and in pieces of a few bytes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>
#include <string>

#include "keys/answer_key.h"
#include "keys/csv.h"
#include "numtext/significant_digits.h"
#include "solver/gravity.h"
#include "solver/school_form.h"
#include "solver/worked_solution.h"

namespace zenovar::keys {
namespace {

// The key of `sheet` pushed `step` bytes at a time.
std::string KeyOf(std::string_view sheet, const KeyOptions& options, std::size_t step,
                  KeySummary* summary = nullptr) {
    // A new AnswerKey for every call, so nothing read in one run is carried into the next. The
    // options are set at construction, before the first byte is pushed.
    AnswerKey key(options);
    std::string out;
    // string_view::substr clamps its count, so the last piece may be shorter than step. A step of
    // 1 << 20 pushes any of these small sheets in one piece. For an empty sheet the loop never
    // runs and only Finish is called, which the KeyTrouble case "nothing" depends on.
    for (std::size_t at = 0; at < sheet.size(); at += step) key.Push(sheet.substr(at, step), out);
    // Finish ends the sheet. A last row with no line end, as in lone_cr_line_ends, or a quote
    // still open, as in quote_left_open, can only be known complete here, and both still get their
    // row in the key.
    key.Finish(out);
    // Read after Finish, so the counts and the status include the sheet's final row.
    if (summary != nullptr) *summary = key.Summary();
    return out;
}

// One sheet, the exact bytes its key must have, and the summary status expected for it.
struct KeyCase {
    const char* name;
    std::string sheet;
    std::string key;
    // In these cases, 0 when every row is computed and 1 when at least one row ends with a
    // message. The KeyTrouble suite expects 2 for a sheet that gives no key at all.
    int status;
    // Left empty, the key finds separators, language and encoding from the sheet itself.
    KeyOptions options = {};
};

// Lets gtest print a failing parameter by its name rather than dumping its sheet's bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class Key : public testing::TestWithParam<KeyCase> {};

// Every case runs three times, and the key must be byte-identical each time, whatever the piece
// boundaries.
TEST_P(Key, WholeAndInPieces) {
    // 1 << 20 pushes the sheet whole. 1 splits every multi-byte character, byte-order mark and
    // CRLF across pushes. 7 cuts at places that do not line up with fields or rows.
    for (const std::size_t step : {std::size_t{1} << 20, std::size_t{1}, std::size_t{7}}) {
        KeySummary summary;
        EXPECT_EQ(KeyOf(GetParam().sheet, GetParam().options, step, &summary), GetParam().key)
            << "pushed " << step << " at a time";
        // The same status is expected whatever the step, so the row counting cannot depend on the
        // piece boundaries.
        EXPECT_EQ(summary.status, GetParam().status);
        // Rows with messages still leave the summary's error at None. Only trouble with the whole
        // sheet, as in the KeyTrouble suite, sets it.
        EXPECT_EQ(summary.error.kind, KeyError::Kind::None);
    }
}

// The seven columns an English key appends after the sheet's own: the five quantities, then the
// verdict and the message.
const std::string kHeader = "v0;angle;time;range;height;verdict;message";
// The Russian counterpart. The first five names contain commas and are quoted, even though the
// delimiter is ';'. The last two have no comma and stay bare.
const std::string kRussianHeader =
    "\"Начальная скорость, м/с\";\"Угол броска, °\";\"Время полёта, с\";\"Дальность полёта, м\";"
    "\"Максимальная высота, м\";Вывод;Сообщение";
// Two blanks between the words, exactly as the expected keys have them. The comparison is byte for
// byte, so the double space must stay.
const std::string kFalls = "Тело упадет  на Землю";
// The result columns for v0 20 and angle 30 with decimal commas, each quoted because it holds a
// comma. It ends with ';' so that the verdict text follows.
const std::string k20At30 = "20;30;\"2,04081632647771\";\"35,3479756640601\";\"5,10204081606203\";";

// Each helper starts from a default KeyOptions and changes only what its name says, so a case's
// options differ from the defaults in one way.
KeyOptions Json() {
    KeyOptions options;
    options.json = true;
    return options;
}

KeyOptions Decimal(char c) {
    KeyOptions options;
    options.decimalSeparator = c;
    return options;
}

KeyOptions Group(char c) {
    KeyOptions options;
    options.groupSeparator = c;
    return options;
}

// The only helper that sets two options, because the JSON cases with rounding need both.
KeyOptions Digits(int digits, bool json = false) {
    KeyOptions options;
    options.digits = digits;
    options.json = json;
    return options;
}

// Caps a row's length in bytes. A longer row gets a message in its place in the key; a longer
// first row is trouble for the whole sheet.
KeyOptions RowsUpTo(std::size_t bytes) {
    KeyOptions options;
    options.maxRowBytes = bytes;
    return options;
}

// Cases on how numbers are read and written: the delimiter, the decimal mark, digit groups,
// rounding to significant digits, line ends and JSON Lines.
INSTANTIATE_TEST_SUITE_P(
    Dialects, Key,
    testing::Values(
        KeyCase{"semicolon_reads_decimal_commas", "v0;time\n20;2\n9,8;2\n",
                "v0;time;" + kHeader +
                    "\n"
                    "20;2;20;\"29,3405815758623\";2;\"34,868897315516\";\"4,9\";falls;\n"
                    "\"9,8\";2;\"9,8\";\"90,0000000025724\";2;0;\"4,9\";falls;\n",
                0},
        // Each number its own mark; the key writes the one most numbers use, and with as many
        // of each, that of an English header and ',' delimiter: the point.
        KeyCase{"comma_sheet_reads_either_mark", "v0,time\n9.8,2\n\"9,8\",2\n",
                "v0,time,v0,angle,time,range,height,verdict,message\n"
                "9.8,2,9.8,90.0000000025724,2,0,4.9,falls,\n"
                "\"9,8\",2,9.8,90.0000000025724,2,0,4.9,falls,\n",
                0},
        KeyCase{"tab_with_whole_numbers_writes_points", "angle\trange\n45\t20000000\n",
                "angle\trange\tv0\tangle\ttime\trange\theight\tverdict\tmessage\n"
                "45\t20000000\t14000\t45\t2020.30508905907\t20000000\t4999999.99977552\t"
                "sun-satellite\t\n",
                0},
        KeyCase{"tab_paste_with_decimal_commas", "v0\tangle\n12,5\t30\n",
                "v0\tangle\tv0\tangle\ttime\trange\theight\tverdict\tmessage\n"
                "\"12,5\"\t30\t\"12,5\"\t30\t\"1,27551020404857\"\t\"13,8078029937735\"\t"
                "\"1,99298469377423\"\tfalls\t\n",
                0},
        KeyCase{
            "the_mark_most_numbers_use", "v0;angle\n12.5;30\n12,5;30\n10.5;45.5\n",
            "v0;angle;" + kHeader +
                "\n"
                "12.5;30;12.5;30;1.27551020404857;13.8078029937735;1.99298469377423;falls;\n"
                "\"12,5\";30;12.5;30;1.27551020404857;13.8078029937735;1.99298469377423;falls;\n"
                "10.5;45.5;10.5;45.5;1.52839381958201;11.2482865705183;2.8615848929772;falls;\n",
            0},
        KeyCase{"decimal_separator_given", "v0;time\n9.8;2\n9,8;2\n",
                "v0;time;" + kHeader +
                    "\n"
                    "9.8;2;9.8;90.0000000025724;2;0;4.9;falls;\n"
                    "\"9,8\";2;;;;;;;\"\"\"9,8\"\" is an invalid float\"\n",
                1, Decimal('.')},
        // Digit groups of three with a space, a no-break space or a narrow no-break space;
        // blanks and tabs around a number are the compute's to trim.
        KeyCase{"digit_groups_and_blanks",
                "v0;time\n 20\t; 2 \n1 000;2\n1\u00A0000,5;2\n1\u202F000\u202F000;2\n",
                "v0;time;" + kHeader +
                    "\n"
                    "\" 20\t\"; 2 ;20;\"29,3405815758623\";2;\"34,868897315516\";\"4,9\";falls;\n"
                    "1 000;2;1000;\"0,561507627354261\";2;\"1999,90395769397\";\"4,9\";falls;\n"
                    "\"1\u00A0000,5\";2;\"1000,5\";\"0,561227004870065\";2;\"2000,90400569343\";"
                    "\"4,9\";falls;\n"
                    "1\u202F000\u202F000;2;1000000;\"0,000561498639253243\";2;\"1999999,99990396\";"
                    "\"4,9\";leaves-solar-system;\n",
                0},
        KeyCase{"groups_only_of_three_in_the_whole_part",
                "v0;time\n1 00;2\n1  000;2\n10,123 456;2\n 1 000 ;2\n",
                "v0;time;" + kHeader +
                    "\n"
                    "1 00;2;;;;;;;\"\"\"1 00\"\" is an invalid float\"\n"
                    "1  000;2;;;;;;;\"\"\"1  000\"\" is an invalid float\"\n"
                    "\"10,123 456\";2;;;;;;;\"\"\"10,123 456\"\" is an invalid float\"\n"
                    " 1 000 ;2;1000;\"0,561507627354261\";2;\"1999,90395769397\";\"4,9\";falls;\n",
                1},
        KeyCase{"a_given_group_separator", "v0;time\n1.000,5;2\n1.5;2\n",
                "v0;time;" + kHeader +
                    "\n"
                    "\"1.000,5\";2;\"1000,5\";\"0,561227004870065\";2;\"2000,90400569343\";\"4,9\";"
                    "falls;\n"
                    "1.5;2;;;;;;;\"\"\"1.5\"\" is an invalid float\"\n",
                1, Group('.')},
        KeyCase{"both_marks_is_the_rows_message", "v0;angle\n1.234,5;30\n20;1,5.0\n",
                "v0;angle;" + kHeader +
                    "\n"
                    "\"1.234,5\";30;;;;;;;\"\"\"1.234,5\"\" has both a decimal comma and a "
                    "decimal point\"\n"
                    "20;\"1,5.0\";;;;;;;\"\"\"1,5.0\"\" has both a decimal comma and a decimal "
                    "point\"\n",
                1},
        // A failure's message quotes the number as the sheet has it, the one read first.
        KeyCase{"messages_quote_the_sheets_text", "angle;v0\n1.2.3;1,2,3\n1.5;2.5.1\n",
                "angle;v0;" + kHeader +
                    "\n"
                    "1.2.3;\"1,2,3\";;;;;;;\"\"\"1,2,3\"\" is an invalid float\"\n"
                    "1.5;2.5.1;;;;;;;\"\"\"2.5.1\"\" is an invalid float\"\n",
                1},
        // Rounded to significant digits in the spreadsheet layout; the given texts stay.
        KeyCase{
            "digits_round_the_five_numbers", "v0;angle\n20,0;30\n8000;45\n0,001;1e-3\n",
            "v0;angle;" + kHeader +
                "\n"
                "\"20,0\";30;20;30;\"2,04\";\"35,3\";\"5,1\";falls;\n"
                "8000;45;8000;45;1150;6530000;1630000;earth-satellite;\n"
                "\"0,001\";1e-3;\"0,001\";\"0,001\";\"3,56E-9\";\"3,56E-12\";\"1,55E-17\";falls;\n",
            0, Digits(3)},
        KeyCase{
            "digits_in_json", "v0;angle\n20;30\n",
            R"({"given":["20","30"],"g":"9.8","v0":"20","angle":"30","time":"2.0408","range":"35.348",)"
            R"("height":"5.102","verdict":{"code":"falls","text":"Тело упадет  на Землю"},)"
            R"("message":null,"error":null})"
            "\n",
            0, Digits(5, true)},
        // A rounded key says what the worked solution says: a vertical throw's range is 0, and
        // at 180° so are its time and height, where the result fields show tiny numbers because
        // the program's π is rounded; at fifteen digits, as without digits, the fields' texts.
        KeyCase{"digits_write_the_zeros_the_solution_shows",
                "v0;angle\n9,8;90\n20;180\n20;-90\n20;0\n",
                "v0;angle;" + kHeader +
                    "\n"
                    "\"9,8\";90;\"9,8\";90;2;0;\"4,9\";falls;\n"
                    "20;180;20;180;0;0;0;falls;\n"
                    "20;-90;20;-90;\"-4,08\";0;\"20,4\";falls;\n"
                    "20;0;20;0;0;0;0;falls;\n",
                0, Digits(3)},
        KeyCase{"fifteen_digits_keep_the_result_fields_texts", "v0;angle\n9,8;90\n20;180\n",
                "v0;angle;" + kHeader +
                    "\n"
                    "\"9,8\";90;\"9,8\";90;2;\"8,79973737786392E-10\";\"4,9\";falls;\n"
                    "20;180;20;180;\"3,66503014488293E-10\";\"-7,33006028976586E-9\";"
                    "\"1,64547463045532E-19\";falls;\n",
                0, Digits(15)},
        KeyCase{"digits_write_the_zeros_in_json", "angle;time\n90;2\n",
                R"({"given":["90","2"],"g":"9.8","v0":"9.8","angle":"90","time":"2","range":"0",)"
                R"("height":"4.9","verdict":{"code":"falls","text":"Тело упадет  на Землю"},)"
                R"("message":null,"error":null})"
                "\n",
                0, Digits(4, true)},
        KeyCase{"byte_order_mark_and_crlf_kept", "\xEF\xBB\xBFv0;angle\r\n20;30\r\n",
                "\xEF\xBB\xBFv0;angle;" + kHeader + "\r\n20;30;" + k20At30 + "falls;\r\n", 0},
        KeyCase{"lone_cr_line_ends", "v0;angle\r20;30\r10;45",
                "v0;angle;" + kHeader + "\r\n20;30;" + k20At30 +
                    "falls;\r\n"
                    "10;45;10;45;\"1,44307506361362\";\"10,2040816326531\";\"2,55102040804873\";"
                    "falls;\r\n",
                0},
        KeyCase{
            "json_lines", "\xEF\xBB\xBFv0;angle\r\n20;30,5\r\n;\r\nx;1\r\n",
            R"({"given":["20","30,5"],"g":"9.8","v0":"20","angle":"30.5","time":"2.07158515488814",)"
            R"("range":"35.6987635561079","height":"5.25704469109233",)"
            R"("verdict":{"code":"falls","text":"Тело упадет  на Землю"},)"
            R"("message":null,"error":null})"
            "\n"
            R"({"given":["x","1"],"g":"9.8","v0":null,"angle":null,"time":null,"range":null,)"
            R"("height":null,"verdict":null,"message":"\"x\" is an invalid float",)"
            R"("error":"convert"})"
            "\n",
            1, Json()}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Cases on which columns count as quantities, the key's language taken from the headers, and how
// the sheet's other columns are carried.
INSTANTIATE_TEST_SUITE_P(
    Columns, Key,
    testing::Values(
        KeyCase{"russian_headers_give_a_russian_key",
                "начальной скорости (м/с);Угла броска (градусы)\n20;30\n",
                "начальной скорости (м/с);Угла броска (градусы);" + kRussianHeader + "\n20;30;" +
                    k20At30 + kFalls + ";\n",
                0},
        KeyCase{
            "russian_messages_stay_the_programs", "Время полёта, с;h, м\n2;5\n",
            "\"Время полёта, с\";\"h, м\";" + kRussianHeader + "\n2;5;;;;;;;Невозможно вычислить\n",
            1},
        // Every other column in its place, an empty one and an empty trailing one too.
        KeyCase{"other_columns_carried_in_place",
                "№ варианта;Фамилия;Скорость, м/с;;Угол, °;\r\n"
                "1;Иванов;20;x;30;\r\n"
                "2;\"Петров; 9А\";20;;2x;\r\n",
                "№ варианта;Фамилия;\"Скорость, м/с\";;\"Угол, °\";;" + kRussianHeader +
                    "\r\n"
                    "1;Иванов;20;x;30;;" +
                    k20At30 + kFalls +
                    ";\r\n"
                    "2;\"Петров; 9А\";20;;2x;;;;;;;;\"\"\"2x\"\" is an invalid float\"\r\n",
                1},
        KeyCase{"english_symbols_give_an_english_key", "N,v0,alpha\n1,20,30\n",
                "N,v0,alpha,v0,angle,time,range,height,verdict,message\n"
                "1,20,30,20,30,2.04081632647771,35.3479756640601,5.10204081606203,falls,\n",
                0},
        KeyCase{"russian_row_problems", "№;Скорость;Угол\n1;20\n2;1.234,5;30\n",
                "№;Скорость;Угол;" + kRussianHeader +
                    "\n"
                    "1;20;;;;;;;;\"В строке 2 поля, а в заголовке 3\"\n"
                    "2;\"1.234,5\";30;;;;;;;\"В числе \"\"1.234,5\"\" и запятая, и точка\"\n",
                1},
        KeyCase{"keys_in_any_case_with_blanks_quoted", "\" V0 \";\"RANGE\"\n20;30\n",
                " V0 ;RANGE;" + kHeader +
                    "\n"
                    "20;30;20;\"23,6536080532072\";\"1,63757649016857\";30;\"3,28502953241219\";"
                    "falls;\n",
                0},
        KeyCase{"second_plays_the_second_list", "angle;v0\n30;20\n",
                "angle;v0;" + kHeader + "\n30;20;" + k20At30 + "falls;\n", 0},
        KeyCase{"same_quantity_twice", "v0;V₀, м/с\n1;2\n",
                "v0;\"V₀, м/с\";" + kRussianHeader + "\n1;2;;;;;;;Невозможно вычислить\n", 1},
        KeyCase{"empty_lines_before_the_header", "\n\r\nv0;angle\n", "v0;angle;" + kHeader + "\n",
                0},
        KeyCase{
            "json_carries_other_columns_by_name", "№;v0;;angle;№\n7;20;a;30;b\n8;20;;x\n",
            R"({"given":["20","30"],"carried":{"№":"7","column 3":"a","column 5":"b"},)"
            R"("g":"9.8","v0":"20","angle":"30","time":"2.04081632647771","range":"35.3479756640601",)"
            R"("height":"5.10204081606203",)"
            R"("verdict":{"code":"falls","text":"Тело упадет  на Землю"},)"
            R"("message":null,"error":null})"
            "\n"
            R"({"given":["20","x"],"carried":{"№":"8","column 3":"","column 5":null},)"
            R"("g":"9.8","v0":null,"angle":null,"time":null,"range":null,"height":null,)"
            R"("verdict":null,"message":"the row has 4 fields where the header has 5",)"
            R"("error":"row"})"
            "\n",
            1, Json()}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Cases on the rows themselves: quoting, field counts, empty and blank rows, long rows, NUL bytes
// and compute failures. Each row keeps its place in the key.
INSTANTIATE_TEST_SUITE_P(
    Rows, Key,
    testing::Values(
        KeyCase{"quoted_fields", "v0;angle\n\"20\";\"3\"\"0\"\n\"1;5\";\"2\n0\"\n",
                "v0;angle;" + kHeader +
                    "\n"
                    "20;\"3\"\"0\";;;;;;;\"\"\"3\"\"0\"\" is an invalid float\"\n"
                    "\"1;5\";\"2\n0\";;;;;;;\"\"\"1;5\"\" is an invalid float\"\n",
                1},
        KeyCase{"wrong_number_of_fields_keeps_its_place", "v0;angle\n20\n20;30;40\n10;45\n",
                "v0;angle;" + kHeader +
                    "\n"
                    "20;;;;;;;;the row has 1 field where the header has 2\n"
                    "20;30;;;;;;;the row has 3 fields where the header has 2;40\n"
                    "10;45;10;45;\"1,44307506361362\";\"10,2040816326531\";\"2,55102040804873\";"
                    "falls;\n",
                1},
        KeyCase{"empty_rows_are_skipped", "v0;angle\n\n20;30\n;\n\"\";\"\"\n;;;\n\n10;45",
                "v0;angle;" + kHeader + "\n20;30;" + k20At30 +
                    "falls;\n"
                    "10;45;10;45;\"1,44307506361362\";\"10,2040816326531\";\"2,55102040804873\";"
                    "falls;\n",
                0},
        KeyCase{"one_empty_field_is_the_windows_message", "v0;angle\n20;\n",
                "v0;angle;" + kHeader + "\n20;;;;;;;;Введите данные\n", 1},
        KeyCase{"a_blank_is_not_empty", "v0;angle\n20; \n",
                "v0;angle;" + kHeader + "\n20; ;;;;;;;\"\"\" \"\" is an invalid float\"\n", 1},
        KeyCase{"quote_left_open", "v0;angle\n20;\"30\n",
                "v0;angle;" + kHeader +
                    "\n"
                    "20;\"30\n\";;;;;;;a quoted field is not closed before the end of the input\n",
                1},
        KeyCase{"row_too_long", "v0;angle\n123456789;123456\n20;30\n",
                "v0;angle;" + kHeader +
                    "\n"
                    ";;;;;;;;the row is longer than 15 bytes\n"
                    "20;30;" +
                    k20At30 + "falls;\n",
                1, RowsUpTo(15)},
        // The compute stops reading at a NUL: the text before it is the number; the row keeps it.
        KeyCase{"nul_in_a_field", std::string("v0;angle\n20\0x.5,1;30\n", 21),
                "v0;angle;" + kHeader + "\n\"" + std::string("20\0x.5,1", 8) + "\";30;" + k20At30 +
                    "falls;\n",
                0},
        KeyCase{"failures_keep_their_place", "v0;time\n0;2\n10;3\n1e2500;1\nNan;1\n20;2\n",
                "v0;time;" + kHeader +
                    "\n"
                    "0;2;;;;;;;Division by zero\n"
                    "10;3;;;;;;;Invalid floating point operation\n"
                    "1e2500;1;;;;;;;Floating point overflow\n"
                    "Nan;1;Nan;Nan;1;Nan;Nan;;Invalid floating point operation\n"
                    "20;2;20;\"29,3405815758623\";2;\"34,868897315516\";\"4,9\";falls;\n",
                1}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The sheet in Windows-1251: read so, and the key written so, its own texts in the code page.
TEST(KeyEncoding, Windows1251InWindows1251Out) {
    // "№ варианта;Скорость, м/с;Угол, °" and two rows, as the code page has them.
    const std::string sheet =
        "\xB9 \xE2\xE0\xF0\xE8\xE0\xED\xF2\xE0;\xD1\xEA\xEE\xF0\xEE\xF1\xF2\xFC, \xEC/\xF1;"
        "\xD3\xE3\xEE\xEB, \xB0\r\n"
        "1;8\xA0"
        "000,0;45\r\n"
        "2;;30\r\n";
    // The expected key, still in the code page. The given number keeps its grouping byte and is
    // quoted because it holds a comma. The computed speed 8000 is written with no group, and the
    // second row, with its empty speed, gets the empty-field message.
    const std::string key =
        "\xB9 \xE2\xE0\xF0\xE8\xE0\xED\xF2\xE0;\"\xD1\xEA\xEE\xF0\xEE\xF1\xF2\xFC, \xEC/\xF1\";"
        "\"\xD3\xE3\xEE\xEB, \xB0\";"
        // Начальная скорость, м/с;Угол броска, °;Время полёта, с;Дальность полёта, м;
        // Максимальная высота, м;Вывод;Сообщение, each with a comma quoted
        "\"\xCD\xE0\xF7\xE0\xEB\xFC\xED\xE0\xFF \xF1\xEA\xEE\xF0\xEE\xF1\xF2\xFC, \xEC/\xF1\";"
        "\"\xD3\xE3\xEE\xEB \xE1\xF0\xEE\xF1\xEA\xE0, \xB0\";"
        "\"\xC2\xF0\xE5\xEC\xFF \xEF\xEE\xEB\xB8\xF2\xE0, \xF1\";"
        "\"\xC4\xE0\xEB\xFC\xED\xEE\xF1\xF2\xFC \xEF\xEE\xEB\xB8\xF2\xE0, \xEC\";"
        "\"\xCC\xE0\xEA\xF1\xE8\xEC\xE0\xEB\xFC\xED\xE0\xFF \xE2\xFB\xF1\xEE\xF2\xE0, \xEC\";"
        "\xC2\xFB\xE2\xEE\xE4;\xD1\xEE\xEE\xE1\xF9\xE5\xED\xE8\xE5\r\n"
        "1;\"8\xA0"
        "000,0\";45;8000;45;\"1154,4600508909\";\"6530612,24489796\";\"1632653,06115119\";"
        // Тело станет спутником Земли
        "\xD2\xE5\xEB\xEE \xF1\xF2\xE0\xED\xE5\xF2 \xF1\xEF\xF3\xF2\xED\xE8\xEA\xEE\xEC "
        "\xC7\xE5\xEC\xEB\xE8;\r\n"
        // Введите данные
        "2;;30;;;;;;;\xC2\xE2\xE5\xE4\xE8\xF2\xE5 \xE4\xE0\xED\xED\xFB\xE5\r\n";
    // A step of 5 cuts the code page's rows at places other than those the Key suite uses.
    for (const std::size_t step : {std::size_t{1} << 20, std::size_t{1}, std::size_t{5}}) {
        KeySummary summary;
        EXPECT_EQ(KeyOf(sheet, {}, step, &summary), key) << "pushed " << step << " at a time";
        // The summary reports the encoding the key found and the language taken from the headers,
        // not only the bytes written.
        EXPECT_EQ(summary.dialect.encoding, SheetEncoding::Windows1251);
        EXPECT_EQ(summary.dialect.layout.language, KeyLanguage::Russian);
    }
    // JSON Lines are UTF-8 whatever the sheet.
    const std::string json = KeyOf(sheet, Json(), 1 << 20);
    // JSON Lines is one object per row, so only the text up to the first newline is parsed, as the
    // first row.
    const nlohmann::json first = nlohmann::json::parse(json.substr(0, json.find('\n')));
    // The code page's grouping byte comes back as U+00A0 in the given text, which is otherwise
    // kept as the sheet had it.
    EXPECT_EQ(first["given"], nlohmann::json::array({"8\u00A0000,0", "45"}));
    // The carried column is keyed by its header converted to UTF-8.
    EXPECT_EQ(first["carried"]["№ варианта"], "1");
}

// A header in ASCII leaves the choice to the first line after it with other bytes.
TEST(KeyEncoding, AsciiHeaderAndWindows1251Rows) {
    // Only the data row has non-ASCII bytes, and its angle field is empty, so the expected row
    // ends with the empty-field message.
    const std::string sheet = "name;v0;angle\n\xC8\xE2\xE0\xED\xEE\xE2;20;\n";  // Иванов
    // Pushed three bytes at a time, the key keeps the name in its code-page bytes and writes the
    // message in the same code page. The encoding decided on that row governs the text the key
    // writes itself.
    EXPECT_EQ(KeyOf(sheet, {}, 3),
              "name;v0;angle;" + kHeader + "\n\xC8\xE2\xE0\xED\xEE\xE2;20;;;;;;;;" +
                  "\xC2\xE2\xE5\xE4\xE8\xF2\xE5 \xE4\xE0\xED\xED\xFB\xE5\n");  // Введите данные
}

// The worked solution in a key of Windows-1251: the signs the code page lacks replaced.
TEST(KeyEncoding, SolutionInWindows1251) {
    // Adds a worked-solution column after the message column.
    KeyOptions options;
    options.solution = true;
    const std::string key =
        KeyOf("\xD1\xEA\xEE\xF0\xEE\xF1\xF2\xFC;\xD3\xE3\xEE\xEB\n20;30\n", options, 1 << 20);
    // The first data row starts just past the header's newline; row - 8 below needs at least eight
    // bytes before it.
    const std::size_t row = key.find('\n') + 1;
    // Guards the size_t subtraction below, which would wrap around if the header were shorter.
    ASSERT_GT(row, 8u);
    // The seven bytes just before the newline are the header's last column. The sheet uses '\n',
    // so no '\r' stands between them.
    EXPECT_EQ(key.substr(row - 8, 7), "\xD0\xE5\xF8\xE5\xED\xE8\xE5");  // the last column: Решение
    const std::string solution = key.substr(row);
    EXPECT_NE(solution.find("\xE0\xEB\xFC\xF4\xE0 = 30\xB0"), std::string::npos);  // альфа = 30°
    // Any '?' in the solution is taken as a sign the code page could not show and for which no
    // substitute was written.
    EXPECT_EQ(solution.find('?'), std::string::npos) << "a sign with no substitute";
    // The UTF-8 byte sequences of the signs the test names. None of them may be left raw in a
    // code-page key.
    for (const char* utf8 : {"\xCE\xB1", "\xCF\x80", "\xC2\xB2", "\xE2\x89\xA4", "\xD0\xB5"}) {
        EXPECT_EQ(solution.find(utf8), std::string::npos) << "α, π, ², ≤, е left in UTF-8";
    }
}

// A sheet whose trouble stops the whole key before any row is written.
struct TroubleCase {
    const char* name;
    std::string sheet;
    // The English text KeyErrorText must build for this case's summary error, with the sheet named
    // "sheet.csv".
    std::string error;  // in English, for the sheet "sheet.csv"
    KeyOptions options = {};
};

void PrintTo(const TroubleCase& c, std::ostream* os) { *os << c.name; }

class KeyTrouble : public testing::TestWithParam<TroubleCase> {};

// Trouble with a sheet means status 2, zero rows counted and an empty output, whole or byte by
// byte.
TEST_P(KeyTrouble, StatusTwoAndNothingWritten) {
    for (const std::size_t step : {std::size_t{1} << 20, std::size_t{1}}) {
        KeySummary summary;
        EXPECT_EQ(KeyOf(GetParam().sheet, GetParam().options, step, &summary), "");
        EXPECT_EQ(summary.status, 2);
        EXPECT_EQ(summary.rows, 0);
        // The message is built afterwards from the summary's error, the file name and a language.
        // The same error can therefore also be shown in Russian, as KeyTroubleText does.
        EXPECT_EQ(KeyErrorText(summary.error, "sheet.csv", KeyLanguage::English), GetParam().error);
    }
}

// The advice that follows every encoding message, and the last clause of the Windows-1251 one.
const std::string kSaveAsUtf8 =
    "save the sheet as CSV UTF-8 (in LibreOffice Calc: File > Save As, Text CSV, character set "
    "Unicode (UTF-8); in Excel: CSV UTF-8)";
// The lead of every message about how many quantity columns the first row names. What follows it
// depends on how many were found.
const std::string kMustName = "sheet.csv: the first row must name exactly two quantities' columns";
// Appended when at least one header is not a quantity. The three_quantities case shows that it is
// left out when every header was recognised.
const std::string kFoundBy =
    ". A column is found by a header such as v0, «Начальная скорость, м/с», α, «Угол броска, °», "
    "t, «Время полёта, с», S, «Дальность полёта, м», h, «Высота, м»";
// Used both for a truly empty input and for one holding only a byte-order mark and empty lines.
const std::string kEmpty =
    "sheet.csv is empty: its first row must name the two quantities' columns";

// Each case fails for a different reason: no header, too few or too many quantities, a first row
// over the limit, an unread encoding, or an unread unit.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyTrouble,
    testing::Values(
        TroubleCase{"nothing", "", kEmpty},
        TroubleCase{"only_a_byte_order_mark_and_empty_lines", "\xEF\xBB\xBF\n\r\n", kEmpty},
        TroubleCase{"one_quantity", "№;Скорость, м/с;Ответ\n1;20;\n",
                    kMustName +
                        "; it names 1: 'Скорость, м/с' (v0); its other headers: '№', "
                        "'Ответ'" +
                        kFoundBy},
        TroubleCase{"three_quantities", "Скорость;Угол;t\n",
                    kMustName + "; it names 3: 'Скорость' (v0), 'Угол' (angle), 't' (time)"},
        TroubleCase{"no_quantity", "Фамилия,Время сдачи,\"Скорость и угол\"\n",
                    kMustName +
                        "; none of its headers does: 'Фамилия', 'Время сдачи', "
                        "'Скорость и угол'" +
                        kFoundBy},
        TroubleCase{"headers_shown_on_one_line_and_cut", "\x01v0;" + std::string(50, 'a') + "\n",
                    kMustName + "; it names 1: '\\x01v0' (v0); its other headers: '" +
                        std::string(40, 'a') + "…'" + kFoundBy},
        TroubleCase{"first_row_too_long", std::string(40, 'v') + "\n",
                    "sheet.csv: the first row is longer than 16 bytes", RowsUpTo(16)},
        TroubleCase{"utf16_with_its_mark",
                    std::string("\xFF\xFEv\0"
                                "0\0;\0",
                                8),
                    "sheet.csv: the sheet is in UTF-16, which is not read: " + kSaveAsUtf8},
        TroubleCase{"utf16_without_a_mark",
                    std::string("v\0"
                                "0\0;\0a\0\n\0",
                                10),
                    "sheet.csv: the sheet is in UTF-16, which is not read: " + kSaveAsUtf8},
        // "начальная;v0" in DOS 866, and "Скорость;Угол" in KOI8-R.
        TroubleCase{"dos_866", "\xAD\xA0\xE7\xA0\xAB\xEC\xAD\xA0\xEF;v0\n",
                    "sheet.csv: the sheet is in an unknown 8-bit encoding, which is not read: " +
                        kSaveAsUtf8},
        TroubleCase{"koi8_r", "\xF3\xCB\xCF\xD2\xCF\xD3\xD4\xD8;\xF5\xC7\xCF\xCC\n",
                    "sheet.csv: the sheet is in an unknown 8-bit encoding, which is not read: " +
                        kSaveAsUtf8},
        // A quantity column in a unit that is not read.
        TroubleCase{"a_unit_not_read", "№;Скорость, км/ч;Угол, °\n1;20;30\n",
                    "sheet.csv: column 2 'Скорость, км/ч' gives its numbers in 'км/ч', a unit "
                    "that is not read: a speed is read in м/с, км/с"},
        TroubleCase{"an_angle_in_radians", "v0,\"angle, rad\"\n",
                    "sheet.csv: column 2 'angle, rad' gives its numbers in 'rad', a unit that is "
                    "not read: an angle is read in °"},
        // Read as Windows-1251, headers that name nothing may be misread.
        TroubleCase{"windows_1251_naming_nothing", "\xD4\xE0\xEC\xE8\xEB\xE8\xFF;v0\n",
                    kMustName + "; it names 1: 'v0' (v0); its other headers: 'Фамилия'" + kFoundBy +
                        ". The sheet was read as Windows-1251; if the headers look "
                        "wrong, " +
                        kSaveAsUtf8}),
    [](const testing::TestParamInfo<TroubleCase>& info) { return std::string(info.param.name); });

// The same kind of error as one_quantity, written in Russian. The quantity is shown as v₀ with a
// subscript, and headers are quoted with «».
TEST(KeyTroubleText, InRussianForTheWindow) {
    KeySummary summary;
    KeyOf("№;Скорость, м/с\n", {}, 1 << 20, &summary);
    EXPECT_EQ(KeyErrorText(summary.error, "варианты.csv", KeyLanguage::Russian),
              "варианты.csv: в первой строке должны быть ровно два столбца с величинами, а их 1: "
              "«Скорость, м/с» (v₀); другие заголовки: «№». Столбец узнаётся по заголовку вроде "
              "v0, «Начальная скорость, м/с», α, «Угол броска, °», t, «Время полёта, с», S, "
              "«Дальность полёта, м», h, «Высота, м»");
    // The summary is reused. KeyOf overwrites it, so the second error is that of the bare UTF-16
    // mark alone.
    KeyOf("\xFF\xFE", {}, 1 << 20, &summary);
    EXPECT_EQ(KeyErrorText(summary.error, "варианты.csv", KeyLanguage::Russian),
              "варианты.csv: таблица в кодировке UTF-16, её не прочитать: сохраните таблицу как "
              "CSV UTF-8 (LibreOffice Calc: Файл → Сохранить как, «Текст CSV», кодировка «Юникод "
              "(UTF-8)»; Excel: «CSV UTF-8»)");
}

TEST(KeyTroubleText, AUnitInRussian) {
    KeySummary summary;
    // Minutes for a time are read, as KeyUnits shows, so only column 2, the angle in radians, is
    // reported.
    KeyOf("Время, мин;Угол, рад\n", {}, 1 << 20, &summary);
    EXPECT_EQ(KeyErrorText(summary.error, "варианты.csv", KeyLanguage::Russian),
              "варианты.csv: в столбце 2 «Угол, рад» числа даны в «рад», а такая единица не "
              "читается: угол читается в °");
}

// Numbers in the headers' units: converted exactly before they are read, the sheet's columns
// as they were, the results in the program's units, the solution's Дано with the conversion.
TEST(KeyUnits, ConvertedBeforeTheCompute) {
    // The baseline in the program's units, which the converted sheet must match.
    const std::string inMetres = KeyOf("S, м;t, с\n1200;30\n", {}, 1 << 20);
    // The same problem in kilometres and minutes: 1,2 km is 1200 m and 0,5 min is 30 s.
    const std::string key = KeyOf("\"S, км\";t (мин)\n1,2;0,5\n", {}, 1 << 20);
    const std::size_t rowStart = key.find('\n') + 1;
    // The headers stay as the sheet had them, the comma-holding one quoted, followed by the
    // Russian header.
    EXPECT_EQ(key.substr(0, rowStart), "\"S, км\";t (мин);" + kRussianHeader + "\n");
    // The given texts stay 1,2 and 0,5. The rest must equal the baseline's row after its first
    // eight bytes, "1200;30;", so every computed column matches the metre-and-second sheet.
    EXPECT_EQ(key.substr(rowStart),
              "\"1,2\";\"0,5\";" + inMetres.substr(inMetres.find('\n') + 1 + 8));

    KeyOptions options;
    options.solution = true;
    options.json = true;
    // A one-row sheet gives a single JSON line, so the whole output parses as one object.
    const nlohmann::json row =
        nlohmann::json::parse(KeyOf("Дальность, км;Угол, °\n1,2;30\n", options, 1 << 20));
    EXPECT_EQ(row["given"], nlohmann::json::array({"1,2", "30"}));
    // Range is reported in metres, 1,2 km converted to 1200, while "given" keeps the sheet's text.
    EXPECT_EQ(row["range"], "1200");
    const std::string solution = row["solution"];
    // The Дано section shows the given value in its own unit and then converted, with no-break
    // spaces before the units, and the default g of 9,8.
    EXPECT_EQ(solution.substr(0, solution.find("\n\nНайти")),
              "Дано:\nS = 1,2\u00A0км = 1200\u00A0м\nα = 30°\ng = 9,8\u00A0м/с²");
}

// The g of the book: every row computed with it, the solution's Дано and JSON's "g" show it.
TEST(KeyGravity, EveryRowWithTheBooksG) {
    KeyOptions options;
    // The book's g replaces 9,8 for every row of the key.
    options.gravity = kGravity10;
    // With g = 10 and t = 2 the height is g·t²/8 = 10·4/8 = 5, where 9,8 gives 4,9. The speed of
    // 10 is enough for a vertical throw, so the range is 0.
    EXPECT_EQ(KeyOf("v0;time\n10;2\n", options, 1 << 20),
              "v0;time;" + kHeader + "\n10;2;10;\"90,0000000025724\";2;0;5;falls;\n");
    options.json = true;
    options.solution = true;
    const nlohmann::json row = nlohmann::json::parse(KeyOf("v0;time\n10;2\n", options, 1 << 20));
    // JSON reports the g used, and the solution's Дано shows the same value.
    EXPECT_EQ(row["g"], "10");
    EXPECT_NE(std::string(row["solution"]).find("g = 10\u00A0м/с²"), std::string::npos);
}

// A key for a file of its own starts with a byte-order mark when it is UTF-8 CSV.
TEST(KeyToFile, AByteOrderMarkForUtf8Csv) {
    KeyOptions toFile;
    // A key meant for a file of its own, rather than for the screen.
    toFile.toFile = true;
    const std::string ascii = "v0;angle\n20;30\n";
    // An ASCII sheet gives a UTF-8 key, so the mark is put in front of the otherwise unchanged
    // output.
    EXPECT_EQ(KeyOf(ascii, toFile, 1 << 20),
              std::string(kUtf8ByteOrderMark) + KeyOf(ascii, {}, 1 << 20));
    const std::string marked = "\xEF\xBB\xBFv0;angle\n20;30\n";
    // A sheet that already starts with the mark keeps it, and a second one is not added.
    EXPECT_EQ(KeyOf(marked, toFile, 1 << 20), KeyOf(marked, {}, 1 << 20));
    const std::string cp1251 = "\xD1\xEA\xEE\xF0\xEE\xF1\xF2\xFC;\xD3\xE3\xEE\xEB\n20;30\n";
    // A Windows-1251 sheet gives a key in that code page, so no UTF-8 mark is added.
    EXPECT_EQ(KeyOf(cp1251, toFile, 1 << 20), KeyOf(cp1251, {}, 1 << 20));
    toFile.json = true;
    // JSON Lines never get the mark: the first bytes are the opening of the first object.
    EXPECT_EQ(KeyOf(ascii, toFile, 1 << 20).substr(0, 2), "{\"");
}

// A row wider than its header keeps its extra fields after the key's last column, and its
// message; JSON gives them as "extra".
TEST(KeyRows, ExtraFieldsKept) {
    // A row of five fields under a three-column header. The message takes its place, and the two
    // extra fields follow the message column, the one holding a comma quoted.
    EXPECT_EQ(KeyOf("№;v0;angle\n1;20;30;Иванов;\"9, А\"\n", {}, 5),
              "№;v0;angle;" + kHeader +
                  "\n1;20;30;;;;;;;the row has 5 fields where the header has 3;Иванов;\"9, А\"\n");
    const nlohmann::json row =
        nlohmann::json::parse(KeyOf("№;v0;angle\n1;20;30;Иванов;\n", Json(), 5));
    // The extra fields are listed in order, the trailing empty one as "".
    EXPECT_EQ(row["extra"], nlohmann::json::array({"Иванов", ""}));
    EXPECT_EQ(row["carried"]["№"], "1");
    EXPECT_EQ(row["error"], "row");
}

// JSON's carried names are each there once, a real header named as an empty one would be too.
TEST(KeyRows, CarriedNamesOnce) {
    // Column 3 has an empty header and column 7 is literally named "column 6". The carried names
    // must not collide with each other.
    const nlohmann::json row = nlohmann::json::parse(
        KeyOf("v0;angle;;column 3;№;№;column 6\n20;30;a;b;c;d;e\n", Json(), 1 << 20));
    // Five carried columns: the sheet's seven minus the two quantity columns.
    EXPECT_EQ(row["carried"].size(), 5u);
    // A real "column 3" header exists, so the empty header's positional name gets the " (2)"
    // suffix and the real one keeps the plain name.
    EXPECT_EQ(row["carried"]["column 3 (2)"], "a");
    EXPECT_EQ(row["carried"]["column 3"], "b");
    EXPECT_EQ(row["carried"]["№"], "c");
    // The second "№", in column 6, is named by its position. A real "column 6" exists, so it too
    // gets " (2)".
    EXPECT_EQ(row["carried"]["column 6 (2)"], "d");
    EXPECT_EQ(row["carried"]["column 6"], "e");
}

// The remark a sheet of times and heights gets once.
TEST(KeyRemark, TimeAndHeightSaysWhy) {
    KeySummary summary;
    // With g = 9,8 a time of 2 gives a height of 9,8·4/8 = 4,9, so the given height of 5 does not
    // fit. That row gets a message, which the remark explains.
    KeyOf("h, м;t, с\n5;2\n", {}, 1 << 20, &summary);
    EXPECT_EQ(summary.withMessages, 1);
    // The remark quotes the formula that ties height to time, in both languages.
    EXPECT_NE(KeyRemarkText(summary, KeyLanguage::Russian).find("h = g·t²/8"), std::string::npos);
    EXPECT_NE(KeyRemarkText(summary, KeyLanguage::English).find("h = g·t²/8"), std::string::npos);
    // A sheet that pairs speed and time gets no such remark.
    KeyOf("v0;t\n5;2\n", {}, 1 << 20, &summary);
    EXPECT_EQ(KeyRemarkText(summary, KeyLanguage::Russian), "");
}

TEST(KeySummary, RowsComputedAndWithMessages) {
    KeySummary summary;
    // The empty line is skipped, so four rows are counted. 20;x is not a number and 5 has one
    // field under a two-column header, so two rows get messages. The step of 3 tests the counting
    // across pieces.
    KeyOf("v0;angle\n20;30\n\n20;x\n10;45\n5\n", {}, 3, &summary);
    EXPECT_EQ(summary.status, 1);
    EXPECT_EQ(summary.rows, 4);
    EXPECT_EQ(summary.computed, 2);
    EXPECT_EQ(summary.withMessages, 2);
    // With no decimal mark anywhere in the sheet, the ';' delimiter gives the comma.
    EXPECT_EQ(summary.dialect.layout.delimiter, ';');
    EXPECT_EQ(summary.dialect.decimalSeparator, ',');
    EXPECT_FALSE(summary.dialect.byteOrderMark);
}

// Past the first 64 KiB: the rows read before the first is written and those after are one key,
// and the decimal separator is learnt from the first 64 KiB only, however the sheet is pushed:
// whole numbers there, with a tab and English headers, give the point, though commas follow.
TEST(KeyLongSheet, SampleAndTheRest) {
    // Rows are added until the sheet passes 200 KiB. Only those written after the first 70 KiB,
    // all past the 64 KiB sample, use decimal commas.
    std::string sheet = "v0\tangle\r\n";
    std::string expected = "v0\tangle\tv0\tangle\ttime\trange\theight\tverdict\tmessage\r\n";
    long rows = 0;
    while (sheet.size() < 200 * 1024) {
        // The test tracks size before each row is appended, so the switch falls at the first row
        // past 70 KiB.
        const bool comma = sheet.size() > 70 * 1024;
        sheet += comma ? "20,5\t30\r\n" : "20\t30\r\n";
        // Later rows are still read, 20,5 as 20.5, but written with the point learnt from the
        // sample. The given text stays quoted because it holds a comma.
        expected += comma ? "\"20,5\"\t30\t20.5\t30\t2.09183673463965\t37.1374669320532\t"
                            "5.36033163237517\tfalls\t\r\n"
                          : "20\t30\t20\t30\t2.04081632647771\t35.3479756640601\t"
                            "5.10204081606203\tfalls\t\r\n";
        ++rows;
    }
    // 4096 and 333 put the sample's end at different places inside a row, and 333 cuts rows
    // unevenly.
    for (const std::size_t step : {std::size_t{1} << 20, std::size_t{4096}, std::size_t{333}}) {
        KeySummary summary;
        const std::string key = KeyOf(sheet, {}, step, &summary);
        // The first differing byte is reported, because printing two keys of over 200 KiB would
        // hide where they part.
        const auto differ = std::mismatch(key.begin(), key.end(), expected.begin(), expected.end());
        EXPECT_TRUE(key == expected)
            << "pushed " << step << ", first difference at byte " << (differ.first - key.begin())
            << ": " << key.substr(differ.first - key.begin(), 80);
        // Every row counts, those in the sample and those after it.
        EXPECT_EQ(summary.rows, rows);
    }
}

// Sheets of throws straight up, straight down, back along the ground and about them, for the
// three pairs that give an angle and no speed-from-angle trouble: the key's five numbers at every
// number of digits against the worked solution of the same row. Where the solution's answer
// shows a value as 0, a rounded key writes 0; at fifteen digits, as without digits, the key has
// the result fields' texts, tiny numbers where the program's π is rounded.
TEST(KeyDigits, ZerosWhereTheSolutionShowsThem) {
    using Q = Quantity;
    // A sheet as its header, the two quantities the columns stand for in that order, and its rows
    // of texts.
    struct Sheet {
        std::string header;
        Q first, second;
        std::vector<std::array<std::string, 2>> rows;
    };
    // Multiples of 90 degrees, where rounded π leaves tiny results, with 45 and 89,5 as ordinary
    // angles beside them.
    const std::vector<std::string> angles = {"90",  "180", "-90", "270",  "360",
                                             "450", "0",   "45",  "89,5", "-180"};
    std::vector<Sheet> sheets = {{"v0;angle", Q::InitialSpeed, Q::ThrowAngle, {}},
                                 {"angle;time", Q::ThrowAngle, Q::FlightTime, {}},
                                 {"height;angle", Q::MaxHeight, Q::ThrowAngle, {}}};
    for (const std::string& angle : angles) {
        // Speeds from small ones up to 8000, which the Dialects case shows to be an earth
        // satellite.
        for (const char* v0 : {"5", "9,8", "12,5", "20", "33,3", "250", "8000"}) {
            sheets[0].rows.push_back({v0, angle});
        }
        for (const char* t : {"0,5", "2", "3,7", "100"}) sheets[1].rows.push_back({angle, t});
        for (const char* h : {"1", "4,9", "20", "1000"}) sheets[2].rows.push_back({h, angle});
    }
    // Counts of the two cases the test means to reach, checked at the end so that neither branch
    // goes unexercised.
    long zeros = 0, tiny = 0;
    for (const Sheet& sheet : sheets) {
        std::string text = sheet.header + "\n";
        for (const auto& row : sheet.rows) text += row[0] + ";" + row[1] + "\n";
        // The first entry is no rounding at all, then every allowed number of significant digits.
        std::vector<std::optional<int>> digitsToTry = {std::nullopt};
        for (int d = kMinSignificantDigits; d <= kMaxSignificantDigits; ++d)
            digitsToTry.push_back(d);
        for (const std::optional<int> digits : digitsToTry) {
            KeyOptions options;
            options.digits = digits;
            std::vector<CsvRecord> records;
            // The key is parsed back with the same CSV reader, so quoting does not affect the
            // field texts compared.
            CsvReader reader(';');
            const auto keep = [&](const CsvRecord& record) { records.push_back(record); };
            reader.Push(AnswerKeyOf(text, options), keep);
            reader.Finish(keep);
            // One record for the header and one for each row. Empty rows are skipped, but none of
            // these rows is empty.
            ASSERT_EQ(records.size(), sheet.rows.size() + 1);
            for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
                const auto& [text1, text2] = sheet.rows[r];
                SCOPED_TRACE(sheet.header + ": " + text1 + ";" + text2 + " at " +
                             (digits ? std::to_string(*digits) : "no") + " digits");
                // The worked solution of the same texts, with separators of decimal comma and
                // point grouping.
                const WorkedSolution solution =
                    Explain(sheet.first, sheet.second, text1, text2, {',', '.'});
                // Rows that end with a message are skipped; their key rows are tested elsewhere.
                if (solution.kind != SolutionKind::Computed) continue;  // a message, as tested
                // The values the solution's answer shows as 0.
                std::array<bool, kQuantityCount> shownZero{};
                // The school form at the key's number of digits. With no digits, it uses the
                // default for school solutions.
                const SchoolSolution school = WriteSchoolSolution(
                    solution, {digits.value_or(kSchoolSignificantDigits), Audience::CommandLine});
                for (const SolutionSection& section : school.sections) {
                    // Only values shown in the Ответ section count, and only those not given and
                    // written as "0".
                    if (section.heading != "Ответ:") continue;
                    for (const SolutionLine& line : section.lines) {
                        for (const ShownItem& item : line.values) {
                            const std::optional<Q> q = QuantityOf(item.shown);
                            if (q && !item.given && item.value.number == "0") {
                                shownZero[static_cast<std::size_t>(*q)] = true;
                            }
                        }
                    }
                }
                const CsvRecord& key = records[r + 1];
                for (std::size_t q = 0; q < kQuantityCount; ++q) {
                    // The two given columns come first, so quantity q's column is field 2 + q, in
                    // the order of Quantity's values.
                    const std::string& got = key.fields[2 + q];
                    const std::string& program = solution.results[q];
                    // Unrounded and at maximum digits the key must have the result field's text. A
                    // field that is not "0" where the solution shows 0 is counted as a tiny number
                    // kept.
                    if (!digits || *digits == kMaxSignificantDigits) {
                        EXPECT_EQ(got, program) << q;
                        tiny += shownZero[q] && program != "0";
                    } else if (shownZero[q]) {
                        EXPECT_EQ(got, "0") << q << ", the result field " << program;
                        zeros += program != "0";
                    } else {
                        // Every other value is rounded to the same digits by the sheet's own
                        // formatter.
                        EXPECT_EQ(got, SheetText(solution.values[q], *digits, {',', '.'})) << q;
                    }
                }
            }
        }
    }
    // Zeros written where the result fields have tiny numbers, and tiny numbers kept.
    EXPECT_GT(zeros, 100);
    EXPECT_GT(tiny, 10);
}

// All ASCII for longer than the first 64 KiB: the first row with other bytes decides the
// encoding, for JSON and CSV alike (a UTF-8 key, the Windows-1251 row in it as UTF-8).
TEST(KeyLongSheet, TheFirstRowWithOtherBytesDecides) {
    // About 100 KiB of ASCII rows, so no byte outside ASCII falls within the first 64 KiB.
    std::string ascii = "name;v0;angle\n";
    while (ascii.size() < 100 * 1024) ascii += "x;20;30\n";
    const std::string ivanov1251 = "\xC8\xE2\xE0\xED\xEE\xE2;20;30\n";  // Иванов
    for (const std::size_t step : {std::size_t{1} << 20, std::size_t{4096}}) {
        // The Windows-1251 row comes first, so that code page is chosen. The JSON has no
        // replacement character, and the name is converted to UTF-8.
        const std::string json = KeyOf(ascii + ivanov1251 + "Пётр;20;30\n", Json(), step);
        EXPECT_EQ(json.find("\xEF\xBF\xBD"), std::string::npos) << "U+FFFD in JSON";
        EXPECT_NE(json.find("\"carried\":{\"name\":\"Иванов\"}"), std::string::npos);
        // With the UTF-8 row first, UTF-8 is chosen. The later code-page row cannot be decoded,
        // and its name starts with U+FFFD.
        const std::string utf8Rows = KeyOf(ascii + "Пётр;20;30\n" + ivanov1251, Json(), step);
        EXPECT_NE(utf8Rows.find("\"carried\":{\"name\":\"Пётр\"}"), std::string::npos);
        EXPECT_NE(utf8Rows.find("\"carried\":{\"name\":\"\xEF\xBF\xBD"), std::string::npos)
            << "decided UTF-8: a Windows-1251 row after it is not UTF-8";
        // The CSV key is in UTF-8, with the code-page row converted into it.
        const std::string csv = KeyOf(ascii + ivanov1251, {}, step);
        EXPECT_NE(csv.find("\nИванов;20;30;20;30;"), std::string::npos);
    }
}

// A writer takes the key in blocks as it is made, not all at the end.
TEST(KeyWriterBlocks, HandedOverAsTheSheetComes) {
    // Records the size of each block handed over and the bytes joined, to compare with the key
    // made in one call.
    struct Blocks : KeyWriter {
        std::vector<std::size_t> sizes;
        std::string all;
        void Write(std::string_view bytes) override {
            sizes.push_back(bytes.size());
            all += bytes;
        }
    } writer;
    std::string sheet = "v0;angle\n";
    // 20000 rows of six bytes, about 120 KB, pushed in 1000-byte pieces.
    for (int i = 0; i < 20000; ++i) sheet += "20;30\n";
    AnswerKey key;
    for (std::size_t at = 0; at < sheet.size(); at += 1000) {
        key.Push(std::string_view(sheet).substr(at, 1000), writer);
    }
    key.Finish(writer);
    // Blocks joined in order must give the same bytes as the key of the whole sheet.
    EXPECT_EQ(writer.all, AnswerKeyOf(sheet, {}));
    // More than five blocks shows the key was handed over while the sheet was coming in, not held
    // until Finish.
    ASSERT_GT(writer.sizes.size(), 5u);
    // The last block, written at Finish, may be smaller. Each earlier block reaches kBlock and
    // passes it by less than 200 bytes, which is room for one of these rows.
    for (std::size_t i = 0; i + 1 < writer.sizes.size(); ++i) {
        EXPECT_GE(writer.sizes[i], AnswerKey::kBlock);
        EXPECT_LT(writer.sizes[i], AnswerKey::kBlock + 200);  // a block and at most one row
    }
}

}  // namespace
}  // namespace zenovar::keys
