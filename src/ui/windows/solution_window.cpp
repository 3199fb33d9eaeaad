// SPDX-License-Identifier: MIT
#include "ui/windows/solution_window.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextObjectInterface>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

#include "solver/school_form.h"
#include "solver/worked_solution.h"
#include "ui/pictures/formula_typesetter.h"
#include "ui/placement/window_placement.h"
#include "view/compute_button.h"
#include "view/solution_lines.h"

namespace zenovar {

namespace {

constexpr int kGapToMainWindow = 8;

const char kCopy[] = "Копировать";
const char kCopied[] = "Скопировано";

// What of the main window the solution window is not to cover, as it lies on the screen: the
// parts in view of its lists, its fields (value and result) and its buttons, and its title bar,
// where the window manager puts its buttons.
QList<QRect> ControlsOnScreen(const QWidget* window) {
    QList<QRect> controls;
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<const QComboBox*>(child) ||
                             qobject_cast<const QAbstractButton*>(child) ||
                             (qobject_cast<const QLineEdit*>(child) &&
                              !qobject_cast<const QComboBox*>(child->parentWidget()));
        if (!control || !child->isVisibleTo(window) || child->window() != window) continue;
        // Scrolled out of view, a control lies outside the window, or in part.
        const QRect inView = child->visibleRegion().boundingRect();
        if (!inView.isEmpty()) controls << inView.translated(child->mapToGlobal(QPoint(0, 0)));
    }
    const QRect frame = window->frameGeometry();
    const int titleBar = window->mapToGlobal(QPoint(0, 0)).y() - frame.top();
    if (titleBar > 0) controls << QRect(frame.topLeft(), QSize(frame.width(), titleBar));
    return controls;
}

// The copy button, as wide for either of its captions, so that it keeps its size when it
// changes.
class CopyCaptionButton : public QPushButton {
public:
    explicit CopyCaptionButton(QWidget* parent) : QPushButton(QString::fromUtf8(kCopy), parent) {}

    QSize sizeHint() const override {
        QSize size = QPushButton::sizeHint();
        // Measured as the button measures its caption.
        const auto width = [metrics = fontMetrics()](const QString& caption) {
            return metrics.size(Qt::TextShowMnemonic, caption).width();
        };
        size.rwidth() +=
            std::max(width(QString::fromUtf8(kCopy)), width(QString::fromUtf8(kCopied))) -
            width(text());
        return size;
    }
};

}  // namespace

// ---- The typeset solution ----------------------------------------------------------------------

namespace {

// One formula piece of a line: what the typesetter draws and what a copy writes for it.
struct FormulaPiece {
    MathNode math;  // the formula with the signs that touch it
    QString plain;
};

constexpr int kFormulaObject = QTextFormat::UserObject + 1;
constexpr int kPieceIndex = QTextFormat::UserProperty + 1;

}  // namespace

// Draws the formula pieces of a document as inline objects, their baselines on the text's.
class FormulaObjects : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    FormulaObjects(const std::vector<FormulaPiece>& pieces, QObject* parent)
        : QObject(parent), pieces_(pieces) {}

    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat& format) override {
        const Box box = BoxOf(document, format);
        return {box.layout.width, box.above + box.below};
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                    const QTextFormat& format) override {
        const Box box = BoxOf(document, format);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        DrawMath(*painter, QPointF(rect.left(), rect.top() + box.above), box.layout);
        painter->restore();
    }

private:
    // The formula laid out, with the room above and below its baseline that puts the baseline
    // on the text's. The document layout stands an object of normal alignment on the baseline:
    // right for a formula that reaches no lower than the font's descent, which the line has
    // anyway. One that reaches lower is set AlignMiddle, which the layout centres half an
    // x-height above the baseline: its room above then exceeds its room below by that much.
    struct Box {
        MathLayout layout;
        qreal above = 0;
        qreal below = 0;
    };

    Box BoxOf(const QTextDocument* document, const QTextFormat& format) const {
        Box box;
        const qsizetype index = format.property(kPieceIndex).toLongLong();
        if (index < 0 || index >= qsizetype(pieces_.size())) return box;
        const QTextCharFormat character = format.toCharFormat();
        const QFont font = character.font();
        box.layout = LayOutMath(pieces_[std::size_t(index)].math,
                                font.family().isEmpty() ? document->defaultFont() : font);
        const QFontMetrics metrics(font);
        box.above = std::ceil(box.layout.above) + 1;
        if (character.verticalAlignment() != QTextCharFormat::AlignMiddle) return box;
        const qreal halfX = metrics.xHeight() / 2.0;
        box.below = std::ceil(box.layout.below) + 1;
        if (box.above - box.below >= halfX) {
            box.below = box.above - halfX;
        } else {
            box.above = box.below + halfX;
        }
        return box;
    }

public:
    // How an object for `math` is aligned with the text (see BoxOf).
    static QTextCharFormat::VerticalAlignment AlignmentFor(const MathNode& math,
                                                           const QFont& font) {
        const MathLayout layout = LayOutMath(math, font);
        return layout.below <= QFontMetrics(font).descent() ? QTextCharFormat::AlignNormal
                                                            : QTextCharFormat::AlignMiddle;
    }

