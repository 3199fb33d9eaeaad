// SPDX-License-Identifier: MIT
// A long seeded run of random user input over the main window and the help window: keys of
// every kind (control characters, Cyrillic, emoji, combining marks), clicks on every control,
// list picks, pasted texts up to a megabyte, computes, clears and help. Every message box and
// error box is answered as it appears. After every compute the five result fields and the boxes
// shown are checked against the reference implementation of the compute command; after every
// step the fields and the lists are checked against what the input could have done to them.
//
//   ZENOVAR_STRESS_SEED   the seed (default 20261215)
//   ZENOVAR_STRESS_STEPS  the number of steps (default 2500)
//   ZENOVAR_STRESS_TRACE  when set, every event is printed as it is sent
//
// A failure prints the seed, the step and the last events; the same seed and step count replay
// the same run.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHash>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "app/application.h"
#include "app/startup.h"
#include "numtext/format_settings.h"
#include "reference_solver.h"
#include "solver/real.h"
#include "support/box_watcher.h"
#include "support/program_windows.h"
#include "ui/controls/picture_box.h"
#include "ui/windows/help_window.h"
#include "ui/windows/main_window.h"

using namespace zenovar;
using zenovar::test::BoxWatcher;
using zenovar::test::kErrorBoxTail;

namespace {

// Drives the main window and the help window with a long seeded series of random user steps, and
// checks the program's state after each one. Run creates a BoxWatcher that answers every message
// box and hooks the three buttons' signals, so that a compute is checked against the reference
// solver as soon as it finishes. It then loops: take a Snapshot, reset the per-step record, call
// Step, and compare the new state with the old one in CheckStep. Step picks one weighted action,
// and every event it sends goes through Deliver, which records the event for the failure report
// and keeps expected_ up to date. Check stores only the first failure, and the loop ends once one
// is stored.
constexpr quint64 kDefaultSeed = 20261215;
constexpr int kDefaultSteps = 2500;
constexpr int kMegabyte = 1 << 20;

// An unset, empty or non-numeric variable gives the fallback, so ZENOVAR_STRESS_STEPS=abc runs the
// default 2500 steps.
quint64 EnvNumber(const char* name, quint64 fallback) {
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

QString Preview(const QString& text) {
    QString shown;
    for (QChar c : text.left(40)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.isSurrogate())
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        else
            shown += c;
    }
    // The ellipsis marks a cut text; the count after it is always the full length.
    if (text.size() > 40) shown += QStringLiteral("…");
    return QStringLiteral("\"%1\" (%2 chars)").arg(shown).arg(text.size());
}

QString Name(QObject* object) {
    if (!object) return QStringLiteral("(none)");
    QString name = object->objectName();
    // An unnamed object falls back to its class name, so reports still say what kind of control
    // was hit.
    if (name.isEmpty()) name = QString::fromLatin1(object->metaObject()->className());
    return name;
}

// The only characters CheckStep lets typing add to a value field.
bool IsEnteredCharacter(QChar c) { return (c >= u'0' && c <= u'9') || c == u','; }

// Whether `after` could come from `before` by deleting characters and inserting only digits
// and commas: no other character may appear more often than before.
bool OnlyDigitsAndCommasAdded(const QString& before, const QString& after) {
    // Every character that is not a digit or a comma adds one to its count from `before` and
    // spends one in `after`; a count below zero means it was added. "1,5e" to "15e" holds because
    // only the comma went, while "1,5" to "1,5e" fails because 'e' drops to -1.
    QHash<char16_t, int> count;
    for (QChar c : before)
        if (!IsEnteredCharacter(c)) ++count[c.unicode()];
    for (QChar c : after)
        if (!IsEnteredCharacter(c) && --count[c.unicode()] < 0) return false;
    return true;
}

// Whether the extended arithmetic really has a 64-bit mantissa here. Under valgrind the x87
// unit's is done in double precision, and neither the program nor the reference computes what
// they compute on the processor: then the computes are run and answered but their results are
// not compared.
bool ExtendedArithmetic() {
    // 1 + 2^-63 differs from 1 only when the mantissa holds 64 bits; with 53 bits the sum rounds
    // back to 1 and the bit patterns compare equal.
    const Real one = 1;
    const Real tiny = Extended::FromBits({false, kExponentBias - 63, kTopMantissaBit});  // 2^-63
    return !SameBits((one + tiny).value(), one.value());
}

// The state that a check compares: both lists' positions, both value texts, the five result texts,
// and how many boxes the watcher had seen at that moment.
struct Snapshot {
    int p1 = -1;
    int p2 = -1;
    QString text1;
    QString text2;
    QStringList results;
    qsizetype boxes = 0;
};

// Owns the random generators, the event record and the per-step bookkeeping. Box answers draw from
// boxRng_, not rng_, so how many boxes appear never shifts the choices of later steps.
class Stress : public QObject {
public:
    // Both generators start from the one seed; the box generator's seed is masked so that its
    // sequence differs from the steps'.
    Stress(quint64 seed, int steps)
        : seed_(seed), steps_(steps), rng_(seed), boxRng_(seed ^ 0x5eed) {}

    QString failure;  // empty while every check holds

    // Counters for the summary printed at the end of Run; no check reads them.
    struct Figures {
        int events = 0;
        int computes = 0;
        int computesWithResults = 0;
        int failuresShown = 0;
        int leftOpen = 0;
        int clears = 0;
        int helps = 0;
        int pastes = 0;
        qsizetype largestPaste = 0;
        int picks = 0;
    } figures;

    void Run();

    // Every box the watcher has seen since Run created it; per-step and per-compute windows are
    // index ranges into this list.
    qsizetype BoxCount() const { return boxes_->seen.size(); }

private:
    // --- randomness ---------------------------------------------------------------------------
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    // One draw of Below(100): Chance(20) is true for the draws 0 to 19.
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        // Draws an index in [0, size) with equal chance for each element.
        return items[Below(static_cast<int>(items.size()))];
    }

    QString NumberLikeText();
    QString WildText(int maxLength);
    QString RandomBytesText(int length);
    QString PasteText();

