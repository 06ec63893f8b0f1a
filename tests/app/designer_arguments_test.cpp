// psu-designer's own arguments (the rest are Qt's, which QApplication takes first): --help, -h and
// --version anywhere, at most one design file, "--" before a file that starts with "-", and a usage
// error for anything else, as psu-calc has them.
#include <QtTest>

#include "app/designer_arguments.h"

namespace {

std::vector<std::string> strings(const QStringList& list)
{
    std::vector<std::string> result;
    for (const QString& item : list)
        result.push_back(item.toStdString());
    return result;
}

} // namespace

class DesignerArgumentsTest : public QObject {
    Q_OBJECT

private slots:
    void parses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("version");
        QTest::addColumn<QString>("designFile"); // null: none
        QTest::addColumn<QString>("error");      // empty: none

        const QString none;
        QTest::newRow("nothing") << QStringList{} << false << false << none << "";
        QTest::newRow("--help") << QStringList{"--help"} << true << false << none << "";
        QTest::newRow("-h") << QStringList{"-h"} << true << false << none << "";
        QTest::newRow("--version") << QStringList{"--version"} << false << true << none << "";
        QTest::newRow("both") << QStringList{"--version", "-h"} << true << true << none << "";
        QTest::newRow("a file") << QStringList{"/home/u/Мой блок.psud"} << false << false
                                << QString("/home/u/Мой блок.psud") << "";
        QTest::newRow("a file and --help")
            << QStringList{"a.psud", "--help"} << true << false << QString("a.psud") << "";
        QTest::newRow("-- and a dash file")
            << QStringList{"--", "-x.psud"} << false << false << QString("-x.psud") << "";
        QTest::newRow("-- and --help")
            << QStringList{"--", "--help"} << false << false << QString("--help") << "";
        QTest::newRow("a lone dash is no file")
            << QStringList{"-"} << false << false << none << "unknown argument '-'";
        QTest::newRow("unknown long")
            << QStringList{"--bogus"} << false << false << none << "unknown argument '--bogus'";
        QTest::newRow("unknown after --help")
            << QStringList{"--help", "--bogus"} << false << false << none << "unknown argument '--bogus'";
        QTest::newRow("a Qt option is not ours") << QStringList{"-platform", "offscreen"} << false << false
                                                 << none << "unknown argument '-platform'";
        QTest::newRow("psu-calc's flag")
            << QStringList{"--uo", "12"} << false << false << none << "unknown argument '--uo'";
        QTest::newRow("--help=") << QStringList{"--help=yes"} << false << false << none
                                 << "--help takes no value";
        QTest::newRow("--version=") << QStringList{"--version="} << false << false << none
                                    << "--version takes no value";
        QTest::newRow("two files") << QStringList{"a.psud", "b.psud"} << false << false << none
                                   << "one design file at most: 'a.psud', then 'b.psud'";
        QTest::newRow("two files after --") << QStringList{"a.psud", "--", "b.psud"} << false << false << none
                                            << "one design file at most: 'a.psud', then 'b.psud'";
        QTest::newRow("an empty name")
            << QStringList{""} << false << false << none << "the design file's name is empty";
    }

    void parses()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, help);
        QFETCH(bool, version);
        QFETCH(QString, designFile);
        QFETCH(QString, error);
        try {
            const DesignerArguments parsed = parseDesignerArguments(strings(args));
            QVERIFY2(error.isEmpty(), "no usage error");
            QCOMPARE(parsed.help, help);
            QCOMPARE(parsed.version, version);
            QCOMPARE(parsed.designFile.has_value(), !designFile.isNull());
            if (parsed.designFile)
                QCOMPARE(QString::fromStdString(*parsed.designFile), designFile);
        } catch (const DesignerUsageError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), error);
        }
    }

    // The usage names every argument the parser takes, and stays ASCII for the manual page's sake.
    void usageText()
    {
        const QString text = QString::fromUtf8(designerUsageText);
        QVERIFY(text.startsWith("Usage: psu-designer "));
        for (const char* argument : {"FILE", "--help", "-h", "--version", "--", "PSU_CATALOGUE_DATABASE"})
            QVERIFY2(text.contains(QLatin1String(argument)), argument);
        for (const QChar c : text)
            QVERIFY2(c.unicode() < 0x80, qPrintable(QString("not ASCII: ") + c));
    }
};

QTEST_APPLESS_MAIN(DesignerArgumentsTest)
#include "designer_arguments_test.moc"
