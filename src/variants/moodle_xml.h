// SPDX-License-Identifier: MIT
#pragma once
// A set of variants as a Moodle XML quiz (UTF-8), written with libxml2's xmlTextWriter: a
// category question naming the set's title, then one embedded-answers (cloze) question per
// variant, its problem and one NUMERICAL field per found quantity (variants/quiz_fields.h), units
// in the text, the answers in the general feedback.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <quiz>
//     <question type="category">
//       <category><text>$course$/top/Бросок под углом к горизонту: v₀ и α, 30 вариантов, зерно
//       7</text></category> <info format="html"><text>…the seed and the command line that make the
//       set again…</text></info>
//     </question>
//     <question type="cloze">
//       <name><text>Вариант 1</text></name>
//       <questiontext format="html"><text><![CDATA[<p>Вариант 1. Тело бросили …</p>
//         <p>Время полёта t = {1:NUMERICAL:=2.11:0.005} с<br>…</p>]]></text></questiontext>
//       <generalfeedback format="html"><text><![CDATA[<p>t ≈ 2,11 с;
//       …</p>]]></text></generalfeedback> <penalty>0.3333333</penalty> <hidden>0</hidden>
//     </question>
//     …
//   </quiz>
//
// From the speed and the range a field has two right answers: {1:NUMERICAL:=23.7:0.05~=66.3:0.05}.

#include <string>

#include "variants/variant_generator.h"

namespace zenovar::variants {

std::string MoodleXml(const VariantSet& set);

}  // namespace zenovar::variants