    // --- sending events -------------------------------------------------------------------------
    void Trace(const QString& what);
    // pickedList 1 or 2 names the list whose open popup this event picks from, and pickedRow names
    // the row; 0 means no pick. navigation marks a key that may move a closed list's selection.
    void Deliver(const QString& what, const std::function<void()>& send, int pickedList = 0,
                 int pickedRow = -1, bool navigation = false);
    // An empty text sends a plain key click; a given text is sent with the key as it is.
    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {},
             const QString& text = {});
    void TypeText(QWidget* target, const QString& text);
    void Click(QWidget* target, QPoint at = {}, bool twice = false);
    QWidget* KeyTarget() const;
    void ActivateMain();

    // --- steps
    // ------------------------------------------------------------------------------------
    void Step();
    void TypeValue();
    void RandomKeys();
    void TypeWild();
    void CommitInputMethodText();
    void Paste();
    void PickWithMouse();
    void PickWithKeyboard();
    void StepThroughClosedList();
    void TypeListText();
    void ClickSomething();
    void ComputeByClick();
    void ComputeByEnter();
    void SolveAProblem();
    void PickEntry(TComboBox* list);
    void ClearFields();
    void ShowHelp();
    void CloseHelp();
    void AnswerOpenList(TComboBox* list, bool openedByMouse = false);

    // --- checks
    // -----------------------------------------------------------------------------------
    Snapshot Take() const;
    void Check(bool ok, const QString& what);
    void CheckCompute(const Snapshot& before);
    void CheckStep(const Snapshot& before, const QStringList& listTextsBefore);
    void CheckEventLoopRuns();

    // 1 gives the first list and any other number the second; callers use 1 and 2, which match
    // expected_[1] and expected_[2].
    TComboBox* List(int which) const { return which == 1 ? Form1->ComboBox1 : Form1->ComboBox2; }
    TEdit* Value(int which) const { return which == 1 ? Form1->Edit1 : Form1->Edit2; }
    QStringList Results() const;

    quint64 seed_;
    int steps_;
    // The step now running, named in trace lines and failure reports.
    int step_ = 0;
    std::mt19937_64 rng_;
    std::mt19937_64 boxRng_;  // the answers to the boxes, apart from the steps' own choices
    std::unique_ptr<BoxWatcher> boxes_;
    // The newest 40 trace lines, printed with a failure.
    std::deque<QString> recent_;
    bool trace_ = qEnvironmentVariableIsSet("ZENOVAR_STRESS_TRACE");
    // Decided once per run; when false, a compute check only checks that the event loop still
    // runs.
    bool compareWithReference_ = ExtendedArithmetic();

    // The lists' selected positions as the input so far must have left them.
    int expected_[3] = {0, 0, 1};

    // What happened during the current step.
    qsizetype accountedBoxes_ = 0;  // the boxes shown up to the last checked compute
    // Computes finished in the current step; nonzero allows the results to change.
    int computed_ = 0;
    // Clears finished in the current step; nonzero allows the value fields and the results to
    // change.
    int cleared_ = 0;
    // The state at Button1's press, taken by the click handler; empty when no press came first.
    std::optional<Snapshot> atPress_;
    // Set by a paste step: pasted text may bring any character into a field, so the
    // digits-and-commas check is skipped for that step.
    bool pasted_ = false;
    // Reset at each step; CheckStep accepts a changed value field or list text only for a widget
    // in this set.
    QSet<QWidget*> keyed_;  // the widgets that received key or input-method events
};

// ---------------------------------------------------------------------------------------------
// Texts

QString Stress::NumberLikeText() {
    // Hand-picked texts at the edges of number parsing: bare commas and exponents, huge and tiny
    // exponents, special-value words, signs, leading and trailing blanks, a point in place of the
    // comma, and long digit runs.
    static const std::vector<QString> awkward = {
        "0",        "0,0",       ",",
        "1e",       "1e+",       "1e-",
        "e5",       "1,5e3",     "1,2,3",
        "9,8",      "7910",      "7909,999",
        "11200",    "16650",     "90",
        "180",      "45",        "1e5000",
        "1e-5000",  "3,6e-4951", "Inf",
        "-inf",     "NaN",       "-0",
        "+1,5",     " 1",        "1 ",
        "\t2,5",    "1.5",       "0001,2500",
        "20000000", "1e20",      "123456789012345678901234567890"};
    // One call in five returns an awkward text; the rest build digits, perhaps a comma fraction,
    // perhaps an exponent.
    if (Chance(20)) return Pick(awkward);
    QString text;
    // Usually 1 to 5 integer digits, one time in ten 1 to 30.
    const int digits = 1 + Below(Chance(10) ? 30 : 5);
    for (int i = 0; i < digits; ++i) text += QChar(u'0' + Below(10));
    if (Chance(50)) {
        text += u',';
        // 0 to 5 fraction digits, so a bare trailing comma such as "12," occurs.
        const int fraction = Below(6);
        for (int i = 0; i < fraction; ++i) text += QChar(u'0' + Below(10));
    }
    // Exponents 0 to 39, negative half the time, as in "7,25e-13".
    if (Chance(8))
        text += QStringLiteral("e") + (Chance(50) ? "-" : "") + QString::number(Below(40));
    return text;
}

QString Stress::WildText(int maxLength) {
    // Pieces chosen to stress text handling: Cyrillic letters and phrases, emoji with a skin tone
    // and a flag, combining marks, zero-width and direction controls, special spaces, control
    // characters, NUL, lone surrogate halves, the replacement character, a byte-order mark, signs,
    // letters and digits.
    static const std::vector<QString> pieces = {"ж",
                                                "Ё",
                                                "щ",
                                                "й",
                                                "Значение",
                                                "угла броска (градусы)",
                                                "дальности полета (м)",
                                                "😀",
                                                "👍🏽",
                                                "🇷🇺",
                                                "e\u0301",
                                                "\u0301",
                                                "\u0336",
                                                "\u200d",
                                                "\u200b",
                                                "\u202e",
                                                "\u00a0",
                                                "\u2009",
                                                "中",
                                                "ا",
                                                "\t",
                                                "\n",
                                                "\r",
                                                "\x1b",
                                                "\x7f",
                                                "\b",
                                                QString(1, QChar(0)),
                                                QString(1, QChar(0xD800)),
                                                QString(1, QChar(0xDC00)),
                                                "\uFFFD",
                                                "\uFEFF",
                                                ".",
                                                ",",
                                                "-",
                                                "+",
                                                "e",
                                                "E",
                                                " ",
                                                "Inf",
                                                "NaN",
                                                "1",
                                                "2",
                                                "0",
                                                "9"};
    QString text;
    // The length counts UTF-16 units and pieces are added whole until it is reached, so the text
    // can run past it: a count of 1 and the piece "Значение" give 8 units.
    const int count = 1 + Below(maxLength);
    while (text.size() < count) text += Pick(pieces);
    return text;
}

// Turns random bytes into text in one of three ways: as UTF-8, where invalid sequences decode to
// replacement characters; as Latin-1, one character per byte; or as raw UTF-16 units, which can
// give lone surrogates. The last yields length / 2 units, so none for a length of 1.
QString Stress::RandomBytesText(int length) {
    QByteArray bytes(length, '\0');
    for (char& b : bytes) b = static_cast<char>(Below(256));
    switch (Below(3)) {
        case 0:
            return QString::fromUtf8(bytes);
        case 1:
            return QString::fromLatin1(bytes);
        default:
            return QString(reinterpret_cast<const QChar*>(bytes.constData()), length / 2);
    }
}

