#pragma once
// The compute command, as a function of the two list positions and the two value texts.
// It returns what the window has to do, in order; it knows nothing of widgets.

#include <array>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace zenovar {

inline const char* const kEnterData = "Введите данные";
inline const char* const kCannotCompute = "Невозможно вычислить";

struct SolveAction {
    enum class Kind {
        Focus,    // give value field `field` (1 or 2) the keyboard focus
        Message,  // show `text` in the modal message box
        Results,  // write `results` into the five result fields (V0, A0, T, S, H)
        Fail,     // raise `failure` (always the last action)
    };
    Kind kind;
    int field = 0;
    std::string text;
    std::array<std::string, 5> results;
    std::exception_ptr failure;
};

// p1, p2: positions of the first and second list (0..4, -1 for none; anything else is none).
// text1, text2: the texts of the first and second value field, untrimmed.
// Conversion and arithmetic failures end the plan with a Fail action; the failure's message is
// that of the EConvertError / EDivByZero / EInvalidOp / EOverflow it carries.
std::vector<SolveAction> Solve(int p1, int p2, std::string_view text1, std::string_view text2);

}  // namespace zenovar
