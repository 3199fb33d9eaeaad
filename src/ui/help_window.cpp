// SPDX-License-Identifier: MIT
#include "ui/help_window.h"

#include "ui/help_text.h"
#include "ui/picture_box.h"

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

}  // namespace zenovar
