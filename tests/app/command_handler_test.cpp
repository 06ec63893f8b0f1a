// The wrapper around every command handler: nothing a command throws gets past it.
#include <functional>
#include <stdexcept>

#include <QTest>

#include "app/application_title.h"
#include "app/command_handler.h"
#include "calc/errors.h"
#include "modal_answerer.h"

using Command = std::function<void()>;
// Makes the std::function a metatype, which addColumn and QFETCH need to carry a command in a row
// of test data.
Q_DECLARE_METATYPE(Command)

class CommandHandlerTest : public QObject {
    Q_OBJECT

private slots:
    void showsWhatACommandThrows_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QStringList>("boxes"); // caption: text
        const QString title = QString::fromUtf8(applicationTitle);
        QTest::newRow("normal end") << Command([] {}) << QStringList();
        QTest::newRow("EAbort, silent") << Command([] { throw EAbort(); }) << QStringList();
        // The full stop is the handler's work: the thrown text has none, the box must show
        // "Floating point overflow.".
        QTest::newRow("platform error, a full stop added")
            << Command([] { throw PlatformError("Floating point overflow"); })
            << QStringList{title + ": Floating point overflow."};
        QTest::newRow("platform error ending in a full stop")
            << Command([] { throw PlatformError("Cannot create file /tmp/x."); })
            << QStringList{title + ": Cannot create file /tmp/x."};
        // A final blank also keeps the full stop away: "Text " is expected unchanged, not as "Text
        // .".
        QTest::newRow("platform error ending in a blank")
            << Command([] { throw PlatformError("Text "); }) << QStringList{title + ": Text "};
        QTest::newRow("platform error naming a file like markup")
            << Command([] { throw PlatformError("Cannot open file /tmp/<b>r</b>.txt"); })
            << QStringList{title + ": Cannot open file /tmp/<b>r</b>.txt."};
        QTest::newRow("any other exception") << Command([] { throw std::length_error("vector too long"); })
                                             << QStringList{title + ": vector too long."};
        // An int has no what() to quote, so a fixed text stands in for the message.
        QTest::newRow("not even an exception")
            << Command([] { throw 42; }) << QStringList{title + ": Unknown error."};
    }

    void showsWhatACommandThrows()
    {
        QFETCH(Command, command);
        QFETCH(QStringList, boxes);
        QWidget window;
        window.show();
        ModalAnswerer answerer;
        // The answerer has to exist before this call, which may open a box. An exception that got
        // past runCommand would leave this function before the comparisons below.
        runCommand(&window, command);
        QStringList shown;
        for (const ShownBox& box : answerer.boxes) {
            shown << box.caption + ": " + box.text;
            QCOMPARE(box.icon, QMessageBox::Critical);
            QCOMPARE(box.buttons, QStringList{"OK"});
            QVERIFY(box.shownAsWritten);
        }
        // Comparing whole lists also checks the number of boxes. For the silent rows the loop
        // above runs zero times, and only this line proves that nothing was shown.
        QCOMPARE(shown, boxes);
    }
};

QTEST_MAIN(CommandHandlerTest)
#include "command_handler_test.moc"
