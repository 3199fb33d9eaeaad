// SPDX-License-Identifier: MIT
#pragma once
// Answers the modal message boxes and error boxes a test provokes, recording what each showed.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>

namespace zenovar::test {

// What the error box shows after the failure's message.
inline const QString kErrorBoxTail = QStringLiteral(
    "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.");

struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;  // left to right
    QString defaultButton;
    Qt::WindowModality modality = Qt::NonModal;
    QPoint centreOffset;             // of the frame's centre from the screen's centre
    QRect frame;                     // on the screen, with the window manager's frame if any
    QRect screenArea;                // the free area of the box's screen
    QWidget* focusBehind = nullptr;  // the main window's focus widget while the box is open
};

inline QAbstractButton* ButtonWithText(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text) return button;
    return nullptr;
}

// Answers: what to do with a box once it is recorded.
inline void ClickOk(QMessageBox* box) { ButtonWithText(box, QStringLiteral("&OK"))->click(); }
inline void ClickAbort(QMessageBox* box) { ButtonWithText(box, QStringLiteral("Abort"))->click(); }

// The ways a user goes on from a box without choosing Abort.
enum class GoOn { ClickOk, Return, Escape, CloseBox };
inline constexpr int kGoOnWays = 4;

inline void Answer(QMessageBox* box, GoOn how) {
    switch (how) {
        case GoOn::ClickOk:
            ClickOk(box);
            break;
        case GoOn::Return:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case GoOn::Escape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case GoOn::CloseBox:
            box->close();
            break;
    }
}

class BoxWatcher : public QObject {
public:
    using Answer = std::function<void(QMessageBox*)>;

    explicit BoxWatcher(Answer answer = ClickOk, QWidget* mainWindow = nullptr)
        : answer_(std::move(answer)), mainWindow_(mainWindow) {
        connect(&timer_, &QTimer::timeout, this, &BoxWatcher::Check);
        timer_.start(5);
    }

    QList<SeenBox> seen;

    QStringList Texts() const {
        QStringList texts;
        for (const SeenBox& box : seen) texts << box.text;
        return texts;
    }

private:
    void Check() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("zenovarSeen").toBool()) return;
        box->setProperty("zenovarSeen", true);

        SeenBox record;
        record.caption = box->windowTitle();
        record.text = box->text();
        record.icon = box->icon();
        QList<QAbstractButton*> buttons = box->buttons();
        std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
            return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
        });
        for (QAbstractButton* button : buttons) record.buttons << button->text();
        if (box->defaultButton()) record.defaultButton = box->defaultButton()->text();
        record.modality = box->windowModality();
        record.frame = box->frameGeometry();
        if (QScreen* screen = box->screen()) {
            record.screenArea = screen->availableGeometry();
            record.centreOffset = record.frame.center() - record.screenArea.center();
        }
        if (mainWindow_) record.focusBehind = mainWindow_->focusWidget();
        seen << record;
        answer_(box);
    }

    Answer answer_;
    QWidget* mainWindow_;
    QTimer timer_;
};

}  // namespace zenovar::test