private:
    const std::vector<FormulaPiece>& pieces_;
};

// The solution as read-only rich text: words as text, formula pieces as inline objects; a
// selection copies as the plain text the solution has for it.
class SolutionView : public QTextEdit {
public:
    explicit SolutionView(QWidget* parent) : QTextEdit(parent) {
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setAcceptRichText(false);
        document()->documentLayout()->registerHandler(kFormulaObject,
                                                      new FormulaObjects(pieces_, this));
    }

    void Show(const std::optional<SchoolSolution>& solution) {
        clear();
        pieces_.clear();
        if (!solution) return;
        QTextCursor cursor(document());
        QTextCharFormat words;
        QTextCharFormat heading;
        heading.setFontWeight(QFont::Bold);
        bool first = true;
        const auto newLine = [&] {
            if (!first) cursor.insertBlock();
            first = false;
        };
        for (const SolutionSection& section : solution->sections) {
            if (!first) newLine();  // an empty line between sections
            if (!section.heading.empty()) {
                newLine();
                cursor.insertText(QString::fromStdString(section.heading), heading);
            }
            for (const SolutionLine& line : section.lines) {
                newLine();
                for (const LinePiece& piece : LinePieces(line.content)) {
                    if (!piece.formula) {
                        cursor.insertText(QString::fromStdString(piece.words), words);
                        continue;
                    }
                    MathNode math = Row();
                    if (!piece.before.empty()) math.children.push_back(Words(piece.before));
                    for (const MathNode& node : piece.math.children) math.children.push_back(node);
                    if (!piece.after.empty()) math.children.push_back(Words(piece.after));
                    QTextCharFormat object;
                    object.setObjectType(kFormulaObject);
                    object.setProperty(kPieceIndex, qlonglong(pieces_.size()));
                    object.setVerticalAlignment(
                        FormulaObjects::AlignmentFor(math, document()->defaultFont()));
                    object.setFont(document()->defaultFont());
                    // A relation's blank after the piece is text of its own, below.
                    std::string plain = piece.before + PlainText(piece.math) + piece.after;
                    while (plain.ends_with(' ')) plain.pop_back();
                    pieces_.push_back({std::move(math), QString::fromStdString(plain)});
                    cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
                    // After a relation a line may wrap: the relation's blank is plain text.
                    if (piece.breakAfter) cursor.insertText(QStringLiteral(" "), words);
                }
            }
        }
        moveCursor(QTextCursor::Start);
    }

    // The selection as the solution's plain text: each formula as its text, each paragraph on a
    // line of its own.
    QString SelectedPlainText() const {
        const QTextCursor selection = textCursor();
        const int start = selection.selectionStart();
        const int end = selection.selectionEnd();
        QString text;
        for (QTextBlock block = document()->findBlock(start); block.isValid();
             block = block.next()) {
            if (block.position() > end) break;
            if (block.position() > start) text += u'\n';
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const int from = std::max(start, fragment.position());
                const int to = std::min(end, fragment.position() + fragment.length());
                if (from >= to) continue;
                if (fragment.charFormat().objectType() == kFormulaObject) {
                    const qsizetype index =
                        fragment.charFormat().property(kPieceIndex).toLongLong();
                    for (int i = from; i < to; ++i) text += pieces_[std::size_t(index)].plain;
                } else {
                    text += fragment.text().mid(from - fragment.position(), to - from);
                }
            }
        }
        return text;
    }

protected:
    QMimeData* createMimeDataFromSelection() const override {
        auto* data = new QMimeData;
        data->setText(SelectedPlainText());
        return data;
    }

private:
    std::vector<FormulaPiece> pieces_;
};

QString SolutionText(std::optional<Quantity> first, std::optional<Quantity> second,
                     std::string_view text1, std::string_view text2,
                     const TFormatSettings& settings, int digits) {
    const ComputePlan plan = PressCompute(first, second, text1, text2, settings, true);
    return QString::fromStdString(SchoolForm(*plan.solution, digits, Audience::Window));
}