// One draw from 0 to 99 picks the kind: 35 in 100 number-like, 25 short wild text, 20 up to 64
// random bytes, 15 a long text of about 4096 units or up to 8192 bytes, and the last 5 up to a
// megabyte.
QString Stress::PasteText() {
    const int kind = Below(100);
    if (kind < 35) return NumberLikeText();
    if (kind < 60) return WildText(20);
    if (kind < 80) return RandomBytesText(1 + Below(64));
    if (kind < 95) return Chance(50) ? WildText(4096) : RandomBytesText(1 + Below(8192));
    // Up to a megabyte: a long run of digits (too long to be a number), or noise.
    const int length = 1 + Below(kMegabyte);
    // A single digit repeated: only digits, but far too many for any value.
    if (Chance(50)) return QString(length, QChar(u'0' + Below(10)));
    return RandomBytesText(length);
}

// ---------------------------------------------------------------------------------------------
// Sending events

void Stress::Trace(const QString& what) {
    // Every line is kept, and printed at once only when tracing is on; the deque keeps the 40
    // newest for the failure report.
    const QString line = QStringLiteral("step %1: %2").arg(step_).arg(what);
    if (trace_) std::fprintf(stderr, "%s\n", qPrintable(line));
    recent_.push_back(line);
    if (recent_.size() > 40) recent_.pop_front();
}

// Sends one event (or one short gesture) and updates what the lists must show: an entry picked
// from the open list, or a navigation key on the closed list, selects that entry; any other
// change of the list's text leaves it without a selection.
void Stress::Deliver(const QString& what, const std::function<void()>& send, int pickedList,
                     int pickedRow, bool navigation) {
    // Traced before sending, so the event that causes a failure is already the last line of the
    // report.
    Trace(what);
    ++figures.events;
    // Sized 3 so that indexes 1 and 2 match the list numbers; index 0 stays unused.
    QString textBefore[3];
    int indexBefore[3];
    for (int i : {1, 2}) {
        textBefore[i] = List(i)->currentText();
        indexBefore[i] = List(i)->currentIndex();
    }
    // The compute and clear handlers connected in Run run inside this call.
    send();
    for (int i : {1, 2}) {
        TComboBox* list = List(i);
        // A pick wins. Otherwise a navigation key on a keyed list whose index moved sets the new
        // index, and any other change of the shown text sets -1. Typing "ж" into ComboBox1 makes
        // expected_[1] -1, while Down moving it from 0 to 1 makes it 1.
        if (pickedList == i) {
            expected_[i] = pickedRow;
        } else if (navigation && keyed_.contains(list) && list->currentIndex() != indexBefore[i]) {
            expected_[i] = list->currentIndex();
        } else if (list->currentText() != textBefore[i]) {
            expected_[i] = -1;
        }
    }
}

// Where the keyboard's keys go: the open list, else the focus. The toolkit may leave the focus
// on a list that has just closed; keys never reach a hidden widget.
QWidget* Stress::KeyTarget() const {
    // Looks in order at a visible popup, then the visible application focus, then the focus of the
    // active window (or of the main window), and last at the window itself.
    if (QWidget* popup = QApplication::activePopupWidget(); popup && popup->isVisible())
        return popup;
    if (QWidget* focus = QApplication::focusWidget(); focus && focus->isVisible()) return focus;
    QWidget* window = QApplication::activeWindow();
    if (!window || !window->isVisible()) window = Form1;
    if (QWidget* focus = window->focusWidget(); focus && focus->isVisible()) return focus;
    return window;
}

QString KeyName(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    // The key sequence names the key and modifiers; a text adds its code points, such as " text
    // U+0031" for "1", so a NUL or a surrogate still prints readably.
    QString name = QKeySequence(key | modifiers).toString();
    if (!text.isEmpty()) {
        QString codes;
        for (char32_t c : text.toUcs4())
            codes += QStringLiteral(" U+%1").arg(uint(c), 4, 16, QChar(u'0'));
        name += QStringLiteral(" text") + codes;
    }
    return name;
}

void Stress::Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers,
                 const QString& text) {
    // The keys that step through a closed list, with whatever modifiers.
    const bool navigation = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                            key == Qt::Key_PageDown;
    // Recording the target in keyed_ lets Deliver accept a moved selection and lets CheckStep
    // accept a changed text.
    Deliver(
        QStringLiteral("key %1 -> %2").arg(KeyName(key, modifiers, text), Name(target)),
        [&] {
            keyed_.insert(target);
            // A given text goes with the key code unchanged, so any character can arrive under any
            // key.
            if (text.isEmpty())
                QTest::keyClick(target, key, modifiers);
            else
                QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
        },
        0, -1, navigation);
}

// Types each character as a key press with that character's text, as a keyboard of any
// script does.
void Stress::TypeText(QWidget* target, const QString& text) {
    // Each code point goes as one key event, so an emoji written as a surrogate pair is a single
    // key.
    for (char32_t c : text.toUcs4()) {
        Key(target, test::KeyForCharacter(c), {}, QString::fromUcs4(&c, 1));
        // Stops at the first failure, or once a key has opened a popup, because the rest would
        // land in the popup; Step then answers any open list.
        if (!failure.isEmpty() || QApplication::activePopupWidget()) return;
    }
}

// A null point makes QTest click the widget's centre; the trace then shows 0,0.
void Stress::Click(QWidget* target, QPoint at, bool twice) {
    Deliver(QStringLiteral("%1 %2 at %3,%4")
                .arg(twice ? "double-click" : "click", Name(target))
                .arg(at.x())
                .arg(at.y()),
            [&] {
                if (twice)
                    QTest::mouseDClick(target, Qt::LeftButton, {}, at.isNull() ? QPoint() : at);
                else
                    QTest::mouseClick(target, Qt::LeftButton, {}, at.isNull() ? QPoint() : at);
            });
}

// A click into the main window activates it first, as it does on a desktop.
void Stress::ActivateMain() {
    // Returns at once when the main window is already active, so most steps add no trace line
    // here.
    if (QApplication::activeWindow() == Form1) return;
    Trace(QStringLiteral("activate the main window"));
    Form1->activateWindow();
    // Waits up to 2 seconds; a failure here ends the run after this step.
    Check(QTest::qWaitForWindowActive(Form1, 2000),
          QStringLiteral("the main window did not become active"));
}

// ---------------------------------------------------------------------------------------------
// Steps

