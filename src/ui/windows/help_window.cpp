// SPDX-License-Identifier: MIT
#include "ui/windows/help_window.h"

#include <QGuiApplication>
#include <QScreen>

#include "ui/controls/picture_box.h"
#include "ui/pictures/help_text.h"
#include "ui/placement/window_placement.h"

namespace zenovar {

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* mainWindow) : TOwnedWindow(mainWindow) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Справка"));
    move(739, 146);
    resize(573, 446);

    Image1 = new TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 570, 448);
    Image1->setAccessibleName(QStringLiteral("Текст справки"));
}

void TForm2::showEvent(QShowEvent* event) {
    // The help text is drawn when the window is first shown, not while the program starts.
    // Screen readers read the text from the picture's description, made at the same time.
    if (Image1->picture().isNull()) {
        Image1->setDrawnPicture([](qreal ratio) { return HelpPicture(ratio).toImage(); });
        Image1->setAccessibleDescription(HelpTextToRead());
    }
    QWidget::showEvent(event);
}

void TForm2::PlaceForShowing() {
    // Until it has been shown the window has no frame: it gets one like the main window's.
    const QWidget* mainWindow = parentWidget();
    const QSize frameSize = mainWindow && mainWindow->isVisible()
                                ? mainWindow->frameGeometry().size() - mainWindow->size()
                                : frameGeometry().size() - size();
    const QRect frame(pos(), size() + frameSize);
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen && mainWindow) screen = mainWindow->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect fitted = FitOnRoom(frame, screen->availableGeometry());
    if (fitted == frame) return;
    resize(fitted.size() - frameSize);
    move(fitted.topLeft());
}

}  // namespace zenovar
