// SPDX-License-Identifier: MIT
#pragma once
// Dates and times between the texts OpenDocument stores (ISO 8601) and the day numbers both
// spreadsheet formats count: days since 1899-12-30, the time of day as the fraction.
//
// clang-format off
//   DayNumberOfDate("2024-01-05")           == 45296
//   DayNumberOfDate("2024-01-05T12:00:00")  == 45296.5      (a zone suffix "Z", "+03:00" is ignored)
//   DayNumberOfDate("1899-12-30")           == 0
//   DayNumberOfDate("5 января")             == nullopt
//   DaysOfDuration("PT12H30M00S")           == 0.520833…    DaysOfDuration("-P1DT6H") == -1.25
//   DateOfDayNumber(45296.5)                == "2024-01-05T12:00:00"   (whole seconds)
//   DurationOfDays(0.5208333333)            == "PT12H30M00S"
// clang-format on

#include <optional>
#include <string>
#include <string_view>

namespace zenovar::keys::spreadsheet {

std::optional<double> DayNumberOfDate(std::string_view iso);
std::optional<double> DaysOfDuration(std::string_view iso);
std::string DateOfDayNumber(double days);
std::string DurationOfDays(double days);

}  // namespace zenovar::keys::spreadsheet