void Stress::TypeValue() {
    // A click at a random horizontal spot puts the cursor somewhere in the text; 60 in 100, Ctrl+A
    // then selects everything, so the typing replaces the text instead of being inserted into it.
    const int which = 1 + Below(2);
    ActivateMain();
    TEdit* field = Value(which);
    Click(field, QPoint(1 + Below(field->width() - 2), field->height() / 2));
    if (Chance(60)) Key(field, Qt::Key_A, Qt::ControlModifier);
    QString text = NumberLikeText();
    if (Chance(30)) text.replace(u',', u'.');  // a typed point becomes the decimal comma
    // Types into wherever the click left the focus, and falls back on the field itself.
    TypeText(QApplication::focusWidget() ? QApplication::focusWidget() : field, text);
}

void Stress::RandomKeys() {
    // Editing, navigation, activation and function keys, plus letters, punctuation and a digit to
    // combine with the modifiers below.
    static const std::vector<Qt::Key> keys = {
        Qt::Key_Return,    Qt::Key_Enter,  Qt::Key_Escape, Qt::Key_Tab,    Qt::Key_Backtab,
        Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,
        Qt::Key_Down,      Qt::Key_Home,   Qt::Key_End,    Qt::Key_PageUp, Qt::Key_PageDown,
        Qt::Key_Space,     Qt::Key_Insert, Qt::Key_F1,     Qt::Key_F2,     Qt::Key_F4,
        Qt::Key_A,         Qt::Key_C,      Qt::Key_V,      Qt::Key_X,      Qt::Key_Z,
        Qt::Key_Y,         Qt::Key_K,      Qt::Key_U,      Qt::Key_H,      Qt::Key_M,
        Qt::Key_J,         Qt::Key_W,      Qt::Key_E,      Qt::Key_Period, Qt::Key_Comma,
        Qt::Key_Minus,     Qt::Key_5};
    // With three empty entries an unmodified key comes 3 draws in 9, Ctrl alone 2 in 9, and each
    // other combination 1 in 9.
    static const std::vector<Qt::KeyboardModifiers> modifiers = {
        {},
        {},
        {},
        Qt::ShiftModifier,
        Qt::ControlModifier,
        Qt::ControlModifier,
        Qt::AltModifier,
        Qt::ControlModifier | Qt::ShiftModifier,
        Qt::ControlModifier | Qt::AltModifier};
    // 1 to 6 keys, stopping early on a failure.
    const int count = 1 + Below(6);
    for (int i = 0; i < count && failure.isEmpty(); ++i) {
        const Qt::Key key = Pick(keys);
        Qt::KeyboardModifiers mods = Pick(modifiers);
        // Shift+Insert pastes: that is the paste step's business.
        if (key == Qt::Key_Insert && (mods & Qt::ShiftModifier)) mods = {};
        // The target is looked up again for every key, because Tab or Escape may have moved the
        // focus.
        Key(KeyTarget(), key, mods);
        // A key that opened a popup ends the burst; Step closes the list before the step is
        // checked.
        if (QApplication::activePopupWidget()) return;
    }
}

// Wild text of about 12 units goes wherever keys go now: a field, a list, a button or the help
// window.
void Stress::TypeWild() { TypeText(KeyTarget(), WildText(12)); }

// An input-method event that carries only a commit string brings text in without any key event;
// the field is put in keyed_ so that its change counts as input.
void Stress::CommitInputMethodText() {
    ActivateMain();
    TEdit* field = Value(1 + Below(2));
    Click(field);
    const QString text = Chance(50) ? NumberLikeText() : WildText(10);
    Deliver(QStringLiteral("input method commits %1 -> %2").arg(Preview(text), Name(field)), [&] {
        keyed_.insert(field);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
    });
}

// The clipboard is filled only after the click and the optional Ctrl+A, then Shift+Insert pastes
// it; pasted_ lets the field take any characters this step.
void Stress::Paste() {
    ActivateMain();
    TEdit* field = Value(1 + Below(2));
    Click(field, QPoint(1 + Below(field->width() - 2), field->height() / 2));
    if (Chance(50)) Key(field, Qt::Key_A, Qt::ControlModifier);
    const QString text = PasteText();
    ++figures.pastes;
    figures.largestPaste = std::max(figures.largestPaste, text.size());
    Trace(QStringLiteral("clipboard gets %1").arg(Preview(text)));
    QGuiApplication::clipboard()->setText(text);
    pasted_ = true;
    // RandomKeys drops the modifiers from Insert, so this step is the only one that sends
    // Shift+Insert.
    Key(field, Qt::Key_Insert, Qt::ShiftModifier);
}

