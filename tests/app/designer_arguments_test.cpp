// psu-designer's own arguments (the rest are Qt's, which QApplication takes first): --help, -h and
// --version anywhere, at most one design file, "--" before a file that starts with "-", --export-pdf
// OUT with exactly one design file, and a usage error for anything else, as psu-calc has them.
#include <QtTest>

#include "app/designer_arguments.h"

namespace {

// QString::toStdString encodes as UTF-8, so a Cyrillic file name in a row reaches the parser as
// UTF-8 bytes; the tests turn results back with fromStdString, which decodes the same way.
std::vector<std::string> strings(const QStringList& list)
{
    std::vector<std::string> result;
    for (const QString& item : list)
        result.push_back(item.toStdString());
    return result;
}

} // namespace

// QtTest pairs each test with the slot of the same name plus "_data": the data slot fills a table,
// then the test runs once for each row. A new case therefore needs only a new row.
class DesignerArgumentsTest : public QObject {
    Q_OBJECT

private slots:
    void parses_data()
    {
        // QFETCH looks the columns up by these names and types, so a renamed or retyped column
        // must change in parses() too. Each row has to stream its values in this order.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("version");
        QTest::addColumn<QString>("designFile"); // null: none
        QTest::addColumn<QString>("error");      // empty: none

        // A default-constructed QString is null, while "" gives one that is empty but not null.
        // That difference lets designFile tell "no file" from a file name; the error column is
        // tested with isEmpty() alone.
        const QString none;
        QTest::newRow("nothing") << QStringList{} << false << false << none << "";
        QTest::newRow("--help") << QStringList{"--help"} << true << false << none << "";
        QTest::newRow("-h") << QStringList{"-h"} << true << false << none << "";
        QTest::newRow("--version") << QStringList{"--version"} << false << true << none << "";
        QTest::newRow("both") << QStringList{"--version", "-h"} << true << true << none << "";
        QTest::newRow("a file") << QStringList{"/home/u/Мой блок.psud"} << false << false
                                << QString("/home/u/Мой блок.psud") << "";
        // A request for help does not discard the file: both come back in one result.
        QTest::newRow("a file and --help")
            << QStringList{"a.psud", "--help"} << true << false << QString("a.psud") << "";
        QTest::newRow("-- and a dash file")
            << QStringList{"--", "-x.psud"} << false << false << QString("-x.psud") << "";
        // After "--" even a known option is a file name, so help stays false here.
        QTest::newRow("-- and --help")
            << QStringList{"--", "--help"} << false << false << QString("--help") << "";
        QTest::newRow("a lone dash is no file")
            << QStringList{"-"} << false << false << none << "unknown argument '-'";
        QTest::newRow("unknown long")
            << QStringList{"--bogus"} << false << false << none << "unknown argument '--bogus'";
        // The unknown argument wins over the --help before it: the parser throws, so no help flag
        // is returned at all.
        QTest::newRow("unknown after --help")
            << QStringList{"--help", "--bogus"} << false << false << none << "unknown argument '--bogus'";
        QTest::newRow("a Qt option is not ours") << QStringList{"-platform", "offscreen"} << false << false
                                                 << none << "unknown argument '-platform'";
        QTest::newRow("psu-calc's flag")
            << QStringList{"--uo", "12"} << false << false << none << "unknown argument '--uo'";
        QTest::newRow("--help=") << QStringList{"--help=yes"} << false << false << none
                                 << "--help takes no value";
        // The "=" alone is enough for the error, even with nothing after it.
        QTest::newRow("--version=") << QStringList{"--version="} << false << false << none
                                    << "--version takes no value";
        QTest::newRow("two files") << QStringList{"a.psud", "b.psud"} << false << false << none
                                   << "one design file at most: 'a.psud', then 'b.psud'";
        // Files before and after "--" count towards the same limit of one, and the message names
        // them in the order given.
        QTest::newRow("two files after --") << QStringList{"a.psud", "--", "b.psud"} << false << false << none
                                            << "one design file at most: 'a.psud', then 'b.psud'";
        // An empty argument is not skipped as if it were absent; it is an error of its own.
        QTest::newRow("an empty name")
            << QStringList{""} << false << false << none << "the design file's name is empty";
    }

