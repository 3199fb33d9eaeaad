// SPDX-License-Identifier: MIT
#pragma once
// Which quantity a column of a sheet holds, from its header as teachers write it.
//
// A header is compared in words: letters in any case (А and а, V and v, Α and α), ё as е,
// subscript digits as digits (v₀ is v0), a stress mark or "_" dropped (h_max is hmax); what
// stands in brackets and everything after the first comma dropped (units: "(м/с)", ", °");
// any other sign separates words; then unit words at the end (м, с, м/с, сек, град, градусах,
// m, s, deg, …, and a "в" or "in" before them) dropped while another word is left.
// The header names a quantity when its words are that quantity's symbol or main word (at least
// one, none of another quantity's) and words that go with them:
//
// clang-format off
//   quantity   symbols                    main words                         words that go with them
//   v0         v0 vo v υ0                 скорост… speed… velocit…           начальн… нач бросан… броск… вылет…
//                                                                            запуск… тел… модул… initial launch
//                                                                            start… throw…
//   angle      α α0 alpha альфа           угол угл… angle…                   броск… бросан… вылет… запуск… наклон…
//                                                                            к с горизонт… launch throw… elevation of
//   time       t                          врем… time… duration               полет… движен… тел… в полн… общ…
//                                                                            flight of total
//   range      s l smax lmax              дальност… расстоян… range          полет… броск… бросан… тел… горизонт…
//                                         distance                           по макс… max… flight horizontal of throw…
//   height     h hmax ymax                высот… height                      макс… наибольш… наивысш… max… подъем…
//                                                                            полет… тел… of flight
// ("скорост…": a word that begins so: скорость, скорости.)
//
//   "Начальная скорость, м/с"  "v₀, м/с"  "V0"  "начальной скорости (м/с)"  "Скорость v0 (м/с)"  -> v0
//   "Угол броска, °"  "α"  "угол к горизонту"  "Угол, градусы"  "угла броска (градусы)"        -> angle
//   "Время полёта, с"  "t, с"  "t с"  "ВРЕМЯ"                                                 -> time
//   "Дальность полёта, м"  "S, м"  "L"  "Расстояние"                                          -> range
//   "Максимальная высота подъёма, м"  "h, м"  "h_max"  "Наибольшая высота"                    -> height
//   "№ варианта"  "Фамилия"  "Время сдачи"  "Скорость и угол"  "угловая скорость"  ""         -> none
// clang-format on

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "solver/quantity.h"

namespace zenovar::keys {

// The words of one quantity; a word ending in '*' stands for every word that begins so.
struct HeaderWords {
    Quantity quantity;
    std::vector<std::string_view> symbols;
    std::vector<std::string_view> mainWords;
    std::vector<std::string_view> companions;
};

const std::array<HeaderWords, 5>& HeaderWordTable();

// A header taken apart: its words before the first comma outside brackets, folded as they are
// compared, with the bytes each stands on; the texts in its brackets; the text after the first
// comma outside brackets (bracketed parts left out); and where the words that are units at the
// end begin (with a "в" or "in" before them), the first word always kept:
//   "Угол броска в градусах (α), °" -> words угол броска в градусах, unitsFrom 2,
//                                      bracketed "α", afterComma " °"
struct HeaderText {
    std::vector<std::string> words;
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // [begin, end) of each word
    std::size_t unitsFrom = 0;
    std::vector<std::string_view> bracketed;
    std::string afterComma;
};
HeaderText SplitHeader(std::string_view header);

// True when `word` (folded) is `entry`, or begins as `entry` says when it ends in '*'.
bool Matches(std::string_view word, std::string_view entry);

// The character as a header's words have it: small letters, ё as е, subscript digits as digits;
// 0 for a character that is dropped, ' ' for one that separates words.
char32_t Folded(char32_t c);

// True when `word` (folded) is a unit's word that may end a header: "м", "сек", "градусах".
bool IsUnitWord(std::string_view word);

// The words of `header` (UTF-8) as they are compared, units dropped:
//   "Время полёта, с" -> {"время", "полета"};   "t с" -> {"t"};   "v₀ (м/с)" -> {"v0"}
std::vector<std::string> WordsOfHeader(std::string_view header);

// The quantity `header` (UTF-8) names, or none.
std::optional<Quantity> QuantityOfHeader(std::string_view header);

// True when `text` (UTF-8) has a Cyrillic letter.
bool HasCyrillicLetter(std::string_view text);

}  // namespace zenovar::keys