// Answers an open list: a few moves, then an entry picked with Enter or a click, or Escape.
void Stress::AnswerOpenList(TComboBox* list, bool openedByMouse) {
    QAbstractItemView* view = list->view();
    // Waits up to 2 seconds for the popup; a list that never opens fails and nothing more is sent
    // to it.
    if (!QTest::qWaitFor([&] { return view->isVisible(); }, 2000)) {
        Check(false, QStringLiteral("%1: the list did not open").arg(Name(list)));
        return;
    }
    // The list's number, for Deliver's pick bookkeeping.
    const int which = list == Form1->ComboBox1 ? 1 : 2;
    // Marking the list as keyed lets its text change in this step without failing CheckStep.
    keyed_.insert(list);
    static const std::vector<Qt::Key> moves = {Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                                               Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    // 0 to 3 moves of the highlight inside the open list.
    const int count = Below(4);
    for (int i = 0; i < count; ++i) {
        const Qt::Key key = Pick(moves);
        Deliver(QStringLiteral("key %1 -> open list of %2").arg(KeyName(key, {}, {}), Name(list)),
                [&] { QTest::keyClick(view, key); });
    }
    // A draw of 0 to 3 picks the highlighted row with Return, 4 to 7 clicks a random row, and 8 or
    // 9 closes with Escape and picks nothing.
    const int answer = Below(10);
    if (answer < 4) {
        // The highlighted row, read before Return, is the one expected to become selected.
        const int row = view->currentIndex().row();
        ++figures.picks;
        Deliver(
            QStringLiteral("key Return -> open list of %1 (row %2)").arg(Name(list)).arg(row),
            [&] { QTest::keyClick(view, Qt::Key_Return); }, which, row);
    } else if (answer < 8) {
        // The clicked row is drawn on its own, whatever row is highlighted.
        const int row = Below(list->count());
        ++figures.picks;
        // The entry's rectangle is taken before the click, in viewport coordinates.
        const QRect entry = view->visualRect(view->model()->index(row, 0));
        Deliver(
            QStringLiteral("click entry %1 of %2").arg(row).arg(Name(list)),
            [&] {
                // A list opened by a press ignores releases for a double-click interval,
                // the time a hand needs to reach an entry anyway.
                // On a busy machine the interval may not be over yet: click again.
                if (openedByMouse) QTest::qWait(QApplication::doubleClickInterval() + 10);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
                // Clicks up to 10 more times, one interval apart, while the popup stays open.
                for (int retry = 0; retry < 10 && view->isVisible(); ++retry) {
                    QTest::qWait(QApplication::doubleClickInterval());
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
                }
            },
            which, row);
    } else {
        Deliver(QStringLiteral("key Escape -> open list of %1").arg(Name(list)),
                [&] { QTest::keyClick(view, Qt::Key_Escape); });
    }
    // Whatever the answer, the list must close within 2 seconds.
    if (!QTest::qWaitFor([&] { return !view->isVisible(); }, 2000))
        Check(false, QStringLiteral("%1: the list did not close").arg(Name(list)));
}

// Clicks near the right edge, where the opening button sits, and answers the list as one opened by
// the mouse.
void Stress::PickWithMouse() {
    ActivateMain();
    TComboBox* list = List(1 + Below(2));
    Click(list, QPoint(list->width() - 6, list->height() / 2));  // the button that opens it
    AnswerOpenList(list, true);
}

// Opens the list with Alt+Down 70 in 100, or else with F4, after a click into its text.
void Stress::PickWithKeyboard() {
    ActivateMain();
    TComboBox* list = List(1 + Below(2));
    // x runs from 10 to width - 31, which keeps the click off the opening button.
    Click(list, QPoint(10 + Below(list->width() - 40), list->height() / 2));
    if (Chance(70))
        Key(list, Qt::Key_Down, Qt::AltModifier);
    else
        Key(list, Qt::Key_F4);
    AnswerOpenList(list);
}

// A click at x 10 focuses the list without opening it; each key then carries navigation, so
// Deliver takes a moved index as the new expectation.
void Stress::StepThroughClosedList() {
    ActivateMain();
    TComboBox* list = List(1 + Below(2));
    Click(list, QPoint(10, list->height() / 2));
    const int count = 1 + Below(3);
    for (int i = 0; i < count; ++i)
        Key(list,
            Pick(std::vector<Qt::Key>{Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown}));
}

void Stress::TypeListText() {
    // Exact copies of the entries' texts.
    static const std::vector<QString> entries = {
        "начальной скорости (м/с)", "угла броска (градусы)", "времени полета (сек)",
        "дальности полета (м)", "максимальной высоты полета (м)"};
    ActivateMain();
    TComboBox* list = List(1 + Below(2));
    Click(list, QPoint(10 + Below(list->width() - 40), list->height() / 2));
    if (Chance(60)) Key(list, Qt::Key_A, Qt::ControlModifier);
    // Often exactly an entry's text: typing it still leaves the list without a selection.
    TypeText(list, Chance(50) ? Pick(entries) : WildText(8));
}

// When help is shown, one time in five this clicks the help window or its picture, activating it
// first. Otherwise it clicks a random spot on a label, picture, field or list text in the main
// window. Either way, one time in five it double-clicks.
void Stress::ClickSomething() {
    const bool help = Form2->isVisible() && Chance(20);
    if (help) {
        if (QApplication::activeWindow() != Form2) {
            Trace(QStringLiteral("activate the help window"));
            Form2->activateWindow();
            Check(QTest::qWaitForWindowActive(Form2, 2000),
                  QStringLiteral("the help window did not become active"));
        }
        // The cast gives both branches of the conditional one type.
        QWidget* target = Chance(50) ? static_cast<QWidget*>(Form2) : Form2->Image1;
        Click(target, QPoint(1 + Below(target->width() - 2), 1 + Below(target->height() - 2)),
              Chance(20));
        return;
    }
    ActivateMain();
    // No button is in this list: computing, clearing and help each have their own steps and
    // checks.
    const std::vector<QWidget*> controls = {Form1,
                                            Form1->Image1,
                                            Form1->Image2,
                                            Form1->Label1,
                                            Form1->Label2,
                                            Form1->Label3,
                                            Form1->Label4,
                                            Form1->Label5,
                                            Form1->Label6,
                                            Form1->Label7,
                                            Form1->Edit1,
                                            Form1->Edit2,
                                            Form1->Edit3,
                                            Form1->Edit4,
                                            Form1->Edit5,
                                            Form1->Edit6,
                                            Form1->Edit7,
                                            Form1->ComboBox1->lineEdit(),
                                            Form1->ComboBox2->lineEdit()};
    QWidget* target = Pick(controls);
    // std::max keeps each range at least 1 for a widget narrower or lower than 3 pixels.
    Click(target,
          QPoint(1 + Below(std::max(1, target->width() - 2)),
                 1 + Below(std::max(1, target->height() - 2))),
          Chance(20));
}

// The click sends pressed and then clicked, so the handlers in Run take the snapshot at the press
// and check the compute after it.
void Stress::ComputeByClick() {
    ActivateMain();
    Click(Form1->Button1);
}

void Stress::ComputeByEnter() {
    ActivateMain();
    // Half the time Button1 is focused directly; otherwise two Tabs from ComboBox1 should reach
    // it, and the key goes wherever the focus really is.
    if (Chance(50)) {
        Trace(QStringLiteral("focus Button1"));
        Form1->Button1->setFocus();
    } else {
        // Tab from the first list: ComboBox1, ComboBox2, Button1.
        Click(Form1->ComboBox1, QPoint(10, 10));
        Key(Form1->ComboBox1, Qt::Key_Tab);
        Key(KeyTarget(), Qt::Key_Tab);
    }
    Key(KeyTarget(), Chance(50) ? Qt::Key_Return : Qt::Key_Enter);
}

// A whole problem the way a pupil enters one: both quantities picked, both values typed over
// whatever the fields held, then the compute button.
void Stress::PickEntry(TComboBox* list) {
    ActivateMain();
    if (Chance(50)) {
        Click(list, QPoint(list->width() - 6, list->height() / 2));
        AnswerOpenList(list, true);
    } else {
        Click(list, QPoint(10 + Below(list->width() - 40), list->height() / 2));
        Key(list, Qt::Key_Down, Qt::AltModifier);
        AnswerOpenList(list);
    }
}

void Stress::SolveAProblem() {
    for (int i : {1, 2})
        if (failure.isEmpty() && (List(i)->ItemIndex() < 0 || Chance(60))) PickEntry(List(i));
    for (int i : {1, 2}) {
        if (!failure.isEmpty() || Chance(5)) continue;  // now and then a field is left as it is
        ActivateMain();
        TEdit* field = Value(i);
        Click(field, QPoint(1 + Below(field->width() - 2), field->height() / 2));
        // Ctrl+A is always sent here, so the new value replaces the old one.
        Key(field, Qt::Key_A, Qt::ControlModifier);
        TypeText(QApplication::focusWidget() ? QApplication::focusWidget() : field,
                 NumberLikeText());
    }
    if (!failure.isEmpty()) return;
    // A failure in the steps above skips the compute; otherwise it is a click 70 in 100 and the
    // keyboard the rest.
    if (Chance(70))
        ComputeByClick();
    else
        ComputeByEnter();
}

// Clicks Button2 80 in 100, or else focuses it and presses Return or Space; the clicked handler in
// Run checks the cleared state.
void Stress::ClearFields() {
    ActivateMain();
    if (Chance(80)) {
        Click(Form1->Button2);
    } else {
        Trace(QStringLiteral("focus Button2"));
        Form1->Button2->setFocus();
        Key(Form1->Button2, Chance(50) ? Qt::Key_Return : Qt::Key_Space);
    }
}

// A click while help is already open must not make a second window: exactly one visible TForm2
// must be among the top-level widgets.
void Stress::ShowHelp() {
    ActivateMain();
    Click(Form1->Button3);
    Check(Form2->isVisible(), QStringLiteral("the help button did not show the help window"));
    int helpWindows = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<TForm2*>(window) && window->isVisible()) ++helpWindows;
    Check(helpWindows == 1, QStringLiteral("%1 help windows are open").arg(helpWindows));
}