    // Each row ends in one of two ways. If the parser returns, the row must expect no error and
    // the fields are compared; if it throws, the message must equal the row's error text, so an
    // unexpected throw fails against the empty string.
    void parses()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, help);
        QFETCH(bool, version);
        QFETCH(QString, designFile);
        QFETCH(QString, error);
        try {
            const DesignerArguments parsed = parseDesignerArguments(strings(args));
            // Reached only when nothing was thrown, so a row that expects an error fails here.
            QVERIFY2(error.isEmpty(), "no usage error");
            QCOMPARE(parsed.help, help);
            QCOMPARE(parsed.version, version);
            // Presence is compared first, because the optional may be read only when it holds a
            // value. For the row "nothing", both sides are false and the text comparison is
            // skipped.
            QCOMPARE(parsed.designFile.has_value(), !designFile.isNull());
            if (parsed.designFile)
                QCOMPARE(QString::fromStdString(*parsed.designFile), designFile);
        } catch (const DesignerUsageError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), error);
        }
    }

    void parsesTheExport_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("exportPdf");  // null: none
        QTest::addColumn<QString>("designFile"); // null: none
        QTest::addColumn<QString>("error");      // empty: none
        QTest::addColumn<bool>("asks");          // what is told before Qt has taken its options

        const QString none;
        // The plain literals are stored as QString values, which is what the three text columns
        // need; `none` is used where the value must be null.
        QTest::newRow("OUT, then FILE") << QStringList{"--export-pdf", "out.pdf", "d.psud"} << "out.pdf"
                                        << "d.psud"
                                        << "" << true;
        QTest::newRow("FILE, then OUT") << QStringList{"d.psud", "--export-pdf", "out.pdf"} << "out.pdf"
                                        << "d.psud"
                                        << "" << true;
        QTest::newRow("=") << QStringList{"--export-pdf=Мой блок.pdf", "d.psud"} << "Мой блок.pdf"
                           << "d.psud"
                           << "" << true;
        // The argument after --export-pdf is taken as its value without a look at its first
        // character, so "-o.pdf" is neither an unknown option nor in need of "--".
        QTest::newRow("OUT as it stands") << QStringList{"--export-pdf", "-o.pdf", "d.psud"} << "-o.pdf"
                                          << "d.psud"
                                          << "" << true;
        // Repeating the option is no error, and its two spellings count as the same option:
        // "b.pdf" replaces "a.pdf".
        QTest::newRow("the last of two")
            << QStringList{"--export-pdf", "a.pdf", "--export-pdf=b.pdf", "d.psud"} << "b.pdf"
            << "d.psud"
            << "" << true;
        QTest::newRow("-- before a dash FILE")
            << QStringList{"--export-pdf", "o.pdf", "--", "-d.psud"} << "o.pdf"
            << "-d.psud"
            << "" << true;
        QTest::newRow("with --help") << QStringList{"--help", "--export-pdf", "o.pdf", "d.psud"} << "o.pdf"
                                     << "d.psud"
                                     << "" << true;
        // The request is recognised even though its value is missing, so `asks` is true for a
        // command line that the parser rejects.
        QTest::newRow("no OUT") << QStringList{"d.psud", "--export-pdf"} << none << none
                                << "--export-pdf needs a value" << true;
        QTest::newRow("an empty OUT") << QStringList{"--export-pdf=", "d.psud"} << none << none
                                      << "the PDF file's name is empty" << true;
        QTest::newRow("no FILE") << QStringList{"--export-pdf", "o.pdf"} << none << none
                                 << "--export-pdf needs the design file to export: --export-pdf OUT.pdf FILE"
                                 << true;
        QTest::newRow("two FILEs") << QStringList{"--export-pdf", "o.pdf", "a.psud", "b.psud"} << none << none
                                   << "one design file at most: 'a.psud', then 'b.psud'" << true;
        // "--" ends the options for asksForPdfExport as well, hence false. The parser sees two
        // files here, "--export-pdf" and "o.pdf".
        QTest::newRow("after -- it is a FILE")
            << QStringList{"--", "--export-pdf", "o.pdf"} << none << none
            << "one design file at most: '--export-pdf', then 'o.pdf'" << false;
        QTest::newRow("a longer name") << QStringList{"--export-pdfs", "o.pdf", "d.psud"} << none << none
                                       << "unknown argument '--export-pdfs'" << false;
        // The two functions differ here: the parser stops with an error at "-platform", while
        // asksForPdfExport passes over it and still finds the export request.
        QTest::newRow("after a Qt option")
            << QStringList{"-platform", "xcb", "--export-pdf", "o.pdf", "d.psud"} << none << none
            << "unknown argument '-platform'" << true;
    }

    void parsesTheExport()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, exportPdf);
        QFETCH(QString, designFile);
        QFETCH(QString, error);
        QFETCH(bool, asks);
        // Checked outside the try block and before parsing, so that it also covers the rows whose
        // arguments make the parser throw.
        QCOMPARE(asksForPdfExport(strings(args)), asks);
        try {
            const DesignerArguments parsed = parseDesignerArguments(strings(args));
            QVERIFY2(error.isEmpty(), "no usage error");
            // On the error rows this is never reached, so their null exportPdf and designFile are
            // mere fillers.
            QCOMPARE(parsed.exportPdf.has_value(), !exportPdf.isNull());
            if (parsed.exportPdf)
                QCOMPARE(QString::fromStdString(*parsed.exportPdf), exportPdf);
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
        // The argument doubles as the failure message, so a failed run names the one that the text
        // lacks.
        for (const char* argument :
             {"FILE", "--export-pdf", "--help", "-h", "--version", "--", "PSU_CATALOGUE_DATABASE"})
            QVERIFY2(text.contains(QLatin1String(argument)), argument);
        // The text was decoded from UTF-8, where any byte outside ASCII yields a character of 0x80
        // or above, even when the sequence is malformed.
        for (const QChar c : text)
            QVERIFY2(c.unicode() < 0x80, qPrintable(QString("not ASCII: ") + c));
    }
};

// Creates no application object, so Qt takes no options out of the arguments and the parser is
// tested on exactly what the rows hold.
QTEST_APPLESS_MAIN(DesignerArgumentsTest)
#include "designer_arguments_test.moc"
