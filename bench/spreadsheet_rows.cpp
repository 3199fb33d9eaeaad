// SPDX-License-Identifier: MIT
// One step of bench/spreadsheet.sh, run under GNU time for its processor time and peak memory:
//   spreadsheet_rows write ods|xlsx sheet|key|names ROWS FILE   writes ROWS rows and a header
//   spreadsheet_rows write shared names ROWS FILE               the same as an .xlsx with a
//                                                               shared-strings table (as Calc
//                                                               and Excel save), by libxlsxwriter
//   spreadsheet_rows read FILE                                  reads every row
// A "sheet" row is a teacher's variant (№, speed, angle); a "key" row is an answer key's
// (those three, five results, the verdict, an empty message), its one text the same in every
// row; a "names" row a variant with a pupil's name, a text of its own in every row.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <xlsxwriter.h>

#include "keys/spreadsheet/shortest_decimal.h"
#include "keys/spreadsheet/spreadsheet_reader.h"
#include "keys/spreadsheet/spreadsheet_writer.h"

namespace {

using namespace zenovar::keys::spreadsheet;

class BenchRows : public RowSource {
public:
    enum class Shape { Sheet, Key, Names };
    BenchRows(long rows, Shape shape) : rows_(rows), shape_(shape) {}

    bool Next(std::vector<Cell>& cells) override {
        cells.clear();
        if (made_ > rows_) return false;
        if (made_++ == 0) {
            for (const char* header : {"№ варианта", "Скорость, м/с", "Угол, °"}) {
                cells.push_back(Cell::OfText(header));
            }
            if (shape_ == Shape::Names) cells.push_back(Cell::OfText("Ученик"));
            if (shape_ == Shape::Key) {
                for (const char* header :
                     {"Начальная скорость, м/с", "Угол броска, °", "Время полёта, с",
                      "Дальность полёта, м", "Максимальная высота, м", "Вывод", "Сообщение"}) {
                    cells.push_back(Cell::OfText(header));
                }
            }
            return true;
        }
        const double speed = 5 + static_cast<double>(made_ % 600) / 10;
        const double angle = 10 + static_cast<double>(made_ % 70);
        Add(cells, static_cast<double>(made_ - 1));
        Add(cells, speed);
        Add(cells, angle);
        if (shape_ == Shape::Names) {
            cells.push_back(Cell::OfText("Ученик " + std::to_string(made_ * 7919 % 1000003)));
        }
        if (shape_ == Shape::Key) {
            Add(cells, speed);
            Add(cells, angle);
            for (const double result : {speed / 9.8, speed * speed / 9.8, speed * speed / 19.6}) {
                Add(cells, result);
            }
            cells.push_back(Cell::OfText("Тело упадет  на Землю"));
        }
        return true;
    }

private:
    static void Add(std::vector<Cell>& cells, double value) {
        cells.push_back(Cell::OfNumber(value, ShortestDecimal(value, ',')));
    }

    long rows_, made_ = 0;
    Shape shape_;
};

}  // namespace

// The rows as an .xlsx whose texts are in a shared-strings table: libxlsxwriter keeping the
// whole sheet in memory, as Calc and Excel save.
int WriteShared(BenchRows& rows, const char* path) {
    lxw_workbook* book = workbook_new(path);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    std::vector<Cell> cells;
    for (lxw_row_t row = 0; rows.Next(cells); ++row) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const auto column = static_cast<lxw_col_t>(i);
            if (cells[i].kind == CellKind::Text) {
                worksheet_write_string(sheet, row, column, cells[i].text.c_str(), nullptr);
            } else {
                worksheet_write_number(sheet, row, column, cells[i].number, nullptr);
            }
        }
    }
    return workbook_close(book) == LXW_NO_ERROR ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "write") == 0) {
        const std::string shape = argv[3];
        BenchRows rows(std::atol(argv[4]), shape == "key"     ? BenchRows::Shape::Key
                                           : shape == "names" ? BenchRows::Shape::Names
                                                              : BenchRows::Shape::Sheet);
        if (std::strcmp(argv[2], "shared") == 0) return WriteShared(rows, argv[5]);
        const SheetKind kind = std::strcmp(argv[2], "ods") == 0 ? SheetKind::Ods : SheetKind::Xlsx;
        const WriteResult result = WriteSpreadsheet(argv[5], kind, rows, {"Ключ"});
        if (result.status != WriteResult::Status::Written) {
            std::fprintf(stderr, "%s\n", WriteErrorText(result, argv[5], false).c_str());
            return 1;
        }
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "read") == 0) {
        SpreadsheetError error;
        auto reader = OpenSpreadsheetFile(argv[2], error);
        if (!reader) {
            std::fprintf(stderr, "%s\n", SpreadsheetErrorText(error, argv[2], false).c_str());
            return 1;
        }
        SheetRow row;
        long rows = 0, cells = 0;
        while (reader->Next(row)) {
            ++rows;
            cells += static_cast<long>(row.cells.size());
        }
        if (reader->Error()) {
            std::fprintf(stderr, "%s\n",
                         SpreadsheetErrorText(reader->Error(), argv[2], false).c_str());
            return 1;
        }
        std::printf("%ld %ld\n", rows, cells);
        return 0;
    }
    std::fprintf(stderr, "usage: %s write ods|xlsx|shared sheet|key|names ROWS FILE | read FILE\n",
                 argv[0]);
    return 2;
}