// Does nothing while help is hidden; otherwise closes it directly, and the main window must stay
// shown.
void Stress::CloseHelp() {
    if (!Form2->isVisible()) return;
    Deliver(QStringLiteral("close the help window"), [] { Form2->close(); });
    Check(!Form2->isVisible() && Form1->isVisible(),
          QStringLiteral("closing the help window did more than hide it"));
}

void Stress::Step() {
    struct Choice {
        int weight;
        void (Stress::*run)();
    };
    // The weights add up to 121, and an action's chance is its weight over that sum: TypeValue
    // 18/121, about 15 in 100.
    static const Choice choices[] = {
        {18, &Stress::TypeValue},
        {16, &Stress::RandomKeys},
        {6, &Stress::TypeWild},
        {3, &Stress::CommitInputMethodText},
        {8, &Stress::Paste},
        {6, &Stress::PickWithMouse},
        {6, &Stress::PickWithKeyboard},
        {3, &Stress::StepThroughClosedList},
        {5, &Stress::TypeListText},
        {8, &Stress::ClickSomething},
        {14, &Stress::ComputeByClick},
        {5, &Stress::ComputeByEnter},
        {4, &Stress::ClearFields},
        {14, &Stress::SolveAProblem},
        {3, &Stress::ShowHelp},
        {2, &Stress::CloseHelp},
    };
    int total = 0;
    for (const Choice& c : choices) total += c.weight;
    // Walks the table subtracting weights: a roll of 20 passes TypeValue (18) and lands on
    // RandomKeys with 2 left.
    int roll = Below(total);
    for (const Choice& c : choices) {
        if (roll < c.weight) {
            (this->*c.run)();
            break;
        }
        roll -= c.weight;
    }
    // A key may have opened a list; the user closes it before anything else.
    for (int i : {1, 2})
        if (failure.isEmpty() && List(i)->view()->isVisible()) AnswerOpenList(List(i), true);
    // Lets queued events arrive before CheckStep reads the widgets.
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------------------------------------
// Checks

QStringList Stress::Results() const {
    // Edit3 to Edit7 in this order, the order in which they are compared with the reference plan's
    // results.
    QStringList texts;
    for (QLineEdit* field : {Form1->Edit3, Form1->Edit4, Form1->Edit5, Form1->Edit6, Form1->Edit7})
        texts << field->text();
    return texts;
}

// The lists' positions come from ItemIndex, the value that expected_ is compared with.
Snapshot Stress::Take() const {
    return {Form1->ComboBox1->ItemIndex(),
            Form1->ComboBox2->ItemIndex(),
            Form1->Edit1->text(),
            Form1->Edit2->text(),
            Results(),
            BoxCount()};
}

// Keeps only the first failure; later failed checks return at once, so the report names the event
// that started it.
void Stress::Check(bool ok, const QString& what) {
    if (ok || !failure.isEmpty()) return;
    // The replay hint sets the step count to step_ + 1, which repeats the same draws and stops
    // right after the failing step.
    QString report = QStringLiteral(
                         "%1\nseed %2, step %3 of %4; replay with ZENOVAR_STRESS_SEED=%2 "
                         "ZENOVAR_STRESS_STEPS=%5\nlast events:\n")
                         .arg(what)
                         .arg(seed_)
                         .arg(step_)
                         .arg(steps_)
                         .arg(step_ + 1);
    for (const QString& line : recent_) report += QStringLiteral("  ") + line + u'\n';
    failure = report;
}

// The error box shows a quoted text of more than 40 characters (a pair of UTF-16 halves counts
// as one) as its first 39 and an ellipsis; the failure's own message keeps it whole.
QString AsTheErrorBoxShowsIt(const QString& message) {
    const qsizetype open = message.indexOf(u'"');
    const qsizetype close = message.lastIndexOf(u'"');
    if (open < 0 || close <= open) return message;
    QStringList characters;
    for (qsizetype i = open + 1; i < close; i += characters.last().size()) {
        const bool pair =
            i + 1 < close && message[i].isHighSurrogate() && message[i + 1].isLowSurrogate();
        characters << message.mid(i, pair ? 2 : 1);
        if (characters.size() > 40)
            return message.left(open + 1) + characters.mid(0, 39).join(QString()) + u'…' +
                   message.mid(close);
    }
    return message;
}

// A message's text is shown unchanged; a failure's text is shortened as the error box does it,
// gets a full stop when it has none, and is followed by the error box's fixed tail.
QString ExpectedBoxText(const reference::Action& action) {
    const QString message = QString::fromStdString(action.text);
    if (action.kind == reference::Action::Kind::Message) return message;
    const QString shown = AsTheErrorBoxShowsIt(message);
    return (shown.endsWith(u'.') ? shown : shown + u'.') + kErrorBoxTail;
}

// Previews each text and joins them in brackets for reports.
QString Shown(const QStringList& texts) {
    QStringList shown;
    for (const QString& text : texts) shown << Preview(text);
    return QStringLiteral("[") + shown.join(QStringLiteral(", ")) + QStringLiteral("]");
}

void Stress::CheckCompute(const Snapshot& before) {
    ++figures.computes;
    // This compute's boxes are those seen from the press up to now; storing the count in
    // accountedBoxes_ tells CheckStep that they are accounted for.
    const qsizetype shownUpTo = BoxCount();
    accountedBoxes_ = shownUpTo;
    // Without the extended mantissa the results cannot match the reference, so only the event loop
    // is checked.
    if (!compareWithReference_) {
        CheckEventLoopRuns();
        return;
    }
    // The reference gets the lists and values as they were at the press, with ',' as the decimal
    // separator and ' ' as the second separator.
    const reference::Plan plan =
        reference::Solve(before.p1, before.p2, before.text1.toStdString(),
                         before.text2.toStdString(), reference::Separators{',', ' '});
    const QString context = QStringLiteral("compute with lists %1, %2 and values %3, %4")
                                .arg(before.p1)
                                .arg(before.p2)
                                .arg(Preview(before.text1), Preview(before.text2));
    // With a list that holds typed text (no selection) and both value fields filled, the
    // compute asks for a quantity to be chosen in that list, where the reference command would
    // compute nothing and say nothing.
    if (!before.text1.isEmpty() && !before.text2.isEmpty() && (before.p1 < 0 || before.p2 < 0)) {
        QStringList shownBoxes;
        for (qsizetype i = before.boxes; i < shownUpTo; ++i) shownBoxes << boxes_->seen[i].text;
        Check(shownBoxes == QStringList({QStringLiteral("Выберите величину в списке")}),
              QStringLiteral("%1: boxes %2").arg(context, Shown(shownBoxes)));
        Check(Results() == before.results,
              QStringLiteral("%1: results %2, expected %3")
                  .arg(context, Shown(Results()), Shown(before.results)));
        // The first list without a selection must take the focus; its line edit counts too,
        // because it is a child of the list.
        QWidget* list = List(before.p1 < 0 ? 1 : 2);
        QWidget* focus = Form1->focusWidget();
        Check(focus && (focus == list || focus->parentWidget() == list),
              QStringLiteral("%1: the focus is in %2, not in %3")
                  .arg(context, Name(focus), Name(list)));
        CheckEventLoopRuns();
        return;
    }
    // Returns without comparing boxes, results or focus.
    if (plan.leftOpen) {
        // An angle too large for the sine: the results are left open.
        ++figures.leftOpen;
        return;
    }
    QStringList expectedResults = before.results;
    QStringList expectedBoxes;
    int focusField = 0;
    // Replays the plan: Focus names the value field that should hold the focus, Results replaces
    // all five expected texts, and each Fail or Message adds one box in order. A plan of [Fail,
    // Focus 2] expects one error box, the focus in Edit2, and the results as they were at the
    // press.
    for (const reference::Action& action : plan.actions) {
        switch (action.kind) {
            case reference::Action::Kind::Focus:
                focusField = action.field;
                break;
            case reference::Action::Kind::Results:
                ++figures.computesWithResults;
                expectedResults.clear();
                for (const std::string& r : action.results)
                    expectedResults << QString::fromStdString(r);
                break;
            case reference::Action::Kind::Fail:
                ++figures.failuresShown;
                [[fallthrough]];
            case reference::Action::Kind::Message:
                expectedBoxes << ExpectedBoxText(action);
                break;
        }
    }
    QStringList shownBoxes;
    for (qsizetype i = before.boxes; i < shownUpTo; ++i) shownBoxes << boxes_->seen[i].text;
    Check(shownBoxes == expectedBoxes, QStringLiteral("%1: boxes %2, expected %3")
                                           .arg(context, Shown(shownBoxes), Shown(expectedBoxes)));
    Check(Results() == expectedResults,
          QStringLiteral("%1: results %2, expected %3")
              .arg(context, Shown(Results()), Shown(expectedResults)));
    // A focusField of 0 means the plan named no field, so the focus is not checked.
    if (focusField)
        Check(Form1->focusWidget() == Value(focusField),
              QStringLiteral("%1: the focus is in %2, not in Edit%3")
                  .arg(context, Name(Form1->focusWidget()))
                  .arg(focusField));
    CheckEventLoopRuns();
}

// Queues a zero-delay timer and waits up to 5 seconds for it to fire; a hung or blocked loop fails
// the check.
void Stress::CheckEventLoopRuns() {
    bool ran = false;
    QTimer::singleShot(0, this, [&ran] { ran = true; });
    Check(QTest::qWaitFor([&ran] { return ran; }, 5000),
          QStringLiteral("the event loop no longer runs"));
}

void Stress::CheckStep(const Snapshot& before, const QStringList& listTextsBefore) {
    const Snapshot after = Take();
    Check(Form1->isVisible(), QStringLiteral("the main window is gone"));
    // No box may appear between computes: any box past the accounted count fails, and the newest
    // one is quoted.
    Check(after.boxes == accountedBoxes_,
          QStringLiteral("a box appeared outside a compute: %1")
              .arg(Preview(boxes_->seen.value(BoxCount() - 1).text)));
    // The results may change only in a step that computed or cleared.
    if (computed_ == 0 && cleared_ == 0)
        Check(after.results == before.results,
              QStringLiteral("the results changed without a compute or a clear: %1 -> %2")
                  .arg(Shown(before.results), Shown(after.results)));
    // The result fields must stay disabled whatever was clicked or typed.
    for (QLineEdit* result : {Form1->Edit3, Form1->Edit4, Form1->Edit5, Form1->Edit6, Form1->Edit7})
        Check(!result->isEnabled(), QStringLiteral("%1 became enabled").arg(Name(result)));

    for (int i : {1, 2}) {
        TEdit* field = Value(i);
        const QString& was = i == 1 ? before.text1 : before.text2;
        const QString& now = i == 1 ? after.text1 : after.text2;
        // A clear empties both fields, so any change is accepted in a step that cleared.
        if (was == now || cleared_ > 0) continue;
        Check(keyed_.contains(field), QStringLiteral("%1 changed without input: %2 -> %3")
                                          .arg(Name(field), Preview(was), Preview(now)));
        // Typing may delete anything but add only digits and commas: "1,5" becoming "1,5e" fails
        // unless a paste happened in this step.
        if (!pasted_)
            Check(OnlyDigitsAndCommasAdded(was, now),
                  QStringLiteral("typing put more than digits and commas into %1: %2 -> %3")
                      .arg(Name(field), Preview(was), Preview(now)));
    }

    for (int i : {1, 2}) {
        TComboBox* list = List(i);
        const int index = list->ItemIndex();
        // The position must equal what Deliver worked out from the events.
        Check(index == expected_[i], QStringLiteral("%1 has position %2, expected %3 (text %4)")
                                         .arg(Name(list))
                                         .arg(index)
                                         .arg(expected_[i])
                                         .arg(Preview(list->currentText())));
        // A list with a selection must show exactly that entry's text.
        if (index >= 0)
            Check(list->currentText() == list->itemText(index),
                  QStringLiteral("%1 has position %2 but shows %3")
                      .arg(Name(list))
                      .arg(index)
                      .arg(Preview(list->currentText())));
        // Each list must keep its five entries.
        Check(list->count() == 5,
              QStringLiteral("%1 has %2 entries").arg(Name(list)).arg(list->count()));
        // A list that got no key input in this step must still show its old text, whatever was
        // clicked.
        if (!keyed_.contains(list))
            Check(list->currentText() == listTextsBefore[i - 1],
                  QStringLiteral("%1's text changed without input: %2 -> %3")
                      .arg(Name(list), Preview(listTextsBefore[i - 1]),
                           Preview(list->currentText())));
    }
}

void Stress::Run() {
    QElapsedTimer clock;
    clock.start();
    // The watcher answers each box as it opens, drawing a way to go on from boxRng_.
    boxes_ = std::make_unique<BoxWatcher>(
        [this](QMessageBox* box) {
            // Every way of going on; never Abort.
            const int how = std::uniform_int_distribution<int>(0, test::kGoOnWays - 1)(boxRng_);
            test::Answer(box, static_cast<test::GoOn>(how));
        },
        Form1);

    // Snapshot the state when Button1 goes down; the compute runs when it is released.
    connect(Form1->Button1, &QAbstractButton::pressed, this, [this] { atPress_ = Take(); });
    // Connected after the window's own handler, so this runs once the compute is over.
    connect(Form1->Button1, &QAbstractButton::clicked, this, [this] {
        // Counted before the check, so CheckStep accepts the changed results even when this check
        // fails.
        ++computed_;
        Check(atPress_.has_value(), QStringLiteral("a compute without the button going down"));
        // Nothing may leave this slot: an exception would unwind through the toolkit's frames.
        try {
            if (atPress_) CheckCompute(*atPress_);
        } catch (const std::exception& e) {
            Check(false, QStringLiteral("the check of a compute failed: %1").arg(e.what()));
        }
        // Cleared so that a later click with no press before it is reported.
        atPress_.reset();
    });
    // A clear must empty both value fields and all five results and leave the list positions where
    // the input put them.
    connect(Form1->Button2, &QAbstractButton::clicked, this, [this] {
        ++cleared_;
        ++figures.clears;
        const Snapshot now = Take();
        Check(now.text1.isEmpty() && now.text2.isEmpty() && now.results == QStringList(5, {}),
              QStringLiteral("the clear button left text in the fields: %1, %2, %3")
                  .arg(Preview(now.text1), Preview(now.text2), Shown(now.results)));
        Check(
            now.p1 == expected_[1] && now.p2 == expected_[2],
            QStringLiteral("the clear button changed the lists to %1, %2").arg(now.p1).arg(now.p2));
    });
    // Counted only for the summary.
    connect(Form1->Button3, &QAbstractButton::clicked, this, [this] { ++figures.helps; });

    // Each step starts with a fresh snapshot and per-step record, and the loop ends after the
    // first failure.
    for (step_ = 0; step_ < steps_ && failure.isEmpty(); ++step_) {
        const Snapshot before = Take();
        const QStringList listTexts = {Form1->ComboBox1->currentText(),
                                       Form1->ComboBox2->currentText()};
        computed_ = cleared_ = 0;
        // The boxes seen so far count as accounted, so CheckStep judges only this step's boxes.
        accountedBoxes_ = BoxCount();
        pasted_ = false;
        keyed_.clear();
        atPress_.reset();
        Step();
        // A failure during the step ends the run without the step checks; only the first failure
        // is reported anyway.
        if (!failure.isEmpty()) break;
        CheckStep(before, listTexts);
    }
    // Without comparison, the summary lists each distinct first line of the boxes seen and how
    // often it came, in QMap's key order.
    if (!compareWithReference_) {
        std::printf(
            "long double arithmetic is not extended here (valgrind?): computes were not "
            "compared with the reference; the boxes shown:\n");
        QMap<QString, int> shown;
        for (const test::SeenBox& box : boxes_->seen) ++shown[box.text.section(u'\n', 0, 0)];
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            std::printf("  %5d x %s\n", it.value(), qPrintable(Preview(it.key())));
    }
    // One summary line with the totals and the elapsed time, for passing runs as well as failing
    // ones.
    std::printf(
        "seed %llu: %d steps, %d events, %d computes (%d with results, %d failures shown, "
        "%d left open), %lld boxes answered, %d clears, %d helps, %d pastes (largest %lld "
        "chars), %d list picks, %.1f s\n",
        static_cast<unsigned long long>(seed_), step_, figures.events, figures.computes,
        figures.computesWithResults, figures.failuresShown, figures.leftOpen,
        static_cast<long long>(BoxCount()), figures.clears, figures.helps, figures.pastes,
        static_cast<long long>(figures.largestPaste), figures.picks, clock.elapsed() / 1000.0);
    std::fflush(stdout);
}

}  // namespace

