// SPDX-License-Identifier: MIT
// Qt's own texts follow the user's language; the program's own texts never do. The whole
// program runs in a child process (this executable with "--in-locale") under each locale's
// environment, since Qt reads the system locale once per process.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/startup.h"
#include "support/box_watcher.h"
#include "support/compiled_locales.h"
#include "ui/windows/main_window.h"

using namespace zenovar;

namespace {

// The flag that makes main run the program itself instead of the tests; RunInLocale starts the
// child with this as its only argument.
constexpr char kInLocale[] = "--in-locale";

// The texts of a field's context menu, without the shortcut Qt appends after a tab.
QJsonArray MenuTexts(QLineEdit* field) {
    // The menu is built afresh for the field and owned by the caller, so the unique_ptr deletes it
    // once its texts are read.
    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QJsonArray texts;
    // Separators have no text and are skipped; a text such as "&Undo\tCtrl+Z" keeps only "&Undo",
    // the part before the first tab.
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
    return texts;
}

// The keys match those of ProgramBoxes, so the recorded boxes compare with the expected array as
// whole JSON values.
QJsonObject BoxRecord(const zenovar::test::SeenBox& box) {
    return {{"caption", box.caption},
            {"text", box.text},
            {"buttons", QJsonArray::fromStringList(box.buttons)},
            {"default", box.defaultButton}};
}

// The child: the program as started, then the context menus of the value fields and of the
// lists' text, the message box of an empty field and the error box of a bad text, printed as
// one JSON object.
int ShowTextsInThisLocale(int argc, char** argv) {
    // The timer with Form1 as its context runs the lambda once the event loop is running, so the
    // window and its fields exist when the menus are built.
    return RunProgram(argc, argv, [] {
        QTimer::singleShot(0, Form1, [] {
            // Each combo box is read through its line edit, which holds the list's text and owns
            // the context menu.
            QJsonObject menus{{"Edit1", MenuTexts(Form1->Edit1)},
                              {"Edit2", MenuTexts(Form1->Edit2)},
                              {"ComboBox1", MenuTexts(Form1->ComboBox1->lineEdit())},
                              {"ComboBox2", MenuTexts(Form1->ComboBox2->lineEdit())}};
            QJsonArray boxes;
            {
                // Both clicks happen while the watcher exists, and its seen boxes are copied out
                // before the block ends.
                zenovar::test::BoxWatcher watcher;
                Form1->Button1->click();  // both fields empty: "Введите данные"
                // The second click has a number in the first field and a text that is not one in
                // the second, which gives the error box whose text ProgramBoxes expects.
                Form1->Edit1->SetText(QStringLiteral("20"));
                Form1->Edit2->SetText(QStringLiteral("bad"));
                Form1->Button1->click();  // the error box
                for (const zenovar::test::SeenBox& box : watcher.seen) boxes << BoxRecord(box);
            }
            const QJsonObject all{{"menus", menus}, {"boxes", boxes}};
            // The whole record is one compact JSON document on stdout, because the parent parses
            // everything the child prints there as a single document; the flush ensures it is
            // written before the window closes.
            std::fputs(QJsonDocument(all).toJson(QJsonDocument::Compact).constData(), stdout);
            std::fflush(stdout);
            // Closing the main window ends the program, and the parent then requires a normal exit
            // with code 0.
            Form1->close();
        });
    });
}

// The source texts of QLineEdit's context menu in the order it shows them; the Russian
// expectations are these same strings translated in the "QLineEdit" context.
const QStringList kEnglishMenu = {"&Undo",  "&Redo",  "Cu&t",      "&Copy",
                                  "&Paste", "Delete", "Select All"};

// What the program shows itself, in every locale.
QJsonArray ProgramBoxes() {
    // The program's boxes carry the executable's name as their caption, and the same name is
    // expected in every locale.
    const QString title = QStringLiteral("toolkit_translations_test");
    // The order is that of the clicks: the message of the empty fields first, then the error box.
    return {
        QJsonObject{{"caption", title},
                    {"text", QStringLiteral("Введите данные")},
                    {"buttons", QJsonArray{"&OK"}},
                    {"default", "&OK"}},
        QJsonObject{{"caption", title},
                    {"text", QStringLiteral("\"bad\" is an invalid float.\n\n"
                                            "Press OK to ignore and risk data corruption.\n"
                                            "Press Abort to kill the program.")},
                    {"buttons", QJsonArray{"&OK", "Abort"}},
                    {"default", "&OK"}},
    };
}

}  // namespace

class ToolkitTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The Russian Qt translation is loaded here only to derive the expected texts; it is never
        // installed in this process.
        ruTranslations_ =
            QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
        haveRussian_ = russian_.load(ruTranslations_);
        // A failed compile is recorded rather than failed, so only the rows that need Russian are
        // skipped.
        if (!locales_.Compile("ru_RU")) localeProblem_ = QString::fromStdString(locales_.problem());
    }

    void toolkitTextsFollowTheLocale_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<bool>("russian");
        QTest::newRow("Russian") << QStringList{"LANG=ru_RU.UTF-8"} << true;
        QTest::newRow("C") << QStringList{"LANG=C"} << false;
        // LC_ALL overrides LANG, so Qt's texts stay English even though LANG asks for Russian.
        QTest::newRow("LC_ALL=C over a Russian LANG")
            << QStringList{"LANG=ru_RU.UTF-8", "LC_ALL=C"} << false;
        // LC_MESSAGES alone decides the language of messages, so Qt's texts turn Russian while the
        // rest of the locale stays C.
        QTest::newRow("Russian messages in the C locale")
            << QStringList{"LANG=C", "LC_MESSAGES=ru_RU.UTF-8"} << true;
    }

    void toolkitTextsFollowTheLocale() {
        QFETCH(QStringList, environment);
        QFETCH(bool, russian);
        if (russian && !haveRussian_)
            QSKIP(qPrintable(ruTranslations_ +
                             " is not installed (Debian package qt6-translations-l10n)"));
        if (russian && !localeProblem_.isEmpty()) QSKIP(qPrintable(localeProblem_));

        const QJsonObject shown = RunInLocale(environment);
        QStringList expected = kEnglishMenu;
        // translate returns an empty string for a text the file lacks, which the check below
        // reports.
        if (russian) {
            for (QString& text : expected) {
                text = russian_.translate("QLineEdit", text.toUtf8().constData());
                QVERIFY2(!text.isEmpty(), "the Russian file lacks a context menu text");
            }
        }
        const QJsonObject menus = shown.value("menus").toObject();
        for (const char* field : {"Edit1", "Edit2", "ComboBox1", "ComboBox2"}) {
            // A field missing from the record gives an empty list, which fails against the seven
            // expected texts.
            const QStringList texts = menus.value(field).toVariant().toStringList();
            QVERIFY2(texts == expected, qPrintable(QStringLiteral("%1: %2").arg(
                                            field, texts.join(QStringLiteral(" | ")))));
        }
        if (russian) {
            // Each text is the Russian one, not the English left in place.
            for (int i = 0; i < expected.size(); ++i) {
                QVERIFY2(expected[i] != kEnglishMenu[i], qPrintable(expected[i]));
                QVERIFY2(expected[i].contains(QRegularExpression(QStringLiteral("[а-яА-Я]"))),
                         qPrintable(expected[i]));
            }
        }
        // The program's own boxes are the same in every row, whatever the locale and whether Qt's
        // texts are translated.
        QCOMPARE(shown.value("boxes").toArray(), ProgramBoxes());
    }

private:
    QJsonObject RunInLocale(const QStringList& settings) {
        // The four locale variables are cleared first, so only the settings of the row decide the
        // child's language, not the test's own environment.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            environment.remove(QLatin1String(name));
        // LOCPATH makes glibc look for locales in the compiled directory, so ru_RU.UTF-8 works
        // even when the system lacks it.
        environment.insert(QStringLiteral("LOCPATH"), QString::fromStdString(locales_.directory()));
        for (const QString& setting : settings)
            environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
#ifdef ZENOVAR_SELF_LAUNCHER
        // A build that defines a launcher starts the child through it instead of this executable's
        // own path.
        const QString self = QStringLiteral(ZENOVAR_SELF_LAUNCHER);
#else
        const QString self = QCoreApplication::applicationFilePath();
#endif
        child.start(self, {QLatin1String(kInLocale)});
        // The child is given 120 seconds; a timeout, a crash or a nonzero exit code records a
        // failure, and an empty object is returned.
        if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0) {
            QTest::qFail("the program did not end normally", __FILE__, __LINE__);
            return {};
        }
        QJsonParseError error;
        // Only stdout is parsed, because stderr goes straight to the test's own stderr.
        const QJsonDocument document =
            QJsonDocument::fromJson(child.readAllStandardOutput(), &error);
        if (error.error != QJsonParseError::NoError) {
            QTest::qFail(qPrintable(error.errorString()), __FILE__, __LINE__);
            return {};
        }
        return document.object();
    }

    // Holds the locale compiled for ru_RU; its directory becomes LOCPATH in every child.
    CompiledLocales locales_;
    // Empty when ru_RU compiled; otherwise it is the skip reason for the Russian rows.
    QString localeProblem_;
    QString ruTranslations_;
    QTranslator russian_;
    // Set by initTestCase; if false, the rows that expect Russian are skipped.
    bool haveRussian_ = false;
};

int main(int argc, char** argv) {
    // The flag is checked before any QCoreApplication is made, so the child never creates this
    // process's test application.
    if (argc > 1 && std::strcmp(argv[1], kInLocale) == 0) return ShowTextsInThisLocale(argc, argv);
    QCoreApplication application(argc, argv);
    ToolkitTranslationsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "toolkit_translations_test.moc"
