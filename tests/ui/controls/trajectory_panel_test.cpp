// SPDX-License-Identifier: MIT
// The trajectory panel in the main window: where it lies, that it takes no focus and paints
// nothing until a compute writes results, what it shows after one, that a failing compute leaves
// it as it was and the clear command empties it.

#include <QMessageBox>
#include <QPainter>
#include <QTest>

#include <cmath>

#include "app/application.h"
#include "app/startup.h"
#include "solver/real.h"
#include "support/box_watcher.h"
#include "support/program_windows.h"
#include "support/program_windows_test.h"
#include "ui/controls/trajectory_panel.h"
#include "ui/windows/main_window.h"

using namespace zenovar;
using zenovar::test::BoxWatcher;
using State = TrajectoryPlot::State;

namespace {

// Where the panel and the solution button may go: right of the result fields (x 200-350), below
// the buttons (y 384-425), inside the 572 x 665 client area.
const QRect kFreeArea(352, 427, 220, 238);

void SetFields(const QStringList& texts) {
    TEdit* fields[] = {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4,
                       Form1->Edit5, Form1->Edit6, Form1->Edit7};
    for (int i = 0; i < texts.size(); ++i) fields[i]->SetText(texts[i]);
}

void SelectQuantities(int first, int second) {
    Form1->ComboBox1->SetItemIndex(first);
    Form1->ComboBox2->SetItemIndex(second);
}

// Computes, answering every box with OK; returns the texts of the boxes.
QStringList Compute() {
    BoxWatcher boxes;
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    return boxes.Texts();
}

QImage PanelOnScreen() {
    return Form1->grab(Form1->TrajectoryPanel->geometry())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool IsPlain(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != colour) return false;
    return true;
}

int PixelsNear(const QImage& image, QColor colour, int tolerance) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance &&
                std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    return count;
}

QColor Background() { return Form1->palette().color(QPalette::Window); }

const QColor kArc(200, 40, 30);

}  // namespace

class TrajectoryPanelTest : public test::ProgramWindowsTest {
    Q_OBJECT

private slots:
    void liesInTheFreeAreaAfterTheControlsAndPaintsNothing() {
        TTrajectoryPanel* panel = Form1->TrajectoryPanel;
        QVERIFY(panel);
        QCOMPARE(panel->parentWidget(), Form1->ClientArea);
        QVERIFY(kFreeArea.contains(panel->geometry()));
        QVERIFY(kFreeArea.contains(Form1->SolutionButton->geometry()));
        QVERIFY(!panel->geometry().intersects(Form1->SolutionButton->geometry()));
        for (QObject* child : Form1->ClientArea->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (!control || control->isWindow() || control == panel) continue;
            if (control == Form1->SolutionButton) continue;
            QVERIFY2(!panel->geometry().intersects(control->geometry()),
                     qPrintable(control->objectName()));
            QVERIFY2(!Form1->SolutionButton->geometry().intersects(control->geometry()),
                     qPrintable(control->objectName()));
        }
        // Created after every control of the window: it lies above them all.
        const QObjectList children = Form1->ClientArea->children();
        QVERIFY(children.indexOf(panel) > children.indexOf(Form1->Button3));
        QVERIFY(children.indexOf(Form1->SolutionButton) > children.indexOf(Form1->Button3));

        QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
        QCOMPARE(panel->Plot().state(), State::Empty);
        QVERIFY(IsPlain(PanelOnScreen(), Background()));
    }