TSolutionWindow::TSolutionWindow(QWidget* mainWindow) : TOwnedWindow(mainWindow) {
    setObjectName(QStringLiteral("SolutionWindow"));
    setWindowTitle(QStringLiteral("Решение"));
    resize(kSize);

    view_ = new SolutionView(this);
    Text = view_;
    Text->setPlaceholderText(QStringLiteral("Решение появится после вычисления."));
    CopyButton = new CopyCaptionButton(this);
    CopyButton->setAutoDefault(false);
    CopyButton->setEnabled(false);

    // The digits the computed values are rounded to.
    Digits = new QSpinBox(this);
    Digits->setRange(kMinSignificantDigits, kMaxSignificantDigits);
    Digits->setValue(kSchoolSignificantDigits);
    Digits->setAccessibleName(QStringLiteral("Значащих цифр"));
    auto* digitsLabel = new QLabel(QStringLiteral("Значащих цифр:"), this);
    digitsLabel->setBuddy(Digits);
    connect(Digits, &QSpinBox::valueChanged, this, &TSolutionWindow::ShowText);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(digitsLabel);
    buttons->addWidget(Digits);
    buttons->addStretch();
    buttons->addWidget(CopyButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text);
    layout->addLayout(buttons);
    // In the order they are seen: the text, then the row below it from left to right.
    setTabOrder(Text, Digits);
    setTabOrder(Digits, CopyButton);

    copiedShown_.setSingleShot(true);
    copiedShown_.setInterval(kCopiedShownFor);
    connect(&copiedShown_, &QTimer::timeout, this,
            [this] { ShowCopyCaption(QString::fromUtf8(kCopy)); });
    connect(CopyButton, &QPushButton::clicked, this, &TSolutionWindow::CopyClick);
}

void TSolutionWindow::SetSolution(const std::optional<WorkedSolution>& solution) {
    solution_ = solution;
    ShowText();
}

void TSolutionWindow::ShowText() {
    std::optional<SchoolSolution> school;
    if (solution_) school = WriteSchoolSolution(*solution_, {Digits->value(), Audience::Window});
    plain_ = school ? QString::fromStdString(PlainText(*school)) : QString();
    view_->Show(school);
    // Screen readers read the text, not the formulas' object signs.
    Text->setAccessibleDescription(plain_);
    CopyButton->setEnabled(!plain_.isEmpty());
    // What was copied before is not this text.
    copiedShown_.stop();
    ShowCopyCaption(QString::fromUtf8(kCopy));
}

QString TSolutionWindow::Solution() const { return plain_; }

void TSolutionWindow::CopyClick() {
    if (Solution().isEmpty()) return;
    QGuiApplication::clipboard()->setText(Solution());
    ShowCopyCaption(QString::fromUtf8(kCopied));
    copiedShown_.start();
}

void TSolutionWindow::ShowCopyCaption(const QString& caption) {
    // Screen readers hear the new caption of the button that has the focus.
    if (CopyButton->text() != caption) CopyButton->setText(caption);
}

void TSolutionWindow::PlaceForShowing() {
    const QWidget* mainWindow = parentWidget();
    const QScreen* screen = mainWindow ? mainWindow->screen() : nullptr;
    if (!screen) return;
    const QRect main = mainWindow->frameGeometry();
    // This window's own frame where the window manager has given it one; before that, one like
    // the main window's (corrected once it is framed: see event()).
    const QSize ownFrame = frameGeometry().size() - size();
    const QSize frame = ownFrame.isNull() ? main.size() - mainWindow->size() : ownFrame;
    BesideOwner place;
    place.size = wanted_ + frame;
    place.smallest = kSmallest + frame;
    place.owner = main;
    place.room = screen->availableGeometry();
    place.controls = ControlsOnScreen(mainWindow);
    place.gap = kGapToMainWindow;
    QRect placed = PlaceBesideOwner(place);
    // Lower than the whole solution: as much higher as the room below it allows, clear of the
    // main window (where it lies beside it) and of its controls.
    QList<QRect> below = place.controls;
    if (!placed.intersects(main)) below << main;
    placed = GrowDown(placed, HeightShowingAll(placed.width() - frame.width()) + frame.height(),
                      place.room, below);
    placedSize_ = placed.size() - frame;
    placedFrame_ = placed;
    resize(placedSize_);
    move(placed.topLeft());
}

bool TSolutionWindow::event(QEvent* event) {
    const bool handled = TOwnedWindow::event(event);
    const bool framed = frameGeometry().size() != size();
    if (placedFrame_ && framed &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        const QRect placed = *placedFrame_;
        placedFrame_.reset();
        if (frameGeometry().size() != placed.size() && windowState() == Qt::WindowNoState) {
            placedSize_ = placed.size() - (frameGeometry().size() - size());
            resize(placedSize_);
            move(placed.topLeft());
        }
    }
    return handled;
}

int TSolutionWindow::HeightShowingAll(int width) {
    resize(width, height());
    layout()->activate();
    // The text laid out at the text field's width without a scroll bar, formulas and all.
    QTextDocument* document = Text->document();
    const qreal laidOutWidth = document->textWidth();
    document->setTextWidth(Text->contentsRect().width());
    const qreal text = document->size().height();
    document->setTextWidth(laidOutWidth);
    const int around = height() - Text->contentsRect().height();
    return around + static_cast<int>(std::ceil(text));
}

void TSolutionWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    TOwnedWindow::keyPressEvent(event);
}

void TSolutionWindow::hideEvent(QHideEvent* event) {
    // Closed with a size the user gave it (not the one it was placed with, nor maximized): that
    // size is kept for the next time it is shown.
    if (!event->spontaneous() && size() != placedSize_ && windowState() == Qt::WindowNoState)
        wanted_ = size();
    TOwnedWindow::hideEvent(event);
}

}  // namespace zenovar

#include "solution_window.moc"