// A Qt Test class: init opens fresh windows for the test function and cleanup destroys them.
class GuiStressTest : public QObject {
    Q_OBJECT

private slots:
    // Sets the application up once for the whole test case.
    void initTestCase() {
        SetUpApplication();
        // A quick hand: the lists opened with the mouse wait this long before taking a click.
        QApplication::setDoubleClickInterval(60);
    }

    void init() {
        test::OpenProgramWindows();
        // The main window must be active before the first step sends anything.
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }

    void cleanup() { DestroyForms(); }

    void randomInputKeepsEveryFieldAndBoxAsComputed() {
        // The seed is printed before the run, so it can be seen even when the run ends abnormally.
        const quint64 seed = EnvNumber("ZENOVAR_STRESS_SEED", kDefaultSeed);
        const int steps = static_cast<int>(EnvNumber("ZENOVAR_STRESS_STEPS", kDefaultSteps));
        std::printf("seed %llu, %d steps\n", static_cast<unsigned long long>(seed), steps);
        std::fflush(stdout);
        Stress stress(seed, steps);
        stress.Run();
        if (!stress.failure.isEmpty()) std::fprintf(stderr, "%s", qPrintable(stress.failure));
        // The test report carries the first two lines, the failed check and the replay hint; the
        // full report went to stderr.
        QVERIFY2(stress.failure.isEmpty(), qPrintable(stress.failure.section(u'\n', 0, 1)));
    }
};

int main(int argc, char** argv) {
    // The test library stops a test function after five minutes; a long run may take longer.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        // One second per step with a floor of five minutes: the default 2500 steps allow 2,500,000
        // ms.
        const quint64 steps = EnvNumber("ZENOVAR_STRESS_STEPS", kDefaultSteps);
        qputenv("QTEST_FUNCTION_TIMEOUT",
                QByteArray::number(std::max<quint64>(300000, steps * 1000)));
    }
    // The application object is created before the test object and before any window.
    TApplication application(argc, argv);
    GuiStressTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gui_stress_test.moc"