    void takesNoFocusFromClicks() {
        Form1->Edit1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), Form1->Edit1);
        QTest::mouseClick(Form1->TrajectoryPanel, Qt::LeftButton, {}, QPoint(50, 50));
        SetFields({"20", "30"});
        Compute();
        QTest::mouseClick(Form1->TrajectoryPanel, Qt::LeftButton, {}, QPoint(50, 50));
        QVERIFY(QApplication::focusWidget() != Form1->TrajectoryPanel);
    }

    void computeDrawsTheThrowToOneScale() {
        SetFields({"20", "30"});
        QCOMPARE(Compute(), QStringList({"Тело упадет  на Землю"}));
        TTrajectoryPanel* panel = Form1->TrajectoryPanel;
        QCOMPARE(panel->Plot().state(), State::Drawn);
        const TrajectoryPlot::Layout l = panel->CurrentLayout();
        QVERIFY(SameBits(l.xScale, l.yScale));
        // The apex is at (S/2, h) of the results shown.
        const double S = QLocale(QLocale::Russian).toDouble(Form1->Edit6->text());
        const double H = QLocale(QLocale::Russian).toDouble(Form1->Edit7->text());
        const auto over = [](double a, Extended b) {
            return ToDouble((Real(Extended::FromDouble(a)) / Real(b)).value());
        };
        QVERIFY(std::fabs(over(l.apex.x() - l.launch.x(), l.xScale) - S / 2) < 1e-9 * S);
        QVERIFY(std::fabs(over(l.launch.y() - l.apex.y(), l.yScale) - H) < 1e-9 * H);
        // The labels are the results to three significant digits.
        QCOMPARE(l.height.text, QStringLiteral("h = 5,10 м"));
        QCOMPARE(l.range.text, QStringLiteral("S = 35,3 м"));
        QCOMPARE(l.launchAngle.text, QStringLiteral("α = 30°"));
        // And in words, for screen readers.
        QCOMPARE(panel->accessibleDescription(), QStringLiteral("h = 5,10 м; S = 35,3 м; α = 30°"));

        // On the screen: a white panel with the red arc on it.
        const QImage shot = PanelOnScreen();
        QVERIFY(PixelsNear(shot, Qt::white, 0) > shot.width() * shot.height() / 2);
        QVERIFY(PixelsNear(shot, kArc, 40) > 50);
    }

    void failingComputeLeavesTheDrawing_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<QString>("box");
        const QString errorTail = QStringLiteral(
            ".\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.");
        QTest::newRow("not a number") << 0 << 1 << "20"
                                      << "2x"
                                      << "\"2x\" is an invalid float" + errorTail;
        QTest::newRow("arithmetic fault") << 1 << 2 << "0"
                                          << "5"
                                          << "Division by zero" + errorTail;
        QTest::newRow("empty field") << 0 << 1 << ""
                                     << "30"
                                     << "Введите данные";
        QTest::newRow("cannot compute") << 2 << 4 << "2"
                                        << "5"
                                        << "Невозможно вычислить";
        QTest::newRow("no selection") << -1 << 1 << "20"
                                      << "30"
                                      << "Выберите величину в списке";
    }

    void failingComputeLeavesTheDrawing() {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(QString, box);
        SetFields({"20000", "45"});
        Compute();
        const QImage before = PanelOnScreen();
        const TrajectoryPlot::Layout drawn = Form1->TrajectoryPanel->CurrentLayout();
        QCOMPARE(drawn.notes.size(), 2);  // the escape note

        SelectQuantities(first, second);
        SetFields({text1, text2});
        QCOMPARE(Compute(), box.isEmpty() ? QStringList() : QStringList({box}));
        QCOMPARE(Form1->TrajectoryPanel->Plot().state(), State::Drawn);
        const TrajectoryPlot::Layout after = Form1->TrajectoryPanel->CurrentLayout();
        QCOMPARE(after.apex, drawn.apex);
        QCOMPARE(after.notes, drawn.notes);
        QCOMPARE(PanelOnScreen(), before);
    }

    void clearEmptiesThePanel() {
        SetFields({"20", "30"});
        Compute();
        QVERIFY(!IsPlain(PanelOnScreen(), Background()));
        QTest::mouseClick(Form1->Button2, Qt::LeftButton);
        QCOMPARE(Form1->TrajectoryPanel->Plot().state(), State::Empty);
        QVERIFY(IsPlain(PanelOnScreen(), Background()));
        QVERIFY(Form1->TrajectoryPanel->accessibleDescription().isEmpty());
    }

    // Results that cannot be drawn, and the notes, as the window shows them after a compute.
    void showsWhatTheResultsAllow_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("lines");  // the message, or the notes
        QTest::newRow("speed not a number")
            << 0 << 1 << "Nan"
            << "30" << int(State::NothingToDraw) << QStringList({"Нечего рисовать:", "V0 = Nan"});
        QTest::newRow("infinite speed")
            << 0 << 1 << "Inf"
            << "30" << int(State::NothingToDraw) << QStringList({"Нечего рисовать:", "V0 = +Inf"});
        QTest::newRow("no flight at 0°")
            << 0 << 1 << "20"
            << "0" << int(State::NothingToDraw) << QStringList({"Нечего рисовать:", "t = 0 с"});
        QTest::newRow("backwards at 120°") << 0 << 1 << "20"
                                           << "120" << int(State::NothingToDraw)
                                           << QStringList({"Нечего рисовать:", "S = −35,3 м"});
        QTest::newRow("vertical") << 0 << 2 << "9,8"
                                  << "2" << int(State::Drawn) << QStringList();
        // The solution's zeros, where the program's π leaves tiny numbers in the result fields.
        QTest::newRow("a half turn")
            << 0 << 1 << "20"
            << "180" << int(State::NothingToDraw) << QStringList({"Нечего рисовать:", "t = 0 с"});
        QTest::newRow("Earth satellite")
            << 0 << 1 << "8000"
            << "45" << int(State::Drawn)
            << QStringList({"Парабола — лишь формулы", "броска у поверхности Земли"});
        QTest::newRow("flat") << 0 << 1 << "20"
                              << "1" << int(State::Drawn)
                              << QStringList({"Высота увеличена в 20 раз"});
    }

    void showsWhatTheResultsAllow() {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(int, state);
        QFETCH(QStringList, lines);
        SelectQuantities(first, second);
        SetFields({text1, text2});
        Compute();
        QVERIFY(!Form1->Edit3->text().isEmpty());  // results were written
        const TrajectoryPlot::Layout l = Form1->TrajectoryPanel->CurrentLayout();
        QCOMPARE(int(l.state), state);
        QCOMPARE(l.state == State::Drawn ? l.notes : l.message, lines);
        if (l.state == State::NothingToDraw)
            QCOMPARE(Form1->TrajectoryPanel->accessibleDescription(), lines.join(' '));
        else if (!lines.isEmpty())
            QVERIFY(Form1->TrajectoryPanel->accessibleDescription().endsWith(lines.join(' ')));
        // Whatever it shows, it shows on white, with the window's font.
        QVERIFY(PixelsNear(PanelOnScreen(), Qt::white, 0) > 0);
    }

    // A vertical throw: the result field keeps the program's tiny range, the drawing reads the
    // solution's 0.
    void labelsTheVerticalThrowsRangeAsTheSolutionDoes() {
        SetFields({"20", "90"});
        Compute();
        QVERIFY(Form1->Edit6->text().contains(QStringLiteral("E-9")));
        const TrajectoryPlot::Layout l = Form1->TrajectoryPanel->CurrentLayout();
        QCOMPARE(int(l.state), int(State::Drawn));
        QCOMPARE(l.range.text, QStringLiteral("S = 0 м"));
    }

    // Vector drawing at the device pixel ratio: at twice the pixels the arc is as sharp, at the
    // same place, not an enlarged copy of the one-to-one picture.
    void paintsAtTheDevicePixelRatio() {
        SetFields({"20", "45"});
        Compute();
        TTrajectoryPanel* panel = Form1->TrajectoryPanel;
        const TrajectoryPlot::Layout l = panel->CurrentLayout();
        for (qreal ratio : {1.0, 2.0}) {
            QImage image(panel->size() * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::black);
            panel->render(&image);
            // The arc passes through its apex, two pixels wide on the drawing.
            const QPoint apex = (l.apex * ratio).toPoint();
            QVERIFY2(PixelsNear(image.copy(apex.x() - 1, apex.y() - 1, 3, 3), kArc, 60) > 0,
                     qPrintable(QString::number(ratio)));
            // Antialiased: the arc's edges blend into the white.
            QVERIFY(PixelsNear(image, QColor(228, 150, 145), 25) > 0);
        }
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TrajectoryPanelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "trajectory_panel_test.moc"
