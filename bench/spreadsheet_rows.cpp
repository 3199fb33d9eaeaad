// SPDX-License-Identifier: MIT
// One step of bench/spreadsheet.sh, run under GNU time for its processor time and peak memory:
//   spreadsheet_rows write ods|xlsx sheet|key ROWS FILE   writes ROWS rows (and a header)
//   spreadsheet_rows read FILE                            reads every row
// A "sheet" row is a teacher's variant (№, speed, angle); a "key" row is an answer key's
// (those three, five results, the verdict, an empty message): numbers with their shown text, as
// Calc writes them, and one distinct text.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "keys/spreadsheet/shortest_decimal.h"
#include "keys/spreadsheet/spreadsheet_reader.h"
#include "keys/spreadsheet/spreadsheet_writer.h"

namespace {

using namespace zenovar::keys::spreadsheet;

class BenchRows : public RowSource {
public:
    BenchRows(long rows, bool key) : rows_(rows), key_(key) {}

    bool Next(std::vector<Cell>& cells) override {
        cells.clear();
        if (made_ > rows_) return false;
        if (made_++ == 0) {
            for (const char* header : {"№ варианта", "Скорость, м/с", "Угол, °"}) {
                cells.push_back(Cell::OfText(header));
            }
            if (key_) {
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
        if (key_) {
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
    bool key_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "write") == 0) {
        const SheetKind kind = std::strcmp(argv[2], "ods") == 0 ? SheetKind::Ods : SheetKind::Xlsx;
        BenchRows rows(std::atol(argv[4]), std::strcmp(argv[3], "key") == 0);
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
    std::fprintf(stderr, "usage: %s write ods|xlsx sheet|key ROWS FILE | read FILE\n", argv[0]);
    return 2;
}
